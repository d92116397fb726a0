#pragma once

#include <string>
#include <vector>

#include "editor/ScrollingSystem.h"
#include "editor/StripPages.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "harness/UiHarness.h"

namespace figurio::test {

// The geometry of a TestStrip.
struct TestStripShape {
    float viewWidth = 1000;
    // Where the rows start, and their padding: the first column stands at their sum.
    float rowX = 0;
    int paddingLeft = 25;
    float buttonWidth = 200;
    float spacing = 50;
};

// A paged strip as the editor builds one, small enough to reason about: a clipped view at
// (0, 1000) of the canvas, 400 high, over two rows of buttons hung from the content's left
// edge, with its pager and the two arrows below it. One canvas unit is one screen pixel.
class TestStrip {
public:
    using Shape = TestStripShape;

    explicit TestStrip(engine::UiHarness& pUi, Shape pShape = {}) : _ui(pUi), _shape(pShape) {
        engine::Canvas* canvas = pUi.CreateCanvas();
        engine::GameObject* root = &canvas->GetGameObject();
        view = engine::UiHarness::CreateRect("View", root, {0, 1000, pShape.viewWidth, 400});
        view->AddComponent<engine::Image>();
        mask = view->AddComponent<engine::RectMask2D>();
        scroll = view->AddComponent<engine::ScrollRect>();
        scroll->SetVertical(false);
        scroll->SetInertia(false);
        content = engine::GameObject::Create("Content", view);
        content->Transform().SetAnchorMin({0, 1});
        content->Transform().SetAnchorMax({0, 1});
        content->Transform().SetPivot({0, 1});
        content->Transform().SetSizeDelta({pShape.viewWidth, 400});
        scroll->SetContent(&content->Transform());
        for (int i = 0; i < 2; ++i) {
            engine::GameObject* row = engine::GameObject::Create(i == 0 ? "RowOne" : "RowTwo", content);
            row->Transform().SetAnchorMin({0, 1});
            row->Transform().SetAnchorMax({0, 1});
            row->Transform().SetPivot({0, 1});
            row->Transform().SetAnchoredPosition({pShape.rowX, -200.0f * static_cast<float>(i)});
            row->Transform().SetSizeDelta({0, 200});
            auto* layout = row->AddComponent<engine::HorizontalLayoutGroup>();
            layout->SetSpacing(pShape.spacing);
            layout->SetPadding({.left = pShape.paddingLeft});
            rows.push_back(row);
        }
        next = MakeArrow("Next", root, {pShape.viewWidth - 120, 800, 120, 120});
        back = MakeArrow("Back", root, {0, 800, 120, 120});
        pager = view->AddComponent<ScrollingSystem>();
        pager->SetScrollRect(scroll);
        pager->SetArrows(next, back);
        pUi.RunFrame();
    }

    // pCount buttons in runs of pRun (0: all in row one), laid out in pages of at most
    // pMaxPerPage columns; the pager told what was built, as the panel base tells it.
    StripPages::Layout Fill(int pCount, int pRun = 0, int pMaxPerPage = 4) {
        for (int i = 0; i < pCount; ++i) {
            const bool first = pRun <= 0 || (i / pRun) % 2 == 0;
            engine::GameObject* button = engine::GameObject::Create("Button" + std::to_string(i), rows[first ? 0 : 1]);
            button->Transform().SetSizeDelta({_shape.buttonWidth, 200});
            button->AddComponent<engine::Image>();
            buttons.push_back(button);
        }
        const StripPages::Layout layout = StripPages::Fit(*scroll, {rows[0], rows[1]}, pMaxPerPage);
        pager->SetButtonsOnTop(static_cast<float>(layout.columns));
        pager->SetColumnsPerScreen(static_cast<float>(layout.columnsPerPage));
        pager->PrepareScroll();
        _ui.RunFrame();
        return layout;
    }

    float Position() const { return scroll->HorizontalNormalizedPosition(); }
    void SetPosition(float pPosition) {
        scroll->SetHorizontalNormalizedPosition(pPosition);
        _ui.RunFrame();
    }
    bool Shown(const engine::Button* pArrow) const { return pArrow->GetGameObject().ActiveSelf(); }
    // Frames long enough for a move to end, at 60 a second.
    void Settle() { _ui.RunFrames(40, 1.0 / 60.0); }
    // A drag across the middle of the view by pDelta pixels, in pSteps moves.
    void Swipe(engine::Vector2 pDelta, int pSteps = 4) {
        const engine::Vector2 from{_shape.viewWidth / 2, 1200};
        _ui.Drag(from, from + pDelta, pSteps);
    }

    // The button's span along x on the canvas, and the view's clip.
    static engine::Rect Bounds(const engine::GameObject& pObject) { return pObject.Transform().RectInCanvas(); }
    engine::Rect Clip() const { return mask->ClipRectInCanvas(); }
    // Wholly inside the clip (to a hundredth of a unit) or wholly outside it.
    bool WhollyShown(const engine::GameObject& pButton) const {
        const engine::Rect button = Bounds(pButton);
        return button.x >= Clip().x - 0.01f && button.XMax() <= Clip().XMax() + 0.01f;
    }
    bool WhollyHidden(const engine::GameObject& pButton) const {
        const engine::Rect button = Bounds(pButton);
        return button.XMax() <= Clip().x + 0.01f || button.x >= Clip().XMax() - 0.01f;
    }

    engine::GameObject* view = nullptr;
    engine::RectMask2D* mask = nullptr;
    engine::ScrollRect* scroll = nullptr;
    engine::GameObject* content = nullptr;
    std::vector<engine::GameObject*> rows;
    std::vector<engine::GameObject*> buttons;
    engine::Button* next = nullptr;
    engine::Button* back = nullptr;
    ScrollingSystem* pager = nullptr;

private:
    static engine::Button* MakeArrow(std::string pName, engine::GameObject* pParent, engine::Rect pRect) {
        engine::GameObject* arrow = engine::UiHarness::CreateRect(std::move(pName), pParent, pRect);
        arrow->AddComponent<engine::Image>();
        return arrow->AddComponent<engine::Button>();
    }

    engine::UiHarness& _ui;
    Shape _shape;
};

}  // namespace figurio::test

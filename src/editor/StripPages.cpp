#include "editor/StripPages.h"

#include <algorithm>
#include <cmath>

#include "engine/core/RectTransform.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectMask2D.h"

namespace figurio {
namespace {

// How far, in view units, a page may seem to stick out and still count as fitting: float
// rounding, not a visible cut.
constexpr float FIT_TOLERANCE = 0.5f;

struct Row {
    engine::RectTransform* rect = nullptr;
    engine::HorizontalLayoutGroup* layout = nullptr;
    int buttons = 0;
    engine::RectTransform* firstButton = nullptr;
};

Row Measure(engine::GameObject& pRow) {
    Row row{&pRow.Transform(), pRow.GetComponent<engine::HorizontalLayoutGroup>()};
    for (size_t i = 0; i < pRow.ChildCount(); ++i) {
        engine::GameObject* child = pRow.GetChild(i);
        if (child->ActiveSelf()) {
            if (row.buttons == 0) {
                row.firstButton = &child->Transform();
            }
            ++row.buttons;
        }
    }
    return row;
}

// Narrows the view's clip to the page (halfway into the gaps on either side), so the
// neighbouring pages' columns do not show cut at the edges where the view is wider than a page.
void ClipToPage(engine::ScrollRect& pScroll, float pLeft, float pRight) {
    engine::RectTransform& view = pScroll.Viewport();
    auto* mask = view.GetGameObject().GetComponent<engine::RectMask2D>();
    if (!mask) {
        return;
    }
    engine::RectMask2D::Padding padding = mask->GetPadding();
    padding.left = std::max(0.0f, pLeft);
    padding.right = std::max(0.0f, view.GetRect().width - pRight);
    mask->SetPadding(padding);
}

}  // namespace

StripPages::Layout StripPages::Fit(engine::ScrollRect& pScroll, std::initializer_list<engine::GameObject*> pRows,
                                   int pMaxColumnsPerPage) {
    Layout layout;
    layout.columnsPerPage = std::max(1, pMaxColumnsPerPage);
    engine::RectTransform* content = pScroll.Content();
    if (!content) {
        return layout;
    }
    const float viewWidth = pScroll.Viewport().GetRect().width;
    float rowsRight = 0;
    float firstColumn = 0;
    float buttonWidth = 0;
    float spacing = 0;
    for (engine::GameObject* object : pRows) {
        if (!object) {
            continue;
        }
        const Row row = Measure(*object);
        if (!row.layout) {
            continue;
        }
        const float rowWidth = row.layout->PreferredSize().x;
        row.rect->SetSizeDelta({rowWidth, row.rect->SizeDelta().y});
        const float left = row.rect->AnchoredPosition().x - row.rect->Pivot().x * rowWidth;
        rowsRight = std::max(rowsRight, left + rowWidth);
        layout.columns = std::max(layout.columns, row.buttons);
        if (buttonWidth <= 0 && row.firstButton) {
            firstColumn = left + static_cast<float>(row.layout->Padding().left);
            buttonWidth = row.firstButton->Size().x;
            spacing = row.layout->Spacing();
        }
    }
    const float pitch = buttonWidth + spacing;
    float width = viewWidth;
    if (layout.columns > 0 && pitch > 0) {
        // n columns end at firstColumn + n x pitch - spacing.
        const int fitting = static_cast<int>(std::floor((viewWidth - firstColumn + spacing + FIT_TOLERANCE) / pitch));
        layout.columnsPerPage = std::clamp(fitting, 1, layout.columnsPerPage);
        layout.pages = (layout.columns + layout.columnsPerPage - 1) / layout.columnsPerPage;
        layout.pageWidth = static_cast<float>(layout.columnsPerPage) * pitch;
        width += static_cast<float>(layout.pages - 1) * layout.pageWidth;
        if (fitting < 1) {
            // A button wider than the view cannot be shown whole; every part of it can be reached.
            width = std::max(width, rowsRight);
        }
    }
    content->SetSizeDelta({width, content->SizeDelta().y});
    ClipToPage(pScroll, layout.columns > 0 && pitch > 0 ? firstColumn - spacing / 2 : 0,
               layout.columns > 0 && pitch > 0 ? firstColumn + layout.pageWidth - spacing / 2 : viewWidth);
    return layout;
}

}  // namespace figurio

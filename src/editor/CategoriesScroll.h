#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ScrollRect.h"

namespace figurio {

// The category bar's pager: each arrow press or swipe moves by half the scroll range, with no
// snapping; the arrows follow the position. A bar whose buttons all fit its view shows no
// arrows and does not move.
class CategoriesScroll final : public engine::Behaviour, public engine::EndDragHandler,
      public engine::PageHandler {
    FIGURIO_COMPONENT(CategoriesScroll)

public:
    enum class DraggedDirection { Up = 0, Down = 1, Right = 2, Left = 3 };

    static constexpr float GOAL_INCREASE = 0.5f;
    // The category buttons' size on a tall screen.
    static constexpr engine::Vector2 TALL_BUTTON_SIZE{109, 134.5f};

    // Shows or hides a category button and sizes its row to the buttons it shows.
    static void ShowCategoryButton(engine::GameObject* pButton, bool pShown);
    // Sizes a row to the buttons it shows.
    static void FitRow(engine::GameObject* pRow);

    void SetScrollRect(engine::ScrollRect* pScrollRect) { _scrollRect = pScrollRect; }
    void SetArrows(engine::Button* pNext, engine::Button* pBack);
    void SetContentView(engine::RectTransform* pContent) { _contentView = pContent; }

    void MoveNext();
    void MoveBack();
    bool IsMoving() const { return _scrollCoroutine.IsRunning(); }

    void OnEndDrag(engine::PointerEventData& pEvent) override;
    // The keyboard's page turn: the arrows' move.
    bool OnPage(int pDirection) override;
    bool IsTurningPage() const override { return IsMoving(); }
    void VisitProperties(engine::PropertyVisitor& pVisitor) override;

protected:
    void Start() override;
    void Update() override;

private:
    float Position() const;
    void StartMove(float pTarget);
    engine::Routine StopScrollAfterLimit();

    engine::Handle<engine::ScrollRect> _scrollRect;
    engine::Handle<engine::Button> _buttonNext;
    engine::Handle<engine::Button> _buttonBack;
    engine::Handle<engine::RectTransform> _contentView;
    float _scrollSpeed = 10;
    engine::RoutineHandle _scrollCoroutine;
    engine::RoutineHandle _stopScrollCoroutine;
};

}  // namespace figurio

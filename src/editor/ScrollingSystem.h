#pragma once

#include <optional>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ScrollRect.h"

namespace figurio {

// The pager of a panel's button strip: arrows and long swipes move the scroll view to the
// next or previous page stop, a short drag snaps back to the nearest one, and the arrows
// follow the position. It sits on the scroll view's object, so it hears the view's drags.
//
//   input                          step s > 0                          step that has no stops
//   next arrow / swipe left >100   to the stop nearest p + s, <= 1     nothing moves
//   back arrow / swipe right >100  to the stop nearest p - s, >= 0     nothing moves
//   drag of 100 or less, or a      to the stop nearest p, in [0, 1]    nothing moves
//   mostly vertical swipe
// A step below zero has the one stop 0 (see PageStops).
//
// What a user needs goes before the letter of the counts:
// - screens are whole pages (the counts' quotient rounded up), so the step reaches every
//   column; the panel base lays the content out to match (StripPages);
// - a strip of more than one page shows its arrows by position even when its panel switched
//   them off (RemoveButtons), and a strip of one page shows none; while the view has nothing
//   to scroll, both arrows stay hidden and moves are skipped;
// - a swipe turns one page from the stop the drag began at, however far the finger went; a
//   drag stops the move in progress;
// - a move that has not arrived when its time is up lands on its stop, so the view always
//   rests on a page and the arrows read the page it shows.
class ScrollingSystem final : public engine::Behaviour, public engine::BeginDragHandler, public engine::EndDragHandler,
      public engine::PageHandler {
    FIGURIO_COMPONENT(ScrollingSystem)

public:
    enum class DraggedDirection { Up = 0, Down = 1, Right = 2, Left = 3 };

    static constexpr float PAGE_CHANGE_THRESHOLD = 100;
    static constexpr float MOVE_TIME_LIMIT = 0.4f;

    float ScrollAmount() const { return _scrollAmount; }
    void SetScrollAmount(float pValue) { _scrollAmount = pValue; }
    float ColumnsPerScreen() const { return _columnsPerScreen; }
    void SetColumnsPerScreen(float pValue) { _columnsPerScreen = pValue; }
    float ButtonsOnTop() const { return _buttonsOnTop; }
    void SetButtonsOnTop(float pValue) { _buttonsOnTop = pValue; }
    float ButtonsOnBot() const { return _buttonsOnBot; }
    void SetButtonsOnBot(float pValue) { _buttonsOnBot = pValue; }
    bool DoCheck() const { return _doCheck; }
    void SetDoCheck(bool pValue) { _doCheck = pValue; }
    float ScrollSpeed() const { return _scrollSpeed; }

    engine::ScrollRect* GetScrollRect() const { return _scrollRect.Get(); }
    void SetScrollRect(engine::ScrollRect* pScrollRect) { _scrollRect = pScrollRect; }
    void SetArrows(engine::Button* pNext, engine::Button* pBack);

    void PrepareScroll();
    void RemoveButtons();
    void MoveNext();
    void MoveBack();
    void ResetPosition();
    bool IsMoving() const { return _scrollCoroutine.IsRunning(); }

    void OnBeginDrag(engine::PointerEventData& pEvent) override;
    void OnEndDrag(engine::PointerEventData& pEvent) override;
    // The keyboard's page turn: the arrows' move.
    bool OnPage(int pDirection) override;
    bool IsTurningPage() const override { return IsMoving(); }
    void VisitProperties(engine::PropertyVisitor& pVisitor) override;

    // The direction of a drag vector; shared with the category bar.
    static DraggedDirection GetDragDirection(engine::Vector2 pDragVector);
    static std::string_view DirectionName(DraggedDirection pDirection);

protected:
    void Start() override;
    void Update() override;

private:
    float Position() const;
    // Whether the view has anything to scroll.
    bool HasPages() const;
    // A page turn from pFrom (the position now, or the stop a swipe began at).
    void MoveNextFrom(float pFrom);
    void MoveBackFrom(float pFrom);
    // The page stop nearest pTarget, or none (with a warning naming pWhat) for a step that has
    // no stops.
    std::optional<float> StopNear(float pTarget, const char* pWhat) const;
    void FixArrows();
    void StopMove();
    void StartMove(float pTarget);
    void ShowArrow(const engine::Handle<engine::Button>& pArrow, bool pShown);
    engine::Routine StopScrollAfterLimit();

    engine::Handle<engine::ScrollRect> _scrollRect;
    engine::Handle<engine::Button> _buttonNext;
    engine::Handle<engine::Button> _buttonBack;
    float _scrollSpeed = 10;
    float _scrollAmount = 0.2f;
    float _columnsPerScreen = 4;
    float _buttonsOnTop = 0;
    float _buttonsOnBot = 0;
    engine::RoutineHandle _scrollCoroutine;
    engine::RoutineHandle _stopScrollCoroutine;
    bool _doCheck = true;
    // Where the move in progress goes.
    float _moveTarget = 0;
    // The position when the current drag began, until it ends.
    std::optional<float> _dragStart;
};

}  // namespace figurio

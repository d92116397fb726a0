/*
 * Pages a horizontal scroll view between stops one step apart. Clicks, page events and drags lead
 * to the choice of a stop, and then two routines run side by side: a glide towards it and a time
 * limit that puts the view exactly there. A new request cancels both before it picks its own stop.
 * The button and column counts must be set before PrepareScroll, which derives the step from them.
 */
#include "editor/ScrollingSystem.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "editor/PageStops.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PropertyVisitor.h"
#include "engine/ui/PointerEventData.h"

namespace figurio {

// Start hooks the click listeners to the buttons held at that moment, so arrows set later get
// none.
void ScrollingSystem::SetArrows(engine::Button* pNext, engine::Button* pBack) {
    _buttonNext = pNext;
    _buttonBack = pBack;
}

void ScrollingSystem::Start() {
    if (engine::Button* next = _buttonNext.Get()) {
        next->OnClick().AddListener([this] { MoveNext(); });
    }
    if (engine::Button* back = _buttonBack.Get()) {
        back->OnClick().AddListener([this] { MoveBack(); });
    }
    if (engine::ScrollRect* scroll = _scrollRect.Get()) {
        scroll->SetHorizontalNormalizedPosition(0);
    }
}

void ScrollingSystem::Update() {
    if (_doCheck) {
        FixArrows();
    }
}

float ScrollingSystem::Position() const {
    engine::ScrollRect* scroll = _scrollRect.Get();
    return scroll ? scroll->HorizontalNormalizedPosition() : 0.0f;
}

void ScrollingSystem::ShowArrow(const engine::Handle<engine::Button>& pArrow, bool pShown) {
    if (engine::Button* arrow = pArrow.Get()) {
        arrow->GetGameObject().SetActive(pShown);
    }
}

bool ScrollingSystem::HasPages() const { return PageStops::CanScroll(_scrollRect.Get()); }

void ScrollingSystem::FixArrows() {
    // Checking stays on, so the arrows come back once the content outgrows the view.
    if (!HasPages()) {
        ShowArrow(_buttonNext, false);
        ShowArrow(_buttonBack, false);
        return;
    }
    const double position = Position();
    // A glide closes in on its stop by ever smaller parts, so the ends have a margin: 0.995
    // already counts as the last page and hides the next arrow.
    if (position > 0.01 && position < 0.99) {
        ShowArrow(_buttonNext, true);
        ShowArrow(_buttonBack, true);
    } else if (position <= 0.01) {
        ShowArrow(_buttonBack, false);
        ShowArrow(_buttonNext, true);
    } else {
        ShowArrow(_buttonNext, false);
        ShowArrow(_buttonBack, true);
    }
}

void ScrollingSystem::PrepareScroll() {
    StopAllRoutines();
    engine::Log("Buttons on top: " + std::to_string(_buttonsOnTop) + ", on bottom: " +
                std::to_string(_buttonsOnBot) + ", columns per screen: " + std::to_string(_columnsPerScreen));
    // Whole pages: a last page of fewer columns is a page too.
    const float screens = std::ceil(_buttonsOnTop / _columnsPerScreen);
    engine::Log("screens: " + std::to_string(screens));
    // Ten buttons on top with 4 columns give 2.5, rounded up to 3 screens: the step is 1 / 2 and
    // the stops are 0, 0.5 and 1. One screen would divide by zero, and zero columns give no finite
    // quotient; both go to the other branch, which leaves the step as it was.
    if (std::isfinite(screens) && screens > 1) {
        _scrollAmount = 1 / (screens - 1);
        engine::Log("Scroll per screen: " + std::to_string(_scrollAmount));
        _doCheck = true;
    } else {
        RemoveButtons();
    }
    if (engine::ScrollRect* scroll = _scrollRect.Get()) {
        scroll->SetHorizontalNormalizedPosition(0);
    }
}

void ScrollingSystem::RemoveButtons() {
    ShowArrow(_buttonNext, false);
    ShowArrow(_buttonBack, false);
    // Otherwise the next Update could show the arrows again.
    _doCheck = false;
}

void ScrollingSystem::StopMove() {
    StopRoutine(_scrollCoroutine);
    _scrollCoroutine = {};
    // Its time limit goes too: it would land the view on the stopped move's stop.
    StopRoutine(_stopScrollCoroutine);
    _stopScrollCoroutine = {};
}

void ScrollingSystem::StartMove(float pTarget) {
    // The limit reads this field when it fires, so both routines must belong to the same move; an
    // older limit left running would cut the new glide short.
    _moveTarget = pTarget;
    StopRoutine(_scrollCoroutine);
    _scrollCoroutine = StartRoutine(PageStops::Glide(_scrollRect, pTarget, _scrollSpeed));
    StopRoutine(_stopScrollCoroutine);
    _stopScrollCoroutine = StartRoutine(StopScrollAfterLimit());
}

// At speed 10 and steady frames of 0.02 s, each frame covers a fifth of the rest, so after 20
// frames about 1% of the way is left. The jump removes it; after a glide that arrived early it
// sets the same stop again.
engine::Routine ScrollingSystem::StopScrollAfterLimit() {
    co_await engine::Seconds{MOVE_TIME_LIMIT};
    engine::Log("Finished scrolling. Current scroll amount: " + std::to_string(Position()));
    StopRoutine(_scrollCoroutine);
    _scrollCoroutine = {};
    if (engine::ScrollRect* scroll = _scrollRect.Get()) {
        scroll->SetHorizontalNormalizedPosition(_moveTarget);
    }
}

void ScrollingSystem::MoveNext() { MoveNextFrom(Position()); }

void ScrollingSystem::MoveNextFrom(float pFrom) {
    StopMove();
    if (!HasPages()) {
        return;
    }
    if (_doCheck) {
        ShowArrow(_buttonBack, true);
    }
    engine::Log("Pressed move next. Moving: " + std::to_string(_scrollAmount));
    engine::Log("Scroll");
    // The live position counts here, not pFrom: a swipe that has already pulled the strip to the
    // end starts no move.
    if (Position() >= 1) {
        return;
    }
    // A click in mid-glide can lead to the same stop again: with step 0.5, one at 0.1 aims at 0.6
    // and goes to 0.5, while one at 0.3 aims at 0.8 and goes to 1.
    const std::optional<float> stop = StopNear(pFrom + _scrollAmount, "the move");
    if (!stop) {
        return;
    }
    // Stops go on past the end: with step 0.2, position 0.95 aims at 1.15, whose nearest stop is
    // 1.2.
    StartMove(std::min(*stop, 1.0f));
}

std::optional<float> ScrollingSystem::StopNear(float pTarget, const char* pWhat) const {
    const std::optional<float> stop = PageStops::Nearest(pTarget, _scrollAmount);
    if (!stop) {
        engine::LogWarning("Page step " + std::to_string(_scrollAmount) + " has no page stops; " + pWhat +
                           " is skipped");
    }
    return stop;
}

void ScrollingSystem::MoveBack() { MoveBackFrom(Position()); }

void ScrollingSystem::MoveBackFrom(float pFrom) {
    StopMove();
    if (!HasPages()) {
        return;
    }
    if (_doCheck) {
        ShowArrow(_buttonNext, true);
    }
    if (Position() <= 0) {
        return;
    }
    const std::optional<float> stop = StopNear(pFrom - _scrollAmount, "the move");
    if (!stop) {
        return;
    }
    StartMove(std::max(*stop, 0.0f));
}

void ScrollingSystem::ResetPosition() {
    StopMove();
    if (!HasPages()) {
        return;
    }
    if (_doCheck) {
        ShowArrow(_buttonNext, true);
    }
    const float position = Position();
    if (position <= 0) {
        return;
    }
    const std::optional<float> stop = StopNear(position, "the snap back");
    if (!stop) {
        return;
    }
    // The stop nearest a position past the end can lie beyond it.
    StartMove(std::clamp(*stop, 0.0f, 1.0f));
}

// The larger part decides; a tie or a zero vector counts as vertical, so (0, 0) gives Down.
ScrollingSystem::DraggedDirection ScrollingSystem::GetDragDirection(engine::Vector2 pDragVector) {
    if (std::fabs(pDragVector.x) > std::fabs(pDragVector.y)) {
        return pDragVector.x > 0 ? DraggedDirection::Right : DraggedDirection::Left;
    }
    return pDragVector.y > 0 ? DraggedDirection::Up : DraggedDirection::Down;
}

std::string_view ScrollingSystem::DirectionName(DraggedDirection pDirection) {
    switch (pDirection) {
        case DraggedDirection::Up: return "Up";
        case DraggedDirection::Down: return "Down";
        case DraggedDirection::Right: return "Right";
        case DraggedDirection::Left: return "Left";
    }
    return "Unknown";
}

void ScrollingSystem::OnBeginDrag(engine::PointerEventData&) {
    // The finger takes the strip over from a move in progress.
    StopMove();
    _dragStart = Position();
}

// Reports whether a glide now runs: at the end of the strip the move returns before starting one.
// A direction of 0 turns back.
bool ScrollingSystem::OnPage(int pDirection) {
    pDirection > 0 ? MoveNext() : MoveBack();
    return IsMoving();
}

void ScrollingSystem::OnEndDrag(engine::PointerEventData& pEvent) {
    const float dragStart = _dragStart.value_or(Position());
    _dragStart.reset();
    const engine::Vector2 drag = pEvent.position - pEvent.pressPosition;
    const float length = std::sqrt(drag.x * drag.x + drag.y * drag.y);
    const engine::Vector2 direction = length > 0 ? engine::Vector2{drag.x / length, drag.y / length} : engine::Vector2{};
    const float distance = std::fabs(drag.x);
    engine::Log("Drag direction: (" + std::to_string(direction.x) + ", " + std::to_string(direction.y) +
                "), horizontal distance: " + std::to_string(distance));
    // Only the sideways distance is tested: 150 across and 200 up passes, but then counts as Up
    // and snaps back.
    if (distance > PAGE_CHANGE_THRESHOLD) {
        const DraggedDirection dragged = GetDragDirection(direction);
        engine::Log(std::string(DirectionName(dragged)));
        // One page from the stop the drag began at: a long swipe is still one page.
        const float from = PageStops::Nearest(dragStart, _scrollAmount).value_or(dragStart);
        // A finger moving left brings in what lies to the right. With step 0.25, a swipe from 0.25
        // that pulled the strip to 0.7 goes to 0.5, not on to 1.
        if (dragged == DraggedDirection::Left) {
            MoveNextFrom(from);
        } else if (dragged == DraggedDirection::Right) {
            MoveBackFrom(from);
        } else {
            // Not a page turn, but its sideways part moved the strip: back onto a page.
            ResetPosition();
        }
    } else {
        ResetPosition();
    }
}

void ScrollingSystem::VisitProperties(engine::PropertyVisitor& pVisitor) {
    engine::Behaviour::VisitProperties(pVisitor);
    pVisitor.Property("_scrollRect", _scrollRect);
    pVisitor.Property("_buttonNext", _buttonNext);
    pVisitor.Property("_buttonBack", _buttonBack);
    pVisitor.Property("_scrollSpeed", _scrollSpeed);
    pVisitor.Property("_scrollAmount", _scrollAmount);
    pVisitor.Property("_columnsPerScreen", _columnsPerScreen);
    pVisitor.Property("_doCheck", _doCheck);
}

}  // namespace figurio

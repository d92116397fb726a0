/*
 * Moves the category bar by half its range per step and keeps its arrows in line with the scroll
 * position. Arrow clicks, page turns and swipes all lead to MoveNext or MoveBack, which work out a
 * target and hand it to StartMove. StartMove runs two routines side by side: the glide, and a
 * timer that ends the glide at a time limit. Update reads the position each frame, so the arrows
 * also follow movement that did not come from here.
 */
#include "editor/CategoriesScroll.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "editor/PageStops.h"
#include "editor/ScrollingSystem.h"
#include "editor/TallScreen.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PropertyVisitor.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/PointerEventData.h"

namespace figurio {

void CategoriesScroll::ShowCategoryButton(engine::GameObject* pButton, bool pShown) {
    if (!pButton) {
        return;
    }
    // The button changes state before the row is measured, so that the new width reflects the
    // change.
    pButton->SetActive(pShown);
    FitRow(pButton->Parent());
}

void CategoriesScroll::FitRow(engine::GameObject* pRow) {
    if (auto* layout = pRow ? pRow->GetComponent<engine::HorizontalLayoutGroup>() : nullptr) {
        // Only the width follows the layout's preferred size; the height stays. A null row or one
        // without the layout group is left alone.
        pRow->Transform().SetSizeDelta({layout->PreferredSize().x, pRow->Transform().SizeDelta().y});
    }
}

void CategoriesScroll::SetArrows(engine::Button* pNext, engine::Button* pBack) {
    _buttonNext = pNext;
    _buttonBack = pBack;
}

void CategoriesScroll::Start() {
    if (engine::Button* next = _buttonNext.Get()) {
        next->OnClick().AddListener([this] { MoveNext(); });
    }
    if (engine::Button* back = _buttonBack.Get()) {
        back->OnClick().AddListener([this] { MoveBack(); });
    }
    if (engine::ScrollRect* scroll = _scrollRect.Get()) {
        scroll->SetHorizontalNormalizedPosition(0);
    }
    if (engine::Button* back = _buttonBack.Get()) {
        // The bar opens at its start, where there is nothing to go back to.
        back->GetGameObject().SetActive(false);
    }
    if (TallScreen::IsActive()) {
        if (engine::RectTransform* content = _contentView.Get()) {
            for (size_t i = 0; i < content->GetGameObject().ChildCount(); ++i) {
                content->GetGameObject().GetChild(i)->Transform().SetSizeDelta(TALL_BUTTON_SIZE);
            }
            // Smaller buttons make a shorter row; a row sized for the larger ones would scroll
            // on into empty space past its last button.
            FitRow(&content->GetGameObject());
        }
    }
}

void CategoriesScroll::Update() {
    // A bar whose buttons all fit has no arrows: one would be shown at 0 and move nothing.
    const bool scrolls = PageStops::CanScroll(_scrollRect.Get());
    const float position = Position();
    if (engine::Button* next = _buttonNext.Get()) {
        // The limits leave a margin at both ends: at 0.96 the next arrow is already hidden, though
        // a swipe can still move the bar to 1.
        next->GetGameObject().SetActive(scrolls && position < 0.95f);
    }
    if (engine::Button* back = _buttonBack.Get()) {
        back->GetGameObject().SetActive(scrolls && position > 0.015f);
    }
}

float CategoriesScroll::Position() const {
    engine::ScrollRect* scroll = _scrollRect.Get();
    return scroll ? scroll->HorizontalNormalizedPosition() : 0.0f;
}

void CategoriesScroll::StartMove(float pTarget) {
    // The old glide must end first, or two would pull the bar towards different targets. The timer
    // is restarted too, so one left from the previous move cannot cut this one short.
    StopRoutine(_scrollCoroutine);
    _scrollCoroutine = StartRoutine(PageStops::Glide(_scrollRect, pTarget, _scrollSpeed));
    StopRoutine(_stopScrollCoroutine);
    _stopScrollCoroutine = StartRoutine(StopScrollAfterLimit());
}

engine::Routine CategoriesScroll::StopScrollAfterLimit() {
    co_await engine::Seconds{ScrollingSystem::MOVE_TIME_LIMIT};
    engine::Log("Finished scrolling. Current scroll amount: " + std::to_string(Position()));
    StopRoutine(_scrollCoroutine);
    _scrollCoroutine = {};
}

void CategoriesScroll::MoveNext() {
    // Stopping the glide first means the step is measured from where the bar stands now, not from
    // the earlier target.
    StopRoutine(_scrollCoroutine);
    const float position = Position();
    if (position >= 1 || !PageStops::CanScroll(_scrollRect.Get())) {
        return;
    }
    // From 0.2 the target is 0.7; from 0.7 it would be 1.2 and is held at 1.
    StartMove(std::min(position + GOAL_INCREASE, 1.0f));
}

void CategoriesScroll::MoveBack() {
    StopRoutine(_scrollCoroutine);
    const float position = Position();
    if (position <= 0 || !PageStops::CanScroll(_scrollRect.Get())) {
        return;
    }
    // From 0.8 the target is 0.3; from 0.3 it is held at 0.
    StartMove(std::max(position - GOAL_INCREASE, 0.0f));
}

bool CategoriesScroll::OnPage(int pDirection) {
    pDirection > 0 ? MoveNext() : MoveBack();
    // Tells the caller whether a move is under way; at the end of the range no new one is started.
    return IsMoving();
}

void CategoriesScroll::OnEndDrag(engine::PointerEventData& pEvent) {
    const engine::Vector2 drag = pEvent.position - pEvent.pressPosition;
    const float length = std::sqrt(drag.x * drag.x + drag.y * drag.y);
    // A release on the press point has length 0 and keeps a default vector instead of dividing by
    // zero. A drag of (-30, 40) has length 50 and gives (-0.6, 0.8).
    const engine::Vector2 direction = length > 0 ? engine::Vector2{drag.x / length, drag.y / length} : engine::Vector2{};
    engine::Log("Press: (" + std::to_string(pEvent.pressPosition.x) + ", " + std::to_string(pEvent.pressPosition.y) +
                "), release: (" + std::to_string(pEvent.position.x) + ", " + std::to_string(pEvent.position.y) +
                "), direction: (" + std::to_string(direction.x) + ", " + std::to_string(direction.y) + ")");
    const ScrollingSystem::DraggedDirection dragged = ScrollingSystem::GetDragDirection(direction);
    // Dragging left pulls later buttons into view, hence the next step; other directions than left
    // and right do nothing.
    if (dragged == ScrollingSystem::DraggedDirection::Left) {
        MoveNext();
    } else if (dragged == ScrollingSystem::DraggedDirection::Right) {
        MoveBack();
    }
}

void CategoriesScroll::VisitProperties(engine::PropertyVisitor& pVisitor) {
    engine::Behaviour::VisitProperties(pVisitor);
    pVisitor.Property("_scrollRect", _scrollRect);
    pVisitor.Property("_buttonNext", _buttonNext);
    pVisitor.Property("_buttonBack", _buttonBack);
    pVisitor.Property("_contentView", _contentView);
    pVisitor.Property("_scrollSpeed", _scrollSpeed);
}

}  // namespace figurio

/*
 * Carries out the keyboard's movement of the focus. Candidates come from walking the active
 * canvases' trees, filtered by a raycast at each one's centre; Tab steps through that list, while
 * arrows and page keys choose from it or from a strip's members by distance. Each of these moves
 * ends in Focus, which also tells the event system what is selected; a pointer press goes through
 * FollowPointer, which leaves the selection alone. An arrow can leave a page turn pending in
 * _revealDirection and _revealTurns, and Update works it off frame by frame. Focus, FollowPointer
 * and TurnPage cancel that pending turn, so it has to be set after the focus has moved.
 */
#include "engine/ui/FocusNavigator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/ChangeTracker.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScrollRect.h"

namespace engine {
namespace {

// Objects whose centres lie closer than this along a direction count as level with each other.
constexpr float LEVEL = 1;
// Moving sideways costs this much more than moving along the arrow's direction, so the arrow
// keeps to the row or column it is in.
constexpr float ACROSS_WEIGHT = 2;

// Looks for a canvas on the topmost ancestor only: one nested further down is passed over, and the
// result is null when the top object has none.
const Canvas* RootCanvas(const GameObject& pObject) {
    const GameObject* root = &pObject;
    while (root->Parent()) {
        root = root->Parent();
    }
    return root->GetComponent<Canvas>();
}

Vector2 CentreInCanvas(const GameObject& pObject) { return pObject.Transform().RectInCanvas().Center(); }

// The scroll view whose content holds pObject, if any.
ScrollRect* StripOf(const GameObject& pObject) {
    // Being under a scroll view is not enough. An object beside the content, such as a fixed
    // button in the same view, does not belong to the strip, and the search goes on to the views
    // further out.
    for (const GameObject* ancestor = pObject.Parent(); ancestor; ancestor = ancestor->Parent()) {
        ScrollRect* scroll = ancestor->GetComponent<ScrollRect>();
        if (!scroll || !scroll->IsActiveAndEnabled() || !scroll->Content()) {
            continue;
        }
        for (const GameObject* inside = &pObject; inside; inside = inside->Parent()) {
            if (inside == &scroll->Content()->GetGameObject()) {
                return scroll;
            }
        }
    }
    return nullptr;
}

// pKeep is taken even when it can no longer be pressed (a category button the press itself
// switched off), so the focus moves on from where it is rather than from the start.
void Collect(GameObject& pObject, bool pReachableOnly, const GameObject* pKeep, std::vector<GameObject*>& pOut) {
    // An inactive object hides its whole subtree, so the walk stops here instead of testing each
    // child.
    if (!pObject.ActiveSelf()) {
        return;
    }
    // pKeep is excused from being focusable but not from being reachable, so a covered or hidden
    // one is still left out when pReachableOnly is set.
    if ((&pObject == pKeep || FocusNavigator::IsFocusable(pObject)) &&
        (!pReachableOnly || FocusNavigator::IsReachable(pObject))) {
        pOut.push_back(&pObject);
    }
    // Children are visited whether or not their parent was taken. Parents come before children and
    // siblings in tree order, which makes this the Tab order.
    for (size_t i = 0; i < pObject.ChildCount(); ++i) {
        Collect(*pObject.GetChild(i), pReachableOnly, pKeep, pOut);
    }
}

std::vector<GameObject*> ReachableKeeping(const GameObject* pKeep) {
    std::vector<GameObject*> objects;
    for (Canvas* canvas : Canvas::ActiveCanvases()) {
        Collect(canvas->GetGameObject(), true, pKeep, objects);
    }
    return objects;
}

// Whether pObject lies wholly inside what its strip shows.
bool WhollyInView(const GameObject& pObject, const ScrollRect& pStrip) {
    // The LEVEL tolerance absorbs rounding: in a view from 0 to 100 a button ending at 100.5 still
    // counts as in view, one ending at 102 does not.
    const Rect view = pStrip.Viewport().RectInCanvas();
    const Rect rect = pObject.Transform().RectInCanvas();
    return rect.x >= view.x - LEVEL && rect.XMax() <= view.XMax() + LEVEL && rect.y >= view.y - LEVEL &&
           rect.YMax() <= view.YMax() + LEVEL;
}

PageHandler* PagerOf(const ScrollRect& pStrip) {
    // The search starts at the scroll view itself and goes up, so the pager may sit on the view or
    // on an ancestor. It yields the object; the loop below then finds the first active component
    // on it that does the paging.
    GameObject* object = ExecuteEvents::FindHandlerObject<PageHandler>(&pStrip.GetGameObject());
    if (!object) {
        return nullptr;
    }
    for (Component* component : object->GetComponents()) {
        if (auto* pager = dynamic_cast<PageHandler*>(component); pager && component->IsActiveAndEnabled()) {
            return pager;
        }
    }
    return nullptr;
}

std::vector<GameObject*> StripMembers(const ScrollRect& pStrip) {
    std::vector<GameObject*> members;
    // Reachability is not asked for, because buttons scrolled out of view must be found too:
    // moving to one of them is what makes the strip turn its page. The content must exist, which
    // StripOf has checked.
    Collect(pStrip.Content()->GetGameObject(), false, nullptr, members);
    return members;
}

// The candidate nearest to pFrom in pDirection (a unit vector along an axis), or none.
GameObject* NearestInDirection(const GameObject& pFrom, Vector2 pDirection, const std::vector<GameObject*>& pCandidates) {
    const Vector2 from = CentreInCanvas(pFrom);
    GameObject* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (GameObject* candidate : pCandidates) {
        if (candidate == &pFrom) {
            continue;
        }
        const Vector2 offset = CentreInCanvas(*candidate) - from;
        // The dot product gives the distance in the arrow's direction. Whatever lies behind, or
        // less than LEVEL ahead, is no candidate.
        const float along = offset.x * pDirection.x + offset.y * pDirection.y;
        if (along < LEVEL) {
            continue;
        }
        // The size of the cross product is the sideways distance. For the right arrow, a button at
        // offset (100, 0) scores 100 and one at (50, 30) scores 50 + 2 * 30 = 110, so the one in
        // the same row wins although the other is closer. On equal scores the earlier candidate
        // stays.
        const float across = std::abs(offset.x * pDirection.y - offset.y * pDirection.x);
        const float score = along + ACROSS_WEIGHT * across;
        if (score < bestScore) {
            bestScore = score;
            best = candidate;
        }
    }
    return best;
}

// A button as large as its screen is the backdrop of a window, closing it on a click beside
// it: the back key does that, and the focus never lands on it.
bool IsBackdrop(const GameObject& pObject) {
    const Canvas* canvas = RootCanvas(pObject);
    if (!canvas) {
        return false;
    }
    // All four edges must reach the canvas edges within LEVEL, so a bar that spans only the width
    // is not a backdrop, while something larger than the canvas is.
    const Rect rect = pObject.Transform().RectInCanvas();
    const Rect screen = canvas->Transform().RectInCanvas();
    return rect.x <= screen.x + LEVEL && rect.y <= screen.y + LEVEL && rect.XMax() >= screen.XMax() - LEVEL &&
           rect.YMax() >= screen.YMax() - LEVEL;
}

}  // namespace

bool FocusNavigator::IsFocusable(const GameObject& pObject) {
    if (!pObject.ActiveInHierarchy() || IsBackdrop(pObject)) {
        return false;
    }
    for (Component* component : pObject.GetComponents()) {
        if (!component->IsActiveAndEnabled()) {
            continue;
        }
        // A button that is not interactable does not settle the matter: the loop goes on, and
        // another component can still make the object focusable. Its own select handling, if it
        // has any, is not considered.
        if (const auto* button = dynamic_cast<const Button*>(component)) {
            if (button->Interactable()) {
                return true;
            }
        } else if (dynamic_cast<const SelectHandler*>(component)) {
            return true;
        }
    }
    return false;
}

bool FocusNavigator::IsReachable(const GameObject& pObject) {
    const Canvas* canvas = RootCanvas(pObject);
    if (!canvas || !canvas->IsActiveAndEnabled() || !pObject.ActiveInHierarchy()) {
        return false;
    }
    // An empty rectangle has no area to click, so it is ruled out before the raycast.
    const Rect rect = pObject.Transform().RectInCanvas();
    if (rect.width <= 0 || rect.height <= 0) {
        return false;
    }
    // The hit is often a child, such as a button's label, so the walk climbs from it to look for
    // pObject. If something unrelated covers the centre, the climb ends at the root without
    // meeting it.
    for (const GameObject* hit = EventSystem::RaycastTopmost(canvas->CanvasToScreen(rect.Center())); hit;
         hit = hit->Parent()) {
        if (hit == &pObject) {
            return true;
        }
    }
    return false;
}

std::vector<GameObject*> FocusNavigator::Reachable() { return ReachableKeeping(nullptr); }

void FocusNavigator::Focus(GameObject* pObject, EventSystem& pSystem) {
    // Any reveal still pending belonged to the former focus. MoveByArrow relies on this order and
    // sets its own direction only after calling here.
    _revealDirection = 0;
    // Compared before the fields are overwritten, so focusing the same object again with its ring
    // already showing marks no change.
    if (pObject != _focused.Get() || _ringShown != (pObject != nullptr)) {
        ChangeTracker::MarkChanged();
    }
    _focused = pObject;
    _ringShown = pObject != nullptr;
    // The lookup also climbs to ancestors, hence the comparison: only an object with an active
    // select handler of its own is selected. Anything else clears the selection, so keys stop
    // going to the object that had it.
    pSystem.SetSelectedGameObject(pObject && ExecuteEvents::FindHandlerObject<SelectHandler>(pObject) == pObject ? pObject
                                                                                                               : nullptr);
}

void FocusNavigator::FollowPointer(GameObject* pHit) {
    // Climbs from the hit to the first focusable object. A press on nothing focusable, or on
    // nothing at all, leaves no focus, and the next Tab starts from the beginning.
    GameObject* focusable = pHit;
    while (focusable && !IsFocusable(*focusable)) {
        focusable = focusable->Parent();
    }
    // A focus without a ring draws nothing, so only the disappearance of a ring marks a change.
    if (_ringShown) {
        ChangeTracker::MarkChanged();
    }
    _revealDirection = 0;
    _focused = focusable;
    _ringShown = false;
}

bool FocusNavigator::HandleKey(const InputEvent& pEvent, EventSystem& pSystem) {
    if (pEvent.type != InputEventType::KeyDown) {
        return false;
    }
    // Shift is left out on purpose of this test, since Shift+Tab must still count as plain.
    const bool plain = !pEvent.modifiers.ctrl && !pEvent.modifiers.alt;
    switch (pEvent.key) {
        case Key::Tab:
            if (!plain) {
                return false;
            }
            MoveByTab(pEvent.modifiers.shift ? -1 : 1, pSystem);
            return true;
        case Key::Enter:
        case Key::Space: {
            GameObject* focused = Focused();
            Button* button = focused ? focused->GetComponent<Button>() : nullptr;
            // Returning false leaves the key unhandled, as when a popup now covers the focused
            // button.
            if (!plain || !button || !IsReachable(*focused)) {
                return false;
            }
            // A pointer press may have hidden the ring; using the button from the keyboard brings
            // it back.
            _ringShown = true;
            button->Press();
            return true;
        }
        // Canvas coordinates have y up, so Up is +1. With ctrl or alt held, the short circuit
        // keeps the focus where it is and reports the key as unhandled.
        case Key::Left: return plain && MoveByArrow({-1, 0}, pSystem);
        case Key::Right: return plain && MoveByArrow({1, 0}, pSystem);
        case Key::Up: return plain && MoveByArrow({0, 1}, pSystem);
        case Key::Down: return plain && MoveByArrow({0, -1}, pSystem);
        case Key::PageUp: return plain && TurnPage(-1, pSystem);
        case Key::PageDown: return plain && TurnPage(1, pSystem);
        default: return false;
    }
}

void FocusNavigator::MoveByTab(int pStep, EventSystem& pSystem) {
    GameObject* focused = Focused();
    // The focused object stays in the list even if it can no longer be pressed, so its index still
    // tells where to go on from.
    std::vector<GameObject*> order = ReachableKeeping(focused);
    const auto found = std::find(order.begin(), order.end(), focused);
    int next = 0;
    if (found != order.end()) {
        const int from = static_cast<int>(found - order.begin());
        order.erase(found);
        // The focused object was the only one, so it keeps the focus.
        if (order.empty()) {
            return;
        }
        // Adding count before the second remainder keeps a step back from going negative. With
        // four objects three remain: back from index 0 gives (-1 % 3 + 3) % 3 = 2, the last, and
        // forward from index 3 gives 3 % 3 = 0, the first.
        const int count = static_cast<int>(order.size());
        // With the focused one out of the list, the one after it now sits at its index.
        next = ((pStep > 0 ? from : from - 1) % count + count) % count;
    } else if (order.empty()) {
        Focus(nullptr, pSystem);
        return;
    } else if (pStep < 0) {
        // With no starting point in the list, Shift+Tab begins at the last object and Tab at the
        // first.
        next = static_cast<int>(order.size()) - 1;
    }
    Focus(order[static_cast<size_t>(next)], pSystem);
}

bool FocusNavigator::MoveByArrow(Vector2 pDirection, EventSystem& pSystem) {
    GameObject* focused = Focused();
    // Without an active focus there is no position to measure from, so an arrow in any direction
    // acts as Tab does.
    if (!focused || !focused->ActiveInHierarchy()) {
        MoveByTab(1, pSystem);
        return Focused() != nullptr;
    }
    // Inside a strip the candidates are all its members, seen or not; elsewhere they are only what
    // a click could reach now.
    ScrollRect* strip = StripOf(*focused);
    GameObject* next = NearestInDirection(*focused, pDirection, strip ? StripMembers(*strip) : Reachable());
    if (!next) {
        // At the strip's end: the key stays the strip's, so it does not move anything else.
        return strip != nullptr;
    }
    Focus(next, pSystem);
    // Only sideways moves turn pages. The direction is set after Focus, which zeroes it, and the
    // direct call to Update starts the first turn with this key press instead of a frame later.
    if (strip && pDirection.y == 0 && !WhollyInView(*next, *strip)) {
        _revealDirection = pDirection.x > 0 ? 1 : -1;
        _revealTurns = 0;
        Update();
    }
    return true;
}

void FocusNavigator::Update() {
    if (_revealDirection == 0) {
        return;
    }
    // Enough for any strip; a pager that cannot turn further stops it sooner.
    constexpr int MOST_TURNS = 16;
    // Looked up again on each call, because the focused object, its strip or the pager may have
    // gone since the last frame.
    GameObject* focused = Focused();
    ScrollRect* strip = focused ? StripOf(*focused) : nullptr;
    PageHandler* pager = strip ? PagerOf(*strip) : nullptr;
    if (!pager || WhollyInView(*focused, *strip) || _revealTurns >= MOST_TURNS) {
        _revealDirection = 0;
        return;
    }
    // A turn still running is waited out without being counted, so the next check sees where the
    // page came to rest.
    if (pager->IsTurningPage()) {
        return;
    }
    ++_revealTurns;
    // The pager's refusal ends the reveal, even if the button is not wholly in view.
    if (!pager->OnPage(_revealDirection)) {
        _revealDirection = 0;
    }
}

bool FocusNavigator::TurnPage(int pDirection, EventSystem& pSystem) {
    GameObject* focused = Focused();
    ScrollRect* strip = focused ? StripOf(*focused) : nullptr;
    // Outside a strip the page keys are left unhandled. Inside one they count as handled even when
    // no page turns.
    if (!strip) {
        return false;
    }
    PageHandler* pager = PagerOf(*strip);
    _revealDirection = 0;
    if (pager && pager->OnPage(pDirection)) {
        // The focus goes with the page: to the button a view's width along in the same row.
        const float width = strip->Viewport().RectInCanvas().width;
        // With a view 800 wide and the focus at x 200, Page Down aims at x 1000. A button at 980
        // in the same row is 20 away; one at 1000 but 50 lower costs 100, so the row is kept.
        // Where nothing lies that far along, the nearest member wins, which can be the focused one
        // itself.
        const Vector2 target = CentreInCanvas(*focused) + Vector2{width * static_cast<float>(pDirection), 0};
        GameObject* best = focused;
        float bestDistance = std::numeric_limits<float>::max();
        for (GameObject* member : StripMembers(*strip)) {
            const Vector2 offset = CentreInCanvas(*member) - target;
            const float distance = std::abs(offset.x) + ACROSS_WEIGHT * std::abs(offset.y);
            if (distance < bestDistance) {
                bestDistance = distance;
                best = member;
            }
        }
        Focus(best, pSystem);
    }
    return true;
}

std::optional<FocusNavigator::Ring> FocusNavigator::CurrentRing() const {
    const GameObject* focused = Focused();
    // RingShown is false once the focused object is gone, so it has to be tested before the
    // pointer is followed. IsReachable in turn guarantees the root canvas used below.
    if (!RingShown() || !IsReachable(*focused)) {
        return std::nullopt;
    }
    const float scale = RootCanvas(*focused)->ScaleFactor();
    const Rect rect = focused->Transform().RectInCanvas();
    const float outset = (RING_GAP + RING_WIDTH) * scale;
    Ring ring;
    // Turns canvas units with y up into pixels with y down, so the top edge comes from YMax. On a
    // screen 1000 high at scale 2, a rectangle from y 100 to 150 has an outset of 12, a top of
    // 1000 - 300 - 12 = 688 and a height of 100 + 24 = 124.
    ring.outer = {rect.x * scale - outset, static_cast<float>(Screen::Height()) - rect.YMax() * scale - outset,
                  rect.width * scale + 2 * outset, rect.height * scale + 2 * outset};
    // Round things (square ones here: icon buttons, swatches) get a round ring; cards and
    // wide buttons the corners of a card.
    const float shortSide = std::min(rect.width, rect.height);
    // Sides within two percent count as equal: 50 by 51 is square, 50 by 52 is not.
    const bool square = std::abs(rect.width - rect.height) <= 0.02f * std::max(rect.width, rect.height);
    const float radius = square ? shortSide / 2 : std::min(CARD_RADIUS, shortSide / 2);
    // Widening the radius by the outset keeps the ring's corners concentric with the object's: a
    // card corner of 36 at scale 1 gives 36 + 6 = 42.
    ring.radius = radius * scale + outset;
    ring.width = std::max(MIN_RING_PIXELS, RING_WIDTH * scale);
    return ring;
}

}  // namespace engine

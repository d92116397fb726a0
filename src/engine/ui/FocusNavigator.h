#pragma once

#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/platform/InputEvent.h"

namespace engine {

class EventSystem;

// The keyboard's way through the screen. Tab and Shift+Tab move the focus through what can be
// pressed right now, in the order the screen's tree lists it: buttons that are interactable
// and objects that take the keyboard (a text field, a drag handle), each only while a click at
// its centre would reach it, so a popup keeps the focus among its own buttons. Enter and
// Space press the focused button. The arrows move to the nearest such object in their
// direction; inside a paged strip they stay in the strip and turn its page when the next
// button lies beyond what the strip shows, as do Page Up and Page Down.
//
// The focus ring shows only after the keyboard moved the focus; a press of the pointer moves
// the focus to what it pressed without a ring, so Tab goes on from there.
class FocusNavigator {
public:
    // The ring, in reference units of the focused object's canvas.
    static constexpr float RING_GAP = 3;
    static constexpr float RING_WIDTH = 3;
    static constexpr float CARD_RADIUS = 36;
    // However small the window, the ring stays this many pixels wide, so it reads at a glance.
    static constexpr float MIN_RING_PIXELS = 2;

    // Handles a key that moves or uses the focus; false for any other key.
    bool HandleKey(const InputEvent& pEvent, EventSystem& pSystem);
    // Once a frame: goes on turning the focused strip's pages until the focused button is
    // wholly in view, as a page turn may not bring it far enough.
    void Update();
    // The pointer pressed on pHit: its nearest focusable ancestor takes the focus, unringed.
    void FollowPointer(GameObject* pHit);

    GameObject* Focused() const { return _focused.Get(); }
    // Moves the focus as the keyboard does (ring shown); none clears it.
    void Focus(GameObject* pObject, EventSystem& pSystem);
    bool RingShown() const { return _ringShown && Focused() != nullptr; }

    struct Ring {
        // Target pixels, y down: the ring's outer edge.
        Rect outer;
        float radius = 0;
        float width = 0;
    };
    // Where the ring is drawn on a target of the screen's size, or none while no ring shows or
    // the focused object cannot be reached (covered, scrolled out of view, gone).
    std::optional<Ring> CurrentRing() const;

    // Whether pObject can take the focus in principle (active, an interactable button or a
    // keyboard taker), and whether it can right now (a click at its centre reaches it).
    static bool IsFocusable(const GameObject& pObject);
    static bool IsReachable(const GameObject& pObject);
    // Everything that can take the focus now, in Tab order.
    static std::vector<GameObject*> Reachable();

private:
    void MoveByTab(int pStep, EventSystem& pSystem);
    bool MoveByArrow(Vector2 pDirection, EventSystem& pSystem);
    bool TurnPage(int pDirection, EventSystem& pSystem);

    Handle<GameObject> _focused;
    bool _ringShown = false;
    // The way the focused strip pages until the focused button shows whole; 0 when it does.
    int _revealDirection = 0;
    int _revealTurns = 0;
};

}  // namespace engine

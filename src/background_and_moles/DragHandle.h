#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/EventHandlers.h"

namespace figurio {

// The input side of every small handle the editor drags to set a value: the pointer's drag,
// and on the desktop the arrow keys while the handle has the keyboard focus (a press on it
// gives it the focus) and the wheel over it. Keys and wheel notches become a pointer position
// one step away from the handle, fed through the same drag and release as a finger, so each
// handle has one path from position to value.
//
// Positions called "world" here are canvas units of the handle's root canvas, the space the
// pointer arrives in; a handle never looks at the event's own data but reads the primary
// pointer (the first finger, else the mouse) at the time of the event.
class DragHandle : public engine::Behaviour,
                   public engine::InitializePotentialDragHandler,
                   public engine::BeginDragHandler,
                   public engine::DragHandler,
                   public engine::EndDragHandler,
                   public engine::ScrollHandler,
                   public engine::SelectHandler,
                   public engine::KeyboardHandler {
public:
    // A value is set along a whole track in this many key presses or wheel notches.
    static constexpr float NUDGES_PER_TRACK = 20;

    // The pointer at pPointerWorld: move the handle and hand its value to the panel.
    virtual void DragTo(engine::Vector2 pPointerWorld) = 0;
    // The drag ended: the panel stores the value.
    virtual void Release() = 0;

    void OnInitializePotentialDrag(engine::PointerEventData& pEvent) override;
    void OnBeginDrag(engine::PointerEventData& pEvent) override;
    void OnDrag(engine::PointerEventData& pEvent) override;
    void OnEndDrag(engine::PointerEventData& pEvent) override;
    void OnScroll(engine::PointerEventData& pEvent) override;
    void OnSelect() override {}
    void OnDeselect() override {}
    void OnKeyDown(const engine::KeyEventData& pEvent) override;
    void OnTextInput(std::string_view) override {}
    void OnTextEditing(std::string_view, int, int) override {}

    // One step of a key or a notch: a drag to the pointer position it stands for, then a
    // release. pDirection is a unit step: x for left and right, y for up and down.
    void Nudge(engine::Vector2 pDirection);

    // The primary pointer's position in world units.
    engine::Vector2 PointerWorldPosition() const;

    // World placement helpers; depth is kept as given.
    static engine::Vector2 WorldPosition(const engine::RectTransform& pTransform);
    static void SetWorldPosition(engine::RectTransform& pTransform, engine::Vector3 pWorld);

    // Normalised place of pValue between pMin and pMax, computed in single precision in this
    // order so the ends give exactly 0 and 1.
    static float Normalised(float pValue, float pMin, float pMax);
    // Rounds to the nearest integer, an exact half to the even neighbour.
    static int Nearest(float pValue);

protected:
    // The pointer position one step of pDirection away; by default the handle's world position
    // moved by a twentieth of its track along that axis.
    virtual engine::Vector2 NudgedPointer(engine::Vector2 pDirection) const;
    engine::RectTransform* Track() const;
};

}  // namespace figurio

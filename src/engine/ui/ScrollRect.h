#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// A view that moves its content inside a viewport (this object's rect unless one is set).
// Clipping is the viewport's own business: give it a RectMask2D or a Mask.
//
//   state     input                       what happens                              next
//   resting   drag begins (past the       the content follows the pointer from here  dragging
//             event system's dead zone)   on; past an edge it moves against a
//                                         rubber band (elastic) or stops (clamped)
//   dragging  drag                        follows; the velocity is smoothed          dragging
//   dragging  drag ends                   -                                         moving
//   moving    each frame                  out of bounds: springs back in             resting when
//                                         `_elasticity` seconds; else with inertia   still
//                                         glides on, slowing by `_decelerationRate`
//                                         per second
//   any       wheel                       moves by `_scrollSensitivity` units a notch
//
// Normalised positions run from 0 (left, bottom) to 1 (right, top) of the scrollable range.
class ScrollRect final : public Behaviour,
                         public InitializePotentialDragHandler,
                         public BeginDragHandler,
                         public DragHandler,
                         public EndDragHandler,
                         public ScrollHandler {
    FIGURIO_COMPONENT(ScrollRect)

public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    RectTransform* Content() const { return _content.Get(); }
    void SetContent(RectTransform* pContent) { _content = pContent; }
    RectTransform& Viewport() const;
    void SetViewport(RectTransform* pViewport) { _viewport = pViewport; }
    bool Horizontal() const { return _horizontal; }
    void SetHorizontal(bool pValue) { _horizontal = pValue; }
    bool Vertical() const { return _vertical; }
    void SetVertical(bool pValue) { _vertical = pValue; }
    MovementType GetMovementType() const { return _movementType; }
    void SetMovementType(MovementType pType) { _movementType = pType; }
    float Elasticity() const { return _elasticity; }
    void SetElasticity(float pSeconds) { _elasticity = pSeconds; }
    bool Inertia() const { return _inertia; }
    void SetInertia(bool pValue) { _inertia = pValue; }
    float DecelerationRate() const { return _decelerationRate; }
    void SetDecelerationRate(float pRate) { _decelerationRate = pRate; }
    float ScrollSensitivity() const { return _scrollSensitivity; }
    void SetScrollSensitivity(float pUnitsPerNotch) { _scrollSensitivity = pUnitsPerNotch; }

    Vector2 Velocity() const { return _velocity; }
    void SetVelocity(Vector2 pVelocity) { _velocity = pVelocity; }
    void StopMovement() { _velocity = {}; }
    bool IsDragging() const { return _dragging; }

    float HorizontalNormalizedPosition() const { return NormalizedPosition(0); }
    void SetHorizontalNormalizedPosition(float pValue) { SetNormalizedPosition(pValue, 0); }
    float VerticalNormalizedPosition() const { return NormalizedPosition(1); }
    void SetVerticalNormalizedPosition(float pValue) { SetNormalizedPosition(pValue, 1); }
    Vector2 NormalizedPositionXY() const { return {NormalizedPosition(0), NormalizedPosition(1)}; }
    // How much of the content lies beyond the view on each axis, in the view's units: the
    // range the normalised positions span. Zero where the content fits the view.
    Vector2 ScrollableSize() const;

    // Called with the normalised position whenever the content moves.
    UiEvent<Vector2>& OnValueChanged() { return _onValueChanged; }

    void OnInitializePotentialDrag(PointerEventData& pEvent) override;
    void OnBeginDrag(PointerEventData& pEvent) override;
    void OnDrag(PointerEventData& pEvent) override;
    void OnEndDrag(PointerEventData& pEvent) override;
    void OnScroll(PointerEventData& pEvent) override;

    void VisitProperties(PropertyVisitor& pVisitor) override;

protected:
    void OnDisable() override;
    void LateUpdate() override;

private:
    struct Bounds {
        Vector2 min;
        Vector2 max;
        Vector2 Size() const { return max - min; }
    };
    // The content's bounds in the viewport's local space, grown to the viewport's size (about
    // the content's pivot) when smaller, so a short list rests at its pivot's side.
    Bounds ContentBounds() const;
    Bounds ViewBounds() const;
    // How far the content must move so that, after moving by pDelta, it covers the view.
    Vector2 CalculateOffset(Vector2 pDelta) const;
    float NormalizedPosition(int pAxis) const;
    void SetNormalizedPosition(float pValue, int pAxis);
    void SetContentAnchoredPosition(Vector2 pPosition);
    bool ScreenToViewportLocal(Vector2 pScreen, Vector2& pLocal) const;

    Handle<RectTransform> _content;
    Handle<RectTransform> _viewport;
    bool _horizontal = true;
    bool _vertical = true;
    MovementType _movementType = MovementType::Elastic;
    float _elasticity = 0.1f;
    bool _inertia = true;
    float _decelerationRate = 0.135f;
    float _scrollSensitivity = 60;

    Vector2 _velocity;
    bool _dragging = false;
    Vector2 _pointerStartLocalCursor;
    Vector2 _contentStartPosition;
    Vector2 _previousPosition;
    UiEvent<Vector2> _onValueChanged;
};

// Moves pCurrent towards pTarget like a critically damped spring that takes about
// pSmoothTime to arrive; pVelocity carries the motion between calls.
float SmoothDamp(float pCurrent, float pTarget, float& pVelocity, float pSmoothTime, float pDeltaTime);

// The distance an element dragged pOverStretching past an edge actually moves: less and less
// the further it goes, never more than pViewSize.
float RubberDelta(float pOverStretching, float pViewSize);

}  // namespace engine

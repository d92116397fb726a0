/*
 * Scrolls a content rect inside a viewport by drag, wheel, inertia and spring. Drags and wheel
 * steps work out a wanted position, CalculateOffset tells how far that leaves an edge uncovered,
 * and SetContentAnchoredPosition applies the result and notifies listeners. LateUpdate measures
 * velocity while a drag lasts, then glides or springs the content once it ends. Bounds are
 * compared in the viewport's local space, one axis at a time.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/PropertyVisitor.h"
#include "engine/core/RectMath.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventData.h"

namespace engine {
namespace {

float& At(Vector2& pVector, int pAxis) { return pAxis == 0 ? pVector.x : pVector.y; }
float At(const Vector2& pVector, int pAxis) { return pAxis == 0 ? pVector.x : pVector.y; }

}  // namespace

// Moves towards the target like a critically damped spring and updates pVelocity for the next
// call. pDeltaTime must not be zero, because the overshoot branch divides by it.
float SmoothDamp(float pCurrent, float pTarget, float& pVelocity, float pSmoothTime, float pDeltaTime) {
    pSmoothTime = std::fmax(0.0001f, pSmoothTime);
    const float omega = 2.0f / pSmoothTime;
    const float x = omega * pDeltaTime;
    // Approximates e^-x without calling exp: x = 0.4 gives about 0.670 either way.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = pCurrent - pTarget;
    const float temp = (pVelocity + omega * change) * pDeltaTime;
    pVelocity = (pVelocity - omega * temp) * decay;
    float output = pTarget + (change + temp) * decay;
    // Never overshoot the target.
    if ((pTarget - pCurrent > 0) == (output > pTarget)) {
        output = pTarget;
        pVelocity = (output - pTarget) / pDeltaTime;
    }
    return output;
}

// Gives the visible part of a pull past the edge, with the sign of the pull. It grows ever more
// slowly and stays below the view size: 100 past the edge of a 1000 view shows as about 52.
float RubberDelta(float pOverStretching, float pViewSize) {
    if (pViewSize <= 0) {
        return 0;
    }
    const float magnitude = (1 - 1 / (std::fabs(pOverStretching) * 0.55f / pViewSize + 1)) * pViewSize;
    return pOverStretching < 0 ? -magnitude : magnitude;
}

RectTransform& ScrollRect::Viewport() const {
    RectTransform* viewport = _viewport.Get();
    return viewport ? *viewport : Transform();
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
    const Rect rect = Viewport().GetRect();
    return {rect.Min(), rect.Max()};
}

// Without content the view's own bounds are returned, so nothing counts as scrollable or out of
// place.
ScrollRect::Bounds ScrollRect::ContentBounds() const {
    RectTransform* content = _content.Get();
    if (!content) {
        return ViewBounds();
    }
    const Matrix2D toViewport = Viewport().CanvasMatrix().Inverse() * content->CanvasMatrix();
    const Rect rect = RectMath::TransformedBounds(toViewport, content->GetRect());
    Bounds bounds{rect.Min(), rect.Max()};
    const Vector2 viewSize = ViewBounds().Size();
    const Vector2 pivot = content->Pivot();
    for (int axis = 0; axis < 2; ++axis) {
        const float spare = At(viewSize, axis) - At(bounds.Size(), axis);
        // Content smaller than the view is widened to fill it, split by the pivot, so it has one
        // resting place. With 200 to spare and pivot y = 1, all 200 go below and the content rests
        // at the top.
        if (spare > 0) {
            At(bounds.min, axis) -= spare * At(pivot, axis);
            At(bounds.max, axis) += spare * (1 - At(pivot, axis));
        }
    }
    return bounds;
}

// Returns the correction that brings the content, once moved by pDelta, back over the view. With
// the view at 0 to 500 and content at 0 to 800, a delta of 30 gives -30 and a delta of -320 gives
// 20.
Vector2 ScrollRect::CalculateOffset(Vector2 pDelta) const {
    Vector2 offset;
    if (_movementType == MovementType::Unrestricted) {
        return offset;
    }
    const Bounds view = ViewBounds();
    const Bounds content = ContentBounds();
    const bool enabled[2] = {_horizontal, _vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (!enabled[axis]) {
            continue;
        }
        const float low = At(content.min, axis) + At(pDelta, axis);
        const float high = At(content.max, axis) + At(pDelta, axis);
        if (low > At(view.min, axis)) {
            At(offset, axis) = At(view.min, axis) - low;
        } else if (high < At(view.max, axis)) {
            At(offset, axis) = At(view.max, axis) - high;
        }
    }
    return offset;
}

Vector2 ScrollRect::ScrollableSize() const {
    const Vector2 hidden = ContentBounds().Size() - ViewBounds().Size();
    return {std::fmax(hidden.x, 0.0f), std::fmax(hidden.y, 0.0f)};
}

float ScrollRect::NormalizedPosition(int pAxis) const {
    const Bounds view = ViewBounds();
    const Bounds content = ContentBounds();
    const float hidden = At(content.Size(), pAxis) - At(view.Size(), pAxis);
    if (hidden <= 0) {
        return At(view.min, pAxis) > At(content.min, pAxis) ? 1.0f : 0.0f;
    }
    // 0 shows the left or bottom end, 1 the right or top. With the view at 0 to 500 and content at
    // -150 to 650, 150 of 300 hidden units lie before the view, giving 0.5.
    return (At(view.min, pAxis) - At(content.min, pAxis)) / hidden;
}

void ScrollRect::SetNormalizedPosition(float pValue, int pAxis) {
    RectTransform* content = _content.Get();
    if (!content) {
        return;
    }
    const Bounds view = ViewBounds();
    const Bounds contentBounds = ContentBounds();
    const float hidden = At(contentBounds.Size(), pAxis) - At(view.Size(), pAxis);
    const float wantedMin = At(view.min, pAxis) - pValue * hidden;
    Vector2 position = content->AnchoredPosition();
    const float move = wantedMin - At(contentBounds.min, pAxis);
    // Smaller moves are rounding noise and would only wake the listeners.
    if (std::fabs(move) > 0.001f) {
        At(position, pAxis) += move;
        SetContentAnchoredPosition(position);
    }
    // Otherwise leftover inertia would carry the content away from the position just set.
    At(_velocity, pAxis) = 0;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 pPosition) {
    RectTransform* content = _content.Get();
    if (!content) {
        return;
    }
    // An axis that is switched off keeps its current coordinate, whatever the caller asked for.
    if (!_horizontal) {
        pPosition.x = content->AnchoredPosition().x;
    }
    if (!_vertical) {
        pPosition.y = content->AnchoredPosition().y;
    }
    if (pPosition == content->AnchoredPosition()) {
        return;
    }
    content->SetAnchoredPosition(pPosition);
    // Invoked after the move, so listeners see the new position, and not at all when nothing
    // moved.
    _onValueChanged.Invoke(NormalizedPositionXY());
}

// Goes from screen to canvas to viewport space. Without a canvas above it fails and leaves pLocal
// untouched.
bool ScrollRect::ScreenToViewportLocal(Vector2 pScreen, Vector2& pLocal) const {
    const Canvas* canvas = GetGameObject().GetComponentInParent<Canvas>();
    if (!canvas) {
        return false;
    }
    pLocal = Viewport().CanvasMatrix().Inverse().Apply(canvas->ScreenToCanvas(pScreen));
    return true;
}

// Stops content that is still gliding before a new drag takes hold.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { _velocity = {}; }

void ScrollRect::OnBeginDrag(PointerEventData& pEvent) {
    if (!IsActiveAndEnabled() || !_content.Get() || !ScreenToViewportLocal(pEvent.position, _pointerStartLocalCursor)) {
        return;
    }
    _contentStartPosition = _content->AnchoredPosition();
    _dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& pEvent) {
    Vector2 local;
    if (!_dragging || !_content.Get() || !ScreenToViewportLocal(pEvent.position, local)) {
        return;
    }
    // Measured from the start of the drag, not from the last event, so the content meets the
    // pointer again after a pull past the edge.
    Vector2 position = _contentStartPosition + (local - _pointerStartLocalCursor);
    const Vector2 offset = CalculateOffset(position - _content->AnchoredPosition());
    position += offset;
    if (_movementType == MovementType::Elastic) {
        const Vector2 viewSize = ViewBounds().Size();
        for (int axis = 0; axis < 2; ++axis) {
            if (At(offset, axis) != 0) {
                // The offset has put the content back on the edge; this lets it out again by the
                // damped amount. Pulled 100 too far in a 1000 view, the offset is -100 and the
                // content ends about 52 past the edge.
                At(position, axis) -= RubberDelta(At(offset, axis), At(viewSize, axis));
            }
        }
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) { _dragging = false; }

void ScrollRect::OnScroll(PointerEventData& pEvent) {
    RectTransform* content = _content.Get();
    if (!IsActiveAndEnabled() || !content) {
        return;
    }
    // The content moves against the notches: away from the user (y > 0) shows what lies above,
    // to the right (x > 0) what lies right. A row alone takes the vertical wheel too, towards
    // the user moving forward (right), as a page scrolls down.
    const Vector2 notches = pEvent.scrollDelta;
    Vector2 delta{-notches.x, -notches.y};
    if (_vertical && !_horizontal) {
        if (std::fabs(delta.x) > std::fabs(delta.y)) {
            delta.y = delta.x;
        }
        delta.x = 0;
    }
    if (_horizontal && !_vertical) {
        if (std::fabs(notches.y) > std::fabs(notches.x)) {
            // One notch towards the user is y = -1, so delta.x = -1 moves the row left and shows
            // what lies right.
            delta.x = notches.y;
        }
        delta.y = 0;
    }
    Vector2 position = content->AnchoredPosition() + delta * _scrollSensitivity;
    // Elastic content may pass the edge here; LateUpdate springs it back.
    if (_movementType == MovementType::Clamped) {
        position += CalculateOffset(position - content->AnchoredPosition());
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnDisable() {
    // A disabled view must not resume an old drag or glide when it is enabled again.
    _dragging = false;
    _velocity = {};
}

void ScrollRect::LateUpdate() {
    RectTransform* content = _content.Get();
    if (!content) {
        return;
    }
    const float deltaTime = Time::UnscaledFrameTime();
    if (deltaTime <= 0) {
        return;
    }
    const Vector2 offset = CalculateOffset({});
    // Skipped while dragging, when OnDrag owns the position, and when the content is at rest
    // within its bounds.
    if (!_dragging && (offset != Vector2{} || _velocity != Vector2{})) {
        Vector2 position = content->AnchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if (_movementType == MovementType::Elastic && At(offset, axis) != 0) {
                float speed = At(_velocity, axis);
                const float target = At(position, axis) + At(offset, axis);
                At(position, axis) = SmoothDamp(At(position, axis), target, speed, _elasticity, deltaTime);
                if (std::fabs(speed) < 1) {
                    speed = 0;
                }
                // The spring only nears its target; land on it once the rest is invisible.
                if (std::fabs(target - At(position, axis)) < 0.05f) {
                    At(position, axis) = target;
                    speed = 0;
                }
                At(_velocity, axis) = speed;
            } else if (_inertia) {
                // The rate is the share of speed left after one second, whatever the frame rate:
                // at 0.135, a speed of 1000 falls to 135.
                At(_velocity, axis) *= std::pow(_decelerationRate, deltaTime);
                if (std::fabs(At(_velocity, axis)) < 1) {
                    At(_velocity, axis) = 0;
                }
                At(position, axis) += At(_velocity, axis) * deltaTime;
            } else {
                At(_velocity, axis) = 0;
            }
        }
        if (_movementType == MovementType::Clamped) {
            position += CalculateOffset(position - content->AnchoredPosition());
        }
        SetContentAnchoredPosition(position);
    }
    if (_dragging && _inertia) {
        const Vector2 newVelocity = (content->AnchoredPosition() - _previousPosition) / deltaTime;
        // Smooths out uneven pointer motion: a frame of 0.02 s takes over a fifth of the new
        // velocity, one of 0.1 s or longer all of it.
        const float blend = std::fmin(1.0f, deltaTime * 10);
        _velocity = _velocity + (newVelocity - _velocity) * blend;
    }
    // Stored outside drags too, so the first frame of a drag measures only that frame's motion.
    _previousPosition = content->AnchoredPosition();
}

// Visits the settings only; velocity and drag state are left out.
void ScrollRect::VisitProperties(PropertyVisitor& pVisitor) {
    Behaviour::VisitProperties(pVisitor);
    pVisitor.Property("_content", _content);
    pVisitor.Property("_viewport", _viewport);
    pVisitor.Property("_horizontal", _horizontal);
    pVisitor.Property("_vertical", _vertical);
    pVisitor.Property("_movementType", _movementType);
    pVisitor.Property("_elasticity", _elasticity);
    pVisitor.Property("_inertia", _inertia);
    pVisitor.Property("_decelerationRate", _decelerationRate);
    pVisitor.Property("_scrollSensitivity", _scrollSensitivity);
}

}  // namespace engine

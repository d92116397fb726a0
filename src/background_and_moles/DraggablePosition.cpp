/*
 * Turns the pointer into one coordinate of a mole, and a mole position back into the place of a
 * handle and its guide line. SetComponents has to run before the first drag, because DragTo clamps
 * against the extents and uses the fixed line coordinate stored there. Moves are made in world
 * units and then limited in local ones.
 */
#include "background_and_moles/DraggablePosition.h"

#include "engine/core/PropertyVisitor.h"

namespace figurio {

using engine::Clamp;
using engine::Vector2;
using engine::Vector3;

// These are snapshots, so call this again when the frame changes size or the line is moved across
// its motion. Without a frame the extents keep the values given through the setters.
void DraggablePosition::SetComponents() {
    _rect = &Transform();
    if (_frameTransform) {
        const engine::Rect frame = _frameTransform->GetRect();
        _frameTop = frame.XMax();
        _frameBottom = frame.x;
        _frameLeft = frame.y;
        _frameRight = frame.YMax();
    }
    if (_lineTransform) {
        const Vector2 line = WorldPosition(*_lineTransform);
        // A world coordinate, unlike the extents, which are in the frame's own units. A vertical
        // handle moves its line in y, so x is the part to hold.
        _lineConst = _type == DraggableType::vertical ? line.x : line.y;
    }
}

void DraggablePosition::DragTo(Vector2 pPointerWorld) {
    engine::RectTransform& handle = Transform();
    const bool vertical = _type == DraggableType::vertical;
    const Vector2 handleWorld = WorldPosition(handle);
    const float pointer = vertical ? pPointerWorld.y : pPointerWorld.x;
    SetWorldPosition(handle, vertical ? Vector3{handleWorld.x, pointer, handle.LocalPosition().z}
                                      : Vector3{pointer, handleWorld.y, handle.LocalPosition().z});
    // Across the motion the margins widen the frame; along it, both stay inside.
    const float lineMarginX = vertical ? LINE_MARGIN : 0;
    const float lineMarginY = vertical ? 0 : LINE_MARGIN;
    const float handleMarginX = vertical ? HANDLE_MARGIN : 0;
    const float handleMarginY = vertical ? 0 : HANDLE_MARGIN;
    if (_lineTransform) {
        engine::RectTransform& line = *_lineTransform;
        SetWorldPosition(line, vertical ? Vector3{_lineConst, pointer, line.LocalPosition().z}
                                        : Vector3{pointer, _lineConst, line.LocalPosition().z});
        const Vector3 local = line.LocalPosition();
        // The limits are local, so they can be applied only after the world move. With a vertical
        // handle and a frame from -200 to 200 in x, the line's x may lie between -230 and 230 and
        // the handle's between -290 and 290, while y gets no margin.
        line.SetLocalPosition({Clamp(local.x, _frameBottom - lineMarginX, _frameTop + lineMarginX),
                               Clamp(local.y, _frameLeft - lineMarginY, _frameRight + lineMarginY), 0});
    }
    const Vector3 local = handle.LocalPosition();
    handle.SetLocalPosition({Clamp(local.x, _frameBottom - handleMarginX, _frameTop + handleMarginX),
                             Clamp(local.y, _frameLeft - handleMarginY, _frameRight + handleMarginY), 0});
    // The panel receives the pointer's coordinate, not the clamped place of the handle, so the two
    // differ once the pointer leaves the frame.
    if (_positionPanel) {
        vertical ? _positionPanel->SetPositionY(pointer) : _positionPanel->SetPositionX(pointer);
    }
}

void DraggablePosition::Release() {
    if (_positionPanel) {
        _positionPanel->SaveMolePosition();
    }
}

// Changes only the coordinate along the motion. It neither clamps nor calls the panel, so a call
// made by the panel does not come back to it.
void DraggablePosition::SetToMolePosition(Vector3 pPosition) {
    engine::RectTransform& handle = Transform();
    const Vector3 current = handle.LocalPosition();
    if (_type == DraggableType::horizontal) {
        if (_lineTransform) {
            const Vector3 line = _lineTransform->LocalPosition();
            _lineTransform->SetLocalPosition({pPosition.x, line.y, line.z});
        }
        handle.SetLocalPosition({pPosition.x, current.y, 0});
    } else {
        if (_lineTransform) {
            const Vector3 line = _lineTransform->LocalPosition();
            _lineTransform->SetLocalPosition({line.x, pPosition.y, line.z});
        }
        handle.SetLocalPosition({current.x, pPosition.y, 0});
    }
}

void DraggablePosition::VisitProperties(engine::PropertyVisitor& pVisitor) {
    DragHandle::VisitProperties(pVisitor);
    pVisitor.Property("_type", _type);
    pVisitor.Property("_frameTransform", _frameTransform);
    pVisitor.Property("_lineTransform", _lineTransform);
}

}  // namespace figurio

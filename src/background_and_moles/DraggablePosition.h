#pragma once

#include "background_and_moles/DragHandle.h"
#include "background_and_moles/MolePositionTarget.h"
#include "engine/core/Handle.h"

namespace figurio {

// A handle on one edge of the moles frame with a guide line across the frame: the vertical
// one sets the mole's y, the horizontal one its x. Along its motion the handle stays inside
// the frame; across it, the line may stand 30 units and the handle 90 units beyond.
//
// The four frame extents keep the names the moles page uses for them, which cross the axes:
// top is the frame's x max, bottom its x min, left its y min, right its y max.
class DraggablePosition final : public DragHandle {
    FIGURIO_COMPONENT(DraggablePosition)

public:
    enum class DraggableType { vertical = 0, horizontal = 1 };

    static constexpr float LINE_MARGIN = 30;
    static constexpr float HANDLE_MARGIN = 90;

    DraggableType Type() const { return _type; }
    void SetType(DraggableType pType) { _type = pType; }
    MolePositionTarget* PositionPanel() const { return _positionPanel; }
    void SetPositionPanel(MolePositionTarget* pPanel) { _positionPanel = pPanel; }
    void SetFrameTransform(engine::RectTransform* pFrame) { _frameTransform = pFrame; }
    void SetLineTransform(engine::RectTransform* pLine) { _lineTransform = pLine; }

    float FrameTop() const { return _frameTop; }
    void SetFrameTop(float pValue) { _frameTop = pValue; }
    float FrameBottom() const { return _frameBottom; }
    void SetFrameBottom(float pValue) { _frameBottom = pValue; }
    float FrameLeft() const { return _frameLeft; }
    void SetFrameLeft(float pValue) { _frameLeft = pValue; }
    float FrameRight() const { return _frameRight; }
    void SetFrameRight(float pValue) { _frameRight = pValue; }
    float LineConst() const { return _lineConst; }

    // Reads the handle, the frame's extents and the guide line's fixed coordinate.
    void SetComponents();
    void DragTo(engine::Vector2 pPointerWorld) override;
    void Release() override;
    // Places the guide line and the handle at a mole position (the frame's coordinates).
    void SetToMolePosition(engine::Vector3 pPosition);

    void VisitProperties(engine::PropertyVisitor& pVisitor) override;

protected:
    void Start() override { SetComponents(); }

private:
    DraggableType _type = DraggableType::vertical;
    MolePositionTarget* _positionPanel = nullptr;
    engine::Handle<engine::RectTransform> _rect;
    engine::Handle<engine::RectTransform> _frameTransform;
    float _frameTop = 0;
    float _frameBottom = 0;
    float _frameLeft = 0;
    float _frameRight = 0;
    engine::Handle<engine::RectTransform> _lineTransform;
    float _lineConst = 0;
};

}  // namespace figurio

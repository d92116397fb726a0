#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

class RectTransform;

// Padding inside a layout group's rect, in reference units; negative values let children
// reach past the edges.
struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;

    constexpr bool operator==(const RectOffset&) const = default;
};

// Where the block of children sits in the space the padding leaves.
enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

// Places the active children of its object in a row or a column, in sibling order, each at
// its own size, `_spacing` apart, inside the padding, the block aligned by `_childAlignment`
// on both axes. Children keep their sizes; the group sets their anchors to its top-left
// corner and their positions. Laid out by the frame's layout pass.
class LayoutGroup : public Behaviour {
public:
    RectOffset Padding() const { return _padding; }
    void SetPadding(RectOffset pPadding);
    float Spacing() const { return _spacing; }
    void SetSpacing(float pSpacing);
    TextAnchor ChildAlignment() const { return _childAlignment; }
    void SetChildAlignment(TextAnchor pAlignment);

    // Places the children now.
    virtual void SetLayout();
    // The size the children and padding take along each axis.
    Vector2 PreferredSize() const;

    void VisitProperties(PropertyVisitor& pVisitor) override;

protected:
    // The children the group places: the active ones, in sibling order.
    std::vector<RectTransform*> LaidOutChildren() const;
    // 0 lays out along x, 1 along y.
    virtual int LayoutAxis() const = 0;
    void OnEnable() override;
    void OnDisable() override;
    void OnTransformChildrenChanged() override;
    void OnRectTransformDimensionsChange() override;

private:
    RectOffset _padding;
    float _spacing = 0;
    TextAnchor _childAlignment = TextAnchor::UpperLeft;
};

}  // namespace engine

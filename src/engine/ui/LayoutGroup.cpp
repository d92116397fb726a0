/*
 * Works out where the active children of a group go and writes their anchors, sizes and positions.
 * SetLayout reads the group's rect, takes the block's size from PreferredSize and steps a cursor
 * along LayoutAxis over LaidOutChildren. Setters and transform callbacks do not place anything
 * themselves: they flag LayoutRebuilder, whose next pass calls SetLayout. Enabling registers the
 * group for that pass and disabling takes it out.
 */
#include "engine/ui/LayoutGroup.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/PropertyVisitor.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {
namespace {

// Fractions of the spare room left of (x) and above (y) the block of children.
Vector2 AlignmentFractions(TextAnchor pAnchor) {
    // Relies on the enumerators standing in three rows of three, upper to lower, left to right.
    // MiddleRight is 5: 5 % 3 = 2 gives x = 1, and 5 / 3 = 1 gives y = 0.5.
    const int index = static_cast<int>(pAnchor);
    return {static_cast<float>(index % 3) * 0.5f, static_cast<float>(index / 3) * 0.5f};
}

}  // namespace

std::vector<RectTransform*> LayoutGroup::LaidOutChildren() const {
    std::vector<RectTransform*> children;
    const GameObject& object = GetGameObject();
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        GameObject* child = object.GetChild(i);
        if (child->ActiveSelf()) {
            children.push_back(&child->Transform());
        }
    }
    return children;
}

void LayoutGroup::SetPadding(RectOffset pPadding) {
    // Setting an equal value asks for no layout pass, so callers may set it every frame.
    if (pPadding == _padding) {
        return;
    }
    _padding = pPadding;
    LayoutRebuilder::MarkLayoutForRebuild();
}

void LayoutGroup::SetSpacing(float pSpacing) {
    if (pSpacing == _spacing) {
        return;
    }
    _spacing = pSpacing;
    LayoutRebuilder::MarkLayoutForRebuild();
}

void LayoutGroup::SetChildAlignment(TextAnchor pAlignment) {
    if (pAlignment == _childAlignment) {
        return;
    }
    _childAlignment = pAlignment;
    LayoutRebuilder::MarkLayoutForRebuild();
}

// Adds up sizes along the layout axis and keeps the largest across it. With no active children the
// result is the padding alone.
Vector2 LayoutGroup::PreferredSize() const {
    const int axis = LayoutAxis();
    float along = 0;
    float across = 0;
    const auto children = LaidOutChildren();
    for (size_t i = 0; i < children.size(); ++i) {
        const Vector2 size = children[i]->Size();
        along += axis == 0 ? size.x : size.y;
        across = std::max(across, axis == 0 ? size.y : size.x);
        // Spacing goes between children only, so three children add two gaps.
        if (i > 0) {
            along += _spacing;
        }
    }
    const float horizontalPadding = static_cast<float>(_padding.left + _padding.right);
    const float verticalPadding = static_cast<float>(_padding.top + _padding.bottom);
    return axis == 0 ? Vector2{along + horizontalPadding, across + verticalPadding}
                     : Vector2{across + horizontalPadding, along + verticalPadding};
}

void LayoutGroup::SetLayout() {
    const int axis = LayoutAxis();
    const Rect rect = Transform().GetRect();
    const Vector2 fractions = AlignmentFractions(_childAlignment);
    const Vector2 used = PreferredSize();
    // Positions run from the group's top-left corner: x to the right, y downwards.
    const Vector2 spare{rect.width - used.x, rect.height - used.y};
    const float innerWidth = rect.width - static_cast<float>(_padding.left + _padding.right);
    const float innerHeight = rect.height - static_cast<float>(_padding.top + _padding.bottom);
    // In a row 300 wide with padding 10 left and 20 right, children 100 and 60 wide and spacing
    // 10, used.x is 200 and spare.x 100. Centred, the cursor starts at 10 + 50 = 60 and the second
    // child at 170.
    float cursor = axis == 0 ? static_cast<float>(_padding.left) + spare.x * fractions.x
                             : static_cast<float>(_padding.top) + spare.y * fractions.y;
    for (RectTransform* child : LaidOutChildren()) {
        const Vector2 size = child->Size();
        float left = 0;
        float top = 0;
        if (axis == 0) {
            left = cursor;
            // Across the axis each child is aligned by its own size, not as part of the block.
            top = static_cast<float>(_padding.top) + (innerHeight - size.y) * fractions.y;
            cursor += size.x + _spacing;
        } else {
            top = cursor;
            left = static_cast<float>(_padding.left) + (innerWidth - size.x) * fractions.x;
            cursor += size.y + _spacing;
        }
        // The size was read before the anchors change. With both anchors on one point the size
        // delta is the whole size, so the child keeps it.
        const Vector2 pivot = child->Pivot();
        child->SetAnchorMin({0, 1});
        child->SetAnchorMax({0, 1});
        child->SetSizeDelta(size);
        // Turns the top-left corner into a pivot position. The pivot's y counts from the bottom
        // and the parent's y points up, hence 1 - pivot.y and the minus: top 20, height 40 and
        // pivot 0.5 give -40.
        child->SetAnchoredPosition({left + size.x * pivot.x, -(top + size.y * (1 - pivot.y))});
    }
}

void LayoutGroup::OnEnable() { LayoutRebuilder::Register(*this); }

void LayoutGroup::OnDisable() { LayoutRebuilder::Unregister(*this); }

void LayoutGroup::OnTransformChildrenChanged() { LayoutRebuilder::MarkLayoutForRebuild(); }

void LayoutGroup::OnRectTransformDimensionsChange() { LayoutRebuilder::MarkLayoutForRebuild(); }

void LayoutGroup::VisitProperties(PropertyVisitor& pVisitor) {
    Behaviour::VisitProperties(pVisitor);
    pVisitor.Property("_paddingLeft", _padding.left);
    pVisitor.Property("_paddingRight", _padding.right);
    pVisitor.Property("_paddingTop", _padding.top);
    pVisitor.Property("_paddingBottom", _padding.bottom);
    pVisitor.Property("_spacing", _spacing);
    pVisitor.Property("_childAlignment", _childAlignment);
}

}  // namespace engine

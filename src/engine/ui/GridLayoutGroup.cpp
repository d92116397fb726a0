/*
 * Computes a grid from the cell size, spacing and column count, then writes anchors, size and
 * position into each laid-out child. Setters only store a changed value and ask LayoutRebuilder
 * for a rebuild; the placing itself happens in SetLayout. ColumnsInUse is the one source of the
 * column count for both RowsHeight and SetLayout, so a fitted height agrees with the rows placed.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/PropertyVisitor.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {
void GridLayoutGroup::SetCellSize(Vector2 pSize) {
    if (pSize == _cellSize) {
        return;
    }
    _cellSize = pSize;
    LayoutRebuilder::MarkLayoutForRebuild();
}

void GridLayoutGroup::SetColumns(int pColumns) {
    pColumns = std::max(1, pColumns);
    if (pColumns == _columns) {
        return;
    }
    _columns = pColumns;
    LayoutRebuilder::MarkLayoutForRebuild();
}

void GridLayoutGroup::SetFitColumns(bool pFit) {
    if (pFit == _fitColumns) {
        return;
    }
    _fitColumns = pFit;
    LayoutRebuilder::MarkLayoutForRebuild();
}

int GridLayoutGroup::ColumnsInUse() const {
    const int least = std::max(1, _columns);
    const float pitch = _cellSize.x + Spacing();
    // A pitch of zero or less cannot be divided by, so the set number of columns is used.
    if (!_fitColumns || pitch <= 0) {
        return least;
    }
    const RectOffset padding = Padding();
    // n cells take n x pitch - spacing.
    const float inner = Transform().GetRect().width - static_cast<float>(padding.left + padding.right);
    // Adding one spacing makes up for the last cell having none after it. With an inner width of
    // 410, cells of 100 and spacing 10, 420 / 110 is 3.8, so 3 columns fit.
    const int fitting = static_cast<int>(std::floor((inner + Spacing()) / pitch));
    // A group narrower than one cell gives 0 or less here, and the minimum keeps later divisions
    // by the column count valid.
    return std::max(least, fitting);
}

void GridLayoutGroup::SetRowSpacing(float pSpacing) {
    if (pSpacing == _rowSpacing) {
        return;
    }
    _rowSpacing = pSpacing;
    LayoutRebuilder::MarkLayoutForRebuild();
}

void GridLayoutGroup::SetFitHeight(bool pFit) {
    if (pFit == _fitHeight) {
        return;
    }
    _fitHeight = pFit;
    LayoutRebuilder::MarkLayoutForRebuild();
}

float GridLayoutGroup::RowsHeight() const {
    const size_t count = LaidOutChildren().size();
    const size_t columns = static_cast<size_t>(ColumnsInUse());
    // Division rounded up: 7 children in 3 columns give (7 + 2) / 3 = 3 rows, and no children give
    // 0.
    const size_t rows = (count + columns - 1) / columns;
    const RectOffset padding = Padding();
    float height = static_cast<float>(padding.top + padding.bottom);
    // With no rows, the unsigned rows - 1 would wrap to a huge number.
    if (rows > 0) {
        height += static_cast<float>(rows) * _cellSize.y + static_cast<float>(rows - 1) * _rowSpacing;
    }
    return height;
}

void GridLayoutGroup::SetLayout() {
    if (_fitHeight) {
        // Only the height changes, and the column count depends on the width, so the count
        // RowsHeight used still holds below.
        Transform().SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, RowsHeight());
    }
    const Rect rect = Transform().GetRect();
    const RectOffset padding = Padding();
    const int columns = ColumnsInUse();
    const float blockWidth = static_cast<float>(columns) * _cellSize.x + static_cast<float>(columns - 1) * Spacing();
    const float innerWidth = rect.width - static_cast<float>(padding.left + padding.right);
    // The remainder 0, 1 or 2 becomes 0, 0.5 or 1, the share of the spare width put to the left of
    // the block.
    const float alignX = static_cast<float>(static_cast<int>(ChildAlignment()) % 3) * 0.5f;
    const float startX = static_cast<float>(padding.left) + (innerWidth - blockWidth) * alignX;
    const auto children = LaidOutChildren();
    for (size_t i = 0; i < children.size(); ++i) {
        RectTransform* child = children[i];
        const float column = static_cast<float>(i % static_cast<size_t>(columns));
        const float row = static_cast<float>(i / static_cast<size_t>(columns));
        // Positions run from the group's top-left corner: x to the right, y downwards.
        const float left = startX + column * (_cellSize.x + Spacing());
        const float top = static_cast<float>(padding.top) + row * (_cellSize.y + _rowSpacing);
        const Vector2 pivot = child->Pivot();
        // With both anchors on the parent's top-left corner, the size delta is the child's whole
        // size and the position is its pivot's offset from that corner.
        child->SetAnchorMin({0, 1});
        child->SetAnchorMax({0, 1});
        child->SetSizeDelta(_cellSize);
        // The pivot is measured from the bottom, hence 1 - pivot.y, and y points up, hence the
        // minus. A 100 x 50 cell at left 110, top 60 with a centred pivot goes to (160, -85).
        child->SetAnchoredPosition({left + _cellSize.x * pivot.x, -(top + _cellSize.y * (1 - pivot.y))});
    }
}

void GridLayoutGroup::VisitProperties(PropertyVisitor& pVisitor) {
    LayoutGroup::VisitProperties(pVisitor);
    pVisitor.Property("_cellSize", _cellSize);
    pVisitor.Property("_columns", _columns);
    pVisitor.Property("_rowSpacing", _rowSpacing);
    pVisitor.Property("_fitHeight", _fitHeight);
    pVisitor.Property("_fitColumns", _fitColumns);
    if (pVisitor.IsWriting()) {
        // A visitor can store into _columns without passing through SetColumns, so its minimum is
        // applied again.
        _columns = std::max(1, _columns);
    }
}

}  // namespace engine

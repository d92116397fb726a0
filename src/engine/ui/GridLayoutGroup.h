#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

// Places the active children in a grid of `_columns` columns, row by row in sibling order,
// every child sized to `_cellSize`, `_spacing` apart across and `_rowSpacing` apart down. The
// block of columns is aligned horizontally by the child alignment; rows run from the top
// padding down. With `_fitHeight` the group sets its own height to what its rows take, so a
// scroll view's content grows as children are added. With `_fitColumns`, `_columns` is the
// least number of columns and the grid takes as many more as the group's width fits, so a
// list reflows when its window widens.
class GridLayoutGroup final : public LayoutGroup {
    FIGURIO_COMPONENT(GridLayoutGroup)

public:
    Vector2 CellSize() const { return _cellSize; }
    void SetCellSize(Vector2 pSize);
    int Columns() const { return _columns; }
    // At least one column.
    void SetColumns(int pColumns);
    bool FitColumns() const { return _fitColumns; }
    void SetFitColumns(bool pFit);
    // The columns the grid is laid out in at its present width.
    int ColumnsInUse() const;
    float RowSpacing() const { return _rowSpacing; }
    void SetRowSpacing(float pSpacing);
    bool FitHeight() const { return _fitHeight; }
    void SetFitHeight(bool pFit);

    // The height the rows and the vertical padding take.
    float RowsHeight() const;

    void SetLayout() override;
    void VisitProperties(PropertyVisitor& pVisitor) override;

protected:
    int LayoutAxis() const override { return 1; }

private:
    Vector2 _cellSize{100, 100};
    int _columns = 2;
    float _rowSpacing = 0;
    bool _fitHeight = false;
    bool _fitColumns = false;
};

}  // namespace engine

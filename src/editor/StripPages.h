#pragma once

#include <initializer_list>

#include "engine/core/GameObject.h"
#include "engine/ui/ScrollRect.h"

namespace figurio {

// Lays the button columns of a paged strip out in whole pages, so that every page stop of the
// pager shows whole buttons.
//
// A page is as many columns as lie wholly inside the view when the first column stands where
// the rows' padding puts it, and never more than the caller asks for. The content is made the
// view's width plus one page width for each further page: the normalised position
// k / (pages - 1) then moves page k's columns exactly where page 0's stand, and a short last
// page is reached like the others (the room after it stays empty).
//
//   view 1000 wide, first column at 25, buttons 200 apart by 50 (a column every 250):
//   25 + 4 x 250 - 50 = 975 <= 1000, so 4 columns a page; 10 columns make 3 pages and a
//   content of 1000 + 2 x 1000.
//
// Where the view is wider than a page, the neighbouring pages' columns would show cut at its
// edges: the view's clip (its RectMask2D) is narrowed to the page, halfway into the gaps.
//
// The rows are children of the content, hung from its left edge and laid out by a horizontal
// layout group; the first row with buttons gives the column pitch (its first button's width
// and the row's spacing).
class StripPages {
public:
    struct Layout {
        // Buttons in the longest row.
        int columns = 0;
        int columnsPerPage = 1;
        int pages = 1;
        // What one page turn moves the content by.
        float pageWidth = 0;
    };

    // Sizes each row to its buttons and the content to whole pages of at most
    // pMaxColumnsPerPage columns (at least one), and clips the view to a page. Missing rows
    // are skipped.
    static Layout Fit(engine::ScrollRect& pScroll, std::initializer_list<engine::GameObject*> pRows,
                      int pMaxColumnsPerPage);
};

}  // namespace figurio

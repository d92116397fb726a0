/*
 * Turns a canvas size into a placement for each region and writes the placements to the
 * transforms. Arrange is a pure calculation; Apply measures the canvas, compares it with the size
 * last used and passes the results to Place. Bind forces a first pass, and LateUpdate repeats the
 * check so that a resized canvas is followed.
 */
#include "editor/EditorLayout.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"

namespace figurio {

EditorLayout::Arrangement EditorLayout::Arrange(engine::Vector2 pCanvasSize) {
    Arrangement arrangement;
    arrangement.topBar = {{0, 0}, {pCanvasSize.x, TOP_BAR_HEIGHT}, 1};
    const float belowBar = std::max(0.0f, pCanvasSize.y - TOP_BAR_HEIGHT);
    // The stage a landscape canvas can give beside a phone-wide column, at most the height.
    const float wideStage = std::min(belowBar, pCanvasSize.x - COLUMN_WIDTH);
    // A 2400 by 1400 canvas has 1240 below the bar and 1320 beside the column, so the stage is
    // 1240 and this is landscape. At 1080 by 1920 nothing is left beside the column, which makes
    // it portrait.
    arrangement.landscape = wideStage >= STAGE_SIDE;

    engine::Vector2 column;
    float scale = 1;
    float columnHeight = 0;
    if (arrangement.landscape) {
        const float stageScale = wideStage / STAGE_SIDE;
        const float stageTop = TOP_BAR_HEIGHT + (belowBar - wideStage) / 2;
        arrangement.stage = {{0, stageTop}, {STAGE_SIDE, STAGE_SIDE}, stageScale};
        const float columnWidth = pCanvasSize.x - wideStage;
        // The column grows with its room, but never so far that the strip under the category
        // row would be shorter than on a phone.
        const float tallest = belowBar / (CATEGORY_ROW_SIZE.y + LEAST_STRIP_HEIGHT);
        // On a 4000 by 1240 canvas the width would allow 2.7, but the height allows only 1080 /
        // 680, about 1.59, and the smaller wins. The strip then keeps exactly its least height of
        // 500.
        scale = std::max(1.0f, std::min(columnWidth / COLUMN_WIDTH, tallest));
        column = {wideStage + (columnWidth - COLUMN_WIDTH * scale) / 2, TOP_BAR_HEIGHT};
        // Divided by the scale because the strip's size is in unscaled units and is enlarged again
        // when drawn.
        columnHeight = belowBar / scale;
    } else {
        const float left = (pCanvasSize.x - COLUMN_WIDTH) / 2;
        arrangement.stage = {{left, TOP_BAR_HEIGHT}, {STAGE_SIDE, STAGE_SIDE}, 1};
        column = {left, TOP_BAR_HEIGHT + STAGE_SIDE};
        // At 1080 by 1920 this is 680, which leaves 500 for the strip. A canvas lower than 1240
        // makes it negative, and the strip's height is then held at 0.
        columnHeight = pCanvasSize.y - column.y;
    }
    const auto inColumn = [&](engine::Vector2 pOffset) { return column + pOffset * scale; };
    arrangement.categoryRow = {inColumn({0, 0}), CATEGORY_ROW_SIZE, scale};
    arrangement.colorButton = {inColumn(COLOR_BUTTON_OFFSET), COLOR_BUTTON_SIZE, scale};
    arrangement.panelStrip = {inColumn({0, CATEGORY_ROW_SIZE.y}),
                              {COLUMN_WIDTH, std::max(0.0f, columnHeight - CATEGORY_ROW_SIZE.y)},
                              scale};
    return arrangement;
}

void EditorLayout::Bind(const Regions& pRegions) {
    _topBar = pRegions.topBar;
    _stage = pRegions.stage;
    _categoryRow = pRegions.categoryRow;
    _colorTitle = pRegions.colorTitle;
    _colorButton = pRegions.colorButton;
    _panelStrip = pRegions.panelStrip;
    // No real canvas has this size, so Apply places the newly bound regions even when the canvas
    // has not changed.
    _appliedFor = {-1, -1};
    Apply();
}

void EditorLayout::Place(engine::RectTransform* pTransform, const Placement& pPlacement) {
    if (!pTransform) {
        return;
    }
    // Anchored to the canvas's top-left corner, so a placement reads as it is drawn.
    pTransform->SetAnchorMin({0, 1});
    pTransform->SetAnchorMax({0, 1});
    pTransform->SetPivot({0, 1});
    pTransform->SetSizeDelta(pPlacement.size);
    // Placements count y downwards while the anchored position counts it upwards, hence the minus
    // sign.
    pTransform->SetAnchoredPosition({pPlacement.topLeft.x, -pPlacement.topLeft.y});
    pTransform->SetLocalScale({pPlacement.scale, pPlacement.scale, 1});
}

void EditorLayout::Apply() {
    const engine::Canvas* canvas = GetGameObject().GetComponent<engine::Canvas>();
    const engine::Vector2 size = canvas ? canvas->CanvasSizeAt(engine::Screen::Width(), engine::Screen::Height())
                                        : engine::Vector2{static_cast<float>(engine::Screen::Width()),
                                                          static_cast<float>(engine::Screen::Height())};
    if (size == _appliedFor) {
        return;
    }
    _appliedFor = size;
    _applied = Arrange(size);
    Place(_topBar.Get(), _applied.topBar);
    Place(_stage.Get(), _applied.stage);
    Place(_categoryRow.Get(), _applied.categoryRow);
    Place(_colorTitle.Get(), _applied.categoryRow);
    Place(_colorButton.Get(), _applied.colorButton);
    Place(_panelStrip.Get(), _applied.panelStrip);
}

void EditorLayout::LateUpdate() { Apply(); }

}  // namespace figurio

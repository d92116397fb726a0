#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/RectTransform.h"

namespace figurio {

// Where the editor's regions sit in a canvas of any shape. The regions keep the sizes they have
// on a phone; a wide canvas only moves and scales them, so no panel lays itself out again.
//   portrait   the phone's column, 1080 units wide, centred: the top bar across the canvas,
//              the square stage under it, the category row, the panel strip to the bottom;
//   landscape  the top bar across, the stage square on the left at the full height below it,
//              and on the right a column with the category row on top and the panel strip
//              under it to the bottom, the whole column scaled to the room it has.
class EditorLayout final : public engine::Behaviour {
    FIGURIO_COMPONENT(EditorLayout)

public:
    static constexpr float COLUMN_WIDTH = 1080;
    static constexpr float TOP_BAR_HEIGHT = 160;
    static constexpr float STAGE_SIDE = 1080;
    static constexpr engine::Vector2 CATEGORY_ROW_SIZE{920, 180};
    static constexpr engine::Vector2 COLOR_BUTTON_SIZE{140, 140};
    // The colour button's top-left corner inside the column, from the category row's top.
    static constexpr engine::Vector2 COLOR_BUTTON_OFFSET{930, 20};
    // The least strip height a landscape column keeps when it scales up.
    static constexpr float LEAST_STRIP_HEIGHT = 500;

    // One region: its top-left corner in canvas units from the canvas's top-left corner (y
    // down), its size in its own (phone) units and the scale that draws it.
    struct Placement {
        engine::Vector2 topLeft;
        engine::Vector2 size;
        float scale = 1;

        bool operator==(const Placement&) const = default;
        // Its drawn extent in canvas units.
        engine::Rect Bounds() const { return {topLeft.x, topLeft.y, size.x * scale, size.y * scale}; }
    };
    struct Arrangement {
        bool landscape = false;
        Placement topBar;
        Placement stage;
        Placement categoryRow;
        Placement colorButton;
        Placement panelStrip;

        bool operator==(const Arrangement&) const = default;
    };

    // The arrangement for a canvas of pCanvasSize units. Landscape once the canvas has room for
    // a stage at least as large as the phone's beside a column as wide as the phone.
    static Arrangement Arrange(engine::Vector2 pCanvasSize);

    struct Regions {
        engine::RectTransform* topBar = nullptr;
        engine::RectTransform* stage = nullptr;
        engine::RectTransform* categoryRow = nullptr;
        // The colours panel's title row, which takes the category row's place.
        engine::RectTransform* colorTitle = nullptr;
        engine::RectTransform* colorButton = nullptr;
        engine::RectTransform* panelStrip = nullptr;
    };
    void Bind(const Regions& pRegions);

    // Places the regions for the canvas's present size; nothing moves when it did not change.
    void Apply();
    bool IsLandscape() const { return _applied.landscape; }

protected:
    void LateUpdate() override;

private:
    static void Place(engine::RectTransform* pTransform, const Placement& pPlacement);

    engine::Handle<engine::RectTransform> _topBar;
    engine::Handle<engine::RectTransform> _stage;
    engine::Handle<engine::RectTransform> _categoryRow;
    engine::Handle<engine::RectTransform> _colorTitle;
    engine::Handle<engine::RectTransform> _colorButton;
    engine::Handle<engine::RectTransform> _panelStrip;
    engine::Vector2 _appliedFor{-1, -1};
    Arrangement _applied;
};

}  // namespace figurio

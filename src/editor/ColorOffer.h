#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "data/DollFeatureScriptableObject.h"
#include "editor/DollButtonBox.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace engine {
class GameObject;
}

namespace figurio {

// What a feature panel offers the colours panel when it opens it: the rows of swatches and
// the callback that takes each choice. The colours panel lays the rows out (one row in the
// single-colour view, two in the two-colour view), marks and unmarks swatches, remembers
// scroll positions per origin, and never asks which panel made the offer.
struct ColorOffer {
    using FeaturePtr = std::shared_ptr<DollFeatureScriptableObject>;

    struct Swatch {
        FeaturePtr feature;
        engine::SpritePtr picture;
        engine::Color tint = engine::Color::White();
    };

    // How a row shows which swatch is chosen:
    //   Selection: the panel's single selection moves to the clicked swatch (the base's
    //              current feature and button), as a feature panel's own buttons do;
    //   RowMark:   the row keeps its own marked swatch, independent of the other row's.
    enum class Marking { Selection, RowMark };

    struct Row {
        std::vector<Swatch> swatches;
        Marking marking = Marking::Selection;
        DollButtonBox::CheckType checkType = DollButtonBox::CheckType::Default;
        // The swatch marked when the row is built (a Selection row's marks the panel's
        // selection); none marks nothing.
        const DollFeatureScriptableObject* marked = nullptr;
        // A RowMark row that also moves the single selection (the hat and hair rows).
        bool alsoSelects = false;
        // Takes the chosen feature (a null one is still handed on).
        std::function<void(const FeaturePtr&)> choose;
        // Single-colour rows: swatches per run of a row, and a size of their own (wide frame
        // pictures, which then keep the swatch's picture size, scaled by pictureScale).
        int runLength = 4;
        std::optional<engine::Vector2> swatchSize;
        float pictureScale = 1;
    };

    // The tall-screen spacing preset of the single-colour rows.
    enum class Spacing { None, Four, Eight };

    std::string_view title = "Pick a Color";
    // One row: the single-colour view; two: the two-colour view, top then bottom.
    std::vector<Row> rows;
    Spacing spacing = Spacing::Eight;
    // Scroll positions are remembered per origin and restored one frame after the swatches
    // appear; an origin that asks for no memory always opens at the rows' start.
    bool remembersScroll = true;
    // An origin whose choice is a slider rather than swatches names the slider's panel here;
    // the swatch rows are then hidden. With one row as well, the row shows in the two-colour
    // view's top row and the slider under it.
    engine::GameObject* sliderPanel = nullptr;
    // An origin whose colours come in steps (the glasses' frame or shade) offers no rows but
    // the offer of each step; the colours panel first asks which, in its step panel, under
    // this offer's title.
    std::vector<std::function<ColorOffer()>> steps;

    bool IsEmpty() const { return rows.empty() && sliderPanel == nullptr && steps.empty(); }
};

}  // namespace figurio

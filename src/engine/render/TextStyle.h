#pragma once

#include <optional>
#include <string>

#include "engine/core/Math.h"

namespace engine {

enum class TextAlignX { Left, Center, Right };
enum class TextAlignY { Top, Middle, Bottom };

// How a text is set: everything but the text itself and the box it is set in.
struct TextStyle {
    // A family name or a comma-separated list; the font set's fallbacks follow it. Empty means
    // the body family.
    std::string family;
    // The font size in pixels (the em height), not points.
    float sizePx = 32;
    bool bold = false;
    bool italic = false;
    Color32 color{0x2B, 0x2B, 0x33, 0xFF};
    TextAlignX alignX = TextAlignX::Left;
    TextAlignY alignY = TextAlignY::Top;
    // Break lines at word (or, for long words, character) boundaries to fit the box width.
    bool wrap = true;
    // End a line that does not fit with "…": the only line when not wrapping, else the last
    // line that fits the box height.
    bool ellipsis = false;
    // Distance between baselines as a multiple of the font's own; 0 or 1 keeps the font's.
    float lineSpacing = 0;
    // A one-line text wider than its box: unset, it overflows the box as its alignment says;
    // set, the box shows the part that starts this many pixels after the text's left end (a
    // text field scrolls so to keep its caret in view). A text that fits ignores it.
    std::optional<float> scrollX;

    bool operator==(const TextStyle&) const = default;
};

// The box a text is set in, in pixels. A side of 0 is unbounded: the text takes what it needs.
struct TextBox {
    int width = 0;
    int height = 0;

    constexpr bool operator==(const TextBox&) const = default;
};

}  // namespace engine

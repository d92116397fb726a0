#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/platform/InputEvent.h"
#include "engine/render/TextStyle.h"

namespace engine {

class GuiBehaviour;
class Painter;

// Overlay drawing in the immediate style: every frame each enabled GuiBehaviour says, in its
// OnGui, which labels and buttons it shows, and a button call answers whether it was clicked.
// Rectangles are frame pixels from the top-left, y down, as a debug readout is placed. The
// overlay draws over every canvas, and a press on one of its buttons does not reach them.
class ImmediateGui {
public:
    struct Item {
        enum class Kind { Label, Button };
        Kind kind = Kind::Label;
        Rect rect;
        std::string text;
        TextStyle style;
        bool pressed = false;
        bool operator==(const Item&) const = default;
    };

    static ImmediateGui& Shared();

    void Label(const Rect& pRect, std::string_view pText, const TextStyle& pStyle);
    // True in the frame a press that began on the button is released on it.
    bool Button(const Rect& pRect, std::string_view pText);

    // Input phase: takes the pointer events that land on the last frame's buttons. True when
    // the event was the overlay's.
    bool HandleEvent(const InputEvent& pEvent);
    // Layout phase: runs every drawer's OnGui and marks the frame changed when the overlay did.
    void RunFrame();
    // Records the overlay's draws (button faces, then texts) for a target of screen size.
    void Paint(Painter& pPainter) const;

    const std::vector<Item>& Items() const { return _items; }
    bool IsEmpty() const { return _items.empty(); }

    void Add(GuiBehaviour* pDrawer);
    void Remove(GuiBehaviour* pDrawer);
    // Forgets drawers, items and pointer state (tests).
    void Reset();

    static constexpr Color32 BUTTON_FACE{0x2B, 0x2B, 0x33, 0xD9};
    static constexpr Color32 BUTTON_PRESSED{0x55, 0x55, 0x60, 0xE6};

private:
    const Item* ButtonAt(Vector2 pPoint) const;

    std::vector<GuiBehaviour*> _drawers;
    std::vector<Item> _items;
    std::vector<Item> _building;
    // The button a press began on (by its rect and text), and one released on it.
    bool _pressing = false;
    Rect _pressedRect;
    std::string _pressedText;
    bool _clicked = false;
    Rect _clickedRect;
    std::string _clickedText;
};

}  // namespace engine

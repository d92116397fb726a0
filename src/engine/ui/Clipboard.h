#pragma once

#include <optional>
#include <string>

#include "engine/core/Math.h"

namespace engine {

// The desktop's clipboard through SDL while a window is open; without one (tests, tools) a
// clipboard of this process only.
class Clipboard {
public:
    static std::string GetText();
    static void SetText(const std::string& pText);
};

// The on-screen keyboard of a phone; on a desktop, text entry with the input method's
// composition. Opened by a focused text field, closed when it loses focus.
class TouchScreenKeyboard {
public:
    static bool Visible() { return _visible; }
    static void Open();
    static void Close();
    // The focused text field's caret in frame pixels (y down), where the desktop's input method
    // puts its candidate list; none while no field has the focus.
    static std::optional<Rect> CaretArea();
    // Whether the keyboard hides its own line of typed text (the field shows the text itself).
    // A desktop has no such line, so the flag is only kept for whoever asks.
    static bool HideInput() { return _hideInput; }
    static void SetHideInput(bool pHide) { _hideInput = pHide; }

private:
    static inline bool _visible = false;
    static inline bool _hideInput = false;
};

}  // namespace engine

#pragma once

namespace figurio {

// Whether the screen is taller than twice its width, the case in which the editor's rows use
// their tighter spacing presets. The app manager carries the same flag; the editor reads it
// here so that its tests can set it without a window.
class TallScreen {
public:
    static bool IsActive();
    // Forces the answer (tests); Clear goes back to measuring the screen.
    static void Force(bool pTall);
    static void Clear();
};

}  // namespace figurio

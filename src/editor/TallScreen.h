#pragma once

namespace figurio {

// Whether the screen is taller than twice its width, the case in which the editor's rows use
// their tighter spacing presets: the app manager's flag, or the screen's own ratio when there
// is no app manager (the editor alone, as in tests, which may also force the answer).
class TallScreen {
public:
    static bool IsActive();
    // Forces the answer (tests); Clear goes back to measuring the screen.
    static void Force(bool pTall);
    static void Clear();
};

}  // namespace figurio

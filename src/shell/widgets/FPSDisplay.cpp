/*
 * Keeps a running average of the frame time and draws it as text while switched on. Update does
 * the averaging and reads the F3 key, and OnGui only formats and draws the result. The average is
 * updated while hidden too, so it is already settled when the readout appears.
 */
#include "shell/widgets/FPSDisplay.h"

#include <cmath>
#include <cstdio>

#include "engine/core/PropertyVisitor.h"
#include "engine/core/Time.h"
#include "engine/ui/ImmediateGui.h"
#include "engine/ui/Input.h"
#include "engine/ui/Screen.h"

namespace figurio {

std::string FPSDisplay::FormatLabel(float pDeltaTime) {
    // Rounds to a tenth of a millisecond: 1/60 s gives 166.7, rounded to 167, then 16.7.
    const double milliseconds = std::round(static_cast<double>(pDeltaTime) * 10000.0) / 10.0;
    char text[64];
    // A zero frame time, the value at start, has no finite rate, so the division is kept to the
    // other branch.
    if (pDeltaTime <= 0) {
        std::snprintf(text, sizeof text, "%.1f ms (\xE2\x88\x9E fps)", milliseconds);
    } else {
        std::snprintf(text, sizeof text, "%.1f ms (%.0f fps)", milliseconds, std::round(1.0 / pDeltaTime));
    }
    return text;
}

engine::Rect FPSDisplay::LabelRect(int pScreenWidth, int pScreenHeight) {
    return {static_cast<float>(pScreenWidth - 400), static_cast<float>(pScreenHeight - 50),
            static_cast<float>(pScreenWidth), static_cast<float>(pScreenHeight * 2 / 100)};
}

engine::TextStyle FPSDisplay::LabelStyle() {
    engine::TextStyle style;
    style.sizePx = FONT_SIZE_PIXELS;
    style.color = engine::Color32{0xFF, 0xFF, 0xFF, 0xFF};
    style.alignX = engine::TextAlignX::Left;
    style.alignY = engine::TextAlignY::Top;
    style.wrap = false;
    return style;
}

void FPSDisplay::Update() {
    // Each frame closes a tenth of the gap. From 0, steady 20 ms frames give 2 ms, then 3.8 ms,
    // nearing 20.
    deltaTime += (engine::Time::UnscaledFrameTime() - deltaTime) * SMOOTHING;
    if (engine::Input::GetKeyDown(engine::Key::F3)) {
        _shown = !_shown;
    }
}

void FPSDisplay::OnGui(engine::ImmediateGui& pGui) {
    if (_shown) {
        pGui.Label(LabelRect(engine::Screen::Width(), engine::Screen::Height()), FormatLabel(deltaTime), LabelStyle());
    }
}

void FPSDisplay::VisitProperties(engine::PropertyVisitor& pVisitor) {
    GuiBehaviour::VisitProperties(pVisitor);
    pVisitor.Property("_shown", _shown);
}

}  // namespace figurio

#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/render/TextStyle.h"
#include "engine/ui/GuiBehaviour.h"

namespace figurio {

// The frame-time readout in the screen's lower part, on the immediate overlay: a smoothed
// frame time and the rate it makes. It shows when the app's settings ask for it, and F3
// switches it on and off.
class FPSDisplay final : public engine::GuiBehaviour {
    FIGURIO_COMPONENT(FPSDisplay)

public:
    static constexpr float FONT_SIZE_PIXELS = 50;
    // The share of each new frame time in the smoothed one.
    static constexpr float SMOOTHING = 0.1f;

    // The smoothed frame time in seconds, 0 at start.
    float deltaTime = 0;

    bool Shown() const { return _shown; }
    void SetShown(bool pShown) { _shown = pShown; }

    // "16.7 ms (60 fps)" for a frame time of 1/60 s.
    static std::string FormatLabel(float pDeltaTime);
    // Where the label goes on a screen of that size, in pixels from the top-left, y down.
    static engine::Rect LabelRect(int pScreenWidth, int pScreenHeight);
    // White, FONT_SIZE_PIXELS, set from the rectangle's upper left on one line.
    static engine::TextStyle LabelStyle();

    void OnGui(engine::ImmediateGui& pGui) override;

    void VisitProperties(engine::PropertyVisitor& pVisitor) override;

protected:
    void Update() override;

private:
    bool _shown = false;
};

}  // namespace figurio

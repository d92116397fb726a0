#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/Text.h"

namespace figurio {

// The frame-time readout in the screen's lower part: a smoothed frame time and the rate it
// makes. It shows when the app's settings ask for it, and F3 switches it on and off. Its
// object must span its canvas; the label is a child it makes at creation.
class FPSDisplay final : public engine::Behaviour {
    FIGURIO_COMPONENT(FPSDisplay)

public:
    static constexpr float FONT_SIZE_PIXELS = 50;
    // The share of each new frame time in the smoothed one.
    static constexpr float SMOOTHING = 0.1f;

    // The smoothed frame time in seconds, 0 at start.
    float deltaTime = 0;

    bool Shown() const { return _shown; }
    void SetShown(bool pShown);
    engine::Text* Label() const { return _label.Get(); }

    // "16.7 ms (60 fps)" for a frame time of 1/60 s.
    static std::string FormatLabel(float pDeltaTime);
    // Where the label goes on a screen of that size, in pixels from the top-left, y down.
    static engine::Rect LabelRect(int pScreenWidth, int pScreenHeight);

    void VisitProperties(engine::PropertyVisitor& pVisitor) override;

protected:
    void Awake() override;
    void Update() override;

private:
    void Refresh();

    bool _shown = false;
    engine::Handle<engine::Text> _label;
};

}  // namespace figurio

#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/Canvas.h"

namespace figurio {

// Keeps its rect inside the screen's safe area by anchoring it to that area. It works once, at
// start: switching the component on or off later changes nothing on screen. On a desktop the
// safe area is the whole window.
class SafeArea final : public engine::Behaviour {
    FIGURIO_COMPONENT(SafeArea)

public:
    // The test area of a phone with a notch, in screen pixels.
    static constexpr engine::Rect FAKE_SAFE_AREA{132, 63, 2172, 1062};

    static inline bool fakeSafeArea = false;

    engine::Canvas* GetCanvas() const { return _canvas.Get(); }
    void SetCanvas(engine::Canvas* pCanvas) { _canvas = pCanvas; }

    void ApplySafeArea(bool pFakeSafeArea);

    void VisitProperties(engine::PropertyVisitor& pVisitor) override;

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Handle<engine::RectTransform> _safeAreaTransform;
    engine::Handle<engine::Canvas> _canvas;
};

}  // namespace figurio

/*
 * Fits its own rect to the screen's safe area by turning the pixel rectangle into anchor
 * fractions, once in Start and again whenever ApplySafeArea is called.
 */
#include "shell/widgets/SafeArea.h"

#include "engine/core/GameObject.h"
#include "engine/core/PropertyVisitor.h"
#include "engine/ui/Screen.h"

namespace figurio {

void SafeArea::Awake() { _safeAreaTransform = &Transform(); }

void SafeArea::Start() {
    // Overwrites any value set before Start, so the first pass uses the real area.
    fakeSafeArea = false;
    ApplySafeArea(fakeSafeArea);
}

void SafeArea::ApplySafeArea(bool pFakeSafeArea) {
    engine::RectTransform* transform = _safeAreaTransform.Get();
    if (!transform) {
        return;
    }
    const engine::Rect area = pFakeSafeArea ? FAKE_SAFE_AREA : engine::Screen::SafeArea();
    engine::Vector2 canvasPixels{static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())};
    if (const engine::Canvas* canvas = _canvas.Get()) {
        canvasPixels = canvas->Transform().Size() * canvas->ScaleFactor();
    }
    if (canvasPixels.x <= 0 || canvasPixels.y <= 0) {
        return;
    }
    // For 1080 by 2400 pixels, an area at y 60 with height 2240 gives vertical anchors 0.025 and
    // about 0.958.
    transform->SetAnchorMin({area.x / canvasPixels.x, area.y / canvasPixels.y});
    transform->SetAnchorMax({(area.x + area.width) / canvasPixels.x, (area.y + area.height) / canvasPixels.y});
}

void SafeArea::VisitProperties(engine::PropertyVisitor& pVisitor) {
    Behaviour::VisitProperties(pVisitor);
    pVisitor.Property("_canvas", _canvas);
}

}  // namespace figurio

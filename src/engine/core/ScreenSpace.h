#pragma once

#include "engine/core/Math.h"

namespace engine {

// Conversions between the three spaces a point on the screen can be given in, all y-up with
// their origin at the bottom-left of the screen, except world space:
//   screen pixels  the window's drawable pixels;
//   canvas units   the UI canvas, the reference resolution scaled to the screen;
//   world units    an orthographic camera at the origin, CAMERA_HEIGHT units high, so the
//                  screen's centre is 0,0.
// Window events arrive y-down; WindowToScreen flips them.
struct ScreenSpace {
    static constexpr Vector2 REFERENCE_RESOLUTION{1080, 1920};
    static constexpr float CAMERA_HEIGHT = 10;

    Vector2 screenSize = REFERENCE_RESOLUTION;
    Vector2 referenceResolution = REFERENCE_RESOLUTION;
    // 0 scales the canvas with the screen's width, 1 with its height; between, the scale is
    // the weighted geometric mean of the two, so halving one side and doubling the other at
    // 0.5 leaves the canvas scale unchanged.
    float matchWidthOrHeight = 0;
    // Instead of matching a side, the canvas keeps the whole reference resolution in view and
    // grows along the side the screen has to spare: a wide window gets a wider canvas, a
    // short one a taller canvas, and nothing laid out for the reference is ever cut.
    bool expand = false;

    // Screen pixels per canvas unit.
    float ScaleFactor() const;
    Vector2 CanvasSize() const { return screenSize / ScaleFactor(); }
    Vector2 ScreenToCanvas(Vector2 pScreen) const { return pScreen / ScaleFactor(); }
    Vector2 CanvasToScreen(Vector2 pCanvas) const { return pCanvas * ScaleFactor(); }

    float WorldUnitsPerPixel() const { return CAMERA_HEIGHT / screenSize.y; }
    Vector2 ScreenToWorld(Vector2 pScreen) const { return (pScreen - screenSize * 0.5f) * WorldUnitsPerPixel(); }
    Vector2 WorldToScreen(Vector2 pWorld) const { return pWorld / WorldUnitsPerPixel() + screenSize * 0.5f; }
    Vector2 CanvasToWorld(Vector2 pCanvas) const { return ScreenToWorld(CanvasToScreen(pCanvas)); }
    Vector2 WorldToCanvas(Vector2 pWorld) const { return ScreenToCanvas(WorldToScreen(pWorld)); }

    // A window position (y-down, row 0 at the top) as a screen position.
    Vector2 WindowToScreen(Vector2 pWindow) const { return {pWindow.x, screenSize.y - pWindow.y}; }
    Vector2 ScreenToWindow(Vector2 pScreen) const { return {pScreen.x, screenSize.y - pScreen.y}; }
};

}  // namespace engine

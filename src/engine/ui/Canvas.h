#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/ScreenSpace.h"

namespace engine {

class Graphic;

// The root of a UI tree. Its rect is laid out in reference units: a 1080 x 1920 design scaled
// to the screen. By default the scale follows the screen's width, so a taller phone gets a
// taller canvas (the room the tall-screen spacings use); `_matchWidthOrHeight` moves it
// towards the height ratio (see ScreenSpace). An expanding canvas (`_expand`) instead keeps the
// whole reference resolution on screen in a window of any shape and grows along the spare side.
// Graphics draw in hierarchy order: a later sibling draws over an earlier one and over its
// parent. Among several root canvases, a higher sorting order is drawn later (on top).
class Canvas final : public Component {
    FIGURIO_COMPONENT(Canvas)

public:
    static constexpr Vector2 REFERENCE_RESOLUTION = ScreenSpace::REFERENCE_RESOLUTION;

    ~Canvas() override;

    float MatchWidthOrHeight() const { return _matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float pMatch);
    bool Expand() const { return _expand; }
    void SetExpand(bool pExpand);
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int pOrder);

    // Screen pixels per reference unit for the current screen size.
    float ScaleFactor() const;
    static float ScaleFactorFor(int pScreenWidth, int pScreenHeight, float pMatch, bool pExpand = false);
    // This canvas's scale on a screen of the given size.
    float ScaleFactorAt(int pScreenWidth, int pScreenHeight) const;
    // The canvas rect's size, in reference units, on a screen of the given size.
    Vector2 CanvasSizeAt(int pScreenWidth, int pScreenHeight) const;

    // Screen positions are pixels with the origin at the bottom-left (y up); canvas positions
    // are reference units from the canvas rect's bottom-left corner.
    Vector2 ScreenToCanvas(Vector2 pScreen) const;
    Vector2 CanvasToScreen(Vector2 pCanvas) const;

    // Sizes the root rect to the screen; the layout pass calls it each frame.
    void UpdateCanvasRect();

    // Every active, enabled graphic below this canvas, in drawing order.
    std::vector<Graphic*> GraphicsInDrawOrder() const;

    // Root canvases that are active, in drawing order (the topmost last).
    static std::vector<Canvas*> ActiveCanvases();

    void VisitProperties(PropertyVisitor& pVisitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float _matchWidthOrHeight = 0;
    bool _expand = false;
    int _sortingOrder = 0;
};

}  // namespace engine

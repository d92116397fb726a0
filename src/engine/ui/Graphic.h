#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

class Canvas;
class Painter;

// A UI element that draws: a tint colour and whether it takes pointer hits. Subclasses say
// what they draw; the canvas renderer visits them in hierarchy order.
class Graphic : public Behaviour {
public:
    // The name references to any graphic are stored under.
    static constexpr std::string_view TYPE_NAME = "Graphic";

    engine::Color GetColor() const { return _color; }
    void SetColor(engine::Color pColor);
    // A multiplier a control puts on the colour for its look (pressed, disabled), kept apart
    // from the colour the app sets.
    engine::Color TransitionTint() const { return _transitionTint; }
    void SetTransitionTint(engine::Color pTint);
    // The colour drawn: the colour times the transition tint.
    engine::Color DrawColor() const;
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool pValue);

    // Whether a point of canvas space hits this element: inside its rect and inside the clip
    // of every clipping ancestor (rect masks, masks).
    virtual bool Raycast(Vector2 pCanvasPoint) const;
    // The canvas of this element, or null outside one.
    Canvas* GetCanvas() const;

    // Records this element's drawing. The painter's transform maps the element's local space
    // (y up, origin at its pivot) to target pixels; the clips above it are already applied.
    virtual void Paint(Painter& pPainter) const { (void)pPainter; }

    // Asks for a redraw.
    void SetDirty();

    void VisitProperties(PropertyVisitor& pVisitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Color _color = engine::Color::White();
    engine::Color _transitionTint = engine::Color::White();
    bool _raycastTarget = true;
};

// True when pCanvasPoint lies inside pTransform's rect.
bool RectContainsCanvasPoint(const RectTransform& pTransform, Vector2 pCanvasPoint);

}  // namespace engine

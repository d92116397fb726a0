#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

class RenderTarget;

// Blurs whatever is drawn beneath this object's rect before the object and its children draw
// (the frosted backdrop of a popup). The picture under the rect is shrunk by 2^`_downsample`,
// blurred `_iterations` times, grown back and mixed with the sharp one: `_interpolation` 0
// leaves it sharp, 1 fully blurred. Iterations 0 or interpolation 0 change nothing.
class UiBlur final : public Behaviour {
    FIGURIO_COMPONENT(UiBlur)

public:
    // Blur radius of one iteration, in pixels of the shrunk picture.
    static constexpr int ITERATION_RADIUS = 4;

    float Interpolation() const { return _interpolation; }
    void SetInterpolation(float pValue);
    int Downsample() const { return _downsample; }
    void SetDownsample(int pValue);
    int Iterations() const { return _iterations; }
    void SetIterations(int pValue);

    // Applies the blur to pRegion of pTarget (target pixels).
    void Apply(RenderTarget& pTarget, RectInt pRegion) const;

    void VisitProperties(PropertyVisitor& pVisitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float _interpolation = 0.75f;
    int _downsample = 1;
    int _iterations = 2;
};

}  // namespace engine

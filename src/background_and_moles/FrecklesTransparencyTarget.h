#pragma once

namespace figurio {

// What the freckles slider needs of the freckles panel: the freckles layer and the mask layer
// above it, each with an alpha byte, the mask shown or hidden.
class FrecklesTransparencyTarget {
public:
    virtual ~FrecklesTransparencyTarget() = default;
    virtual void ToggleMask(bool pShown) = 0;
    virtual void SetTransparency(int pAlpha) = 0;
    virtual void SetMaskTransparency(int pAlpha) = 0;
    // The drag ended: the run-time doll keeps both alphas.
    virtual void SaveFrecklesTransparency() = 0;
};

}  // namespace figurio

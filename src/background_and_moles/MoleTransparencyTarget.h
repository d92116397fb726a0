#pragma once

namespace figurio {

// What the mole's fade slider needs of the moles transparency page: the mole's base layer and
// its dark mask, each with an alpha byte, the mask shown or hidden.
class MoleTransparencyTarget {
public:
    virtual ~MoleTransparencyTarget() = default;
    virtual void ToggleMask(bool pShown) = 0;
    virtual void SetTransparency(int pAlpha) = 0;
    virtual void SetMaskTransparency(int pAlpha) = 0;
    virtual void SaveMoleTransparency() = 0;
};

}  // namespace figurio

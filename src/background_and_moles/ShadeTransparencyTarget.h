#pragma once

namespace engine {
class Image;
}

namespace figurio {

// What the glasses' shade slider needs of the glasses panel.
class ShadeTransparencyTarget {
public:
    virtual ~ShadeTransparencyTarget() = default;
    // The shade layer on the stage; its alpha is the slider's state.
    virtual const engine::Image* ShadeImage() const = 0;
    // Shade alpha = pT, 0..1, shown at once.
    virtual void ChangeShadeTransparency(float pT) = 0;
    // The drag ended: the run-time doll keeps the alpha.
    virtual void SaveShadeTransparency() = 0;
};

}  // namespace figurio

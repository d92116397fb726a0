#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

class Image;

// Clips every element below this object to the alpha of the image on the same object.
// Pointer hits below it must also fall inside the image's rect where its alpha is not zero.
// The image itself is drawn only when `_showMaskGraphic` is set.
class Mask final : public Behaviour {
    FIGURIO_COMPONENT(Mask)

public:
    bool ShowMaskGraphic() const { return _showMaskGraphic; }
    void SetShowMaskGraphic(bool pShow);
    // The image whose alpha clips, or null when the object has none (nothing is clipped away
    // then but the rect).
    Image* MaskImage() const;

    void VisitProperties(PropertyVisitor& pVisitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool _showMaskGraphic = true;
};

}  // namespace engine

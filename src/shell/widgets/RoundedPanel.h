#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/render/Sprite.h"

namespace figurio {

// Gives the image on its object rounded corners: it draws a white rounded rectangle at the
// rect's size in screen pixels (so the corners stay round and crisp at any rect size and
// canvas scale) and puts it in the image, whose colour then tints it. Rectangles of the same
// pixel size and radius share one picture.
class RoundedPanel final : public engine::Behaviour {
    FIGURIO_COMPONENT(RoundedPanel)

public:
    // Corner radius in reference units.
    float Radius() const { return _radius; }
    void SetRadius(float pRadius);

    // A white rectangle of that size with corners of that radius (pixels), edges smoothed
    // over one pixel; shared while someone holds it.
    static engine::SpritePtr MakeSprite(int pWidth, int pHeight, float pRadius);

    void VisitProperties(engine::PropertyVisitor& pVisitor) override;

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    void Refresh();

    float _radius = 36;
    int _madeWidth = 0;
    int _madeHeight = 0;
    float _madeRadius = -1;
};

}  // namespace figurio

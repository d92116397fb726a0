#pragma once

namespace figurio {

// What the edge sliders of the moles frame need of the moles position page. Positions are the
// pointer's world coordinate, unclamped: the page keeps the mole inside its frame.
class MolePositionTarget {
public:
    virtual ~MolePositionTarget() = default;
    virtual void SetPositionX(float pX) = 0;
    virtual void SetPositionY(float pY) = 0;
    virtual void SaveMolePosition() = 0;
};

}  // namespace figurio

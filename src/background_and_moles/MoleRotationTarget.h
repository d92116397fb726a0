#pragma once

namespace figurio {

// What the mole's rotation handle needs of the moles rotation page. Angles are degrees.
class MoleRotationTarget {
public:
    virtual ~MoleRotationTarget() = default;
    virtual void SetMoleRotation(float pAngle) = 0;
    virtual void SaveMoleRotation(float pAngle) = 0;
};

}  // namespace figurio

/*
 * Keeps the type, position, scale, transparency values and rotation of one mole as a plain value.
 * Objects share nothing, so a copy can be edited on its own. A mole is either built complete by
 * the long constructor or default-built and then filled through VisitFields, the setters or the
 * public fields. None of these checks ranges.
 */
#pragma once

#include <cstdint>

namespace figurio {

// One stored mole. Its fields are public because the moles editor writes them one by one;
// the properties exist so that callers read the same way as everywhere else.
class Mole {
public:
    enum class MoleType : int32_t { Light = 0, Medium = 1, Dark = 2 };

    // The reader fills a mole member by member; the values then come from the file.
    Mole() = default;
    // Six floats stand in a row and the bool converts silently too, so a swapped argument still
    // compiles; keep the order of the fields below.
    Mole(MoleType pType, float pPositionX, float pPositionY, float pScaleX, float pScaleY,
         float pTransparency, float pMoleDarkTransparency, bool pMoleDark, float pRotation)
        : _type(pType),
          _positionX(pPositionX),
          _positionY(pPositionY),
          _scaleX(pScaleX),
          _scaleY(pScaleY),
          _transparency(pTransparency),
          _moleDarkTransparency(pMoleDarkTransparency),
          _moleDark(pMoleDark),
          _rotation(pRotation) {}

    MoleType Type() const { return _type; }
    void SetType(MoleType pValue) { _type = pValue; }
    float PositionX() const { return _positionX; }
    void SetPositionX(float pValue) { _positionX = pValue; }
    float PositionY() const { return _positionY; }
    void SetPositionY(float pValue) { _positionY = pValue; }
    float ScaleX() const { return _scaleX; }
    void SetScaleX(float pValue) { _scaleX = pValue; }
    float ScaleY() const { return _scaleY; }
    void SetScaleY(float pValue) { _scaleY = pValue; }
    float Transparency() const { return _transparency; }
    void SetTransparency(float pValue) { _transparency = pValue; }
    float MoleDarkTransparency() const { return _moleDarkTransparency; }
    void SetMoleDarkTransparency(float pValue) { _moleDarkTransparency = pValue; }
    bool MoleDark() const { return _moleDark; }
    void SetMoleDark(bool pValue) { _moleDark = pValue; }
    float Rotation() const { return _rotation; }
    void SetRotation(float pValue) { _rotation = pValue; }

    // A new field needs a line here too, or a visitor never sees it.
    template <class V>
    void VisitFields(V& v) {
        v("_type", _type);
        v("_positionX", _positionX);
        v("_positionY", _positionY);
        v("_scaleX", _scaleX);
        v("_scaleY", _scaleY);
        v("_transparency", _transparency);
        v("_moleDarkTransparency", _moleDarkTransparency);
        v("_moleDark", _moleDark);
        v("_rotation", _rotation);
    }

    // Compares all nine fields exactly: 0.1f and 0.10001f differ, and a mole holding NaN is
    // unequal even to itself.
    bool operator==(const Mole&) const = default;

    // A default mole has scale 0, not 1, until something fills it in.
    MoleType _type = MoleType::Light;
    float _positionX = 0;
    float _positionY = 0;
    float _scaleX = 0;
    float _scaleY = 0;
    float _transparency = 0;
    float _moleDarkTransparency = 0;
    bool _moleDark = false;
    float _rotation = 0;
};

}  // namespace figurio

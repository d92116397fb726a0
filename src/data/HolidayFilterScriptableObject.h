/*
 * Holds one holiday overlay: its settings (name suffix, holiday, position, hair flag) and two
 * resource paths. SetObjectsStrings builds the paths from Name() and the suffix, so run it again
 * after changing either. VisitFields hands the fields to a visitor by key; the folder prefix is
 * left out and keeps its built-in value.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "data/DollFeatureScriptableObject.h"

namespace figurio {

// A holiday overlay and the layer slot it goes to.
class HolidayFilterScriptableObject : public DollFeatureScriptableObject {
public:
    static constexpr std::string_view TYPE_NAME = "HolidayFilterScriptableObject";
    static constexpr std::string_view RESOURCES_FOLDER_PATH = "Holiday_Filters";

    // The holiday panel's own enumeration; the only holiday so far.
    enum class Holidays : int32_t { Halloween = 0 };

    const std::string& AdditionalName() const { return _additionalName; }
    void SetAdditionalName(std::string pValue) { _additionalName = std::move(pValue); }
    Holidays Holiday() const { return _holiday; }
    void SetHoliday(Holidays pValue) { _holiday = pValue; }
    int Position() const { return _position; }
    void SetPosition(int pValue) { _position = pValue; }
    bool HideHair() const { return _hideHair; }
    void SetHideHair(bool pValue) { _hideHair = pValue; }
    const std::string& Sprite() const { return _sprite; }
    void SetSprite(std::string pValue) { _sprite = std::move(pValue); }
    const std::string& Icon() const { return _icon; }
    void SetIcon(std::string pValue) { _icon = std::move(pValue); }
    // The folder the path rules start from; not part of the asset file.
    const std::string& AssetsPath() const { return _assetsPath; }

    // Overwrites both paths, including values given through SetSprite or SetIcon.
    void SetObjectsStrings() override;

    // A member template cannot be virtual, so call this on the concrete type; base fields are
    // visited first.
    template <class V>
    void VisitFields(V& v) {
        DollFeatureScriptableObject::VisitFields(v);
        v("_additionalName", _additionalName);
        v("_holiday", _holiday);
        v("_position", _position);
        v("_hideHair", _hideHair);
        v("_sprite", _sprite);
        v("_icon", _icon);
    }

private:
    // Joined after an underscore, so an empty suffix gives a sprite path ending in that
    // underscore.
    std::string _additionalName;
    Holidays _holiday = Holidays::Halloween;
    int _position = 2;
    bool _hideHair = false;
    std::string _sprite;
    std::string _icon;
    std::string _assetsPath{"Art/Holiday_Filters/"};
};

}  // namespace figurio

/*
 * Holds one mask and its sprite and icon paths, both derived from Name(). SetObjectsStrings
 * rebuilds them, replacing values set by hand; VisitFields passes the fields to a visitor under
 * their keys.
 */
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "data/DollFeatureScriptableObject.h"

namespace figurio {

// A mask over the face.
class MaskScriptableObject : public DollFeatureScriptableObject {
public:
    static constexpr std::string_view TYPE_NAME = "MaskScriptableObject";
    static constexpr std::string_view RESOURCES_FOLDER_PATH = "Masks";

    const std::string& AdditionalName() const { return _additionalName; }
    void SetAdditionalName(std::string pValue) { _additionalName = std::move(pValue); }
    const std::string& Sprite() const { return _sprite; }
    void SetSprite(std::string pValue) { _sprite = std::move(pValue); }
    const std::string& Icon() const { return _icon; }
    void SetIcon(std::string pValue) { _icon = std::move(pValue); }
    // The folder the path rules start from; not part of the asset file.
    const std::string& AssetsPath() const { return _assetsPath; }

    void SetObjectsStrings() override;

    // Base fields come first; a new field needs its own line here, or visitors pass over it.
    template <class V>
    void VisitFields(V& v) {
        DollFeatureScriptableObject::VisitFields(v);
        v("_additionalName", _additionalName);
        v("_sprite", _sprite);
        v("_icon", _icon);
    }

private:
    // Appended without a separator, so any underscore belongs in this value; when empty, sprite
    // and icon paths are equal.
    std::string _additionalName;
    std::string _sprite;
    std::string _icon;
    std::string _assetsPath{"Art/Masks/"};
};

}  // namespace figurio

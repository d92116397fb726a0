/*
 * Holds a background's two picture paths as stored strings, set one by one, through a field
 * visitor, or both at once from the name.
 */
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "data/DollFeatureScriptableObject.h"

namespace figurio {

// A ready-made background.
class BackgroundScriptableObject : public DollFeatureScriptableObject {
public:
    static constexpr std::string_view TYPE_NAME = "BackgroundScriptableObject";
    static constexpr std::string_view RESOURCES_FOLDER_PATH = "Backgrounds";

    const std::string& BackgroundSprite() const { return _backgroundSprite; }
    void SetBackgroundSprite(std::string pValue) { _backgroundSprite = std::move(pValue); }
    const std::string& BackgroundIcon() const { return _backgroundIcon; }
    void SetBackgroundIcon(std::string pValue) { _backgroundIcon = std::move(pValue); }
    // The folder the path rules start from; not part of the asset file.
    const std::string& AssetsPath() const { return _assetsPath; }

    // Overwrites both paths, whatever the setters or a visitor put there before.
    void SetObjectsStrings() override;

    template <class V>
    void VisitFields(V& v) {
        // The base's fields are visited first. The qualified call is needed because this template
        // hides the base's one, and an unqualified call would recurse.
        DollFeatureScriptableObject::VisitFields(v);
        v("_backgroundSprite", _backgroundSprite);
        v("_backgroundIcon", _backgroundIcon);
    }

private:
    std::string _backgroundSprite;
    std::string _backgroundIcon;
    // Ends in a slash because the name or the icons folder is appended directly.
    std::string _assetsPath{"Art/Backgrounds/"};
};

}  // namespace figurio

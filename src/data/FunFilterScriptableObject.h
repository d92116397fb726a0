/*
 * Keeps the picture and icon of one filter as path strings. They can come from the setters or from
 * a visitor, or be derived from the name by SetObjectsStrings, which overwrites both.
 */
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "data/DollFeatureScriptableObject.h"

namespace figurio {

// A fun filter drawn over the doll.
class FunFilterScriptableObject : public DollFeatureScriptableObject {
public:
    static constexpr std::string_view TYPE_NAME = "FunFilterScriptableObject";
    static constexpr std::string_view RESOURCES_FOLDER_PATH = "Filters";

    const std::string& FunFilterSprite() const { return _funFilterSprite; }
    void SetFunFilterSprite(std::string pValue) { _funFilterSprite = std::move(pValue); }
    const std::string& FunFilterIcon() const { return _funFilterIcon; }
    void SetFunFilterIcon(std::string pValue) { _funFilterIcon = std::move(pValue); }
    // The folder the path rules start from; not part of the asset file.
    const std::string& AssetsPath() const { return _assetsPath; }

    // Nothing here calls this when the name changes, so the paths keep the old name until it is
    // run again.
    void SetObjectsStrings() override;

    template <class V>
    void VisitFields(V& v) {
        DollFeatureScriptableObject::VisitFields(v);
        v("_funFilterSprite", _funFilterSprite);
        v("_funFilterIcon", _funFilterIcon);
    }

private:
    std::string _funFilterSprite;
    std::string _funFilterIcon;
    // Stays as set here, and ends in a slash because the path rules append the name directly to
    // it.
    std::string _assetsPath{"Art/Filters/"};
};

}  // namespace figurio

/*
 * Holds the data of one skin: picture paths, a colour, a reference to its mouth colours and an
 * optional override for the eyes-white name. SetObjectsStrings derives both picture paths from the
 * asset's name and the folder, replacing whatever the setters stored in them. VisitFields passes
 * the stored fields to a visitor under their string keys.
 */
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "data/DollFeatureScriptableObject.h"
#include "data/DollMouthColorScriptableObject.h"
#include "engine/core/Math.h"
#include "engine/resources/AssetRef.h"

namespace figurio {

// A skin tone: the body picture, the eye whites that go with it and its mouth colours.
class SkinScriptableObject : public DollFeatureScriptableObject {
public:
    static constexpr std::string_view TYPE_NAME = "SkinScriptableObject";
    static constexpr std::string_view RESOURCES_FOLDER_PATH = "Skins";

    const std::string& DollSprite() const { return _dollSprite; }
    void SetDollSprite(std::string pValue) { _dollSprite = std::move(pValue); }
    const std::string& DollEyesWhiteSprite() const { return _dollEyesWhiteSprite; }
    void SetDollEyesWhiteSprite(std::string pValue) { _dollEyesWhiteSprite = std::move(pValue); }
    engine::Color32 SkinColor() const { return _skinColor; }
    void SetSkinColor(engine::Color32 pValue) { _skinColor = pValue; }
    const engine::AssetRef<DollMouthColorScriptableObject>& MouthColor() const { return _mouthColor; }
    void SetMouthColor(engine::AssetRef<DollMouthColorScriptableObject> pValue) { _mouthColor = std::move(pValue); }
    const std::string& DollEyesWhiteOverride() const { return _dollEyesWhiteOverride; }
    void SetDollEyesWhiteOverride(std::string pValue) { _dollEyesWhiteOverride = std::move(pValue); }
    // The folder the path rules start from; not part of the asset file.
    const std::string& AssetsPath() const { return _assetsPath; }

    // Must run again after the name or the override changes, as neither path follows by itself.
    void SetObjectsStrings() override;

    template <class V>
    void VisitFields(V& v) {
        // The base's fields are visited before the skin's own.
        DollFeatureScriptableObject::VisitFields(v);
        v("_dollSprite", _dollSprite);
        v("_dollEyesWhiteSprite", _dollEyesWhiteSprite);
        v("_skinColor", _skinColor);
        v("_mouthColor", _mouthColor);
        v("_dollEyesWhiteOverride", _dollEyesWhiteOverride);
    }

private:
    std::string _dollSprite;
    std::string _dollEyesWhiteSprite;
    engine::Color32 _skinColor;
    engine::AssetRef<DollMouthColorScriptableObject> _mouthColor;
    // Stands in for the skin's name in the eyes-white path; empty means the own name is used.
    std::string _dollEyesWhiteOverride;
    // Ends in a slash because names are appended to it directly.
    std::string _assetsPath{"Art/Skin/"};
};

}  // namespace figurio

/*
 * Stores the picture paths of one glasses variant: the frame and four overlay layers.
 * SetObjectsStrings derives all five from the asset's names, while the setters and VisitFields
 * give direct access to the stored strings, so whichever ran last decides what the getters return.
 */
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "data/DollFeatureScriptableObject.h"

namespace figurio {

// One variant of a frame shape; its frame picture is named after the asset itself.
class GlassesScriptableObject : public DollFeatureScriptableObject {
public:
    static constexpr std::string_view TYPE_NAME = "GlassesScriptableObject";

    const std::string& GlassesSprite() const { return _glassesSprite; }
    void SetGlassesSprite(std::string pValue) { _glassesSprite = std::move(pValue); }
    const std::string& SoftlightSprite() const { return _softlightSprite; }
    void SetSoftlightSprite(std::string pValue) { _softlightSprite = std::move(pValue); }
    const std::string& LinearlightSprite() const { return _linearlightSprite; }
    void SetLinearlightSprite(std::string pValue) { _linearlightSprite = std::move(pValue); }
    const std::string& MultiplySprite() const { return _multiplySprite; }
    void SetMultiplySprite(std::string pValue) { _multiplySprite = std::move(pValue); }
    const std::string& ShadeSprite() const { return _shadeSprite; }
    void SetShadeSprite(std::string pValue) { _shadeSprite = std::move(pValue); }
    // The folder the path rules start from; not part of the asset file.
    const std::string& AssetsPath() const { return _assetsPath; }

    // With Name() "round" and ObjectName() "round_red", the folder is Art/Glasses/round/, the
    // frame is Art/Glasses/round/round_red and the softlight layer is
    // Art/Glasses/round/round_softlight. Variants with the same Name() therefore share their
    // overlays and differ in the frame only.
    void SetObjectsStrings() override;

    template <class V>
    void VisitFields(V& v) {
        DollFeatureScriptableObject::VisitFields(v);
        v("_glassesSprite", _glassesSprite);
        v("_softlightSprite", _softlightSprite);
        v("_linearlightSprite", _linearlightSprite);
        v("_multiplySprite", _multiplySprite);
        v("_shadeSprite", _shadeSprite);
    }

private:
    std::string _glassesSprite;
    std::string _softlightSprite;
    std::string _linearlightSprite;
    std::string _multiplySprite;
    std::string _shadeSprite;
    // Empty until SetObjectsStrings runs; filling the fields through a visitor does not set it.
    std::string _assetsPath;
};

}  // namespace figurio

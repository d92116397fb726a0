/*
 * Keeps six separate tints for the eyebrows, three for the hairs and three for the shape, each as
 * a plain, a highlight and a shadow colour. The setters store values as given, with no link
 * between the six: changing the plain tint leaves its highlight and shadow as they were.
 * VisitFields passes the base class's members and then the six tints to a visitor.
 */
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "data/ColorScriptableObject.h"
#include "engine/core/Math.h"

namespace figurio {

// An eyebrow colour: one tint per eyebrow layer.
class EyebrowsColorScriptableObject : public ColorScriptableObject {
public:
    // FeatureCatalog::RegisterTypes registers the class under this string, so it has to match the
    // type name written in the asset files.
    static constexpr std::string_view TYPE_NAME = "EyebrowsColorScriptableObject";
    static constexpr std::string_view RESOURCES_FOLDER_PATH = "Eyebrows/EyebrowsColors";

    engine::Color32 EyebrowsHairColor() const { return _eyebrowsHairColor; }
    void SetEyebrowsHairColor(engine::Color32 pValue) { _eyebrowsHairColor = pValue; }
    engine::Color32 EyebrowsHairsHighlightColor() const { return _eyebrowsHairsHighlightColor; }
    void SetEyebrowsHairsHighlightColor(engine::Color32 pValue) { _eyebrowsHairsHighlightColor = pValue; }
    engine::Color32 EyebrowsHairsShadowColor() const { return _eyebrowsHairsShadowColor; }
    void SetEyebrowsHairsShadowColor(engine::Color32 pValue) { _eyebrowsHairsShadowColor = pValue; }
    engine::Color32 EyebrowsShapeColor() const { return _eyebrowsShapeColor; }
    void SetEyebrowsShapeColor(engine::Color32 pValue) { _eyebrowsShapeColor = pValue; }
    engine::Color32 EyebrowsShapeHighlightColor() const { return _eyebrowsShapeHighlightColor; }
    void SetEyebrowsShapeHighlightColor(engine::Color32 pValue) { _eyebrowsShapeHighlightColor = pValue; }
    engine::Color32 EyebrowsShapeShadowColor() const { return _eyebrowsShapeShadowColor; }
    void SetEyebrowsShapeShadowColor(engine::Color32 pValue) { _eyebrowsShapeShadowColor = pValue; }

    template <class V>
    void VisitFields(V& v) {
        ColorScriptableObject::VisitFields(v);
        // The key is spelled like the member, with Hair in the singular, while the next two say
        // Hairs; a visitor that looks values up by key needs that exact spelling.
        v("_eyebrowsHairColor", _eyebrowsHairColor);
        v("_eyebrowsHairsHighlightColor", _eyebrowsHairsHighlightColor);
        v("_eyebrowsHairsShadowColor", _eyebrowsHairsShadowColor);
        v("_eyebrowsShapeColor", _eyebrowsShapeColor);
        v("_eyebrowsShapeHighlightColor", _eyebrowsShapeHighlightColor);
        v("_eyebrowsShapeShadowColor", _eyebrowsShapeShadowColor);
    }

private:
    engine::Color32 _eyebrowsHairColor;
    engine::Color32 _eyebrowsHairsHighlightColor;
    engine::Color32 _eyebrowsHairsShadowColor;
    engine::Color32 _eyebrowsShapeColor;
    engine::Color32 _eyebrowsShapeHighlightColor;
    engine::Color32 _eyebrowsShapeShadowColor;
};

}  // namespace figurio

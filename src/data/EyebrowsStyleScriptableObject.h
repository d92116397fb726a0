/*
 * Bundles the pictures of one eyebrow shape: an icon, then hairs and shape, each with a highlight
 * and a shadow picture of its own. The six layers pair by name with the six tints of
 * EyebrowsColorScriptableObject, which is a separate asset. VisitFields shows a visitor the base
 * class's members first and then the seven references.
 */
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "data/DollFeatureScriptableObject.h"
#include "engine/resources/SpriteRef.h"

namespace figurio {

// An eyebrow shape: hair and shape pictures with their highlight and shadow layers.
class EyebrowsStyleScriptableObject : public DollFeatureScriptableObject {
public:
    // Registration uses this string as the class's key; renaming it without the asset files would
    // leave them naming an unregistered type.
    static constexpr std::string_view TYPE_NAME = "EyebrowsStyleScriptableObject";
    static constexpr std::string_view RESOURCES_FOLDER_PATH = "Eyebrows/EyebrowsStyles";

    const engine::SpriteRef& EyebrowsIcon() const { return _eyebrowsIcon; }
    // Takes its argument by value and moves it in, as the other setters here do. A reference
    // obtained earlier from the getter refers to the same member, so it shows the new value at
    // once.
    void SetEyebrowsIcon(engine::SpriteRef pValue) { _eyebrowsIcon = std::move(pValue); }
    const engine::SpriteRef& EyebrowsHairs() const { return _eyebrowsHairs; }
    void SetEyebrowsHairs(engine::SpriteRef pValue) { _eyebrowsHairs = std::move(pValue); }
    const engine::SpriteRef& EyebrowsHairsHighlight() const { return _eyebrowsHairsHighlight; }
    void SetEyebrowsHairsHighlight(engine::SpriteRef pValue) { _eyebrowsHairsHighlight = std::move(pValue); }
    const engine::SpriteRef& EyebrowsHairsShadow() const { return _eyebrowsHairsShadow; }
    void SetEyebrowsHairsShadow(engine::SpriteRef pValue) { _eyebrowsHairsShadow = std::move(pValue); }
    const engine::SpriteRef& EyebrowsShape() const { return _eyebrowsShape; }
    void SetEyebrowsShape(engine::SpriteRef pValue) { _eyebrowsShape = std::move(pValue); }
    const engine::SpriteRef& EyebrowsShapeHighlight() const { return _eyebrowsShapeHighlight; }
    void SetEyebrowsShapeHighlight(engine::SpriteRef pValue) { _eyebrowsShapeHighlight = std::move(pValue); }
    const engine::SpriteRef& EyebrowsShapeShadow() const { return _eyebrowsShapeShadow; }
    void SetEyebrowsShapeShadow(engine::SpriteRef pValue) { _eyebrowsShapeShadow = std::move(pValue); }

    template <class V>
    void VisitFields(V& v) {
        DollFeatureScriptableObject::VisitFields(v);
        // The icon has no tint among the eyebrow colours; the six entries after it do.
        v("_eyebrowsIcon", _eyebrowsIcon);
        v("_eyebrowsHairs", _eyebrowsHairs);
        v("_eyebrowsHairsHighlight", _eyebrowsHairsHighlight);
        v("_eyebrowsHairsShadow", _eyebrowsHairsShadow);
        v("_eyebrowsShape", _eyebrowsShape);
        v("_eyebrowsShapeHighlight", _eyebrowsShapeHighlight);
        v("_eyebrowsShapeShadow", _eyebrowsShapeShadow);
    }

private:
    engine::SpriteRef _eyebrowsIcon;
    engine::SpriteRef _eyebrowsHairs;
    engine::SpriteRef _eyebrowsHairsHighlight;
    engine::SpriteRef _eyebrowsHairsShadow;
    engine::SpriteRef _eyebrowsShape;
    engine::SpriteRef _eyebrowsShapeHighlight;
    engine::SpriteRef _eyebrowsShapeShadow;
};

}  // namespace figurio

/*
 * A feature asset that adds one colour to the base's fields, with its type name and resources
 * folder as constants.
 */
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "data/DollFeatureScriptableObject.h"
#include "engine/core/Math.h"

namespace figurio {

// A lens tint.
class ShadeColorScriptableObject : public DollFeatureScriptableObject {
public:
    static constexpr std::string_view TYPE_NAME = "ShadeColorScriptableObject";
    static constexpr std::string_view RESOURCES_FOLDER_PATH = "Glasses/GlassesShadeColors";

    engine::Color ShadeColor() const { return _shadeColor; }
    void SetShadeColor(engine::Color pValue) { _shadeColor = pValue; }

    template <class V>
    void VisitFields(V& v) {
        // The base's fields go first, then the colour; a field left out here would never reach the
        // visitor.
        DollFeatureScriptableObject::VisitFields(v);
        v("_shadeColor", _shadeColor);
    }

private:
    engine::Color _shadeColor;
};

}  // namespace figurio

/*
 * Describes an eye colour by tints alone: base, highlight, outline and reflection, declaring no
 * picture itself. Each is stored and returned by value, and VisitFields gives a visitor the base
 * class's members followed by the four tints.
 */
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "data/DollFeatureScriptableObject.h"
#include "engine/core/Math.h"

namespace figurio {

// An eye colour: four tints of the eye layers.
class EyesScriptableObject : public DollFeatureScriptableObject {
public:
    static constexpr std::string_view TYPE_NAME = "EyesScriptableObject";
    static constexpr std::string_view RESOURCES_FOLDER_PATH = "Eyes";

    engine::Color32 BaseColor() const { return _baseColor; }
    void SetBaseColor(engine::Color32 pValue) { _baseColor = pValue; }
    engine::Color32 HighlightColor() const { return _highlightColor; }
    void SetHighlightColor(engine::Color32 pValue) { _highlightColor = pValue; }
    engine::Color32 OutlineColor() const { return _outlineColor; }
    void SetOutlineColor(engine::Color32 pValue) { _outlineColor = pValue; }
    engine::Color32 ReflectionColor() const { return _reflectionColor; }
    void SetReflectionColor(engine::Color32 pValue) { _reflectionColor = pValue; }

    template <class V>
    void VisitFields(V& v) {
        DollFeatureScriptableObject::VisitFields(v);
        // Each tint is passed as a key and a reference, so a visitor that reads values and one
        // that fills them can share this one list and cannot disagree on names.
        v("_baseColor", _baseColor);
        v("_highlightColor", _highlightColor);
        v("_outlineColor", _outlineColor);
        v("_reflectionColor", _reflectionColor);
    }

private:
    engine::Color32 _baseColor;
    engine::Color32 _highlightColor;
    engine::Color32 _outlineColor;
    engine::Color32 _reflectionColor;
};

}  // namespace figurio

/*
 * Stores five colours as one selectable set and passes them by name to a visitor after the base
 * class's fields. The colours are independent: none is derived from another, so changing the main
 * colour leaves the shadows and highlights as they were.
 */
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "data/DollFeatureScriptableObject.h"
#include "engine/core/Math.h"

namespace figurio {

// A hair (or beard) colour: the five tint roles.
class HairstyleColorScriptableObject : public DollFeatureScriptableObject {
public:
    static constexpr std::string_view TYPE_NAME = "HairstyleColorScriptableObject";
    static constexpr std::string_view RESOURCES_FOLDER_PATH = "HairstylesColors";

    engine::Color32 Outlines() const { return _outlines; }
    void SetOutlines(engine::Color32 pValue) { _outlines = pValue; }
    engine::Color32 Highlights() const { return _highlights; }
    void SetHighlights(engine::Color32 pValue) { _highlights = pValue; }
    engine::Color32 Main() const { return _main; }
    void SetMain(engine::Color32 pValue) { _main = pValue; }
    engine::Color32 Shadows() const { return _shadows; }
    void SetShadows(engine::Color32 pValue) { _shadows = pValue; }
    engine::Color32 BackBlurDarker() const { return _BackBlurDarker; }
    void SetBackBlurDarker(engine::Color32 pValue) { _BackBlurDarker = pValue; }

    template <class V>
    void VisitFields(V& v) {
        DollFeatureScriptableObject::VisitFields(v);
        v("_outlines", _outlines);
        v("_highlights", _highlights);
        v("_main", _main);
        v("_shadows", _shadows);
        // This key has a capital B after the underscore, unlike the four above. The visitor sees
        // exactly this text, so a changed spelling would no longer match data stored under the old
        // key.
        v("_BackBlurDarker", _BackBlurDarker);
    }

private:
    // None of the five has an initial value here; a new object starts with whatever Color32's own
    // default gives.
    engine::Color32 _outlines;
    engine::Color32 _highlights;
    engine::Color32 _main;
    engine::Color32 _shadows;
    engine::Color32 _BackBlurDarker;
};

}  // namespace figurio

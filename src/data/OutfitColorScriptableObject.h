/*
 * Groups five tints that together colour one item, so a colour choice is passed around as a single
 * asset. Each tint is read and written by value: a changed copy must go back through its setter.
 * The setters are independent, and nothing here keeps the five in step. VisitFields hands them to
 * a visitor after the base fields.
 */
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "data/DollFeatureScriptableObject.h"
#include "engine/core/Math.h"

namespace figurio {

// An outfit, sweater, hat or special-earring colour: the five tint roles.
class OutfitColorScriptableObject : public DollFeatureScriptableObject {
public:
    static constexpr std::string_view TYPE_NAME = "OutfitColorScriptableObject";
    // Outfit and sweater colours come from folders each panel sets; hat colours from here.
    static constexpr std::string_view HAT_COLORS_FOLDER_PATH = "OutfitsColors";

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
        // The key keeps the member's capital B, unlike the four above; a visitor that matches by
        // key needs this exact spelling.
        v("_BackBlurDarker", _BackBlurDarker);
    }

private:
    engine::Color32 _outlines;
    engine::Color32 _highlights;
    engine::Color32 _main;
    engine::Color32 _shadows;
    engine::Color32 _BackBlurDarker;
};

}  // namespace figurio

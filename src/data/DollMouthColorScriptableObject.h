/*
 * Adds seven colours to what the base feature asset already holds. The accessors read and replace
 * one colour at a time, by value, so a colour a caller has taken does not follow later changes.
 * VisitFields is the other way in: it hands a visitor each member together with its text key.
 */
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "data/DollFeatureScriptableObject.h"
#include "engine/core/Math.h"

namespace figurio {

// The mouth tints that go with a skin.
class DollMouthColorScriptableObject : public DollFeatureScriptableObject {
public:
    static constexpr std::string_view TYPE_NAME = "DollMouthColorScriptableObject";

    engine::Color Darker() const { return _darker; }
    void SetDarker(engine::Color pValue) { _darker = pValue; }
    engine::Color Outlines() const { return _outlines; }
    void SetOutlines(engine::Color pValue) { _outlines = pValue; }
    engine::Color Highlights() const { return _highlights; }
    void SetHighlights(engine::Color pValue) { _highlights = pValue; }
    engine::Color Shadows() const { return _shadows; }
    void SetShadows(engine::Color pValue) { _shadows = pValue; }
    engine::Color Main() const { return _main; }
    void SetMain(engine::Color pValue) { _main = pValue; }
    engine::Color Black() const { return _black; }
    void SetBlack(engine::Color pValue) { _black = pValue; }
    engine::Color Circle() const { return _circle; }
    void SetCircle(engine::Color pValue) { _circle = pValue; }

    template <class V>
    void VisitFields(V& v) {
        // The base's fields go first, so a visitor that depends on order meets them before the
        // colours. Members are passed themselves, not copies, so a visitor taking them by
        // reference can fill the asset as well as read it.
        DollFeatureScriptableObject::VisitFields(v);
        v("_darker", _darker);
        v("_outlines", _outlines);
        v("_highlights", _highlights);
        v("_shadows", _shadows);
        v("_main", _main);
        v("_black", _black);
        v("_circle", _circle);
    }

private:
    engine::Color _darker;
    engine::Color _outlines;
    engine::Color _highlights;
    engine::Color _shadows;
    engine::Color _main;
    engine::Color _black;
    engine::Color _circle;
};

}  // namespace figurio

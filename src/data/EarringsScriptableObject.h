/*
 * Holds the picture, icon and colour of one earring variant, read and set through plain accessors.
 * VisitFields hands the same three members to a visitor after those of the base class.
 */
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "data/DollFeatureScriptableObject.h"
#include "engine/core/Math.h"
#include "engine/resources/SpriteRef.h"

namespace figurio {

// One earring variant.
class EarringsScriptableObject : public DollFeatureScriptableObject {
public:
    static constexpr std::string_view TYPE_NAME = "EarringsScriptableObject";

    const engine::SpriteRef& EarringsSprite() const { return _earringsSprite; }
    void SetEarringsSprite(engine::SpriteRef pValue) { _earringsSprite = std::move(pValue); }
    const engine::SpriteRef& EarringsIcon() const { return _earringsIcon; }
    void SetEarringsIcon(engine::SpriteRef pValue) { _earringsIcon = std::move(pValue); }
    engine::Color EarringColor() const { return _earringColor; }
    void SetEarringColor(engine::Color pValue) { _earringColor = pValue; }

    template <class V>
    void VisitFields(V& v) {
        // Base members go first, and leaving out this call would hide them from the visitor. v
        // gets references to the members themselves, so it can write as well as read.
        DollFeatureScriptableObject::VisitFields(v);
        v("_earringsSprite", _earringsSprite);
        v("_earringsIcon", _earringsIcon);
        v("_earringColor", _earringColor);
    }

private:
    engine::SpriteRef _earringsSprite;
    engine::SpriteRef _earringsIcon;
    engine::Color _earringColor;
};

}  // namespace figurio

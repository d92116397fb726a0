/*
 * Holds one necklace variant: three sprite references and a colour. Sprites are returned by const
 * reference and the colour by value, so changing the returned colour has no effect until it goes
 * back through SetNecklaceColor. NecklaceTypeScriptableObject groups these variants in its list.
 */
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "data/DollFeatureScriptableObject.h"
#include "engine/core/Math.h"
#include "engine/resources/SpriteRef.h"

namespace figurio {

// One necklace variant.
class NecklaceScriptableObject : public DollFeatureScriptableObject {
public:
    static constexpr std::string_view TYPE_NAME = "NecklaceScriptableObject";

    const engine::SpriteRef& NecklaceSprite() const { return _necklaceSprite; }
    void SetNecklaceSprite(engine::SpriteRef pValue) { _necklaceSprite = std::move(pValue); }
    const engine::SpriteRef& NecklaceShadowSprite() const { return _necklaceShadowSprite; }
    void SetNecklaceShadowSprite(engine::SpriteRef pValue) { _necklaceShadowSprite = std::move(pValue); }
    const engine::SpriteRef& NecklaceIconSprite() const { return _necklaceIconSprite; }
    void SetNecklaceIconSprite(engine::SpriteRef pValue) { _necklaceIconSprite = std::move(pValue); }
    engine::Color NecklaceColor() const { return _necklaceColor; }
    void SetNecklaceColor(engine::Color pValue) { _necklaceColor = pValue; }

    // Runs on the concrete type only, since a member template cannot be virtual; the base fields
    // are visited before these four.
    template <class V>
    void VisitFields(V& v) {
        DollFeatureScriptableObject::VisitFields(v);
        v("_necklaceSprite", _necklaceSprite);
        v("_necklaceShadowSprite", _necklaceShadowSprite);
        v("_necklaceIconSprite", _necklaceIconSprite);
        v("_necklaceColor", _necklaceColor);
    }

private:
    engine::SpriteRef _necklaceSprite;
    engine::SpriteRef _necklaceShadowSprite;
    engine::SpriteRef _necklaceIconSprite;
    // Starts with whatever engine::Color default-constructs to.
    engine::Color _necklaceColor;
};

}  // namespace figurio

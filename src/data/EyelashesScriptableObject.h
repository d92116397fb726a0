/*
 * Pairs the eyelash picture with the icon of its button and gives a visitor both, after the
 * members of the base class.
 */
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "data/DollFeatureScriptableObject.h"
#include "engine/resources/SpriteRef.h"

namespace figurio {

// Eyelashes and their button icon.
class EyelashesScriptableObject : public DollFeatureScriptableObject {
public:
    static constexpr std::string_view TYPE_NAME = "EyelashesScriptableObject";
    static constexpr std::string_view RESOURCES_FOLDER_PATH = "Eyelashes";

    const engine::SpriteRef& EyelashesSprite() const { return _eyelashesSprite; }
    void SetEyelashesSprite(engine::SpriteRef pValue) { _eyelashesSprite = std::move(pValue); }
    const engine::SpriteRef& EyelashesIcon() const { return _eyelashesIcon; }
    void SetEyelashesIcon(engine::SpriteRef pValue) { _eyelashesIcon = std::move(pValue); }

    template <class V>
    void VisitFields(V& v) {
        DollFeatureScriptableObject::VisitFields(v);
        // A picture or icon added to this class has to be listed here too, or a visitor will not
        // see it; the key is the member's own name, underscore included.
        v("_eyelashesSprite", _eyelashesSprite);
        v("_eyelashesIcon", _eyelashesIcon);
    }

private:
    engine::SpriteRef _eyelashesSprite;
    engine::SpriteRef _eyelashesIcon;
};

}  // namespace figurio

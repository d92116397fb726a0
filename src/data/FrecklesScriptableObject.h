/*
 * Holds the two sprite references of a freckles pattern and offers them, after the base class's
 * fields, to the visitor given to VisitFields.
 */
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "data/DollFeatureScriptableObject.h"
#include "engine/resources/SpriteRef.h"

namespace figurio {

// A freckles pattern and its icon.
class FrecklesScriptableObject : public DollFeatureScriptableObject {
public:
    static constexpr std::string_view TYPE_NAME = "FrecklesScriptableObject";
    static constexpr std::string_view RESOURCES_FOLDER_PATH = "Freckles";

    const engine::SpriteRef& FrecklesSprite() const { return _frecklesSprite; }
    void SetFrecklesSprite(engine::SpriteRef pValue) { _frecklesSprite = std::move(pValue); }
    const engine::SpriteRef& FrecklesIcon() const { return _frecklesIcon; }
    void SetFrecklesIcon(engine::SpriteRef pValue) { _frecklesIcon = std::move(pValue); }

    template <class V>
    void VisitFields(V& v) {
        // Base fields go first, so a visitor that depends on order meets them before the two
        // below.
        DollFeatureScriptableObject::VisitFields(v);
        // The visitor receives the member itself, not the getter's const view, so the same
        // template can serve to read or to overwrite it.
        v("_frecklesSprite", _frecklesSprite);
        v("_frecklesIcon", _frecklesIcon);
    }

private:
    engine::SpriteRef _frecklesSprite;
    engine::SpriteRef _frecklesIcon;
};

}  // namespace figurio

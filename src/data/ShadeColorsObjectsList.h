#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "data/ShadeColorScriptableObject.h"
#include "engine/core/Component.h"

namespace figurio {

// The ShadeColorScriptableObject assets of the scene, listed for the id maker.
class ShadeColorsObjectsList : public engine::Component {
    FIGURIO_COMPONENT(ShadeColorsObjectsList)

public:
    const std::vector<std::shared_ptr<ShadeColorScriptableObject>>& ShadeColorsObjects() const { return _shadeColorsObjects; }
    // The scene builder fills the list; nothing else changes it.
    void SetShadeColorsObjects(std::vector<std::shared_ptr<ShadeColorScriptableObject>> pValue) { _shadeColorsObjects = std::move(pValue); }

private:
    std::vector<std::shared_ptr<ShadeColorScriptableObject>> _shadeColorsObjects;
};

}  // namespace figurio

#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "data/GlassesTypeScriptableObject.h"
#include "engine/core/Component.h"

namespace figurio {

// The GlassesTypeScriptableObject assets of the scene, listed for the id maker.
class GlassesObjectsList : public engine::Component {
    FIGURIO_COMPONENT(GlassesObjectsList)

public:
    const std::vector<std::shared_ptr<GlassesTypeScriptableObject>>& GlassesTypeObject() const { return _glassesTypeObject; }
    // The scene builder fills the list; nothing else changes it.
    void SetGlassesTypeObject(std::vector<std::shared_ptr<GlassesTypeScriptableObject>> pValue) { _glassesTypeObject = std::move(pValue); }

private:
    std::vector<std::shared_ptr<GlassesTypeScriptableObject>> _glassesTypeObject;
};

}  // namespace figurio

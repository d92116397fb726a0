#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "data/HairstyleScriptableObject.h"
#include "engine/core/Component.h"

namespace figurio {

// The HairstyleScriptableObject assets of the scene, listed for the id maker.
class HairstylesObjectsList : public engine::Component {
    FIGURIO_COMPONENT(HairstylesObjectsList)

public:
    const std::vector<std::shared_ptr<HairstyleScriptableObject>>& HairstyleObjects() const { return _hairstyleObjects; }
    // The scene builder fills the list; nothing else changes it.
    void SetHairstyleObjects(std::vector<std::shared_ptr<HairstyleScriptableObject>> pValue) { _hairstyleObjects = std::move(pValue); }

private:
    std::vector<std::shared_ptr<HairstyleScriptableObject>> _hairstyleObjects;
};

}  // namespace figurio

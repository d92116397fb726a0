#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "data/OutfitScriptableObject.h"
#include "engine/core/Component.h"

namespace figurio {

// The OutfitScriptableObject assets of the scene, listed for the id maker.
class OutfitsObjectsList : public engine::Component {
    FIGURIO_COMPONENT(OutfitsObjectsList)

public:
    const std::vector<std::shared_ptr<OutfitScriptableObject>>& OutfitObjects() const { return _outfitObjects; }
    // The scene builder fills the list; nothing else changes it.
    void SetOutfitObjects(std::vector<std::shared_ptr<OutfitScriptableObject>> pValue) { _outfitObjects = std::move(pValue); }

private:
    std::vector<std::shared_ptr<OutfitScriptableObject>> _outfitObjects;
};

}  // namespace figurio

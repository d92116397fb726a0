#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "data/OutfitColorScriptableObject.h"
#include "engine/core/Component.h"

namespace figurio {

// The OutfitColorScriptableObject assets of the scene, listed for the id maker.
class OutfitColorsObjectsList : public engine::Component {
    FIGURIO_COMPONENT(OutfitColorsObjectsList)

public:
    const std::vector<std::shared_ptr<OutfitColorScriptableObject>>& OutfitColorsList() const { return _outfitColorsList; }
    // The scene builder fills the list; nothing else changes it.
    void SetOutfitColorsList(std::vector<std::shared_ptr<OutfitColorScriptableObject>> pValue) { _outfitColorsList = std::move(pValue); }

private:
    std::vector<std::shared_ptr<OutfitColorScriptableObject>> _outfitColorsList;
};

}  // namespace figurio

#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "data/NecklaceTypeScriptableObject.h"
#include "engine/core/Component.h"

namespace figurio {

// The NecklaceTypeScriptableObject assets of the scene, listed for the id maker.
class NecklaceTypeObjectsList : public engine::Component {
    FIGURIO_COMPONENT(NecklaceTypeObjectsList)

public:
    const std::vector<std::shared_ptr<NecklaceTypeScriptableObject>>& NecklaceTypeObject() const { return _necklaceTypeObject; }
    // The scene builder fills the list; nothing else changes it.
    void SetNecklaceTypeObject(std::vector<std::shared_ptr<NecklaceTypeScriptableObject>> pValue) { _necklaceTypeObject = std::move(pValue); }

private:
    std::vector<std::shared_ptr<NecklaceTypeScriptableObject>> _necklaceTypeObject;
};

}  // namespace figurio

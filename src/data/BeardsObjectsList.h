#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "data/BeardScriptableObject.h"
#include "engine/core/Component.h"

namespace figurio {

// The BeardScriptableObject assets of the scene, listed for the id maker.
class BeardsObjectsList : public engine::Component {
    FIGURIO_COMPONENT(BeardsObjectsList)

public:
    const std::vector<std::shared_ptr<BeardScriptableObject>>& BeardObjects() const { return _beardObjects; }
    // The scene builder fills the list; nothing else changes it.
    void SetBeardObjects(std::vector<std::shared_ptr<BeardScriptableObject>> pValue) { _beardObjects = std::move(pValue); }

private:
    std::vector<std::shared_ptr<BeardScriptableObject>> _beardObjects;
};

}  // namespace figurio

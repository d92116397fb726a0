#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "data/MouthScriptableObject.h"
#include "engine/core/Component.h"

namespace figurio {

// The MouthScriptableObject assets of the scene, listed for the id maker.
class MouthObjectsList : public engine::Component {
    FIGURIO_COMPONENT(MouthObjectsList)

public:
    const std::vector<std::shared_ptr<MouthScriptableObject>>& MouthObjects() const { return _mouthObjects; }
    // The scene builder fills the list; nothing else changes it.
    void SetMouthObjects(std::vector<std::shared_ptr<MouthScriptableObject>> pValue) { _mouthObjects = std::move(pValue); }

private:
    std::vector<std::shared_ptr<MouthScriptableObject>> _mouthObjects;
};

}  // namespace figurio

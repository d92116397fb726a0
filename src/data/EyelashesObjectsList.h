#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "data/EyelashesScriptableObject.h"
#include "engine/core/Component.h"

namespace figurio {

// The EyelashesScriptableObject assets of the scene, listed for the id maker.
class EyelashesObjectsList : public engine::Component {
    FIGURIO_COMPONENT(EyelashesObjectsList)

public:
    const std::vector<std::shared_ptr<EyelashesScriptableObject>>& EyelashesObject() const { return _eyelashesObject; }
    // The scene builder fills the list; nothing else changes it.
    void SetEyelashesObject(std::vector<std::shared_ptr<EyelashesScriptableObject>> pValue) { _eyelashesObject = std::move(pValue); }

private:
    std::vector<std::shared_ptr<EyelashesScriptableObject>> _eyelashesObject;
};

}  // namespace figurio

#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "data/EarringsTypeScriptableObject.h"
#include "engine/core/Component.h"

namespace figurio {

// The EarringsTypeScriptableObject assets of the scene, listed for the id maker.
class EarringsTypeObjectsList : public engine::Component {
    FIGURIO_COMPONENT(EarringsTypeObjectsList)

public:
    const std::vector<std::shared_ptr<EarringsTypeScriptableObject>>& EarringsTypeObject() const { return _earringsTypeObject; }
    // The scene builder fills the list; nothing else changes it.
    void SetEarringsTypeObject(std::vector<std::shared_ptr<EarringsTypeScriptableObject>> pValue) { _earringsTypeObject = std::move(pValue); }

private:
    std::vector<std::shared_ptr<EarringsTypeScriptableObject>> _earringsTypeObject;
};

}  // namespace figurio

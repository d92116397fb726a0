#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "data/FrecklesScriptableObject.h"
#include "engine/core/Component.h"

namespace figurio {

// The FrecklesScriptableObject assets of the scene, listed for the id maker.
class FrecklesObjectsList : public engine::Component {
    FIGURIO_COMPONENT(FrecklesObjectsList)

public:
    const std::vector<std::shared_ptr<FrecklesScriptableObject>>& FrecklesObject() const { return _frecklesObject; }
    // The scene builder fills the list; nothing else changes it.
    void SetFrecklesObject(std::vector<std::shared_ptr<FrecklesScriptableObject>> pValue) { _frecklesObject = std::move(pValue); }

private:
    std::vector<std::shared_ptr<FrecklesScriptableObject>> _frecklesObject;
};

}  // namespace figurio

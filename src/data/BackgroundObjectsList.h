#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "data/BackgroundScriptableObject.h"
#include "engine/core/Component.h"

namespace figurio {

// The BackgroundScriptableObject assets of the scene, listed for the id maker.
class BackgroundObjectsList : public engine::Component {
    FIGURIO_COMPONENT(BackgroundObjectsList)

public:
    const std::vector<std::shared_ptr<BackgroundScriptableObject>>& BackgroundObject() const { return _backgroundObject; }
    // The scene builder fills the list; nothing else changes it.
    void SetBackgroundObject(std::vector<std::shared_ptr<BackgroundScriptableObject>> pValue) { _backgroundObject = std::move(pValue); }

private:
    std::vector<std::shared_ptr<BackgroundScriptableObject>> _backgroundObject;
};

}  // namespace figurio

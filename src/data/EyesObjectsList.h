#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "data/EyesScriptableObject.h"
#include "engine/core/Component.h"

namespace figurio {

// The EyesScriptableObject assets of the scene, listed for the id maker.
class EyesObjectsList : public engine::Component {
    FIGURIO_COMPONENT(EyesObjectsList)

public:
    const std::vector<std::shared_ptr<EyesScriptableObject>>& EyesObject() const { return _eyesObject; }
    // The scene builder fills the list; nothing else changes it.
    void SetEyesObject(std::vector<std::shared_ptr<EyesScriptableObject>> pValue) { _eyesObject = std::move(pValue); }

private:
    std::vector<std::shared_ptr<EyesScriptableObject>> _eyesObject;
};

}  // namespace figurio

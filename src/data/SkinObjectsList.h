#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "data/SkinScriptableObject.h"
#include "data/ScriptableObjectsList.h"

namespace figurio {

// The SkinScriptableObject assets of the scene, listed for the id maker.
class SkinObjectsList : public ScriptableObjectsList {
    FIGURIO_COMPONENT(SkinObjectsList)

public:
    const std::vector<std::shared_ptr<SkinScriptableObject>>& SkinObjects() const { return _skinObjects; }
    // The scene builder fills the list; nothing else changes it.
    void SetSkinObjects(std::vector<std::shared_ptr<SkinScriptableObject>> pValue) { _skinObjects = std::move(pValue); }

private:
    std::vector<std::shared_ptr<SkinScriptableObject>> _skinObjects;
};

}  // namespace figurio

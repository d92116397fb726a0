#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "data/FunFilterScriptableObject.h"
#include "engine/core/Component.h"

namespace figurio {

// The FunFilterScriptableObject assets of the scene, listed for the id maker.
class FunFilterObjectsList : public engine::Component {
    FIGURIO_COMPONENT(FunFilterObjectsList)

public:
    const std::vector<std::shared_ptr<FunFilterScriptableObject>>& FunFilterObject() const { return _funFilterObject; }
    // The scene builder fills the list; nothing else changes it.
    void SetFunFilterObject(std::vector<std::shared_ptr<FunFilterScriptableObject>> pValue) { _funFilterObject = std::move(pValue); }

private:
    std::vector<std::shared_ptr<FunFilterScriptableObject>> _funFilterObject;
};

}  // namespace figurio

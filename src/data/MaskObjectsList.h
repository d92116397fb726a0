#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "data/MaskScriptableObject.h"
#include "engine/core/Component.h"

namespace figurio {

// The MaskScriptableObject assets of the scene, listed for the id maker.
class MaskObjectsList : public engine::Component {
    FIGURIO_COMPONENT(MaskObjectsList)

public:
    const std::vector<std::shared_ptr<MaskScriptableObject>>& MaskList() const { return _maskList; }
    // The scene builder fills the list; nothing else changes it.
    void SetMaskList(std::vector<std::shared_ptr<MaskScriptableObject>> pValue) { _maskList = std::move(pValue); }

private:
    std::vector<std::shared_ptr<MaskScriptableObject>> _maskList;
};

}  // namespace figurio

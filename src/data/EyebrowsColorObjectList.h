#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "data/EyebrowsColorScriptableObject.h"
#include "engine/core/Component.h"

namespace figurio {

// The EyebrowsColorScriptableObject assets of the scene, listed for the id maker.
class EyebrowsColorObjectList : public engine::Component {
    FIGURIO_COMPONENT(EyebrowsColorObjectList)

public:
    const std::vector<std::shared_ptr<EyebrowsColorScriptableObject>>& EyebrowsColorObject() const { return _eyebrowsColorObject; }
    // The scene builder fills the list; nothing else changes it.
    void SetEyebrowsColorObject(std::vector<std::shared_ptr<EyebrowsColorScriptableObject>> pValue) { _eyebrowsColorObject = std::move(pValue); }

private:
    std::vector<std::shared_ptr<EyebrowsColorScriptableObject>> _eyebrowsColorObject;
};

}  // namespace figurio

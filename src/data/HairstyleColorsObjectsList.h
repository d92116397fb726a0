#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "data/HairstyleColorScriptableObject.h"
#include "engine/core/Component.h"

namespace figurio {

// The HairstyleColorScriptableObject assets of the scene, listed for the id maker.
class HairstyleColorsObjectsList : public engine::Component {
    FIGURIO_COMPONENT(HairstyleColorsObjectsList)

public:
    const std::vector<std::shared_ptr<HairstyleColorScriptableObject>>& HairstyleColorObject() const { return _hairstyleColorObject; }
    // The scene builder fills the list; nothing else changes it.
    void SetHairstyleColorObject(std::vector<std::shared_ptr<HairstyleColorScriptableObject>> pValue) { _hairstyleColorObject = std::move(pValue); }

private:
    std::vector<std::shared_ptr<HairstyleColorScriptableObject>> _hairstyleColorObject;
};

}  // namespace figurio

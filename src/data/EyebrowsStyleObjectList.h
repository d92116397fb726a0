#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "data/EyebrowsStyleScriptableObject.h"
#include "engine/core/Component.h"

namespace figurio {

// The EyebrowsStyleScriptableObject assets of the scene, listed for the id maker.
class EyebrowsStyleObjectList : public engine::Component {
    FIGURIO_COMPONENT(EyebrowsStyleObjectList)

public:
    const std::vector<std::shared_ptr<EyebrowsStyleScriptableObject>>& EyebrowsStyleObject() const { return _eyebrowsStyleObject; }
    // The scene builder fills the list; nothing else changes it.
    void SetEyebrowsStyleObject(std::vector<std::shared_ptr<EyebrowsStyleScriptableObject>> pValue) { _eyebrowsStyleObject = std::move(pValue); }

private:
    std::vector<std::shared_ptr<EyebrowsStyleScriptableObject>> _eyebrowsStyleObject;
};

}  // namespace figurio

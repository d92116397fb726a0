#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "data/HolidayFilterScriptableObject.h"
#include "engine/core/Component.h"

namespace figurio {

// The HolidayFilterScriptableObject assets of the scene, listed for the id maker.
class HolidayFilterObjectsList : public engine::Component {
    FIGURIO_COMPONENT(HolidayFilterObjectsList)

public:
    const std::vector<std::shared_ptr<HolidayFilterScriptableObject>>& HolidayFilterObjects() const { return _holidayFilterObjects; }
    // The scene builder fills the list; nothing else changes it.
    void SetHolidayFilterObjects(std::vector<std::shared_ptr<HolidayFilterScriptableObject>> pValue) { _holidayFilterObjects = std::move(pValue); }

private:
    std::vector<std::shared_ptr<HolidayFilterScriptableObject>> _holidayFilterObjects;
};

}  // namespace figurio

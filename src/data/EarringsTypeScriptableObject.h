/*
 * Groups earring variants under one shape as an ordered list of asset references, set as a whole
 * and handed to a visitor together with the base class's members.
 */
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/DollFeatureScriptableObject.h"
#include "data/EarringsScriptableObject.h"
#include "engine/resources/AssetRef.h"

namespace figurio {

// One earring shape, listing its variants in order.
class EarringsTypeScriptableObject : public DollFeatureScriptableObject {
public:
    static constexpr std::string_view TYPE_NAME = "EarringsTypeScriptableObject";
    static constexpr std::string_view RESOURCES_FOLDER_PATH = "Earrings/EarringTypes";

    // The order matters to a search such as FeatureLookup::FindVariant: when two variants share an
    // id, the earlier one is returned.
    const std::vector<engine::AssetRef<EarringsScriptableObject>>& Earrings() const { return _earrings; }
    void SetEarrings(std::vector<engine::AssetRef<EarringsScriptableObject>> pValue) { _earrings = std::move(pValue); }

    template <class V>
    void VisitFields(V& v) {
        DollFeatureScriptableObject::VisitFields(v);
        v("_earrings", _earrings);
    }

private:
    std::vector<engine::AssetRef<EarringsScriptableObject>> _earrings;
};

}  // namespace figurio

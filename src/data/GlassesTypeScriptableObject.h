/*
 * Groups glasses variants under one entry, as an ordered list of asset references that is replaced
 * as a whole by the setter or handed to a visitor.
 */
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/DollFeatureScriptableObject.h"
#include "data/GlassesScriptableObject.h"
#include "engine/resources/AssetRef.h"

namespace figurio {

// One frame shape, listing its variants in order.
class GlassesTypeScriptableObject : public DollFeatureScriptableObject {
public:
    static constexpr std::string_view TYPE_NAME = "GlassesTypeScriptableObject";
    static constexpr std::string_view RESOURCES_FOLDER_PATH = "Glasses/GlassesTypes";

    const std::vector<engine::AssetRef<GlassesScriptableObject>>& Glasses() const { return _glasses; }
    void SetGlasses(std::vector<engine::AssetRef<GlassesScriptableObject>> pValue) { _glasses = std::move(pValue); }

    template <class V>
    void VisitFields(V& v) {
        DollFeatureScriptableObject::VisitFields(v);
        // The whole vector is passed as one field, so a visitor must be able to handle a list of
        // references, not just single values.
        v("_glasses", _glasses);
    }

private:
    // Positions carry the order of the variants, so sorting or removing entries shifts the ones
    // that follow.
    std::vector<engine::AssetRef<GlassesScriptableObject>> _glasses;
};

}  // namespace figurio

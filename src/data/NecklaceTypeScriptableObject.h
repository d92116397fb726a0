/*
 * Keeps an ordered list of references to the necklace variants of one shape. SetNecklaces replaces
 * the list whole, and VisitFields hands it to a visitor after the base fields.
 */
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/DollFeatureScriptableObject.h"
#include "data/NecklaceScriptableObject.h"
#include "engine/resources/AssetRef.h"

namespace figurio {

// One necklace shape, listing its variants in order.
class NecklaceTypeScriptableObject : public DollFeatureScriptableObject {
public:
    static constexpr std::string_view TYPE_NAME = "NecklaceTypeScriptableObject";
    static constexpr std::string_view RESOURCES_FOLDER_PATH = "Necklaces/NecklaceTypes";

    const std::vector<engine::AssetRef<NecklaceScriptableObject>>& Necklaces() const { return _necklaces; }
    void SetNecklaces(std::vector<engine::AssetRef<NecklaceScriptableObject>> pValue) { _necklaces = std::move(pValue); }

    template <class V>
    void VisitFields(V& v) {
        DollFeatureScriptableObject::VisitFields(v);
        v("_necklaces", _necklaces);
    }

private:
    // Vector order is the variants' order, so inserting at the front shifts every later index by
    // one; duplicates are not filtered.
    std::vector<engine::AssetRef<NecklaceScriptableObject>> _necklaces;
};

}  // namespace figurio

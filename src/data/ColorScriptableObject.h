/*
 * Adds to the feature asset a list of references to the skins a colour goes with; the list is
 * stored and visited here, not enforced.
 */
#pragma once

#include <utility>
#include <vector>

#include "data/DollFeatureScriptableObject.h"
#include "data/SkinScriptableObject.h"
#include "engine/resources/AssetRef.h"

namespace figurio {

// A colour that suits only some skins; an empty list suits every skin.
class ColorScriptableObject : public DollFeatureScriptableObject {
public:
    const std::vector<engine::AssetRef<SkinScriptableObject>>& CompatibleSkins() const {
        return _compatibleSkins;
    }
    void SetCompatibleSkins(std::vector<engine::AssetRef<SkinScriptableObject>> pValue) {
        _compatibleSkins = std::move(pValue);
    }

    template <class V>
    void VisitFields(V& v) {
        // The base fields go first, so a visitor meets the shared keys before _compatibleSkins.
        DollFeatureScriptableObject::VisitFields(v);
        v("_compatibleSkins", _compatibleSkins);
    }

private:
    std::vector<engine::AssetRef<SkinScriptableObject>> _compatibleSkins;
};

}  // namespace figurio

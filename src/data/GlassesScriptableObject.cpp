#include "data/GlassesScriptableObject.h"

namespace figurio {

void GlassesScriptableObject::SetObjectsStrings() {
    _assetsPath = "Art/Glasses/" + Name() + "/";
    // The frame picture carries the asset's own object name, so variants of one shape differ.
    _glassesSprite = _assetsPath + ObjectName();
    _softlightSprite = _assetsPath + Name() + "_softlight";
    _linearlightSprite = _assetsPath + Name() + "_linearlight";
    _multiplySprite = _assetsPath + Name() + "_multiply";
    _shadeSprite = _assetsPath + Name() + "_shade";
}

}  // namespace figurio

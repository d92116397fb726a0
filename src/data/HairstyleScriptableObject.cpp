/*
 * Derives the hair layer and hat layer paths from the hairstyle's name, with optional overrides
 * that borrow the hat or the icon of another hairstyle.
 */
#include "data/HairstyleScriptableObject.h"

namespace figurio {

void HairstyleScriptableObject::SetObjectsStrings() {
    const std::string& n = Name();
    _assetsPath = "Art/Hairstyles/" + n + "/";
    const std::string p = _assetsPath + n;
    _hairstyleIcon = p + "_icon";
    _hairstyleBack = p + "_back";
    _hairstyleSkin = p + "_skin";
    _hairstyleBlur = p + "_blur";
    _hairstyleMain = p + "_main";
    _hairstyleShadows = p + "_shadows";
    _hairstyleDarker = p + "_darker";
    _hairstyleHighlights = p + "_highlights";
    _hairstyleOutlines = p + "_outlines";
    _hairstyleStill = p + "_still";

    // With _overrideHat "curly" on a hairstyle named "bob", _hatMain becomes
    // Art/Hairstyles/curly/curly_hat_main while _hairstyleMain stays Art/Hairstyles/bob/bob_main.
    const std::string& hat = _overrideHat.empty() ? n : _overrideHat;
    const std::string q = "Art/Hairstyles/" + hat + "/" + hat + "_hat";
    _hatDarker = q + "_darker";
    _hatHighlights = q + "_highlights";
    _hatMain = q + "_main";
    _hatMultiply = q + "_multiply";
    _hatOutlines = q + "_outlines";
    _hatShadows = q + "_shadows";
    _hatSoftlight = q + "_softlight";

    // Has to follow the default icon path set above, which would otherwise overwrite the borrowed
    // one.
    if (!_overrideIcon.empty()) {
        _hairstyleIcon = "Art/Hairstyles/" + _overrideIcon + "/" + _overrideIcon + "_icon";
    }
}

}  // namespace figurio

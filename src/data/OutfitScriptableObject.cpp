/*
 * Rebuilds the resource paths of an outfit from its name, folder and custom names: defaults first,
 * then overrides.
 */
#include "data/OutfitScriptableObject.h"

namespace figurio {

void OutfitScriptableObject::SetObjectsStrings() {
    const std::string& n = Name();
    // Name Coat in folder Sweaters gives Art/Sweaters/Coat/.
    const std::string folder = "Art/" + _assetsFolder + "/" + n + "/";
    _assetsPath = folder;
    _outfitIcon = folder + n + "_icon";
    _outfitSkin = folder + n + (_multiplyInsteadOfSkin ? "_multiply" : "_skin");
    _outfitStill = folder + n + "_still";
    _outfitSoftlight = folder + n + "_softlight";
    // Custom names always point into Art/Outfits/, whatever folder the outfit itself uses.
    if (!_customSkin.empty()) {
        // Replaces the multiply variant too, so a custom skin ends in _skin whatever the flag
        // says.
        _outfitSkin = "Art/Outfits/" + _customSkin + "_skin";
    }
    if (!_customIcon.empty()) {
        _outfitIcon = "Art/Outfits/" + _customIcon + "_icon";
    }

    // The layer name appears twice, as folder and file prefix:
    // Art/Sweaters/Coat/Coat_primary/Coat_primary_main.
    const std::string a = folder + n + "_primary/" + n + "_primary";
    _outfitMain = a + "_main";
    _outfitShadows = a + "_shadows";
    _outfitDarker = a + "_darker";
    _outfitHighlights = a + "_highlights";
    _outfitOutlines = a + "_outlines";
    _outfitTextures = a + "_texture";
    _outfitMultiplyTexture = a + "_multiply_texture";

    // Must follow the default still path set above, which would otherwise overwrite it.
    if (!_customStill.empty()) {
        _outfitStill = "Art/Outfits/" + _customStill + "_still";
    }

    // Secondary paths are filled whether or not such art exists; nothing here looks at the disk.
    const std::string b = folder + n + "_secondary/" + n + "_secondary";
    _secondaryOutfitSkin = b + "_skin";
    _secondaryOutfitMain = b + "_main";
    _secondaryOutfitShadows = b + "_shadows";
    _secondaryOutfitDarker = b + "_darker";
    _secondaryOutfitHighlights = b + "_highlights";
    _secondaryOutfitOutlines = b + "_outlines";
    _secondaryOutfitTextures = b + "_texture";
    _secondaryOutfitMultiplyTexture = b + "_multiply_texture";
    _secondaryOutfitStill = b + "_still";
}

}  // namespace figurio

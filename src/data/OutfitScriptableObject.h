/*
 * Describes one wearable item by two groups of data: settings such as name, folder, custom names
 * and flags, and the twenty layer paths built from them. SetObjectsStrings reads the settings and
 * writes the paths, so settings come first and the call after; a later change to a setting leaves
 * the paths as they were until the next call. VisitFields passes both groups to a visitor, which
 * means that paths can also arrive ready-made. Path setters change one layer only and last until
 * the paths are rebuilt.
 */
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/DollFeatureScriptableObject.h"

namespace figurio {

// An outfit, a sweater or a special earring: primary and secondary layers in their own folders.
class OutfitScriptableObject : public DollFeatureScriptableObject {
public:
    static constexpr std::string_view TYPE_NAME = "OutfitScriptableObject";
    // Outfits and sweaters come from folders each panel sets; special earrings from here.
    static constexpr std::string_view SPECIAL_EARRINGS_FOLDER_PATH = "Earrings/EarringTypes";

    int OutfitOrder() const { return _outfitOrder; }
    void SetOutfitOrder(int pValue) { _outfitOrder = pValue; }
    const std::string& AssetsFolder() const { return _assetsFolder; }
    // One path part between Art/ and the item's name, so give it without slashes: Sweaters makes
    // Art/Sweaters/Coat/ for an item named Coat.
    void SetAssetsFolder(std::string pValue) { _assetsFolder = std::move(pValue); }
    const std::string& CustomIcon() const { return _customIcon; }
    // Names the art whose icon is borrowed: Cape leads to Art/Outfits/Cape_icon, directly under
    // Outfits and not in a folder of its own. Empty keeps the item's own icon.
    void SetCustomIcon(std::string pValue) { _customIcon = std::move(pValue); }
    const std::string& CustomSkin() const { return _customSkin; }
    // Wins over MultiplyInsteadOfSkin, because the override runs after the flag has picked a
    // suffix.
    void SetCustomSkin(std::string pValue) { _customSkin = std::move(pValue); }
    const std::string& CustomStill() const { return _customStill; }
    // Cape here gives Art/Outfits/Cape_still for the primary layer once the paths are rebuilt.
    void SetCustomStill(std::string pValue) { _customStill = std::move(pValue); }
    const std::string& CustomSecondarySkin() const { return _customSecondarySkin; }
    void SetCustomSecondarySkin(std::string pValue) { _customSecondarySkin = std::move(pValue); }
    const std::string& CustomSecondaryStill() const { return _customSecondaryStill; }
    void SetCustomSecondaryStill(std::string pValue) { _customSecondaryStill = std::move(pValue); }
    const std::vector<std::string>& LegacyAssociatedOutfits() const { return _legacyAssociatedOutfits; }
    // Takes the place of the whole earlier list; names are kept as given, with no check for
    // duplicates or that such outfits exist.
    void SetLegacyAssociatedOutfits(std::vector<std::string> pValue) { _legacyAssociatedOutfits = std::move(pValue); }
    bool Show() const { return _show; }
    void SetShow(bool pValue) { _show = pValue; }
    bool MultiplyInsteadOfSkin() const { return _multiplyInsteadOfSkin; }
    // Only picks the ending of the skin path: Coat_multiply when true, Coat_skin when false. The
    // path itself changes at the next SetObjectsStrings.
    void SetMultiplyInsteadOfSkin(bool pValue) { _multiplyInsteadOfSkin = pValue; }
    const std::string& OutfitIcon() const { return _outfitIcon; }
    // This and the other path setters store text without checking it; SetObjectsStrings later
    // writes over it.
    void SetOutfitIcon(std::string pValue) { _outfitIcon = std::move(pValue); }
    const std::string& OutfitSkin() const { return _outfitSkin; }
    void SetOutfitSkin(std::string pValue) { _outfitSkin = std::move(pValue); }
    const std::string& OutfitMain() const { return _outfitMain; }
    void SetOutfitMain(std::string pValue) { _outfitMain = std::move(pValue); }
    const std::string& OutfitShadows() const { return _outfitShadows; }
    void SetOutfitShadows(std::string pValue) { _outfitShadows = std::move(pValue); }
    const std::string& OutfitDarker() const { return _outfitDarker; }
    void SetOutfitDarker(std::string pValue) { _outfitDarker = std::move(pValue); }
    const std::string& OutfitHighlights() const { return _outfitHighlights; }
    void SetOutfitHighlights(std::string pValue) { _outfitHighlights = std::move(pValue); }
    const std::string& OutfitOutlines() const { return _outfitOutlines; }
    void SetOutfitOutlines(std::string pValue) { _outfitOutlines = std::move(pValue); }
    const std::string& OutfitTextures() const { return _outfitTextures; }
    void SetOutfitTextures(std::string pValue) { _outfitTextures = std::move(pValue); }
    const std::string& OutfitMultiplyTexture() const { return _outfitMultiplyTexture; }
    void SetOutfitMultiplyTexture(std::string pValue) { _outfitMultiplyTexture = std::move(pValue); }
    const std::string& OutfitStill() const { return _outfitStill; }
    void SetOutfitStill(std::string pValue) { _outfitStill = std::move(pValue); }
    const std::string& OutfitSoftlight() const { return _outfitSoftlight; }
    void SetOutfitSoftlight(std::string pValue) { _outfitSoftlight = std::move(pValue); }
    const std::string& SecondaryOutfitSkin() const { return _secondaryOutfitSkin; }
    // The secondary skin and still live in the secondary subfolder with the other secondary
    // layers: Coat gives Coat_secondary/Coat_secondary_skin. On the primary side these two sit one
    // folder higher.
    void SetSecondaryOutfitSkin(std::string pValue) { _secondaryOutfitSkin = std::move(pValue); }
    const std::string& SecondaryOutfitMain() const { return _secondaryOutfitMain; }
    void SetSecondaryOutfitMain(std::string pValue) { _secondaryOutfitMain = std::move(pValue); }
    const std::string& SecondaryOutfitShadows() const { return _secondaryOutfitShadows; }
    void SetSecondaryOutfitShadows(std::string pValue) { _secondaryOutfitShadows = std::move(pValue); }
    const std::string& SecondaryOutfitDarker() const { return _secondaryOutfitDarker; }
    void SetSecondaryOutfitDarker(std::string pValue) { _secondaryOutfitDarker = std::move(pValue); }
    const std::string& SecondaryOutfitHighlights() const { return _secondaryOutfitHighlights; }
    void SetSecondaryOutfitHighlights(std::string pValue) { _secondaryOutfitHighlights = std::move(pValue); }
    const std::string& SecondaryOutfitOutlines() const { return _secondaryOutfitOutlines; }
    void SetSecondaryOutfitOutlines(std::string pValue) { _secondaryOutfitOutlines = std::move(pValue); }
    const std::string& SecondaryOutfitTextures() const { return _secondaryOutfitTextures; }
    void SetSecondaryOutfitTextures(std::string pValue) { _secondaryOutfitTextures = std::move(pValue); }
    const std::string& SecondaryOutfitMultiplyTexture() const { return _secondaryOutfitMultiplyTexture; }
    void SetSecondaryOutfitMultiplyTexture(std::string pValue) { _secondaryOutfitMultiplyTexture = std::move(pValue); }
    const std::string& SecondaryOutfitStill() const { return _secondaryOutfitStill; }
    void SetSecondaryOutfitStill(std::string pValue) { _secondaryOutfitStill = std::move(pValue); }
    // The folder the path rules start from; not part of the asset file.
    const std::string& AssetsPath() const { return _assetsPath; }

    // Call after Name() and the settings are final. It assigns all twenty paths and the assets
    // path, reads no file, and gives the same result when repeated.
    void SetObjectsStrings() override;

    // Base fields come first, then ten settings, then twenty paths. A member template cannot be
    // virtual, so call it on the concrete type. The assets path is not visited: a newly filled
    // object holds the default until SetObjectsStrings runs.
    template <class V>
    void VisitFields(V& v) {
        DollFeatureScriptableObject::VisitFields(v);
        v("_outfitOrder", _outfitOrder);
        v("_assetsFolder", _assetsFolder);
        v("_customIcon", _customIcon);
        v("_customSkin", _customSkin);
        v("_customStill", _customStill);
        v("_customSecondarySkin", _customSecondarySkin);
        v("_customSecondaryStill", _customSecondaryStill);
        v("_legacyAssociatedOutfits", _legacyAssociatedOutfits);
        v("_show", _show);
        v("_multiplyInsteadOfSkin", _multiplyInsteadOfSkin);
        // From here on the values are derived; a visitor that writes them may make them differ
        // from the path rules until the next rebuild.
        v("_outfitIcon", _outfitIcon);
        v("_outfitSkin", _outfitSkin);
        v("_outfitMain", _outfitMain);
        v("_outfitShadows", _outfitShadows);
        v("_outfitDarker", _outfitDarker);
        v("_outfitHighlights", _outfitHighlights);
        v("_outfitOutlines", _outfitOutlines);
        v("_outfitTextures", _outfitTextures);
        v("_outfitMultiplyTexture", _outfitMultiplyTexture);
        v("_outfitStill", _outfitStill);
        v("_outfitSoftlight", _outfitSoftlight);
        v("_secondaryOutfitSkin", _secondaryOutfitSkin);
        v("_secondaryOutfitMain", _secondaryOutfitMain);
        v("_secondaryOutfitShadows", _secondaryOutfitShadows);
        v("_secondaryOutfitDarker", _secondaryOutfitDarker);
        v("_secondaryOutfitHighlights", _secondaryOutfitHighlights);
        v("_secondaryOutfitOutlines", _secondaryOutfitOutlines);
        v("_secondaryOutfitTextures", _secondaryOutfitTextures);
        v("_secondaryOutfitMultiplyTexture", _secondaryOutfitMultiplyTexture);
        v("_secondaryOutfitStill", _secondaryOutfitStill);
    }

private:
    int _outfitOrder = 1;
    // The default gives Art/Outfits/, the same folder the custom names always use.
    std::string _assetsFolder{"Outfits"};
    std::string _customIcon;
    std::string _customSkin;
    std::string _customStill;
    std::string _customSecondarySkin;
    std::string _customSecondaryStill;
    std::vector<std::string> _legacyAssociatedOutfits;
    bool _show = true;
    bool _multiplyInsteadOfSkin = false;
    // The paths below stay empty until SetObjectsStrings, a setter or a visitor fills them; an
    // empty one may simply mean not built yet.
    std::string _outfitIcon;
    std::string _outfitSkin;
    std::string _outfitMain;
    std::string _outfitShadows;
    std::string _outfitDarker;
    std::string _outfitHighlights;
    std::string _outfitOutlines;
    std::string _outfitTextures;
    std::string _outfitMultiplyTexture;
    std::string _outfitStill;
    std::string _outfitSoftlight;
    std::string _secondaryOutfitSkin;
    std::string _secondaryOutfitMain;
    std::string _secondaryOutfitShadows;
    std::string _secondaryOutfitDarker;
    std::string _secondaryOutfitHighlights;
    std::string _secondaryOutfitOutlines;
    std::string _secondaryOutfitTextures;
    std::string _secondaryOutfitMultiplyTexture;
    std::string _secondaryOutfitStill;
    // Starts as the shared folder, then SetObjectsStrings narrows it to the item's own, such as
    // Art/Sweaters/Coat/. AssetsPath() therefore differs before and after that call.
    std::string _assetsPath{"Art/Outfits/"};
};

}  // namespace figurio

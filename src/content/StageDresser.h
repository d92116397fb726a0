#pragma once

#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/Doll.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/platform/ContentBundle.h"
#include "engine/resources/SpriteRef.h"

namespace engine {
class GameObject;
class Image;
class ResourceStore;
}  // namespace engine

namespace figurio {

class BackgroundScriptableObject;
class BeardScriptableObject;
class DollScriptableObject;
class EarringsScriptableObject;
class EyebrowsColorScriptableObject;
class EyebrowsStyleScriptableObject;
class EyelashesScriptableObject;
class EyesScriptableObject;
class FrecklesScriptableObject;
class FunFilterScriptableObject;
class GlassesScriptableObject;
class HairstyleColorScriptableObject;
class HairstyleScriptableObject;
class HolidayFilterScriptableObject;
class MaskScriptableObject;
class MouthScriptableObject;
class NecklaceScriptableObject;
class OutfitColorScriptableObject;
class OutfitScriptableObject;
class SkinScriptableObject;

// The one place that puts a feature on a stage's layers: sprites from the assets, tints from
// their colours by role, a layer drawn exactly when it has a picture, and the layer groups of
// the doll's gender shown (the other gender's hidden) for the family it draws. Panels, the
// editor's load and the command line all dress the editor stage through it; the picture stage
// gets the same state by mirroring, and its gender step reads the same group table.
class StageDresser {
public:
    using LayerLookup = std::function<engine::Image*(std::string_view)>;
    using ObjectLookup = std::function<engine::GameObject*(std::string_view)>;

    enum class Family {
        Skin, Eyes, Eyelashes, Eyebrows, Mouth, Hair, Beard, Outfit, Sweater, Glasses, Necklace, Earrings,
        Freckles, FunFilter, HolidayFilter, Mask, Background
    };
    enum class EyeSide { Left, Right, Both };

    // A family's layer groups: the group drawn for a female doll and the one for a male doll
    // (empty where that gender has none); each is hidden for the other gender.
    struct GenderGroups {
        Family family;
        std::string_view female;
        std::string_view male;
    };
    static std::span<const GenderGroups> GroupTable();
    // Every family, in the order Dress draws them.
    static std::span<const Family> AllFamilies();
    // Shows the groups of every family for pGender and hides the other gender's.
    static void ShowGenderGroups(const ObjectLookup& pObject, Doll::Gender pGender);

    // Binds every named object under pStage once (the first of a name, depth first).
    StageDresser(engine::GameObject& pStage, engine::ResourceStore& pStore, Doll::Gender pGender = Doll::Gender::Female);
    // Layers (and the groups, when pObject is given) found by the lookups.
    StageDresser(LayerLookup pLayer, engine::ResourceStore& pStore, Doll::Gender pGender, ObjectLookup pObject = {});

    // An image without a sprite would fill its whole rect; a new stage's empty layers are
    // therefore switched off, as every layer the dresser empties is.
    static void HideEmptyLayers(engine::GameObject& pStage);
    // Layers by name anywhere under pStage, bound once.
    static LayerLookup LayersUnder(engine::GameObject& pStage);
    static ObjectLookup ObjectsUnder(engine::GameObject& pStage);

    void SetGender(Doll::Gender pGender) { _gender = pGender; }
    Doll::Gender Gender() const { return _gender; }
    const char* G() const { return _gender == Doll::Gender::Female ? "Female" : "Male"; }
    engine::Image* Layer(std::string_view pName) const;
    engine::GameObject* Object(std::string_view pName) const;

    void Put(std::string_view pLayer, const std::string& pPath, engine::Color32 pTint = {255, 255, 255, 255});
    void Put(std::string_view pLayer, const engine::SpriteRef& pSprite, engine::Color pTint);
    void Put(std::string_view pLayer, const engine::SpritePtr& pSprite, engine::Color pTint);
    void Tint(std::string_view pLayer, engine::Color pColor);
    // The sprite at a resource path: from the first held bundle that has it, else from the
    // store; none for an empty path or one that names nothing.
    engine::SpritePtr Picture(const std::string& pPath);
    // Pictures come from this bundle before the store from now on (a bundle held already, or
    // none, changes nothing); see PanelBundle.
    void UseBundle(const engine::ContentBundlePtr& pBundle);
    // Shows pFamily's group of the doll's gender and hides the other gender's.
    void ShowGroups(Family pFamily);

    void Skin(SkinScriptableObject& pSkin);
    void Eyes(const EyesScriptableObject& pEyes, EyeSide pSide = EyeSide::Both);
    void Eyelashes(const EyelashesScriptableObject& pLashes);
    void EyebrowsStyle(const EyebrowsStyleScriptableObject& pStyle);
    void EyebrowsColor(const EyebrowsColorScriptableObject& pColor);
    void Eyebrows(const EyebrowsStyleScriptableObject& pStyle, const EyebrowsColorScriptableObject& pColor);
    void Mouth(const MouthScriptableObject& pMouth, const SkinScriptableObject& pSkin);
    // The male mouth's detail layers in the skin's mouth colours, pictures untouched.
    void MouthColors(const SkinScriptableObject& pSkin);
    // A hairstyle in its colours, its ears mask on when it hides the ears: a hat takes
    // pHatColor's roles; without one, the hair's. The hat's group is shown, the glasses and the
    // earrings take the places the hairstyle asks for.
    void Hair(HairstyleScriptableObject& pHair, const HairstyleColorScriptableObject& pColor,
              const OutfitColorScriptableObject* pHatColor = nullptr);
    // Which of a hairstyle's main pictures it has.
    struct HairShown {
        bool main = false;
        bool hatMain = false;
    };
    // A hairstyle's pictures on the nine hair and the seven hat layers, tints untouched (a new
    // hairstyle shows in the current colours): a hair layer without a picture is emptied, a hat
    // layer without one is hidden and keeps its old sprite, a blended layer's effect is on
    // exactly when it has a picture. The hat's group is shown.
    HairShown HairPictures(HairstyleScriptableObject& pHair);
    // The seven tinted hair layers in the hair colour's roles, and the five tinted hat layers in
    // the hat colour's; hidden layers too, so a later hairstyle shows them in colour.
    void HairColor(const HairstyleColorScriptableObject& pColor);
    void HatColor(const OutfitColorScriptableObject& pColor);
    // The ears mask, its image (the ear of the doll's gender) and the back hair it clips, which
    // hide the doll's ears while they are on.
    void ShowEarsMask(bool pShown);
    // The glasses group under the hair's front group with its last three layers drawn over the
    // glasses (pBehindStill), or back in the doll's group with the hair and the hat over it.
    void PlaceGlasses(bool pBehindStill);
    // The earrings follow the hairstyle: their group sits under the hair's last three groups
    // when the glasses go behind the hair and over everything otherwise, and each ear's pieces
    // (normal and special) show only where the hairstyle leaves that ear on. Without a
    // hairstyle both ears show, over everything.
    void FitEarrings(const HairstyleScriptableObject* pHair);
    void Beard(BeardScriptableObject& pBeard, const HairstyleColorScriptableObject& pColor);
    // A beard's pictures (none unless pShown): a layer without a picture is hidden and keeps its
    // old sprite; the skin layer's blend effect is on exactly when it has a picture.
    void BeardPictures(BeardScriptableObject& pBeard, bool pShown);
    void BeardColor(const HairstyleColorScriptableObject& pColor);
    // A frame's pictures (none for the no-glasses entry), the lens shade in pShade.
    void Glasses(GlassesScriptableObject& pGlasses, engine::Color32 pShade);
    // A frame's pictures; the lens shade keeps its colour and transparency.
    void GlassesPictures(GlassesScriptableObject& pGlasses);
    // An outfit (pKind "Outfit") or a sweater ("Sweater") in its primary and secondary colours,
    // on both genders' layers.
    void Garment(const char* pKind, OutfitScriptableObject& pGarment, const OutfitColorScriptableObject& pPrimary,
                 const OutfitColorScriptableObject& pSecondary);
    enum class GarmentZone { Primary, Secondary };
    // Which of a garment's pictures the doll's gender's layers show.
    struct GarmentShown {
        bool skin = false;
        bool main = false;
        bool secondaryMain = false;
    };
    // A garment's pictures on the primary and secondary layers of pKind for the doll's gender,
    // whose group is shown (the other gender's hidden), tints untouched so a new garment shows
    // in the current colours. A layer without a picture is hidden and keeps its old sprite; the
    // skin and textures layers' blend effects are on exactly when they have a picture. The
    // textures layer of the primary zone carries the garment's soft-light picture. The female
    // outfit's multiply-texture layers are the scene's, left as they are. The garment's picture
    // paths are filled already (as the panels' lists fill them).
    GarmentShown GarmentPictures(std::string_view pKind, const OutfitScriptableObject& pGarment);
    // A zone's five tinted layers of pKind in pColour's roles: the male group's, then the
    // female group's (or the female group's alone), shown or hidden.
    void GarmentColor(std::string_view pKind, GarmentZone pZone, const OutfitColorScriptableObject& pColour,
                      bool pFemaleOnly = false);
    void Necklace(const NecklaceScriptableObject& pNecklace);
    // The necklace's group among the doll's groups: over the clothes for the below placement,
    // under them otherwise (the places a stored placement is loaded to).
    void PlaceNecklace(bool pBelow);
    // The necklace's group at a sibling index among the doll's groups.
    void PlaceNecklaceAt(int pSiblingIndex);
    // Normal earrings: one picture on each ear, the special pieces' group hidden.
    void Earrings(const EarringsScriptableObject& pEarrings);
    // A special earring (an outfit asset whose paths give its five layers) on each ear, three
    // of its layers in pColour's roles; the normal earrings' group hidden.
    void SpecialEarring(OutfitScriptableObject& pEarring, const OutfitColorScriptableObject& pColour);
    // The special earring's pictures on both ears, their tints untouched.
    void SpecialEarringPictures(OutfitScriptableObject& pEarring);
    // The special earring's main, darker and outline layers in pColour's roles.
    void SpecialEarringColor(const OutfitColorScriptableObject& pColour);
    // The freckles at pAlpha, and the mask layer over them (the same picture) at pMaskAlpha,
    // shown when pMaskActive.
    void Freckles(const FrecklesScriptableObject& pFreckles, float pAlpha, bool pMaskActive = false, float pMaskAlpha = 0);
    void FunFilter(FunFilterScriptableObject& pFilter);
    // The overlay's picture, at the depth its position names, hiding the hair when it asks to.
    void HolidayFilter(HolidayFilterScriptableObject& pFilter);
    // The overlay image under the anchor "HolidayPosition" + pPosition (left where it is when
    // there is no such anchor), and the hair groups hidden exactly when pHidingHair.
    void PlaceHolidayFilter(int pPosition, bool pHidingHair);
    // The hair groups a hair-hiding overlay hides, hidden or shown.
    void HideHair(bool pHidden);
    void Mask(MaskScriptableObject& pMask);
    void Background(BackgroundScriptableObject& pBackground);

    // One family from the doll's slots; a family whose slots are empty is left as it is.
    void DressFamily(Family pFamily, const DollScriptableObject& pDoll);
    // Every family from the doll's slots, in the order of the family list.
    void Dress(const DollScriptableObject& pDoll);

private:
    // Shows the doll's gender's normal earrings' group or its special pieces' group.
    void ShowEarringsKind(bool pSpecial);
    // An overlay layer's object is shown exactly when it has a picture (the picture renderer
    // copies overlays whose object is shown); whether it is.
    bool ShowWithPicture(std::string_view pLayer);

    LayerLookup _layer;
    ObjectLookup _object;
    engine::ResourceStore& _store;
    Doll::Gender _gender;
    std::vector<engine::ContentBundlePtr> _bundles;
};

}  // namespace figurio

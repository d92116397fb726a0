/*
 * Turns a doll's chosen assets into sprites, tints and visibility on the named layers of a stage.
 * The tables below pair layer names with asset getters and colour roles, and the dressing methods
 * walk them. Picture paths go through Picture, which asks the bundles before the store, while
 * sprite references are used directly. Assets loaded by path need SetObjectsStrings called before
 * their paths are read. Pictures and colours are mostly applied by separate methods, so that a
 * panel can change one and keep the other. Dress runs DressFamily over the families in table
 * order.
 */
#include "content/StageDresser.h"

#include <algorithm>
#include <cmath>

#include "data/BackgroundScriptableObject.h"
#include "data/BeardScriptableObject.h"
#include "data/DollMouthColorScriptableObject.h"
#include "data/DollScriptableObject.h"
#include "data/EarringsScriptableObject.h"
#include "data/EyebrowsColorScriptableObject.h"
#include "data/EyebrowsStyleScriptableObject.h"
#include "data/EyelashesScriptableObject.h"
#include "data/EyesScriptableObject.h"
#include "data/FrecklesScriptableObject.h"
#include "data/FunFilterScriptableObject.h"
#include "data/GlassesScriptableObject.h"
#include "data/HairstyleColorScriptableObject.h"
#include "data/HairstyleScriptableObject.h"
#include "data/HolidayFilterScriptableObject.h"
#include "data/MaskScriptableObject.h"
#include "data/MouthScriptableObject.h"
#include "data/NecklaceScriptableObject.h"
#include "data/OutfitColorScriptableObject.h"
#include "data/OutfitScriptableObject.h"
#include "data/ShadeColorScriptableObject.h"
#include "data/SkinScriptableObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/ResourceStore.h"
#include "engine/ui/BlendModeEffect.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"

namespace figurio {
namespace {

using Family = StageDresser::Family;
using NameMap = std::map<std::string, engine::Handle<engine::GameObject>, std::less<>>;

// An empty name means that the gender has no group for the family, as with the female beard, and
// both methods that walk the table skip it. Families without a row, such as Hair or Background,
// are shared by both genders, so ShowGroups does nothing for them.
constexpr StageDresser::GenderGroups GROUPS[] = {
    {Family::Skin, "EyesWhiteFemale", "EyesWhiteMale"},
    {Family::Eyes, "EyesFemale", "EyesMale"},
    {Family::Eyelashes, "EyelashesFemale", "EyelashesMale"},
    {Family::Eyebrows, "EyebrowsFemale", "EyebrowsMale"},
    {Family::Mouth, "FemaleMouthLayers", "MaleMouthLayers"},
    {Family::Beard, "", "BeardLayers"},
    {Family::Outfit, "OutfitLayersFemale", "OutfitLayersMale"},
    {Family::Sweater, "SweaterLayersFemale", "SweaterLayersMale"},
    {Family::Glasses, "GlassesLayersFemale", "GlassesLayersMale"},
    {Family::Necklace, "NecklaceLayersFemale", "NecklaceLayersMale"},
    {Family::Earrings, "EarringsFemale", "EarringsMale"},
    {Family::Freckles, "FrecklesLayersFemale", "FrecklesLayersMale"},
};

// The necklace group's places among the doll's groups (see the layer tree's order).
constexpr int NECKLACE_ABOVE_INDEX = 4;
constexpr int NECKLACE_BELOW_INDEX = 12;

// The hair groups a hair-hiding holiday overlay hides.
constexpr const char* HAIR_CONTAINERS[] = {"HairstyleBack", "HairstyleFront"};

// This is the order in which Dress works. Hair comes before Necklace and Earrings because it may
// move the glasses to another parent, which shifts the sibling positions those two then set.
// HolidayFilter comes after Hair and has the last word on whether the hair groups are active.
constexpr Family ALL_FAMILIES[] = {Family::Skin,     Family::Eyes,     Family::Eyelashes, Family::Eyebrows,
                                   Family::Mouth,    Family::Hair,     Family::Beard,     Family::Outfit,
                                   Family::Sweater,  Family::Glasses,  Family::Necklace,  Family::Earrings,
                                   Family::Freckles, Family::FunFilter, Family::HolidayFilter, Family::Mask,
                                   Family::Background};

// Which colour of a five-role colour asset a layer takes; White leaves the picture as drawn.
enum class Role { White, Main, Shadows, Darker, Highlights, Outlines };

// Works for hair and outfit colours alike, since both offer these five getters; that is what lets
// HAT_ROWS be tinted from either. The Darker role reads BackBlurDarker. The table walkers skip
// White rows before calling this, so a picture drawn in its own colours keeps the tint its layer
// already has.
template <class Colour>
engine::Color32 ColourOf(Role pRole, const Colour& pColour) {
    switch (pRole) {
        case Role::White: break;
        case Role::Main: return pColour.Main();
        case Role::Shadows: return pColour.Shadows();
        case Role::Darker: return pColour.BackBlurDarker();
        case Role::Highlights: return pColour.Highlights();
        case Role::Outlines: return pColour.Outlines();
    }
    return {255, 255, 255, 255};
}

// One layer of a table: its name, the getter of its picture's path and the role that tints it. The
// getter is a member pointer, so one constant table serves whichever asset of that type is passed
// to ShowPictures.
template <class Asset>
struct PathRow {
    std::string_view layer;
    const std::string& (Asset::*picture)() const;
    Role role;
    // The layer carries a blend-mode effect, on exactly when the layer has a picture.
    bool blended = false;
};

// The back and the blur share the Darker colour with the darker layer. HairstyleBack is also the
// name of a group that HideHair switches on and off, so renaming it here means changing
// HAIR_CONTAINERS too.
constexpr PathRow<HairstyleScriptableObject> HAIR_ROWS[] = {
    {"HairstyleBack", &HairstyleScriptableObject::HairstyleBack, Role::Darker},
    {"HairstyleSkin", &HairstyleScriptableObject::HairstyleSkin, Role::White, true},
    {"HairstyleBlur", &HairstyleScriptableObject::HairstyleBlur, Role::Darker},
    {"HairstyleMain", &HairstyleScriptableObject::HairstyleMain, Role::Main},
    {"HairstyleShadows", &HairstyleScriptableObject::HairstyleShadows, Role::Shadows},
    {"HairstyleDarker", &HairstyleScriptableObject::HairstyleDarker, Role::Darker},
    {"HairstyleHighlights", &HairstyleScriptableObject::HairstyleHighlights, Role::Highlights},
    {"HairstyleOutlines", &HairstyleScriptableObject::HairstyleOutlines, Role::Outlines},
    {"HairstyleStill", &HairstyleScriptableObject::HairstyleStill, Role::White},
};
// The hat's tinted layers take the hat colour's roles.
constexpr PathRow<HairstyleScriptableObject> HAT_ROWS[] = {
    {"HatMultiply", &HairstyleScriptableObject::HatMultiply, Role::White, true},
    {"HatMain", &HairstyleScriptableObject::HatMain, Role::Main},
    {"HatShadows", &HairstyleScriptableObject::HatShadows, Role::Shadows},
    {"HatDarker", &HairstyleScriptableObject::HatDarker, Role::Darker},
    {"HatHighlights", &HairstyleScriptableObject::HatHighlights, Role::Highlights},
    {"HatOutlines", &HairstyleScriptableObject::HatOutlines, Role::Outlines},
    {"HatSoftlight", &HairstyleScriptableObject::HatSoftlight, Role::White, true},
};
// Inside the ears mask the back hair is drawn again over the ear, in the back's colour.
constexpr PathRow<HairstyleScriptableObject> EARS_ROWS[] = {
    {"EarsMaskHair", &HairstyleScriptableObject::HairstyleBack, Role::Darker},
};
// The ear of each gender's head, which the ears mask clips to.
constexpr std::string_view EARS_MASK_FEMALE = "Art/Skin/Masks/female_ears_mask";
constexpr std::string_view EARS_MASK_MALE = "Art/Skin/Masks/male_ears_mask";
// The beard takes its tints from a hairstyle colour, by the same roles as the hair. The skin row
// is White and blended: its picture keeps its own colours and its effect goes on and off with it.
constexpr PathRow<BeardScriptableObject> BEARD_ROWS[] = {
    {"BeardSkin", &BeardScriptableObject::BeardSkin, Role::White, true},
    {"BeardBlur", &BeardScriptableObject::BeardBlur, Role::Darker},
    {"BeardMain", &BeardScriptableObject::BeardMain, Role::Main},
    {"BeardShadows", &BeardScriptableObject::BeardShadows, Role::Shadows},
    {"BeardDarker", &BeardScriptableObject::BeardDarker, Role::Darker},
    {"BeardHighlights", &BeardScriptableObject::BeardHighlights, Role::Highlights},
    {"BeardOutlines", &BeardScriptableObject::BeardOutlines, Role::Outlines},
};
// A garment's layers by role, for the primary and the secondary zone; the layer name is the
// zone, the kind ("Outfit", "Sweater"), the role and the gender. The primary textures layer
// carries the garment's soft-light picture.
struct GarmentRow {
    // The middle part of the layer name, and not always the getter's word: the row "Shadow" reads
    // OutfitShadows.
    std::string_view role;
    // Two getters for each role, because one asset holds the pictures of both zones;
    // GarmentPictures picks one by zone.
    const std::string& (OutfitScriptableObject::*primary)() const;
    const std::string& (OutfitScriptableObject::*secondary)() const;
    Role tint;
    bool blended = false;
};
constexpr GarmentRow GARMENT_ROWS[] = {
    {"Skin", &OutfitScriptableObject::OutfitSkin, &OutfitScriptableObject::SecondaryOutfitSkin, Role::White, true},
    {"Main", &OutfitScriptableObject::OutfitMain, &OutfitScriptableObject::SecondaryOutfitMain, Role::Main},
    {"Shadow", &OutfitScriptableObject::OutfitShadows, &OutfitScriptableObject::SecondaryOutfitShadows, Role::Shadows},
    {"Darker", &OutfitScriptableObject::OutfitDarker, &OutfitScriptableObject::SecondaryOutfitDarker, Role::Darker},
    {"Highlights", &OutfitScriptableObject::OutfitHighlights, &OutfitScriptableObject::SecondaryOutfitHighlights,
     Role::Highlights},
    {"Outlines", &OutfitScriptableObject::OutfitOutlines, &OutfitScriptableObject::SecondaryOutfitOutlines,
     Role::Outlines},
    {"Textures", &OutfitScriptableObject::OutfitSoftlight, &OutfitScriptableObject::SecondaryOutfitTextures, Role::White,
     true},
    {"Still", &OutfitScriptableObject::OutfitStill, &OutfitScriptableObject::SecondaryOutfitStill, Role::White},
};
constexpr StageDresser::GarmentZone GARMENT_ZONES[] = {StageDresser::GarmentZone::Primary,
                                                       StageDresser::GarmentZone::Secondary};
// The groups a zone's colour tints: the male one first, as the outfit panel does.
constexpr const char* BOTH_GENDERS[] = {"Male", "Female"};
constexpr const char* FEMALE_ONLY[] = {"Female"};

// The parts are joined without separators and must match the stage's names exactly. For example,
// Primary, "Sweater", "Main" and "Female" give "PrimarySweaterMainFemale", while Secondary,
// "Outfit", "Shadow" and "Male" give "SecondaryOutfitShadowMale".
std::string GarmentLayer(StageDresser::GarmentZone pZone, std::string_view pKind, std::string_view pRole,
                         std::string_view pGender) {
    return std::string(pZone == StageDresser::GarmentZone::Primary ? "Primary" : "Secondary") + std::string(pKind) +
           std::string(pRole) + std::string(pGender);
}

// The lens shade has no row here: these layers go through Put, which writes a tint, whereas the
// shade's colour has to survive a change of pictures. GlassesPictures handles it apart.
constexpr PathRow<GlassesScriptableObject> GLASSES_ROWS[] = {
    {"Glasses", &GlassesScriptableObject::GlassesSprite, Role::White},
    {"GlassesSoftlight", &GlassesScriptableObject::SoftlightSprite, Role::White},
    {"GlassesLinearlight", &GlassesScriptableObject::LinearlightSprite, Role::White},
    {"GlassesMultiply", &GlassesScriptableObject::MultiplySprite, Role::White},
};
// A special earring's layers by role (the layer name is "SpecialEarrings", the role, the
// gender and the ear), the garment picture each takes and the colour role that tints it.
constexpr PathRow<OutfitScriptableObject> SPECIAL_EARRING_ROWS[] = {
    {"Multiply", &OutfitScriptableObject::OutfitSkin, Role::White},
    {"Main", &OutfitScriptableObject::OutfitMain, Role::Main},
    {"Darker", &OutfitScriptableObject::OutfitDarker, Role::Darker},
    {"Outline", &OutfitScriptableObject::OutfitOutlines, Role::Outlines},
    {"Still", &OutfitScriptableObject::OutfitStill, Role::White},
};
// The six eyebrow layers with the style's picture and the colour's tint of each.
struct EyebrowsRow {
    std::string_view layer;
    const engine::SpriteRef& (EyebrowsStyleScriptableObject::*picture)() const;
    engine::Color32 (EyebrowsColorScriptableObject::*tint)() const;
};
// The pictures are sprite references rather than paths, so they do not pass through Picture and
// the bundles. Each layer has its own picture and its own tint, which is why this table needs no
// Role.
constexpr EyebrowsRow EYEBROWS_ROWS[] = {
    {"EyebrowsHairs", &EyebrowsStyleScriptableObject::EyebrowsHairs, &EyebrowsColorScriptableObject::EyebrowsHairColor},
    {"EyebrowsHairsHighlight", &EyebrowsStyleScriptableObject::EyebrowsHairsHighlight,
     &EyebrowsColorScriptableObject::EyebrowsHairsHighlightColor},
    {"EyebrowsHairsShadow", &EyebrowsStyleScriptableObject::EyebrowsHairsShadow,
     &EyebrowsColorScriptableObject::EyebrowsHairsShadowColor},
    {"EyebrowsShape", &EyebrowsStyleScriptableObject::EyebrowsShape, &EyebrowsColorScriptableObject::EyebrowsShapeColor},
    {"EyebrowsShapeHighlight", &EyebrowsStyleScriptableObject::EyebrowsShapeHighlight,
     &EyebrowsColorScriptableObject::EyebrowsShapeHighlightColor},
    {"EyebrowsShapeShadow", &EyebrowsStyleScriptableObject::EyebrowsShapeShadow,
     &EyebrowsColorScriptableObject::EyebrowsShapeShadowColor},
};
// The male mouth's detail layers with their picture and the skin's mouth colour of each.
struct MouthRow {
    std::string_view layer;
    const engine::SpriteRef& (MouthScriptableObject::*picture)() const;
    engine::Color (DollMouthColorScriptableObject::*tint)() const;
};
// Used for the male doll only; the female mouth is a single picture with no tint from the skin.
// The colours here are already engine::Color, so they go to Tint without conversion.
constexpr MouthRow MALE_MOUTH_ROWS[] = {
    {"MaleMouthMain", &MouthScriptableObject::DetailMouthMain, &DollMouthColorScriptableObject::Main},
    {"MaleMouthShadows", &MouthScriptableObject::DetailMouthShadows, &DollMouthColorScriptableObject::Shadows},
    {"MaleMouthHighlights", &MouthScriptableObject::DetailMouthHighlights, &DollMouthColorScriptableObject::Highlights},
    {"MaleMouthOutlines", &MouthScriptableObject::DetailMouthOutlines, &DollMouthColorScriptableObject::Outlines},
    {"MaleMouthDarker", &MouthScriptableObject::DetailMouthDarker, &DollMouthColorScriptableObject::Darker},
    {"MaleMouthBlack", &MouthScriptableObject::DetailMouthBlack, &DollMouthColorScriptableObject::Black},
};
// The eye layers that take the eye colour, with the colour of each; the male shadows take the
// outline colour.
struct EyeRow {
    std::string_view role;
    engine::Color32 (EyesScriptableObject::*tint)() const;
    bool maleOnly;
};
// The role is the start of the layer name and Eyes adds the side after it, so the left base layer
// begins with "EyesBaseLeft". The rows hold colours only: changing the eyes never changes a
// sprite.
constexpr EyeRow EYE_ROWS[] = {
    {"EyesBase", &EyesScriptableObject::BaseColor, false},
    {"EyesHighlights", &EyesScriptableObject::HighlightColor, false},
    {"EyesOutline", &EyesScriptableObject::OutlineColor, false},
    {"EyesReflection", &EyesScriptableObject::ReflectionColor, false},
    {"EyesShadows", &EyesScriptableObject::OutlineColor, true},
};

// What a layer that receives no picture shows: nothing (its sprite goes), or its old sprite,
// hidden, so that its tint and sprite are in place when a later feature brings it back.
enum class Missing { Empties, KeepsSprite };

// A layer shows its picture exactly when it has one; a blended layer's effect follows it.
void ShowPicture(engine::Image& pImage, engine::SpritePtr pSprite, Missing pMissing, bool pBlended) {
    // Read before the sprite is moved away below, since pSprite can no longer be tested after
    // that.
    const bool shown = pSprite != nullptr;
    if (shown || pMissing == Missing::Empties) {
        pImage.SetSprite(std::move(pSprite));
    }
    // With KeepsSprite the old sprite is still on the image at this point, so visibility must
    // follow the new picture and not what the image holds. Code that tests GetSprite on such a
    // layer would take a hidden layer for a shown one.
    pImage.SetEnabled(shown);
    if (auto* effect = pBlended ? pImage.GetComponent<engine::BlendModeEffect>() : nullptr) {
        effect->SetEnabled(shown);
    }
}

// Walks a table and gives each layer its picture. With pLoad false no path is read or loaded and
// each layer is treated as having no picture, which hides the whole table; pMissing then decides
// whether the sprites stay.
template <class Asset, size_t N>
void ShowPictures(StageDresser& pDresser, const PathRow<Asset> (&pRows)[N], const Asset& pAsset, Missing pMissing,
                  bool pLoad = true) {
    for (const PathRow<Asset>& row : pRows) {
        engine::Image* image = pDresser.Layer(row.layer);
        // Layer has already logged the absent name. Skipping here also avoids loading a picture
        // that has nowhere to go.
        if (image == nullptr) {
            continue;
        }
        ShowPicture(*image, pLoad ? pDresser.Picture((pAsset.*row.picture)()) : nullptr, pMissing, row.blended);
    }
}

// Changes colours only, hidden layers included, so a layer that is shown again later already has
// the right tint. White rows are passed over rather than painted white.
template <class Asset, size_t N, class Colour>
void TintRows(StageDresser& pDresser, const PathRow<Asset> (&pRows)[N], const Colour& pColour) {
    for (const PathRow<Asset>& row : pRows) {
        if (row.role != Role::White) {
            pDresser.Tint(row.layer, ColourOf(row.role, pColour).ToColor());
        }
    }
}

// Visits a parent before its children and the children in sibling order. try_emplace keeps the
// first entry, so when two objects share a name the one met first is found and the later one
// cannot be reached by name.
void CollectByName(engine::GameObject& pObject, NameMap& pNames) {
    pNames.try_emplace(pObject.Name(), &pObject);
    for (size_t i = 0; i < pObject.ChildCount(); ++i) {
        CollectByName(*pObject.GetChild(i), pNames);
    }
}

// The map is shared, so copies of a lookup made from it point at the same names instead of copying
// them. It is a snapshot: objects added or renamed afterwards are not seen, but moving an object
// to another parent, as PlaceGlasses does, leaves its entry valid.
std::shared_ptr<const NameMap> NamesUnder(engine::GameObject& pStage) {
    auto names = std::make_shared<NameMap>();
    CollectByName(pStage, *names);
    return names;
}

// The lens shade: the shade colour's red, green and blue at the doll's own transparency.
engine::Color ShadeOf(const DollScriptableObject& pDoll) {
    engine::Color shade = pDoll.GlassesShadeColor() ? pDoll.GlassesShadeColor()->ShadeColor() : engine::Color::Clear();
    // The alpha is replaced whether or not there is a shade colour, so Clear supplies only the
    // red, green and blue. A transparency of 1.3 becomes 1.0 and one of -0.2 becomes 0.
    shade.a = std::clamp(pDoll.GlassesShadeTransparency(), 0.0f, 1.0f);
    return shade;
}

}  // namespace

// The spans here and below view constant tables that last as long as the program, so callers may
// keep them.
std::span<const StageDresser::GenderGroups> StageDresser::GroupTable() { return GROUPS; }

std::span<const StageDresser::Family> StageDresser::AllFamilies() { return ALL_FAMILIES; }

// Does for the whole table what ShowGroups does for one family, using only the lookup and gender
// it is given and no state of a dresser. Names that the lookup does not find are skipped without a
// warning.
void StageDresser::ShowGenderGroups(const ObjectLookup& pObject, Doll::Gender pGender) {
    for (const GenderGroups& row : GROUPS) {
        if (engine::GameObject* female = row.female.empty() ? nullptr : pObject(row.female)) {
            female->SetActive(pGender == Doll::Gender::Female);
        }
        if (engine::GameObject* male = row.male.empty() ? nullptr : pObject(row.male)) {
            male->SetActive(pGender == Doll::Gender::Male);
        }
    }
}

// Only ever switches images off: an image that has a sprite keeps the state it had. An image
// switched off here comes back when Put or ShowPicture gives it a picture.
void StageDresser::HideEmptyLayers(engine::GameObject& pStage) {
    for (engine::Image* image : pStage.GetComponentsInChildren<engine::Image>(true)) {
        if (!image->GetSprite()) {
            image->SetEnabled(false);
        }
    }
}

// Builds two separate name maps over the same stage, one inside the layer lookup and one for
// objects, so the tree is walked twice. Objects must already be in place when the dresser is made
// if it is to find them.
StageDresser::StageDresser(engine::GameObject& pStage, engine::ResourceStore& pStore, Doll::Gender pGender)
    : StageDresser(LayersUnder(pStage), pStore, pGender, ObjectsUnder(pStage)) {}

// The object lookup may be empty: Object then returns null, and the steps that switch or move
// groups are skipped. The layer lookup is called without such a test, so it has to be set.
StageDresser::StageDresser(LayerLookup pLayer, engine::ResourceStore& pStore, Doll::Gender pGender, ObjectLookup pObject)
    : _layer(std::move(pLayer)), _object(std::move(pObject)), _store(pStore), _gender(pGender) {}

StageDresser::ObjectLookup StageDresser::ObjectsUnder(engine::GameObject& pStage) {
    return [names = NamesUnder(pStage)](std::string_view pName) -> engine::GameObject* {
        // The map's transparent comparison lets a string_view be looked up without building a
        // string first.
        auto found = names->find(pName);
        return found == names->end() ? nullptr : found->second.Get();
    };
}

StageDresser::LayerLookup StageDresser::LayersUnder(engine::GameObject& pStage) {
    return [objects = ObjectsUnder(pStage)](std::string_view pName) -> engine::Image* {
        engine::GameObject* object = objects(pName);
        // An object that exists but carries no image gives null, the same as an unknown name.
        return object ? object->GetComponent<engine::Image>() : nullptr;
    };
}

// The common way to a layer by name. An absent layer is logged and returned as null, so callers
// test the result and carry on with the rest of the family.
engine::Image* StageDresser::Layer(std::string_view pName) const {
    engine::Image* image = _layer(pName);
    if (image == nullptr) {
        engine::LogWarning("The stage has no layer " + std::string(pName));
    }
    return image;
}

// Unlike Layer this gives no warning, because groups are optional: a dresser may have no object
// lookup, and a stage may lack some containers.
engine::GameObject* StageDresser::Object(std::string_view pName) const { return _object ? _object(pName) : nullptr; }

void StageDresser::Tint(std::string_view pLayer, engine::Color pColor) {
    if (engine::Image* image = Layer(pLayer)) {
        image->SetColor(pColor);
    }
}

// Activates the doll's own gender group of one family and deactivates the other, so that pictures
// left on the other gender's layers do not show.
void StageDresser::ShowGroups(Family pFamily) {
    for (const GenderGroups& row : GROUPS) {
        if (row.family != pFamily) {
            continue;
        }
        if (engine::GameObject* female = row.female.empty() ? nullptr : Object(row.female)) {
            female->SetActive(_gender == Doll::Gender::Female);
        }
        if (engine::GameObject* male = row.male.empty() ? nullptr : Object(row.male)) {
            male->SetActive(_gender == Doll::Gender::Male);
        }
    }
}

// Replaces sprite, tint and visibility together. A null sprite empties the layer and switches it
// off, but the tint is still written. Methods that must keep a layer's present colour therefore
// set the sprite themselves, as EyebrowsStyle and GlassesPictures do.
void StageDresser::Put(std::string_view pLayer, const engine::SpritePtr& pSprite, engine::Color pTint) {
    engine::Image* image = Layer(pLayer);
    if (image == nullptr) {
        return;
    }
    image->SetSprite(pSprite);
    image->SetColor(pTint);
    image->SetEnabled(pSprite != nullptr);
}

// An empty path or a failed load reaches the method above as a null sprite, so it clears the layer
// rather than leaving the previous picture.
void StageDresser::Put(std::string_view pLayer, const std::string& pPath, engine::Color32 pTint) {
    Put(pLayer, Picture(pPath), pTint.ToColor());
}

void StageDresser::Put(std::string_view pLayer, const engine::SpriteRef& pSprite, engine::Color pTint) {
    Put(pLayer, pSprite.Get(), pTint);
}

// SetObjectsStrings comes before the path getters are read, the order that the other methods
// loading by path follow as well. The body layer has one name for both genders; the eye whites
// have a layer for each.
void StageDresser::Skin(SkinScriptableObject& pSkin) {
    pSkin.SetObjectsStrings();
    ShowGroups(Family::Skin);
    Put("Skin", pSkin.DollSprite());
    Put(std::string("EyesWhite") + G(), pSkin.DollEyesWhiteSprite());
}

// Tints one eye or both, so a doll can have two different eye colours: DressFamily calls this once
// for each side with a different asset. Each call leaves the other side's tints as they were.
void StageDresser::Eyes(const EyesScriptableObject& pEyes, EyeSide pSide) {
    ShowGroups(Family::Eyes);
    const bool male = _gender == Doll::Gender::Male;
    for (EyeSide side : {EyeSide::Left, EyeSide::Right}) {
        // Both lets each side through; with Left, only the pass for Right is skipped.
        if (pSide != EyeSide::Both && pSide != side) {
            continue;
        }
        const std::string s = std::string(side == EyeSide::Left ? "Left" : "Right") + G();
        for (const EyeRow& row : EYE_ROWS) {
            if (!row.maleOnly || male) {
                Tint(std::string(row.role) + s, (pEyes.*row.tint)().ToColor());
            }
        }
    }
}

void StageDresser::Eyelashes(const EyelashesScriptableObject& pLashes) {
    ShowGroups(Family::Eyelashes);
    Put(std::string("Eyelashes") + G(), pLashes.EyelashesSprite(), engine::Color::White());
}

void StageDresser::EyebrowsStyle(const EyebrowsStyleScriptableObject& pStyle) {
    ShowGroups(Family::Eyebrows);
    for (const EyebrowsRow& row : EYEBROWS_ROWS) {
        engine::Image* image = Layer(std::string(row.layer) + G());
        if (image) {
            // The style gives the pictures; the colour keeps its tints.
            image->SetSprite((pStyle.*row.picture)().Get());
            image->SetEnabled(image->GetSprite() != nullptr);
        }
    }
}

// Touches tints only, neither sprites nor groups. Style and colour can therefore be applied in
// either order, or one without the other.
void StageDresser::EyebrowsColor(const EyebrowsColorScriptableObject& pColor) {
    for (const EyebrowsRow& row : EYEBROWS_ROWS) {
        Tint(std::string(row.layer) + G(), (pColor.*row.tint)().ToColor());
    }
}

void StageDresser::Eyebrows(const EyebrowsStyleScriptableObject& pStyle, const EyebrowsColorScriptableObject& pColor) {
    EyebrowsStyle(pStyle);
    EyebrowsColor(pColor);
}

// The female mouth is one picture in its own colours, so the skin is not read for it. The male
// mouth is built from the detail layers and then coloured to suit the skin.
void StageDresser::Mouth(const MouthScriptableObject& pMouth, const SkinScriptableObject& pSkin) {
    ShowGroups(Family::Mouth);
    if (_gender == Doll::Gender::Female) {
        Put("FemaleMouth", pMouth.MouthSprite(), engine::Color::White());
        return;
    }
    for (const MouthRow& row : MALE_MOUTH_ROWS) {
        // Put writes white over the earlier tints, so MouthColors has to come after this loop. If
        // the skin has no mouth colours, the layers stay white.
        Put(row.layer, (pMouth.*row.picture)(), engine::Color::White());
    }
    MouthColors(pSkin);
}

// Recolours the mouth without changing its pictures, as needed when only the skin changes. It does
// nothing for a female doll or for a skin without mouth colours.
void StageDresser::MouthColors(const SkinScriptableObject& pSkin) {
    const DollMouthColorScriptableObject* colours = pSkin.MouthColor().Get();
    if (_gender != Doll::Gender::Male || colours == nullptr) {
        return;
    }
    for (const MouthRow& row : MALE_MOUTH_ROWS) {
        Tint(row.layer, (colours->*row.tint)());
    }
}

// The order matters. HairPictures hands the back hair to the ears layer and switches that layer
// off, so ShowEarsMask must follow to bring it back. PlaceGlasses can add a child to the doll's
// group or take one away, so FitEarrings, which counts from the end of that group, comes last.
void StageDresser::Hair(HairstyleScriptableObject& pHair, const HairstyleColorScriptableObject& pColor,
                        const OutfitColorScriptableObject* pHatColor) {
    HairPictures(pHair);
    ShowEarsMask(pHair.HideEars());
    HairColor(pColor);
    if (pHatColor) {
        HatColor(*pHatColor);
    } else {
        // Without a hat colour the hat takes the hair colour, role for role, so its tinted layers
        // do not keep the tints of an earlier hat.
        TintRows(*this, HAT_ROWS, pColor);
    }
    PlaceGlasses(pHair.PlaceGlassesBehindStill());
    FitEarrings(&pHair);
}

// Sets the earrings' depth and which ears show them, both from the hairstyle. With no hairstyle
// the group goes to the end and both ears show. It switches objects rather than images, so an ear
// that the hairstyle turns off stays hidden even when Earrings has just given its image a picture.
void StageDresser::FitEarrings(const HairstyleScriptableObject* pHair) {
    if (engine::GameObject* container = Object("Earrings"); container && container->Parent()) {
        if (pHair && pHair->PlaceGlassesBehindStill()) {
            // The count includes the group itself, so three siblings remain after it: with 20
            // children it goes to index 16, and 17 to 19 draw over it.
            container->SetSiblingIndex(static_cast<int>(container->Parent()->ChildCount()) - 4);
        } else {
            container->SetAsLastSibling();
        }
    }
    const bool left = !pHair || pHair->LeftEarringOn();
    const bool right = !pHair || pHair->RightEarringOn();
    const std::string g = G();
    for (const auto& [name, shown] : {std::pair{"EarringsL" + g, left}, {"EarringsR" + g, right},
                                      {"SpecialEarringsLeft" + g, left}, {"SpecialEarringsRight" + g, right}}) {
        if (engine::GameObject* ear = Object(name)) {
            ear->SetActive(shown);
        }
    }
}

// Sets the pictures of hair and hat without touching tints, and reports whether the main hair
// layer and the main hat layer ended up enabled. A caller using it alone must call ShowEarsMask
// afterwards, since the ears layer is left switched off.
StageDresser::HairShown StageDresser::HairPictures(HairstyleScriptableObject& pHair) {
    pHair.SetObjectsStrings();
    // The sixteen pictures are decoded together, on several threads, when the batch closes.
    engine::ResourceStore::SpriteBatch decodeTogether(_store);
    // Hair layers are emptied when they have no picture, and the ears layer below relies on that:
    // a back layer that kept an old sprite would pass the previous style's hair to the ears mask.
    // Hat layers keep theirs, hidden.
    ShowPictures(*this, HAIR_ROWS, pHair, Missing::Empties);
    ShowPictures(*this, HAT_ROWS, pHair, Missing::KeepsSprite);
    // The ears mask draws the back hair again; whether it shows is the mask's to say.
    if (engine::Image* ears = Layer("EarsMaskHair")) {
        // Takes the sprite the back layer has just received, so the same picture is not looked up
        // a second time.
        const engine::Image* back = Layer("HairstyleBack");
        ears->SetSprite(back ? back->GetSprite() : nullptr);
        ears->SetEnabled(false);
    }
    // The layer tree keeps the hat's group hidden; its layers show by their pictures.
    if (engine::GameObject* hat = Object("Hat")) {
        hat->SetActive(true);
    }
    const auto shown = [this](std::string_view pLayer) {
        const engine::Image* image = Layer(pLayer);
        // Enabled is the test rather than the sprite, because a hidden hat layer may still hold
        // the sprite of an earlier hat.
        return image != nullptr && image->Enabled();
    };
    return {shown("HairstyleMain"), shown("HatMain")};
}

// The copy of the back hair inside the ears mask is tinted along with the hair; otherwise the
// strands over the ear would differ from those behind it. The hat is left alone, so a caller
// wanting it to follow the hair must tint it separately.
void StageDresser::HairColor(const HairstyleColorScriptableObject& pColor) {
    TintRows(*this, HAIR_ROWS, pColor);
    TintRows(*this, EARS_ROWS, pColor);
}

void StageDresser::HatColor(const OutfitColorScriptableObject& pColor) { TintRows(*this, HAT_ROWS, pColor); }

// Switches three things together: the mask's image, its clipping and the hair it clips. The mask
// picture is loaded only when the mask is to be shown, and by gender, because the ears differ. It
// expects EarsMaskHair to hold the current back hair already.
void StageDresser::ShowEarsMask(bool pShown) {
    engine::Image* mask = Layer("EarsMask");
    if (mask == nullptr) {
        return;
    }
    if (pShown) {
        mask->SetSprite(Picture(std::string(_gender == Doll::Gender::Female ? EARS_MASK_FEMALE : EARS_MASK_MALE)));
    }
    mask->SetEnabled(pShown);
    if (auto* clip = mask->GetComponent<engine::Mask>()) {
        clip->SetEnabled(pShown);
    }
    // Unclipped, the back hair would cover the face: it shows only while the mask clips it.
    if (engine::Image* hair = Layer("EarsMaskHair")) {
        // A style without back hair leaves this layer with no sprite, so it stays off even while
        // the mask is on.
        hair->SetEnabled(pShown && hair->GetSprite() != nullptr);
    }
}

// Moves the glasses between the hair's front group and the doll's own group, which decides what
// draws over them. If the glasses or the new parent cannot be found, nothing is changed.
void StageDresser::PlaceGlasses(bool pBehindStill) {
    engine::GameObject* glasses = Object("Glasses");
    engine::GameObject* parent = Object(pBehindStill ? "HairstyleFront" : "CharacterPic");
    if (!glasses || !parent) {
        return;
    }
    // A safe-area behaviour (scene content, none in our layer tree) keeps the glasses in
    // the screen's safe area only while they sit in the doll's own group.
    for (engine::Component* component : glasses->GetComponents()) {
        // The component is recognised by its type name, and the cast to Behaviour is needed
        // because the enabled switch is reached through that type.
        if (component->TypeName() == "SafeArea") {
            if (auto* behaviour = dynamic_cast<engine::Behaviour*>(component)) {
                behaviour->SetEnabled(!pBehindStill);
            }
        }
    }
    glasses->SetParent(parent, false);
    // Behind the hair, its last three layers (highlights, outlines, still) draw over the
    // glasses; the count includes the glasses. In front, they go just under the hair's front
    // group, so the hair and the hat draw over them: counted from the end, that place would
    // move whenever the earrings' group moves to the end of the doll's groups.
    engine::GameObject* front = Object("HairstyleFront");
    if (pBehindStill || !front || front->Parent() != parent) {
        // With 9 children, the glasses included, behind gives index 5 and leaves 6, 7 and 8 above
        // them. The 3 is the fallback for when the front group is absent or has another parent: it
        // leaves two siblings above.
        glasses->SetSiblingIndex(static_cast<int>(parent->ChildCount()) - (pBehindStill ? 4 : 3));
    } else {
        // Going to the end first takes the glasses out of the numbering before the front group's
        // index is read. Take glasses at 2 and front at 8 of 10: after this line front is at 7,
        // and putting the glasses at 7 pushes front back to 8. Reading 8 at once and moving there
        // would leave the glasses above the hair.
        glasses->SetAsLastSibling();
        glasses->SetSiblingIndex(front->GetSiblingIndex());
    }
}

// Makes no gender check of its own beyond choosing the group; DressFamily keeps female dolls from
// reaching it.
void StageDresser::Beard(BeardScriptableObject& pBeard, const HairstyleColorScriptableObject& pColor) {
    ShowGroups(Family::Beard);
    BeardPictures(pBeard, true);
    BeardColor(pColor);
}

// With pShown false the beard layers are hidden without loading anything, and their sprites and
// tints stay in place. The groups are not touched here, so the caller sees to the male group being
// active.
void StageDresser::BeardPictures(BeardScriptableObject& pBeard, bool pShown) {
    pBeard.SetObjectsStrings();
    engine::ResourceStore::SpriteBatch decodeTogether(_store);
    ShowPictures(*this, BEARD_ROWS, pBeard, Missing::KeepsSprite, pShown);
}

void StageDresser::BeardColor(const HairstyleColorScriptableObject& pColor) { TintRows(*this, BEARD_ROWS, pColor); }

// Finds a sprite by path in the bundles, in the order they were added, and then in the store. Null
// stands for both an empty path and a failed load, and callers treat the two alike, as a layer
// with no picture.
engine::SpritePtr StageDresser::Picture(const std::string& pPath) {
    if (pPath.empty()) {
        return nullptr;
    }
    for (const engine::ContentBundlePtr& bundle : _bundles) {
        // A bundle that lists the sprite but fails to load it does not end the search; the next
        // bundle or the store still gets its turn.
        if (engine::SpritePtr sprite = bundle->HasSprite(pPath) ? bundle->LoadSprite(pPath) : nullptr) {
            return sprite;
        }
    }
    auto loaded = _store.TryLoadSprite(pPath);
    return loaded.IsOk() ? loaded.Value() : nullptr;
}

// A null bundle is ignored and a known one is not added again, so a panel can pass its bundle each
// time it loads a feature. The order of first addition is the search order in Picture, so an
// earlier bundle wins when two hold the same path.
void StageDresser::UseBundle(const engine::ContentBundlePtr& pBundle) {
    if (pBundle && std::find(_bundles.begin(), _bundles.end(), pBundle) == _bundles.end()) {
        _bundles.push_back(pBundle);
    }
}

// The shade is applied exactly as given, alpha included. When a whole doll is dressed, DressFamily
// takes the shade from ShadeOf instead.
void StageDresser::Glasses(GlassesScriptableObject& pGlasses, engine::Color32 pShade) {
    GlassesPictures(pGlasses);
    Tint(std::string("GlassesShade") + G(), pShade.ToColor());
}

void StageDresser::GlassesPictures(GlassesScriptableObject& pGlasses) {
    ShowGroups(Family::Glasses);
    const std::string g = G();
    // Glasses marked DontShow still go through the layers below, with empty paths, so that the
    // previous pair is cleared. Their path strings are not prepared, because none is read.
    const bool shown = !pGlasses.DontShow();
    if (shown) {
        pGlasses.SetObjectsStrings();
    }
    for (const auto& row : GLASSES_ROWS) {
        Put(std::string(row.layer) + g, shown ? (pGlasses.*row.picture)() : std::string());
    }
    if (engine::Image* shade = Layer("GlassesShade" + g)) {
        // The sprite is set directly instead of through Put, so the tint that the user or the doll
        // gave the lenses stays when the frame changes.
        shade->SetSprite(Picture(shown ? pGlasses.ShadeSprite() : std::string()));
        shade->SetEnabled(shade->GetSprite() != nullptr);
    }
}

// Dresses an outfit or a sweater; pKind is both the test for which group to show and a part of
// each layer name. The paths are prepared here because GarmentPictures takes the garment as const.
void StageDresser::Garment(const char* pKind, OutfitScriptableObject& pGarment, const OutfitColorScriptableObject& pPrimary,
                           const OutfitColorScriptableObject& pSecondary) {
    pGarment.SetObjectsStrings();
    GarmentPictures(pKind, pGarment);
    GarmentColor(pKind, GarmentZone::Primary, pPrimary);
    GarmentColor(pKind, GarmentZone::Secondary, pSecondary);
}

// Reads the garment's paths as they stand, so SetObjectsStrings must have been called on it first.
// Any kind other than "Sweater" shows the outfit group. The result tells, from the layers' enabled
// state, whether the primary skin, the primary main and the secondary main pictures are shown.
StageDresser::GarmentShown StageDresser::GarmentPictures(std::string_view pKind, const OutfitScriptableObject& pGarment) {
    ShowGroups(pKind == "Sweater" ? Family::Sweater : Family::Outfit);
    engine::ResourceStore::SpriteBatch decodeTogether(_store);
    const std::string g = G();
    for (GarmentZone zone : GARMENT_ZONES) {
        for (const GarmentRow& row : GARMENT_ROWS) {
            if (engine::Image* image = Layer(GarmentLayer(zone, pKind, row.role, g))) {
                // The same row serves both zones, and only the getter differs: for "Textures" the
                // primary zone reads OutfitSoftlight and the secondary zone reads
                // SecondaryOutfitTextures.
                const auto path = zone == GarmentZone::Primary ? row.primary : row.secondary;
                ShowPicture(*image, Picture((pGarment.*path)()), Missing::KeepsSprite, row.blended);
            }
        }
    }
    const auto shown = [&](GarmentZone pZone, std::string_view pRole) {
        const engine::Image* image = Layer(GarmentLayer(pZone, pKind, pRole, g));
        return image != nullptr && image->Enabled();
    };
    return {shown(GarmentZone::Primary, "Skin"), shown(GarmentZone::Primary, "Main"),
            shown(GarmentZone::Secondary, "Main")};
}

// Tints the layers of both genders unless pFemaleOnly is set, whatever the dresser's own gender,
// whereas GarmentPictures fills only the doll's own. Five of the eight roles take a colour, so a
// call for both genders tints ten layers in one zone. A layer the stage lacks costs a warning.
void StageDresser::GarmentColor(std::string_view pKind, GarmentZone pZone, const OutfitColorScriptableObject& pColour,
                                bool pFemaleOnly) {
    const std::span<const char* const> genders = pFemaleOnly ? std::span<const char* const>(FEMALE_ONLY)
                                                             : std::span<const char* const>(BOTH_GENDERS);
    for (const char* g : genders) {
        for (const GarmentRow& row : GARMENT_ROWS) {
            if (row.tint != Role::White) {
                Tint(GarmentLayer(pZone, pKind, row.role, g), ColourOf(row.tint, pColour).ToColor());
            }
        }
    }
}

void StageDresser::Necklace(const NecklaceScriptableObject& pNecklace) {
    ShowGroups(Family::Necklace);
    // A necklace without its shadow (or a shadow without its necklace) shows neither.
    const bool whole = pNecklace.NecklaceSprite() && pNecklace.NecklaceShadowSprite();
    // When the pair is incomplete both layers receive null, which also clears the necklace worn
    // before.
    Put(std::string("Necklace") + G(), whole ? pNecklace.NecklaceSprite().Get() : nullptr, engine::Color::White());
    Put(std::string("NecklaceShadow") + G(), whole ? pNecklace.NecklaceShadowSprite().Get() : nullptr,
        engine::Color::White());
}

void StageDresser::PlaceNecklace(bool pBelow) { PlaceNecklaceAt(pBelow ? NECKLACE_BELOW_INDEX : NECKLACE_ABOVE_INDEX); }

// The index counts among the container's siblings from the start, so it depends on how many groups
// come before it. Moving other groups afterwards can shift the necklace from this place.
void StageDresser::PlaceNecklaceAt(int pSiblingIndex) {
    if (engine::GameObject* container = Object("NecklaceContainer")) {
        container->SetSiblingIndex(pSiblingIndex);
    }
}

// Exactly one of the two earring containers is active for the doll's gender. The pictures in the
// other one stay on its layers but do not show, so neither kind has to clear the other.
void StageDresser::ShowEarringsKind(bool pSpecial) {
    ShowGroups(Family::Earrings);
    if (engine::GameObject* normal = Object(std::string("NormalEarringsContainer") + G())) {
        normal->SetActive(!pSpecial);
    }
    if (engine::GameObject* special = Object(std::string("SpecialEarringsContainer") + G())) {
        special->SetActive(pSpecial);
    }
}

// One picture serves both ears. Whether each ear is seen is still up to FitEarrings, which acts on
// the objects and not on the images enabled here.
void StageDresser::Earrings(const EarringsScriptableObject& pEarrings) {
    ShowEarringsKind(false);
    Put(std::string("EarringsL") + G(), pEarrings.EarringsSprite(), engine::Color::White());
    Put(std::string("EarringsR") + G(), pEarrings.EarringsSprite(), engine::Color::White());
}

void StageDresser::SpecialEarring(OutfitScriptableObject& pEarring, const OutfitColorScriptableObject& pColour) {
    SpecialEarringPictures(pEarring);
    SpecialEarringColor(pColour);
}

void StageDresser::SpecialEarringPictures(OutfitScriptableObject& pEarring) {
    pEarring.SetObjectsStrings();
    ShowEarringsKind(true);
    for (const auto& row : SPECIAL_EARRING_ROWS) {
        // Loaded once for each role and shared by both ears. In these names the side comes last,
        // unlike the eye layers, where it comes straight after the role.
        engine::SpritePtr sprite = Picture((pEarring.*row.picture)());
        for (const char* side : {"Left", "Right"}) {
            engine::Image* image = Layer(std::string("SpecialEarrings") + std::string(row.layer) + G() + side);
            if (image == nullptr) {
                continue;
            }
            // A role without a picture hides its layer's object on both ears; the tint stays.
            image->SetSprite(sprite);
            image->SetEnabled(sprite != nullptr);
            // The object is switched as well as the image, so a role that gains a picture again
            // has to be reactivated here; enabling the image alone would leave it hidden.
            image->GetGameObject().SetActive(sprite != nullptr);
        }
    }
}

// Works on hidden layers too, so the colour can be set before or after the pictures. The multiply
// and still layers are White and keep their own colours.
void StageDresser::SpecialEarringColor(const OutfitColorScriptableObject& pColour) {
    for (const auto& row : SPECIAL_EARRING_ROWS) {
        if (row.role == Role::White) {
            continue;
        }
        for (const char* side : {"Left", "Right"}) {
            Tint(std::string("SpecialEarrings") + std::string(row.layer) + G() + side, ColourOf(row.role, pColour).ToColor());
        }
    }
}

// The same picture goes on two layers, each with its own alpha, so the mask can be stronger or
// weaker than the freckles. The alphas are passed on as given.
void StageDresser::Freckles(const FrecklesScriptableObject& pFreckles, float pAlpha, bool pMaskActive, float pMaskAlpha) {
    ShowGroups(Family::Freckles);
    Put(std::string("Freckles") + G(), pFreckles.FrecklesSprite(), engine::Color{1, 1, 1, pAlpha});
    Put(std::string("FrecklesMask") + G(), pFreckles.FrecklesSprite(), engine::Color{1, 1, 1, pMaskAlpha});
    if (engine::Image* mask = Layer(std::string("FrecklesMask") + G())) {
        // A second switch on top of Put: the mask layer shows only when it has a picture and
        // pMaskActive is set.
        mask->GetGameObject().SetActive(pMaskActive);
    }
}

void StageDresser::FunFilter(FunFilterScriptableObject& pFilter) {
    pFilter.SetObjectsStrings();
    Put("FunFilterImage", pFilter.FunFilterSprite());
    ShowWithPicture("FunFilterImage");
}

// The hair is hidden only when the overlay really has a picture. Without that condition a failed
// load would leave the doll with neither overlay nor hair.
void StageDresser::HolidayFilter(HolidayFilterScriptableObject& pFilter) {
    pFilter.SetObjectsStrings();
    Put("HolidayFilterImage", pFilter.Sprite());
    const bool shown = ShowWithPicture("HolidayFilterImage");
    PlaceHolidayFilter(pFilter.Position(), shown && pFilter.HideHair());
}

// Switches the groups and not the layers inside them, so the layers keep their enabled state and
// the hairstyle returns as it was when this is called with false.
void StageDresser::HideHair(bool pHidden) {
    for (const char* container : HAIR_CONTAINERS) {
        if (engine::GameObject* hair = Object(container)) {
            hair->SetActive(!pHidden);
        }
    }
}

// Moves the overlay under the anchor named for its position, so position 2 looks for
// "HolidayPosition2". The hair is dealt with first, so it is hidden or shown correctly even when
// there is no such anchor and the method returns early.
void StageDresser::PlaceHolidayFilter(int pPosition, bool pHidingHair) {
    HideHair(pHidingHair);
    engine::GameObject* overlay = Object("HolidayFilterImage");
    engine::GameObject* anchor = Object("HolidayPosition" + std::to_string(pPosition));
    if (!anchor) {
        engine::LogWarning("Holiday overlay position " + std::to_string(pPosition) + " has no anchor; it stays where it is");
        return;
    }
    if (overlay) {
        overlay->SetParent(anchor, false);
    }
}

void StageDresser::Mask(MaskScriptableObject& pMask) {
    pMask.SetObjectsStrings();
    Put("MaskImage", pMask.Sprite());
    ShowWithPicture("MaskImage");
}

// Put enables only the image; this also switches its object, for overlays whose object may start
// inactive. Call it after Put, since it judges by the sprite the layer holds now. An absent layer
// counts as not shown.
bool StageDresser::ShowWithPicture(std::string_view pLayer) {
    engine::Image* image = Layer(pLayer);
    const bool shown = image != nullptr && image->GetSprite() != nullptr;
    if (image) {
        image->GetGameObject().SetActive(shown);
    }
    return shown;
}

void StageDresser::Background(BackgroundScriptableObject& pBackground) {
    pBackground.SetObjectsStrings();
    Put("Background", pBackground.BackgroundSprite());
}

// Dresses one family from the doll's slots. An empty slot generally leaves that family's layers as
// they are instead of clearing them, so dressing a second doll on the same stage can leave the
// first one's pictures where the second has none.
void StageDresser::DressFamily(Family pFamily, const DollScriptableObject& pDoll) {
    switch (pFamily) {
        case Family::Skin:
            if (pDoll.Skin()) Skin(*pDoll.Skin());
            break;
        case Family::Eyes:
            // Separate eyes need both sides. If only one is set, the common eye asset is used for
            // both, provided the doll has one.
            if (pDoll.LeftEye() && pDoll.RightEye()) {
                Eyes(*pDoll.LeftEye(), EyeSide::Left);
                Eyes(*pDoll.RightEye(), EyeSide::Right);
            } else if (pDoll.Eyes()) {
                Eyes(*pDoll.Eyes());
            }
            break;
        case Family::Eyelashes:
            if (pDoll.Eyelashes()) Eyelashes(*pDoll.Eyelashes());
            break;
        case Family::Eyebrows:
            // The two halves are tested apart, so a doll with a style but no colour still gets its
            // eyebrow pictures, and the other way round.
            if (pDoll.EyebrowsStyle()) EyebrowsStyle(*pDoll.EyebrowsStyle());
            if (pDoll.EyebrowsColor()) EyebrowsColor(*pDoll.EyebrowsColor());
            break;
        case Family::Mouth:
            // The skin is required even for a female mouth, which does not use it, because Mouth
            // takes it by reference.
            if (pDoll.Mouth() && pDoll.Skin()) Mouth(*pDoll.Mouth(), *pDoll.Skin());
            break;
        case Family::Hair:
            if (pDoll.Hairstyle() && pDoll.HairstyleColor()) {
                Hair(*pDoll.Hairstyle(), *pDoll.HairstyleColor(), pDoll.HatColor().Get());
            }
            break;
        case Family::Beard:
            // A female doll's beard slot holds the default beard, which her stage never shows.
            ShowGroups(Family::Beard);
            if (_gender == Doll::Gender::Male && pDoll.Beard() && pDoll.BeardColor()) {
                Beard(*pDoll.Beard(), *pDoll.BeardColor());
            }
            break;
        case Family::Outfit:
            if (pDoll.Outfit() && pDoll.OutfitColor()) {
                // A garment without a secondary colour uses the primary one for both zones, so the
                // second zone is never left in an earlier garment's colour.
                const OutfitColorScriptableObject& secondary =
                    pDoll.SecondaryOutfitColor() ? *pDoll.SecondaryOutfitColor() : *pDoll.OutfitColor();
                Garment("Outfit", *pDoll.Outfit(), *pDoll.OutfitColor(), secondary);
            }
            break;
        case Family::Sweater:
            if (pDoll.Sweater() && pDoll.SweaterColor()) {
                const OutfitColorScriptableObject& secondary =
                    pDoll.SecondarySweaterColor() ? *pDoll.SecondarySweaterColor() : *pDoll.SweaterColor();
                Garment("Sweater", *pDoll.Sweater(), *pDoll.SweaterColor(), secondary);
            }
            break;
        case Family::Glasses:
            if (pDoll.Glasses()) {
                GlassesPictures(*pDoll.Glasses());
                Tint(std::string("GlassesShade") + G(), ShadeOf(pDoll));
            }
            break;
        case Family::Necklace:
            if (pDoll.Necklace()) Necklace(*pDoll.Necklace());
            // The place is set even when the necklace slot is empty, so the container is already
            // right when a necklace is added later.
            PlaceNecklace(pDoll.NecklaceBelow());
            break;
        case Family::Earrings:
            // Special earrings need the flag, the earring and its colour. If any of them is
            // lacking, the normal earrings are shown instead, provided the doll has them.
            if (pDoll.UsingSpecialEarring() && pDoll.SpecialEarring() && pDoll.SpecialEarringColor()) {
                SpecialEarring(*pDoll.SpecialEarring(), *pDoll.SpecialEarringColor());
            } else if (pDoll.Earrings()) {
                Earrings(*pDoll.Earrings());
            }
            // Repeated here although Hair has done it, because this family can be dressed alone
            // and the ears must still follow the hairstyle. The hairstyle may be null.
            FitEarrings(pDoll.Hairstyle().Get());
            break;
        case Family::Freckles:
            if (pDoll.Freckles()) {
                Freckles(*pDoll.Freckles(), pDoll.FrecklesTransparency(), pDoll.FrecklesMaskActive(),
                         pDoll.FrecklesMaskTransparency());
            }
            break;
        case Family::FunFilter:
            if (pDoll.FunFilter()) FunFilter(*pDoll.FunFilter());
            break;
        case Family::HolidayFilter:
            if (pDoll.HolidayFilter()) HolidayFilter(*pDoll.HolidayFilter());
            break;
        case Family::Mask:
            if (pDoll.Mask()) Mask(*pDoll.Mask());
            break;
        case Family::Background:
            // A doll with a custom background keeps whatever the layer shows; Background itself
            // makes no such check and would overwrite it.
            if (pDoll.Background() && !pDoll.UsingCustomBackground()) Background(*pDoll.Background());
            break;
    }
}

void StageDresser::Dress(const DollScriptableObject& pDoll) {
    for (Family family : ALL_FAMILIES) {
        DressFamily(family, pDoll);
    }
}

}  // namespace figurio

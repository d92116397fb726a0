/*
 * Copies sprites, tints and visibility from the stage's layers to the layers of the same name in
 * the picture stage. Bind indexes both trees by object name and checks that the needed layers and
 * groups exist; it has to succeed before Mirror is called. Mirror first runs GenderStep, which
 * shows the doll's groups and fills the table of gender-neutral pairs, then one method per layer
 * family. Those methods build layer names from the role, zone, side and gender lists below, so the
 * lists, the name builders and the object names in the trees must agree letter for letter.
 */
#include "picture/PictureLayerMirror.h"


#include "content/StageDresser.h"
#include "engine/core/Log.h"
#include "engine/ui/BlendModeEffect.h"
#include "engine/ui/Mask.h"

namespace figurio {

namespace {

using Pair = PictureLayerMirror::Pair;

// These endings must match the strings that Mirror builds from the doll's gender, since both are
// used to form layer names.
const char* const GENDERS[] = {"Female", "Male"};
const char* const SIDES[] = {"Left", "Right"};
// Shared by outfits and sweaters in both zones, so a role added here is required by Bind for each
// of them and for both genders.
const char* const OUTFIT_ROLES[] = {"Skin", "Main", "Shadow", "Darker", "Highlights", "Outlines", "Textures", "Still"};
// Used in two ways: alone as a full layer name, such as "Hairs", and after "Eyebrows" as a neutral
// name, such as "EyebrowsHairs".
const char* const EYEBROW_ROLES[] = {"Hairs", "HairsHighlight", "HairsShadow", "Shape", "ShapeHighlight", "ShapeShadow"};
const char* const SPECIAL_EARRING_ROLES[] = {"Main", "Darker", "Still", "Outline", "Multiply"};
const char* const MALE_MOUTH_DETAILS[] = {"MaleMouthMain", "MaleMouthShadows", "MaleMouthHighlights",
                                          "MaleMouthOutlines", "MaleMouthDarker"};
const char* const BEARD_FOLLOWERS[] = {"BeardBlur", "BeardMain", "BeardShadows", "BeardDarker", "BeardHighlights",
                                       "BeardOutlines"};
const char* const HAIRSTYLE_LAYERS[] = {"HairstyleBack", "HairstyleSkin", "HairstyleBlur", "HairstyleMain", "HairstyleShadows",
                                        "HairstyleDarker", "HairstyleHighlights", "HairstyleOutlines", "HairstyleStill"};
const char* const HAT_BLENDED[] = {"HatMultiply", "HatSoftlight"};
const char* const HAT_PLAIN[] = {"HatMain", "HatShadows", "HatDarker", "HatHighlights", "HatOutlines"};
// Eye layers that take the stage's tint, one per side.
const char* const EYE_TINTED[] = {"EyesBase", "EyesHighlights", "EyesOutline", "EyesReflection"};

// The copy rules of the family table (stage layer s, picture layer p).
void CopySprite(const Pair& pPair) { pPair.screenshot->SetSprite(pPair.current->GetSprite()); }
// Like the other copy rules, this reads both sides without a check, so callers test IsSet first.
void CopyTint(const Pair& pPair) { pPair.screenshot->SetColor(pPair.current->GetColor()); }
void CopyShown(const Pair& pPair) { pPair.screenshot->SetEnabled(pPair.current->Enabled()); }
// For a hidden stage layer only the hidden state is copied; the picture layer keeps its earlier
// sprite and tint, which do not show while it is disabled.
void CopyIfShown(const Pair& pPair) {
    if (pPair.current->Enabled()) {
        CopySprite(pPair);
        CopyTint(pPair);
    }
    CopyShown(pPair);
}
// The effect follows the stage image's enabled flag; the state of the stage's own effect is not
// read.
void CopyBlend(const Pair& pPair) {
    PictureLayerMirror::SetBlendEffectStatus(pPair.screenshot.Get(), pPair.current->Enabled());
}
// Turns the image's enabled flag into the active state of the whole picture object, whatever the
// active state of the stage object is.
void CopyActive(const Pair& pPair) { pPair.screenshot->GetGameObject().SetActive(pPair.current->Enabled()); }
// Visibility comes from the sprite alone here, so a stage layer that has a sprite but is disabled
// still shows in the picture.
void CopyHasSprite(const Pair& pPair) { pPair.screenshot->SetEnabled(pPair.current->GetSprite() != nullptr); }

std::string Bool(bool pValue) { return pValue ? "true" : "false"; }

void CollectByName(engine::GameObject& pObject,
                   std::map<std::string, engine::Handle<engine::GameObject>, std::less<>>& pObjects) {
    // The first object of a name, depth first, as a path lookup would find it.
    pObjects.try_emplace(pObject.Name(), &pObject);
    // Children come after their parent, and try_emplace keeps an existing entry, so a later object
    // with a repeated name is never reached by name.
    for (size_t i = 0; i < pObject.ChildCount(); ++i) {
        CollectByName(*pObject.GetChild(i), pObjects);
    }
}

std::vector<std::string> RequiredGroupNames() {
    std::vector<std::string> names;
    // The picture shows and hides the same gender groups as the stage, from the dresser's table.
    for (const StageDresser::GenderGroups& row : StageDresser::GroupTable()) {
        for (std::string_view group : {row.female, row.male}) {
            // A row may name a group for one gender only; the empty name is left out, or Bind
            // would look for a group without a name.
            if (!group.empty()) names.emplace_back(group);
        }
    }
    for (const char* gender : GENDERS) {
        names.push_back(std::string("NormalEarringsContainer") + gender);
        names.push_back(std::string("SpecialEarringsContainer") + gender);
    }
    return names;
}

}  // namespace

// Bind demands each name listed here in both trees, so a layer added to this list must exist in
// the stage and in the picture stage.
std::vector<std::string> PictureLayerMirror::BoundPairNames() {
    std::vector<std::string> names = {"FemaleMouth", "MaleMouthBlack", "BeardSkin", "Skin", "EarsMask", "EarsMaskHair"};
    for (const char* name : MALE_MOUTH_DETAILS) names.push_back(name);
    for (const char* name : BEARD_FOLLOWERS) names.push_back(name);
    for (const char* name : HAIRSTYLE_LAYERS) names.push_back(name);
    for (const char* name : HAT_BLENDED) names.push_back(name);
    for (const char* name : HAT_PLAIN) names.push_back(name);
    for (const char* role : EYEBROW_ROLES) names.push_back(role);
    // This layer has no male counterpart and is not among the outfit roles, so it is listed by
    // hand, as the female branch of MirrorOutfits also names it.
    names.push_back("PrimaryOutfitMultiplyTextureFemale");
    for (const char* gender : GENDERS) {
        const std::string g = gender;
        // Two zones, eight roles and two garments give 32 names per gender, for example
        // "SecondarySweaterMainMale".
        for (const char* zone : {"Primary", "Secondary"}) {
            for (const char* role : OUTFIT_ROLES) {
                names.push_back(zone + std::string("Outfit") + role + g);
                names.push_back(zone + std::string("Sweater") + role + g);
            }
        }
        names.push_back("Freckles" + g);
        names.push_back("FrecklesMask" + g);
        for (const char* side : SIDES) {
            for (const char* role : SPECIAL_EARRING_ROLES) {
                // Here the side follows the gender, as in "SpecialEarringsMainFemaleLeft", while
                // the eye layers put the side first, as in "EyesBaseLeftFemale". MirrorEarrings
                // builds its names in the same order.
                names.push_back("SpecialEarrings" + std::string(role) + g + side);
            }
        }
    }
    // The 30 neutral names would give 60 with both genders; "EyesShadowsMale",
    // "EyesShadowsLeftFemale" and "EyesShadowsRightFemale" are skipped, which leaves 57.
    for (const std::string& neutral : NeutralPairNames()) {
        for (const char* gender : GENDERS) {
            // The eyes have one shadows layer for a female doll and one per side for a male one.
            if ((neutral == "EyesShadows" && std::string_view(gender) == "Male") ||
                (neutral.starts_with("EyesShadows") && neutral != "EyesShadows" && std::string_view(gender) == "Female")) {
                continue;
            }
            names.push_back(neutral + gender);
        }
    }
    return names;
}

// Holds both forms of the eye shadows, the single one and the one per side, so for either gender
// some entries name layers that Bind does not require.
std::vector<std::string> PictureLayerMirror::NeutralPairNames() {
    std::vector<std::string> names = {"EyesWhite", "EyesPupils", "EyesShadows", "EyesSpeculars"};
    for (const char* role : {"EyesBase", "EyesHighlights", "EyesOutline", "EyesShadows", "EyesReflection"}) {
        for (const char* side : SIDES) {
            names.push_back(std::string(role) + side);
        }
    }
    names.push_back("Eyelashes");
    for (const char* role : EYEBROW_ROLES) names.push_back(std::string("Eyebrows") + role);
    for (const char* name : {"EarringsR", "EarringsL", "Necklace", "NecklaceShadow", "Glasses", "GlassesMultiply",
                             "GlassesLinearlight", "GlassesSoftlight", "GlassesShade"}) {
        names.push_back(name);
    }
    return names;
}

// A null image is accepted because callers pass the content of a handle directly.
void PictureLayerMirror::SetBlendEffectStatus(engine::Image* pImage, bool pStatus) {
    if (pImage == nullptr) {
        return;
    }
    if (auto* effect = pImage->GetComponent<engine::BlendModeEffect>()) {
        effect->SetEnabled(pStatus);
    }
}

engine::Status PictureLayerMirror::Bind(engine::GameObject& pStage, engine::GameObject& pPictureStage) {
    // Clearing first allows binding again to other trees; the neutral pairs go too, as they would
    // still point into the old ones.
    _stageObjects.clear();
    _pictureObjects.clear();
    _neutral.clear();
    CollectByName(pStage, _stageObjects);
    CollectByName(pPictureStage, _pictureObjects);
    for (const std::string& name : BoundPairNames()) {
        // The stage is checked before the picture stage for each name, and an object without an
        // Image counts as a missing layer.
        for (const auto* objects : {&_stageObjects, &_pictureObjects}) {
            auto found = objects->find(name);
            if (found == objects->end() || found->second->GetComponent<engine::Image>() == nullptr) {
                const bool stage = objects == &_stageObjects;
                return engine::MakeError("The " + std::string(stage ? "stage" : "picture stage") + " has no layer '" + name + "'");
            }
        }
    }
    // Groups are looked up in the picture stage only, because that is the tree whose groups this
    // class switches.
    for (const std::string& name : RequiredGroupNames()) {
        if (!PictureObject(name)) {
            return engine::MakeError("The picture stage has no group '" + name + "'");
        }
    }
    return {};
}

engine::GameObject* PictureLayerMirror::PictureObject(std::string_view pName) const {
    // The map's transparent comparison lets a string_view be looked up without building a string.
    auto found = _pictureObjects.find(pName);
    return found == _pictureObjects.end() ? nullptr : found->second.Get();
}

engine::GameObject* PictureLayerMirror::StageObject(std::string_view pName) const {
    auto found = _stageObjects.find(pName);
    return found == _stageObjects.end() ? nullptr : found->second.Get();
}

// Each side is filled on its own, so a pair may come back with one side or none set; IsSet tells
// the usable ones apart.
PictureLayerMirror::Pair PictureLayerMirror::Bound(std::string_view pName) const {
    Pair pair;
    if (engine::GameObject* stage = StageObject(pName)) pair.current = stage->GetComponent<engine::Image>();
    if (engine::GameObject* picture = PictureObject(pName)) pair.screenshot = picture->GetComponent<engine::Image>();
    return pair;
}

PictureLayerMirror::Pair PictureLayerMirror::GetPair(std::string_view pName) const {
    // The neutral table wins over the scene names. Before the first Mirror after a Bind it is
    // empty, so a neutral name is then looked up as a plain object name.
    auto neutral = _neutral.find(pName);
    return neutral != _neutral.end() ? neutral->second : Bound(pName);
}

// A group that is missing is skipped, and the other one is still switched.
void PictureLayerMirror::ShowGroups(const std::string& pShown, const std::string& pHidden) {
    if (engine::GameObject* shown = PictureObject(pShown)) shown->SetActive(true);
    if (engine::GameObject* hidden = PictureObject(pHidden)) hidden->SetActive(false);
}

void PictureLayerMirror::GenderStep(Doll::Gender pGender) {
    const bool female = pGender == Doll::Gender::Female;
    const std::string g = female ? "Female" : "Male";
    if (female) {
        engine::Log("SCREENSHOT: CURRENT DOLL IS FEMALE");
    } else {
        engine::Log("SCREENSHOT: CURRENT DOLL IS MALE");
        engine::GameObject* eyesWhite = PictureObject("EyesWhiteMale");
        engine::Log("Screenshot eyes white: " + (eyesWhite ? eyesWhite->Name() : std::string("none")));
        engine::Log("Screenshot eyes white null: " + Bool(eyesWhite == nullptr));
    }
    // The dresser gets a lookup into the picture stage, so the gender groups are switched there
    // and not in the editor's stage.
    StageDresser::ShowGenderGroups([this](std::string_view pName) { return PictureObject(pName); }, pGender);
    _neutral.clear();
    for (const std::string& name : NeutralPairNames()) {
        // For a male doll "EyesBaseLeft" now leads to "EyesBaseLeftMale". Pairs from the last
        // doll's gender are dropped, and a name without a layer for this gender is stored unset,
        // for the family methods to skip.
        _neutral[name] = Bound(name + g);
    }
}

// The female primary outfit has its own rule: its sprites are copied even from hidden layers and
// only some roles take a tint. The female secondary outfit and both male zones copy sprite and
// tint only from shown layers.
void PictureLayerMirror::MirrorOutfits(Doll::Gender pGender) {
    auto blended = [](std::string_view pRole) { return pRole == "Skin" || pRole == "Textures"; };
    if (pGender == Doll::Gender::Female) {
        for (const char* role : {"Skin", "Main", "Shadow", "Darker", "Highlights", "Outlines", "Textures", "MultiplyTexture", "Still"}) {
            const Pair pair = Bound(std::string("PrimaryOutfit") + role + "Female");
            if (!pair.IsSet()) continue;
            const std::string_view r = role;
            CopySprite(pair);
            // The skin, texture, multiply and still layers are left out, so they keep the tint
            // they have in the picture stage.
            if (r == "Main" || r == "Shadow" || r == "Darker" || r == "Highlights" || r == "Outlines") CopyTint(pair);
            CopyShown(pair);
            if (blended(r) || r == "MultiplyTexture") CopyBlend(pair);
        }
        for (const char* role : OUTFIT_ROLES) {
            const Pair pair = Bound(std::string("SecondaryOutfit") + role + "Female");
            if (!pair.IsSet()) continue;
            CopyIfShown(pair);
            if (blended(role)) CopyBlend(pair);
        }
        return;
    }
    for (const char* zone : {"Primary", "Secondary"}) {
        for (const char* role : OUTFIT_ROLES) {
            const Pair pair = Bound(zone + std::string("Outfit") + role + "Male");
            const bool primary = std::string_view(zone) == "Primary";
            if (primary && std::string_view(role) == "Skin" && pair.IsSet()) engine::Log("Primary skin different from null!");
            if (primary && std::string_view(role) == "Main") {
                engine::Log(pair.IsSet() ? "Primary Main different from null!" : "Primary Main is null!");
            }
            if (!pair.IsSet()) continue;
            CopyIfShown(pair);
            if (blended(role)) CopyBlend(pair);
        }
    }
}

// Both genders use the rule of the male outfits here; the gender only selects the layers through
// the name's ending.
void PictureLayerMirror::MirrorSweaters(const std::string& pGender) {
    for (const char* zone : {"Primary", "Secondary"}) {
        for (const char* role : OUTFIT_ROLES) {
            const Pair pair = Bound(zone + std::string("Sweater") + role + pGender);
            const bool primary = std::string_view(zone) == "Primary";
            if (primary && std::string_view(role) == "Skin" && pair.IsSet()) engine::Log("Primary skin different from null!");
            if (primary && std::string_view(role) == "Main") {
                engine::Log(pair.IsSet() ? "Primary Main different from null!" : "Primary Main is null!");
            }
            if (!pair.IsSet()) continue;
            CopyIfShown(pair);
            if (std::string_view(role) == "Skin" || std::string_view(role) == "Textures") CopyBlend(pair);
        }
    }
}

void PictureLayerMirror::MirrorFacePartsBeforeGlasses(Doll::Gender pGender) {
    const std::string g = pGender == Doll::Gender::Female ? "Female" : "Male";
    for (const std::string& name : {"Freckles" + g, "FrecklesMask" + g}) {
        const Pair pair = Bound(name);
        if (!pair.IsSet()) continue;
        CopySprite(pair);
        CopyTint(pair);
        // Freckles follow the object's own active flag instead of the image's enabled flag, which
        // the other families read.
        pair.screenshot->GetGameObject().SetActive(pair.current->GetGameObject().ActiveSelf());
    }
    if (pGender == Doll::Gender::Female) {
        // The female mouth takes the sprite only; its tint and visibility in the picture stay as
        // they are. The male mouth and beard layers below are not touched for a female doll.
        if (const Pair mouth = Bound("FemaleMouth"); mouth.IsSet()) CopySprite(mouth);
        return;
    }
    if (const Pair black = Bound("MaleMouthBlack"); black.IsSet()) {
        if (black.current->Enabled()) {
            CopySprite(black);
        } else {
            black.screenshot->SetEnabled(false);
        }
        CopyTint(black);
    }
    for (const char* name : MALE_MOUTH_DETAILS) {
        if (const Pair pair = Bound(name); pair.IsSet()) {
            CopySprite(pair);
            CopyTint(pair);
        }
    }
    // The beard's skin layer carries a blend effect, so image and effect are switched together;
    // the other beard layers follow by the plain rule.
    if (const Pair skin = Bound("BeardSkin"); skin.IsSet()) {
        if (skin.current->Enabled()) {
            SetBlendEffectStatus(skin.screenshot.Get(), true);
            skin.screenshot->SetEnabled(true);
            CopySprite(skin);
            CopyTint(skin);
        } else {
            SetBlendEffectStatus(skin.screenshot.Get(), false);
            skin.screenshot->SetEnabled(false);
        }
    }
    for (const char* name : BEARD_FOLLOWERS) {
        if (const Pair pair = Bound(name); pair.IsSet()) CopyIfShown(pair);
    }
}

void PictureLayerMirror::MirrorGlasses() {
    // These layers take no tint, unlike the shade below, and have a blend effect to switch as
    // well.
    for (const char* name : {"GlassesMultiply", "GlassesLinearlight", "GlassesSoftlight"}) {
        const Pair pair = GetPair(name);
        if (!pair.IsSet()) continue;
        CopyBlend(pair);
        if (pair.current->Enabled()) CopySprite(pair);
        CopyShown(pair);
        // Image and object both follow the same flag, so an object left inactive by an earlier
        // copy comes back once the stage layer is shown.
        CopyActive(pair);
    }
    if (const Pair shade = GetPair("GlassesShade"); shade.IsSet()) {
        CopyIfShown(shade);
        CopyActive(shade);
    }
    if (const Pair glasses = GetPair("Glasses"); glasses.IsSet()) {
        if (glasses.current->Enabled()) CopySprite(glasses);
        CopyShown(glasses);
        CopyActive(glasses);
    }
}

// Only the kind of earring in use is copied. The other kind keeps its old content, since
// FixEarringContainers has already switched the containers.
void PictureLayerMirror::MirrorEarrings(const std::string& pGender, bool pUsingSpecialEarring) {
    if (pUsingSpecialEarring) {
        for (const char* side : SIDES) {
            for (const char* role : SPECIAL_EARRING_ROLES) {
                if (const Pair pair = Bound("SpecialEarrings" + std::string(role) + pGender + side); pair.IsSet()) {
                    CopySprite(pair);
                    CopyTint(pair);
                }
            }
        }
        return;
    }
    // Normal earrings come through the neutral pairs, so GenderStep must have run for this doll.
    for (const char* name : {"EarringsR", "EarringsL"}) {
        if (const Pair pair = GetPair(name); pair.IsSet()) {
            CopySprite(pair);
            CopyShown(pair);
        }
    }
}

void PictureLayerMirror::MirrorEyes(Doll::Gender pGender) {
    const Pair white = GetPair("EyesWhite");
    // Logged before any IsSet test, so that an unset side can be seen in the log.
    engine::Log("Screenshot eyes white null: " + Bool(!white.screenshot));
    engine::Log("Current eyes white null: " + Bool(!white.current));
    std::vector<std::string> sprited = {"EyesWhite", "EyesPupils", "EyesSpeculars"};
    // A female doll has one shadows layer, which takes a sprite; a male doll has one per side, and
    // these take only the tint below.
    if (pGender == Doll::Gender::Female) sprited.push_back("EyesShadows");
    for (const std::string& name : sprited) {
        if (const Pair pair = GetPair(name); pair.IsSet()) CopySprite(pair);
    }
    std::vector<std::string> tinted(std::begin(EYE_TINTED), std::end(EYE_TINTED));
    if (pGender == Doll::Gender::Male) tinted.push_back("EyesShadows");
    for (const std::string& role : tinted) {
        for (const char* side : SIDES) {
            if (const Pair pair = GetPair(role + side); pair.IsSet()) CopyTint(pair);
        }
    }
}

void PictureLayerMirror::MirrorFacePartsAfterEyes() {
    if (const Pair skin = Bound("Skin"); skin.IsSet()) CopySprite(skin);
    if (const Pair lashes = GetPair("Eyelashes"); lashes.IsSet()) {
        // Lashes show only when the stage layer is enabled and has a sprite; a missing sprite
        // hides them even if the layer is enabled.
        if (!lashes.current->GetSprite() || !lashes.current->Enabled()) {
            lashes.screenshot->SetEnabled(false);
        } else {
            lashes.screenshot->SetEnabled(true);
            CopySprite(lashes);
        }
    }
    for (const char* role : EYEBROW_ROLES) {
        // Each role names two layers: for "Hairs" the gendered one behind "EyebrowsHairs" and the
        // one simply called "Hairs". Both get the same treatment.
        for (const Pair& pair : {GetPair(std::string("Eyebrows") + role), Bound(role)}) {
            if (pair.IsSet()) {
                CopySprite(pair);
                CopyTint(pair);
            }
        }
    }
    const Pair shadow = GetPair("NecklaceShadow");
    const Pair necklace = GetPair("Necklace");
    // Both pairs are needed, because the shadow's visibility is taken from the necklace; the
    // enabled flag of the stage's shadow layer is not read.
    if (shadow.IsSet() && necklace.IsSet()) {
        CopySprite(shadow);
        CopySprite(necklace);
        if (necklace.current->Enabled()) {
            SetBlendEffectStatus(shadow.screenshot.Get(), true);
            shadow.screenshot->SetEnabled(true);
            necklace.screenshot->SetEnabled(true);
        } else {
            necklace.screenshot->SetEnabled(false);
            SetBlendEffectStatus(shadow.screenshot.Get(), false);
            shadow.screenshot->SetEnabled(false);
            engine::Log("NECKLACE DISABLED: " + Bool(!necklace.screenshot->Enabled()));
            engine::Log("NECKLACE SHADOW DISABLED: " + Bool(!shadow.screenshot->Enabled()));
        }
    }
}

void PictureLayerMirror::MirrorHairAndHat() {
    for (const char* name : HAIRSTYLE_LAYERS) {
        const Pair pair = Bound(name);
        if (!pair.IsSet()) continue;
        CopySprite(pair);
        CopyTint(pair);
        // Hair shows whenever there is a sprite, so a hairstyle that lacks a layer leaves that
        // picture layer disabled.
        CopyHasSprite(pair);
        if (std::string_view(name) == "HairstyleSkin") {
            // The blend effect of the skin layer is tied to the sprite as well, so that it
            // switches together with the image.
            SetBlendEffectStatus(pair.screenshot.Get(), pair.current->GetSprite() != nullptr);
        }
    }
    // The back hair inside the ears mask is drawn like the hair layers.
    if (const Pair hair = Bound("EarsMaskHair"); hair.IsSet()) {
        CopySprite(hair);
        CopyTint(hair);
        CopyShown(hair);
    }
    if (const Pair ears = Bound("EarsMask"); ears.IsSet()) {
        auto* stageMask = ears.current->GetComponent<engine::Mask>();
        auto* pictureMask = ears.screenshot->GetComponent<engine::Mask>();
        // A stage object without a Mask counts as not masking, the same as one whose Mask is
        // disabled.
        const bool masking = stageMask != nullptr && stageMask->Enabled();
        if (masking) {
            CopySprite(ears);
            ears.screenshot->SetEnabled(true);
        } else {
            ears.screenshot->SetEnabled(false);
        }
        // The picture's mask is switched along with its image; a picture object without a Mask is
        // left at that.
        if (pictureMask) pictureMask->SetEnabled(masking);
    }
    // The blended hat layers follow the same rule as the plain ones below, plus the blend effect.
    for (const char* name : HAT_BLENDED) {
        if (const Pair pair = Bound(name); pair.IsSet()) {
            CopyIfShown(pair);
            CopyBlend(pair);
            CopyActive(pair);
        }
    }
    for (const char* name : HAT_PLAIN) {
        if (const Pair pair = Bound(name); pair.IsSet()) {
            CopyIfShown(pair);
            CopyActive(pair);
        }
    }
}

void PictureLayerMirror::FixEarringContainers(const std::string& pGender, const std::string& pOther,
                                              bool pUsingSpecialEarring) {
    ShowGroups("Earrings" + pGender, "Earrings" + pOther);
    for (const char* gender : GENDERS) {
        if (engine::GameObject* normal = PictureObject(std::string("NormalEarringsContainer") + gender)) {
            // The normal containers of both genders get the same state, while a special container
            // is shown only for the doll's gender. With special earrings on a male doll, only
            // "SpecialEarringsContainerMale" of the four ends up active.
            normal->SetActive(!pUsingSpecialEarring);
        }
        if (engine::GameObject* special = PictureObject(std::string("SpecialEarringsContainer") + gender)) {
            special->SetActive(pUsingSpecialEarring && pGender == gender);
        }
    }
}

void PictureLayerMirror::Mirror(Doll::Gender pGender, bool pUsingSpecialEarring) {
    const bool female = pGender == Doll::Gender::Female;
    const std::string g = female ? "Female" : "Male";
    // Has to come first: glasses, normal earrings, eyes, lashes, eyebrows and necklace read the
    // neutral pairs it sets. Without it they would be copied between the layers of the previous
    // doll's gender.
    GenderStep(pGender);
    MirrorOutfits(pGender);
    MirrorSweaters(g);
    MirrorFacePartsBeforeGlasses(pGender);
    MirrorGlasses();
    FixEarringContainers(g, female ? "Male" : "Female", pUsingSpecialEarring);
    MirrorEarrings(g, pUsingSpecialEarring);
    MirrorEyes(pGender);
    MirrorFacePartsAfterEyes();
    MirrorHairAndHat();
}

}  // namespace figurio

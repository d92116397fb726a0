#include "data/DollConversion.h"

#include <string>
#include <string_view>
#include <type_traits>

#include "data/FeatureLookup.h"
#include "engine/core/Log.h"

namespace figurio {
namespace {

std::string_view TrueFalse(bool pValue) { return pValue ? "True" : "False"; }

// Finds the first feature reference, in declaration order, that holds no asset.
struct MissingReferenceFinder {
    std::string missing;
    template <class F>
    void operator()(std::string_view pName, const F& pField) {
        if constexpr (std::is_base_of_v<engine::AssetRefBase, F>) {
            if (missing.empty() && !pField.Base()) {
                missing = pName;
            }
        }
    }
};

// The id a record stores for a feature reference; empty when it holds none.
template <class T>
std::string IdOf(const engine::AssetRef<T>& pReference) {
    return pReference ? pReference->ScriptableID() : std::string();
}

template <class T>
engine::AssetRef<T> Ref(std::shared_ptr<T> pAsset) {
    return engine::AssetRef<T>(std::move(pAsset));
}

}  // namespace

engine::Result<Doll> DollConversion::ConvertDollFromScriptable(const DollScriptableObject* pScriptableDoll) {
    engine::Log(pScriptableDoll == nullptr ? "Received doll null" : "Doll exists");
    if (pScriptableDoll == nullptr) {
        return engine::MakeError("No run-time doll to convert");
    }
    const DollScriptableObject& d = *pScriptableDoll;
    engine::Log("Loading doll: " + d.Name());
    engine::Log(std::string("Scriptable doll is using custom background? ") +
                std::string(TrueFalse(d.UsingCustomBackground())));
    MissingReferenceFinder finder;
    // Visiting only reads the fields.
    const_cast<DollScriptableObject&>(d).VisitFields(finder);
    const std::string& missing = finder.missing;
    if (!missing.empty()) {
        engine::LogError("Cannot convert doll " + d.Name() + ": " + missing + " is not set");
        return engine::MakeError("The run-time doll " + d.Name() + " has no " + missing);
    }
    Doll record(
        d.DollGender(),
        d.Id(),
        d.DollName(),
        d.Picture(),
        IdOf(d.Skin()),
        IdOf(d.Eyes()),
        IdOf(d.Eyelashes()),
        IdOf(d.EyebrowsStyle()),
        IdOf(d.EyebrowsColor()),
        IdOf(d.Mouth()),
        IdOf(d.Hairstyle()),
        IdOf(d.HairstyleColor()),
        IdOf(d.Outfit()),
        IdOf(d.OutfitColor()),
        IdOf(d.Sweater()),
        IdOf(d.SweaterColor()),
        IdOf(d.Freckles()),
        IdOf(d.Glasses()),
        IdOf(d.Necklace()),
        IdOf(d.Earrings()),
        IdOf(d.FunFilter()),
        IdOf(d.Background()),
        d.NecklaceBelow(),
        d.Moles(),
        d.FrecklesMaskActive(),
        d.FrecklesTransparency(),
        d.FrecklesMaskTransparency(),
        d.UsingCustomBackground(),
        d.CustomBackgroundPath(),
        d.CustomBackgroundScale(),
        d.CustomBackgroundPosition(),
        d.CustomBackgroundSizeDelta(),
        d.BackgroundBlur(),
        d.BackgroundRotation(),
        IdOf(d.Beard()),
        IdOf(d.BeardColor()),
        IdOf(d.SecondaryOutfitColor()),
        IdOf(d.SecondarySweaterColor()),
        IdOf(d.HatColor()),
        d.UsingSpecialEarring(),
        IdOf(d.SpecialEarring()),
        IdOf(d.SpecialEarringColor()),
        IdOf(d.GlassesShadeColor()),
        d.GlassesShadeTransparency(),
        IdOf(d.LeftEye()),
        IdOf(d.RightEye()),
        IdOf(d.HolidayFilter()),
        IdOf(d.Mask()));
    engine::Log("converted doll: " + record.ToJson());
    engine::Log(std::string("Converted Doll is using custom background? ") +
                std::string(TrueFalse(record.UsingCustomBackground())));
    return record;
}

DollConversion::LoadOutcome DollConversion::FillFromRecord(const Doll& pRecord,
                                                           const FeatureSources& pSources,
                                                           DollScriptableObject& pWorking) {
    using L = FeatureLookup;
    const Doll& r = pRecord;
    DollScriptableObject& w = pWorking;
    LoadOutcome outcome;

    w.SetId(r.Id());
    w.SetDollGender(r.DollGender());
    w.SetDollName(r.DollName());
    w.SetPicture(r.Picture());

    w.SetSkin(Ref(L::FindFirst(pSources.skins, r.SkinID())));
    w.SetEyes(Ref(L::FindFirst(pSources.eyes, r.EyesID())));
    w.SetEyelashes(Ref(L::FindFirst(pSources.eyelashes, r.EyelashesID())));
    w.SetEyebrowsStyle(Ref(L::FindFirst(pSources.eyebrowsStyles, r.EyebrowsStyleID())));
    w.SetMouth(Ref(L::FindFirst(pSources.mouths, r.MouthID())));
    w.SetFreckles(Ref(L::FindFirst(pSources.freckles, r.FrecklesID())));
    w.SetBackground(Ref(L::FindFirst(pSources.backgrounds, r.BackgroundID())));
    w.SetFunFilter(Ref(L::FindFirst(pSources.funFilters, r.FunFilterID())));
    w.SetHairstyle(Ref(L::FindFirst(pSources.hairstyles, r.HairstyleID())));
    w.SetEyebrowsColor(Ref(L::FindFirst(pSources.eyebrowsColors, r.EyebrowsColorID())));
    w.SetHairstyleColor(Ref(L::FindFirst(pSources.hairstyleColors, r.HairstyleColorID())));

    w.SetGlasses(Ref(L::FindVariant(pSources.glassesTypes, r.GlassesID(),
                                    [](const GlassesTypeScriptableObject& pType) -> const auto& {
                                        return pType.Glasses();
                                    })));
    w.SetNecklace(Ref(L::FindVariant(pSources.necklaceTypes, r.NecklaceID(),
                                     [](const NecklaceTypeScriptableObject& pType) -> const auto& {
                                         return pType.Necklaces();
                                     })));
    w.SetEarrings(Ref(L::FindVariant(pSources.earringsTypes, r.EarringsID(),
                                     [](const EarringsTypeScriptableObject& pType) -> const auto& {
                                         return pType.Earrings();
                                     })));

    w.SetHatColor(Ref(L::FindFirstOr(pSources.hatColors, r.HatColorID(), pSources.emptyHatColor)));
    w.SetOutfit(Ref(L::FindFirstOr(pSources.outfits, r.OutfitID(), pSources.defaultFemaleOutfit)));
    w.SetSweater(Ref(L::FindFirstOr(pSources.sweaters, r.SweaterID(), pSources.defaultSweater)));
    w.SetOutfitColor(
        Ref(L::FindFirstOr(pSources.outfitColors, r.OutfitColorID(), pSources.emptyOutfitColor)));
    w.SetSecondaryOutfitColor(Ref(
        L::FindFirstOr(pSources.outfitColors, r.SecondaryOutfitColorID(), pSources.emptyOutfitColor)));
    w.SetSweaterColor(
        Ref(L::FindFirstOr(pSources.sweaterColors, r.SweaterColorID(), pSources.emptySweaterColor)));
    w.SetSecondarySweaterColor(Ref(L::FindFirstOr(pSources.sweaterColors, r.SecondarySweaterColorID(),
                                                  pSources.emptySweaterColor)));

    if (r.DollGender() == Doll::Gender::Male) {
        w.SetBeard(Ref(L::FindFirst(pSources.beards, r.BeardID())));
        w.SetBeardColor(
            Ref(L::FindFirstOr(pSources.beardColors, r.BeardColorID(), pSources.defaultBeardColor)));
    } else {
        w.SetBeard(Ref(pSources.defaultBeard));
        w.SetBeardColor(Ref(pSources.defaultBeardColor));
        outcome.hideBeardPanel = true;
    }

    w.SetMoles(r.Moles());
    w.SetNecklaceBelow(r.NecklaceBelow());
    w.SetFrecklesMaskActive(r.FrecklesMaskActive());
    w.SetFrecklesTransparency(r.FrecklesTransparency());
    w.SetFrecklesMaskTransparency(r.FrecklesMaskTransparency());
    w.SetUsingCustomBackground(r.UsingCustomBackground());
    w.SetCustomBackgroundPath(r.CustomBackgroundPath());
    w.SetCustomBackgroundPosition(r.CustomBackgroundPosition());
    w.SetCustomBackgroundScale(r.CustomBackgroundScale());
    w.SetBackgroundBlur(r.BackgroundBlur());
    w.SetBackgroundRotation(r.BackgroundRotation());
    w.SetCustomBackgroundSizeDelta(r.CustomBackgroundSizeDelta());
    w.SetUsingSpecialEarring(r.UsingSpecialEarring());
    w.SetGlassesShadeTransparency(r.GlassesShadeTransparency());

    if (auto eye = L::FindFirst(pSources.eyes, r.LeftEyeID())) {
        w.SetLeftEye(Ref(std::move(eye)));
    }
    if (auto eye = L::FindFirst(pSources.eyes, r.RightEyeID())) {
        w.SetRightEye(Ref(std::move(eye)));
    }
    if (auto earring = L::FindLast(pSources.specialEarrings, r.SpecialEarringID())) {
        w.SetSpecialEarring(Ref(std::move(earring)));
    }
    if (auto color = L::FindLast(pSources.specialEarringColors, r.SpecialEarringColorID())) {
        w.SetSpecialEarringColor(Ref(std::move(color)));
    }
    if (auto shade = L::FindFirst(pSources.shadeColors, r.GlassesShadeColorID())) {
        w.SetGlassesShadeColor(Ref(std::move(shade)));
    }
    if (auto mask = L::FindFirst(pSources.masks, r.MaskID())) {
        w.SetMask(Ref(std::move(mask)));
    }
    w.SetHolidayFilter(Ref(L::FindFirst(pSources.holidayFilters, r.HolidayFilterID())));

    // Run after every panel has been applied: a doll left without these takes the default
    // doll's, so an older record without the fields still shows them.
    if (pSources.defaultDoll) {
        if (!w.Mask()) {
            w.SetMask(pSources.defaultDoll->Mask());
        }
        if (!w.HolidayFilter()) {
            w.SetHolidayFilter(pSources.defaultDoll->HolidayFilter());
        }
    }
    return outcome;
}

}  // namespace figurio

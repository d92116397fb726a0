#include "editor/KeptSlots.h"

#include <string_view>

#include "data/DollScriptableObject.h"
#include "data/FeatureLookup.h"
#include "engine/core/Log.h"
#include "engine/resources/ResourceStore.h"

namespace figurio {
namespace {

using Family = StageDresser::Family;
using Folders = std::span<const std::string_view>;

// The outfit colours and the empty colour, which lives in a folder of its own.
constexpr std::string_view OUTFIT_COLORS[] = {"OutfitsColors", "OutfitsColorsEmpty"};

// Where the slots are looked up: the store, and the default doll, whose assets most records
// name, so that they need no search of their folders.
struct Sources {
    engine::ResourceStore& store;
    const DollScriptableObject* defaults;
};

// The first of the default doll's assets of class T whose id is id.
template <class T>
struct DefaultFinder {
    const std::string& id;
    std::shared_ptr<T> found;
    template <class F>
    void operator()(std::string_view, F& pField) {
        if constexpr (std::is_same_v<F, engine::AssetRef<T>>) {
            if (!found && pField && pField->ScriptableID() == id) found = pField.Shared();
        }
    }
};

// The asset of class T whose id is pId, searched folder by folder; none when nothing matches.
template <class T>
void Keep(const Sources& pSources, const std::string& pId, Folders pFolders, DollScriptableObject& pDoll,
          void (DollScriptableObject::*pSet)(engine::AssetRef<T>)) {
    // An empty id names no asset.
    if (pId.empty()) {
        (pDoll.*pSet)(engine::AssetRef<T>{});
        return;
    }
    if (pSources.defaults) {
        DefaultFinder<T> finder{pId, nullptr};
        // The visit only reads the default doll's slots.
        const_cast<DollScriptableObject*>(pSources.defaults)->VisitFields(finder);
        if (finder.found) {
            (pDoll.*pSet)(finder.found);
            return;
        }
    }
    engine::ResourceStore& store = pSources.store;
    std::shared_ptr<T> found;
    for (std::string_view folder : pFolders) {
        auto list = store.LoadAll<T>(folder);
        if (list.IsError()) {
            engine::LogError("Cannot load the assets under " + std::string(folder) + ": " + list.GetError().message);
            continue;
        }
        found = FeatureLookup::FindFirst(list.Value(), pId);
        if (found) {
            break;
        }
    }
    (pDoll.*pSet)(found);
}

template <class T>
void Keep(const Sources& pSources, const std::string& pId, std::string_view pFolder, DollScriptableObject& pDoll,
          void (DollScriptableObject::*pSet)(engine::AssetRef<T>)) {
    Keep(pSources, pId, Folders(&pFolder, 1), pDoll, pSet);
}

void FillFamily(const Sources& pStore, Family pFamily, const Doll& pRecord, DollScriptableObject& pDoll) {
    using D = DollScriptableObject;
    switch (pFamily) {
        case Family::Hair:
            Keep(pStore, pRecord.HairstyleID(), std::string_view("Hairstyles"), pDoll, &D::SetHairstyle);
            Keep(pStore, pRecord.HairstyleColorID(), std::string_view("HairstylesColors"), pDoll, &D::SetHairstyleColor);
            Keep(pStore, pRecord.HatColorID(), OUTFIT_COLORS, pDoll, &D::SetHatColor);
            break;
        case Family::Beard:
            Keep(pStore, pRecord.BeardID(), std::string_view("Beards"), pDoll, &D::SetBeard);
            Keep(pStore, pRecord.BeardColorID(), std::string_view("HairstylesColors"), pDoll, &D::SetBeardColor);
            break;
        case Family::Outfit:
            Keep(pStore, pRecord.OutfitID(), std::string_view("Outfits"), pDoll, &D::SetOutfit);
            Keep(pStore, pRecord.OutfitColorID(), OUTFIT_COLORS, pDoll, &D::SetOutfitColor);
            Keep(pStore, pRecord.SecondaryOutfitColorID(), OUTFIT_COLORS, pDoll, &D::SetSecondaryOutfitColor);
            break;
        case Family::Sweater:
            Keep(pStore, pRecord.SweaterID(), std::string_view("Sweaters"), pDoll, &D::SetSweater);
            Keep(pStore, pRecord.SweaterColorID(), OUTFIT_COLORS, pDoll, &D::SetSweaterColor);
            Keep(pStore, pRecord.SecondarySweaterColorID(), OUTFIT_COLORS, pDoll, &D::SetSecondarySweaterColor);
            break;
        case Family::Freckles:
            Keep(pStore, pRecord.FrecklesID(), std::string_view("Freckles"), pDoll, &D::SetFreckles);
            break;
        case Family::FunFilter:
            Keep(pStore, pRecord.FunFilterID(), std::string_view("Filters"), pDoll, &D::SetFunFilter);
            break;
        case Family::HolidayFilter:
            Keep(pStore, pRecord.HolidayFilterID(), std::string_view("Holiday_Filters"), pDoll, &D::SetHolidayFilter);
            break;
        case Family::Mask:
            Keep(pStore, pRecord.MaskID(), std::string_view("Masks"), pDoll, &D::SetMask);
            break;
        case Family::Background:
            Keep(pStore, pRecord.BackgroundID(), std::string_view("Backgrounds"), pDoll, &D::SetBackground);
            break;
        case Family::Skin:
        case Family::Eyes:
        case Family::Eyelashes:
        case Family::Eyebrows:
        case Family::Mouth:
        case Family::Glasses:
        case Family::Necklace:
        case Family::Earrings:
            // These families always have their panels, which look their slots up.
            break;
    }
}

}  // namespace

void KeptSlots::Fill(engine::ResourceStore& pStore, const DollScriptableObject* pDefaults, const Doll& pRecord,
                     DollScriptableObject& pDoll, std::span<const StageDresser::Family> pFamilies) {
    const Sources sources{pStore, pDefaults};
    for (Family family : pFamilies) {
        FillFamily(sources, family, pRecord, pDoll);
    }
}

}  // namespace figurio

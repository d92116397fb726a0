#pragma once

#include <memory>
#include <vector>

#include "data/Doll.h"
#include "data/DollFieldList.h"
#include "data/DollScriptableObject.h"
#include "data/EarringsTypeScriptableObject.h"
#include "data/GlassesTypeScriptableObject.h"
#include "data/NecklaceTypeScriptableObject.h"
#include "engine/core/Result.h"

namespace figurio {

// The two conversions between the run-time doll and the saved record.
class DollConversion {
public:
    template <class T>
    using List = std::vector<std::shared_ptr<T>>;

    // What the editor's panels have loaded, and each panel's fallback entries.
    struct FeatureSources {
        List<SkinScriptableObject> skins;
        List<EyesScriptableObject> eyes;
        List<EyelashesScriptableObject> eyelashes;
        List<EyebrowsStyleScriptableObject> eyebrowsStyles;
        List<EyebrowsColorScriptableObject> eyebrowsColors;
        List<MouthScriptableObject> mouths;
        List<FrecklesScriptableObject> freckles;
        List<BackgroundScriptableObject> backgrounds;
        List<FunFilterScriptableObject> funFilters;
        List<HairstyleScriptableObject> hairstyles;
        List<HairstyleColorScriptableObject> hairstyleColors;
        List<GlassesTypeScriptableObject> glassesTypes;
        List<NecklaceTypeScriptableObject> necklaceTypes;
        List<EarringsTypeScriptableObject> earringsTypes;
        List<OutfitColorScriptableObject> hatColors;
        std::shared_ptr<OutfitColorScriptableObject> emptyHatColor;
        List<OutfitScriptableObject> outfits;
        std::shared_ptr<OutfitScriptableObject> defaultFemaleOutfit;
        List<OutfitColorScriptableObject> outfitColors;
        std::shared_ptr<OutfitColorScriptableObject> emptyOutfitColor;
        List<OutfitScriptableObject> sweaters;
        std::shared_ptr<OutfitScriptableObject> defaultSweater;
        List<OutfitColorScriptableObject> sweaterColors;
        std::shared_ptr<OutfitColorScriptableObject> emptySweaterColor;
        List<BeardScriptableObject> beards;
        std::shared_ptr<BeardScriptableObject> defaultBeard;
        List<HairstyleColorScriptableObject> beardColors;
        std::shared_ptr<HairstyleColorScriptableObject> defaultBeardColor;
        List<OutfitScriptableObject> specialEarrings;
        List<OutfitColorScriptableObject> specialEarringColors;
        List<ShadeColorScriptableObject> shadeColors;
        List<MaskScriptableObject> masks;
        List<HolidayFilterScriptableObject> holidayFilters;
        // The editor's default doll for the record's gender: its mask and holiday filter fill
        // a working doll that ends up without them.
        std::shared_ptr<DollScriptableObject> defaultDoll;
    };

    struct LoadOutcome {
        // A doll that is not male shows no beard panel.
        bool hideBeardPanel = false;
    };

    // The run-time doll as a record: each feature reference becomes its asset's id. Fails,
    // with no record, when the doll is missing or one of its feature references is not set.
    static engine::Result<Doll> ConvertDollFromScriptable(const DollScriptableObject* pScriptableDoll);

    // Overwrites the working doll from the record: the values are copied, and each feature
    // slot takes an asset of the lists by the slot's lookup rule (DollFields), falling back as
    // its panel does.
    static LoadOutcome FillFromRecord(const Doll& pRecord, const FeatureSources& pSources,
                                      DollScriptableObject& pWorking);

    // The values that are not features, copied from the record into the working doll.
    static void CopyValues(const Doll& pRecord, DollScriptableObject& pWorking);

    // One feature slot of the working doll from the record, by the slot's lookup rule. pFind
    // takes the rule's match and the record's id and gives the matching asset of the panel's
    // list, or none; pFallback is the panel's fallback entry. The rule's default doll step is
    // FillFromDefaultDoll's, once every slot is filled.
    template <class Field, class Find>
    static void FillSlot(const Field& pField, const Doll& pRecord, Find&& pFind,
                         const std::shared_ptr<typename Field::Asset>& pFallback,
                         DollScriptableObject& pWorking);

    // The slots whose rule says so, and that hold no asset, take the default doll's.
    static void FillFromDefaultDoll(const DollScriptableObject& pDefault, DollScriptableObject& pWorking);
};

template <class Field, class Find>
void DollConversion::FillSlot(const Field& pField, const Doll& pRecord, Find&& pFind,
                              const std::shared_ptr<typename Field::Asset>& pFallback,
                              DollScriptableObject& pWorking) {
    const DollSlotLookup& rule = pField.lookup;
    auto& slot = pField.Of(pWorking);
    if (rule.maleOnly && pRecord.DollGender() != Doll::Gender::Male) {
        slot = pFallback;
        return;
    }
    if (auto found = pFind(rule.match, pField.Of(pRecord))) {
        slot = std::move(found);
        return;
    }
    switch (rule.miss) {
        case DollSlotLookup::Miss::None:
            slot = {};
            break;
        case DollSlotLookup::Miss::Fallback:
            slot = pFallback;
            break;
        case DollSlotLookup::Miss::Keep:
            break;
    }
}

}  // namespace figurio

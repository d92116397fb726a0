/*
 * Turns a run-time doll into a saved record, and fills a working doll from a record. Saving
 * refuses a doll with an empty feature slot, then replaces each asset by its id. Loading copies
 * the plain values, looks up each feature slot in the list its panel loaded, and lets certain
 * empty slots borrow from the default doll last. The helpers at the top pick the list and fallback
 * for a slot, while DollFields supplies the slots and their rules and FillSlot applies them.
 */
#include "data/DollConversion.h"

#include <string>
#include <string_view>
#include <type_traits>

#include "data/FeatureLookup.h"
#include "engine/core/Log.h"

namespace figurio {
namespace {

using Match = DollSlotLookup::Match;
using FeatureSources = DollConversion::FeatureSources;

// The views are of string literals, so they stay valid for the whole run.
std::string_view TrueFalse(bool pValue) { return pValue ? "True" : "False"; }

// Where one slot looks: a search of its panel's list by the rule's match, and the panel's
// fallback entry (held by the sources, so a load copies no pointer it does not store).
template <class T, class Find>
struct Candidates {
    // Holds its list by reference, so a Candidates must not outlive the sources it was made from.
    Find find;
    const std::shared_ptr<T>& fallback;
};

template <class T>
const std::shared_ptr<T>& NoFallback() {
    // Candidates keeps a reference to its fallback, so the empty pointer needs static storage; a
    // local one would be gone once this returns.
    static const std::shared_ptr<T> none;
    return none;
}

// The closure type depends on T alone, so two calls for the same asset type return the same type.
// That lets CandidatesFor choose between lists at run time with one deduced return type.
template <class T>
auto InList(const DollConversion::List<T>& pList, const std::shared_ptr<T>& pFallback = NoFallback<T>()) {
    auto find = [&pList](Match pMatch, std::string_view pId) {
        // Only Match::Last searches for the last entry; the other match values take the first.
        return pMatch == Match::Last ? FeatureLookup::FindLast(pList, pId)
                                     : FeatureLookup::FindFirst(pList, pId);
    };
    return Candidates<T, decltype(find)>{find, pFallback};
}

// Searches the variants inside each type, so the match argument is ignored. pVariants is captured
// by value because callers pass a temporary lambda, while the list of types is captured by
// reference.
template <class Type, class Variants>
auto InVariants(const DollConversion::List<Type>& pTypes, Variants pVariants) {
    auto find = [&pTypes, pVariants](Match, std::string_view pId) {
        return FeatureLookup::FindVariant(pTypes, pId, pVariants);
    };
    using T = typename decltype(find(Match::First, {}))::element_type;
    return Candidates<T, decltype(find)>{find, NoFallback<T>()};
}

// The loaded list and fallback each slot uses: by its asset type, and by its name where
// several slots share a type.
template <class Field>
auto CandidatesFor(const FeatureSources& s, const Field& pField) {
    using A = typename Field::Asset;
    // This name must agree with the run-time name in DollFields. If _beardColor were renamed there
    // alone, its slot would quietly search the hairstyle colours.
    const std::string_view slot = pField.runtimeName;
    // With if constexpr only the branch for this asset type is compiled, so each type can have its
    // own return type.
    if constexpr (std::is_same_v<A, SkinScriptableObject>) {
        return InList(s.skins);
    } else if constexpr (std::is_same_v<A, EyesScriptableObject>) {
        return InList(s.eyes);  // both eyes, and each eye alone
    } else if constexpr (std::is_same_v<A, EyelashesScriptableObject>) {
        return InList(s.eyelashes);
    } else if constexpr (std::is_same_v<A, EyebrowsStyleScriptableObject>) {
        return InList(s.eyebrowsStyles);
    } else if constexpr (std::is_same_v<A, EyebrowsColorScriptableObject>) {
        return InList(s.eyebrowsColors);
    } else if constexpr (std::is_same_v<A, MouthScriptableObject>) {
        return InList(s.mouths);
    } else if constexpr (std::is_same_v<A, FrecklesScriptableObject>) {
        return InList(s.freckles);
    } else if constexpr (std::is_same_v<A, BackgroundScriptableObject>) {
        return InList(s.backgrounds);
    } else if constexpr (std::is_same_v<A, FunFilterScriptableObject>) {
        return InList(s.funFilters);
    } else if constexpr (std::is_same_v<A, HairstyleScriptableObject>) {
        return InList(s.hairstyles);
    } else if constexpr (std::is_same_v<A, HairstyleColorScriptableObject>) {
        return slot == "_beardColor" ? InList(s.beardColors, s.defaultBeardColor) : InList(s.hairstyleColors);
    } else if constexpr (std::is_same_v<A, GlassesScriptableObject>) {
        return InVariants(
            s.glassesTypes,
            [](const GlassesTypeScriptableObject& pType) -> const auto& { return pType.Glasses(); });
    } else if constexpr (std::is_same_v<A, NecklaceScriptableObject>) {
        return InVariants(
            s.necklaceTypes,
            [](const NecklaceTypeScriptableObject& pType) -> const auto& { return pType.Necklaces(); });
    } else if constexpr (std::is_same_v<A, EarringsScriptableObject>) {
        return InVariants(
            s.earringsTypes,
            [](const EarringsTypeScriptableObject& pType) -> const auto& { return pType.Earrings(); });
    } else if constexpr (std::is_same_v<A, OutfitScriptableObject>) {
        if (slot == "_sweater") {
            return InList(s.sweaters, s.defaultSweater);
        }
        // A special earring has no fallback entry; its rule keeps the present asset on a miss.
        return slot == "_specialEarring" ? InList(s.specialEarrings)
                                         : InList(s.outfits, s.defaultFemaleOutfit);
    } else if constexpr (std::is_same_v<A, OutfitColorScriptableObject>) {
        if (slot == "_hatColor") {
            return InList(s.hatColors, s.emptyHatColor);
        }
        if (slot == "_sweaterColor" || slot == "_secondarySweaterColor") {
            return InList(s.sweaterColors, s.emptySweaterColor);
        }
        // What remains here is _outfitColor and _secondaryOutfitColor, which share one list and
        // one fallback.
        return slot == "_specialEarringColor" ? InList(s.specialEarringColors)
                                              : InList(s.outfitColors, s.emptyOutfitColor);
    } else if constexpr (std::is_same_v<A, BeardScriptableObject>) {
        return InList(s.beards, s.defaultBeard);
    } else if constexpr (std::is_same_v<A, ShadeColorScriptableObject>) {
        return InList(s.shadeColors);
    } else if constexpr (std::is_same_v<A, MaskScriptableObject>) {
        return InList(s.masks);
    } else {
        // A slot with a new asset type stops the build here until it is given a list.
        static_assert(std::is_same_v<A, HolidayFilterScriptableObject>, "a slot without a list to look in");
        return InList(s.holidayFilters);
    }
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
    // The walk can't be left early, so the first empty slot in field order is remembered and later
    // ones are passed over: with _skin and _mouth both empty, the error names _skin.
    std::string_view missing;
    DollFields::ForEachFeature([&](const auto& pField) {
        if (missing.empty() && !pField.Of(d)) {
            missing = pField.runtimeName;
        }
    });
    if (!missing.empty()) {
        engine::LogError("Cannot convert doll " + d.Name() + ": " + std::string(missing) + " is not set");
        return engine::MakeError("The run-time doll " + d.Name() + " has no " + std::string(missing));
    }
    Doll record;
    DollFields::ForEach([&](const auto& pField) {
        if constexpr (DollFields::IsFeature<decltype(pField)>) {
            // Relies on the check above, which has found each feature reference set.
            pField.Of(record) = pField.Of(d)->ScriptableID();
        } else {
            pField.Of(record) = pField.Of(d);
        }
    });
    engine::Log("converted doll: " + record.ToJson());
    engine::Log(std::string("Converted Doll is using custom background? ") +
                std::string(TrueFalse(record.UsingCustomBackground())));
    return record;
}

DollConversion::LoadOutcome DollConversion::FillFromRecord(const Doll& pRecord,
                                                           const FeatureSources& pSources,
                                                           DollScriptableObject& pWorking) {
    // The working doll isn't cleared first, so a slot whose rule is Keep still holds its earlier
    // asset after a miss.
    CopyValues(pRecord, pWorking);
    DollFields::ForEachFeature([&](const auto& pField) {
        auto candidates = CandidatesFor(pSources, pField);
        FillSlot(pField, pRecord, candidates.find, candidates.fallback, pWorking);
    });
    // Has to follow the whole slot walk, as it fills only what the walk left empty. Without a
    // default doll those slots stay empty.
    if (pSources.defaultDoll) {
        FillFromDefaultDoll(*pSources.defaultDoll, pWorking);
    }
    return {.hideBeardPanel = pRecord.DollGender() != Doll::Gender::Male};
}

void DollConversion::CopyValues(const Doll& pRecord, DollScriptableObject& pWorking) {
    DollFields::ForEachValue([&](const auto& pField) { pField.Of(pWorking) = pField.Of(pRecord); });
}

void DollConversion::FillFromDefaultDoll(const DollScriptableObject& pDefault,
                                         DollScriptableObject& pWorking) {
    DollFields::ForEachFeature([&](const auto& pField) {
        auto& slot = pField.Of(pWorking);
        // A slot that already holds an asset wins: a mask kept after a failed lookup isn't
        // replaced, and an empty one takes the default doll's mask, if there is one.
        if (pField.lookup.defaultDollFills && !slot) {
            slot = pField.Of(pDefault);
        }
    });
}

}  // namespace figurio

#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "data/DollSlotLookup.h"
#include "engine/resources/AssetRef.h"

namespace figurio {

class Doll;
class DollScriptableObject;

// The doll's 48 fields, described once and in declaration order, which is the key order of
// the record's file. An entry gives a field's key and its member in the record and in the
// run-time doll; a feature slot adds its asset type and the rule by which the editor's load
// fills it. The record's file form, the run-time doll's asset form, both conversions and the
// values on creation all walk this list.
//
// Record and Runtime are parameters only so that Doll.h and DollScriptableObject.h can include
// this header before their classes are complete; DollFields below is the one instance, and a
// walk compiles where both classes are complete.
//
// A walk hands each entry in turn to a visitor:
//
//     DollFields::ForEach([&](const auto& pField) {
//         if constexpr (DollFields::IsFeature<decltype(pField)>) {
//             // pField.Of(record) is the id, pField.Of(doll) the AssetRef<Asset> slot,
//             // pField.lookup the rule that turns one into the other.
//         } else {
//             pField.Of(doll) = pField.Of(record);
//         }
//     });
template <class Record, class Runtime>
class DollFieldList {
public:
    // The value on creation of a field that starts empty, zero or false.
    struct NotSet {};

private:
    template <class M>
    struct Member;
    template <class T, class C>
    struct Member<T C::*> {
        using Type = T;
    };
    template <auto M>
    using MemberType = typename Member<decltype(M)>::Type;

public:
    // A value the record and the run-time doll hold alike, under the same key.
    template <auto RecordMember, auto RuntimeMember, class Initial>
    struct ValueField {
        using Type = MemberType<RecordMember>;
        static_assert(std::is_same_v<Type, MemberType<RuntimeMember>>, "both dolls hold a value alike");
        std::string_view recordName;
        std::string_view runtimeName;
        Initial initial;

        Type& Of(Record& pDoll) const { return pDoll.*RecordMember; }
        const Type& Of(const Record& pDoll) const { return pDoll.*RecordMember; }
        Type& Of(Runtime& pDoll) const { return pDoll.*RuntimeMember; }
        const Type& Of(const Runtime& pDoll) const { return pDoll.*RuntimeMember; }

        template <class D>
        void SetCreationValue(D& pDoll) const {
            if constexpr (std::is_same_v<Initial, NotSet>) {
                Of(pDoll) = Type{};
            } else {
                Of(pDoll) = Type(initial);
            }
        }
    };

    // A feature slot: the record holds the asset's id, the run-time doll the asset itself.
    template <auto RecordMember, auto RuntimeMember>
    struct FeatureField {
        using Reference = MemberType<RuntimeMember>;
        using Asset = std::remove_pointer_t<decltype(std::declval<Reference>().Get())>;
        static_assert(std::is_same_v<MemberType<RecordMember>, std::string>,
                      "a record names a feature by its id");
        std::string_view recordName;
        std::string_view runtimeName;
        DollSlotLookup lookup;

        std::string& Of(Record& pDoll) const { return pDoll.*RecordMember; }
        const std::string& Of(const Record& pDoll) const { return pDoll.*RecordMember; }
        Reference& Of(Runtime& pDoll) const { return pDoll.*RuntimeMember; }
        const Reference& Of(const Runtime& pDoll) const { return pDoll.*RuntimeMember; }

        // A slot starts with no id and no asset.
        template <class D>
        void SetCreationValue(D& pDoll) const {
            Of(pDoll) = {};
        }
    };

    template <class F>
    static constexpr bool IsFeature = requires {
        typename std::remove_cvref_t<F>::Asset;
    };

    static constexpr size_t COUNT = 48;

    template <class Visitor>
    static void ForEach(Visitor&& pVisitor) {
        static constexpr auto FIELDS = Fields();
        static_assert(std::tuple_size_v<decltype(FIELDS)> == COUNT);
        std::apply([&](const auto&... pField) { (pVisitor(pField), ...); }, FIELDS);
    }

    template <class Visitor>
    static void ForEachFeature(Visitor&& pVisitor) {
        ForEach([&](const auto& pField) {
            if constexpr (IsFeature<decltype(pField)>) {
                pVisitor(pField);
            }
        });
    }

    template <class Visitor>
    static void ForEachValue(Visitor&& pVisitor) {
        ForEach([&](const auto& pField) {
            if constexpr (!IsFeature<decltype(pField)>) {
                pVisitor(pField);
            }
        });
    }

    // Puts every field of a record or a run-time doll at its value on creation.
    template <class D>
    static void SetCreationValues(D& pDoll) {
        ForEach([&](const auto& pField) { pField.SetCreationValue(pDoll); });
    }

private:
    // The members are template arguments, so that a walk reaches each field at an offset the
    // compiler knows.
    template <auto RecordMember, auto RuntimeMember, class Initial = NotSet>
    static constexpr ValueField<RecordMember, RuntimeMember, Initial> Value(std::string_view pName,
                                                                            Initial pInitial = {}) {
        return {pName, pName, pInitial};
    }
    template <auto RecordMember, auto RuntimeMember>
    static constexpr FeatureField<RecordMember, RuntimeMember> Feature(std::string_view pRecordName,
                                                                       std::string_view pRuntimeName,
                                                                       DollSlotLookup pLookup) {
        return {pRecordName, pRuntimeName, pLookup};
    }

    static constexpr auto Fields() {
        using R = Record;
        using S = Runtime;
        using enum DollSlotLookup::Match;
        using enum DollSlotLookup::Miss;
        return std::tuple{
            Value<&R::_dollGender, &S::_dollGender>("_dollGender", R::Gender::Female),
            Value<&R::_id, &S::_id>("_id"),
            Value<&R::_dollName, &S::_dollName>("_dollName", "My Doll"),
            Value<&R::_picture, &S::_picture>("_picture"),
            Feature<&R::_skinID, &S::_skin>("_skinID", "_skin", {}),
            Feature<&R::_eyesID, &S::_eyes>("_eyesID", "_eyes", {}),
            Feature<&R::_eyelashesID, &S::_eyelashes>("_eyelashesID", "_eyelashes", {}),
            Feature<&R::_eyebrowsStyleID, &S::_eyebrowsStyle>("_eyebrowsStyleID", "_eyebrowsStyle", {}),
            Feature<&R::_eyebrowsColorID, &S::_eyebrowsColor>("_eyebrowsColorID", "_eyebrowsColor", {}),
            Feature<&R::_mouthID, &S::_mouth>("_mouthID", "_mouth", {}),
            Feature<&R::_hairstyleID, &S::_hairstyle>("_hairstyleID", "_hairstyle", {}),
            Feature<&R::_hairstyleColorID, &S::_hairstyleColor>("_hairstyleColorID", "_hairstyleColor", {}),
            Feature<&R::_outfitID, &S::_outfit>("_outfitID", "_outfit", {.miss = Fallback}),
            Feature<&R::_outfitColorID, &S::_outfitColor>("_outfitColorID", "_outfitColor",
                                                          {.miss = Fallback}),
            Feature<&R::_sweaterID, &S::_sweater>("_sweaterID", "_sweater", {.miss = Fallback}),
            Feature<&R::_sweaterColorID, &S::_sweaterColor>("_sweaterColorID", "_sweaterColor",
                                                            {.miss = Fallback}),
            Feature<&R::_frecklesID, &S::_freckles>("_frecklesID", "_freckles", {}),
            Feature<&R::_glassesID, &S::_glasses>("_glassesID", "_glasses", {.match = Variant}),
            Feature<&R::_necklaceID, &S::_necklace>("_necklaceID", "_necklace", {.match = Variant}),
            Feature<&R::_earringsID, &S::_earrings>("_earringsID", "_earrings", {.match = Variant}),
            Feature<&R::_funFilterID, &S::_funFilter>("_funFilterID", "_funFilter", {}),
            Feature<&R::_backgroundID, &S::_background>("_backgroundID", "_background", {}),
            Value<&R::_necklaceBelow, &S::_necklaceBelow>("_necklaceBelow"),
            Value<&R::_moles, &S::_moles>("_moles"),
            Value<&R::_frecklesMaskActive, &S::_frecklesMaskActive>("_frecklesMaskActive"),
            Value<&R::_frecklesTransparency, &S::_frecklesTransparency>("_frecklesTransparency"),
            Value<&R::_frecklesMaskTransparency, &S::_frecklesMaskTransparency>("_frecklesMaskTransparency"),
            Value<&R::_usingCustomBackground, &S::_usingCustomBackground>("_usingCustomBackground"),
            Value<&R::_customBackgroundPath, &S::_customBackgroundPath>("_customBackgroundPath"),
            Value<&R::_customBackgroundScale, &S::_customBackgroundScale>("_customBackgroundScale"),
            Value<&R::_customBackgroundPosition, &S::_customBackgroundPosition>("_customBackgroundPosition"),
            Value<&R::_customBackgroundSizeDelta, &S::_customBackgroundSizeDelta>(
                "_customBackgroundSizeDelta"),
            Value<&R::_backgroundBlur, &S::_backgroundBlur>("_backgroundBlur", 1),
            Value<&R::_backgroundRotation, &S::_backgroundRotation>("_backgroundRotation"),
            Feature<&R::_beardID, &S::_beard>("_beardID", "_beard", {.maleOnly = true}),
            Feature<&R::_beardColorID, &S::_beardColor>("_beardColorID", "_beardColor",
                                                        {.miss = Fallback, .maleOnly = true}),
            Feature<&R::_secondaryOutfitColorID, &S::_secondaryOutfitColor>(
                "_secondaryOutfitColorID", "_secondaryOutfitColor", {.miss = Fallback}),
            Feature<&R::_secondarySweaterColorID, &S::_secondarySweaterColor>(
                "_secondarySweaterColorID", "_secondarySweaterColor", {.miss = Fallback}),
            Feature<&R::_hatColorID, &S::_hatColor>("_hatColorID", "_hatColor", {.miss = Fallback}),
            Value<&R::_usingSpecialEarring, &S::_usingSpecialEarring>("_usingSpecialEarring"),
            Feature<&R::_specialEarringID, &S::_specialEarring>("_specialEarringID", "_specialEarring",
                                                                {.match = Last, .miss = Keep}),
            Feature<&R::_specialEarringColorID, &S::_specialEarringColor>(
                "_specialEarringColorID", "_specialEarringColor", {.match = Last, .miss = Keep}),
            Feature<&R::_glassesShadeColorID, &S::_glassesShadeColor>("_glassesShadeColorID",
                                                                      "_glassesShadeColor", {.miss = Keep}),
            Value<&R::_glassesShadeTransparency, &S::_glassesShadeTransparency>("_glassesShadeTransparency"),
            Feature<&R::_leftEyeID, &S::_leftEye>("_leftEyeID", "_leftEye", {.miss = Keep}),
            Feature<&R::_rightEyeID, &S::_rightEye>("_rightEyeID", "_rightEye", {.miss = Keep}),
            Feature<&R::_holidayFilterID, &S::_holidayFilter>("_holidayFilterID", "_holidayFilter",
                                                              {.defaultDollFills = true}),
            Feature<&R::_maskID, &S::_mask>("_maskID", "_mask", {.miss = Keep, .defaultDollFills = true}),
        };
    }
};

using DollFields = DollFieldList<Doll, DollScriptableObject>;

}  // namespace figurio

#pragma once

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

    // A value the record and the run-time doll hold alike, under the same key.
    template <class T, class Initial>
    struct ValueField {
        using Type = T;
        std::string_view recordName;
        std::string_view runtimeName;
        T Record::*record;
        T Runtime::*runtime;
        Initial initial;

        T& Of(Record& pDoll) const { return pDoll.*record; }
        const T& Of(const Record& pDoll) const { return pDoll.*record; }
        T& Of(Runtime& pDoll) const { return pDoll.*runtime; }
        const T& Of(const Runtime& pDoll) const { return pDoll.*runtime; }

        template <class D>
        void SetCreationValue(D& pDoll) const {
            if constexpr (std::is_same_v<Initial, NotSet>) {
                Of(pDoll) = T{};
            } else {
                Of(pDoll) = T(initial);
            }
        }
    };

    // A feature slot: the record holds the asset's id, the run-time doll the asset itself.
    template <class A>
    struct FeatureField {
        using Asset = A;
        std::string_view recordName;
        std::string_view runtimeName;
        std::string Record::*record;
        engine::AssetRef<A> Runtime::*runtime;
        DollSlotLookup lookup;

        std::string& Of(Record& pDoll) const { return pDoll.*record; }
        const std::string& Of(const Record& pDoll) const { return pDoll.*record; }
        engine::AssetRef<A>& Of(Runtime& pDoll) const { return pDoll.*runtime; }
        const engine::AssetRef<A>& Of(const Runtime& pDoll) const { return pDoll.*runtime; }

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
    template <class T>
    static constexpr ValueField<T, NotSet> Value(std::string_view pName, T Record::*pRecord,
                                                 T Runtime::*pRuntime) {
        return {pName, pName, pRecord, pRuntime, {}};
    }
    template <class T, class Initial>
    static constexpr ValueField<T, Initial> Value(std::string_view pName, T Record::*pRecord,
                                                  T Runtime::*pRuntime, Initial pInitial) {
        return {pName, pName, pRecord, pRuntime, pInitial};
    }
    template <class A>
    static constexpr FeatureField<A> Feature(std::string_view pRecordName, std::string_view pRuntimeName,
                                             std::string Record::*pRecord,
                                             engine::AssetRef<A> Runtime::*pRuntime, DollSlotLookup pLookup) {
        return {pRecordName, pRuntimeName, pRecord, pRuntime, pLookup};
    }

    static constexpr auto Fields() {
        using R = Record;
        using S = Runtime;
        using enum DollSlotLookup::Match;
        using enum DollSlotLookup::Miss;
        return std::tuple{
            Value("_dollGender", &R::_dollGender, &S::_dollGender, R::Gender::Female),
            Value("_id", &R::_id, &S::_id),
            Value("_dollName", &R::_dollName, &S::_dollName, "My Doll"),
            Value("_picture", &R::_picture, &S::_picture),
            Feature("_skinID", "_skin", &R::_skinID, &S::_skin, {}),
            Feature("_eyesID", "_eyes", &R::_eyesID, &S::_eyes, {}),
            Feature("_eyelashesID", "_eyelashes", &R::_eyelashesID, &S::_eyelashes, {}),
            Feature("_eyebrowsStyleID", "_eyebrowsStyle", &R::_eyebrowsStyleID, &S::_eyebrowsStyle, {}),
            Feature("_eyebrowsColorID", "_eyebrowsColor", &R::_eyebrowsColorID, &S::_eyebrowsColor, {}),
            Feature("_mouthID", "_mouth", &R::_mouthID, &S::_mouth, {}),
            Feature("_hairstyleID", "_hairstyle", &R::_hairstyleID, &S::_hairstyle, {}),
            Feature("_hairstyleColorID", "_hairstyleColor", &R::_hairstyleColorID, &S::_hairstyleColor, {}),
            Feature("_outfitID", "_outfit", &R::_outfitID, &S::_outfit, {.miss = Fallback}),
            Feature("_outfitColorID", "_outfitColor", &R::_outfitColorID, &S::_outfitColor,
                    {.miss = Fallback}),
            Feature("_sweaterID", "_sweater", &R::_sweaterID, &S::_sweater, {.miss = Fallback}),
            Feature("_sweaterColorID", "_sweaterColor", &R::_sweaterColorID, &S::_sweaterColor,
                    {.miss = Fallback}),
            Feature("_frecklesID", "_freckles", &R::_frecklesID, &S::_freckles, {}),
            Feature("_glassesID", "_glasses", &R::_glassesID, &S::_glasses, {.match = Variant}),
            Feature("_necklaceID", "_necklace", &R::_necklaceID, &S::_necklace, {.match = Variant}),
            Feature("_earringsID", "_earrings", &R::_earringsID, &S::_earrings, {.match = Variant}),
            Feature("_funFilterID", "_funFilter", &R::_funFilterID, &S::_funFilter, {}),
            Feature("_backgroundID", "_background", &R::_backgroundID, &S::_background, {}),
            Value("_necklaceBelow", &R::_necklaceBelow, &S::_necklaceBelow),
            Value("_moles", &R::_moles, &S::_moles),
            Value("_frecklesMaskActive", &R::_frecklesMaskActive, &S::_frecklesMaskActive),
            Value("_frecklesTransparency", &R::_frecklesTransparency, &S::_frecklesTransparency),
            Value("_frecklesMaskTransparency", &R::_frecklesMaskTransparency, &S::_frecklesMaskTransparency),
            Value("_usingCustomBackground", &R::_usingCustomBackground, &S::_usingCustomBackground),
            Value("_customBackgroundPath", &R::_customBackgroundPath, &S::_customBackgroundPath),
            Value("_customBackgroundScale", &R::_customBackgroundScale, &S::_customBackgroundScale),
            Value("_customBackgroundPosition", &R::_customBackgroundPosition, &S::_customBackgroundPosition),
            Value("_customBackgroundSizeDelta", &R::_customBackgroundSizeDelta,
                  &S::_customBackgroundSizeDelta),
            Value("_backgroundBlur", &R::_backgroundBlur, &S::_backgroundBlur, 1),
            Value("_backgroundRotation", &R::_backgroundRotation, &S::_backgroundRotation),
            Feature("_beardID", "_beard", &R::_beardID, &S::_beard, {.maleOnly = true}),
            Feature("_beardColorID", "_beardColor", &R::_beardColorID, &S::_beardColor,
                    {.miss = Fallback, .maleOnly = true}),
            Feature("_secondaryOutfitColorID", "_secondaryOutfitColor", &R::_secondaryOutfitColorID,
                    &S::_secondaryOutfitColor, {.miss = Fallback}),
            Feature("_secondarySweaterColorID", "_secondarySweaterColor", &R::_secondarySweaterColorID,
                    &S::_secondarySweaterColor, {.miss = Fallback}),
            Feature("_hatColorID", "_hatColor", &R::_hatColorID, &S::_hatColor, {.miss = Fallback}),
            Value("_usingSpecialEarring", &R::_usingSpecialEarring, &S::_usingSpecialEarring),
            Feature("_specialEarringID", "_specialEarring", &R::_specialEarringID, &S::_specialEarring,
                    {.match = Last, .miss = Keep}),
            Feature("_specialEarringColorID", "_specialEarringColor", &R::_specialEarringColorID,
                    &S::_specialEarringColor, {.match = Last, .miss = Keep}),
            Feature("_glassesShadeColorID", "_glassesShadeColor", &R::_glassesShadeColorID,
                    &S::_glassesShadeColor, {.miss = Keep}),
            Value("_glassesShadeTransparency", &R::_glassesShadeTransparency, &S::_glassesShadeTransparency),
            Feature("_leftEyeID", "_leftEye", &R::_leftEyeID, &S::_leftEye, {.miss = Keep}),
            Feature("_rightEyeID", "_rightEye", &R::_rightEyeID, &S::_rightEye, {.miss = Keep}),
            Feature("_holidayFilterID", "_holidayFilter", &R::_holidayFilterID, &S::_holidayFilter,
                    {.defaultDollFills = true}),
            Feature("_maskID", "_mask", &R::_maskID, &S::_mask, {.miss = Keep, .defaultDollFills = true}),
        };
    }
};

using DollFields = DollFieldList<Doll, DollScriptableObject>;

}  // namespace figurio

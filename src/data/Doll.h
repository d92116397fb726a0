/*
 * Holds one doll as plain values, with ids standing in for assets, so that it can be turned into
 * text and back. The setters store what they are given without checking it and without touching
 * another field. DollConversion matches the ids to loaded assets when it fills a working doll, and
 * writes them from the assets when it makes a record. DollFields reaches the private members
 * through friendship and drives the field walk below, so a member here and its entry in that list
 * have to change together.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/DollFieldList.h"
#include "data/Mole.h"
#include "engine/core/Math.h"
#include "engine/core/Result.h"

namespace figurio {

// The saved doll: every chosen feature by the id of its feature asset, plus the free values
// that are not features. One record is one file. Its fields, their keys and order in the file
// and their values on creation are listed once, in DollFieldList; walking a record needs
// DollScriptableObject.h as well, which Doll.cpp includes.
class Doll {
public:
    // Female is 0, so a value-initialised gender is Female, which is also the creation value in
    // DollFields. The load tests for Male alone: with another value the beard slots take their
    // fallbacks and the beard panel is hidden.
    enum class Gender : int32_t { Female = 0, Male = 1 };

    // Every field at its value on creation.
    Doll();
    // The parameters follow the declaration order of the fields. Long runs of them share a type,
    // such as the eighteen strings from pSkinID to pBackgroundID, so two swapped arguments still
    // compile and put an id in the wrong slot.
    Doll(Gender pDollGender,
         std::string pId,
         std::string pDollName,
         std::string pPicture,
         std::string pSkinID,
         std::string pEyesID,
         std::string pEyelashesID,
         std::string pEyebrowsStyleID,
         std::string pEyebrowsColorID,
         std::string pMouthID,
         std::string pHairstyleID,
         std::string pHairstyleColorID,
         std::string pOutfitID,
         std::string pOutfitColorID,
         std::string pSweaterID,
         std::string pSweaterColorID,
         std::string pFrecklesID,
         std::string pGlassesID,
         std::string pNecklaceID,
         std::string pEarringsID,
         std::string pFunFilterID,
         std::string pBackgroundID,
         bool pNecklaceBelow,
         std::vector<Mole> pMoles,
         bool pFrecklesMaskActive,
         float pFrecklesTransparency,
         float pFrecklesMaskTransparency,
         bool pUsingCustomBackground,
         std::string pCustomBackgroundPath,
         engine::Vector3 pCustomBackgroundScale,
         engine::Vector3 pCustomBackgroundPosition,
         engine::Vector3 pCustomBackgroundSizeDelta,
         int pBackgroundBlur,
         float pBackgroundRotation,
         std::string pBeardID,
         std::string pBeardColorID,
         std::string pSecondaryOutfitColorID,
         std::string pSecondarySweaterColorID,
         std::string pHatColorID,
         bool pUsingSpecialEarring,
         std::string pSpecialEarringID,
         std::string pSpecialEarringColorID,
         std::string pGlassesShadeColorID,
         float pGlassesShadeTransparency,
         std::string pLeftEyeID,
         std::string pRightEyeID,
         std::string pHolidayFilterID,
         std::string pMaskID);

    Gender DollGender() const { return _dollGender; }
    void SetDollGender(Gender pValue) { _dollGender = pValue; }
    // Identifies the record itself, not a feature asset, so both conversions copy it unchanged as
    // a plain value.
    const std::string& Id() const { return _id; }
    void SetId(std::string pValue) { _id = std::move(pValue); }
    const std::string& DollName() const { return _dollName; }
    void SetDollName(std::string pValue) { _dollName = std::move(pValue); }
    const std::string& Picture() const { return _picture; }
    void SetPicture(std::string pValue) { _picture = std::move(pValue); }
    // This and the other feature ids are kept even when no loaded asset has them. A miss comes to
    // light at load, where the slot's rule in DollFields decides what the working doll gets.
    const std::string& SkinID() const { return _skinID; }
    void SetSkinID(std::string pValue) { _skinID = std::move(pValue); }
    // LeftEyeID and RightEyeID are slots of their own, searched for in the same list of eyes;
    // setting this id leaves both as they are.
    const std::string& EyesID() const { return _eyesID; }
    void SetEyesID(std::string pValue) { _eyesID = std::move(pValue); }
    const std::string& EyelashesID() const { return _eyelashesID; }
    void SetEyelashesID(std::string pValue) { _eyelashesID = std::move(pValue); }
    const std::string& EyebrowsStyleID() const { return _eyebrowsStyleID; }
    void SetEyebrowsStyleID(std::string pValue) { _eyebrowsStyleID = std::move(pValue); }
    const std::string& EyebrowsColorID() const { return _eyebrowsColorID; }
    void SetEyebrowsColorID(std::string pValue) { _eyebrowsColorID = std::move(pValue); }
    const std::string& MouthID() const { return _mouthID; }
    void SetMouthID(std::string pValue) { _mouthID = std::move(pValue); }
    const std::string& HairstyleID() const { return _hairstyleID; }
    void SetHairstyleID(std::string pValue) { _hairstyleID = std::move(pValue); }
    const std::string& HairstyleColorID() const { return _hairstyleColorID; }
    void SetHairstyleColorID(std::string pValue) { _hairstyleColorID = std::move(pValue); }
    // At load, an outfit id without a match gives the working doll the sources'
    // defaultFemaleOutfit, whatever the record's gender.
    const std::string& OutfitID() const { return _outfitID; }
    void SetOutfitID(std::string pValue) { _outfitID = std::move(pValue); }
    const std::string& OutfitColorID() const { return _outfitColorID; }
    void SetOutfitColorID(std::string pValue) { _outfitColorID = std::move(pValue); }
    const std::string& SweaterID() const { return _sweaterID; }
    void SetSweaterID(std::string pValue) { _sweaterID = std::move(pValue); }
    const std::string& SweaterColorID() const { return _sweaterColorID; }
    void SetSweaterColorID(std::string pValue) { _sweaterColorID = std::move(pValue); }
    const std::string& FrecklesID() const { return _frecklesID; }
    void SetFrecklesID(std::string pValue) { _frecklesID = std::move(pValue); }
    // Names one variant inside a glasses type, not the type itself: the load looks through the
    // variants of the loaded types. NecklaceID and EarringsID work the same way.
    const std::string& GlassesID() const { return _glassesID; }
    void SetGlassesID(std::string pValue) { _glassesID = std::move(pValue); }
    const std::string& NecklaceID() const { return _necklaceID; }
    void SetNecklaceID(std::string pValue) { _necklaceID = std::move(pValue); }
    const std::string& EarringsID() const { return _earringsID; }
    void SetEarringsID(std::string pValue) { _earringsID = std::move(pValue); }
    const std::string& FunFilterID() const { return _funFilterID; }
    void SetFunFilterID(std::string pValue) { _funFilterID = std::move(pValue); }
    const std::string& BackgroundID() const { return _backgroundID; }
    void SetBackgroundID(std::string pValue) { _backgroundID = std::move(pValue); }
    bool NecklaceBelow() const { return _necklaceBelow; }
    void SetNecklaceBelow(bool pValue) { _necklaceBelow = pValue; }
    // The reference is to the record's own list, so it shows the new moles after SetMoles, while
    // iterators and element references taken earlier no longer hold. Copy the list to keep the old
    // moles.
    const std::vector<Mole>& Moles() const { return _moles; }
    void SetMoles(std::vector<Mole> pValue) { _moles = std::move(pValue); }
    bool FrecklesMaskActive() const { return _frecklesMaskActive; }
    void SetFrecklesMaskActive(bool pValue) { _frecklesMaskActive = pValue; }
    float FrecklesTransparency() const { return _frecklesTransparency; }
    void SetFrecklesTransparency(float pValue) { _frecklesTransparency = pValue; }
    float FrecklesMaskTransparency() const { return _frecklesMaskTransparency; }
    void SetFrecklesMaskTransparency(float pValue) { _frecklesMaskTransparency = pValue; }
    // The flag is independent of BackgroundID and of the custom path, scale, position and size:
    // switching it off clears none of them, so switching it on again finds them unchanged.
    bool UsingCustomBackground() const { return _usingCustomBackground; }
    void SetUsingCustomBackground(bool pValue) { _usingCustomBackground = pValue; }
    const std::string& CustomBackgroundPath() const { return _customBackgroundPath; }
    void SetCustomBackgroundPath(std::string pValue) { _customBackgroundPath = std::move(pValue); }
    // Returned by value, as are the position and the size, so changing the result leaves the
    // record alone; a new value has to go through the setter.
    engine::Vector3 CustomBackgroundScale() const { return _customBackgroundScale; }
    void SetCustomBackgroundScale(engine::Vector3 pValue) { _customBackgroundScale = pValue; }
    engine::Vector3 CustomBackgroundPosition() const { return _customBackgroundPosition; }
    void SetCustomBackgroundPosition(engine::Vector3 pValue) { _customBackgroundPosition = pValue; }
    engine::Vector3 CustomBackgroundSizeDelta() const { return _customBackgroundSizeDelta; }
    void SetCustomBackgroundSizeDelta(engine::Vector3 pValue) { _customBackgroundSizeDelta = pValue; }
    // Starts at 1 on creation, while the transparencies and the rotation start at 0.
    int BackgroundBlur() const { return _backgroundBlur; }
    void SetBackgroundBlur(int pValue) { _backgroundBlur = pValue; }
    float BackgroundRotation() const { return _backgroundRotation; }
    void SetBackgroundRotation(float pValue) { _backgroundRotation = pValue; }
    // Looked up only when the record's gender is Male. Otherwise the load gives the working doll
    // the panel's default beard, and this id stays in the record unused.
    const std::string& BeardID() const { return _beardID; }
    void SetBeardID(std::string pValue) { _beardID = std::move(pValue); }
    // Refers to a hairstyle colour asset, but one searched for among the beard colours, not the
    // hairstyle colours. It is bound to the Male gender like BeardID.
    const std::string& BeardColorID() const { return _beardColorID; }
    void SetBeardColorID(std::string pValue) { _beardColorID = std::move(pValue); }
    const std::string& SecondaryOutfitColorID() const { return _secondaryOutfitColorID; }
    void SetSecondaryOutfitColorID(std::string pValue) { _secondaryOutfitColorID = std::move(pValue); }
    const std::string& SecondarySweaterColorID() const { return _secondarySweaterColorID; }
    void SetSecondarySweaterColorID(std::string pValue) { _secondarySweaterColorID = std::move(pValue); }
    const std::string& HatColorID() const { return _hatColorID; }
    void SetHatColorID(std::string pValue) { _hatColorID = std::move(pValue); }
    bool UsingSpecialEarring() const { return _usingSpecialEarring; }
    void SetUsingSpecialEarring(bool pValue) { _usingSpecialEarring = pValue; }
    // Refers to an outfit asset in the list of special earrings. The slot's rule asks for the last
    // match, and an id without one leaves the earring the working doll already had.
    const std::string& SpecialEarringID() const { return _specialEarringID; }
    void SetSpecialEarringID(std::string pValue) { _specialEarringID = std::move(pValue); }
    const std::string& SpecialEarringColorID() const { return _specialEarringColorID; }
    void SetSpecialEarringColorID(std::string pValue) { _specialEarringColorID = std::move(pValue); }
    // An id without a match keeps the working doll's present shade colour, so the result can
    // depend on the doll that was loaded before.
    const std::string& GlassesShadeColorID() const { return _glassesShadeColorID; }
    void SetGlassesShadeColorID(std::string pValue) { _glassesShadeColorID = std::move(pValue); }
    float GlassesShadeTransparency() const { return _glassesShadeTransparency; }
    void SetGlassesShadeTransparency(float pValue) { _glassesShadeTransparency = pValue; }
    // Each single eye keeps the working doll's present asset when its id has no match; it doesn't
    // fall back to the pair in EyesID.
    const std::string& LeftEyeID() const { return _leftEyeID; }
    void SetLeftEyeID(std::string pValue) { _leftEyeID = std::move(pValue); }
    const std::string& RightEyeID() const { return _rightEyeID; }
    void SetRightEyeID(std::string pValue) { _rightEyeID = std::move(pValue); }
    const std::string& HolidayFilterID() const { return _holidayFilterID; }
    void SetHolidayFilterID(std::string pValue) { _holidayFilterID = std::move(pValue); }
    // An id without a match keeps the working doll's mask; the default doll's mask is taken only
    // if the slot is still empty after that.
    const std::string& MaskID() const { return _maskID; }
    void SetMaskID(std::string pValue) { _maskID = std::move(pValue); }

    // The fields under their keys, in the order of the file (DollFields).
    template <class V>
    void VisitFields(V& v) {
        // Since *this is a Doll, Of picks the record's member and returns a reference that can be
        // written, so the same walk serves visitors that read and visitors that fill. recordName
        // is the key used here, for example _skinID where the run-time doll has _skin.
        DollFields::ForEach([&](const auto& pField) { v(pField.recordName, pField.Of(*this)); });
    }

    // Compares every member, the id and picture included, so two dolls that look alike but have
    // different ids are unequal. Moles must agree in order too, and floats are compared exactly: a
    // NaN makes a record unequal even to itself.
    bool operator==(const Doll&) const = default;

    // The record's file text: one compact JSON object, all 48 members in declaration order.
    std::string ToJson() const;
    // A record read from file text; fails on text that is not a JSON object, on a member of
    // the wrong type and on strings that are not valid UTF-8, never with a partial record.
    static engine::Result<Doll> FromJson(std::string_view pText);

private:
    // The list names the private members as template arguments, such as &R::_skinID, which
    // compiles only with this friendship. Both template parameters are left open, so it covers
    // every instance of the list.
    template <class, class>
    friend class DollFieldList;

    // Values on creation come from DollFields; the braces only keep a scalar from ever being
    // indeterminate.
    Gender _dollGender{};
    // A member added here takes part in operator== at once, but the walks and conversions skip it
    // until DollFields has an entry for it. The COUNT check there counts entries of the list, not
    // members of this class, so it doesn't notice one left out.
    std::string _id;
    std::string _dollName;
    std::string _picture;
    std::string _skinID;
    std::string _eyesID;
    std::string _eyelashesID;
    std::string _eyebrowsStyleID;
    std::string _eyebrowsColorID;
    std::string _mouthID;
    std::string _hairstyleID;
    std::string _hairstyleColorID;
    std::string _outfitID;
    std::string _outfitColorID;
    std::string _sweaterID;
    std::string _sweaterColorID;
    std::string _frecklesID;
    std::string _glassesID;
    std::string _necklaceID;
    std::string _earringsID;
    std::string _funFilterID;
    std::string _backgroundID;
    bool _necklaceBelow{};
    std::vector<Mole> _moles;
    bool _frecklesMaskActive{};
    float _frecklesTransparency{};
    float _frecklesMaskTransparency{};
    bool _usingCustomBackground{};
    std::string _customBackgroundPath;
    engine::Vector3 _customBackgroundScale;
    engine::Vector3 _customBackgroundPosition;
    engine::Vector3 _customBackgroundSizeDelta;
    // The braces alone would give 0; the creation value of 1 comes from the entry in DollFields.
    int _backgroundBlur{};
    float _backgroundRotation{};
    std::string _beardID;
    std::string _beardColorID;
    std::string _secondaryOutfitColorID;
    std::string _secondarySweaterColorID;
    std::string _hatColorID;
    bool _usingSpecialEarring{};
    std::string _specialEarringID;
    std::string _specialEarringColorID;
    std::string _glassesShadeColorID;
    float _glassesShadeTransparency{};
    std::string _leftEyeID;
    std::string _rightEyeID;
    std::string _holidayFilterID;
    std::string _maskID;
};

}  // namespace figurio

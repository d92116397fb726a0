/*
 * Holds one doll as a flat set of values: asset references for the features, and strings, numbers,
 * flags and vectors for the rest. There are two ways to the same members. The accessors read or
 * replace one field at a time and leave the others alone, so code that changes a pair, such as a
 * style and its colour, must set both. VisitFields walks the shared list in DollFields instead,
 * and a member without an entry there can be reached by its accessors but is never shown to a
 * visitor.
 */
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/BackgroundScriptableObject.h"
#include "data/BeardScriptableObject.h"
#include "data/Doll.h"
#include "data/DollFieldList.h"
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
#include "engine/core/Math.h"
#include "engine/resources/AssetRef.h"
#include "engine/resources/DataAsset.h"

namespace figurio {

// The doll while it is shown or edited: the record's 48 values with feature assets in place
// of their ids. Template and default dolls are data assets of this type; the editor's working
// doll is one more, overwritten in memory when a record is loaded.
class DollScriptableObject : public engine::DataAsset {
public:
    // A literal, not derived from the class name: renaming the class leaves this text as it was,
    // and the two have to be changed together if they are to stay equal.
    static constexpr std::string_view TYPE_NAME = "DollScriptableObject";

    // Every field at its value on creation, which is the record's.
    DollScriptableObject();
    // Every value except the id, in declaration order.
    DollScriptableObject(Doll::Gender pDollGender,
                         std::string pDollName,
                         std::string pPicture,
                         engine::AssetRef<SkinScriptableObject> pSkin,
                         engine::AssetRef<EyesScriptableObject> pEyes,
                         engine::AssetRef<EyelashesScriptableObject> pEyelashes,
                         engine::AssetRef<EyebrowsStyleScriptableObject> pEyebrowsStyle,
                         engine::AssetRef<EyebrowsColorScriptableObject> pEyebrowsColor,
                         engine::AssetRef<MouthScriptableObject> pMouth,
                         engine::AssetRef<HairstyleScriptableObject> pHairstyle,
                         engine::AssetRef<HairstyleColorScriptableObject> pHairstyleColor,
                         engine::AssetRef<OutfitScriptableObject> pOutfit,
                         engine::AssetRef<OutfitColorScriptableObject> pOutfitColor,
                         engine::AssetRef<OutfitScriptableObject> pSweater,
                         engine::AssetRef<OutfitColorScriptableObject> pSweaterColor,
                         engine::AssetRef<FrecklesScriptableObject> pFreckles,
                         engine::AssetRef<GlassesScriptableObject> pGlasses,
                         engine::AssetRef<NecklaceScriptableObject> pNecklace,
                         engine::AssetRef<EarringsScriptableObject> pEarrings,
                         engine::AssetRef<FunFilterScriptableObject> pFunFilter,
                         engine::AssetRef<BackgroundScriptableObject> pBackground,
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
                         engine::AssetRef<BeardScriptableObject> pBeard,
                         engine::AssetRef<HairstyleColorScriptableObject> pBeardColor,
                         engine::AssetRef<OutfitColorScriptableObject> pSecondaryOutfitColor,
                         engine::AssetRef<OutfitColorScriptableObject> pSecondarySweaterColor,
                         engine::AssetRef<OutfitColorScriptableObject> pHatColor,
                         bool pUsingSpecialEarring,
                         engine::AssetRef<OutfitScriptableObject> pSpecialEarring,
                         engine::AssetRef<OutfitColorScriptableObject> pSpecialEarringColor,
                         engine::AssetRef<ShadeColorScriptableObject> pGlassesShadeColor,
                         float pGlassesShadeTransparency,
                         engine::AssetRef<EyesScriptableObject> pLeftEye,
                         engine::AssetRef<EyesScriptableObject> pRightEye,
                         engine::AssetRef<HolidayFilterScriptableObject> pHolidayFilter,
                         engine::AssetRef<MaskScriptableObject> pMask);

    // Getters return flags, numbers, the gender and Vector3 by value, but strings, the mole list
    // and asset references by const reference. Such a reference is bound to the member itself:
    // after the next setter call it shows the new value, and it dangles once the doll is
    // destroyed. To compare old with new, copy first: auto old = doll.Skin(); then SetSkin(...).
    Doll::Gender DollGender() const { return _dollGender; }
    void SetDollGender(Doll::Gender pValue) { _dollGender = pValue; }
    const std::string& Id() const { return _id; }
    // The long constructor has no parameter for the id, so a doll built with it is given one here.
    // As in the other setters of strings, lists and references, the parameter is taken by value
    // and moved in: a temporary is moved all the way, while a named string is copied once and the
    // caller keeps its own.
    void SetId(std::string pValue) { _id = std::move(pValue); }
    const std::string& DollName() const { return _dollName; }
    void SetDollName(std::string pValue) { _dollName = std::move(pValue); }
    const std::string& Picture() const { return _picture; }
    // Stored as plain text. Nothing here opens the picture or checks that it exists, and changing
    // the doll's name or id does not alter this value.
    void SetPicture(std::string pValue) { _picture = std::move(pValue); }
    const engine::AssetRef<SkinScriptableObject>& Skin() const { return _skin; }
    void SetSkin(engine::AssetRef<SkinScriptableObject> pValue) { _skin = std::move(pValue); }
    const engine::AssetRef<EyesScriptableObject>& Eyes() const { return _eyes; }
    // Independent of the left and right eye further down, although all three have the same type.
    // Setting this one does not copy into them or clear them, so code that wants both sides to
    // match sets those as well.
    void SetEyes(engine::AssetRef<EyesScriptableObject> pValue) { _eyes = std::move(pValue); }
    const engine::AssetRef<EyelashesScriptableObject>& Eyelashes() const { return _eyelashes; }
    void SetEyelashes(engine::AssetRef<EyelashesScriptableObject> pValue) { _eyelashes = std::move(pValue); }
    const engine::AssetRef<EyebrowsStyleScriptableObject>& EyebrowsStyle() const { return _eyebrowsStyle; }
    void SetEyebrowsStyle(engine::AssetRef<EyebrowsStyleScriptableObject> pValue) { _eyebrowsStyle = std::move(pValue); }
    const engine::AssetRef<EyebrowsColorScriptableObject>& EyebrowsColor() const { return _eyebrowsColor; }
    void SetEyebrowsColor(engine::AssetRef<EyebrowsColorScriptableObject> pValue) { _eyebrowsColor = std::move(pValue); }
    const engine::AssetRef<MouthScriptableObject>& Mouth() const { return _mouth; }
    void SetMouth(engine::AssetRef<MouthScriptableObject> pValue) { _mouth = std::move(pValue); }
    const engine::AssetRef<HairstyleScriptableObject>& Hairstyle() const { return _hairstyle; }
    // The colour is a separate slot and is left as it was. After a change from style A with colour
    // A1 to style B, the doll holds B with A1 until SetHairstyleColor is called.
    void SetHairstyle(engine::AssetRef<HairstyleScriptableObject> pValue) { _hairstyle = std::move(pValue); }
    const engine::AssetRef<HairstyleColorScriptableObject>& HairstyleColor() const { return _hairstyleColor; }
    void SetHairstyleColor(engine::AssetRef<HairstyleColorScriptableObject> pValue) { _hairstyleColor = std::move(pValue); }
    const engine::AssetRef<OutfitScriptableObject>& Outfit() const { return _outfit; }
    void SetOutfit(engine::AssetRef<OutfitScriptableObject> pValue) { _outfit = std::move(pValue); }
    const engine::AssetRef<OutfitColorScriptableObject>& OutfitColor() const { return _outfitColor; }
    void SetOutfitColor(engine::AssetRef<OutfitColorScriptableObject> pValue) { _outfitColor = std::move(pValue); }
    const engine::AssetRef<OutfitScriptableObject>& Sweater() const { return _sweater; }
    // A sweater is held as an outfit asset and its colour as an outfit colour, the same types as
    // the outfit's own slots. The compiler therefore can't catch an outfit passed here by mistake,
    // nor two swapped arguments in the long constructor.
    void SetSweater(engine::AssetRef<OutfitScriptableObject> pValue) { _sweater = std::move(pValue); }
    const engine::AssetRef<OutfitColorScriptableObject>& SweaterColor() const { return _sweaterColor; }
    void SetSweaterColor(engine::AssetRef<OutfitColorScriptableObject> pValue) { _sweaterColor = std::move(pValue); }
    const engine::AssetRef<FrecklesScriptableObject>& Freckles() const { return _freckles; }
    void SetFreckles(engine::AssetRef<FrecklesScriptableObject> pValue) { _freckles = std::move(pValue); }
    const engine::AssetRef<GlassesScriptableObject>& Glasses() const { return _glasses; }
    void SetGlasses(engine::AssetRef<GlassesScriptableObject> pValue) { _glasses = std::move(pValue); }
    const engine::AssetRef<NecklaceScriptableObject>& Necklace() const { return _necklace; }
    void SetNecklace(engine::AssetRef<NecklaceScriptableObject> pValue) { _necklace = std::move(pValue); }
    const engine::AssetRef<EarringsScriptableObject>& Earrings() const { return _earrings; }
    void SetEarrings(engine::AssetRef<EarringsScriptableObject> pValue) { _earrings = std::move(pValue); }
    const engine::AssetRef<FunFilterScriptableObject>& FunFilter() const { return _funFilter; }
    void SetFunFilter(engine::AssetRef<FunFilterScriptableObject> pValue) { _funFilter = std::move(pValue); }
    const engine::AssetRef<BackgroundScriptableObject>& Background() const { return _background; }
    // Does not touch the custom background's flag, path or placement. Both kinds of background can
    // be stored at once, and UsingCustomBackground is a separate value that has to be switched by
    // its own setter.
    void SetBackground(engine::AssetRef<BackgroundScriptableObject> pValue) { _background = std::move(pValue); }
    bool NecklaceBelow() const { return _necklaceBelow; }
    void SetNecklaceBelow(bool pValue) { _necklaceBelow = pValue; }
    const std::vector<Mole>& Moles() const { return _moles; }
    // Replaces the whole list. Moles() gives only const access, so changing a single mole means
    // copying the list, editing the copy and passing it back here, preferably with std::move to
    // spare a second copy.
    void SetMoles(std::vector<Mole> pValue) { _moles = std::move(pValue); }
    bool FrecklesMaskActive() const { return _frecklesMaskActive; }
    void SetFrecklesMaskActive(bool pValue) { _frecklesMaskActive = pValue; }
    float FrecklesTransparency() const { return _frecklesTransparency; }
    // Stored exactly as given: no range is enforced here or in the other float setters, so any
    // limit has to be applied before the call. The mask's transparency is its own value and does
    // not follow this one.
    void SetFrecklesTransparency(float pValue) { _frecklesTransparency = pValue; }
    float FrecklesMaskTransparency() const { return _frecklesMaskTransparency; }
    void SetFrecklesMaskTransparency(float pValue) { _frecklesMaskTransparency = pValue; }
    bool UsingCustomBackground() const { return _usingCustomBackground; }
    // Only the flag changes. Path, scale, position and size stay stored when it is turned off, so
    // turning it on again brings back the same custom background values.
    void SetUsingCustomBackground(bool pValue) { _usingCustomBackground = pValue; }
    const std::string& CustomBackgroundPath() const { return _customBackgroundPath; }
    void SetCustomBackgroundPath(std::string pValue) { _customBackgroundPath = std::move(pValue); }
    engine::Vector3 CustomBackgroundScale() const { return _customBackgroundScale; }
    // Scale, position and size delta are three separate vectors of one type, and they also stand
    // next to each other in the long constructor, where a swapped pair still compiles.
    void SetCustomBackgroundScale(engine::Vector3 pValue) { _customBackgroundScale = pValue; }
    engine::Vector3 CustomBackgroundPosition() const { return _customBackgroundPosition; }
    void SetCustomBackgroundPosition(engine::Vector3 pValue) { _customBackgroundPosition = pValue; }
    engine::Vector3 CustomBackgroundSizeDelta() const { return _customBackgroundSizeDelta; }
    void SetCustomBackgroundSizeDelta(engine::Vector3 pValue) { _customBackgroundSizeDelta = pValue; }
    int BackgroundBlur() const { return _backgroundBlur; }
    void SetBackgroundBlur(int pValue) { _backgroundBlur = pValue; }
    float BackgroundRotation() const { return _backgroundRotation; }
    void SetBackgroundRotation(float pValue) { _backgroundRotation = pValue; }
    const engine::AssetRef<BeardScriptableObject>& Beard() const { return _beard; }
    void SetBeard(engine::AssetRef<BeardScriptableObject> pValue) { _beard = std::move(pValue); }
    const engine::AssetRef<HairstyleColorScriptableObject>& BeardColor() const { return _beardColor; }
    // Beard colours are hairstyle colour assets, so one asset can serve both hair and beard. The
    // two slots are still separate: recolouring the hair leaves the beard as it was.
    void SetBeardColor(engine::AssetRef<HairstyleColorScriptableObject> pValue) { _beardColor = std::move(pValue); }
    const engine::AssetRef<OutfitColorScriptableObject>& SecondaryOutfitColor() const { return _secondaryOutfitColor; }
    // The second colour is kept apart from OutfitColor. This slot, the sweater's second colour and
    // the hat colour share one type and follow one another in the long constructor, so their order
    // there needs care.
    void SetSecondaryOutfitColor(engine::AssetRef<OutfitColorScriptableObject> pValue) { _secondaryOutfitColor = std::move(pValue); }
    const engine::AssetRef<OutfitColorScriptableObject>& SecondarySweaterColor() const { return _secondarySweaterColor; }
    void SetSecondarySweaterColor(engine::AssetRef<OutfitColorScriptableObject> pValue) { _secondarySweaterColor = std::move(pValue); }
    const engine::AssetRef<OutfitColorScriptableObject>& HatColor() const { return _hatColor; }
    // A colour without a matching asset slot: this class has no member for a hat itself.
    void SetHatColor(engine::AssetRef<OutfitColorScriptableObject> pValue) { _hatColor = std::move(pValue); }
    bool UsingSpecialEarring() const { return _usingSpecialEarring; }
    // Switches neither earring slot. Earrings and SpecialEarring can both hold an asset whatever
    // the flag says, so a caller that changes the kind of earring sets the flag as well as the
    // asset.
    void SetUsingSpecialEarring(bool pValue) { _usingSpecialEarring = pValue; }
    const engine::AssetRef<OutfitScriptableObject>& SpecialEarring() const { return _specialEarring; }
    // Typed as an outfit, with an outfit colour beside it, and not as an earrings asset. An
    // EarringsScriptableObject belongs in SetEarrings.
    void SetSpecialEarring(engine::AssetRef<OutfitScriptableObject> pValue) { _specialEarring = std::move(pValue); }
    const engine::AssetRef<OutfitColorScriptableObject>& SpecialEarringColor() const { return _specialEarringColor; }
    void SetSpecialEarringColor(engine::AssetRef<OutfitColorScriptableObject> pValue) { _specialEarringColor = std::move(pValue); }
    const engine::AssetRef<ShadeColorScriptableObject>& GlassesShadeColor() const { return _glassesShadeColor; }
    // Stored apart from the glasses asset, as is the shade's transparency, so both survive a
    // change of glasses until they are set again.
    void SetGlassesShadeColor(engine::AssetRef<ShadeColorScriptableObject> pValue) { _glassesShadeColor = std::move(pValue); }
    float GlassesShadeTransparency() const { return _glassesShadeTransparency; }
    void SetGlassesShadeTransparency(float pValue) { _glassesShadeTransparency = pValue; }
    const engine::AssetRef<EyesScriptableObject>& LeftEye() const { return _leftEye; }
    void SetLeftEye(engine::AssetRef<EyesScriptableObject> pValue) { _leftEye = std::move(pValue); }
    const engine::AssetRef<EyesScriptableObject>& RightEye() const { return _rightEye; }
    void SetRightEye(engine::AssetRef<EyesScriptableObject> pValue) { _rightEye = std::move(pValue); }
    const engine::AssetRef<HolidayFilterScriptableObject>& HolidayFilter() const { return _holidayFilter; }
    void SetHolidayFilter(engine::AssetRef<HolidayFilterScriptableObject> pValue) { _holidayFilter = std::move(pValue); }
    const engine::AssetRef<MaskScriptableObject>& Mask() const { return _mask; }
    void SetMask(engine::AssetRef<MaskScriptableObject> pValue) { _mask = std::move(pValue); }

    // The fields under their run-time keys, which the doll's asset files use (DollFields).
    template <class V>
    void VisitFields(V& v) {
        // The lambda is generic because each entry stands for a member of its own type, so the
        // visitor must be callable with each type found in the list. The key comes from the
        // entry's runtimeName and the member from Of(*this). Changing a runtimeName changes the
        // key under which asset files are looked up, even though no accessor or member here
        // changes. Since the method is not const, a const doll can't be visited.
        DollFields::ForEach([&](const auto& pField) { v(pField.runtimeName, pField.Of(*this)); });
    }

private:
    // Lets the field list reach the private members directly, without the accessors. The
    // friendship covers every specialization of the template, and its declaration must keep the
    // same two type parameters as the template itself. Renaming or retyping a member below
    // therefore concerns the list too.
    template <class, class>
    friend class DollFieldList;

    // Values on creation come from DollFields; the braces only keep a scalar from ever being
    // indeterminate.
    Doll::Gender _dollGender{};
    // Strings, the mole list and the asset references need no braces: they are class types whose
    // own default constructors run. Members are initialized in the order they are declared here,
    // whatever order a constructor's initializer list uses.
    std::string _id;
    std::string _dollName;
    std::string _picture;
    engine::AssetRef<SkinScriptableObject> _skin;
    engine::AssetRef<EyesScriptableObject> _eyes;
    engine::AssetRef<EyelashesScriptableObject> _eyelashes;
    engine::AssetRef<EyebrowsStyleScriptableObject> _eyebrowsStyle;
    engine::AssetRef<EyebrowsColorScriptableObject> _eyebrowsColor;
    engine::AssetRef<MouthScriptableObject> _mouth;
    engine::AssetRef<HairstyleScriptableObject> _hairstyle;
    engine::AssetRef<HairstyleColorScriptableObject> _hairstyleColor;
    engine::AssetRef<OutfitScriptableObject> _outfit;
    engine::AssetRef<OutfitColorScriptableObject> _outfitColor;
    engine::AssetRef<OutfitScriptableObject> _sweater;
    engine::AssetRef<OutfitColorScriptableObject> _sweaterColor;
    engine::AssetRef<FrecklesScriptableObject> _freckles;
    engine::AssetRef<GlassesScriptableObject> _glasses;
    engine::AssetRef<NecklaceScriptableObject> _necklace;
    engine::AssetRef<EarringsScriptableObject> _earrings;
    engine::AssetRef<FunFilterScriptableObject> _funFilter;
    engine::AssetRef<BackgroundScriptableObject> _background;
    // Empty braces mean false for a flag and zero for a number. That is only the state before the
    // list's creation values are applied, so a different starting value belongs in the list and
    // not here.
    bool _necklaceBelow{};
    std::vector<Mole> _moles;
    bool _frecklesMaskActive{};
    float _frecklesTransparency{};
    float _frecklesMaskTransparency{};
    bool _usingCustomBackground{};
    std::string _customBackgroundPath;
    // The vectors carry no braces either, so what they hold at first is up to Vector3's own
    // default constructor.
    engine::Vector3 _customBackgroundScale;
    engine::Vector3 _customBackgroundPosition;
    engine::Vector3 _customBackgroundSizeDelta;
    int _backgroundBlur{};
    float _backgroundRotation{};
    engine::AssetRef<BeardScriptableObject> _beard;
    engine::AssetRef<HairstyleColorScriptableObject> _beardColor;
    engine::AssetRef<OutfitColorScriptableObject> _secondaryOutfitColor;
    engine::AssetRef<OutfitColorScriptableObject> _secondarySweaterColor;
    engine::AssetRef<OutfitColorScriptableObject> _hatColor;
    bool _usingSpecialEarring{};
    engine::AssetRef<OutfitScriptableObject> _specialEarring;
    engine::AssetRef<OutfitColorScriptableObject> _specialEarringColor;
    engine::AssetRef<ShadeColorScriptableObject> _glassesShadeColor;
    float _glassesShadeTransparency{};
    // Each side has its own reference, so a doll can have two different eyes. Nothing in this
    // class keeps them in step with each other or with _eyes.
    engine::AssetRef<EyesScriptableObject> _leftEye;
    engine::AssetRef<EyesScriptableObject> _rightEye;
    engine::AssetRef<HolidayFilterScriptableObject> _holidayFilter;
    engine::AssetRef<MaskScriptableObject> _mask;
};

}  // namespace figurio

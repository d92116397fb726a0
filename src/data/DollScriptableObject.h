#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/Doll.h"
#include "data/BackgroundScriptableObject.h"
#include "data/BeardScriptableObject.h"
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
    static constexpr std::string_view TYPE_NAME = "DollScriptableObject";

    DollScriptableObject() = default;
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

    Doll::Gender DollGender() const { return _dollGender; }
    void SetDollGender(Doll::Gender pValue) { _dollGender = pValue; }
    const std::string& Id() const { return _id; }
    void SetId(std::string pValue) { _id = std::move(pValue); }
    const std::string& DollName() const { return _dollName; }
    void SetDollName(std::string pValue) { _dollName = std::move(pValue); }
    const std::string& Picture() const { return _picture; }
    void SetPicture(std::string pValue) { _picture = std::move(pValue); }
    const engine::AssetRef<SkinScriptableObject>& Skin() const { return _skin; }
    void SetSkin(engine::AssetRef<SkinScriptableObject> pValue) { _skin = std::move(pValue); }
    const engine::AssetRef<EyesScriptableObject>& Eyes() const { return _eyes; }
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
    void SetHairstyle(engine::AssetRef<HairstyleScriptableObject> pValue) { _hairstyle = std::move(pValue); }
    const engine::AssetRef<HairstyleColorScriptableObject>& HairstyleColor() const { return _hairstyleColor; }
    void SetHairstyleColor(engine::AssetRef<HairstyleColorScriptableObject> pValue) { _hairstyleColor = std::move(pValue); }
    const engine::AssetRef<OutfitScriptableObject>& Outfit() const { return _outfit; }
    void SetOutfit(engine::AssetRef<OutfitScriptableObject> pValue) { _outfit = std::move(pValue); }
    const engine::AssetRef<OutfitColorScriptableObject>& OutfitColor() const { return _outfitColor; }
    void SetOutfitColor(engine::AssetRef<OutfitColorScriptableObject> pValue) { _outfitColor = std::move(pValue); }
    const engine::AssetRef<OutfitScriptableObject>& Sweater() const { return _sweater; }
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
    void SetBackground(engine::AssetRef<BackgroundScriptableObject> pValue) { _background = std::move(pValue); }
    bool NecklaceBelow() const { return _necklaceBelow; }
    void SetNecklaceBelow(bool pValue) { _necklaceBelow = pValue; }
    const std::vector<Mole>& Moles() const { return _moles; }
    void SetMoles(std::vector<Mole> pValue) { _moles = std::move(pValue); }
    bool FrecklesMaskActive() const { return _frecklesMaskActive; }
    void SetFrecklesMaskActive(bool pValue) { _frecklesMaskActive = pValue; }
    float FrecklesTransparency() const { return _frecklesTransparency; }
    void SetFrecklesTransparency(float pValue) { _frecklesTransparency = pValue; }
    float FrecklesMaskTransparency() const { return _frecklesMaskTransparency; }
    void SetFrecklesMaskTransparency(float pValue) { _frecklesMaskTransparency = pValue; }
    bool UsingCustomBackground() const { return _usingCustomBackground; }
    void SetUsingCustomBackground(bool pValue) { _usingCustomBackground = pValue; }
    const std::string& CustomBackgroundPath() const { return _customBackgroundPath; }
    void SetCustomBackgroundPath(std::string pValue) { _customBackgroundPath = std::move(pValue); }
    engine::Vector3 CustomBackgroundScale() const { return _customBackgroundScale; }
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
    void SetBeardColor(engine::AssetRef<HairstyleColorScriptableObject> pValue) { _beardColor = std::move(pValue); }
    const engine::AssetRef<OutfitColorScriptableObject>& SecondaryOutfitColor() const { return _secondaryOutfitColor; }
    void SetSecondaryOutfitColor(engine::AssetRef<OutfitColorScriptableObject> pValue) { _secondaryOutfitColor = std::move(pValue); }
    const engine::AssetRef<OutfitColorScriptableObject>& SecondarySweaterColor() const { return _secondarySweaterColor; }
    void SetSecondarySweaterColor(engine::AssetRef<OutfitColorScriptableObject> pValue) { _secondarySweaterColor = std::move(pValue); }
    const engine::AssetRef<OutfitColorScriptableObject>& HatColor() const { return _hatColor; }
    void SetHatColor(engine::AssetRef<OutfitColorScriptableObject> pValue) { _hatColor = std::move(pValue); }
    bool UsingSpecialEarring() const { return _usingSpecialEarring; }
    void SetUsingSpecialEarring(bool pValue) { _usingSpecialEarring = pValue; }
    const engine::AssetRef<OutfitScriptableObject>& SpecialEarring() const { return _specialEarring; }
    void SetSpecialEarring(engine::AssetRef<OutfitScriptableObject> pValue) { _specialEarring = std::move(pValue); }
    const engine::AssetRef<OutfitColorScriptableObject>& SpecialEarringColor() const { return _specialEarringColor; }
    void SetSpecialEarringColor(engine::AssetRef<OutfitColorScriptableObject> pValue) { _specialEarringColor = std::move(pValue); }
    const engine::AssetRef<ShadeColorScriptableObject>& GlassesShadeColor() const { return _glassesShadeColor; }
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

    template <class V>
    void VisitFields(V& v) {
        v("_dollGender", _dollGender);
        v("_id", _id);
        v("_dollName", _dollName);
        v("_picture", _picture);
        v("_skin", _skin);
        v("_eyes", _eyes);
        v("_eyelashes", _eyelashes);
        v("_eyebrowsStyle", _eyebrowsStyle);
        v("_eyebrowsColor", _eyebrowsColor);
        v("_mouth", _mouth);
        v("_hairstyle", _hairstyle);
        v("_hairstyleColor", _hairstyleColor);
        v("_outfit", _outfit);
        v("_outfitColor", _outfitColor);
        v("_sweater", _sweater);
        v("_sweaterColor", _sweaterColor);
        v("_freckles", _freckles);
        v("_glasses", _glasses);
        v("_necklace", _necklace);
        v("_earrings", _earrings);
        v("_funFilter", _funFilter);
        v("_background", _background);
        v("_necklaceBelow", _necklaceBelow);
        v("_moles", _moles);
        v("_frecklesMaskActive", _frecklesMaskActive);
        v("_frecklesTransparency", _frecklesTransparency);
        v("_frecklesMaskTransparency", _frecklesMaskTransparency);
        v("_usingCustomBackground", _usingCustomBackground);
        v("_customBackgroundPath", _customBackgroundPath);
        v("_customBackgroundScale", _customBackgroundScale);
        v("_customBackgroundPosition", _customBackgroundPosition);
        v("_customBackgroundSizeDelta", _customBackgroundSizeDelta);
        v("_backgroundBlur", _backgroundBlur);
        v("_backgroundRotation", _backgroundRotation);
        v("_beard", _beard);
        v("_beardColor", _beardColor);
        v("_secondaryOutfitColor", _secondaryOutfitColor);
        v("_secondarySweaterColor", _secondarySweaterColor);
        v("_hatColor", _hatColor);
        v("_usingSpecialEarring", _usingSpecialEarring);
        v("_specialEarring", _specialEarring);
        v("_specialEarringColor", _specialEarringColor);
        v("_glassesShadeColor", _glassesShadeColor);
        v("_glassesShadeTransparency", _glassesShadeTransparency);
        v("_leftEye", _leftEye);
        v("_rightEye", _rightEye);
        v("_holidayFilter", _holidayFilter);
        v("_mask", _mask);
    }

private:
    Doll::Gender _dollGender = Doll::Gender::Female;
    std::string _id;
    std::string _dollName{"My Doll"};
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
    bool _necklaceBelow = false;
    std::vector<Mole> _moles;
    bool _frecklesMaskActive = false;
    float _frecklesTransparency = 0;
    float _frecklesMaskTransparency = 0;
    bool _usingCustomBackground = false;
    std::string _customBackgroundPath;
    engine::Vector3 _customBackgroundScale;
    engine::Vector3 _customBackgroundPosition;
    engine::Vector3 _customBackgroundSizeDelta;
    int _backgroundBlur = 1;
    float _backgroundRotation = 0;
    engine::AssetRef<BeardScriptableObject> _beard;
    engine::AssetRef<HairstyleColorScriptableObject> _beardColor;
    engine::AssetRef<OutfitColorScriptableObject> _secondaryOutfitColor;
    engine::AssetRef<OutfitColorScriptableObject> _secondarySweaterColor;
    engine::AssetRef<OutfitColorScriptableObject> _hatColor;
    bool _usingSpecialEarring = false;
    engine::AssetRef<OutfitScriptableObject> _specialEarring;
    engine::AssetRef<OutfitColorScriptableObject> _specialEarringColor;
    engine::AssetRef<ShadeColorScriptableObject> _glassesShadeColor;
    float _glassesShadeTransparency = 0;
    engine::AssetRef<EyesScriptableObject> _leftEye;
    engine::AssetRef<EyesScriptableObject> _rightEye;
    engine::AssetRef<HolidayFilterScriptableObject> _holidayFilter;
    engine::AssetRef<MaskScriptableObject> _mask;
};

}  // namespace figurio

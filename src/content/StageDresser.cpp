#include "content/StageDresser.h"

#include <algorithm>
#include <cmath>

#include "data/BackgroundScriptableObject.h"
#include "data/BeardScriptableObject.h"
#include "data/DollScriptableObject.h"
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
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/ResourceStore.h"
#include "engine/ui/Image.h"

namespace figurio {
namespace {

engine::Image* FindLayer(engine::GameObject& pObject, std::string_view pName) {
    if (pObject.Name() == pName) {
        if (engine::Image* image = pObject.GetComponent<engine::Image>()) {
            return image;
        }
    }
    for (size_t i = 0; i < pObject.ChildCount(); ++i) {
        if (engine::Image* found = FindLayer(*pObject.GetChild(i), pName)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

engine::Image* StageDresser::Layer(std::string_view pName) const {
    engine::Image* image = _layer(pName);
    if (image == nullptr) {
        engine::LogWarning("The stage has no layer " + std::string(pName));
    }
    return image;
}

void StageDresser::Tint(std::string_view pLayer, engine::Color pColor) {
    if (engine::Image* image = Layer(pLayer)) {
        image->SetColor(pColor);
    }
}

StageDresser::LayerLookup StageDresser::LayersUnder(engine::GameObject& pStage) {
    return [&pStage](std::string_view pName) { return FindLayer(pStage, pName); };
}

void StageDresser::Put(std::string_view pLayer, const std::string& pPath, engine::Color32 pTint) {
    engine::Image* image = Layer(pLayer);
    if (image == nullptr) {
        return;
    }
    engine::SpritePtr sprite;
    if (!pPath.empty()) {
        auto loaded = _store.TryLoadSprite(pPath);
        if (loaded.IsOk()) sprite = loaded.Value();
    }
    image->SetSprite(sprite);
    image->SetColor(pTint.ToColor());
    image->SetEnabled(sprite != nullptr);
}

void StageDresser::Put(std::string_view pLayer, const engine::SpriteRef& pSprite, engine::Color pTint) {
    engine::Image* image = Layer(pLayer);
    if (image == nullptr) {
        return;
    }
    image->SetSprite(pSprite.Get());
    image->SetColor(pTint);
    image->SetEnabled(pSprite.Get() != nullptr);
}

void StageDresser::Skin(SkinScriptableObject& pSkin) {
    pSkin.SetObjectsStrings();
    Put("Skin", pSkin.DollSprite());
    Put(std::string("EyesWhite") + G(), pSkin.DollEyesWhiteSprite());
}

void StageDresser::Eyes(const EyesScriptableObject& pEyes) {
    for (const char* side : {"Left", "Right"}) {
        const std::string s = std::string(side) + G();
        Tint("EyesBase" + s, pEyes.BaseColor().ToColor());
        Tint("EyesHighlights" + s, pEyes.HighlightColor().ToColor());
        Tint("EyesOutline" + s, pEyes.OutlineColor().ToColor());
        Tint("EyesReflection" + s, pEyes.ReflectionColor().ToColor());
    }
}

void StageDresser::Eyelashes(const EyelashesScriptableObject& pLashes) {
    Put(std::string("Eyelashes") + G(), pLashes.EyelashesSprite(), engine::Color::White());
}

void StageDresser::Eyebrows(const EyebrowsStyleScriptableObject& pStyle, const EyebrowsColorScriptableObject& pColor) {
    const std::string g = G();
    Put("EyebrowsHairs" + g, pStyle.EyebrowsHairs(), pColor.EyebrowsHairColor().ToColor());
    Put("EyebrowsHairsHighlight" + g, pStyle.EyebrowsHairsHighlight(), pColor.EyebrowsHairsHighlightColor().ToColor());
    Put("EyebrowsHairsShadow" + g, pStyle.EyebrowsHairsShadow(), pColor.EyebrowsHairsShadowColor().ToColor());
    Put("EyebrowsShape" + g, pStyle.EyebrowsShape(), pColor.EyebrowsShapeColor().ToColor());
    Put("EyebrowsShapeHighlight" + g, pStyle.EyebrowsShapeHighlight(), pColor.EyebrowsShapeHighlightColor().ToColor());
    Put("EyebrowsShapeShadow" + g, pStyle.EyebrowsShapeShadow(), pColor.EyebrowsShapeShadowColor().ToColor());
}

void StageDresser::Mouth(const MouthScriptableObject& pMouth, const SkinScriptableObject& pSkin) {
    if (_gender == Doll::Gender::Female) {
        Put("FemaleMouth", pMouth.MouthSprite(), engine::Color::White());
        return;
    }
    const DollMouthColorScriptableObject* colors = pSkin.MouthColor().Get();
    auto color = [&](engine::Color (DollMouthColorScriptableObject::*pRole)() const) {
        return colors ? (colors->*pRole)() : engine::Color::White();
    };
    Put("MaleMouthMain", pMouth.DetailMouthMain(), color(&DollMouthColorScriptableObject::Main));
    Put("MaleMouthShadows", pMouth.DetailMouthShadows(), color(&DollMouthColorScriptableObject::Shadows));
    Put("MaleMouthHighlights", pMouth.DetailMouthHighlights(), color(&DollMouthColorScriptableObject::Highlights));
    Put("MaleMouthOutlines", pMouth.DetailMouthOutlines(), color(&DollMouthColorScriptableObject::Outlines));
    Put("MaleMouthDarker", pMouth.DetailMouthDarker(), color(&DollMouthColorScriptableObject::Darker));
    Put("MaleMouthBlack", pMouth.DetailMouthBlack(), color(&DollMouthColorScriptableObject::Black));
}

void StageDresser::Hair(HairstyleScriptableObject& pHair, const HairstyleColorScriptableObject& pColor,
                        const OutfitColorScriptableObject* pHatColor) {
    pHair.SetObjectsStrings();
    const engine::Color32 darker = pColor.BackBlurDarker();
    Put("HairstyleBack", pHair.HairstyleBack(), darker);
    Put("HairstyleSkin", pHair.HairstyleSkin());
    Put("HairstyleBlur", pHair.HairstyleBlur(), darker);
    Put("HairstyleMain", pHair.HairstyleMain(), pColor.Main());
    Put("HairstyleShadows", pHair.HairstyleShadows(), pColor.Shadows());
    Put("HairstyleDarker", pHair.HairstyleDarker(), darker);
    Put("HairstyleHighlights", pHair.HairstyleHighlights(), pColor.Highlights());
    Put("HairstyleOutlines", pHair.HairstyleOutlines(), pColor.Outlines());
    Put("HairstyleStill", pHair.HairstyleStill());
    Put("HatMultiply", pHair.HatMultiply());
    if (pHatColor != nullptr) {
        Put("HatMain", pHair.HatMain(), pHatColor->Main());
        Put("HatShadows", pHair.HatShadows(), pHatColor->Shadows());
        Put("HatDarker", pHair.HatDarker(), pHatColor->BackBlurDarker());
        Put("HatHighlights", pHair.HatHighlights(), pHatColor->Highlights());
        Put("HatOutlines", pHair.HatOutlines(), pHatColor->Outlines());
    } else {
        Put("HatMain", pHair.HatMain(), pColor.Main());
        Put("HatShadows", pHair.HatShadows(), pColor.Shadows());
        Put("HatDarker", pHair.HatDarker(), darker);
        Put("HatHighlights", pHair.HatHighlights(), pColor.Highlights());
        Put("HatOutlines", pHair.HatOutlines(), pColor.Outlines());
    }
    Put("HatSoftlight", pHair.HatSoftlight());
}

void StageDresser::Beard(BeardScriptableObject& pBeard, const HairstyleColorScriptableObject& pColor) {
    pBeard.SetObjectsStrings();
    const engine::Color32 darker = pColor.BackBlurDarker();
    Put("BeardSkin", pBeard.BeardSkin());
    Put("BeardBlur", pBeard.BeardBlur(), darker);
    Put("BeardMain", pBeard.BeardMain(), pColor.Main());
    Put("BeardShadows", pBeard.BeardShadows(), pColor.Shadows());
    Put("BeardDarker", pBeard.BeardDarker(), darker);
    Put("BeardHighlights", pBeard.BeardHighlights(), pColor.Highlights());
    Put("BeardOutlines", pBeard.BeardOutlines(), pColor.Outlines());
}

void StageDresser::Glasses(GlassesScriptableObject& pGlasses, engine::Color32 pShade) {
    const std::string g = G();
    if (pGlasses.DontShow()) {
        for (const char* layer : {"Glasses", "GlassesSoftlight", "GlassesLinearlight", "GlassesMultiply", "GlassesShade"}) {
            Put(layer + g, std::string());
        }
        return;
    }
    pGlasses.SetObjectsStrings();
    Put("Glasses" + g, pGlasses.GlassesSprite());
    Put("GlassesSoftlight" + g, pGlasses.SoftlightSprite());
    Put("GlassesLinearlight" + g, pGlasses.LinearlightSprite());
    Put("GlassesMultiply" + g, pGlasses.MultiplySprite());
    Put("GlassesShade" + g, pGlasses.ShadeSprite(), pShade);
}

void StageDresser::Garment(const char* pKind, OutfitScriptableObject& pGarment, const OutfitColorScriptableObject& pPrimary,
                           const OutfitColorScriptableObject& pSecondary) {
    pGarment.SetObjectsStrings();
    const OutfitScriptableObject& o = pGarment;
    const std::string g = G();
    const std::string primary = std::string("Primary") + pKind;
    const std::string secondary = std::string("Secondary") + pKind;
    const engine::Color32 white{255, 255, 255, 255};
    Put(primary + "Skin" + g, o.OutfitSkin());
    Put(primary + "Main" + g, o.OutfitMain(), pPrimary.Main());
    Put(primary + "Shadow" + g, o.OutfitShadows(), pPrimary.Shadows());
    Put(primary + "Darker" + g, o.OutfitDarker(), pPrimary.BackBlurDarker());
    Put(primary + "Highlights" + g, o.OutfitHighlights(), pPrimary.Highlights());
    Put(primary + "Outlines" + g, o.OutfitOutlines(), pPrimary.Outlines());
    Put(primary + "Textures" + g, o.OutfitTextures(), white);
    Put(primary + "Still" + g, o.OutfitStill(), white);
    if (std::string_view(pKind) == "Outfit") Put(primary + "MultiplyTexture" + g, o.OutfitMultiplyTexture(), white);
    Put(secondary + "Skin" + g, o.SecondaryOutfitSkin());
    Put(secondary + "Main" + g, o.SecondaryOutfitMain(), pSecondary.Main());
    Put(secondary + "Shadow" + g, o.SecondaryOutfitShadows(), pSecondary.Shadows());
    Put(secondary + "Darker" + g, o.SecondaryOutfitDarker(), pSecondary.BackBlurDarker());
    Put(secondary + "Highlights" + g, o.SecondaryOutfitHighlights(), pSecondary.Highlights());
    Put(secondary + "Outlines" + g, o.SecondaryOutfitOutlines(), pSecondary.Outlines());
    Put(secondary + "Textures" + g, o.SecondaryOutfitTextures(), white);
    Put(secondary + "Still" + g, o.SecondaryOutfitStill(), white);
}

void StageDresser::Necklace(const NecklaceScriptableObject& pNecklace) {
    Put(std::string("Necklace") + G(), pNecklace.NecklaceSprite(), engine::Color::White());
    Put(std::string("NecklaceShadow") + G(), pNecklace.NecklaceShadowSprite(), engine::Color::White());
}

void StageDresser::Earrings(const EarringsScriptableObject& pEarrings) {
    Put(std::string("EarringsL") + G(), pEarrings.EarringsSprite(), engine::Color::White());
    Put(std::string("EarringsR") + G(), pEarrings.EarringsSprite(), engine::Color::White());
}

void StageDresser::Freckles(const FrecklesScriptableObject& pFreckles, float pAlpha) {
    Put(std::string("Freckles") + G(), pFreckles.FrecklesSprite(), engine::Color{1, 1, 1, pAlpha});
    Put(std::string("FrecklesMask") + G(), pFreckles.FrecklesSprite(), engine::Color{1, 1, 1, 0});
    if (engine::Image* mask = Layer(std::string("FrecklesMask") + G())) {
        mask->GetGameObject().SetActive(false);
    }
}

void StageDresser::FunFilter(FunFilterScriptableObject& pFilter) {
    pFilter.SetObjectsStrings();
    Put("FunFilterImage", pFilter.FunFilterSprite());
}

void StageDresser::HolidayFilter(HolidayFilterScriptableObject& pFilter) {
    pFilter.SetObjectsStrings();
    Put("HolidayFilterImage", pFilter.Sprite());
}

void StageDresser::Mask(MaskScriptableObject& pMask) {
    pMask.SetObjectsStrings();
    Put("MaskImage", pMask.Sprite());
}

void StageDresser::Background(BackgroundScriptableObject& pBackground) {
    pBackground.SetObjectsStrings();
    Put("Background", pBackground.BackgroundSprite());
}

void StageDresser::FamiliesWithoutPanels(const DollScriptableObject& pDoll) {
    if (pDoll.Hairstyle() && pDoll.HairstyleColor()) {
        Hair(*pDoll.Hairstyle(), *pDoll.HairstyleColor(), pDoll.HatColor().Get());
    }
    if (_gender == Doll::Gender::Male && pDoll.Beard() && pDoll.BeardColor()) {
        Beard(*pDoll.Beard(), *pDoll.BeardColor());
    }
    if (pDoll.Outfit() && pDoll.OutfitColor()) {
        const OutfitColorScriptableObject& secondary =
            pDoll.SecondaryOutfitColor() ? *pDoll.SecondaryOutfitColor() : *pDoll.OutfitColor();
        Garment("Outfit", *pDoll.Outfit(), *pDoll.OutfitColor(), secondary);
    }
    if (pDoll.Sweater() && pDoll.SweaterColor()) {
        const OutfitColorScriptableObject& secondary =
            pDoll.SecondarySweaterColor() ? *pDoll.SecondarySweaterColor() : *pDoll.SweaterColor();
        Garment("Sweater", *pDoll.Sweater(), *pDoll.SweaterColor(), secondary);
    }
    if (pDoll.Glasses()) {
        const engine::Color shade =
            pDoll.GlassesShadeColor() ? pDoll.GlassesShadeColor()->ShadeColor() : engine::Color::Clear();
        const auto byte = [](float pValue) { return static_cast<uint8_t>(std::lround(std::clamp(pValue, 0.0f, 1.0f) * 255)); };
        Glasses(*pDoll.Glasses(), engine::Color32{byte(shade.r), byte(shade.g), byte(shade.b), byte(shade.a)});
    }
    if (pDoll.Necklace()) {
        Necklace(*pDoll.Necklace());
    }
    if (pDoll.Earrings()) {
        Earrings(*pDoll.Earrings());
    }
    if (pDoll.Freckles()) {
        Freckles(*pDoll.Freckles(), pDoll.FrecklesTransparency());
    }
    if (pDoll.FunFilter()) {
        FunFilter(*pDoll.FunFilter());
    }
    if (pDoll.HolidayFilter()) {
        HolidayFilter(*pDoll.HolidayFilter());
    }
    if (pDoll.Mask()) {
        Mask(*pDoll.Mask());
    }
    if (pDoll.Background() && !pDoll.UsingCustomBackground()) {
        Background(*pDoll.Background());
    }
}

}  // namespace figurio

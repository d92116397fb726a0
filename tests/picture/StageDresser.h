/*
 * Dresses a doll picture layer by layer. The feature methods read sprites and tints from data
 * assets and pass them to one of two Put overloads, which look up the named Image and set its
 * sprite, colour and enabled flag; Eyes is the exception and only recolours. Assets with a
 * SetObjectsStrings method have it called before their pictures are read. Layers that differ by
 * gender take their suffix from G(), so one dresser serves one gender for its whole life. The
 * dresser keeps no record of what it has put on: the result lives in the images alone.
 */
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "data/BackgroundScriptableObject.h"
#include "data/BeardScriptableObject.h"
#include "data/Doll.h"
#include "data/EyebrowsColorScriptableObject.h"
#include "data/EyebrowsStyleScriptableObject.h"
#include "data/EyelashesScriptableObject.h"
#include "data/EyesScriptableObject.h"
#include "data/GlassesScriptableObject.h"
#include "data/HairstyleColorScriptableObject.h"
#include "data/HairstyleScriptableObject.h"
#include "data/EarringsScriptableObject.h"
#include "data/FrecklesScriptableObject.h"
#include "data/FunFilterScriptableObject.h"
#include "data/HolidayFilterScriptableObject.h"
#include "data/MaskScriptableObject.h"
#include "data/MouthScriptableObject.h"
#include "data/NecklaceScriptableObject.h"
#include "data/OutfitColorScriptableObject.h"
#include "data/OutfitScriptableObject.h"
#include "data/ShadeColorScriptableObject.h"
#include "data/SkinScriptableObject.h"
#include "engine/core/GameObject.h"
#include "engine/resources/ResourceStore.h"
#include "engine/ui/Image.h"

namespace figurio::testing {

// Puts features on a stage by hand, as the feature panels would: sprites from the assets'
// picture paths, tints from their colours, a layer shown exactly when it has a picture. It
// stands in for the panels so the picture can be checked before and apart from them.
class StageDresser {
public:
    using LayerLookup = std::function<engine::Image*(std::string_view)>;

    // The store is held by reference and must outlive the dresser, as must whatever the lookup
    // captures.
    StageDresser(LayerLookup pLayer, engine::ResourceStore& pStore, Doll::Gender pGender)
        : _layer(std::move(pLayer)), _store(pStore), _gender(pGender) {}

    // Gives the suffix for gendered layer names, so "Eyelashes" becomes "EyelashesFemale" or
    // "EyelashesMale". A gender other than Female yields "Male".
    const char* G() const { return _gender == Doll::Gender::Female ? "Female" : "Male"; }

    // Path overload, used when the tint is a Color32 or left out. The lookup has to return an
    // image for pLayer, because the result is dereferenced at once. An empty path and a failed
    // load end the same way: the sprite stays null, the layer is disabled and no error is raised
    // here, so a wrong path shows up only as an absent layer.
    void Put(std::string_view pLayer, const std::string& pPath, engine::Color32 pTint = {255, 255, 255, 255}) {
        engine::Image* image = _layer(pLayer);
        engine::SpritePtr sprite;
        if (!pPath.empty()) {
            auto loaded = _store.TryLoadSprite(pPath);
            if (loaded.IsOk()) sprite = loaded.Value();
        }
        // The sprite is assigned even when null, so a second call for the same layer can't leave
        // the earlier picture behind.
        image->SetSprite(sprite);
        image->SetColor(pTint.ToColor());
        image->SetEnabled(sprite != nullptr);
    }
    // Sprite reference overload, used when the tint is a float Color. It needs no store, and a
    // reference whose Get() is null disables the layer just as an empty path does above.
    void Put(std::string_view pLayer, const engine::SpriteRef& pSprite, engine::Color pTint) {
        engine::Image* image = _layer(pLayer);
        image->SetSprite(pSprite.Get());
        image->SetColor(pTint);
        image->SetEnabled(pSprite.Get() != nullptr);
    }

    // The skin is taken by non-const reference because SetObjectsStrings changes it, and that call
    // has to stay ahead of the sprite reads. The body layer is plain "Skin" for both genders,
    // while the eye whites use the suffix.
    void Skin(SkinScriptableObject& pSkin) {
        pSkin.SetObjectsStrings();
        Put("Skin", pSkin.DollSprite());
        Put(std::string("EyesWhite") + G(), pSkin.DollEyesWhiteSprite());
    }
    // Only tints are set here, on eight layers: four parts for each of two sides. Sprites and
    // enabled flags stay as the stage has them. Names put the side before the gender, so the first
    // layer coloured for a female doll is "EyesBaseLeftFemale".
    void Eyes(const EyesScriptableObject& pEyes) {
        for (const char* side : {"Left", "Right"}) {
            const std::string s = std::string(side) + G();
            _layer("EyesBase" + s)->SetColor(pEyes.BaseColor().ToColor());
            _layer("EyesHighlights" + s)->SetColor(pEyes.HighlightColor().ToColor());
            _layer("EyesOutline" + s)->SetColor(pEyes.OutlineColor().ToColor());
            _layer("EyesReflection" + s)->SetColor(pEyes.ReflectionColor().ToColor());
        }
    }
    void Eyelashes(const EyelashesScriptableObject& pLashes) {
        Put(std::string("Eyelashes") + G(), pLashes.EyelashesSprite(), engine::Color::White());
    }
    // The style supplies the pictures and the colour asset the tints, paired role by role over six
    // layers. A part the style has no picture for is still tinted but stays disabled.
    void Eyebrows(const EyebrowsStyleScriptableObject& pStyle, const EyebrowsColorScriptableObject& pColor) {
        const std::string g = G();
        Put("EyebrowsHairs" + g, pStyle.EyebrowsHairs(), pColor.EyebrowsHairColor().ToColor());
        Put("EyebrowsHairsHighlight" + g, pStyle.EyebrowsHairsHighlight(), pColor.EyebrowsHairsHighlightColor().ToColor());
        Put("EyebrowsHairsShadow" + g, pStyle.EyebrowsHairsShadow(), pColor.EyebrowsHairsShadowColor().ToColor());
        Put("EyebrowsShape" + g, pStyle.EyebrowsShape(), pColor.EyebrowsShapeColor().ToColor());
        Put("EyebrowsShapeHighlight" + g, pStyle.EyebrowsShapeHighlight(), pColor.EyebrowsShapeHighlightColor().ToColor());
        Put("EyebrowsShapeShadow" + g, pStyle.EyebrowsShapeShadow(), pColor.EyebrowsShapeShadowColor().ToColor());
    }
    // The two genders build a mouth differently. A female mouth is one finished sprite in white,
    // and the skin plays no part. A male mouth is six layers tinted from the mouth colours of the
    // skin. Neither branch touches the layers of the other.
    void Mouth(const MouthScriptableObject& pMouth, const SkinScriptableObject& pSkin) {
        if (_gender == Doll::Gender::Female) {
            Put("FemaleMouth", pMouth.MouthSprite(), engine::Color::White());
            return;
        }
        // This pointer may be null, which the lambda below turns into white for all six layers, so
        // the mouth pictures are still shown.
        const DollMouthColorScriptableObject* colors = pSkin.MouthColor().Get();
        // Takes a pointer to a colour getter so that the null check is written once instead of at
        // each of the six calls.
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
    // Back, blur and darker layers share one colour, BackBlurDarker. Calls without a tint (skin,
    // still, multiply, softlight) fall back to the white default of Put. Where a hairstyle yields
    // an empty path, as one without a hat might, Put disables that layer.
    void Hair(HairstyleScriptableObject& pHair, const HairstyleColorScriptableObject& pColor) {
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
        // The hat colour is the hair's in these pictures.
        Put("HatMultiply", pHair.HatMultiply());
        Put("HatMain", pHair.HatMain(), pColor.Main());
        Put("HatShadows", pHair.HatShadows(), pColor.Shadows());
        Put("HatDarker", pHair.HatDarker(), darker);
        Put("HatHighlights", pHair.HatHighlights(), pColor.Highlights());
        Put("HatOutlines", pHair.HatOutlines(), pColor.Outlines());
        Put("HatSoftlight", pHair.HatSoftlight());
    }
    // Follows the same tint scheme as Hair and takes a hairstyle colour, so passing the same
    // colour asset to both makes beard and hair match.
    void Beard(BeardScriptableObject& pBeard, const HairstyleColorScriptableObject& pColor) {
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
    // Only the shade layer takes the caller's colour; the other four are drawn with the white
    // default.
    void Glasses(GlassesScriptableObject& pGlasses, engine::Color32 pShade) {
        pGlasses.SetObjectsStrings();
        const std::string g = G();
        Put("Glasses" + g, pGlasses.GlassesSprite());
        Put("GlassesSoftlight" + g, pGlasses.SoftlightSprite());
        Put("GlassesLinearlight" + g, pGlasses.LinearlightSprite());
        Put("GlassesMultiply" + g, pGlasses.MultiplySprite());
        Put("GlassesShade" + g, pGlasses.ShadeSprite(), pShade);
    }
    // An outfit (pKind "Outfit") or a sweater ("Sweater") in its primary and secondary colours.
    void Garment(const char* pKind, OutfitScriptableObject& pGarment, const OutfitColorScriptableObject& pPrimary,
                 const OutfitColorScriptableObject& pSecondary) {
        // Must come before the reads below. From here on the garment is used through a const
        // reference, so no later line can change it.
        pGarment.SetObjectsStrings();
        const OutfitScriptableObject& o = pGarment;
        const std::string g = G();
        // Layer names are joined from rank, kind, part and gender: "Primary" + "Outfit" + "Main" +
        // "Female" gives "PrimaryOutfitMainFemale", and a male sweater's second colour goes to
        // "SecondarySweaterMainMale".
        const std::string primary = std::string("Primary") + pKind;
        const std::string secondary = std::string("Secondary") + pKind;
        const engine::Color32 white{255, 255, 255, 255};
        Put(primary + "Skin" + g, o.OutfitSkin());
        Put(primary + "Main" + g, o.OutfitMain(), pPrimary.Main());
        // The layer name says "Shadow" in the singular though the getter is plural. The string
        // must match what the lookup knows, so it can't be aligned with the hair layers, which use
        // "Shadows".
        Put(primary + "Shadow" + g, o.OutfitShadows(), pPrimary.Shadows());
        Put(primary + "Darker" + g, o.OutfitDarker(), pPrimary.BackBlurDarker());
        Put(primary + "Highlights" + g, o.OutfitHighlights(), pPrimary.Highlights());
        Put(primary + "Outlines" + g, o.OutfitOutlines(), pPrimary.Outlines());
        Put(primary + "Textures" + g, o.OutfitTextures(), white);
        Put(primary + "Still" + g, o.OutfitStill(), white);
        // The multiply layer is requested for the "Outfit" kind only, so no such layer is looked
        // up for a sweater. Wrapping pKind in a string_view compares the text; comparing the bare
        // pointers would not.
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
    void Necklace(const NecklaceScriptableObject& pNecklace) {
        Put(std::string("Necklace") + G(), pNecklace.NecklaceSprite(), engine::Color::White());
        Put(std::string("NecklaceShadow") + G(), pNecklace.NecklaceShadowSprite(), engine::Color::White());
    }
    // Both ears get the same sprite, so they are shown or hidden together.
    void Earrings(const EarringsScriptableObject& pEarrings) {
        Put(std::string("EarringsL") + G(), pEarrings.EarringsSprite(), engine::Color::White());
        Put(std::string("EarringsR") + G(), pEarrings.EarringsSprite(), engine::Color::White());
    }
    // pAlpha fades the freckles through the tint. Visibility still depends on the sprite alone, so
    // an alpha of 0 leaves the layer enabled but transparent.
    void Freckles(const FrecklesScriptableObject& pFreckles, float pAlpha) {
        Put(std::string("Freckles") + G(), pFreckles.FrecklesSprite(), engine::Color{1, 1, 1, pAlpha});
        Put(std::string("FrecklesMask") + G(), pFreckles.FrecklesSprite(), engine::Color{1, 1, 1, 0});
        // Put has just enabled the mask image if there is a sprite, so its whole game object is
        // switched off afterwards.
        _layer(std::string("FrecklesMask") + G())->GetGameObject().SetActive(false);
    }
    void FunFilter(FunFilterScriptableObject& pFilter) {
        pFilter.SetObjectsStrings();
        Put("FunFilterImage", pFilter.FunFilterSprite());
    }
    void HolidayFilter(HolidayFilterScriptableObject& pFilter) {
        pFilter.SetObjectsStrings();
        Put("HolidayFilterImage", pFilter.Sprite());
    }
    void Mask(MaskScriptableObject& pMask) {
        pMask.SetObjectsStrings();
        Put("MaskImage", pMask.Sprite());
    }
    void Background(BackgroundScriptableObject& pBackground) {
        pBackground.SetObjectsStrings();
        Put("Background", pBackground.BackgroundSprite());
    }

private:
    // Called afresh on every use; no Image pointer is kept between calls.
    LayerLookup _layer;
    engine::ResourceStore& _store;
    Doll::Gender _gender;
};

}  // namespace figurio::testing

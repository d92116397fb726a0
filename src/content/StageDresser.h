#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "data/Doll.h"
#include "engine/core/Math.h"
#include "engine/resources/SpriteRef.h"

namespace engine {
class GameObject;
class Image;
class ResourceStore;
}  // namespace engine

namespace figurio {

class BackgroundScriptableObject;
class BeardScriptableObject;
class DollScriptableObject;
class EarringsScriptableObject;
class EyebrowsColorScriptableObject;
class EyebrowsStyleScriptableObject;
class EyelashesScriptableObject;
class EyesScriptableObject;
class FrecklesScriptableObject;
class FunFilterScriptableObject;
class GlassesScriptableObject;
class HairstyleColorScriptableObject;
class HairstyleScriptableObject;
class HolidayFilterScriptableObject;
class MaskScriptableObject;
class MouthScriptableObject;
class NecklaceScriptableObject;
class OutfitColorScriptableObject;
class OutfitScriptableObject;
class SkinScriptableObject;

// Puts features on a stage's layers straight from their assets: sprites from the assets'
// picture paths, tints from their colours, a layer shown exactly when it has a picture. The
// editor dresses the families whose panels it does not have yet this way, and tests dress a
// stage by hand to check the picture apart from the panels.
class StageDresser {
public:
    using LayerLookup = std::function<engine::Image*(std::string_view)>;

    StageDresser(LayerLookup pLayer, engine::ResourceStore& pStore, Doll::Gender pGender)
        : _layer(std::move(pLayer)), _store(pStore), _gender(pGender) {}

    // Layers by name anywhere under pStage (the first of a name, depth first).
    static LayerLookup LayersUnder(engine::GameObject& pStage);

    const char* G() const { return _gender == Doll::Gender::Female ? "Female" : "Male"; }

    void Put(std::string_view pLayer, const std::string& pPath, engine::Color32 pTint = {255, 255, 255, 255});
    void Put(std::string_view pLayer, const engine::SpriteRef& pSprite, engine::Color pTint);

    void Skin(SkinScriptableObject& pSkin);
    void Eyes(const EyesScriptableObject& pEyes);
    void Eyelashes(const EyelashesScriptableObject& pLashes);
    void Eyebrows(const EyebrowsStyleScriptableObject& pStyle, const EyebrowsColorScriptableObject& pColor);
    void Mouth(const MouthScriptableObject& pMouth, const SkinScriptableObject& pSkin);
    // A hat takes pHatColor's roles; without one, the hair's.
    void Hair(HairstyleScriptableObject& pHair, const HairstyleColorScriptableObject& pColor,
              const OutfitColorScriptableObject* pHatColor = nullptr);
    void Beard(BeardScriptableObject& pBeard, const HairstyleColorScriptableObject& pColor);
    void Glasses(GlassesScriptableObject& pGlasses, engine::Color32 pShade);
    // An outfit (pKind "Outfit") or a sweater ("Sweater") in its primary and secondary colours.
    void Garment(const char* pKind, OutfitScriptableObject& pGarment, const OutfitColorScriptableObject& pPrimary,
                 const OutfitColorScriptableObject& pSecondary);
    void Necklace(const NecklaceScriptableObject& pNecklace);
    void Earrings(const EarringsScriptableObject& pEarrings);
    void Freckles(const FrecklesScriptableObject& pFreckles, float pAlpha);
    void FunFilter(FunFilterScriptableObject& pFilter);
    void HolidayFilter(HolidayFilterScriptableObject& pFilter);
    void Mask(MaskScriptableObject& pMask);
    void Background(BackgroundScriptableObject& pBackground);

    // Every family that has no editor panel yet, from the doll's slots: hair and hat, beard
    // (a male doll), outfit, sweater, glasses, necklace, earrings, freckles, the filters, the
    // mask and the background. Empty slots leave their layers as they are.
    void FamiliesWithoutPanels(const DollScriptableObject& pDoll);

private:
    // The layer of that name, or none (with a warning) when the stage lacks it.
    engine::Image* Layer(std::string_view pName) const;
    void Tint(std::string_view pLayer, engine::Color pColor);

    LayerLookup _layer;
    engine::ResourceStore& _store;
    Doll::Gender _gender;
};

}  // namespace figurio

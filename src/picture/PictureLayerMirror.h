#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "data/Doll.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Result.h"
#include "engine/ui/Image.h"

namespace figurio {

// Copies the state of the editor's doll layers (the stage) onto the picture renderer's copy
// of the same layer tree (the picture stage): for the doll's gender it shows the right layer
// groups of the picture stage, points the gender-neutral pairs at that gender's layers and
// copies each stage layer onto its twin by the fixed rule of its family.
//
// Layers pair by object name: both stages are instances of one layer tree, so the stage layer
// "HatMain" and the picture layer "HatMain" are the pair the family table calls HatMain.
// Names end in Female/Male where the genders have separate layers; the gender-neutral pairs
// (EyesWhite, Glasses, EarringsL, ...) carry no gender and are pointed at the doll's gender
// by the gender step.
class PictureLayerMirror {
public:
    struct Pair {
        engine::Handle<engine::Image> current;
        engine::Handle<engine::Image> screenshot;
        // Both sides are set; a rule skips a pair that is not.
        bool IsSet() const { return current && screenshot; }
    };

    // Binds every pair and group of the two trees. Fails naming the first layer or group that
    // either tree lacks (a fault of the layer tree, not of the doll).
    engine::Status Bind(engine::GameObject& pStage, engine::GameObject& pPictureStage);

    // The gender step, then every family of the table in its order, then the earring containers.
    void Mirror(Doll::Gender pGender, bool pUsingSpecialEarring);

    // A pair by its name: a scene-bound one ("HatMain", "EyesBaseLeftMale"), or after a Mirror
    // a gender-neutral one ("EyesWhite", "GlassesShade", "EyesShadowsLeft"). Unset when unknown.
    Pair GetPair(std::string_view pName) const;
    // A picture-stage object by name (groups, containers, layer objects); null when missing.
    engine::GameObject* PictureObject(std::string_view pName) const;
    engine::GameObject* StageObject(std::string_view pName) const;

    // Every scene-bound pair name, for both genders.
    static std::vector<std::string> BoundPairNames();
    // The gender-neutral pair names (both eye sides spelled out).
    static std::vector<std::string> NeutralPairNames();

    // The blend effect of the layer's object on or off; nothing when the object has none.
    static void SetBlendEffectStatus(engine::Image* pImage, bool pStatus);

private:
    Pair Bound(std::string_view pName) const;
    void GenderStep(Doll::Gender pGender);
    void ShowGroups(const std::string& pShown, const std::string& pHidden);
    void MirrorOutfits(Doll::Gender pGender);
    void MirrorSweaters(const std::string& pGender);
    void MirrorFacePartsBeforeGlasses(Doll::Gender pGender);
    void MirrorGlasses();
    void MirrorEarrings(const std::string& pGender, bool pUsingSpecialEarring);
    void MirrorEyes(Doll::Gender pGender);
    void MirrorFacePartsAfterEyes();
    void MirrorHairAndHat();
    void FixEarringContainers(const std::string& pGender, const std::string& pOther, bool pUsingSpecialEarring);

    std::map<std::string, engine::Handle<engine::GameObject>, std::less<>> _stageObjects;
    std::map<std::string, engine::Handle<engine::GameObject>, std::less<>> _pictureObjects;
    // Gender-neutral pairs, pointed at the doll's gender by the gender step.
    std::map<std::string, Pair, std::less<>> _neutral;
};

}  // namespace figurio

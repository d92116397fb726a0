// The stage layer tree: it loads, every layer the picture renderer pairs by name is there,
// and the stacking puts each family where the doll needs it.
#include "engine/core/EngineHarness.h"
#include "engine/core/GameObject.h"
#include "engine/resources/ResourceStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace engine {
namespace {

const GameObject* FindDeep(const GameObject& pRoot, std::string_view pName) {
    if (pRoot.Name() == pName) return &pRoot;
    for (size_t i = 0; i < pRoot.ChildCount(); ++i)
        if (const GameObject* found = FindDeep(*pRoot.GetChild(i), pName)) return found;
    return nullptr;
}

// Position in drawing order: a depth-first walk, parents before their children.
int DrawIndex(const GameObject& pRoot, std::string_view pName) {
    int index = 0, found = -1;
    std::function<void(const GameObject&)> walk = [&](const GameObject& pObject) {
        if (pObject.Name() == pName && found < 0) found = index;
        ++index;
        for (size_t i = 0; i < pObject.ChildCount(); ++i) walk(*pObject.GetChild(i));
    };
    walk(pRoot);
    return found;
}

class ArtStagePrefab : public ::testing::Test {
protected:
    EngineHarness _harness;
    ResourceStore _store{std::filesystem::path(FIGURIO_ASSETS_DIR) / "Resources"};
};

TEST_F(ArtStagePrefab, EveryPairedLayerExistsForBothGenders) {
    auto prefab = _store.LoadPrefab("Prefabs/DollStage");
    ASSERT_TRUE(prefab.IsOk()) << prefab.GetError().message;
    const GameObject& root = (*prefab)->Root();
    std::vector<std::string> names = {"Background", "Skin", "HairstyleBack", "EarsMask", "FemaleMouth",
                                      "HatMain", "HatSoftlight", "HairstyleStill", "MaleMouthBlack", "BeardOutlines", "BeardSkin"};
    for (const char* gender : {"Female", "Male"}) {
        std::string g = gender;
        for (const char* n : {"EyesWhite", "Eyelashes", "Freckles", "FrecklesMask", "NecklaceShadow", "Necklace", "EarringsL",
                              "EarringsR", "Glasses", "GlassesShade", "GlassesMultiply", "EyebrowsShapeHighlight",
                              "EyebrowsHairs", "PrimaryOutfitMultiplyTexture", "SecondaryOutfitStill", "PrimarySweaterSkin",
                              "SecondarySweaterTextures", "EyesPupils", "EyesSpeculars", "MolesMask"})
            names.push_back(n + g);
        for (const char* side : {"Left", "Right"}) {
            names.push_back("EyesBase" + std::string(side) + g);
            names.push_back("EyesReflection" + std::string(side) + g);
            names.push_back("SpecialEarringsMultiply" + g + side);
        }
    }
    names.push_back("EyesShadowsFemale");
    names.push_back("EyesShadowsLeftMale");
    for (const std::string& name : names) {
        const GameObject* layer = FindDeep(root, name);
        ASSERT_NE(layer, nullptr) << name;
        EXPECT_NE(layer->GetComponent<Image>(), nullptr) << name << " has no image";
    }
    // Names are found depth first, so a group must not share its layer's name.
    for (const char* group : {"BeardLayers", "FrecklesLayersFemale", "OutfitLayersMale", "SweaterLayersFemale",
                              "NecklaceLayersMale", "GlassesLayersFemale", "EyebrowsMale", "EarringsFemale"}) {
        const GameObject* found = FindDeep(root, group);
        ASSERT_NE(found, nullptr) << group;
        EXPECT_GT(found->ChildCount(), 0u) << group;
    }
    EXPECT_NE(FindDeep(root, "EarsMask")->GetComponent<Mask>(), nullptr);
}

TEST_F(ArtStagePrefab, FamiliesStackAsTheDollNeeds) {
    auto prefab = _store.LoadPrefab("Prefabs/DollStage");
    ASSERT_TRUE(prefab.IsOk()) << prefab.GetError().message;
    const GameObject& root = (*prefab)->Root();
    auto below = [&](const char* pLower, const char* pUpper) {
        EXPECT_LT(DrawIndex(root, pLower), DrawIndex(root, pUpper)) << pLower << " should be under " << pUpper;
    };
    below("Background", "HairstyleBack");
    below("HairstyleBack", "Skin");              // back hair behind the head
    below("Skin", "EyesWhiteFemale");
    below("EyebrowsShapeFemale", "HairstyleMain");  // front hair over the brows
    below("NecklaceFemale", "PrimaryOutfitMainFemale");
    below("HairstyleMain", "HatMain");
    // The glasses group moves between these two parents as the third-last child, so the last
    // two children of each must be what draws over glasses.
    const GameObject* glasses = FindDeep(root, "Glasses");
    const GameObject* character = FindDeep(root, "CharacterPic");
    ASSERT_TRUE(glasses && character);
    EXPECT_EQ(glasses->Parent(), character);
    EXPECT_EQ(glasses->GetSiblingIndex(), int(character->ChildCount()) - 3);
    const GameObject* front = FindDeep(root, "HairstyleFront");
    ASSERT_GE(front->ChildCount(), 3u);
    EXPECT_EQ(front->GetChild(front->ChildCount() - 2)->Name(), "HairstyleOutlines");
    EXPECT_EQ(front->GetChild(front->ChildCount() - 1)->Name(), "HairstyleStill");
    // Only the female sets show until a doll's gender switches them.
    EXPECT_TRUE(FindDeep(root, "EyesFemale")->ActiveSelf());
    EXPECT_FALSE(FindDeep(root, "EyesMale")->ActiveSelf());
    EXPECT_FALSE(FindDeep(root, "BeardLayers")->ActiveSelf());
}

}  // namespace
}  // namespace engine

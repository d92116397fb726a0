// The stage layer tree: it loads, every layer the picture renderer pairs by name is there,
// and the stacking puts each family where the doll needs it.
#include "engine/core/GameObject.h"
#include "engine/resources/ResourceStore.h"
#include "engine/ui/BlendModeEffect.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "harness/EngineHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

namespace engine {
namespace {

// Pre-order search that tests the root itself first, so of several objects with one name the one
// drawn earliest wins. Gives nullptr when no object matches. The result points into the tree
// passed in and must not outlive it.
const GameObject* FindDeep(const GameObject& pRoot, std::string_view pName) {
    if (pRoot.Name() == pName) return &pRoot;
    for (size_t i = 0; i < pRoot.ChildCount(); ++i)
        if (const GameObject* found = FindDeep(*pRoot.GetChild(i), pName)) return found;
    return nullptr;
}

// Position in drawing order: a depth-first walk, parents before their children.
int DrawIndex(const GameObject& pRoot, std::string_view pName) {
    // Every object takes a number, groups and inactive ones included, so an index means something
    // only against another index from the same tree. For a root with children A and C, where A
    // holds B, the numbers are root 0, A 1, B 2, C 3. A name that is not in the tree gives -1.
    int index = 0, found = -1;
    // A std::function, because the lambda has to call itself by name.
    std::function<void(const GameObject&)> walk = [&](const GameObject& pObject) {
        // Keeping the first match makes this agree with FindDeep on which object a repeated name
        // means. The walk still runs to the end, but found no longer changes.
        if (pObject.Name() == pName && found < 0) found = index;
        ++index;
        for (size_t i = 0; i < pObject.ChildCount(); ++i) walk(*pObject.GetChild(i));
    };
    walk(pRoot);
    return found;
}

// The test framework builds a new fixture for each test, so no test sees a tree another has
// touched. Members are built in order and destroyed in reverse: the harness is up before the store
// and outlives it. The prefab a test loads is a local of the test body, so it goes before both.
class ArtStagePrefab : public ::testing::Test {
protected:
    EngineHarness _harness;
    ResourceStore _store{std::filesystem::path(FIGURIO_ASSETS_DIR) / "Resources"};
};

// Collects the expected names first and looks them all up in one loop afterwards, so a new layer
// needs only an entry in the right list. The lists differ in how a name is put together: whole,
// with a gender at the end, or with a gender and a side.
TEST_F(ArtStagePrefab, EveryPairedLayerExistsForBothGenders) {
    auto prefab = _store.LoadPrefab("Prefabs/DollStage");
    ASSERT_TRUE(prefab.IsOk()) << prefab.GetError().message;
    // The root reference and every pointer FindDeep returns lead into the loaded prefab, so prefab
    // has to stay in scope while they are used.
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
        // The order of side and gender differs between families: the eye layers put the side
        // first, as in EyesBaseLeftFemale, the special earrings put it last, as in
        // SpecialEarringsMultiplyFemaleLeft.
        for (const char* side : {"Left", "Right"}) {
            names.push_back("EyesBase" + std::string(side) + g);
            names.push_back("EyesReflection" + std::string(side) + g);
            names.push_back("SpecialEarringsMultiply" + g + side);
        }
    }
    names.push_back("HolidayFilterImage");
    names.push_back("MaskImage");
    names.push_back("FunFilterImage");
    // The eye shadows are listed by hand because their names do not follow one pattern: the female
    // one has no side, the male one does.
    names.push_back("EyesShadowsFemale");
    names.push_back("EyesShadowsLeftMale");
    for (const std::string& name : names) {
        const GameObject* layer = FindDeep(root, name);
        // A missing layer ends the test here, since the next line dereferences it; a layer without
        // an image is only noted and the loop goes on.
        ASSERT_NE(layer, nullptr) << name;
        EXPECT_NE(layer->GetComponent<Image>(), nullptr) << name << " has no image";
    }
    // Names are found depth first, so a group must not share its layer's name.
    for (const char* group : {"BeardLayers", "FrecklesLayersFemale", "OutfitLayersMale", "SweaterLayersFemale",
                              "NecklaceLayersMale", "GlassesLayersFemale", "EyebrowsMale", "EarringsFemale"}) {
        const GameObject* found = FindDeep(root, group);
        ASSERT_NE(found, nullptr) << group;
        // If a leaf layer carried the group's name and came earlier in the walk, the search would
        // return that leaf, and its child count of 0 would fail here.
        EXPECT_GT(found->ChildCount(), 0u) << group;
    }
    // Needs no null check: EarsMask is in the list above, whose loop has already asserted that it
    // exists.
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
    // With 18 children the glasses must be at index 15, which leaves 16 and 17 to draw over them.
    EXPECT_EQ(glasses->GetSiblingIndex(), int(character->ChildCount()) - 3);
    const GameObject* front = FindDeep(root, "HairstyleFront");
    // Three children are the least that leave room for a third-last place, and they keep the
    // unsigned subtractions below from wrapping round.
    ASSERT_GE(front->ChildCount(), 3u);
    EXPECT_EQ(front->GetChild(front->ChildCount() - 2)->Name(), "HairstyleOutlines");
    EXPECT_EQ(front->GetChild(front->ChildCount() - 1)->Name(), "HairstyleStill");
    // Only the female sets show until a doll's gender switches them.
    EXPECT_TRUE(FindDeep(root, "EyesFemale")->ActiveSelf());
    EXPECT_FALSE(FindDeep(root, "EyesMale")->ActiveSelf());
    EXPECT_FALSE(FindDeep(root, "BeardLayers")->ActiveSelf());
}

// Direct children only, so a position in the list equals the sibling index. The names are copies,
// and erasing from the list leaves the tree alone.
std::vector<std::string> ChildNames(const GameObject& pParent) {
    std::vector<std::string> names;
    for (size_t i = 0; i < pParent.ChildCount(); ++i) names.push_back(pParent.GetChild(i)->Name());
    return names;
}

// The necklace panel moves its container to sibling index 4 (under the clothes) or to 12 and
// 14 (over them); those indices must land on the right side of every garment group.
TEST_F(ArtStagePrefab, NecklaceIndicesFallUnderAndOverTheClothes) {
    auto prefab = _store.LoadPrefab("Prefabs/DollStage");
    ASSERT_TRUE(prefab.IsOk()) << prefab.GetError().message;
    const GameObject* character = FindDeep((*prefab)->Root(), "CharacterPic");
    const GameObject* necklace = FindDeep((*prefab)->Root(), "NecklaceContainer");
    ASSERT_TRUE(character && necklace);
    ASSERT_EQ(necklace->Parent(), character);
    EXPECT_EQ(necklace->GetSiblingIndex(), 4) << "a new doll's necklace starts under the clothes";
    std::vector<std::string> others = ChildNames(*character);
    // With the necklace taken out, moving it to sibling index n puts exactly the first n of the
    // others before it. At index 4, others 0 to 3 draw under it and the rest from 4 on draw over
    // it.
    others.erase(others.begin() + necklace->GetSiblingIndex());
    // Index 14 is the largest one tested: 15 entries keep the search range inside the list and
    // leave at least one sibling above the necklace.
    ASSERT_GE(others.size(), 15u);
    // Searches only the first pIndex entries, so true means the named sibling draws under a
    // necklace placed at that index.
    auto before = [&](size_t pIndex, const std::string& pName) {
        return std::find(others.begin(), others.begin() + long(pIndex), pName) != others.begin() + long(pIndex);
    };
    const char* clothes[] = {"OutfitLayersFemale", "OutfitLayersMale", "SweaterLayersFemale", "SweaterLayersMale"};
    for (const char* garment : clothes) {
        // Together the two checks pin each garment group to positions 4 to 11 among the others.
        EXPECT_FALSE(before(4, garment)) << garment << " must draw over a necklace at index 4";
        EXPECT_TRUE(before(12, garment)) << garment << " must draw under a necklace at index 12";
    }
    EXPECT_TRUE(before(4, "Skin"));
    // Garments among the first 12 are also among the first 14, so the clothes need no second check
    // for index 14. What remains is that these groups still draw over the necklace there.
    for (const char* over : {"BeardLayers", "HairstyleFront", "Hat", "Earrings"}) EXPECT_FALSE(before(14, over)) << over;
    EXPECT_TRUE(before(4, "MolesMaskMale")) << "moles on the neck stay under a necklace";
}

TEST_F(ArtStagePrefab, OverlaysHaveTheirAnchorsInDepthOrderAndBlendLayersTheirModes) {
    auto prefab = _store.LoadPrefab("Prefabs/DollStage");
    ASSERT_TRUE(prefab.IsOk()) << prefab.GetError().message;
    const GameObject& root = (*prefab)->Root();
    // An ASSERT inside this lambda leaves only the lambda, so one missing layer does not stop the
    // comparisons that follow.
    auto below = [&](const std::string& pLower, const std::string& pUpper) {
        int lower = DrawIndex(root, pLower), upper = DrawIndex(root, pUpper);
        // DrawIndex gives -1 for a missing name, which would count as lying under everything, so
        // both indices are checked before they are compared.
        ASSERT_GE(lower, 0) << pLower;
        ASSERT_GE(upper, 0) << pUpper;
        EXPECT_LT(lower, upper) << pLower << " should be under " << pUpper;
    };
    // Behind the doll; on the skin under the clothes and face; over the clothes under the face
    // and hair; over the whole doll.
    below("HolidayPosition0", "HairstyleBack");
    below("Skin", "HolidayPosition1");
    below("HolidayPosition1", "PrimaryOutfitMainFemale");
    below("SecondarySweaterStillMale", "HolidayPosition3");
    below("HolidayPosition3", "EyesWhiteFemale");
    // The anchor numbers are not a depth order: position 3 comes before the eyes, while position 2
    // comes after the hat.
    below("Hat", "HolidayPosition2");
    // Moles sit on the skin, under the clothes and hair; each gender's mask clips them.
    for (const char* gender : {"Female", "Male"}) {
        const std::string mask = std::string("MolesMask") + gender;
        below("Skin", mask);
        below(mask, "PrimaryOutfitMainFemale");
        below(mask, "HairstyleMain");
        const GameObject* moles = FindDeep(root, mask);
        ASSERT_NE(moles, nullptr);
        ASSERT_NE(moles->GetComponent<Mask>(), nullptr);
        ASSERT_TRUE(moles->GetComponent<Image>()->GetSprite());
        // The moles' container has to be the mask's first child, for example MolesFemale under
        // MolesMaskFemale.
        EXPECT_EQ(moles->GetChild(0)->Name(), std::string("Moles") + gender);
    }
    // The table is a sample: each row names a layer of one gender, and the rows are spread over
    // both.
    struct Blend { const char* layer; BlendMode mode; };
    for (const Blend blend : {Blend{"PrimaryOutfitSkinFemale", BlendMode::Multiply}, Blend{"SecondaryOutfitTexturesMale", BlendMode::SoftLight},
                              Blend{"PrimarySweaterSkinMale", BlendMode::Multiply}, Blend{"GlassesSoftlightFemale", BlendMode::SoftLight},
                              Blend{"GlassesLinearlightMale", BlendMode::LinearLight}, Blend{"GlassesMultiplyFemale", BlendMode::Multiply},
                              Blend{"NecklaceShadowMale", BlendMode::Multiply}, Blend{"SpecialEarringsMultiplyFemaleRight", BlendMode::Multiply}}) {
        const GameObject* layer = FindDeep(root, blend.layer);
        ASSERT_NE(layer, nullptr) << blend.layer;
        const BlendModeEffect* effect = layer->GetComponent<BlendModeEffect>();
        ASSERT_NE(effect, nullptr) << blend.layer;
        EXPECT_EQ(effect->Mode(), blend.mode) << blend.layer;
    }
    // The shade tints the lens under the frame, so the frame stays its own colour.
    below("GlassesShadeFemale", "GlassesFemale");
    // The right ear's layers are moved towards the far side of the head.
    for (const char* right : {"EarringsRFemale", "SpecialEarringsRightMale"}) {
        const GameObject* layer = FindDeep(root, right);
        ASSERT_NE(layer, nullptr) << right;
        // A layer left at a zero offset fails here.
        EXPECT_GT(layer->Transform().AnchoredPosition().x, 200.0f) << right;
    }
}

// Follows the template by child index, not by name: the root's only child is the picture, and the
// picture's first child is the dark layer. Reordering or wrapping these objects breaks the test
// even if all of them are still there.
TEST_F(ArtStagePrefab, MoleTemplateHasItsPictureAndDarkLayerWhereTheRendererLooks) {
    auto prefab = _store.LoadPrefab("Prefabs/MoleTemplate");
    ASSERT_TRUE(prefab.IsOk()) << prefab.GetError().message;
    const GameObject& root = (*prefab)->Root();
    ASSERT_EQ(root.ChildCount(), 1u);
    const GameObject* picture = root.GetChild(0);
    ASSERT_NE(picture->GetComponent<Image>(), nullptr);
    ASSERT_TRUE(picture->GetComponent<Image>()->GetSprite());
    // Guards the GetChild(0) below; further children after the dark layer are allowed.
    ASSERT_GE(picture->ChildCount(), 1u);
    const GameObject* dark = picture->GetChild(0);
    EXPECT_EQ(dark->Name(), "MoleDarkMask");
    ASSERT_NE(dark->GetComponent<Image>(), nullptr);
    EXPECT_TRUE(dark->GetComponent<Image>()->GetSprite());
    EXPECT_FALSE(dark->ActiveSelf()) << "the dark layer shows only when a mole asks for it";
    EXPECT_GT(root.Transform().SizeDelta().x, 0.0f);
}

}  // namespace
}  // namespace engine

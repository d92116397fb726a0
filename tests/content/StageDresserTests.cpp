/*
 * Dresses a real stage prefab from the project's assets and looks at the resulting image layers.
 * The fixture loads and instantiates the stage; a test then creates a StageDresser for a gender,
 * lets it act and finds layers by name to check their sprite, colour and visibility. The stage
 * belongs to one test, so several dressers in that test work on the same layers.
 */
#include "content/StageDresser.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "data/DollScriptableObject.h"
#include "data/FeatureCatalog.h"
#include "data/HairstyleColorScriptableObject.h"
#include "data/HairstyleScriptableObject.h"
#include "data/OutfitColorScriptableObject.h"
#include "data/OutfitScriptableObject.h"
#include "engine/core/GameObject.h"
#include "engine/resources/ResourceStore.h"
#include "engine/ui/Image.h"
#include "harness/EngineHarness.h"

namespace figurio {
namespace {

class StageDresserTest : public ::testing::Test {
protected:
    // Registers the feature types before any asset is loaded. A failed assertion here makes
    // GoogleTest skip the test body, so _stage is not used while null.
    void SetUp() override {
        FeatureCatalog::RegisterTypes();
        auto prefab = _store.LoadPrefab("Prefabs/DollStage");
        ASSERT_TRUE(prefab.IsOk()) << prefab.GetError().message;
        _stage = prefab.Value()->Instantiate(engine::GameObject::Create("Holder"));
    }

    // Gives null for an unknown name. It also finds layers in hidden groups, which the check on
    // the other gender's outfit needs.
    engine::Image* Layer(std::string_view pName) { return StageDresser::LayersUnder(*_stage)(pName); }

    engine::EngineHarness _harness;
    engine::ResourceStore _store{std::filesystem::path(FIGURIO_ASSETS_DIR) / "Resources"};
    engine::GameObject* _stage = nullptr;
};

// A doll dressed from its slots: the default dolls wear their hair in its colour and their
// outfit in theirs, on the layers of their gender, whose groups are shown.
TEST_F(StageDresserTest, DefaultDollsWearTheirHairAndOutfitInTheirColours) {
    // The male doll goes onto the stage that the female one has just used, so the second pass also
    // shows that the female group is hidden again.
    for (const auto& [path, gender] : {std::pair{"Dolls/Defaults/female_default", Doll::Gender::Female},
                                       std::pair{"Dolls/Defaults/male_default", Doll::Gender::Male}}) {
        SCOPED_TRACE(path);
        auto doll = _store.Load<DollScriptableObject>(path);
        ASSERT_NE(doll, nullptr);
        StageDresser dresser(*_stage, _store, gender);
        dresser.Dress(*doll);

        engine::Image* hair = Layer("HairstyleMain");
        ASSERT_NE(hair, nullptr);
        ASSERT_NE(hair->GetSprite(), nullptr);
        EXPECT_TRUE(hair->Enabled());
        EXPECT_EQ(hair->GetColor(), doll->HairstyleColor()->Main().ToColor());

        const std::string g = gender == Doll::Gender::Female ? "Female" : "Male";
        engine::Image* outfit = Layer("PrimaryOutfitMain" + g);
        ASSERT_NE(outfit, nullptr);
        ASSERT_NE(outfit->GetSprite(), nullptr);
        EXPECT_TRUE(outfit->Enabled());
        EXPECT_EQ(outfit->GetColor(), doll->OutfitColor()->Main().ToColor());
        EXPECT_TRUE(outfit->GetGameObject().ActiveInHierarchy()) << "the outfit group of the doll's gender is shown";
        const std::string other = gender == Doll::Gender::Female ? "Male" : "Female";
        EXPECT_FALSE(Layer("PrimaryOutfitMain" + other)->GetGameObject().ActiveInHierarchy());
        // The plain choices of the accessories draw nothing.
        engine::Image* glasses = Layer("Glasses" + g);
        ASSERT_NE(glasses, nullptr);
        // A layer draws only when it is enabled and has a sprite, so lacking either one is enough.
        EXPECT_FALSE(glasses->Enabled() && glasses->GetSprite());
    }
}

TEST_F(StageDresserTest, ALayerTheStageLacksIsSkipped) {
    // Uses the constructor that takes a layer finder instead of the stage. Put must accept the
    // null layer without failing, even though it is given a picture path.
    StageDresser dresser(StageDresser::LayersUnder(*_stage), _store, Doll::Gender::Female);
    dresser.Put("NoSuchLayer", std::string("Art/Backgrounds/cream_bg"));
    EXPECT_EQ(Layer("NoSuchLayer"), nullptr);
}

}  // namespace
}  // namespace figurio

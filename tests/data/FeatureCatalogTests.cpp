/*
 * Loads feature assets from a fixture folder and checks that their values, and the references
 * between them, arrive as written. The fixture registers the asset types before each test and
 * gives each test its own store. References are compared by pointer as well as by id, because one
 * path is expected to lead to one object whichever asset names it. The last test loads a whole
 * doll that way and then tries to convert it to a record.
 */
#include "data/FeatureCatalog.h"

#include <gtest/gtest.h>

#include <string>

#include "data/DollConversion.h"
#include "data/DollMouthColorScriptableObject.h"
#include "data/DollScriptableObject.h"
#include "data/EyebrowsColorScriptableObject.h"
#include "data/GlassesScriptableObject.h"
#include "data/GlassesTypeScriptableObject.h"
#include "data/HolidayFilterScriptableObject.h"
#include "data/SkinScriptableObject.h"
#include "engine/resources/ResourceStore.h"

namespace figurio {
namespace {

class FeatureCatalogTests : public ::testing::Test {
protected:
    // Runs before each test, so when the tests share a process the registration is repeated and
    // has to tolerate that.
    void SetUp() override { FeatureCatalog::RegisterTypes(); }
    engine::ResourceStore _store{std::string(FIGURIO_FIXTURES_DIR) + "/data/catalog"};
};

TEST_F(FeatureCatalogTests, KindsLoadFromTheirFolderWithReferencesResolved) {
    auto skins = _store.LoadAll<SkinScriptableObject>(SkinScriptableObject::RESOURCES_FOLDER_PATH);
    ASSERT_TRUE(skins.IsOk()) << skins.GetError().message;
    // Asserted, not just expected, because the elements at 0 and 1 are read below.
    ASSERT_EQ(skins->size(), 2u);
    // This refers into the vector held by skins, which therefore has to stay alive until the
    // pointer comparison further down.
    const auto& first = (*skins)[0];
    EXPECT_EQ(first->ObjectName(), "skin_001");
    EXPECT_EQ(first->Name(), "skin_001");
    EXPECT_EQ(first->ScriptableID(), "6a1f0c1e-0000-4000-8000-000000000010");
    EXPECT_EQ(first->SkinColor(), (engine::Color32{255, 200, 180, 255}));
    ASSERT_TRUE(first->MouthColor());
    // One half and one quarter are exact as floats, so comparing for equality is sound here.
    EXPECT_EQ(first->MouthColor()->Main(), (engine::Color{1.0f, 0.5f, 0.25f, 1.0f}));
    EXPECT_TRUE((*skins)[1]->MaleObject());
    // The second skin sets just one of its two objects, which shows that a reference left unset
    // tests as false.
    EXPECT_FALSE((*skins)[1]->FemaleObject());

    auto colors = _store.LoadAll<EyebrowsColorScriptableObject>(
        EyebrowsColorScriptableObject::RESOURCES_FOLDER_PATH);
    ASSERT_TRUE(colors.IsOk()) << colors.GetError().message;
    ASSERT_EQ(colors->size(), 1u);
    const auto& compatible = (*colors)[0]->CompatibleSkins();
    ASSERT_EQ(compatible.size(), 2u);
    // The same path gives the same object the skin folder gave.
    EXPECT_EQ(compatible[0].Get(), first.get());
    EXPECT_EQ((*colors)[0]->EyebrowsHairColor(), (engine::Color32{10, 20, 30, 255}));
}

TEST_F(FeatureCatalogTests, TypesListTheirVariantsInOrderAndGlassesNameTheirFrameByObject) {
    auto types = _store.LoadAll<GlassesTypeScriptableObject>(
        GlassesTypeScriptableObject::RESOURCES_FOLDER_PATH);
    ASSERT_TRUE(types.IsOk()) << types.GetError().message;
    ASSERT_EQ(types->size(), 1u);
    const auto& variants = (*types)[0]->Glasses();
    ASSERT_EQ(variants.size(), 2u);
    variants[0]->SetObjectsStrings();
    variants[1]->SetObjectsStrings();
    // The paths also prove the order of the variants: red must be at index 0 and blue at index 1.
    EXPECT_EQ(variants[0]->GlassesSprite(), "Art/Glasses/round/round_red");
    EXPECT_EQ(variants[1]->GlassesSprite(), "Art/Glasses/round/round_blue");
    EXPECT_EQ(variants[1]->ShadeSprite(), "Art/Glasses/round/round_shade");
}

TEST_F(FeatureCatalogTests, EnumerationsAndIntegersReadAsWritten) {
    // Load gives a handle that is tested directly, while LoadAll gives a result that carries an
    // error message.
    auto holiday = _store.Load<HolidayFilterScriptableObject>("Holiday_Filters/pumpkin");
    ASSERT_TRUE(holiday);
    EXPECT_EQ(holiday->Position(), 3);
    EXPECT_TRUE(holiday->HideHair());
    EXPECT_EQ(holiday->TypeName(), "HolidayFilterScriptableObject");
}

TEST_F(FeatureCatalogTests, AKindAskedFromAnotherKindsFileIsRefused) {
    // The same path loads as a holiday filter in the test above, so the empty handle here comes
    // from the kind asked for and not from an absent file.
    EXPECT_FALSE(_store.Load<SkinScriptableObject>("Holiday_Filters/pumpkin"));
}

TEST_F(FeatureCatalogTests, ARunTimeDollLoadsAsADataAssetWithItsReferences) {
    auto doll = _store.Load<DollScriptableObject>("Dolls/template");
    ASSERT_TRUE(doll);
    EXPECT_EQ(doll->DollName(), "Template");
    EXPECT_EQ(doll->BackgroundBlur(), 3);
    ASSERT_EQ(doll->Moles().size(), 1u);
    EXPECT_EQ(doll->Moles()[0].Type(), Mole::MoleType::Medium);
    ASSERT_TRUE(doll->Skin());
    EXPECT_EQ(doll->Skin()->ScriptableID(), "6a1f0c1e-0000-4000-8000-000000000010");
    auto types = _store.LoadAll<GlassesTypeScriptableObject>(
        GlassesTypeScriptableObject::RESOURCES_FOLDER_PATH);
    ASSERT_TRUE(types.IsOk());
    // The doll must point at the very object that the type lists first, not at an equal copy of
    // it.
    EXPECT_EQ(doll->Glasses().Get(), (*types)[0]->Glasses()[0].Get());
    EXPECT_FALSE(doll->Eyes());

    // The fixture sets only a few references: converting it names the first one missing.
    auto record = DollConversion::ConvertDollFromScriptable(doll.get());
    // The skin is set and the eyes are not, so the conversion must fail, and its message must
    // carry the field name _eyes.
    ASSERT_TRUE(record.IsError());
    EXPECT_NE(record.GetError().message.find("_eyes"), std::string::npos) << record.GetError().message;
}

}  // namespace
}  // namespace figurio

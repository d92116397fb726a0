// Loads the built store through the app's own feature classes: every asset reads, its
// references resolve, and the picture paths its path rules produce are pictures.
#include "data/BackgroundScriptableObject.h"
#include "data/BeardScriptableObject.h"
#include "data/EyebrowsColorScriptableObject.h"
#include "data/EyebrowsStyleScriptableObject.h"
#include "data/EyelashesScriptableObject.h"
#include "data/FeatureCatalog.h"
#include "data/HairstyleScriptableObject.h"
#include "data/MouthScriptableObject.h"
#include "data/SkinScriptableObject.h"
#include "engine/resources/ResourceStore.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace figurio {
namespace {

// Checks that the shipped art assets load and fit together. Each test loads one or more folders
// through All, which also prepares every asset's path strings, then hands picture paths to
// ExpectSprite or tests asset references for having resolved. GoogleTest builds a new fixture for
// each test, so no test sees another's store.
class ArtCatalogLoad : public ::testing::Test {
protected:
    void SetUp() override { FeatureCatalog::RegisterTypes(); }

    // Returns the folder's assets with their path strings already set, so callers can read the
    // picture paths at once. The vector holds shared pointers, so the strings set through them are
    // what the caller sees.
    template <class T>
    std::vector<std::shared_ptr<T>> All() {
        auto loaded = _store.LoadAll<T>(T::RESOURCES_FOLDER_PATH);
        EXPECT_TRUE(loaded.IsOk()) << (loaded.IsOk() ? "" : loaded.GetError().message);
        // The failed expectation above does not stop the helper. An empty list lets the caller's
        // loop run zero times while the test still counts as failed.
        if (!loaded.IsOk()) return {};
        for (const auto& asset : *loaded) asset->SetObjectsStrings();
        return *loaded;
    }

    // A missing picture is a non-fatal failure, so one run reports every missing path, each with
    // its asset's name.
    void ExpectSprite(const std::string& pPath, const std::string& pWhat) {
        auto sprite = _store.TryLoadSprite(pPath);
        EXPECT_TRUE(sprite.IsOk()) << pWhat << ": " << pPath;
    }

    engine::ResourceStore _store{std::filesystem::path(FIGURIO_ASSETS_DIR) / "Resources"};
};

TEST_F(ArtCatalogLoad, SkinsResolveTheirPicturesAndMouthColours) {
    auto skins = All<SkinScriptableObject>();
    // A floor, not an exact count: adding skins passes, but a folder of 15 stops here instead of
    // passing on a short loop.
    ASSERT_GE(skins.size(), 16u);
    for (const auto& skin : skins) {
        ExpectSprite(skin->DollSprite(), skin->Name());
        ExpectSprite(skin->DollEyesWhiteSprite(), skin->Name());
        EXPECT_TRUE(skin->MouthColor()) << skin->Name();
    }
}

TEST_F(ArtCatalogLoad, HairstylesAndBeardsHaveThePicturesTheirRulesName) {
    for (const auto& style : All<HairstyleScriptableObject>()) {
        // The list holds addresses, not copies, so these accessors must return references to
        // strings that live as long as the style.
        for (const std::string* path : {&style->HairstyleIcon(), &style->HairstyleMain(), &style->HairstyleShadows(),
                                        &style->HairstyleDarker(), &style->HairstyleHighlights(), &style->HairstyleOutlines()})
            ExpectSprite(*path, style->Name());
        if (!style->OverrideHat().empty()) ExpectSprite(style->HatMain(), style->Name() + " wears " + style->OverrideHat());
    }
    for (const auto& beard : All<BeardScriptableObject>()) {
        // The icon is checked before the skip below, so a beard without layers still needs one.
        ExpectSprite(beard->BeardIcon(), beard->Name());
        // The beard that draws nothing leaves its layers without pictures, which hides them.
        if (!beard->Coloreable()) continue;
        for (const std::string* path : {&beard->BeardSkin(), &beard->BeardBlur(), &beard->BeardMain(),
                                        &beard->BeardShadows(), &beard->BeardDarker(), &beard->BeardHighlights(),
                                        &beard->BeardOutlines()})
            ExpectSprite(*path, beard->Name());
    }
}

TEST_F(ArtCatalogLoad, BackgroundsHaveTheirPictureAndIcon) {
    auto backgrounds = All<BackgroundScriptableObject>();
    ASSERT_GE(backgrounds.size(), 12u);
    for (const auto& background : backgrounds) {
        ExpectSprite(background->BackgroundSprite(), background->Name());
        ExpectSprite(background->BackgroundIcon(), background->Name());
    }
}

TEST_F(ArtCatalogLoad, SpriteFieldsAndSkinListsResolveOnLoad) {
    int none = 0;
    for (const auto& lashes : All<EyelashesScriptableObject>()) {
        EXPECT_TRUE(lashes->EyelashesIcon()) << lashes->Name();
        // IsEmpty separates a sprite never set from one set but unresolved: the first is counted,
        // the second fails below.
        if (lashes->EyelashesSprite().IsEmpty()) {
            ++none;
        } else {
            EXPECT_TRUE(lashes->EyelashesSprite()) << lashes->Name();
        }
    }
    // Exactly one entry may lack a sprite; a second one left blank gives 2 and fails.
    EXPECT_EQ(none, 1);
    for (const auto& style : All<EyebrowsStyleScriptableObject>()) {
        EXPECT_TRUE(style->EyebrowsShape() && style->EyebrowsHairs() && style->EyebrowsIcon()) << style->Name();
    }
    for (const auto& color : All<EyebrowsColorScriptableObject>()) {
        ASSERT_FALSE(color->CompatibleSkins().empty()) << color->Name();
        for (const auto& skin : color->CompatibleSkins()) EXPECT_TRUE(skin) << color->Name() << " lists " << skin.Path();
    }
    for (const auto& mouth : All<MouthScriptableObject>()) {
        EXPECT_TRUE(mouth->MouthSprite() && mouth->MouthIcon() && mouth->DetailMouthMain() && mouth->DetailMouthOutlines())
            << mouth->Name();
        // Unlike the brow colours above, a mouth may have an empty skin list.
        for (const auto& skin : mouth->CompatibleSkins()) EXPECT_TRUE(skin) << mouth->Name() << " lists " << skin.Path();
    }
}

}  // namespace
}  // namespace figurio

// Clothes, accessories and overlays loaded through the app's own feature classes: every
// picture their path rules name is in the store, and every "none" choice draws nothing.
#include "data/EarringsTypeScriptableObject.h"
#include "data/FeatureCatalog.h"
#include "data/FrecklesScriptableObject.h"
#include "data/FunFilterScriptableObject.h"
#include "data/GlassesTypeScriptableObject.h"
#include "data/HolidayFilterScriptableObject.h"
#include "data/MaskScriptableObject.h"
#include "data/NecklaceTypeScriptableObject.h"
#include "data/OutfitColorScriptableObject.h"
#include "data/OutfitScriptableObject.h"
#include "data/ShadeColorScriptableObject.h"
#include "engine/resources/ResourceStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>

namespace figurio {
namespace {

class ArtWearableLoad : public ::testing::Test {
protected:
    // Runs before each test, so the feature types are registered before the first typed load.
    void SetUp() override { FeatureCatalog::RegisterTypes(); }

    // Loads every asset of one type in a folder and prepares it for its path getters. A failed
    // load is reported and gives an empty list, so the tests' minimum counts or emptiness checks
    // fail too instead of passing over nothing.
    template <class T>
    std::vector<std::shared_ptr<T>> All(std::string_view pFolder) {
        auto loaded = _store.LoadAll<T>(pFolder);
        EXPECT_TRUE(loaded.IsOk()) << (loaded.IsOk() ? "" : loaded.GetError().message);
        if (!loaded.IsOk()) return {};
        // This call reaches only the assets of the folder itself. Variants that a type asset
        // refers to are separate objects, and the glasses test makes the same call on each of
        // them.
        for (const auto& asset : *loaded) asset->SetObjectsStrings();
        return *loaded;
    }

    // An empty path means that no picture is named, so it counts as absent without asking the
    // store. The checks for "none" entries depend on this.
    bool Exists(const std::string& pPath) { return !pPath.empty() && _store.TryLoadSprite(pPath).IsOk(); }

    // gtest builds a new fixture for each test, so every test starts with its own store. Paths
    // given to it are relative to the Resources folder.
    engine::ResourceStore _store{std::filesystem::path(FIGURIO_ASSETS_DIR) / "Resources"};
};

// Tallies that CheckGarment adds up over a whole folder. They let the test prove that each special
// rule was met by at least some garment, which checking garments one by one cannot show.
struct GarmentCounts {
    int female = 0, male = 0, dual = 0, single = 0, customSkin = 0, customIcon = 0, customStill = 0, multiply = 0;
};

// Checks one garment's pictures as the outfit panel loads them.
void CheckGarment(const OutfitScriptableObject& pGarment, GarmentCounts& pCounts,
                  const std::function<bool(const std::string&)>& pExists) {
    SCOPED_TRACE(pGarment.ObjectName());
    EXPECT_TRUE(pExists(pGarment.OutfitIcon())) << pGarment.OutfitIcon();
    // The flags add 0 or 1. They are counted before the early return below, so a "none" garment
    // adds to the gender totals as well.
    pCounts.female += pGarment.FemaleObject();
    pCounts.male += pGarment.MaleObject();
    // A missing main picture is what marks a garment as "none". A real garment that lost its main
    // picture would take this branch too, and is then caught if any of its skin, still, softlight
    // or secondary main pictures still exists.
    if (!pExists(pGarment.OutfitMain())) {
        // The "none" garment: nothing at any layer, so every layer is switched off.
        for (const std::string* path : {&pGarment.OutfitSkin(), &pGarment.OutfitStill(), &pGarment.OutfitSoftlight(),
                                        &pGarment.SecondaryOutfitMain()})
            EXPECT_FALSE(pExists(*path)) << *path;
        // The "none" garment counts as single, which is why the sweater total below is expected to
        // be exactly one.
        ++pCounts.single;
        return;
    }
    // From here on the garment is a real one, so all of its primary layers must exist. Pointers to
    // the getters' strings avoid copying each path.
    for (const std::string* path : {&pGarment.OutfitSkin(), &pGarment.OutfitShadows(), &pGarment.OutfitDarker(),
                                    &pGarment.OutfitHighlights(), &pGarment.OutfitOutlines(), &pGarment.OutfitSoftlight(),
                                    &pGarment.OutfitTextures(), &pGarment.OutfitMultiplyTexture()})
        EXPECT_TRUE(pExists(*path)) << *path;
    // The secondary main picture decides whether there is a second zone. Once it exists, the zone
    // must be complete; without it, the garment counts as single and its other secondary paths are
    // not checked.
    if (pExists(pGarment.SecondaryOutfitMain())) {
        ++pCounts.dual;
        for (const std::string* path : {&pGarment.SecondaryOutfitShadows(), &pGarment.SecondaryOutfitDarker(),
                                        &pGarment.SecondaryOutfitHighlights(), &pGarment.SecondaryOutfitOutlines(),
                                        &pGarment.SecondaryOutfitTextures(), &pGarment.SecondaryOutfitSkin()})
            EXPECT_TRUE(pExists(*path)) << *path;
    } else {
        ++pCounts.single;
    }
    if (!pGarment.CustomSkin().empty()) ++pCounts.customSkin;
    if (!pGarment.CustomIcon().empty()) ++pCounts.customIcon;
    if (!pGarment.CustomStill().empty()) {
        ++pCounts.customStill;
        // Only a garment with a custom still is held to having a still picture. For other real
        // garments a missing still is accepted.
        EXPECT_TRUE(pExists(pGarment.OutfitStill())) << "a custom still must name a picture: " << pGarment.OutfitStill();
    }
    pCounts.multiply += pGarment.MultiplyInsteadOfSkin();
}

TEST_F(ArtWearableLoad, OutfitsAndSweatersHaveEveryLayerTheirRulesName) {
    // CheckGarment is a free function without access to the fixture, so the store lookup is passed
    // in as a callable.
    auto exists = [this](const std::string& pPath) { return Exists(pPath); };
    GarmentCounts outfits, sweaters;
    // Outfits and sweaters share one class and one set of checks but keep separate tallies, since
    // their minimum counts differ.
    for (const auto& outfit : All<OutfitScriptableObject>("Outfits")) CheckGarment(*outfit, outfits, exists);
    for (const auto& sweater : All<OutfitScriptableObject>("Sweaters")) {
        EXPECT_EQ(sweater->AssetsFolder(), "Sweaters");
        CheckGarment(*sweater, sweaters, exists);
    }
    EXPECT_GE(outfits.female, 14);
    EXPECT_GE(outfits.male, 14);
    EXPECT_GE(outfits.dual, 28) << "outfits carry a secondary zone";
    EXPECT_GE(outfits.customSkin, 1);
    EXPECT_GE(outfits.customIcon, 1);
    EXPECT_GE(outfits.customStill, 1);
    EXPECT_GE(outfits.multiply, 1);
    EXPECT_GE(sweaters.female, 9) << "eight sweaters and the none entry";
    EXPECT_GE(sweaters.male, 9);
    EXPECT_GE(sweaters.customStill, 1) << "a sweater's custom name resolves under Art/Outfits";
    EXPECT_EQ(sweaters.single, 1) << "only the none sweater has no secondary zone";
}

TEST_F(ArtWearableLoad, OutfitColoursAndTheEmptyColourHaveFiveOpaqueRoles) {
    auto colors = All<OutfitColorScriptableObject>("OutfitsColors");
    EXPECT_GE(colors.size(), 20u);
    auto empty = All<OutfitColorScriptableObject>("OutfitsColorsEmpty");
    ASSERT_EQ(empty.size(), 1u) << "the fallback colour lives outside the colours offered";
    // The fallback colour joins the list only after the size check above, so it cannot help to
    // reach the minimum, yet it goes through the same role checks.
    colors.push_back(empty[0]);
    for (const auto& color : colors) {
        SCOPED_TRACE(color->Name());
        for (engine::Color32 role : {color->Main(), color->Shadows(), color->BackBlurDarker(), color->Highlights(), color->Outlines()})
            EXPECT_EQ(role.a, 255);
        // Shading roles must read as shading of the main colour, not as the same colour.
        auto sum = [](engine::Color32 pC) { return int(pC.r) + pC.g + pC.b; };
        // Brightness is compared as the plain sum of the three channels, 0 to 765. Outlines and
        // shadows must be strictly darker than the main colour, while highlights may equal it,
        // because a white main colour is already at 765 and leaves no room above.
        EXPECT_LT(sum(color->Outlines()), sum(color->Main()));
        EXPECT_LT(sum(color->Shadows()), sum(color->Main()));
        EXPECT_GE(sum(color->Highlights()), sum(color->Main()));
    }
}

TEST_F(ArtWearableLoad, GlassesTypesHaveVariantsWithFiveLayersAndANoneType) {
    int types = 0, none = 0;
    for (const auto& type : All<GlassesTypeScriptableObject>(GlassesTypeScriptableObject::RESOURCES_FOLDER_PATH)) {
        SCOPED_TRACE(type->Name());
        // The first variant is read by index after the loop, so an empty list has to stop the test
        // here.
        ASSERT_FALSE(type->Glasses().empty());
        for (const auto& glasses : type->Glasses()) {
            ASSERT_TRUE(glasses) << glasses.Path();
            glasses->SetObjectsStrings();
            // The type button shows the first variant's frame picture, also for the none type.
            EXPECT_TRUE(Exists(glasses->GlassesSprite())) << glasses->GlassesSprite();
            // A variant that is not shown needs its button picture but none of the four lens and
            // shade layers.
            if (glasses->DontShow()) continue;
            for (const std::string* path : {&glasses->SoftlightSprite(), &glasses->LinearlightSprite(),
                                            &glasses->MultiplySprite(), &glasses->ShadeSprite()})
                EXPECT_TRUE(Exists(*path)) << *path;
        }
        // The first variant classifies the whole type. A "none" type has that single entry, while
        // a real type offers at least three.
        if (type->Glasses()[0]->DontShow()) {
            ++none;
            EXPECT_EQ(type->Glasses().size(), 1u);
        } else {
            ++types;
            EXPECT_GE(type->Glasses().size(), 3u);
            // Variants of one shape share its lens layers and differ in their frame.
            std::set<std::string> frames;
            // A set drops repeated paths, so equal sizes mean that no two variants share a frame
            // picture. Three variants of which two had the same frame would give 2 against 3.
            for (const auto& glasses : type->Glasses()) frames.insert(glasses->GlassesSprite());
            EXPECT_EQ(frames.size(), type->Glasses().size());
        }
    }
    EXPECT_GE(types, 6);
    EXPECT_EQ(none, 1);
    auto shades = All<ShadeColorScriptableObject>(ShadeColorScriptableObject::RESOURCES_FOLDER_PATH);
    EXPECT_GE(shades.size(), 8u);
    // Every shade colour must be fully opaque; here alpha is a float from 0 to 1, not a byte as in
    // the outfit colours.
    for (const auto& shade : shades) EXPECT_FLOAT_EQ(shade->ShadeColor().a, 1.0f) << shade->Name();
}

TEST_F(ArtWearableLoad, NecklacesAndEarringsResolveTheirPicturesOrDrawNothing) {
    int necklaceTypes = 0, earringTypes = 0, noneNecklaces = 0, noneEarrings = 0;
    for (const auto& type : All<NecklaceTypeScriptableObject>(NecklaceTypeScriptableObject::RESOURCES_FOLDER_PATH)) {
        SCOPED_TRACE(type->Name());
        ASSERT_FALSE(type->Necklaces().empty());
        for (const auto& necklace : type->Necklaces()) {
            ASSERT_TRUE(necklace) << necklace.Path();
            EXPECT_TRUE(necklace->NecklaceIconSprite()) << necklace->ObjectName();
            // Both pictures or neither: the panel hides both layers when one is missing.
            EXPECT_EQ(bool(necklace->NecklaceSprite()), bool(necklace->NecklaceShadowSprite())) << necklace->ObjectName();
        }
        // As with glasses, the first variant tells a real type from the "none" type. The pair
        // check above has already covered both layers of each variant.
        if (type->Necklaces()[0]->NecklaceSprite()) {
            ++necklaceTypes;
            EXPECT_GE(type->Necklaces().size(), 3u);
        } else {
            ++noneNecklaces;
        }
    }
    for (const auto& type : All<EarringsTypeScriptableObject>(EarringsTypeScriptableObject::RESOURCES_FOLDER_PATH)) {
        SCOPED_TRACE(type->Name());
        ASSERT_FALSE(type->Earrings().empty());
        for (const auto& earrings : type->Earrings()) {
            ASSERT_TRUE(earrings) << earrings.Path();
            EXPECT_TRUE(earrings->EarringsIcon()) << earrings->ObjectName();
        }
        // Only the first variant's sprite is looked at, to classify the type; the icon was
        // required of every variant above.
        if (type->Earrings()[0]->EarringsSprite()) {
            ++earringTypes;
            EXPECT_GE(type->Earrings().size(), 3u);
        } else {
            ++noneEarrings;
        }
    }
    EXPECT_GE(necklaceTypes, 5);
    EXPECT_GE(earringTypes, 5);
    // Exactly one "none" type per family: zero would leave no way to take the jewellery off, and a
    // second would be a repeated choice or a type whose first picture is missing.
    EXPECT_EQ(noneNecklaces, 1);
    EXPECT_EQ(noneEarrings, 1);
    // Special earrings are stored as outfit assets, so they are loaded with the outfit class and
    // checked by its layer getters.
    auto specials = All<OutfitScriptableObject>(OutfitScriptableObject::SPECIAL_EARRINGS_FOLDER_PATH);
    EXPECT_GE(specials.size(), 4u);
    for (const auto& special : specials) {
        SCOPED_TRACE(special->Name());
        for (const std::string* path : {&special->OutfitIcon(), &special->OutfitSkin(), &special->OutfitMain(),
                                        &special->OutfitDarker(), &special->OutfitOutlines(), &special->OutfitStill()})
            EXPECT_TRUE(Exists(*path)) << *path;
    }
}

// Overlays and freckles: every choice but the one "none" entry draws a picture; all have icons.
TEST_F(ArtWearableLoad, OverlaysAndFrecklesHaveOneNoneEntryAndPicturesForTheRest) {
    // A common form for four unrelated classes: a pair of sprite path and icon path per entry, and
    // the least number of entries that must draw something.
    struct Family { const char* name; std::vector<std::pair<std::string, std::string>> spriteAndIcon; size_t minimum; };
    std::vector<Family> families;
    Family freckles{"freckles", {}, 4};
    for (const auto& f : All<FrecklesScriptableObject>(FrecklesScriptableObject::RESOURCES_FOLDER_PATH)) {
        EXPECT_TRUE(f->FrecklesIcon()) << f->Name();
        // Freckles hold sprite references where the other families give path strings. A missing
        // sprite becomes an empty path, which Exists treats as absent, so the entry counts as
        // "none".
        freckles.spriteAndIcon.emplace_back(f->FrecklesSprite() ? f->FrecklesSprite().Path() : std::string(), f->FrecklesIcon().Path());
    }
    Family filters{"fun filters", {}, 5};
    for (const auto& f : All<FunFilterScriptableObject>(FunFilterScriptableObject::RESOURCES_FOLDER_PATH))
        filters.spriteAndIcon.emplace_back(f->FunFilterSprite(), f->FunFilterIcon());
    Family holiday{"holiday overlays", {}, 4};
    std::set<int> positions;
    int hidingHair = 0;
    auto overlays = All<HolidayFilterScriptableObject>(HolidayFilterScriptableObject::RESOURCES_FOLDER_PATH);
    for (const auto& f : overlays) {
        holiday.spriteAndIcon.emplace_back(f->Sprite(), f->Icon());
        // Depth and hair hiding are gathered only from overlays that draw a picture, so the "none"
        // entry cannot add a position.
        if (Exists(f->Sprite())) {
            positions.insert(f->Position());
            hidingHair += f->HideHair();
        }
    }
    Family masks{"masks", {}, 4};
    for (const auto& f : All<MaskScriptableObject>(MaskScriptableObject::RESOURCES_FOLDER_PATH))
        masks.spriteAndIcon.emplace_back(f->Sprite(), f->Icon());
    for (const Family& family : {freckles, filters, holiday, masks}) {
        SCOPED_TRACE(family.name);
        size_t drawn = 0, none = 0;
        // Each entry falls into exactly one of the two counts. A picture missing from the store
        // therefore raises the "none" count above one and fails below, even though no message
        // names its path.
        for (const auto& [sprite, icon] : family.spriteAndIcon) {
            EXPECT_TRUE(Exists(icon)) << icon;
            (Exists(sprite) ? drawn : none)++;
        }
        EXPECT_GE(drawn, family.minimum);
        EXPECT_EQ(none, 1u);
    }
    // A switched-off holiday panel puts the first overlay on every doll: it must draw nothing.
    ASSERT_FALSE(overlays.empty());
    // This depends on the order in which the folder was loaded: the "none" overlay has to come
    // first.
    EXPECT_FALSE(Exists(overlays[0]->Sprite())) << overlays[0]->Name();
    EXPECT_GE(positions.size(), 3u) << "overlays sit at different depths";
    // The set is sorted, so its last element is the greatest position in use.
    EXPECT_LE(*positions.rbegin(), 3) << "the stage has anchors 0 to 3";
    EXPECT_GE(hidingHair, 1);
}

TEST_F(ArtWearableLoad, MolePicturesAndMasksExistForBothGenders) {
    for (const char* path : {"Art/Moles/mole_light", "Art/Moles/mole_medium", "Art/Moles/mole_dark", "Art/Moles/mole_dark_layer",
                             "Art/Moles/Masks/female_moles_mask", "Art/Moles/Masks/male_moles_mask"})
        EXPECT_TRUE(Exists(path)) << path;
    auto light = _store.TryLoadSprite("Art/Moles/mole_light");
    ASSERT_TRUE(light.IsOk());
    // The width read here is that of the loaded sprite, so a mole saved on a full-size canvas
    // would fail.
    EXPECT_LT((*light)->Width(), 200) << "a mole is its own small picture";
}

}  // namespace
}  // namespace figurio

// The template dolls (started by the gender window) and the editor's default dolls, loaded
// through the app's own store: every feature slot names a shipped asset the doll's gender is
// offered, so converting a template into a record cannot fail for a missing reference.
#include "data/DollConversion.h"
#include "data/DollFeatureScriptableObject.h"
#include "data/DollScriptableObject.h"
#include "data/FeatureCatalog.h"
#include "engine/resources/ResourceStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace figurio {
namespace {

struct Slot {
    std::string name;
    const engine::AssetRefBase* reference;
};

struct SlotCollector {
    std::vector<Slot> slots;
    template <class F>
    void operator()(std::string_view pName, const F& pField) {
        if constexpr (std::is_base_of_v<engine::AssetRefBase, F>) slots.push_back({std::string(pName), &pField});
    }
};


// The beard panel gives every doll that is not male its default beard, whatever the flags say.
const std::set<std::string> SLOTS_ANY_GENDER = {"_beard", "_beardColor"};

struct DollCase {
    const char* path;
    Doll::Gender gender;
};

void PrintTo(const DollCase& pCase, std::ostream* pOut) { *pOut << pCase.path; }

const DollCase DOLLS[] = {
    {"Dolls/Templates/female_template", Doll::Gender::Female},
    {"Dolls/Templates/male_template", Doll::Gender::Male},
    {"Dolls/Defaults/female_default", Doll::Gender::Female},
    {"Dolls/Defaults/male_default", Doll::Gender::Male},
};

class ArtDolls : public ::testing::TestWithParam<DollCase> {
protected:
    void SetUp() override { FeatureCatalog::RegisterTypes(); }
    engine::ResourceStore _store{std::filesystem::path(FIGURIO_ASSETS_DIR) / "Resources"};
};

TEST_P(ArtDolls, EverySlotNamesAShippedAssetOfferedToTheDollsGender) {
    auto loaded = _store.TryLoadAsset(GetParam().path);
    ASSERT_TRUE(loaded.IsOk()) << loaded.GetError().message;
    auto doll = std::dynamic_pointer_cast<DollScriptableObject>(*loaded);
    ASSERT_TRUE(doll) << (*loaded)->TypeName();
    EXPECT_EQ(doll->DollGender(), GetParam().gender);
    // A template with an id would make every doll started from it save over the same record.
    EXPECT_TRUE(doll->Id().empty()) << doll->Id();
    EXPECT_TRUE(doll->Picture().empty());
    EXPECT_FALSE(doll->UsingCustomBackground());

    SlotCollector collector;
    doll->VisitFields(collector);
    ASSERT_EQ(collector.slots.size(), 30u) << "the run-time doll's feature references";
    for (const Slot& slot : collector.slots) {
        SCOPED_TRACE(slot.name);
        ASSERT_FALSE(slot.reference->IsEmpty()) << "slot not set";
        ASSERT_TRUE(slot.reference->Base()) << slot.reference->Path() << " did not resolve";
        auto* feature = dynamic_cast<const DollFeatureScriptableObject*>(slot.reference->Base().get());
        ASSERT_NE(feature, nullptr);
        bool offered = GetParam().gender == Doll::Gender::Female ? feature->FemaleObject() : feature->MaleObject();
        if (!SLOTS_ANY_GENDER.count(slot.name)) {
            EXPECT_TRUE(offered) << slot.reference->Path();
        }
    }
}

TEST_P(ArtDolls, SkinBoundChoicesSuitTheDollsSkin) {
    auto doll = _store.Load<DollScriptableObject>(GetParam().path);
    ASSERT_TRUE(doll && doll->Skin() && doll->Mouth() && doll->EyebrowsColor());
    auto suits = [&](const std::vector<engine::AssetRef<SkinScriptableObject>>& pSkins) {
        if (pSkins.empty()) return true;
        for (const auto& skin : pSkins)
            if (skin.Get() == doll->Skin().Get()) return true;
        return false;
    };
    // The editor's skin fixes would swap a mouth or brow colour drawn for other skins at once.
    EXPECT_TRUE(suits(doll->Mouth()->CompatibleSkins())) << doll->Mouth().Path();
    EXPECT_TRUE(suits(doll->EyebrowsColor()->CompatibleSkins())) << doll->EyebrowsColor().Path();
    EXPECT_TRUE(doll->Skin()->MouthColor()) << "the skin's mouth colours";
    // One colour on both eyes, as the eyes panel shows a fresh doll.
    EXPECT_EQ(doll->LeftEye().Get(), doll->Eyes().Get());
    EXPECT_EQ(doll->RightEye().Get(), doll->Eyes().Get());
}

// The beard panel's fallbacks, which every doll that is not male carries (see tools/art/README.md).
constexpr std::string_view DEFAULT_BEARD = "Beards/beard_00_none";
constexpr std::string_view DEFAULT_BEARD_COLOR = "HairstylesColors/hair_color_02_dark_brown";

// The editor's lists as the shipped store gives them, with "none" entries as the fallbacks.
DollConversion::FeatureSources ShippedSources(engine::ResourceStore& pStore) {
    auto all = [&](auto* pKind, std::string_view pFolder) {
        using T = std::remove_pointer_t<decltype(pKind)>;
        auto loaded = pStore.LoadAll<T>(pFolder);
        EXPECT_TRUE(loaded.IsOk()) << pFolder;
        return loaded.IsOk() ? *loaded : std::vector<std::shared_ptr<T>>{};
    };
    DollConversion::FeatureSources s;
    s.skins = all((SkinScriptableObject*)nullptr, SkinScriptableObject::RESOURCES_FOLDER_PATH);
    s.eyes = all((EyesScriptableObject*)nullptr, EyesScriptableObject::RESOURCES_FOLDER_PATH);
    s.eyelashes = all((EyelashesScriptableObject*)nullptr, EyelashesScriptableObject::RESOURCES_FOLDER_PATH);
    s.eyebrowsStyles = all((EyebrowsStyleScriptableObject*)nullptr, EyebrowsStyleScriptableObject::RESOURCES_FOLDER_PATH);
    s.eyebrowsColors = all((EyebrowsColorScriptableObject*)nullptr, EyebrowsColorScriptableObject::RESOURCES_FOLDER_PATH);
    s.mouths = all((MouthScriptableObject*)nullptr, MouthScriptableObject::RESOURCES_FOLDER_PATH);
    s.freckles = all((FrecklesScriptableObject*)nullptr, FrecklesScriptableObject::RESOURCES_FOLDER_PATH);
    s.backgrounds = all((BackgroundScriptableObject*)nullptr, BackgroundScriptableObject::RESOURCES_FOLDER_PATH);
    s.funFilters = all((FunFilterScriptableObject*)nullptr, FunFilterScriptableObject::RESOURCES_FOLDER_PATH);
    s.hairstyles = all((HairstyleScriptableObject*)nullptr, HairstyleScriptableObject::RESOURCES_FOLDER_PATH);
    s.hairstyleColors = all((HairstyleColorScriptableObject*)nullptr, HairstyleColorScriptableObject::RESOURCES_FOLDER_PATH);
    s.glassesTypes = all((GlassesTypeScriptableObject*)nullptr, GlassesTypeScriptableObject::RESOURCES_FOLDER_PATH);
    s.necklaceTypes = all((NecklaceTypeScriptableObject*)nullptr, NecklaceTypeScriptableObject::RESOURCES_FOLDER_PATH);
    s.earringsTypes = all((EarringsTypeScriptableObject*)nullptr, EarringsTypeScriptableObject::RESOURCES_FOLDER_PATH);
    s.hatColors = all((OutfitColorScriptableObject*)nullptr, "OutfitsColors");
    s.emptyHatColor = pStore.Load<OutfitColorScriptableObject>("OutfitsColorsEmpty/outfit_color_empty");
    s.outfits = all((OutfitScriptableObject*)nullptr, "Outfits");
    s.outfitColors = s.hatColors;
    s.emptyOutfitColor = s.emptyHatColor;
    s.sweaters = all((OutfitScriptableObject*)nullptr, "Sweaters");
    s.sweaterColors = s.hatColors;
    s.emptySweaterColor = s.emptyHatColor;
    s.beards = all((BeardScriptableObject*)nullptr, BeardScriptableObject::RESOURCES_FOLDER_PATH);
    s.defaultBeard = pStore.Load<BeardScriptableObject>(DEFAULT_BEARD);
    s.beardColors = s.hairstyleColors;
    s.defaultBeardColor = pStore.Load<HairstyleColorScriptableObject>(DEFAULT_BEARD_COLOR);
    s.specialEarrings = all((OutfitScriptableObject*)nullptr, EarringsTypeScriptableObject::RESOURCES_FOLDER_PATH);
    s.specialEarringColors = s.hatColors;
    s.shadeColors = all((ShadeColorScriptableObject*)nullptr, ShadeColorScriptableObject::RESOURCES_FOLDER_PATH);
    s.masks = all((MaskScriptableObject*)nullptr, MaskScriptableObject::RESOURCES_FOLDER_PATH);
    s.holidayFilters = all((HolidayFilterScriptableObject*)nullptr, HolidayFilterScriptableObject::RESOURCES_FOLDER_PATH);
    return s;
}

// A new doll: the template becomes a record, and the editor's load of that record gives back
// the template's own assets in every slot.
TEST_P(ArtDolls, ConvertsToARecordThatLoadsBackToTheSameAssets) {
    auto doll = _store.Load<DollScriptableObject>(GetParam().path);
    ASSERT_TRUE(doll);
    auto record = DollConversion::ConvertDollFromScriptable(doll.get());
    ASSERT_TRUE(record.IsOk()) << record.GetError().message;
    EXPECT_EQ(record->SkinID(), doll->Skin()->ScriptableID());
    EXPECT_EQ(record->OutfitID(), doll->Outfit()->ScriptableID());

    DollConversion::FeatureSources sources = ShippedSources(_store);
    ASSERT_TRUE(sources.emptyHatColor && sources.defaultBeard && sources.defaultBeardColor);
    sources.defaultFemaleOutfit = doll->Outfit().Shared();
    sources.defaultSweater = doll->Sweater().Shared();
    sources.defaultDoll = doll;
    DollScriptableObject working;
    DollConversion::FillFromRecord(*record, sources, working);
    SlotCollector expected, loaded;
    doll->VisitFields(expected);
    working.VisitFields(loaded);
    ASSERT_EQ(expected.slots.size(), loaded.slots.size());
    for (size_t i = 0; i < expected.slots.size(); ++i) {
        EXPECT_EQ(loaded.slots[i].reference->Base(), expected.slots[i].reference->Base())
            << expected.slots[i].name << ": " << expected.slots[i].reference->Path() << " came back as "
            << loaded.slots[i].reference->Path();
    }
}

// The freckles strengths are layer alphas from 0 to 1: a new doll that picks freckles shows
// them whole, without the mask layer, and the slider's handle starts at the middle.
TEST_P(ArtDolls, FrecklesStrengthsAreAlphasOfAWholeLayerWithoutItsMask) {
    auto doll = _store.Load<DollScriptableObject>(GetParam().path);
    ASSERT_TRUE(doll);
    EXPECT_EQ(doll->FrecklesTransparency(), 1.0f);
    EXPECT_EQ(doll->FrecklesMaskTransparency(), 0.0f);
    EXPECT_FALSE(doll->FrecklesMaskActive());
}

INSTANTIATE_TEST_SUITE_P(Dolls, ArtDolls, ::testing::ValuesIn(DOLLS), [](const auto& pInfo) {
    std::string name = pInfo.param.path;
    return name.substr(name.rfind('/') + 1);
});

TEST(ArtDollsFemale, AFemaleDollWearsTheBeardThatDrawsNothing) {
    FeatureCatalog::RegisterTypes();
    engine::ResourceStore store{std::filesystem::path(FIGURIO_ASSETS_DIR) / "Resources"};
    for (const char* path : {"Dolls/Templates/female_template", "Dolls/Defaults/female_default"}) {
        auto doll = store.Load<DollScriptableObject>(path);
        ASSERT_TRUE(doll && doll->Beard()) << path;
        EXPECT_FALSE(doll->Beard()->Coloreable()) << path;
        doll->Beard()->SetObjectsStrings();
        ASSERT_FALSE(doll->Beard()->BeardIcon().empty());
        EXPECT_TRUE(store.TryLoadSprite(doll->Beard()->BeardIcon()).IsOk()) << path;
        EXPECT_FALSE(store.TryLoadSprite(doll->Beard()->BeardMain()).IsOk()) << path;
    }
}

}  // namespace
}  // namespace figurio

// The template dolls (started by the gender window) and the editor's default dolls, loaded
// through the app's own store: every feature slot names a shipped asset the doll's gender is
// offered, so converting a template into a record cannot fail for a missing reference.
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

// FIXME: the clothes and accessory families are drawn on another branch; until they ship these
// slots may stay empty. Once they do, the dolls name one of each and this list goes.
const std::set<std::string> SLOTS_AWAITING_ART = {
    "_outfit", "_outfitColor", "_sweater", "_sweaterColor", "_freckles", "_glasses", "_necklace", "_earrings",
    "_funFilter", "_secondaryOutfitColor", "_secondarySweaterColor", "_specialEarring", "_specialEarringColor",
    "_glassesShadeColor", "_holidayFilter", "_mask",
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
        if (slot.reference->IsEmpty()) {
            EXPECT_TRUE(SLOTS_AWAITING_ART.count(slot.name)) << "slot not set";
            continue;
        }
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

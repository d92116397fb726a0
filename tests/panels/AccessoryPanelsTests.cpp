#include <gtest/gtest.h>

#include <functional>

#include "editor/EditorTestScene.h"
#include "engine/core/SceneManager.h"
#include "engine/resources/ResourceStore.h"
#include "panels/DollEarringsPanel.h"
#include "panels/DollNecklacePanel.h"

namespace figurio {
namespace {

using test::EditorTestScene;

// The face from the fixture catalogue, the accessories from the shipped one.
class AccessoryPanelsTest : public ::testing::Test {
protected:
    void Start(Doll::Gender pGender, const std::function<void(Doll&)>& pDress = {}) {
        scene.UseFixtureAssets();
        Doll record = scene.assets.Record(pGender);
        if (pDress) {
            pDress(record);
        }
        scene.Start(record);
        // The colour tutorial would cover the strip after the first colourable choice.
        scene.manager->SetDoneColorTutorial(true);
        necklace = engine::FindObjectOfType<DollNecklacePanel>(true);
        earrings = engine::FindObjectOfType<DollEarringsPanel>(true);
        ASSERT_NE(necklace, nullptr);
        ASSERT_NE(earrings, nullptr);
    }
    DollScriptableObject& CurrentDoll() { return *scene.manager->CurrentDoll(); }
    StageDresser& Dresser() { return *scene.manager->Dresser(); }
    engine::Image* Layer(const std::string& pName) { return Dresser().Layer(pName); }
    engine::GameObject* StageObject(const std::string& pName) { return Dresser().Object(pName); }
    template <class T>
    std::shared_ptr<T> Asset(const std::string& pPath) {
        auto asset = engine::ResourceStore::Shared().Load<T>(pPath);
        EXPECT_NE(asset, nullptr) << pPath;
        return asset;
    }
    // The panel opened, its buttons built and laid out.
    void Open(DollEditPanel& pPanel) {
        pPanel.Initialize();
        scene.RunFrames(2);
    }
    void Click(DollButtonBox& pBox) {
        ASSERT_NE(pBox.EditButton(), nullptr);
        scene.Tap(*pBox.EditButton()->GetGameObject().Parent());
        scene.RunFrames(1);
    }
    // A copy of the doll's hairstyle with the given ear and glasses flags, put on through the
    // hairstyle panel as a click would.
    void WearHairstyle(bool pLeft, bool pRight, bool pBehindStill) {
        auto hair = std::make_shared<HairstyleScriptableObject>(*CurrentDoll().Hairstyle());
        hair->SetLeftEarringOn(pLeft);
        hair->SetRightEarringOn(pRight);
        hair->SetPlaceGlassesBehindStill(pBehindStill);
        scene.hairstyle->LoadFeature(hair);
    }
    static bool Shown(const engine::GameObject* pObject) { return pObject && pObject->ActiveInHierarchy(); }
    bool LayerShows(const std::string& pName) {
        engine::Image* image = Layer(pName);
        return image && image->Enabled() && image->GetSprite() && image->GetGameObject().ActiveInHierarchy();
    }

    EditorTestScene scene;
    DollNecklacePanel* necklace = nullptr;
    DollEarringsPanel* earrings = nullptr;
};

// A type's button stands for the type's first variant and puts it on; the colours panel then
// offers that type's variants: their icons on a girl, the swatch in their colour on a boy.
class AccessoryPanelsGenderTest : public AccessoryPanelsTest, public ::testing::WithParamInterface<Doll::Gender> {};

TEST_P(AccessoryPanelsGenderTest, ATypeButtonPutsOnItsFirstVariantAndTheColoursOfferTheTypesVariants) {
    const Doll::Gender gender = GetParam();
    {
        Start(gender);
        Open(*necklace);
        const auto buttons = scene.Buttons(*necklace);
        size_t listed = 0;
        for (const auto& type : necklace->TypeList()) {
            listed += (gender == Doll::Gender::Female ? type->FemaleObject() : type->MaleObject()) ? 1 : 0;
        }
        ASSERT_EQ(buttons.size(), listed);
        ASSERT_GE(buttons.size(), 2u);
        const auto type = necklace->TypeList()[1];
        ASSERT_GE(type->Necklaces().size(), 2u);
        EXPECT_EQ(buttons[1]->EditButton()->DollEditFeature().get(), type->Necklaces().front().Get());
        Click(*buttons[1]);
        EXPECT_EQ(CurrentDoll().Necklace().Get(), type->Necklaces().front().Get());
        EXPECT_EQ(necklace->CurrentNecklaceType(), type);
        EXPECT_TRUE(LayerShows(std::string("Necklace") + Dresser().G()));

        const ColorOffer offer = necklace->OfferColors();
        ASSERT_EQ(offer.rows.size(), 1u);
        const auto& swatches = offer.rows.front().swatches;
        ASSERT_EQ(swatches.size(), type->Necklaces().size());
        for (size_t i = 0; i < swatches.size(); ++i) {
            const auto& variant = *type->Necklaces()[i];
            EXPECT_EQ(swatches[i].feature.get(), &variant);
            if (gender == Doll::Gender::Female) {
                EXPECT_EQ(swatches[i].picture, variant.NecklaceIconSprite().Get());
                EXPECT_EQ(swatches[i].tint, engine::Color::White());
            } else {
                EXPECT_EQ(swatches[i].picture, necklace->ColorButtonIcon());
                EXPECT_EQ(swatches[i].tint, variant.NecklaceColor());
            }
        }
        // A variant chosen in the colours panel is worn, and its type's button stays marked.
        offer.rows.front().choose(swatches.back().feature);
        EXPECT_EQ(CurrentDoll().Necklace().Get(), swatches.back().feature.get());
        necklace->SetCurrentSelectedButton();
        EXPECT_EQ(necklace->CurrentSelectedButton(), &buttons[1]->GetGameObject());
    }
}

INSTANTIATE_TEST_SUITE_P(BothGenders, AccessoryPanelsGenderTest, ::testing::Values(Doll::Gender::Female, Doll::Gender::Male),
                         [](const auto& pInfo) { return pInfo.param == Doll::Gender::Female ? "Girl" : "Boy"; });

// The position button's placements, each stored in the doll at once.
TEST_F(AccessoryPanelsTest, ThePositionButtonSwapsThePlacementAndStoresIt) {
    Start(Doll::Gender::Female, [](Doll& pRecord) { pRecord.SetNecklaceBelow(true); });
    engine::GameObject* container = StageObject("NecklaceContainer");
    engine::GameObject* button = necklace->PositionButtonObject();
    ASSERT_NE(container, nullptr);
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->ActiveSelf()) << "hidden while the panel is closed";
    Open(*necklace);
    ASSERT_TRUE(button->ActiveInHierarchy());

    engine::Image* sprites = necklace->PositionButtonImage();
    ASSERT_NE(sprites, nullptr);
    const engine::SpritePtr belowSprite = sprites->GetSprite();
    EXPECT_EQ(container->GetSiblingIndex(), DollNecklacePanel::LOADED_BELOW_INDEX);
    EXPECT_TRUE(necklace->PlacedBelow());
    const struct {
        int index;
        bool below;
    } taps[] = {{DollNecklacePanel::ABOVE_INDEX, false},
                {DollNecklacePanel::TOGGLED_BELOW_INDEX, true},
                {DollNecklacePanel::ABOVE_INDEX, false}};
    engine::SpritePtr aboveSprite;
    for (const auto& tap : taps) {
        SCOPED_TRACE(tap.index);
        scene.Tap(*button);
        scene.RunFrames(1);
        EXPECT_EQ(container->GetSiblingIndex(), tap.index);
        EXPECT_EQ(necklace->PlacedBelow(), tap.below);
        EXPECT_EQ(CurrentDoll().NecklaceBelow(), tap.below);
        if (tap.below) {
            EXPECT_EQ(sprites->GetSprite(), belowSprite);
        } else {
            aboveSprite = aboveSprite ? aboveSprite : sprites->GetSprite();
            EXPECT_EQ(sprites->GetSprite(), aboveSprite);
            EXPECT_NE(aboveSprite, belowSprite);
        }
    }
    // Opening another panel hides the button.
    Open(*earrings);
    EXPECT_FALSE(button->ActiveSelf());
    // A stored above placement loads to the place under the clothes.
    CurrentDoll().SetNecklaceBelow(false);
    necklace->LoadPosition();
    EXPECT_EQ(container->GetSiblingIndex(), DollNecklacePanel::ABOVE_INDEX);
    EXPECT_FALSE(necklace->PlacedBelow());
}

// A necklace that lacks its picture or its shadow shows neither; a whole one shows both again.
TEST_F(AccessoryPanelsTest, ANecklaceMissingEitherPictureHidesBothLayers) {
    Start(Doll::Gender::Male);
    const std::string g = Dresser().G();
    const auto whole = necklace->TypeList()[1]->Necklaces().front().Shared();
    const struct {
        const char* what;
        bool picture;
        bool shadow;
    } cases[] = {{"no shadow", true, false}, {"no necklace", false, true}, {"neither", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto part = std::make_shared<NecklaceScriptableObject>(*whole);
        if (!c.picture) part->SetNecklaceSprite({});
        if (!c.shadow) part->SetNecklaceShadowSprite({});
        necklace->LoadFeature(whole);
        ASSERT_TRUE(LayerShows("Necklace" + g));
        ASSERT_TRUE(LayerShows("NecklaceShadow" + g));
        necklace->LoadFeature(part);
        EXPECT_FALSE(Layer("Necklace" + g)->Enabled());
        EXPECT_FALSE(Layer("NecklaceShadow" + g)->Enabled());
    }
}

// The special earring's button follows the type buttons in the row the next type button would
// take, outside the top row's count; it switches the ears to the special pieces and the colours
// panel to the special colours, and any type button switches back.
TEST_F(AccessoryPanelsTest, TheSpecialEarringButtonSwitchesToTheSpecialPiecesAndATypeButtonBack) {
    Start(Doll::Gender::Female);
    Open(*earrings);
    const auto buttons = scene.Buttons(*earrings);
    const size_t types = buttons.size() - 1;
    ASSERT_GE(types, 2u);
    DollButtonBox* special = buttons.back();
    EXPECT_EQ(special->EditButton()->DollEditFeature(), earrings->SpecialEarringFor(Doll::Gender::Female));
    const int perScreen = earrings->ItemsPerScreen();
    const bool rowOne = (static_cast<int>(types) / perScreen) % 2 == 0;
    EXPECT_EQ(special->GetGameObject().Parent(), &(rowOne ? earrings->LayoutOne() : earrings->LayoutTwo())->GetGameObject());
    int topRow = 0;
    for (size_t k = 0; k < types; ++k) topRow += (static_cast<int>(k) / perScreen) % 2 == 0 ? 1 : 0;
    EXPECT_EQ(earrings->ButtonsOnTop(), topRow);

    Click(*special);
    EXPECT_TRUE(earrings->UsingSpecialEarring());
    EXPECT_TRUE(CurrentDoll().UsingSpecialEarring());
    EXPECT_EQ(CurrentDoll().SpecialEarring().Get(), earrings->SpecialEarringFor(Doll::Gender::Female).get());
    EXPECT_FALSE(Shown(StageObject("NormalEarringsContainerFemale")));
    EXPECT_TRUE(Shown(StageObject("SpecialEarringsContainerFemale")));
    EXPECT_TRUE(LayerShows("SpecialEarringsMainFemaleLeft"));
    ColorOffer offer = earrings->OfferColors();
    ASSERT_EQ(offer.rows.size(), 1u);
    EXPECT_EQ(offer.rows.front().swatches.size(), earrings->SpecialEarringsColorList().size());
    EXPECT_EQ(offer.rows.front().marked, CurrentDoll().SpecialEarringColor().Get());
    EXPECT_EQ(offer.spacing, ColorOffer::Spacing::Four);

    Click(*buttons[1]);
    EXPECT_FALSE(earrings->UsingSpecialEarring());
    EXPECT_FALSE(CurrentDoll().UsingSpecialEarring());
    EXPECT_TRUE(Shown(StageObject("NormalEarringsContainerFemale")));
    EXPECT_FALSE(Shown(StageObject("SpecialEarringsContainerFemale")));
    EXPECT_TRUE(LayerShows("EarringsLFemale"));
    offer = earrings->OfferColors();
    ASSERT_EQ(offer.rows.size(), 1u);
    EXPECT_EQ(offer.rows.front().swatches.size(), earrings->CurrentEarringsType()->Earrings().size());
    EXPECT_EQ(offer.spacing, ColorOffer::Spacing::Eight);
}

// Which ears show earrings and where their group sits follow the hairstyle, for normal and
// special earrings alike.
TEST_F(AccessoryPanelsTest, EarringsFollowTheHairstylesEarsAndGlassesPlace) {
    Start(Doll::Gender::Male);
    const auto studs = earrings->TypeList()[1]->Earrings().front().Shared();
    const auto special = earrings->SpecialEarringFor(Doll::Gender::Male);
    ASSERT_NE(special, nullptr);
    const struct {
        bool left, right, behindStill;
    } hairs[] = {{true, true, false}, {false, true, false}, {true, false, true}, {false, false, true}};
    for (bool useSpecial : {false, true}) {
        earrings->DoTask(useSpecial ? std::static_pointer_cast<DollFeatureScriptableObject>(special) : studs);
        for (const auto& hair : hairs) {
            SCOPED_TRACE(testing::Message() << (useSpecial ? "special" : "normal") << " left " << hair.left << " right "
                                            << hair.right << " behind " << hair.behindStill);
            WearHairstyle(hair.left, hair.right, hair.behindStill);
            const std::string left = useSpecial ? "SpecialEarringsLeftMale" : "EarringsLMale";
            const std::string right = useSpecial ? "SpecialEarringsRightMale" : "EarringsRMale";
            EXPECT_EQ(Shown(StageObject(left)), hair.left);
            EXPECT_EQ(Shown(StageObject(right)), hair.right);
            engine::GameObject* group = StageObject("Earrings");
            const int last = static_cast<int>(group->Parent()->ChildCount()) - 1;
            EXPECT_EQ(group->GetSiblingIndex(), hair.behindStill ? last - 3 : last);
        }
    }
}

// The special colour tints the main, darker and outline pieces on both ears; a colour of
// another kind is refused and the doll keeps its own.
TEST_F(AccessoryPanelsTest, TheSpecialColourTintsItsRolesAndAWrongKindIsRefused) {
    Start(Doll::Gender::Female);
    earrings->DoTask(earrings->SpecialEarringFor(Doll::Gender::Female));
    auto navy = Asset<OutfitColorScriptableObject>("OutfitsColors/outfit_color_02_navy");
    earrings->ChangeSpecialEarringsColor(navy);
    EXPECT_EQ(CurrentDoll().SpecialEarringColor().Get(), navy.get());
    const struct {
        const char* role;
        engine::Color32 (OutfitColorScriptableObject::*tint)() const;
    } tinted[] = {{"Main", &OutfitColorScriptableObject::Main},
                  {"Darker", &OutfitColorScriptableObject::BackBlurDarker},
                  {"Outline", &OutfitColorScriptableObject::Outlines}};
    for (const char* side : {"Left", "Right"}) {
        for (const auto& row : tinted) {
            SCOPED_TRACE(std::string(row.role) + side);
            EXPECT_EQ(Layer(std::string("SpecialEarrings") + row.role + "Female" + side)->GetColor(),
                      ((*navy).*row.tint)().ToColor());
        }
        EXPECT_EQ(Layer(std::string("SpecialEarringsStillFemale") + side)->GetColor(), engine::Color::White());
    }
    auto hair = Asset<HairstyleColorScriptableObject>("HairstylesColors/hair_color_05_auburn");
    earrings->ChangeSpecialEarringsColor(hair);
    earrings->ChangeSpecialEarringsColor(nullptr);
    EXPECT_EQ(CurrentDoll().SpecialEarringColor().Get(), navy.get());
    EXPECT_EQ(Layer("SpecialEarringsMainFemaleLeft")->GetColor(), navy->Main().ToColor());
}

// The lookups: variants type by type and the first match; special earrings and their colours
// the last entry with the id; nothing for an unknown id.
TEST_F(AccessoryPanelsTest, LookupsFindTheFirstVariantAndTheLastSpecialEntry) {
    Start(Doll::Gender::Female);
    const auto& types = earrings->TypeList();
    const auto second = types[2]->Earrings()[1].Shared();
    EXPECT_EQ(earrings->GetFeatureFromID(second->ScriptableID()), second);
    EXPECT_EQ(earrings->GetFeatureFromID("no such id"), nullptr);
    EXPECT_EQ(necklace->GetFeatureFromID(""), nullptr);

    auto colours = earrings->SpecialEarringsColorList();
    ASSERT_GE(colours.size(), 2u);
    auto twin = std::make_shared<OutfitColorScriptableObject>(*colours.front());
    auto padded = colours;
    padded.push_back(twin);
    earrings->SetSpecialEarringsColorList(padded);
    EXPECT_EQ(earrings->GetSpecialEarringColorFromID(colours.front()->ScriptableID()), twin);
    EXPECT_EQ(earrings->GetSpecialEarringColorFromID("no such id"), nullptr);
    const auto& specials = earrings->SpecialEarringsList();
    ASSERT_FALSE(specials.empty());
    EXPECT_EQ(earrings->GetSpecialEarringFromID(specials.back()->ScriptableID()), specials.back());
}

// A record with a special earring and the necklace below opens as it was saved, and saves
// back with the same ids and flags.
TEST_F(AccessoryPanelsTest, ARecordsAccessoriesOpenAsSavedAndSaveBackTheSame) {
    auto special = Asset<OutfitScriptableObject>("Earrings/EarringTypes/special_earring_03_feather");
    auto colour = Asset<OutfitColorScriptableObject>("OutfitsColors/outfit_color_02_navy");
    auto chain = Asset<NecklaceTypeScriptableObject>("Necklaces/NecklaceTypes/necklace_02_pearls");
    ASSERT_TRUE(special && colour && chain);
    const auto necklaceVariant = chain->Necklaces().back().Shared();
    Start(Doll::Gender::Female, [&](Doll& pRecord) {
        pRecord.SetNecklaceID(necklaceVariant->ScriptableID());
        pRecord.SetNecklaceBelow(true);
        pRecord.SetUsingSpecialEarring(true);
        pRecord.SetSpecialEarringID(special->ScriptableID());
        pRecord.SetSpecialEarringColorID(colour->ScriptableID());
    });
    EXPECT_EQ(CurrentDoll().Necklace().Get(), necklaceVariant.get());
    EXPECT_EQ(necklace->CurrentNecklaceType(), chain);
    EXPECT_EQ(StageObject("NecklaceContainer")->GetSiblingIndex(), DollNecklacePanel::LOADED_BELOW_INDEX);
    EXPECT_TRUE(earrings->UsingSpecialEarring());
    EXPECT_TRUE(Shown(StageObject("SpecialEarringsContainerFemale")));
    EXPECT_EQ(Layer("SpecialEarringsMainFemaleLeft")->GetColor(), colour->Main().ToColor());
    EXPECT_EQ(Layer("SpecialEarringsMainFemaleLeft")->GetSprite(),
              engine::ResourceStore::Shared().LoadSprite(special->OutfitMain()));

    auto saved = DollCreatorManager::RecordOf(CurrentDoll());
    ASSERT_TRUE(saved.IsOk());
    EXPECT_EQ(saved.Value().NecklaceID(), necklaceVariant->ScriptableID());
    EXPECT_TRUE(saved.Value().NecklaceBelow());
    EXPECT_TRUE(saved.Value().UsingSpecialEarring());
    EXPECT_EQ(saved.Value().SpecialEarringID(), special->ScriptableID());
    EXPECT_EQ(saved.Value().SpecialEarringColorID(), colour->ScriptableID());
}

}  // namespace
}  // namespace figurio

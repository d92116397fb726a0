/*
 * Checks that the necklace, earrings and glasses panels keep the doll's record, the pictures on
 * the stage and the colours panel in step. A test begins with Start, which opens the editor on a
 * doll and finds the three panels; those that need buttons then call Open. Choices are made by
 * taps or by calling a panel directly, and their results are read back from the current doll and
 * from stage layers found by name. Two tests open a record with saved ids and compare what is
 * written back.
 */
#include <gtest/gtest.h>

#include <functional>

#include "editor/EditorTestScene.h"
#include "engine/core/SceneManager.h"
#include "engine/resources/ResourceStore.h"
#include "background_and_moles/ShadeTransparencyDragger.h"
#include "panels/DollEarringsPanel.h"
#include "panels/DollGlassesPanel.h"
#include "panels/DollNecklacePanel.h"

namespace figurio {
namespace {

using test::EditorTestScene;

// The face from the fixture catalogue, the accessories from the shipped one.
class AccessoryPanelsTest : public ::testing::Test {
protected:
    // Call this before using any other helper, since the panel pointers are null until then.
    // pDress edits the doll's record before the editor opens it, which is how a test begins from a
    // saved state. A failed ASSERT here leaves only this function, not the test that called it.
    void Start(Doll::Gender pGender, const std::function<void(Doll&)>& pDress = {}) {
        scene.StartDressed(pGender, pDress);
        // The colour tutorial would cover the strip after the first colourable choice.
        scene.manager->SetDoneColorTutorial(true);
        necklace = engine::FindObjectOfType<DollNecklacePanel>(true);
        earrings = engine::FindObjectOfType<DollEarringsPanel>(true);
        glasses = engine::FindObjectOfType<DollGlassesPanel>(true);
        ASSERT_NE(glasses, nullptr);
        ASSERT_NE(necklace, nullptr);
        ASSERT_NE(earrings, nullptr);
    }
    // Both accessors dereference what the manager returns, so they need a started scene.
    DollScriptableObject& CurrentDoll() { return *scene.manager->CurrentDoll(); }
    StageDresser& Dresser() { return *scene.manager->Dresser(); }
    engine::Image* Layer(const std::string& pName) { return Dresser().Layer(pName); }
    engine::GameObject* StageObject(const std::string& pName) { return Dresser().Object(pName); }
    template <class T>
    std::shared_ptr<T> Asset(const std::string& pPath) {
        // EXPECT is used because ASSERT cannot leave a function that returns a value. A missing
        // asset therefore comes back as null, and a test that dereferences the result must check
        // it first.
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
        // The tap is aimed at the parent of the edit button's object, and the extra frame runs
        // before the test looks at the outcome.
        scene.Tap(*pBox.EditButton()->GetGameObject().Parent());
        scene.RunFrames(1);
    }
    // A copy of the doll's hairstyle with the given ear and glasses flags, put on through the
    // hairstyle panel as a click would.
    void WearHairstyle(bool pLeft, bool pRight, bool pBehindStill) {
        // The flags go on a copy, so the hairstyle object the doll already shares with others is
        // not changed.
        auto hair = std::make_shared<HairstyleScriptableObject>(*CurrentDoll().Hairstyle());
        hair->SetLeftEarringOn(pLeft);
        hair->SetRightEarringOn(pRight);
        hair->SetPlaceGlassesBehindStill(pBehindStill);
        scene.hairstyle->LoadFeature(hair);
    }
    // A null object counts as not shown, so a false result covers both a missing object and an
    // inactive one.
    static bool Shown(const engine::GameObject* pObject) { return pObject && pObject->ActiveInHierarchy(); }
    // All the conditions must hold at once: a layer can be hidden by a disabled image, by a
    // missing sprite or by an inactive object anywhere above it.
    bool LayerShows(const std::string& pName) {
        engine::Image* image = Layer(pName);
        return image && image->Enabled() && image->GetSprite() && image->GetGameObject().ActiveInHierarchy();
    }

    EditorTestScene scene;
    // These do not own the panels; they point into the scene and are filled in by Start.
    DollNecklacePanel* necklace = nullptr;
    DollEarringsPanel* earrings = nullptr;
    DollGlassesPanel* glasses = nullptr;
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
        // A type without an object for this gender gets no button, so the expected number is
        // counted from the list instead of taken from its size.
        size_t listed = 0;
        for (const auto& type : necklace->TypeList()) {
            listed += (gender == Doll::Gender::Female ? type->FemaleObject() : type->MaleObject()) ? 1 : 0;
        }
        ASSERT_EQ(buttons.size(), listed);
        ASSERT_GE(buttons.size(), 2u);
        // The same index serves for the type and its button, which fits only while neither of the
        // first two types is left out for this gender.
        const auto type = necklace->TypeList()[1];
        // With two variants or more, the last one chosen further down differs from the first one
        // the button puts on.
        ASSERT_GE(type->Necklaces().size(), 2u);
        EXPECT_EQ(buttons[1]->EditButton()->DollEditFeature().get(), type->Necklaces().front().Get());
        Click(*buttons[1]);
        EXPECT_EQ(CurrentDoll().Necklace().Get(), type->Necklaces().front().Get());
        EXPECT_EQ(necklace->CurrentNecklaceType(), type);
        // Layer names carry the doll's gender as a suffix, which the dresser supplies.
        EXPECT_TRUE(LayerShows(std::string("Necklace") + Dresser().G()));

        const ColorOffer offer = necklace->OfferColors();
        ASSERT_EQ(offer.rows.size(), 1u);
        const auto& swatches = offer.rows.front().swatches;
        ASSERT_EQ(swatches.size(), type->Necklaces().size());
        for (size_t i = 0; i < swatches.size(); ++i) {
            const auto& variant = *type->Necklaces()[i];
            // The swatches must come in the order of the type's variants and hold the very same
            // objects, hence the comparison of addresses.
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
        // The doll now wears the type's last variant while the button still holds the first. The
        // mark must therefore be found through the type; matching the button's own feature would
        // fail.
        necklace->SetCurrentSelectedButton();
        EXPECT_EQ(necklace->CurrentSelectedButton(), &buttons[1]->GetGameObject());
    }
}

// This covers both parameterised tests of the fixture, the one on glasses buttons further down
// included. The lambda ends each test's name with Girl or Boy.
INSTANTIATE_TEST_SUITE_P(BothGenders, AccessoryPanelsGenderTest, ::testing::Values(Doll::Gender::Female, Doll::Gender::Male),
                         [](const auto& pInfo) { return pInfo.param == Doll::Gender::Female ? "Girl" : "Boy"; });

// The position button's placements, each stored in the doll at once.
TEST_F(AccessoryPanelsTest, ThePositionButtonSwapsThePlacementAndStoresIt) {
    // The record starts with the necklace below, so the first tap has to bring it above.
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
    // A placement loaded from the record and one reached by a tap have separate constants for
    // below. Right after Start the loaded one applies; after the taps it is TOGGLED_BELOW_INDEX.
    EXPECT_EQ(container->GetSiblingIndex(), DollNecklacePanel::LOADED_BELOW_INDEX);
    EXPECT_TRUE(necklace->PlacedBelow());
    // Three taps cover both directions and reach the above placement twice, so its picture can be
    // compared between visits.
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
            // The first above tap records the picture, and there only the check against the below
            // picture says anything. The third tap then has to bring the same picture back.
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
        // Each case blanks its own copy, so the catalogue's necklace stays whole for the next
        // round.
        auto part = std::make_shared<NecklaceScriptableObject>(*whole);
        if (!c.picture) part->SetNecklaceSprite({});
        if (!c.shadow) part->SetNecklaceShadowSprite({});
        // Wearing the whole necklace first proves that both layers recover from the case before,
        // and that a layer found hidden afterwards was hidden by this part.
        necklace->LoadFeature(whole);
        ASSERT_TRUE(LayerShows("Necklace" + g));
        ASSERT_TRUE(LayerShows("NecklaceShadow" + g));
        necklace->LoadFeature(part);
        // The enabled flag is read directly because LayerShows is also false for a missing sprite.
        // In the "no shadow" case the necklace does have a picture, so only the flag shows that
        // its layer was switched off.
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
    // The special earring's button is the last in the list, and the rest are type buttons.
    const size_t types = buttons.size() - 1;
    ASSERT_GE(types, 2u);
    DollButtonBox* special = buttons.back();
    EXPECT_EQ(special->EditButton()->DollEditFeature(), earrings->SpecialEarringFor(Doll::Gender::Female));
    const int perScreen = earrings->ItemsPerScreen();
    // Buttons fill the two rows in alternating runs of perScreen. With 4 to a screen, 4 types put
    // the special button at index 4, where 4 / 4 = 1 is odd, so it goes to row two; with 9 types 9
    // / 4 = 2 is even, so it goes to row one.
    const bool rowOne = (static_cast<int>(types) / perScreen) % 2 == 0;
    EXPECT_EQ(special->GetGameObject().Parent(), &(rowOne ? earrings->LayoutOne() : earrings->LayoutTwo())->GetGameObject());
    int topRow = 0;
    // The count stops before the special button. With 9 types and 4 to a screen, indexes 0 to 3
    // and 8 are on top, which makes 5.
    for (size_t k = 0; k < types; ++k) topRow += (static_cast<int>(k) / perScreen) % 2 == 0 ? 1 : 0;
    EXPECT_EQ(earrings->ButtonsOnTop(), topRow);

    Click(*special);
    EXPECT_TRUE(earrings->UsingSpecialEarring());
    EXPECT_TRUE(CurrentDoll().UsingSpecialEarring());
    EXPECT_EQ(CurrentDoll().SpecialEarring().Get(), earrings->SpecialEarringFor(Doll::Gender::Female).get());
    // The two kinds of earrings have containers of their own, and wearing one kind must hide the
    // other's container as well as show its own.
    EXPECT_FALSE(Shown(StageObject("NormalEarringsContainerFemale")));
    EXPECT_TRUE(Shown(StageObject("SpecialEarringsContainerFemale")));
    EXPECT_TRUE(LayerShows("SpecialEarringsMainFemaleLeft"));
    // The offer is a value describing the panel at this moment, so it is asked for again after the
    // switch back.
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
    // Spacing goes with the kind of earring: Four for the special colours, Eight for the variants
    // of a normal type.
    EXPECT_EQ(offer.spacing, ColorOffer::Spacing::Eight);
}

// Which ears show earrings and where their group sits follow the hairstyle, for normal and
// special earrings alike.
TEST_F(AccessoryPanelsTest, EarringsFollowTheHairstylesEarsAndGlassesPlace) {
    Start(Doll::Gender::Male);
    const auto studs = earrings->TypeList()[1]->Earrings().front().Shared();
    const auto special = earrings->SpecialEarringFor(Doll::Gender::Male);
    ASSERT_NE(special, nullptr);
    // The four hairstyles cover both ears, the right alone, the left alone and neither, with the
    // group in each of its two places twice.
    const struct {
        bool left, right, behindStill;
    } hairs[] = {{true, true, false}, {false, true, false}, {true, false, true}, {false, false, true}};
    // The earrings are put on once per kind and then only the hairstyle changes, so the ears and
    // the group must follow the hairstyle without the earrings being chosen again.
    for (bool useSpecial : {false, true}) {
        // Both arms of the conditional need one type, so the special piece is cast to the common
        // base and the studs convert to it.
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
            // The group is either the last child of its parent or three places before that: among
            // 10 children, index 9 or index 6.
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
    // Each role is paired with the getter that supplies its tint, so one loop can check all three
    // on both ears. The darker role takes BackBlurDarker.
    const struct {
        const char* role;
        engine::Color32 (OutfitColorScriptableObject::*tint)() const;
    } tinted[] = {{"Main", &OutfitColorScriptableObject::Main},
                  {"Darker", &OutfitColorScriptableObject::BackBlurDarker},
                  {"Outline", &OutfitColorScriptableObject::Outlines}};
    for (const char* side : {"Left", "Right"}) {
        for (const auto& row : tinted) {
            SCOPED_TRACE(std::string(row.role) + side);
            // The getter returns a Color32, which is converted because a layer's colour is an
            // engine::Color.
            EXPECT_EQ(Layer(std::string("SpecialEarrings") + row.role + "Female" + side)->GetColor(),
                      ((*navy).*row.tint)().ToColor());
        }
        // The still piece is not tinted: white is expected whatever colour was chosen.
        EXPECT_EQ(Layer(std::string("SpecialEarringsStillFemale") + side)->GetColor(), engine::Color::White());
    }
    // A hair colour is accepted by the function's parameter type, so the refusal happens at run
    // time. The wrong kind and null are passed one after the other, and the checks below show that
    // neither changed the doll or the layer.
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
    // The second variant of the third type makes the lookup go past the first type and past a
    // type's first entry.
    const auto second = types[2]->Earrings()[1].Shared();
    EXPECT_EQ(earrings->GetFeatureFromID(second->ScriptableID()), second);
    EXPECT_EQ(earrings->GetFeatureFromID("no such id"), nullptr);
    EXPECT_EQ(necklace->GetFeatureFromID(""), nullptr);

    auto colours = earrings->SpecialEarringsColorList();
    ASSERT_GE(colours.size(), 2u);
    // The twin has the same id as the first colour but is another object at the end of the list.
    // Getting the twin back shows that the last match wins, since the pointers are compared and
    // not the contents.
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
    // The assets are loaded before Start because the record needs their ids by the time the editor
    // opens it.
    auto special = Asset<OutfitScriptableObject>("Earrings/EarringTypes/special_earring_03_feather");
    auto colour = Asset<OutfitColorScriptableObject>("OutfitsColors/outfit_color_02_navy");
    auto chain = Asset<NecklaceTypeScriptableObject>("Necklaces/NecklaceTypes/necklace_02_pearls");
    // This stops the test on a failed load, as the next statement dereferences the necklace type.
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
    // The record holds only the variant's id, so the panel has to work out the type from the
    // variant.
    EXPECT_EQ(necklace->CurrentNecklaceType(), chain);
    EXPECT_EQ(StageObject("NecklaceContainer")->GetSiblingIndex(), DollNecklacePanel::LOADED_BELOW_INDEX);
    EXPECT_TRUE(earrings->UsingSpecialEarring());
    EXPECT_TRUE(Shown(StageObject("SpecialEarringsContainerFemale")));
    EXPECT_EQ(Layer("SpecialEarringsMainFemaleLeft")->GetColor(), colour->Main().ToColor());
    // The sprites are compared as pointers, so this relies on the store giving the same sprite for
    // the same path.
    EXPECT_EQ(Layer("SpecialEarringsMainFemaleLeft")->GetSprite(),
              engine::ResourceStore::Shared().LoadSprite(special->OutfitMain()));

    auto saved = DollCreatorManager::RecordOf(CurrentDoll());
    // Value is read only after this check, because the conversion to a record can fail.
    ASSERT_TRUE(saved.IsOk());
    EXPECT_EQ(saved.Value().NecklaceID(), necklaceVariant->ScriptableID());
    EXPECT_TRUE(saved.Value().NecklaceBelow());
    EXPECT_TRUE(saved.Value().UsingSpecialEarring());
    EXPECT_EQ(saved.Value().SpecialEarringID(), special->ScriptableID());
    EXPECT_EQ(saved.Value().SpecialEarringColorID(), colour->ScriptableID());
}

// Glasses buttons are wide frames; on a boy every type's frame but the first type's (no
// glasses) is drawn half as large again.
TEST_P(AccessoryPanelsGenderTest, GlassesButtonsAreWideFramesLargerOnABoy) {
    Start(GetParam());
    Open(*glasses);
    const auto buttons = scene.Buttons(*glasses);
    ASSERT_GE(buttons.size(), 3u);
    for (size_t i = 0; i < buttons.size(); ++i) {
        SCOPED_TRACE(i);
        // The button's box has one size for both genders; only the picture inside it is scaled.
        EXPECT_EQ(buttons[i]->GetGameObject().Transform().SizeDelta(), DollGlassesPanel::BUTTON_SIZE);
        const float scale = GetParam() == Doll::Gender::Male && i > 0 ? DollGlassesPanel::MALE_PICTURE_SCALE : 1.0f;
        EXPECT_EQ(buttons[i]->ButtonImage()->Transform().LocalScale().x, scale);
        EXPECT_NE(buttons[i]->ButtonImage()->GetSprite(), nullptr);
    }
}

// Each of the four frame layers shows a pair's picture; a pair without pictures hides them,
// and the next pair with pictures shows them again. The shade keeps its colour throughout.
TEST_F(AccessoryPanelsTest, AGlassesLayerHiddenByOnePairShowsAgainWithTheNext) {
    Start(Doll::Gender::Female);
    const auto round = glasses->TypeList()[1]->Glasses().front().Shared();
    // Only the name of the copy changes, and the test relies on that being enough to leave it
    // without pictures. It also belongs to no type, being absent from the catalogue's lists.
    auto bare = std::make_shared<GlassesScriptableObject>(*round);
    bare->SetName("glasses_without_pictures");
    glasses->ChangeShadeColor(glasses->ShadeColorsList().front());
    const engine::Color shade = Layer("GlassesShadeFemale")->GetColor();
    // The same pair comes before and after the bare one, so the last round shows that layers
    // hidden by missing pictures are switched on again.
    for (const auto& pair : {round, bare, round}) {
        glasses->LoadFeature(pair);
        const bool shown = pair == round;
        for (const char* name : {"GlassesFemale", "GlassesSoftlightFemale", "GlassesLinearlightFemale",
                                 "GlassesMultiplyFemale", "GlassesShadeFemale"}) {
            SCOPED_TRACE(std::string(name) + (shown ? " shown" : " hidden"));
            EXPECT_EQ(LayerShows(name), shown);
        }
        EXPECT_EQ(Layer("GlassesShadeFemale")->GetColor(), shade);
    }
    EXPECT_EQ(glasses->CurrentGlassesType(), glasses->TypeList()[1]) << "a pair of no type keeps the current type";
    // The no-glasses entry hides every layer and says so.
    glasses->LoadFeature(glasses->TypeList().front()->Glasses().front().Shared());
    EXPECT_TRUE(glasses->NotShowing());
    EXPECT_FALSE(LayerShows("GlassesFemale"));
}

// The first shade colour chosen while the shade is invisible makes it half transparent and
// moves the slider there; later colours keep the transparency; a colour of another kind, or
// none, changes nothing.
TEST_F(AccessoryPanelsTest, TheFirstShadeColourMakesTheShadeHalfTransparentAndLaterOnesKeepIt) {
    // Zero transparency makes the shade invisible, which is the state in which the first colour is
    // treated differently.
    Start(Doll::Gender::Male, [](Doll& pRecord) { pRecord.SetGlassesShadeTransparency(0); });
    glasses->LoadFeature(glasses->TypeList()[1]->Glasses().front().Shared());
    const auto& shades = glasses->ShadeColorsList();
    ASSERT_GE(shades.size(), 2u);
    ASSERT_EQ(Layer("GlassesShadeMale")->GetColor().a, 0.0f);
    // The slider's track is read when its panel first shows.
    engine::GameObject* sliderPanel = scene.Find("EditorCanvas/PanelStrip/GlassesShadeTransparencyPanel");
    ASSERT_NE(sliderPanel, nullptr);
    sliderPanel->SetActive(true);
    scene.RunFrames(1);
    ShadeTransparencyDragger* slider = glasses->ShadeSlider();
    ASSERT_NE(slider, nullptr);

    glasses->ChangeShadeColor(shades[0]);
    const engine::Color first = shades[0]->ShadeColor();
    // Red, green and blue come from the chosen colour and the alpha is 0.5, whatever alpha the
    // colour itself has.
    EXPECT_EQ(Layer("GlassesShadeMale")->GetColor(), (engine::Color{first.r, first.g, first.b, 0.5f}));
    // Half transparency is the middle of the track: between 50 and 250 the handle stands at 150.
    EXPECT_EQ(slider->Transform().LocalPosition().x, (slider->ReferenceXMin() + slider->ReferenceXMax()) / 2);
    EXPECT_EQ(CurrentDoll().GlassesShadeColor().Get(), shades[0].get());
    EXPECT_EQ(CurrentDoll().GlassesShadeTransparency(), 0.0f) << "the doll gets the transparency on a slider's release";

    // A value other than 0.5 tells a kept transparency from one set to half again by the second
    // colour.
    glasses->ChangeShadeTransparency(0.8f);
    glasses->ChangeShadeColor(shades[1]);
    EXPECT_FLOAT_EQ(Layer("GlassesShadeMale")->GetColor().a, 0.8f);
    EXPECT_EQ(Layer("GlassesShadeMale")->GetColor().r, shades[1]->ShadeColor().r);
    const engine::Color kept = Layer("GlassesShadeMale")->GetColor();
    // The wrong kind and null are both tried before the layer is compared, so neither may change
    // its colour or its alpha.
    glasses->ChangeShadeColor(Asset<OutfitColorScriptableObject>("OutfitsColors/outfit_color_02_navy"));
    glasses->ChangeShadeColor(nullptr);
    EXPECT_EQ(Layer("GlassesShadeMale")->GetColor(), kept);
    EXPECT_EQ(CurrentDoll().GlassesShadeColor().Get(), shades[1].get());
}

// Dragging the shade's handle changes the shade at once and the doll's transparency only when
// it is let go, at the place it was let go; past either end it stops at 0 or 1.
TEST_F(AccessoryPanelsTest, DraggingTheShadeSliderStoresTheTransparencyOnRelease) {
    Start(Doll::Gender::Female, [](Doll& pRecord) { pRecord.SetGlassesShadeTransparency(0.25f); });
    glasses->LoadFeature(glasses->TypeList()[1]->Glasses().front().Shared());
    glasses->ChangeShadeColor(glasses->ShadeColorsList().front());
    Open(*glasses);
    // With the glasses panel open, the colours panel first asks which part to colour, and the
    // slider is reached only through the Shade answer.
    scene.colors->InitializeColorPanel();
    scene.RunFrames(1);
    EXPECT_EQ(scene.colors->Title(), "Frame or Shade?");
    scene.Tap(*scene.Find("EditorCanvas/PanelStrip/GlassesSelectionPanel/Shade/Button"));
    scene.RunFrames(2);
    EXPECT_EQ(scene.colors->Title(), "Shade Color");
    ShadeTransparencyDragger* slider = glasses->ShadeSlider();
    ASSERT_TRUE(slider->GetGameObject().ActiveInHierarchy());
    const float width = slider->ReferenceXMax() - slider->ReferenceXMin();
    ASSERT_GT(width, 0);
    // The position runs in a straight line along the track: from 0 to 200, a transparency of 0.25
    // is at 50.
    EXPECT_FLOAT_EQ(slider->Transform().LocalPosition().x, slider->ReferenceXMin() + 0.25f * width)
        << "the handle shows the stored transparency";

    // This is the handle's place at 0.25 and it stays fixed, so all three drags aim at offsets
    // from it and not from where the last one ended.
    const engine::Vector2 start = slider->Transform().RectInCanvas().Center();
    // Starting from 0.25, half a width leads to 0.75, three widths to 3.25, which stops at 1, and
    // minus three widths to -2.75, which stops at 0. The width is in the slider's local units but
    // is used as a canvas offset, so nothing between the two may scale.
    const struct {
        float dx;
        float t;
    } drags[] = {{width * 0.5f, 0.75f}, {width * 3, 1.0f}, {-width * 3, 0.0f}};
    float stored = CurrentDoll().GlassesShadeTransparency();
    for (const auto& drag : drags) {
        SCOPED_TRACE(drag.dx);
        // The grab point is read afresh each round, because the previous drag left the handle
        // elsewhere.
        const engine::Vector2 from = slider->Transform().RectInCanvas().Center();
        scene.ui.PointerMove(from);
        scene.ui.PointerDown(from);
        scene.RunFrames(1);
        for (int step = 1; step <= 5; ++step) {
            // The five moves end exactly where the button is let go: for an offset of 100 they are
            // at 20, 40, 60, 80 and 100.
            scene.ui.PointerMove({start.x + drag.dx * step / 5, from.y});
            scene.RunFrames(1);
        }
        EXPECT_EQ(CurrentDoll().GlassesShadeTransparency(), stored) << "not stored while dragging";
        scene.ui.PointerUp({start.x + drag.dx, from.y});
        scene.RunFrames(1);
        // A small tolerance is allowed because the value has been through positions and back.
        EXPECT_NEAR(Layer("GlassesShadeFemale")->GetColor().a, drag.t, 1e-5);
        EXPECT_NEAR(CurrentDoll().GlassesShadeTransparency(), drag.t, 1e-5);
        // The value just stored is what the next drag must leave untouched until its own release.
        stored = CurrentDoll().GlassesShadeTransparency();
    }
    // Back goes to the question, and back again to the glasses panel.
    scene.Tap(*scene.Find("EditorCanvas/ColorText/BackButton"));
    scene.RunFrames(1);
    EXPECT_EQ(scene.colors->Title(), "Frame or Shade?");
    EXPECT_FALSE(slider->GetGameObject().ActiveInHierarchy());
}

// The frame step offers the current type's pairs as wide swatches two to a run; choosing one
// wears it.
TEST_F(AccessoryPanelsTest, TheFrameStepOffersTheTypesPairsAndWearsTheChoice) {
    Start(Doll::Gender::Male);
    Open(*glasses);
    Click(*scene.Buttons(*glasses)[2]);
    const auto type = glasses->CurrentGlassesType();
    ASSERT_EQ(type, glasses->TypeList()[2]);
    scene.colors->InitializeColorPanel();
    scene.RunFrames(1);
    scene.Tap(*scene.Find("EditorCanvas/PanelStrip/GlassesSelectionPanel/Frame/Button"));
    scene.RunFrames(2);
    EXPECT_EQ(scene.colors->Title(), "Frame Color");
    const auto swatches = scene.Buttons(*scene.colors);
    ASSERT_EQ(swatches.size(), type->Glasses().size());
    for (size_t k = 0; k < swatches.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(swatches[k]->EditButton()->DollEditFeature().get(), type->Glasses()[k].Get());
        EXPECT_EQ(swatches[k]->GetGameObject().Transform().SizeDelta(), DollGlassesPanel::BUTTON_SIZE);
        // The swatches all belong to a type other than the first, so on a boy each is drawn
        // larger, the one at index 0 too.
        EXPECT_EQ(swatches[k]->ButtonImage()->Transform().LocalScale().x, DollGlassesPanel::MALE_PICTURE_SCALE);
        engine::GameObject* row = swatches[k]->GetGameObject().Parent();
        // Two swatches make a run and the runs alternate between rows: 0 and 1 in the first, 2 and
        // 3 in the second, 4 and 5 in the first again.
        EXPECT_EQ(row, &((k / 2) % 2 == 0 ? scene.colors->LayoutOne() : scene.colors->LayoutTwo())->GetGameObject());
    }
    Click(*swatches.back());
    EXPECT_EQ(CurrentDoll().Glasses().Get(), type->Glasses().back().Get());
}

// A record's glasses, shade colour and transparency open as saved, and the record saves back
// the same.
TEST_F(AccessoryPanelsTest, ARecordsGlassesAndShadeOpenAsSavedAndSaveBackTheSame) {
    auto pair = Asset<GlassesScriptableObject>("Glasses/GlassesVariants/glasses_01_round_black");
    auto blue = Asset<ShadeColorScriptableObject>("Glasses/GlassesShadeColors/shade_color_03_blue");
    ASSERT_TRUE(pair && blue);
    Start(Doll::Gender::Male, [&](Doll& pRecord) {
        pRecord.SetGlassesID(pair->ScriptableID());
        pRecord.SetGlassesShadeColorID(blue->ScriptableID());
        // As 0.3 is not the 0.5 a first colour choice would set, the checks show that opening the
        // record does not go through that default.
        pRecord.SetGlassesShadeTransparency(0.3f);
    });
    EXPECT_EQ(CurrentDoll().Glasses().Get(), pair.get());
    // The type is found from the pair's id, as the record has no field set for it.
    EXPECT_EQ(glasses->CurrentGlassesType(), glasses->TypeList()[1]);
    EXPECT_FLOAT_EQ(Layer("GlassesShadeMale")->GetColor().a, 0.3f);
    EXPECT_TRUE(LayerShows("GlassesMale"));
    auto saved = DollCreatorManager::RecordOf(CurrentDoll());
    ASSERT_TRUE(saved.IsOk());
    EXPECT_EQ(saved.Value().GlassesID(), pair->ScriptableID());
    EXPECT_EQ(saved.Value().GlassesShadeColorID(), blue->ScriptableID());
    EXPECT_FLOAT_EQ(saved.Value().GlassesShadeTransparency(), 0.3f);
}

}  // namespace
}  // namespace figurio

/*
 * Checks the hair and beard panels together with the colours panel that serves them: what a choice
 * does to the doll's slots, the stage layers, their tints and blend effects, and what a record or
 * a saved picture gets from it. The path runs from a panel call or a tapped swatch to the doll and
 * to the stage, and the tests read both ends. The fixture starts one scene per test; tests that
 * compare genders or screen kinds build a scene per case, as both are fixed before a scene starts.
 * The last test stores asset bundles, loads them and puts the features on again to see which
 * source the pictures come from.
 */
#include <gtest/gtest.h>

#include <functional>

#include "editor/EditorTestScene.h"
#include "editor/TallScreen.h"
#include "engine/resources/ResourceStore.h"
#include "engine/ui/BlendModeEffect.h"
#include "engine/ui/Mask.h"
#include "shell/widgets/SafeArea.h"

namespace figurio {
namespace {

using test::EditorTestScene;

constexpr const char* HAIR_LAYERS[] = {"HairstyleBack",       "HairstyleSkin",     "HairstyleBlur",
                                       "HairstyleMain",       "HairstyleShadows",  "HairstyleDarker",
                                       "HairstyleHighlights", "HairstyleOutlines", "HairstyleStill"};
// The hat's layers are expected to switch together: hat_cap has a picture for each of them,
// hair_buzz for none.
constexpr const char* HAT_LAYERS[] = {"HatMultiply", "HatMain",      "HatShadows", "HatDarker",
                                      "HatHighlights", "HatOutlines", "HatSoftlight"};
// The skin layer is blended and carries no tint, so it appears here but is absent from the table
// of beard tints.
constexpr const char* BEARD_LAYERS[] = {"BeardSkin",   "BeardBlur",       "BeardMain",    "BeardShadows",
                                        "BeardDarker", "BeardHighlights", "BeardOutlines"};

// The face from the fixture catalogue, the hair and beard from the shipped one.
class HairAndBeardPanelsTest : public ::testing::Test {
protected:
    // pDress changes the record before it is loaded, so ids set there pass through the panels'
    // lookups and fallbacks.
    void Start(Doll::Gender pGender, const std::function<void(Doll&)>& pDress = {}) {
        scene.StartDressed(pGender, pDress);
    }
    DollScriptableObject& CurrentDoll() { return *scene.manager->CurrentDoll(); }
    // Searches the panel's own list by asset name. An unknown name records a failure and returns
    // null, so the message tells which hairstyle the catalogue lacks.
    std::shared_ptr<HairstyleScriptableObject> Hair(const std::string& pName) {
        for (const auto& hairstyle : scene.hairstyle->HairstyleList()) {
            if (hairstyle->Name() == pName) return hairstyle;
        }
        ADD_FAILURE() << "no hairstyle " << pName;
        return nullptr;
    }
    // Loads straight from the shared store, without a panel. A missing asset fails the test but
    // does not stop it, and null goes back to the caller.
    template <class T>
    std::shared_ptr<T> Asset(const std::string& pPath) {
        auto asset = engine::ResourceStore::Shared().Load<T>(pPath);
        EXPECT_NE(asset, nullptr) << pPath;
        return asset;
    }
    // Returns null while there is no dresser or no such layer, which lets a caller assert on the
    // result.
    engine::Image* Layer(const std::string& pName) {
        StageDresser* dresser = scene.manager->Dresser();
        return dresser ? dresser->Layer(pName) : nullptr;
    }
    engine::GameObject* StageObject(const std::string& pName) { return scene.manager->Dresser()->Object(pName); }
    // A layer without the effect component and one whose effect is disabled both count as not
    // blended.
    static bool BlendOn(const engine::Image* pLayer) {
        const auto* effect = pLayer->GetComponent<engine::BlendModeEffect>();
        return effect != nullptr && effect->Enabled();
    }
    // Colour assets hold Color32 values while an image reports a Color, so expected values are
    // converted before they are compared.
    static engine::Color ColourOf(engine::Color32 pColour) { return pColour.ToColor(); }
    // Each layer of the table carries its role's colour of pColour.
    template <class Colour>
    struct Tinted {
        const char* layer;
        engine::Color32 (Colour::*role)() const;
    };
    // Taking the table as a reference to an array lets the compiler deduce both the colour type
    // and the number of rows.
    template <class Colour, size_t N>
    void ExpectTints(const Tinted<Colour> (&pTable)[N], const Colour& pColour) {
        for (const auto& row : pTable) {
            SCOPED_TRACE(row.layer);
            EXPECT_TRUE(Layer(row.layer) != nullptr);
            // The getter is called on pColour through the member pointer: a row of HairstyleMain
            // with Main compares that layer with pColour.Main(), converted to a Color.
            EXPECT_EQ(Layer(row.layer)->GetColor(), ColourOf((pColour.*row.role)()));
        }
    }
    using HairColour = HairstyleColorScriptableObject;
    using HatColour = OutfitColorScriptableObject;

    EditorTestScene scene;
};

// Each layer of the hairstyle shows its own picture exactly when the hairstyle has one: an
// empty hair layer loses its sprite, an empty hat layer keeps the old one hidden, and the
// blended layers' effects follow their pictures.
TEST_F(HairAndBeardPanelsTest, AHairstylesLayersShowItsPicturesAndTheHatKeepsItsOldOnesHidden) {
    // The doll starts with a cap so that the hat layers have sprites to lose; the buzz cut after
    // it shows what happens to layers without a picture.
    Start(Doll::Gender::Male);
    scene.hairstyle->LoadFeature(Hair("hat_cap"));
    for (const char* name : HAT_LAYERS) {
        SCOPED_TRACE(name);
        ASSERT_NE(Layer(name)->GetSprite(), nullptr);
        EXPECT_TRUE(Layer(name)->Enabled());
        EXPECT_TRUE(Layer(name)->GetGameObject().ActiveInHierarchy());
    }
    EXPECT_TRUE(BlendOn(Layer("HatMultiply")));
    EXPECT_TRUE(BlendOn(Layer("HatSoftlight")));
    // The sprites are remembered while the cap is on, because the check after the change needs to
    // know which ones should have stayed.
    std::map<std::string, engine::SpritePtr> hatSprites;
    for (const char* name : HAT_LAYERS) hatSprites[name] = Layer(name)->GetSprite();

    // The buzz cut has no back, no still and no hat.
    scene.hairstyle->LoadFeature(Hair("hair_buzz"));
    // Back and still are the two layers the buzz cut lacks; both the enabled state and the
    // presence of a sprite have to follow this column.
    const struct {
        const char* layer;
        bool shown;
    } hair[] = {{"HairstyleBack", false}, {"HairstyleSkin", true},  {"HairstyleBlur", true},
                {"HairstyleMain", true},  {"HairstyleShadows", true}, {"HairstyleDarker", true},
                {"HairstyleHighlights", true}, {"HairstyleOutlines", true}, {"HairstyleStill", false}};
    for (const auto& c : hair) {
        SCOPED_TRACE(c.layer);
        EXPECT_EQ(Layer(c.layer)->Enabled(), c.shown);
        EXPECT_EQ(Layer(c.layer)->GetSprite() != nullptr, c.shown) << "an empty hair layer is emptied";
    }
    EXPECT_TRUE(BlendOn(Layer("HairstyleSkin")));
    for (const char* name : HAT_LAYERS) {
        SCOPED_TRACE(name);
        // The hat layer is off although its sprite is still there, so the enabled flag and not the
        // sprite tells whether a hat is worn.
        EXPECT_FALSE(Layer(name)->Enabled());
        EXPECT_EQ(Layer(name)->GetSprite(), hatSprites[name]) << "a hat layer without a picture keeps its sprite";
    }
    // An effect left on would go on blending a layer that has no picture to show, so it is
    // switched off with the layer.
    EXPECT_FALSE(BlendOn(Layer("HatMultiply")));
    EXPECT_FALSE(BlendOn(Layer("HatSoftlight")));
    // The doll is male, so the missing hat alone is what keeps the two-colour view off.
    EXPECT_FALSE(scene.hairstyle->DualColorView());
}

// Override names: a hairstyle may wear another one's hat and show another one's icon, while
// its hair pictures stay its own.
TEST_F(HairAndBeardPanelsTest, AHairstyleWearsTheHatItsOverrideNames) {
    Start(Doll::Gender::Female);
    auto alt = Hair("hat_cap_alt");
    // Guards the catalogue: if the asset lost its override, the comparison below would no longer
    // test anything about overrides.
    ASSERT_EQ(alt->OverrideHat(), "hat_cap");
    scene.hairstyle->LoadFeature(alt);
    // Picture paths repeat the name as folder and prefix. The hat path is built from the override
    // hat_cap, the hair path from the hairstyle's own name hat_cap_alt.
    EXPECT_EQ(Layer("HatMain")->GetSprite(), engine::ResourceStore::Shared().LoadSprite("Art/Hairstyles/hat_cap/hat_cap_hat_main"));
    EXPECT_EQ(Layer("HairstyleMain")->GetSprite(),
              engine::ResourceStore::Shared().LoadSprite("Art/Hairstyles/hat_cap_alt/hat_cap_alt_main"));
    // The flag the asset carries from older naming changes nothing.
    auto legacy = std::make_shared<HairstyleScriptableObject>(*alt);
    // The copy leaves the store's asset untouched. SetObjectsStrings comes last because it builds
    // the paths from the settings made before it; the icon of hair_05 then becomes
    // Art/Hairstyles/hair_05/hair_05_icon.
    legacy->SetUseLegacyNaming(true);
    legacy->SetOverrideIcon("hair_05");
    legacy->SetObjectsStrings();
    EXPECT_EQ(legacy->HairstyleMain(), alt->HairstyleMain());
    EXPECT_EQ(legacy->HairstyleIcon(), "Art/Hairstyles/hair_05/hair_05_icon");
}

// Colours: each tinted layer takes the role of the table; a new hairstyle keeps the colours,
// hidden layers included.
TEST_F(HairAndBeardPanelsTest, HairAndHatColoursTintTheirRolesAndOutliveAHairstyleChange) {
    Start(Doll::Gender::Male);
    auto auburn = Asset<HairstyleColorScriptableObject>("HairstylesColors/hair_color_05_auburn");
    auto navy = Asset<OutfitColorScriptableObject>("OutfitsColors/outfit_color_02_navy");
    // The colours are chosen while the buzz cut is on, when the hat layers and the back hair are
    // hidden. Changing to the cap afterwards proves that the tints were set on hidden layers as
    // well and survive the change.
    scene.hairstyle->LoadFeature(Hair("hair_buzz"));
    scene.hairstyle->ChangeHairstyleColor(auburn);
    scene.hairstyle->ChangeHatColor(navy);
    EXPECT_EQ(CurrentDoll().HairstyleColor().Get(), auburn.get());
    EXPECT_EQ(CurrentDoll().HatColor().Get(), navy.get());
    scene.hairstyle->LoadFeature(Hair("hat_cap"));

    // Back, blur and darker share one role, so these three layers have the same colour. Skin and
    // still are missing from the table because they keep their own colours.
    const Tinted<HairColour> hair[] = {{"HairstyleBack", &HairColour::BackBlurDarker}, {"HairstyleBlur", &HairColour::BackBlurDarker},
                                 {"HairstyleMain", &HairColour::Main},         {"HairstyleShadows", &HairColour::Shadows},
                                 {"HairstyleDarker", &HairColour::BackBlurDarker}, {"HairstyleHighlights", &HairColour::Highlights},
                                 {"HairstyleOutlines", &HairColour::Outlines}};
    ExpectTints(hair, *auburn);
    const Tinted<HatColour> hat[] = {{"HatMain", &HatColour::Main},
                               {"HatShadows", &HatColour::Shadows},
                               {"HatDarker", &HatColour::BackBlurDarker},
                               {"HatHighlights", &HatColour::Highlights},
                               {"HatOutlines", &HatColour::Outlines}};
    ExpectTints(hat, *navy);
    // White is the neutral tint: these layers draw their pictures in the colours they were made
    // with.
    for (const char* untinted : {"HairstyleSkin", "HairstyleStill", "HatMultiply", "HatSoftlight"}) {
        EXPECT_EQ(Layer(untinted)->GetColor(), engine::Color::White()) << untinted;
    }
}

// The change methods accept the common feature type, so a caller can pass an asset of another kind
// or none. Such a call must leave the doll's slots and the stage as they were.
TEST_F(HairAndBeardPanelsTest, AFeatureOfTheWrongKindIsRejectedAndTheDollKeepsItsChoice) {
    Start(Doll::Gender::Male);
    auto navy = Asset<OutfitColorScriptableObject>("OutfitsColors/outfit_color_02_navy");
    auto auburn = Asset<HairstyleColorScriptableObject>("HairstylesColors/hair_color_05_auburn");
    auto beard = Asset<BeardScriptableObject>("Beards/beard_full");
    // A copy of the doll's slots, not a reference, so it still holds the old choices after the
    // calls below.
    const DollScriptableObject before = CurrentDoll();
    const engine::Color main = Layer("HairstyleMain")->GetColor();
    // Hair and beard colours are the same asset type, while hat colours use the outfit colour
    // type, which is why navy is wrong for the beard and auburn is wrong for the hat.
    const struct {
        const char* what;
        std::function<void()> act;
    } cases[] = {
        {"hair colour from an outfit colour", [&] { scene.hairstyle->ChangeHairstyleColor(navy); }},
        {"hat colour from a hair colour", [&] { scene.hairstyle->ChangeHatColor(auburn); }},
        {"beard colour from an outfit colour", [&] { scene.beards->ChangeBeardColor(navy); }},
        {"hairstyle from a beard", [&] { scene.hairstyle->LoadFeature(beard); }},
        {"no hair colour at all", [&] { scene.hairstyle->ChangeHairstyleColor(nullptr); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.act();
        // Each case is compared with the one copy taken before the loop, and also in the slots it
        // did not aim at, so a change by one call would keep failing in the cases after it.
        EXPECT_EQ(CurrentDoll().HairstyleColor().Get(), before.HairstyleColor().Get());
        EXPECT_EQ(CurrentDoll().HatColor().Get(), before.HatColor().Get());
        EXPECT_EQ(CurrentDoll().BeardColor().Get(), before.BeardColor().Get());
        EXPECT_EQ(CurrentDoll().Hairstyle().Get(), before.Hairstyle().Get());
        EXPECT_EQ(Layer("HairstyleMain")->GetColor(), main);
    }
}

// The ears mask, the glasses and the earrings follow each hairstyle put on, and the glasses'
// place reaches the saved picture from the panel.
TEST_F(HairAndBeardPanelsTest, EarsAndGlassesFollowEachHairstyleAndTheGlassesPlaceReachesThePicture) {
    Start(Doll::Gender::Female);
    // The test adds this component to the glasses itself, to see that the placement switches it:
    // off while the glasses sit inside the hair, on when they are back under the picture.
    auto* safeArea = StageObject("Glasses")->AddComponent<SafeArea>();
    engine::GameObject* front = StageObject("HairstyleFront");
    engine::GameObject* picture = StageObject("CharacterPic");
    // The hairstyles cover the four combinations of the two flags, so ears and glasses are seen to
    // be independent. The order also moves the glasses in, out, in and out again, which shows that
    // they return to their place.
    const struct {
        const char* hairstyle;
        bool earsHidden;
        bool glassesBehind;
    } cases[] = {{"hair_21", true, true}, {"hair_05", false, false}, {"hat_beret", true, false},
                 {"hair_45", false, true}, {"hair_26", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hairstyle);
        auto hairstyle = Hair(c.hairstyle);
        // The two assertions tie the table to the catalogue: a changed asset stops the test here
        // instead of looking like a fault of the panel.
        ASSERT_EQ(hairstyle->HideEars(), c.earsHidden);
        ASSERT_EQ(hairstyle->PlaceGlassesBehindStill(), c.glassesBehind);
        scene.hairstyle->DoTask(hairstyle);
        engine::Image* ears = Layer("EarsMask");
        EXPECT_EQ(ears->Enabled(), c.earsHidden);
        EXPECT_EQ(ears->GetComponent<engine::Mask>()->Enabled(), c.earsHidden);
        // Inside the mask, the ear of her head, the back hair covers the ear in its colour.
        engine::Image* hair = Layer("EarsMaskHair");
        EXPECT_EQ(hair->Enabled(), c.earsHidden);
        // The ear's hair copies the sprite and colour of the back hair even when it is disabled,
        // so both are checked for each hairstyle.
        EXPECT_EQ(hair->GetSprite(), Layer("HairstyleBack")->GetSprite());
        EXPECT_EQ(hair->GetColor(), Layer("HairstyleBack")->GetColor());
        if (c.earsHidden) {
            EXPECT_EQ(ears->GetSprite(), engine::ResourceStore::Shared().LoadSprite("Art/Skin/Masks/female_ears_mask"));
        }

        engine::GameObject* glasses = StageObject("Glasses");
        engine::GameObject* parent = c.glassesBehind ? front : picture;
        ASSERT_EQ(glasses->Parent(), parent);
        // Behind the hair its last three layers draw over the glasses; in front, the hair and
        // the hat do.
        if (c.glassesBehind) {
            // With n children the last three have the indices n - 3 to n - 1, so the glasses are
            // at n - 4: among nine children they sit at 5 and the covering layers at 6, 7 and 8. A
            // layer added at the end of this parent shifts the count.
            EXPECT_EQ(glasses->GetSiblingIndex(), static_cast<int>(parent->ChildCount()) - 4);
        } else {
            // The glasses must come immediately before the front hair, not just somewhere ahead of
            // it: if the hair is at index 6, they are at 5.
            EXPECT_EQ(glasses->GetSiblingIndex() + 1, front->GetSiblingIndex());
        }
        EXPECT_EQ(safeArea->Enabled(), !c.glassesBehind);
        // The earrings fit the new hairstyle: an ear it covers shows no earring.
        EXPECT_EQ(StageObject("EarringsLFemale")->ActiveSelf(), hairstyle->LeftEarringOn());
        EXPECT_EQ(StageObject("EarringsRFemale")->ActiveSelf(), hairstyle->RightEarringOn());
        EXPECT_EQ(scene.hairstyle->PlacingGlassesBehindStill(), c.glassesBehind);

        // Saving takes the picture, and the scene keeps the flag that the picture was given; the
        // newest entry belongs to this hairstyle.
        scene.manager->SaveDoll();
        ASSERT_FALSE(scene.screenshotGlassesBehindStill.empty());
        EXPECT_EQ(scene.screenshotGlassesBehindStill.back(), c.glassesBehind);
    }
    // The panel that placed the glasses is asked, not the doll's slot.
    scene.hairstyle->LoadFeature(Hair("hair_21"));
    // Writing the slot directly bypasses the panel, so the two now disagree: hair_21 on the stage
    // puts the glasses behind, hair_26 in the slot would put them in front. The saved flag has to
    // be true.
    CurrentDoll().SetHairstyle(Hair("hair_26"));
    scene.manager->SaveDoll();
    EXPECT_TRUE(scene.screenshotGlassesBehindStill.back());
}

// The colours panel shows what the hairstyle offers: a male doll with a hat picks a hat colour
// over a hair colour, every other case picks the hair colour alone.
TEST_F(HairAndBeardPanelsTest, TheColoursPanelOffersHatAndHairRowsOnlyToAMaleDollWithAHat) {
    // The cap appears with both genders and gives two rows for the male doll but one for the
    // female, so the gender decides there; the buzz cut shows that a male doll without a hat has
    // one row too.
    const struct {
        Doll::Gender gender;
        const char* hairstyle;
        size_t rows;
    } cases[] = {{Doll::Gender::Male, "hat_cap", 2}, {Doll::Gender::Male, "hair_buzz", 1},
                 {Doll::Gender::Female, "hat_cap", 1}, {Doll::Gender::Female, "hair_26", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.hairstyle) + (c.gender == Doll::Gender::Male ? " male" : " female"));
        // The gender comes with the record, so a fresh scene is started for each case.
        EditorTestScene each;
        each.UseFixtureAssets();
        each.Start(each.assets.Record(c.gender));
        each.hairstyle->Initialize();
        std::shared_ptr<HairstyleScriptableObject> hairstyle;
        for (const auto& h : each.hairstyle->HairstyleList()) {
            if (h->Name() == c.hairstyle) hairstyle = h;
        }
        ASSERT_NE(hairstyle, nullptr);
        each.hairstyle->DoTask(hairstyle);
        EXPECT_EQ(each.hairstyle->DualColorView(), c.rows == 2);
        const ColorOffer offer = each.hairstyle->OfferColors();
        ASSERT_EQ(offer.rows.size(), c.rows);
        // The hair row is last in both views: index 1 below the hat row, or index 0 when it stands
        // alone.
        const ColorOffer::Row& hairRow = offer.rows.back();
        size_t hairColours = 0;
        for (const auto& colour : each.hairstyle->HairstyleColorsList()) {
            // Colours are filtered by the doll's gender, so the expected number of swatches is
            // counted with the same flags instead of being written down.
            hairColours += (c.gender == Doll::Gender::Male ? colour->MaleObject() : colour->FemaleObject()) ? 1 : 0;
        }
        EXPECT_EQ(hairRow.swatches.size(), hairColours);
        for (const auto& swatch : hairRow.swatches) {
            EXPECT_NE(std::dynamic_pointer_cast<HairstyleColorScriptableObject>(swatch.feature), nullptr);
            // A swatch shows the main role of its colour, the same one that tints HairstyleMain.
            EXPECT_EQ(swatch.tint, std::dynamic_pointer_cast<HairstyleColorScriptableObject>(swatch.feature)->Main().ToColor());
        }
        if (c.rows == 2) {
            EXPECT_EQ(offer.title, "Pick 2 Colors!");
            // The hat row comes first, and at(0) throws on an empty row rather than reading past
            // its end.
            EXPECT_NE(std::dynamic_pointer_cast<OutfitColorScriptableObject>(offer.rows[0].swatches.at(0).feature), nullptr);
            // In the two-colour view each row names the doll's present choice, so both can be
            // marked at once, hat colour above and hair colour below.
            EXPECT_EQ(offer.rows[0].marked, each.manager->CurrentDoll()->HatColor().Get());
            EXPECT_EQ(offer.rows[1].marked, each.manager->CurrentDoll()->HairstyleColor().Get());
        } else {
            EXPECT_EQ(offer.title, "Pick a Color");
            EXPECT_EQ(hairRow.marking, ColorOffer::Marking::Selection);
        }
    }
}

// In the two-colour view a pick in one row changes its own colour and moves only that row's
// mark; the other row keeps its own.
TEST_F(HairAndBeardPanelsTest, InTheTwoColourViewEachRowPicksItsOwnColourAndKeepsItsOwnMark) {
    Start(Doll::Gender::Male);
    scene.hairstyle->Initialize();
    scene.hairstyle->DoTask(Hair("hat_cap"));
    // The first colourable choice showed the colour tutorial over the strip.
    scene.manager->EndColorTutorial();
    // The panel has to be built after the cap is on, because the rows it lays out come from what
    // the hairstyle offers at that moment.
    scene.colors->InitializeColorPanel();
    EXPECT_EQ(scene.colors->Title(), "Pick 2 Colors!");
    EXPECT_TRUE(scene.Find("EditorCanvas/PanelStrip/DualColorView")->ActiveSelf());
    engine::GameObject* top = scene.Find("EditorCanvas/PanelStrip/DualColorView/TopRow/Content/Row");
    engine::GameObject* bottom = scene.Find("EditorCanvas/PanelStrip/DualColorView/BottomRow/Content/Row");
    // Both rows need at least two swatches, so that a pick is made among several and the first
    // child exists.
    ASSERT_GT(top->ChildCount(), 1u);
    ASSERT_GT(bottom->ChildCount(), 1u);
    auto box = [](engine::GameObject* pRow, size_t pIndex) { return pRow->GetChild(pIndex)->GetComponent<DollButtonBox>(); };
    auto marked = [](DollButtonBox* pBox) { return pBox->Check()->ActiveSelf(); };
    // Kept as a pointer to the marked box itself, so the later comparison can tell whether the
    // mark moved to another swatch.
    const DollButtonBox* hairMarked = scene.colors->PreviousSelectedDualBottom();
    ASSERT_NE(hairMarked, nullptr) << "the doll's hair colour is marked as the rows are built";

    // Scroll the first swatch of each row into view, then pick it.
    for (const char* row : {"TopRow", "BottomRow"}) {
        // Zero is the start of the row, where the first swatch lies; a row built around the doll's
        // colour may be scrolled past it.
        scene.Find(std::string("EditorCanvas/PanelStrip/DualColorView/") + row)->GetComponent<engine::ScrollRect>()
            ->SetHorizontalNormalizedPosition(0);
    }
    // The frame lets the new scroll position reach the swatches before a tap is aimed at one.
    scene.RunFrames(1);
    DollButtonBox* hat = box(top, 0);
    scene.Tap(*hat->Button());
    EXPECT_EQ(CurrentDoll().HatColor().Get(), hat->EditButton()->DollEditFeature().get());
    EXPECT_TRUE(marked(hat));
    // The pick was made in the top row, so the bottom row must still point to the same box as
    // before, and that box must still show its check.
    EXPECT_EQ(scene.colors->PreviousSelectedDualBottom(), hairMarked);
    EXPECT_TRUE(marked(scene.colors->PreviousSelectedDualBottom()));
    // The stage follows the pick at once; no frame is run between the tap and this check.
    EXPECT_EQ(Layer("HatMain")->GetColor(),
              std::dynamic_pointer_cast<OutfitColorScriptableObject>(hat->EditButton()->DollEditFeature())->Main().ToColor());

    DollButtonBox* hair = box(bottom, 0);
    scene.Tap(*hair->Button());
    EXPECT_EQ(CurrentDoll().HairstyleColor().Get(), hair->EditButton()->DollEditFeature().get());
    EXPECT_TRUE(marked(hair));
    EXPECT_TRUE(marked(hat)) << "the hat row keeps its mark";
}

// The lookups differ in what an unknown id gives. Hairstyles and beards answer null, while hat and
// beard colours answer a stand-by asset, so a caller gets a usable colour but has to handle a
// missing hairstyle or beard.
TEST_F(HairAndBeardPanelsTest, LookupsFindTheFirstAssetOfTheIdOrFallBack) {
    Start(Doll::Gender::Male);
    auto& hair = *scene.hairstyle;
    auto& beards = *scene.beards;
    const auto& firstHair = hair.HairstyleList().front();
    const auto& firstColour = hair.HairstyleColorsList().front();
    const auto& firstHat = hair.HatColorsList().front();
    // The beard and its colour are taken from the end of their lists, whatever the variable is
    // called, so the search has to go through the list to reach them.
    const auto& firstBeard = beards.BeardList().back();
    const auto& beardColour = beards.BeardColorsList().back();
    // The lookups run while this table is built, with the male doll current, and the loop below
    // merely compares their answers.
    const struct {
        const char* what;
        DollEditPanel::FeaturePtr found;
        const DollFeatureScriptableObject* expected;
    } cases[] = {
        {"hairstyle", hair.GetFeatureFromID(firstHair->ScriptableID()), firstHair.get()},
        {"unknown hairstyle", hair.GetFeatureFromID("no-such-id"), nullptr},
        {"hairstyle of an empty id", hair.GetFeatureFromID(""), nullptr},
        {"hair colour", hair.GetHairstyleColorFromID(firstColour->ScriptableID()), firstColour.get()},
        {"unknown hair colour", hair.GetHairstyleColorFromID("no-such-id"), nullptr},
        {"hat colour", hair.GetHatColorFromID(firstHat->ScriptableID()), firstHat.get()},
        {"unknown hat colour", hair.GetHatColorFromID("no-such-id"), hair.EmptyHatColor().get()},
        {"hat colour of an empty id", hair.GetHatColorFromID(""), hair.EmptyHatColor().get()},
        {"beard", beards.GetFeatureFromID(firstBeard->ScriptableID()), firstBeard.get()},
        {"unknown beard", beards.GetFeatureFromID("no-such-id"), nullptr},
        {"beard colour", beards.GetBeardColorFromID(beardColour->ScriptableID()), beardColour.get()},
        {"unknown beard colour", beards.GetBeardColorFromID("no-such-id"), beards.DefaultBeardColor().get()},
    };
    // Were a fallback asset null, a lookup that found nothing would match it in the table, so both
    // are required to exist before the comparison.
    ASSERT_NE(hair.EmptyHatColor(), nullptr);
    ASSERT_NE(beards.DefaultBeardColor(), nullptr);
    for (const auto& c : cases) {
        EXPECT_EQ(c.found.get(), c.expected) << c.what;
    }
    EXPECT_TRUE(beards.GetGameObject().ActiveSelf());

    // Any id of a female doll gives the default beard and its colour, and hides the panel.
    CurrentDoll().SetDollGender(Doll::Gender::Female);
    // The gender is read from the current doll at the time of the lookup, so the same id that
    // found its beard above now gives the default one. The call also has a side effect: it hides
    // the panel.
    EXPECT_EQ(beards.GetFeatureFromID(firstBeard->ScriptableID()).get(), beards.DefaultBeard().get());
    EXPECT_EQ(beards.GetBeardColorFromID(beardColour->ScriptableID()).get(), beards.DefaultBeardColor().get());
    EXPECT_FALSE(beards.GetGameObject().ActiveSelf());
}

// A record loads into the slots by the lookups, with their fallbacks where an id names nothing.
TEST_F(HairAndBeardPanelsTest, ARecordLoadsItsHairAndBeardWithTheFallbacksOfIdsThatNameNothing) {
    // The expected assets come from the store because the fixture's scene is not started here; the
    // cases below each start their own.
    auto hatCap = engine::ResourceStore::Shared().Load<HairstyleScriptableObject>("Hairstyles/hat_cap");
    auto copper = engine::ResourceStore::Shared().Load<HairstyleColorScriptableObject>("HairstylesColors/hair_color_06_copper");
    auto red = engine::ResourceStore::Shared().Load<OutfitColorScriptableObject>("OutfitsColors/outfit_color_01_red");
    auto full = engine::ResourceStore::Shared().Load<BeardScriptableObject>("Beards/beard_full");
    auto maleDefault = engine::ResourceStore::Shared().Load<DollScriptableObject>("Dolls/Defaults/male_default");
    auto femaleDefault = engine::ResourceStore::Shared().Load<DollScriptableObject>("Dolls/Defaults/female_default");
    ASSERT_TRUE(hatCap && copper && red && full && maleDefault && femaleDefault);
    const std::string none = "00000000-0000-0000-0000-000000000000";
    // The male cases show ids that are found and ids that are not. The female case carries valid
    // beard ids on purpose: they must be ignored in favour of the default beard and its colour.
    // Its hat id is empty instead of unknown, and leads to the same empty hat colour.
    const struct {
        const char* what;
        Doll::Gender gender;
        std::string hairstyle, hairColour, hatColour, beard, beardColour;
        const DollFeatureScriptableObject *expectHairstyle, *expectHairColour, *expectBeard;
        bool hatIsEmpty, beardColourIsDefault;
    } cases[] = {
        {"every id found", Doll::Gender::Male, hatCap->ScriptableID(), copper->ScriptableID(), red->ScriptableID(),
         full->ScriptableID(), copper->ScriptableID(), hatCap.get(), copper.get(), full.get(), false, false},
        {"ids that name nothing, male", Doll::Gender::Male, none, none, none, none, none,
         maleDefault->Hairstyle().Get(), maleDefault->HairstyleColor().Get(), maleDefault->Beard().Get(), true, true},
        {"ids that name nothing, female", Doll::Gender::Female, none, none, "", full->ScriptableID(),
         copper->ScriptableID(), femaleDefault->Hairstyle().Get(), femaleDefault->HairstyleColor().Get(), nullptr,
         true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EditorTestScene each;
        each.UseFixtureAssets();
        Doll record = each.assets.Record(c.gender);
        // The ids are written into the record before Start, because loading it is the step that
        // resolves them.
        record.SetHairstyleID(c.hairstyle);
        record.SetHairstyleColorID(c.hairColour);
        record.SetHatColorID(c.hatColour);
        record.SetBeardID(c.beard);
        record.SetBeardColorID(c.beardColour);
        each.Start(record);
        const DollScriptableObject& doll = *each.manager->CurrentDoll();
        // The slot is dereferenced in the next check, so an empty one stops the test.
        ASSERT_NE(doll.Hairstyle().Get(), nullptr);
        EXPECT_EQ(doll.Hairstyle()->ScriptableID(), c.expectHairstyle->ScriptableID());
        EXPECT_EQ(doll.HairstyleColor()->ScriptableID(), c.expectHairColour->ScriptableID());
        // A null expectation stands for the default beard of the scene's own panel, which does not
        // exist yet when the table is written.
        const DollFeatureScriptableObject* beard = c.expectBeard ? c.expectBeard : each.beards->DefaultBeard().get();
        EXPECT_EQ(doll.Beard()->ScriptableID(), beard->ScriptableID());
        EXPECT_EQ(doll.HatColor().Get() == each.hairstyle->EmptyHatColor().get(), c.hatIsEmpty);
        EXPECT_EQ(doll.BeardColor().Get() == each.beards->DefaultBeardColor().get(), c.beardColourIsDefault);
        // What the doll holds is what the stage shows.
        engine::Image* main = each.manager->Dresser()->Layer("HairstyleMain");
        // The stage is compared with the doll and not with the table, so a fallback colour has to
        // reach the layers as well as the slot.
        EXPECT_EQ(main->GetColor(), doll.HairstyleColor()->Main().ToColor());
        EXPECT_EQ(each.manager->Dresser()->Layer("HatMain")->GetColor(), doll.HatColor()->Main().ToColor());
        const bool male = c.gender == Doll::Gender::Male;
        // For a female doll the panel, its category button and the beard layers on the stage are
        // switched off together.
        EXPECT_EQ(each.beards->GetGameObject().ActiveSelf(), male);
        EXPECT_EQ(each.Find("EditorCanvas/CategoryRow/CategoryScroll/Content/BeardCategory")->ActiveSelf(), male);
        EXPECT_EQ(each.Find("EditorCanvas/StageHolder/Stage/CharacterPic/BeardLayers")->ActiveSelf(), male);
    }
}

// A male doll wears the beard of his record in its colour; a female doll shows no beard layer
// whatever beard is loaded.
TEST_F(HairAndBeardPanelsTest, BeardsShowOnMaleDollsInTheirColourAndNeverOnFemaleOnes) {
    auto full = engine::ResourceStore::Shared().Load<BeardScriptableObject>("Beards/beard_full");
    auto copper = engine::ResourceStore::Shared().Load<HairstyleColorScriptableObject>("HairstylesColors/hair_color_06_copper");
    ASSERT_TRUE(full && copper);
    // The beard goes on through the record, so this covers loading and not a click in the panel.
    Start(Doll::Gender::Male, [&](Doll& pRecord) {
        pRecord.SetBeardID(full->ScriptableID());
        pRecord.SetBeardColorID(copper->ScriptableID());
    });
    // Beards use the hair colour type, with the same roles for the same kinds of layer as the
    // hairstyle.
    const Tinted<HairColour> tinted[] = {{"BeardBlur", &HairColour::BackBlurDarker}, {"BeardMain", &HairColour::Main},
                                   {"BeardShadows", &HairColour::Shadows},     {"BeardDarker", &HairColour::BackBlurDarker},
                                   {"BeardHighlights", &HairColour::Highlights}, {"BeardOutlines", &HairColour::Outlines}};
    ExpectTints(tinted, *copper);
    for (const auto& row : tinted) {
        EXPECT_TRUE(Layer(row.layer)->Enabled()) << row.layer;
        EXPECT_TRUE(Layer(row.layer)->GetGameObject().ActiveInHierarchy()) << row.layer;
    }
    EXPECT_TRUE(BlendOn(Layer("BeardSkin")));

    // The none beard hides every layer and keeps the sprites for the next beard.
    const engine::SpritePtr main = Layer("BeardMain")->GetSprite();
    // The default beard is the one without pictures, so putting it on takes the beard off.
    scene.beards->DoTask(scene.beards->DefaultBeard());
    for (const char* name : BEARD_LAYERS) {
        EXPECT_FALSE(Layer(name)->Enabled()) << name;
    }
    // The beard behaves like the hat here and unlike the hair: the layer is disabled and its old
    // sprite stays in place.
    EXPECT_EQ(Layer("BeardMain")->GetSprite(), main);
    EXPECT_FALSE(BlendOn(Layer("BeardSkin")));

    // A second scene is used because the first one already holds a male doll.
    EditorTestScene female;
    female.UseFixtureAssets();
    female.Start(female.assets.Record(Doll::Gender::Female));
    // The beard is handed to the panel directly, past the lookup that would have replaced it with
    // the default one, so the panel itself has to keep the layers off.
    female.beards->LoadFeature(full);
    for (const char* name : BEARD_LAYERS) {
        engine::Image* layer = female.manager->Dresser()->Layer(name);
        EXPECT_FALSE(layer->Enabled()) << name;
        EXPECT_FALSE(layer->GetGameObject().ActiveInHierarchy()) << name;
    }
}

// The buttons: every hairstyle of the doll's gender in list order, runs of the panel's items
// per screen, the six-highlight shadow; the beard panel likewise for male dolls.
TEST_F(HairAndBeardPanelsTest, ThePanelsListTheFeaturesOfTheDollsGenderInRuns) {
    for (Doll::Gender gender : {Doll::Gender::Female, Doll::Gender::Male}) {
        const bool male = gender == Doll::Gender::Male;
        SCOPED_TRACE(male ? "male" : "female");
        EditorTestScene each;
        each.UseFixtureAssets();
        each.Start(each.assets.Record(gender));
        // Both lists are copied into vectors of the common base type, so one loop can check the
        // two panels.
        const struct {
            const char* category;
            DollEditPanel* panel;
            std::vector<std::shared_ptr<DollFeatureScriptableObject>> assets;
        } panels[] = {
            {"HairstyleCategory", each.hairstyle,
             {each.hairstyle->HairstyleList().begin(), each.hairstyle->HairstyleList().end()}},
            {"BeardCategory", each.beards, {each.beards->BeardList().begin(), each.beards->BeardList().end()}},
        };
        for (const auto& p : panels) {
            SCOPED_TRACE(p.category);
            // A female doll has no beard category, so there are no buttons to compare; the hidden
            // category is the whole expectation.
            if (!male && std::string(p.category) == "BeardCategory") {
                EXPECT_FALSE(each.Find(std::string("EditorCanvas/CategoryRow/CategoryScroll/Content/") + p.category)->ActiveSelf());
                continue;
            }
            p.panel->Initialize();
            std::vector<const DollFeatureScriptableObject*> expected;
            for (const auto& asset : p.assets) {
                // The flags of the asset decide whether it gets a button, and pushing in list
                // order fixes the order the buttons must have.
                if (male ? asset->MaleObject() : asset->FemaleObject()) expected.push_back(asset.get());
            }
            const auto boxes = each.Buttons(*p.panel);
            // The boxes and the expected assets are paired by index below, so unequal counts have
            // to stop the test.
            ASSERT_EQ(boxes.size(), expected.size());
            const engine::SpritePtr six = engine::ResourceStore::Shared().LoadSprite("Art/UI/Highlights/highlight_six");
            const int run = p.panel->ItemsPerScreen();
            int top = 0;
            for (size_t i = 0; i < boxes.size(); ++i) {
                SCOPED_TRACE(i);
                EXPECT_EQ(boxes[i]->EditButton()->DollEditFeature().get(), expected[i]);
                // Buttons fill the rows in runs of one screen. With a run of 3, buttons 0 to 2 go
                // to the top row, 3 to 5 to the bottom row and 6 to 8 to the top row again; eight
                // buttons would put five on top.
                const bool rowOne = (static_cast<int>(i) / run) % 2 == 0;
                top += rowOne ? 1 : 0;
                EXPECT_EQ(boxes[i]->GetGameObject().Parent()->Name(), rowOne ? "RowOne" : "RowTwo");
                EXPECT_EQ(boxes[i]->Shadow()->GetComponent<engine::Image>()->GetSprite(), six);
                EXPECT_NE(boxes[i]->ButtonImage()->GetSprite(), nullptr) << "every feature has its icon";
            }
            // The panel keeps its own count of the top row, which must agree with the one made
            // here even when the last run is not full.
            EXPECT_EQ(p.panel->ButtonsOnTop(), top);
        }
    }
}

// The rows open wide, tighten on tall screens and go back to the common spacing when the panel
// closes; the colours panel uses its eight-button preset for the hair and beard colours.
TEST_F(HairAndBeardPanelsTest, RowSpacingsOpenWideTightenOnTallScreensAndCloseNarrow) {
    for (bool tall : {false, true}) {
        SCOPED_TRACE(tall);
        // Forced before the scene is built and released at the end of the pass, so that each scene
        // sees one kind of screen from its start.
        TallScreen::Force(tall);
        EditorTestScene each;
        each.UseFixtureAssets();
        each.Start(each.assets.Record(Doll::Gender::Male));
        // The two panels have different types, so the list names the base type explicitly.
        for (DollEditPanel* panel : std::initializer_list<DollEditPanel*>{each.hairstyle, each.beards}) {
            panel->Initialize();
            EXPECT_TRUE(panel->Scrolling()->DoCheck());
            // While open, the rows have 160 between buttons, or 110 on a tall screen, where the
            // padding of -20 also pulls both rows outwards.
            EXPECT_FLOAT_EQ(panel->LayoutOne()->Spacing(), tall ? 110 : 160);
            EXPECT_FLOAT_EQ(panel->LayoutTwo()->Spacing(), tall ? 110 : 160);
            if (tall) {
                EXPECT_EQ(panel->LayoutOne()->Padding().left, -20);
                EXPECT_EQ(panel->LayoutTwo()->Padding().right, -20);
            }
            // The colours panel opens over the panel that is current and remembers it as its
            // origin; its own rows use 16 on tall screens and 55 otherwise.
            each.colors->InitializeColorPanel();
            EXPECT_EQ(each.colors->OriginPanel(), panel);
            EXPECT_FLOAT_EQ(each.colors->LayoutOne()->Spacing(), tall ? 16 : 55);
            each.colors->DisableColorPanel();
            // Closing the colours must hand control back to the panel they were opened from, and
            // not leave the editor without a current one.
            EXPECT_EQ(each.manager->CurrentPanel(), panel);
            // Closing the panel brings back the common 55 on both kinds of screen, so the next
            // pass of the loop does not depend on what this one opened.
            panel->Exit();
            EXPECT_FLOAT_EQ(panel->LayoutOne()->Spacing(), 55);
        }
        TallScreen::Clear();
    }
}

// Every choice of the hair and beard panels reaches the doll through the one change path.
TEST_F(HairAndBeardPanelsTest, EveryHairAndBeardChoiceChangesTheDollThroughTheOneChangePath) {
    Start(Doll::Gender::Male);
    auto hatCap = Hair("hat_cap");
    auto copper = Asset<HairstyleColorScriptableObject>("HairstylesColors/hair_color_06_copper");
    auto red = Asset<OutfitColorScriptableObject>("OutfitsColors/outfit_color_01_red");
    auto full = Asset<BeardScriptableObject>("Beards/beard_full");
    // Each entry pairs an action with a check of the slot it should fill. The actions capture the
    // assets above by reference and run inside the helper, while those are still alive.
    const test::DollChoice choices[] = {
        {"hairstyle", [&] { scene.hairstyle->DoTask(hatCap); }, [&] { return CurrentDoll().Hairstyle().Get() == hatCap.get(); }},
        {"hair colour", [&] { scene.hairstyle->ChangeHairstyleColor(copper); },
         [&] { return CurrentDoll().HairstyleColor().Get() == copper.get(); }},
        {"hat colour", [&] { scene.hairstyle->ChangeHatColor(red); }, [&] { return CurrentDoll().HatColor().Get() == red.get(); }},
        {"beard", [&] { scene.beards->DoTask(full); }, [&] { return CurrentDoll().Beard().Get() == full.get(); }},
        {"beard colour", [&] { scene.beards->ChangeBeardColor(copper); },
         [&] { return CurrentDoll().BeardColor().Get() == copper.get(); }},
    };
    // The helper gets the manager and the table, so a new kind of choice is covered by adding one
    // entry above.
    test::ExpectEachChoiceChangesTheDoll(*scene.manager, choices);
}

}  // namespace
}  // namespace figurio

#include "BundleWriter.h"
#include "content/AssetBundleManager.h"
#include "engine/core/BackgroundTasks.h"
#include "engine/platform/SolidPng.h"
#include "engine/resources/PreferenceStore.h"

namespace figurio {
namespace {

// A picture stored in a family's bundle is drawn instead of the store's picture of the same
// path, once the bundle is loaded; the pictures the bundle lacks still come from the store.
TEST_F(HairAndBeardPanelsTest, PicturesComeFromTheFamilysBundleBeforeTheStore) {
    auto full = engine::ResourceStore::Shared().Load<BeardScriptableObject>("Beards/beard_full");
    ASSERT_NE(full, nullptr);
    Start(Doll::Gender::Male, [&](Doll& pRecord) { pRecord.SetBeardID(full->ScriptableID()); });
    auto hair = Hair("hair_buzz");
    scene.hairstyle->LoadFeature(hair);
    // Loaded before any bundle is stored, these sprites serve as the baseline: the main pictures
    // must change later and the outlines must not.
    const engine::SpritePtr storeMain = Layer("HairstyleMain")->GetSprite();
    const engine::SpritePtr storeOutlines = Layer("HairstyleOutlines")->GetSprite();
    const engine::SpritePtr storeBeard = Layer("BeardMain")->GetSprite();
    ASSERT_TRUE(storeMain && storeOutlines && storeBeard);

    // Two different colours make a mix-up of the families visible: hair has to turn red and the
    // beard blue.
    const engine::Color32 red{230, 20, 20, 255};
    const engine::Color32 blue{20, 20, 230, 255};
    // Puts a bundle in the place where a stored one is looked for: the file of its type with one
    // plain 8 by 8 picture, and its version in the preferences. The entry is named by the
    // picture's path plus .png. An assertion that fails in here leaves the lambda and not the
    // test.
    const auto store = [&](AssetBundleManager::AssetBundleType pType, const std::string& pPath, engine::Color32 pColour) {
        const std::filesystem::path file = AssetBundleManager::StoredFile(pType);
        std::filesystem::create_directories(file.parent_path());
        ASSERT_TRUE(tools::BundleWriter::WriteBundle(file, {{pPath + ".png", engine::testing::SolidPng(pColour, 8, 8)}}).IsOk());
        engine::PreferenceStore::Shared().SetInt(AssetBundleManager::VersionKey(pType),
                                                 AssetBundleManager::BUNDLE_VERSION_DEV);
    };
    // Each bundle holds the main picture alone, so the outlines have to be found in the store even
    // though their family has a bundle.
    store(AssetBundleManager::AssetBundleType::Hairstyles, hair->HairstyleMain(), red);
    store(AssetBundleManager::AssetBundleType::Beards, full->BeardMain(), blue);
    auto* bundles = engine::GameObject::Create("AssetBundleManager")->AddComponent<AssetBundleManager>();
    bool loaded = false;
    bundles->LoadStoredBundles([&] { loaded = true; });
    // The wait comes before the frames: background work has to finish first, and the frames then
    // give the scene the chance to deliver the callback that sets loaded.
    engine::BackgroundTasks::Shared().WaitUntilIdle();
    scene.RunFrames(2);
    ASSERT_TRUE(loaded);

    // The features are put on again because the layers still hold the sprites they got before the
    // bundles were loaded.
    scene.hairstyle->LoadFeature(hair);
    scene.beards->LoadFeature(full);
    const engine::SpritePtr bundledMain = Layer("HairstyleMain")->GetSprite();
    ASSERT_NE(bundledMain, nullptr);
    EXPECT_NE(bundledMain, storeMain);
    // The pixel is taken one step inside the sprite's rectangle, since a sprite need not begin at
    // the corner of its texture; the picture has a single colour, so one pixel identifies it.
    EXPECT_EQ(bundledMain->texture->GetPixel(bundledMain->rect.x + 1, bundledMain->rect.y + 1), red);
    EXPECT_EQ(Layer("HairstyleOutlines")->GetSprite(), storeOutlines) << "a picture the bundle lacks";
    const engine::SpritePtr bundledBeard = Layer("BeardMain")->GetSprite();
    ASSERT_NE(bundledBeard, nullptr);
    EXPECT_EQ(bundledBeard->texture->GetPixel(bundledBeard->rect.x + 1, bundledBeard->rect.y + 1), blue);
}

}  // namespace
}  // namespace figurio

/*
 * Checks the outfit and sweater panels from the loaded garment or colour asset through to the doll
 * and the images on the stage. A test starts an editor scene, drives a panel through calls or
 * button taps, then reads the doll's slots and looks the layers up by a name built from zone,
 * garment kind, role and gender. Both panels are handled through DollOutfitPanel, so many tests
 * run one body over the pair and check that neither writes the other's slots or layers. A scene
 * has to be started before its doll or layers are read, and changes to a panel's lists or to the
 * record are made before that start when opening the doll depends on them. The role tables below
 * are shared by the tests and have to agree with the layer names on the stage.
 */
#include <gtest/gtest.h>

#include <map>

#include "editor/EditorTestScene.h"
#include "editor/TallScreen.h"
#include "engine/resources/ResourceStore.h"
#include "engine/ui/BlendModeEffect.h"

namespace figurio {
namespace {

using test::EditorTestScene;
using Zone = StageDresser::GarmentZone;

// These strings are the third part of a layer's name and also the keys of the picture table in the
// first test. That table is read with at(), which throws on a missing key, so a role added here
// needs a row there too.
constexpr const char* ROLES[] = {"Skin", "Main", "Shadow", "Darker", "Highlights", "Outlines", "Textures", "Still"};
// The roles a colour tints, with the colour's role of each.
const struct {
    // The role is the layer's spelling and the member pointer is the getter on the colour asset,
    // and the two do not always match: the Shadow layer takes Shadows() and the Darker layer takes
    // BackBlurDarker(). Pairing them here lets one loop check a whole zone against a single colour
    // asset.
    const char* role;
    engine::Color32 (OutfitColorScriptableObject::*colour)() const;
} TINTED[] = {{"Main", &OutfitColorScriptableObject::Main},
              {"Shadow", &OutfitColorScriptableObject::Shadows},
              {"Darker", &OutfitColorScriptableObject::BackBlurDarker},
              {"Highlights", &OutfitColorScriptableObject::Highlights},
              {"Outlines", &OutfitColorScriptableObject::Outlines}};
// Together with the five roles of TINTED these three make up the eight of ROLES. Moving a role
// from one group to the other means editing both tables, otherwise it is checked as tinted and as
// white at once, or as neither.
constexpr const char* UNTINTED[] = {"Skin", "Textures", "Still"};

// The face from the fixture catalogue, the clothes from the shipped one.
class OutfitAndSweaterPanelsTest : public ::testing::Test {
protected:
    // Serves the tests that are content with one doll. Tests that set ids on the record, swap a
    // list or go through several dolls build their own EditorTestScene instead, because that work
    // has to come before the scene starts. An empty pDress is passed on as it is.
    void Start(Doll::Gender pGender, const std::function<void(Doll&)>& pDress = {}) {
        scene.StartDressed(pGender, pDress);
    }
    // Dereferences the manager's current doll without a check, so it may be called only after
    // Start. It asks the manager anew on each call and does not hold on to a doll.
    DollScriptableObject& CurrentDoll() { return *scene.manager->CurrentDoll(); }
    // A missing asset is reported with its path but does not stop the test, since EXPECT_NE is not
    // fatal and a helper that returns a value cannot use ASSERT. The caller then gets null, so the
    // first failure in the log names the real cause if a later line dereferences it.
    template <class T>
    static std::shared_ptr<T> Asset(const std::string& pPath) {
        auto asset = engine::ResourceStore::Shared().Load<T>(pPath);
        EXPECT_NE(asset, nullptr) << pPath;
        if (asset) {
            // The test on the type is made at compile time, so the colour assets loaded through
            // this template need no SetObjectsStrings method. For garments the call comes before
            // anything is returned, so a test can read the picture paths straight away.
            if constexpr (std::is_same_v<T, OutfitScriptableObject>) asset->SetObjectsStrings();
        }
        return asset;
    }
    // Sweaters are loaded through this as well: they are OutfitScriptableObject assets like the
    // outfits and differ here only in their path.
    static std::shared_ptr<OutfitScriptableObject> Garment(const std::string& pPath) {
        return Asset<OutfitScriptableObject>(pPath);
    }
    static std::shared_ptr<OutfitColorScriptableObject> Colour(const std::string& pName) {
        return Asset<OutfitColorScriptableObject>("OutfitsColors/" + pName);
    }
    engine::Image* Layer(const std::string& pName) { return scene.manager->Dresser()->Layer(pName); }
    // Joins the four parts in the order the stage uses, so Primary, "Outfit", "Main" and "Female"
    // give "PrimaryOutfitMainFemale". A zone other than Primary is spelled "Secondary".
    static std::string Name(Zone pZone, const char* pKind, const char* pRole, const char* pGender) {
        return std::string(pZone == Zone::Primary ? "Primary" : "Secondary") + pKind + pRole + pGender;
    }
    // A layer without the effect and a layer whose effect is switched off both give false, so a
    // check for false does not tell them apart. The layer itself must not be null.
    static bool BlendOn(const engine::Image* pLayer) {
        const auto* effect = pLayer->GetComponent<engine::BlendModeEffect>();
        return effect != nullptr && effect->Enabled();
    }
    // An empty path gives null without asking the store, which lets the tests treat "no path" and
    // "no picture at the path" alike. Comparing the result with a layer's sprite relies on the
    // store giving equal pointers for the same path.
    static engine::SpritePtr Sprite(const std::string& pPath) {
        return pPath.empty() ? nullptr : engine::ResourceStore::Shared().LoadSprite(pPath);
    }
    // Every tinted layer of the zone on the gender's group carries its role of pColour.
    void ExpectZoneTinted(const char* pKind, Zone pZone, const char* pGender, const OutfitColorScriptableObject& pColour) {
        // The colour asset holds Color32 values while a layer reports a Color, so the expected
        // value is converted with ToColor before the two are compared. The trace names the layer,
        // because a failing colour alone would not say which of the five roles was wrong.
        for (const auto& row : TINTED) {
            SCOPED_TRACE(Name(pZone, pKind, row.role, pGender));
            EXPECT_EQ(Layer(Name(pZone, pKind, row.role, pGender))->GetColor(), (pColour.*row.colour)().ToColor());
        }
    }

    // GoogleTest builds a new fixture object for each test, so nothing done to this scene carries
    // over into the next test. Tests that use scenes of their own leave this one unstarted.
    EditorTestScene scene;
};

// A garment's pictures land on its layers by role, each zone from its own paths, the primary
// textures layer with the soft-light picture; the blended layers' effects follow their pictures.
TEST_F(OutfitAndSweaterPanelsTest, EachLayerRoleShowsItsPictureOfTheGarmentOnTheDollsGenderGroup) {
    const struct {
        Doll::Gender gender;
        const char* g;
        const char* kind;
        const char* garment;
    } cases[] = {{Doll::Gender::Female, "Female", "Outfit", "Outfits/outfit_shirt"},
                 {Doll::Gender::Male, "Male", "Outfit", "Outfits/male_outfit_henley"},
                 {Doll::Gender::Female, "Female", "Sweater", "Sweaters/sweater_cardigan"},
                 {Doll::Gender::Male, "Male", "Sweater", "Sweaters/sweater_male_denim"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.garment);
        // A new scene for each garment means its layers start without the pictures of the garment
        // before, so a layer the panel forgot to fill cannot pass on a leftover sprite.
        EditorTestScene each;
        each.UseFixtureAssets();
        each.Start(each.assets.Record(c.gender));
        DollOutfitPanel* panel = std::string(c.kind) == "Sweater" ? each.sweater : each.outfit;
        auto garment = Garment(c.garment);
        panel->LoadFeature(garment);
        StageDresser& dresser = *each.manager->Dresser();
        // Maps a role to its primary and secondary path. The Textures row is the uneven one: the
        // primary side reads the soft-light path while the secondary side reads the secondary
        // textures path, so the pair cannot be formed by a simple rule from the role's name.
        const std::map<std::string, std::pair<std::string, std::string>> paths = {
            {"Skin", {garment->OutfitSkin(), garment->SecondaryOutfitSkin()}},
            {"Main", {garment->OutfitMain(), garment->SecondaryOutfitMain()}},
            {"Shadow", {garment->OutfitShadows(), garment->SecondaryOutfitShadows()}},
            {"Darker", {garment->OutfitDarker(), garment->SecondaryOutfitDarker()}},
            {"Highlights", {garment->OutfitHighlights(), garment->SecondaryOutfitHighlights()}},
            {"Outlines", {garment->OutfitOutlines(), garment->SecondaryOutfitOutlines()}},
            {"Textures", {garment->OutfitSoftlight(), garment->SecondaryOutfitTextures()}},
            {"Still", {garment->OutfitStill(), garment->SecondaryOutfitStill()}},
        };
        for (Zone zone : {Zone::Primary, Zone::Secondary}) {
            for (const char* role : ROLES) {
                const std::string name = Name(zone, c.kind, role, c.g);
                SCOPED_TRACE(name);
                const auto& [primary, secondary] = paths.at(role);
                // Null stands for a role this garment has no picture for, and the checks below
                // turn on that: the layer must then be disabled rather than show something. The
                // test thus follows whatever paths the asset holds and needs no list of which
                // garments lack which pictures.
                engine::SpritePtr expected = Sprite(zone == Zone::Primary ? primary : secondary);
                engine::Image* layer = dresser.Layer(name);
                // A fatal check, since the next lines dereference the layer. It leaves the whole
                // test, so the garments after this one are not tried when a layer is missing.
                ASSERT_NE(layer, nullptr);
                EXPECT_EQ(layer->Enabled(), expected != nullptr);
                // The sprite is compared only where a picture is expected. A hidden layer keeps
                // whatever sprite it had, so asking for null here would be wrong; the next test
                // covers that case.
                if (expected) {
                    EXPECT_EQ(layer->GetSprite(), expected);
                }
                // The panel is given zone, role and gender but no garment kind, and must find the
                // same image as the full name does. This shows that the sweater panel resolves to
                // the Sweater layers and the outfit panel to the Outfit layers.
                EXPECT_EQ(layer, panel->GarmentLayer(zone, role, c.gender));
                // Among the roles, only Skin and Textures are checked for a blend effect. The
                // effect must go off together with the picture.
                if (std::string(role) == "Skin" || std::string(role) == "Textures") {
                    EXPECT_EQ(BlendOn(layer), expected != nullptr);
                }
            }
        }
        // Guards the loop above against passing for nothing: if the soft-light picture failed to
        // load, the expected sprite would be null and a switched-off textures layer would count as
        // correct.
        EXPECT_NE(Sprite(garment->OutfitSoftlight()), nullptr) << "the shipped garments have a soft-light picture";
        // The doll's gender's group shows, the other's is hidden.
        const bool female = c.gender == Doll::Gender::Female;
        EXPECT_EQ(panel->FemaleLayers()->ActiveSelf(), female);
        EXPECT_EQ(panel->MaleLayers()->ActiveSelf(), !female);
        EXPECT_TRUE(panel->DualColorView());
    }
}

// A garment that lacks pictures (paths that name nothing) hides those layers, which keep their
// old sprites; without a secondary main picture the panel offers one colour row, and without a
// soft-light picture the primary textures layer is off with its effect.
TEST_F(OutfitAndSweaterPanelsTest, LayersWithoutAPictureAreHiddenAndKeepTheirSpritesAndOneColourIsOffered) {
    Start(Doll::Gender::Female);
    auto tee = Garment("Outfits/outfit_tee");
    // The complete garment goes on first so that the layers have sprites and the blend effect is
    // on. The two assertions below confirm that starting point; without it the later checks for
    // kept sprites and a switched-off effect would prove nothing.
    scene.outfit->LoadFeature(tee);
    const std::string softlight = Name(Zone::Primary, "Outfit", "Textures", "Female");
    const std::string secondaryMain = Name(Zone::Secondary, "Outfit", "Main", "Female");
    const engine::SpritePtr before = Layer(secondaryMain)->GetSprite();
    ASSERT_NE(before, nullptr);
    ASSERT_TRUE(BlendOn(Layer(softlight)));

    // Works on a copy so that the tee that was loaded stays as it was. The paths are replaced
    // after SetObjectsStrings, so nothing that call writes can undo them.
    auto bare = std::make_shared<OutfitScriptableObject>(*tee);
    bare->SetObjectsStrings();
    // Two kinds of lack are tried: a path that names no picture, for the secondary main and
    // shadow, and an empty path, for the soft-light. The missing secondary main is also what turns
    // the dual colour view off below.
    bare->SetSecondaryOutfitMain("Art/Outfits/nothing/here");
    bare->SetOutfitSoftlight("");
    bare->SetSecondaryOutfitShadows("Art/Outfits/nothing/here_either");
    scene.outfit->LoadFeature(bare);
    EXPECT_FALSE(scene.outfit->DualColorView());
    for (const std::string& name : {secondaryMain, Name(Zone::Secondary, "Outfit", "Shadow", "Female")}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(Layer(name)->Enabled());
        EXPECT_NE(Layer(name)->GetSprite(), nullptr) << "a hidden layer keeps its old sprite";
    }
    EXPECT_EQ(Layer(secondaryMain)->GetSprite(), before);
    EXPECT_FALSE(Layer(softlight)->Enabled());
    EXPECT_FALSE(BlendOn(Layer(softlight)));
    // The primary main path was left alone, so its layer must stay on. This rules out a panel that
    // hides the whole garment as soon as one picture is missing.
    EXPECT_TRUE(Layer(Name(Zone::Primary, "Outfit", "Main", "Female"))->Enabled());

    // With the dual view off the offer holds a single row, and its choose callback is called
    // directly, without opening the colours panel. The row count is a fatal check because rows[0]
    // is read next.
    const ColorOffer offer = scene.outfit->OfferColors();
    ASSERT_EQ(offer.rows.size(), 1u);
    EXPECT_EQ(offer.title, "Pick a Color");
    EXPECT_EQ(offer.spacing, ColorOffer::Spacing::Four);
    auto navy = Colour("outfit_color_02_navy");
    offer.rows[0].choose(navy);
    EXPECT_EQ(CurrentDoll().OutfitColor().Get(), navy.get()) << "the one row picks the primary colour";
    // The doll here is female, yet the male group is examined: a pick from the offer has to tint
    // the hidden gender's layers too.
    ExpectZoneTinted("Outfit", Zone::Primary, "Male", *navy);

    // The multiply-texture layers are the scene's: no garment fills them.
    EXPECT_EQ(Layer("PrimaryOutfitMultiplyTextureFemale")->GetSprite(), nullptr);
}

// Each colour operation writes its slot and tints the zone's five tinted layers of the groups
// of the table (the hidden gender's too); skin, textures and still are never tinted. The
// sweater's operations write the sweater's slots and its layers, never the outfit's.
TEST_F(OutfitAndSweaterPanelsTest, ColourOperationsWriteTheirSlotAndTintTheirZoneOnTheirGroups) {
    using Change = void (DollOutfitPanel::*)(const DollEditPanel::FeaturePtr&);
    using Worn = const engine::AssetRef<OutfitColorScriptableObject>& (DollScriptableObject::*)() const;
    // One row per operation and panel: the call to make, the zone it should tint and the doll's
    // slot it should write. Member pointers let the same body run all six rows, and the slot
    // pointer also serves to leave that slot out when the other three are checked.
    const struct {
        const char* what;
        bool sweater;
        Change change;
        Zone zone;
        // True for ChangeOutfitColor, which writes the primary slot but tints the Female group
        // alone. For the other two operations both gender groups have to change.
        bool femaleOnly;
        Worn slot;
    } cases[] = {
        {"outfit, load's primary", false, &DollOutfitPanel::ChangeOutfitColor, Zone::Primary, true, &DollScriptableObject::OutfitColor},
        {"outfit, primary", false, &DollOutfitPanel::ChangeOutfitColorPrimary, Zone::Primary, false, &DollScriptableObject::OutfitColor},
        {"outfit, secondary", false, &DollOutfitPanel::ChangeOutfitColorSecondary, Zone::Secondary, false,
         &DollScriptableObject::SecondaryOutfitColor},
        {"sweater, load's primary", true, &DollOutfitPanel::ChangeOutfitColor, Zone::Primary, true, &DollScriptableObject::SweaterColor},
        {"sweater, primary", true, &DollOutfitPanel::ChangeOutfitColorPrimary, Zone::Primary, false, &DollScriptableObject::SweaterColor},
        {"sweater, secondary", true, &DollOutfitPanel::ChangeOutfitColorSecondary, Zone::Secondary, false,
         &DollScriptableObject::SecondarySweaterColor},
    };
    Start(Doll::Gender::Female);
    // The reference is kept across all the cases, so the test relies on a colour change writing to
    // this same doll and not putting another in its place.
    DollScriptableObject& doll = CurrentDoll();
    scene.sweater->LoadFeature(Garment("Sweaters/sweater_blazer"));
    auto coral = Colour("outfit_color_13_coral");
    auto red = Colour("outfit_color_01_red");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both garments start in coral everywhere; the panel of the case then picks red.
        for (DollOutfitPanel* each : {scene.outfit, static_cast<DollOutfitPanel*>(scene.sweater)}) {
            // The reset uses the two operations that reach both gender groups. ChangeOutfitColor
            // would leave the male layers as they were, and red from the row before, such as the
            // male primary outfit after the second row, would remain and spoil the next
            // comparison.
            each->ChangeOutfitColorPrimary(coral);
            each->ChangeOutfitColorSecondary(coral);
        }
        DollOutfitPanel* panel = c.sweater ? static_cast<DollOutfitPanel*>(scene.sweater) : scene.outfit;
        // Taken after the reset and before the operation under test. It covers 2 kinds by 2 zones
        // by 2 genders by 8 roles, which is 64 layers, so a stray tint anywhere on either garment
        // shows up below.
        std::map<std::string, engine::Color> before;
        for (const char* kind : {"Outfit", "Sweater"})
            for (Zone zone : {Zone::Primary, Zone::Secondary})
                for (const char* g : {"Female", "Male"})
                    for (const char* role : ROLES) before[Name(zone, kind, role, g)] = Layer(Name(zone, kind, role, g))->GetColor();
        (panel->*c.change)(red);
        EXPECT_EQ((doll.*c.slot)().Get(), red.get());
        for (Worn other : {&DollScriptableObject::OutfitColor, &DollScriptableObject::SecondaryOutfitColor,
                           &DollScriptableObject::SweaterColor, &DollScriptableObject::SecondarySweaterColor}) {
            if (other != c.slot) {
                EXPECT_EQ((doll.*other)().Get(), coral.get()) << "the other slots keep their colour";
            }
        }
        const char* kind = c.sweater ? "Sweater" : "Outfit";
        for (const char* g : {"Female", "Male"}) {
            // In a row that reaches the female group alone, the male layers are compared with the
            // snapshot instead of with red, which proves that they were left in coral and not
            // merely that they differ.
            const bool tinted = !c.femaleOnly || std::string(g) == "Female";
            for (const auto& row : TINTED) {
                const std::string name = Name(c.zone, kind, row.role, g);
                SCOPED_TRACE(name);
                EXPECT_EQ(Layer(name)->GetColor(), tinted ? (red.get()->*row.colour)().ToColor() : before[name]);
            }
            // White is the untouched colour. The coral reset has run on these layers as well, so
            // this also shows that neither the reset nor the red pick coloured skin, textures or
            // still.
            for (const char* role : UNTINTED) {
                EXPECT_EQ(Layer(Name(c.zone, kind, role, g))->GetColor(), engine::Color::White()) << role;
            }
        }
        // Nothing else changed: the other zone, the other garment.
        for (const auto& [name, colour] : before) {
            // The prefix takes in both genders: for the primary outfit it is "PrimaryOutfit",
            // which matches 16 of the 64 names. The other 48, among them "PrimarySweaterMainMale",
            // must have kept their colour.
            const bool ours = name.starts_with(std::string(c.zone == Zone::Primary ? "Primary" : "Secondary") + kind);
            if (!ours) {
                EXPECT_EQ(Layer(name)->GetColor(), colour) << name;
            }
        }
    }
    // A colour of another kind is refused; the doll keeps its colour.
    const auto brown = Asset<HairstyleColorScriptableObject>("HairstylesColors/hair_color_02_dark_brown");
    // The last row worked on the sweater, so the outfit's primary slot still holds coral from the
    // reset and any change by the hair colour would be seen. Null is tried on the other panel,
    // where it must not clear the slot.
    scene.outfit->ChangeOutfitColorPrimary(brown);
    scene.sweater->ChangeOutfitColorSecondary(nullptr);
    EXPECT_EQ(doll.OutfitColor().Get(), coral.get());
    EXPECT_NE(doll.SecondarySweaterColor().Get(), nullptr);
}

// A new garment shows in the current colours: putting one on leaves the tints alone.
TEST_F(OutfitAndSweaterPanelsTest, ANewOutfitKeepsTheCurrentColours) {
    Start(Doll::Gender::Male);
    auto navy = Colour("outfit_color_02_navy");
    auto cream = Colour("outfit_color_04_cream");
    scene.outfit->ChangeOutfitColorPrimary(navy);
    scene.outfit->ChangeOutfitColorSecondary(cream);
    for (const char* outfit : {"Outfits/male_outfit_polo", "Outfits/male_outfit_hoodie"}) {
        SCOPED_TRACE(outfit);
        // Two garments are put on in turn so that the colours have to outlast a second change as
        // well as the first. The worn garment is compared by object name, since the asset is
        // loaded again for the check.
        scene.outfit->DoTask(Garment(outfit));
        EXPECT_EQ(CurrentDoll().Outfit()->ObjectName(), Garment(outfit)->ObjectName());
        ExpectZoneTinted("Outfit", Zone::Primary, "Male", *navy);
        ExpectZoneTinted("Outfit", Zone::Secondary, "Male", *cream);
        EXPECT_EQ(CurrentDoll().OutfitColor().Get(), navy.get());
        EXPECT_EQ(CurrentDoll().SecondaryOutfitColor().Get(), cream.get());
    }
}

// The lists: an outfit gets a button when it is shown and fits the doll's gender; buttons are
// 400 x 200 and go in runs of the panel's items per screen. A hidden outfit that a record names
// is still put on.
TEST_F(OutfitAndSweaterPanelsTest, ThePanelsListTheShownGarmentsOfTheDollsGender) {
    for (Doll::Gender gender : {Doll::Gender::Female, Doll::Gender::Male}) {
        const bool female = gender == Doll::Gender::Female;
        SCOPED_TRACE(female ? "female" : "male");
        EditorTestScene each;
        each.UseFixtureAssets();
        // One outfit of each gender is hidden from the lists.
        auto list = each.outfit->OutfitList();
        std::shared_ptr<OutfitScriptableObject> hidden;
        for (auto& outfit : list) {
            // Takes the first outfit that fits the gender and then stops, because hidden is set
            // from there on. The entry is replaced by a copy before its show flag is cleared, so
            // the asset that other lists may hold stays visible.
            if (!hidden && (female ? outfit->FemaleObject() : outfit->MaleObject())) {
                outfit = std::make_shared<OutfitScriptableObject>(*outfit);
                outfit->SetShow(false);
                hidden = outfit;
            }
        }
        // The altered list has to be in the panel before the scene starts: the record names the
        // hidden outfit by id, and the last check wants the doll to wear this very copy, which
        // exists only in this list.
        each.outfit->SetOutfitList(list);
        Doll record = each.assets.Record(gender);
        record.SetOutfitID(hidden->ScriptableID());
        each.Start(record);
        // The cast is needed because the braces must hold elements of one type for the loop to
        // deduce its list. It changes nothing about the panel, and the sweater's own overrides
        // still apply.
        for (DollOutfitPanel* panel : {each.outfit, static_cast<DollOutfitPanel*>(each.sweater)}) {
            panel->Initialize();
            // Works out the expected buttons by applying the rule to the panel's own list, in list
            // order. The buttons are then compared by position, so a wrong order fails as well as
            // a wrong selection.
            std::vector<const DollFeatureScriptableObject*> expected;
            for (const auto& garment : panel->OutfitList()) {
                if (garment->Show() && (female ? garment->FemaleObject() : garment->MaleObject())) {
                    expected.push_back(garment.get());
                }
            }
            const std::vector<DollButtonBox*> boxes = each.Buttons(*panel);
            ASSERT_EQ(boxes.size(), expected.size());
            // Equal counts would also hold for two empty lists. More than four buttons are
            // required so that the loop below has something to compare.
            ASSERT_GT(boxes.size(), 4u);
            int top = 0;
            for (size_t i = 0; i < boxes.size(); ++i) {
                SCOPED_TRACE(i);
                EXPECT_EQ(boxes[i]->EditButton()->DollEditFeature().get(), expected[i]);
                EXPECT_EQ(boxes[i]->GetGameObject().Transform().SizeDelta(), DollOutfitPanel::BUTTON_SIZE);
                // Integer division gives the number of the run, and even runs go to the first row.
                // If a screen held 4 items, buttons 0 to 3 would go to row one, 4 to 7 to row two,
                // and 8 would start row one again.
                const bool rowOne = (i / panel->ItemsPerScreen()) % 2 == 0;
                EXPECT_EQ(boxes[i]->GetGameObject().Parent(), &(rowOne ? panel->LayoutOne() : panel->LayoutTwo())->GetGameObject());
                top += rowOne ? 1 : 0;
            }
            EXPECT_EQ(panel->ButtonsOnTop(), top);
            EXPECT_EQ(each.ButtonFor(*panel, hidden.get()), nullptr);
        }
        EXPECT_EQ(each.manager->CurrentDoll()->Outfit().Get(), hidden.get()) << "a hidden outfit a record names is worn";
        EXPECT_TRUE(each.outfit->GarmentLayer(Zone::Primary, "Main", gender)->Enabled());
    }
}

// Lookups: the first garment or colour of the id in the panel's own lists; an id that names
// nothing gives the panel's default garment (the female one, whatever the doll's gender) or
// its empty colour.
TEST_F(OutfitAndSweaterPanelsTest, LookupsFindTheFirstOfTheIdInThePanelsListsOrFallBack) {
    Start(Doll::Gender::Male);
    auto henley = Garment("Outfits/male_outfit_henley");
    auto puffer = Garment("Sweaters/sweater_male_puffer");
    auto navy = Colour("outfit_color_02_navy");
    const std::string none = "00000000-0000-0000-0000-000000000000";
    ASSERT_NE(scene.outfit->DefaultOutfitFemale(), nullptr);
    ASSERT_NE(scene.sweater->DefaultOutfitFemale(), nullptr);
    EXPECT_TRUE(scene.outfit->DefaultOutfitFemale()->FemaleObject());
    // The row that gives the outfit panel a real sweater's id matters most: the id exists, but not
    // in that panel's list, so the outfit default must come back. The doll is male throughout,
    // which shows that the fallback does not look at the gender.
    const struct {
        const char* what;
        DollOutfitPanel* panel;
        std::string id;
        std::string expected;
    } garments[] = {
        {"an outfit", scene.outfit, henley->ScriptableID(), henley->ScriptableID()},
        {"an unknown outfit, male doll", scene.outfit, none, scene.outfit->DefaultOutfitFemale()->ScriptableID()},
        {"an empty outfit id", scene.outfit, "", scene.outfit->DefaultOutfitFemale()->ScriptableID()},
        {"a sweater id on the outfit panel", scene.outfit, puffer->ScriptableID(),
         scene.outfit->DefaultOutfitFemale()->ScriptableID()},
        {"a sweater", scene.sweater, puffer->ScriptableID(), puffer->ScriptableID()},
        {"an unknown sweater", scene.sweater, none, scene.sweater->DefaultOutfitFemale()->ScriptableID()},
    };
    for (const auto& c : garments) {
        SCOPED_TRACE(c.what);
        auto found = c.panel->GetFeatureFromID(c.id);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->ScriptableID(), c.expected);
    }
    EXPECT_EQ(scene.sweater->DefaultOutfitFemale()->ObjectName(), "sweater_00_none");
    for (DollOutfitPanel* panel : {scene.outfit, static_cast<DollOutfitPanel*>(scene.sweater)}) {
        EXPECT_EQ(panel->GetOutfitColorFromID(navy->ScriptableID())->ScriptableID(), navy->ScriptableID());
        EXPECT_EQ(panel->GetOutfitColorFromID(none), panel->EmptyOutfitColor());
        EXPECT_EQ(panel->GetOutfitColorFromID(""), panel->EmptyOutfitColor());
        // The two comparisons above would also hold if both sides were null, so this check is what
        // makes them mean that a real colour object came back.
        ASSERT_NE(panel->EmptyOutfitColor(), nullptr);
        // The empty colour is not offered as a swatch.
        for (const auto& colour : panel->OutfitColorList()) EXPECT_NE(colour.get(), panel->EmptyOutfitColor().get());
    }
    // Two colours with one id: the first in list order.
    auto twin = std::make_shared<OutfitColorScriptableObject>(*navy);
    // The twin is a copy and so shares navy's id; inserting it at the front makes it the first
    // match. Since the ids are equal, the lookups below have to be told apart by pointer.
    auto colours = scene.outfit->OutfitColorList();
    colours.insert(colours.begin(), twin);
    scene.outfit->SetOutfitColorList(colours);
    EXPECT_EQ(scene.outfit->GetOutfitColorFromID(navy->ScriptableID()).get(), twin.get());
    EXPECT_NE(scene.sweater->GetOutfitColorFromID(navy->ScriptableID()).get(), twin.get()) << "each panel its own list";
}

// A record opens with its clothes, both garments in both colours on the stage; ids that name
// nothing take the fallbacks; saving the doll again gives the same ids.
TEST_F(OutfitAndSweaterPanelsTest, ARecordOpensInItsClothesAndSavesTheSameIds) {
    auto polo = Garment("Outfits/male_outfit_polo");
    auto yoke = Garment("Outfits/outfit_yoke_blouse");
    auto varsity = Garment("Sweaters/sweater_male_varsity");
    auto navy = Colour("outfit_color_02_navy");
    auto cream = Colour("outfit_color_04_cream");
    auto coral = Colour("outfit_color_13_coral");
    auto red = Colour("outfit_color_01_red");
    const std::string none = "00000000-0000-0000-0000-000000000000";
    const struct {
        const char* what;
        Doll::Gender gender;
        // Six ids in the order the rows give them: the outfit with its two colours, then the
        // sweater with its two. An empty sweater id stands for a doll without one.
        std::string outfit, primary, secondary, sweater, sweaterPrimary, sweaterSecondary;
        bool fallsBack;
    } cases[] = {
        {"a boy, every id found", Doll::Gender::Male, polo->ScriptableID(), navy->ScriptableID(), cream->ScriptableID(),
         varsity->ScriptableID(), coral->ScriptableID(), red->ScriptableID(), false},
        {"a girl without a sweater", Doll::Gender::Female, yoke->ScriptableID(), cream->ScriptableID(), navy->ScriptableID(),
         "", "", "", false},
        {"a boy of ids that name nothing", Doll::Gender::Male, none, none, none, none, none, none, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EditorTestScene each;
        each.UseFixtureAssets();
        // The ids are written to the record before the scene starts, because opening the record is
        // the step under test: it turns the ids into garments and colours and dresses the stage.
        Doll record = each.assets.Record(c.gender);
        record.SetOutfitID(c.outfit);
        record.SetOutfitColorID(c.primary);
        record.SetSecondaryOutfitColorID(c.secondary);
        record.SetSweaterID(c.sweater);
        record.SetSweaterColorID(c.sweaterPrimary);
        record.SetSecondarySweaterColorID(c.sweaterSecondary);
        each.Start(record);
        const DollScriptableObject& doll = *each.manager->CurrentDoll();
        StageDresser& dresser = *each.manager->Dresser();
        const char* g = c.gender == Doll::Gender::Male ? "Male" : "Female";
        ASSERT_TRUE(doll.Outfit() && doll.OutfitColor() && doll.SecondaryOutfitColor());
        if (c.fallsBack) {
            // Compared by pointer with the panel's own default and empty colour, so an
            // equal-looking copy would not do. The sweater's fallbacks must come from the sweater
            // panel, not from the outfit's.
            EXPECT_EQ(doll.Outfit().Get(), each.outfit->DefaultOutfitFemale().get()) << "the female default, for a boy too";
            EXPECT_EQ(doll.OutfitColor().Get(), each.outfit->EmptyOutfitColor().get());
            EXPECT_EQ(doll.Sweater().Get(), each.sweater->DefaultOutfitFemale().get());
            EXPECT_EQ(doll.SweaterColor().Get(), each.sweater->EmptyOutfitColor().get());
        } else {
            EXPECT_EQ(doll.Outfit()->ScriptableID(), c.outfit);
            EXPECT_EQ(doll.OutfitColor()->ScriptableID(), c.primary);
            EXPECT_EQ(doll.SecondaryOutfitColor()->ScriptableID(), c.secondary);
        }
        // The stage shows what the doll holds.
        for (const auto& row : TINTED) {
            // The expected colour is read from the doll and not from the case, so the same check
            // holds for the row whose ids fall back to the empty colour.
            EXPECT_EQ(dresser.Layer(Name(Zone::Primary, "Outfit", row.role, g))->GetColor(),
                      (doll.OutfitColor().Get()->*row.colour)().ToColor());
            EXPECT_EQ(dresser.Layer(Name(Zone::Secondary, "Outfit", row.role, g))->GetColor(),
                      (doll.SecondaryOutfitColor().Get()->*row.colour)().ToColor());
        }
        EXPECT_EQ(dresser.Layer(Name(Zone::Primary, "Outfit", "Main", g))->GetSprite(), Sprite(doll.Outfit()->OutfitMain()));
        // True for the first row only. The second row has an empty sweater id, and in the third
        // the unknown id falls back to the sweater panel's default, which is the "none" sweater
        // and shows no main picture.
        const bool sweaterShown = !c.sweater.empty() && !c.fallsBack;
        EXPECT_EQ(dresser.Layer(Name(Zone::Primary, "Sweater", "Main", g))->Enabled(), sweaterShown);
        if (sweaterShown) {
            EXPECT_EQ(doll.Sweater()->ScriptableID(), c.sweater);
            // Red and coral can be written out here because only the first row reaches this point,
            // and it has coral as the sweater's primary and red as its secondary. A further row
            // with a sweater would need its own colours looked up.
            EXPECT_EQ(dresser.Layer(Name(Zone::Secondary, "Sweater", "Main", g))->GetColor(), red->Main().ToColor());
            EXPECT_EQ(dresser.Layer(Name(Zone::Primary, "Sweater", "Outlines", g))->GetColor(), coral->Outlines().ToColor());
        }
        // Saved again: the same ids where they named something, the fallbacks' ids otherwise.
        auto saved = DollCreatorManager::RecordOf(doll);
        ASSERT_TRUE(saved.IsOk());
        // Holds for the fallback row too: the saved record carries the id of the default outfit
        // the doll now wears, and the id that named nothing is not kept.
        EXPECT_EQ(saved.Value().OutfitID(), doll.Outfit()->ScriptableID());
        if (!c.fallsBack) {
            EXPECT_EQ(saved.Value().OutfitID(), c.outfit);
            EXPECT_EQ(saved.Value().OutfitColorID(), c.primary);
            EXPECT_EQ(saved.Value().SecondaryOutfitColorID(), c.secondary);
        }
        if (sweaterShown) {
            EXPECT_EQ(saved.Value().SweaterID(), c.sweater);
            EXPECT_EQ(saved.Value().SweaterColorID(), c.sweaterPrimary);
            EXPECT_EQ(saved.Value().SecondarySweaterColorID(), c.sweaterSecondary);
        }
    }
}

// The sweater "none" takes the sweater off: every sweater layer hidden, one colour row.
TEST_F(OutfitAndSweaterPanelsTest, TheSweaterNoneTakesTheSweaterOff) {
    Start(Doll::Gender::Female);
    scene.manager->SetDoneColorTutorial(true);
    scene.sweater->Initialize();
    // A sweater with both zones goes on first, so that the layers and the dual view have something
    // to lose when "none" is chosen.
    scene.sweater->DoTask(Garment("Sweaters/sweater_zip_hoodie"));
    EXPECT_TRUE(Layer(Name(Zone::Primary, "Sweater", "Main", "Female"))->Enabled());
    EXPECT_TRUE(scene.sweater->DualColorView());
    // The sweater panel's default garment is the "none" sweater itself, so a sweater id that is
    // not found leaves the doll without a sweater.
    auto none = scene.sweater->DefaultOutfitFemale();
    ASSERT_NE(scene.ButtonFor(*scene.sweater, none.get()), nullptr) << "the none sweater has its button";
    // Chosen by tapping its button and not by calling DoTask, so the path from the button to the
    // doll is covered as well. Initialize has to run first, as it fills the panel with buttons.
    scene.Tap(*scene.ButtonFor(*scene.sweater, none.get())->Button());
    EXPECT_EQ(CurrentDoll().Sweater().Get(), none.get());
    for (Zone zone : {Zone::Primary, Zone::Secondary}) {
        for (const char* role : ROLES) {
            EXPECT_FALSE(Layer(Name(zone, "Sweater", role, "Female"))->Enabled()) << role;
        }
    }
    EXPECT_FALSE(scene.sweater->DualColorView());
    EXPECT_FALSE(scene.Find("EditorCanvas/ColorButton")->ActiveSelf()) << "nothing to colour";
    EXPECT_TRUE(Layer(Name(Zone::Primary, "Outfit", "Main", "Female"))->Enabled()) << "the outfit stays on";
}

// The base's current feature is the doll's outfit for the outfit panel and the doll's sweater
// for the sweater panel, and a feature of another kind is refused without changing the doll.
TEST_F(OutfitAndSweaterPanelsTest, EachPanelSelectsItsOwnGarmentAndRefusesOtherKinds) {
    Start(Doll::Gender::Female);
    auto cardigan = Garment("Sweaters/sweater_cardigan");
    scene.sweater->LoadFeature(cardigan);
    for (DollOutfitPanel* panel : {scene.outfit, static_cast<DollOutfitPanel*>(scene.sweater)}) {
        panel->Initialize();
        // The sweater panel shares the outfit panel's interface, so a panel that read the wrong
        // slot would still compile and run. Comparing with the worn garment of its own kind
        // catches that.
        const DollFeatureScriptableObject* worn = panel == scene.outfit ? CurrentDoll().Outfit().Get() : CurrentDoll().Sweater().Get();
        EXPECT_EQ(panel->CurrentSelectedDollFeature().get(), worn);
        ASSERT_NE(panel->CurrentSelectedButton(), nullptr);
        EXPECT_EQ(panel->CurrentSelectedButton()->GetComponent<DollButtonBox>()->EditButton()->DollEditFeature().get(), worn);
        // Called again after Initialize has already made the selection: reading the doll once more
        // must give the same garment.
        panel->SetCurrentSelectedDollFeature();
        EXPECT_EQ(panel->CurrentSelectedDollFeature().get(), worn);
    }
    const DollFeatureScriptableObject* outfit = CurrentDoll().Outfit().Get();
    // A colour asset is a feature too, so the compiler accepts it and the panel has to refuse it
    // at run time. The worn garments are then compared by pointer with those from before.
    scene.outfit->LoadFeature(Colour("outfit_color_02_navy"));
    scene.sweater->LoadFeature(Colour("outfit_color_02_navy"));
    EXPECT_EQ(CurrentDoll().Outfit().Get(), outfit);
    EXPECT_EQ(CurrentDoll().Sweater().Get(), cardigan.get());
}

// The colours panel opened from either garment shows its primary and secondary rows, each
// marking the doll's colour of that garment, each pick going to that garment's zone; the rows'
// scroll positions are remembered per garment.
TEST_F(OutfitAndSweaterPanelsTest, TheColoursPanelShowsBothZonesOfTheGarmentThatOpenedIt) {
    Start(Doll::Gender::Male);
    scene.manager->SetDoneColorTutorial(true);
    auto navy = Colour("outfit_color_02_navy");
    auto cream = Colour("outfit_color_04_cream");
    scene.sweater->DoTask(Garment("Sweaters/sweater_male_blazer"));
    // The sweater gets cream over navy and the outfit navy over cream. Being crosswise, the
    // colours expose both a panel that marks the other garment's colours and one that swaps its
    // two rows.
    scene.sweater->ChangeOutfitColorPrimary(cream);
    scene.sweater->ChangeOutfitColorSecondary(navy);
    scene.outfit->ChangeOutfitColorPrimary(navy);
    scene.outfit->ChangeOutfitColorSecondary(cream);
    const struct {
        DollOutfitPanel* panel;
        const char* kind;
        const OutfitColorScriptableObject *top, *bottom;
    } cases[] = {{scene.outfit, "Outfit", navy.get(), cream.get()}, {scene.sweater, "Sweater", cream.get(), navy.get()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // InitializeColorPanel takes no argument, so the garment panel is initialised first to
        // become the origin that the colours panel reads its rows from.
        c.panel->Initialize();
        scene.colors->InitializeColorPanel();
        EXPECT_EQ(scene.colors->OriginPanel(), c.panel);
        EXPECT_EQ(scene.colors->Title(), "Pick 2 Colors!");
        EXPECT_TRUE(scene.Find("EditorCanvas/PanelStrip/DualColorView")->ActiveSelf());
        ASSERT_NE(scene.colors->PreviousSelectedDualTop(), nullptr);
        ASSERT_NE(scene.colors->PreviousSelectedDualBottom(), nullptr);
        EXPECT_EQ(scene.colors->PreviousSelectedDualTop()->EditButton()->DollEditFeature().get(), c.top);
        EXPECT_EQ(scene.colors->PreviousSelectedDualBottom()->EditButton()->DollEditFeature().get(), c.bottom);
        engine::GameObject* top = scene.Find("EditorCanvas/PanelStrip/DualColorView/TopRow/Content/Row");
        engine::GameObject* bottom = scene.Find("EditorCanvas/PanelStrip/DualColorView/BottomRow/Content/Row");
        ASSERT_EQ(top->ChildCount(), c.panel->OutfitColorList().size());
        ASSERT_EQ(bottom->ChildCount(), c.panel->OutfitColorList().size());
        // Puts both rows at position 0 and runs a frame before tapping, so the taps on the front
        // swatches do not depend on where the rows opened.
        for (const char* row : {"TopRow", "BottomRow"}) {
            scene.Find(std::string("EditorCanvas/PanelStrip/DualColorView/") + row)->GetComponent<engine::ScrollRect>()
                ->SetHorizontalNormalizedPosition(0);
        }
        scene.RunFrames(1);
        // The first swatch of the top row and the second of the bottom row are picked, so the two
        // zones get different swatches and a pick sent to the wrong zone is noticed.
        DollButtonBox* first = top->GetChild(0)->GetComponent<DollButtonBox>();
        DollButtonBox* second = bottom->GetChild(1)->GetComponent<DollButtonBox>();
        scene.Tap(*first->Button());
        scene.Tap(*second->Button());
        // The button holds its feature by a base type. The cast gives null if a swatch carries
        // anything but an outfit colour, and the checks below dereference the result.
        auto picked = [](DollButtonBox* pBox) {
            return std::dynamic_pointer_cast<OutfitColorScriptableObject>(pBox->EditButton()->DollEditFeature());
        };
        ExpectZoneTinted(c.kind, Zone::Primary, "Male", *picked(first));
        ExpectZoneTinted(c.kind, Zone::Secondary, "Male", *picked(second));
        ExpectZoneTinted(c.kind, Zone::Primary, "Female", *picked(first));
        const bool sweater = c.panel == scene.sweater;
        EXPECT_EQ((sweater ? CurrentDoll().SweaterColor() : CurrentDoll().OutfitColor()).Get(), picked(first).get());
        EXPECT_EQ((sweater ? CurrentDoll().SecondarySweaterColor() : CurrentDoll().SecondaryOutfitColor()).Get(),
                  picked(second).get());
        EXPECT_EQ(scene.colors->PreviousSelectedDualTop(), first);
        EXPECT_EQ(scene.colors->PreviousSelectedDualBottom(), second);
        // Leave the rows at positions of this garment's own.
        scene.Find("EditorCanvas/PanelStrip/DualColorView/BottomRow")->GetComponent<engine::ScrollRect>()
            ->SetHorizontalNormalizedPosition(sweater ? 1.0f : 0.5f);
        // Closing has to return to the garment panel that opened the colours. The scroll positions
        // are set just before this, so that they are what is remembered for that garment.
        scene.colors->DisableColorPanel();
        EXPECT_EQ(scene.manager->CurrentPanel(), c.panel);
        // The swatches go at the frame's end.
        scene.RunFrames(1);
    }
    // The outfit left its bottom row at 0.5 and the sweater, visited later, left its own at 1.
    // Reading both after the loop shows that the second visit did not overwrite the first.
    EXPECT_FLOAT_EQ(scene.colors->ScrollMemoryOf(scene.outfit).bottom, 0.5f);
    EXPECT_FLOAT_EQ(scene.colors->ScrollMemoryOf(scene.sweater).bottom, 1.0f);
}

// Row spacings: wide while open, tighter on tall screens, narrow after closing; the colours
// panel's four-swatch preset on tall screens.
TEST_F(OutfitAndSweaterPanelsTest, RowSpacingsFollowTheOutfitPanelsLayouts) {
    for (bool tall : {false, true}) {
        SCOPED_TRACE(tall);
        // Forced before the scene is built, so the panels see the chosen screen shape from the
        // beginning.
        TallScreen::Force(tall);
        EditorTestScene each;
        each.UseFixtureAssets();
        each.Start(each.assets.Record(Doll::Gender::Female));
        for (DollOutfitPanel* panel : {each.outfit, static_cast<DollOutfitPanel*>(each.sweater)}) {
            panel->Initialize();
            EXPECT_TRUE(panel->Scrolling()->DoCheck());
            EXPECT_FLOAT_EQ(panel->Scrolling()->ColumnsPerScreen(), 2);
            // Both rows share one spacing, 30 on a tall screen and 120 otherwise. The left padding
            // of -20 is checked for the tall screen alone.
            EXPECT_FLOAT_EQ(panel->LayoutOne()->Spacing(), tall ? 30 : 120);
            EXPECT_FLOAT_EQ(panel->LayoutTwo()->Spacing(), tall ? 30 : 120);
            if (tall) {
                EXPECT_EQ(panel->LayoutOne()->Padding().left, -20);
            }
            each.colors->InitializeColorPanel();
            EXPECT_FLOAT_EQ(each.colors->LayoutOne()->Spacing(), tall ? 44 : 55);
            each.colors->DisableColorPanel();
            // The spacing after Exit is 55 whatever the screen, so a tall screen goes up from 30
            // and an ordinary one down from 120. The colours panel is closed first, which leaves
            // the garment panel as the one to exit.
            panel->Exit();
            EXPECT_FLOAT_EQ(panel->LayoutOne()->Spacing(), 55);
        }
        // Ends the forced shape before the next pass. The checks in this loop are EXPECTs, which
        // do not leave the test early; an ASSERT placed here could skip this call and leave the
        // shape forced for later tests.
        TallScreen::Clear();
    }
}

// The saved picture gets the outfit panel's order, which nothing changes from 0.
TEST_F(OutfitAndSweaterPanelsTest, TheOutfitOrderReachesThePicture) {
    Start(Doll::Gender::Female);
    EXPECT_EQ(scene.outfit->CurrentOutfitOrder(), 0);
    scene.outfit->DoTask(Garment("Outfits/outfit_sailor"));
    PictureOptions options;
    // Seven is only a marker different from the panel's 0. Had the field started at 0, a panel
    // that wrote 0 and one that wrote nothing would look the same; it is set again before the
    // sweater panel's turn for that reason.
    options.outfitOrder = 7;
    scene.outfit->FillPictureOptions(options);
    EXPECT_EQ(options.outfitOrder, 0);
    options.outfitOrder = 7;
    scene.sweater->FillPictureOptions(options);
    EXPECT_EQ(options.outfitOrder, 7) << "the sweater's panel hands no order of its own";
    EXPECT_EQ(scene.manager->PictureOptionsOfPanels().outfitOrder, 0);
}

// Every choice of the outfit and sweater panels reaches the doll through the one change path.
TEST_F(OutfitAndSweaterPanelsTest, EveryOutfitAndSweaterChoiceChangesTheDollThroughTheOneChangePath) {
    Start(Doll::Gender::Female);
    auto sailor = Garment("Outfits/outfit_sailor");
    auto kimono = Garment("Sweaters/sweater_kimono");
    auto navy = Colour("outfit_color_02_navy");
    auto cream = Colour("outfit_color_04_cream");
    // A row holds a label, the action and a test that the action reached the doll. The lambdas
    // capture by reference, which works because the table is used up before the assets leave
    // scope. A new kind of choice on these panels needs a row here to be covered.
    const test::DollChoice choices[] = {
        {"outfit", [&] { scene.outfit->DoTask(sailor); }, [&] { return CurrentDoll().Outfit().Get() == sailor.get(); }},
        {"outfit primary", [&] { scene.outfit->ChangeOutfitColorPrimary(navy); },
         [&] { return CurrentDoll().OutfitColor().Get() == navy.get(); }},
        {"outfit secondary", [&] { scene.outfit->ChangeOutfitColorSecondary(navy); },
         [&] { return CurrentDoll().SecondaryOutfitColor().Get() == navy.get(); }},
        {"sweater", [&] { scene.sweater->DoTask(kimono); }, [&] { return CurrentDoll().Sweater().Get() == kimono.get(); }},
        {"sweater primary", [&] { scene.sweater->ChangeOutfitColorPrimary(cream); },
         [&] { return CurrentDoll().SweaterColor().Get() == cream.get(); }},
        {"sweater secondary", [&] { scene.sweater->ChangeOutfitColorSecondary(cream); },
         [&] { return CurrentDoll().SecondarySweaterColor().Get() == cream.get(); }},
    };
    test::ExpectEachChoiceChangesTheDoll(*scene.manager, choices);
}

}  // namespace
}  // namespace figurio

/*
 * Drives the fun filter, holiday overlay and mask panels of the doll editor and checks three
 * results of a choice: the slot of the current doll, the layer drawn on the stage and the ids in
 * the record made from the doll. Choices enter through a tapped button, through a direct call on
 * the panel, or through a record loaded when the scene starts. Because starting loads the record,
 * a test that changes a panel's list or its switches does so before calling Start. The spacing
 * test builds its own scenes, since the forced screen kind has to be set before a scene exists.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "editor/EditorTestScene.h"
#include "editor/TallScreen.h"
#include "engine/core/RectTransform.h"
#include "engine/resources/ResourceStore.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace figurio {
namespace {

using test::EditorTestScene;

// The face from the fixture catalogue, the filters, overlays and masks from the shipped one.
class FilterPanelsTest : public ::testing::Test {
protected:
    // pDress edits the record before the scene loads it, so ids set there go through the panels'
    // own lookups rather than straight into the doll's slots.
    void Start(Doll::Gender pGender = Doll::Gender::Female, const std::function<void(Doll&)>& pDress = {}) {
        scene.StartDressed(pGender, pDress);
    }
    DollScriptableObject& CurrentDoll() { return *scene.manager->CurrentDoll(); }
    // Finds a panel's asset by name and returns a shared pointer to it. A missing name marks the
    // test as failed without stopping it and gives back null, so the failure message names the
    // asset before the caller uses the pointer.
    template <class Panel>
    static auto Named(const Panel& pPanel, const std::string& pName) {
        for (const auto& asset : pPanel.Assets()) {
            if (asset->Name() == pName) return asset;
        }
        ADD_FAILURE() << "no asset " << pName;
        return typename Panel::AssetPtr{};
    }
    engine::GameObject* StageObject(const std::string& pName) { return scene.manager->Dresser()->Object(pName); }
    engine::Image* Layer(const std::string& pName) { return scene.manager->Dresser()->Layer(pName); }
    // Four conditions must hold together: the layer exists, has a sprite, is enabled, and its
    // object and the parents above it are active. A layer with a picture under an inactive parent
    // therefore counts as not shown.
    bool Shown(const std::string& pLayer) {
        engine::Image* image = Layer(pLayer);
        return image && image->GetSprite() && image->Enabled() && image->GetGameObject().ActiveInHierarchy();
    }
    // What the panel's category button does; the bar's later categories lie beyond its view.
    void Open(DollEditPanel& pPanel) {
        pPanel.CategoryButton()->OnClick().Invoke();
        // The tests look for the panel's buttons or its category icon right after this, so the
        // scene gets two frames to react to the click first.
        scene.RunFrames(2);
    }
    // HairShown and HairHidden are not opposites. If just one of the back and front objects is
    // active, both return false, so half-hidden hair fails whichever of the two a test expects.
    bool HairShown() { return StageObject("HairstyleBack")->ActiveSelf() && StageObject("HairstyleFront")->ActiveSelf(); }
    bool HairHidden() { return !StageObject("HairstyleBack")->ActiveSelf() && !StageObject("HairstyleFront")->ActiveSelf(); }

    EditorTestScene scene;
};

// The three kinds are independent: each chosen in turn, all three show together, and the
// record keeps all three.
TEST_F(FilterPanelsTest, AFilterAnOverlayAndAMaskShowTogetherAndAreAllSaved) {
    Start();
    auto sparkles = Named(*scene.funFilter, "filter_01_sparkles");
    auto cobwebs = Named(*scene.holidayFilter, "halloween_04_cobwebs");
    auto masquerade = Named(*scene.maskPanel, "mask_01_masquerade");
    // The table holds raw pointers; the shared pointers above it keep the assets alive for the
    // whole test.
    const struct {
        DollEditPanel* panel;
        const DollFeatureScriptableObject* choice;
    } clicks[] = {{scene.funFilter, sparkles.get()}, {scene.holidayFilter, cobwebs.get()}, {scene.maskPanel, masquerade.get()}};
    // The panels are opened one after another on the same doll, so a panel that cleared another
    // kind's slot or layer would be caught by the checks after the loop.
    for (const auto& click : clicks) {
        Open(*click.panel);
        DollButtonBox* button = scene.ButtonFor(*click.panel, click.choice);
        ASSERT_NE(button, nullptr) << click.choice->Name();
        scene.Tap(button->GetGameObject());
    }

    EXPECT_EQ(CurrentDoll().FunFilter().Get(), sparkles.get());
    EXPECT_EQ(CurrentDoll().HolidayFilter().Get(), cobwebs.get());
    EXPECT_EQ(CurrentDoll().Mask().Get(), masquerade.get());
    // The fun filter names its picture through FunFilterSprite, the other two through Sprite, so
    // the paths are collected here and one loop can check the three layers.
    const struct {
        const char* layer;
        std::string path;
    } shown[] = {{"FunFilterImage", sparkles->FunFilterSprite()},
                 {"HolidayFilterImage", cobwebs->Sprite()},
                 {"MaskImage", masquerade->Sprite()}};
    for (const auto& c : shown) {
        SCOPED_TRACE(c.layer);
        EXPECT_TRUE(Shown(c.layer));
        // The expected sprite is loaded again by path, so the check needs the store to answer the
        // same path with an equal sprite.
        EXPECT_EQ(Layer(c.layer)->GetSprite(), engine::ResourceStore::Shared().LoadSprite(c.path));
    }
    auto record = DollCreatorManager::RecordOf(CurrentDoll());
    // A record can fail to be made, and its ids may be read just after success is certain, hence
    // an assertion that stops the test.
    ASSERT_TRUE(record.IsOk());
    EXPECT_EQ(record->FunFilterID(), sparkles->ScriptableID());
    EXPECT_EQ(record->HolidayFilterID(), cobwebs->ScriptableID());
    EXPECT_EQ(record->MaskID(), masquerade->ScriptableID());
}

// An asset whose picture path loads nothing hides its layer; an overlay without a picture
// also gives the hair back, whatever its flag says.
TEST_F(FilterPanelsTest, AnAssetWhosePictureLoadsNothingHidesItsLayer) {
    Start();
    // The three assets are made in memory with a name and no picture path, so there is nothing for
    // their panels to draw.
    auto filter = std::make_shared<FunFilterScriptableObject>();
    filter->SetName("filter_missing");
    auto overlay = std::make_shared<HolidayFilterScriptableObject>();
    overlay->SetName("halloween_missing");
    // The flag asks for hidden hair on purpose: the overlay has no picture, and the checks after
    // the loop expect the hair to be visible all the same.
    overlay->SetHideHair(true);
    auto mask = std::make_shared<MaskScriptableObject>();
    mask->SetName("mask_missing");
    const struct {
        const char* what;
        std::function<void()> putOnShipped;
        std::function<void()> putOnMissing;
        const char* layer;
    } cases[] = {
        {"fun filter", [&] { scene.funFilter->LoadFeature(Named(*scene.funFilter, "filter_02_hearts")); },
         [&] { scene.funFilter->LoadFeature(filter); }, "FunFilterImage"},
        {"holiday overlay", [&] { scene.holidayFilter->LoadFeature(Named(*scene.holidayFilter, "halloween_01_pumpkin")); },
         [&] { scene.holidayFilter->LoadFeature(overlay); }, "HolidayFilterImage"},
        {"mask", [&] { scene.maskPanel->LoadFeature(Named(*scene.maskPanel, "mask_02_hero")); },
         [&] { scene.maskPanel->LoadFeature(mask); }, "MaskImage"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A shipped asset goes on first and is asserted visible, so the hidden layer afterwards is
        // the work of the missing picture and not the state the scene started in.
        c.putOnShipped();
        ASSERT_TRUE(Shown(c.layer));
        c.putOnMissing();
        // ActiveSelf looks at the layer's own object, so an inactive parent alone would not
        // satisfy this check.
        EXPECT_FALSE(Layer(c.layer)->GetGameObject().ActiveSelf());
        EXPECT_EQ(Layer(c.layer)->GetSprite(), nullptr);
    }
    // The pumpkin put on in the holiday case hides the hair, so it is visible here because the
    // overlay that followed it gave it back.
    EXPECT_TRUE(HairShown());
    EXPECT_FALSE(scene.holidayFilter->HidingHair());
}

// Each overlay goes to the anchor its position names and hides the hair exactly when it says
// so; the place and the hiding last until the next overlay.
TEST_F(FilterPanelsTest, OverlaysGoToTheirAnchorsAndHideTheHairWhenTheySaySo) {
    Start();
    // Neighbouring steps differ in hidesHair, so the hair has to change at each step: hidden,
    // shown, hidden, shown, hidden, shown. The positions run 2, 0, 2, 1, 2, 2, which takes the
    // layer away from an anchor and back to it; the pumpkin comes twice, after different overlays.
    const struct {
        const char* overlay;
        int position;
        bool hidesHair;
    } steps[] = {{"halloween_01_pumpkin", 2, true}, {"halloween_02_bats", 0, false}, {"halloween_06_mummy", 2, true},
                 {"halloween_03_skull", 1, false},  {"halloween_01_pumpkin", 2, true}, {"halloween_00_none", 2, false}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.overlay);
        auto overlay = Named(*scene.holidayFilter, step.overlay);
        scene.holidayFilter->DoTask(overlay);
        EXPECT_EQ(scene.holidayFilter->CurrentPosition(), step.position);
        // The layer is moved under another parent rather than given coordinates: position 0 puts
        // it below HolidayPosition0, position 2 below HolidayPosition2.
        EXPECT_EQ(Layer("HolidayFilterImage")->GetGameObject().Parent()->Name(), "HolidayPosition" + std::to_string(step.position));
        EXPECT_EQ(scene.holidayFilter->HidingHair(), step.hidesHair);
        EXPECT_TRUE(step.hidesHair ? HairHidden() : HairShown());
        EXPECT_EQ(CurrentDoll().HolidayFilter().Get(), overlay.get());
    }
}

// Only the current season's overlays get buttons; one of another season, named by a record,
// is still found and drawn.
TEST_F(FilterPanelsTest, OnlyTheSeasonsOverlaysGetButtonsYetAnotherSeasonsOneLoads) {
    // Dereferencing the loaded asset copies it, so the season and id changed below stay out of the
    // asset the store shares with other users.
    auto other = std::make_shared<HolidayFilterScriptableObject>(*engine::ResourceStore::Shared().Load<HolidayFilterScriptableObject>(
        "Holiday_Filters/halloween_02_bats"));
    other->SetHoliday(static_cast<DollHolidayFilterPanel::Holidays>(1));
    other->SetScriptableID("another-season");
    // This is a copy of the panel's list, extended and handed back. It has to happen before Start,
    // because the record's id is looked up in the panel's list while the record loads.
    auto list = scene.holidayFilter->HolidayFilterList();
    list.push_back(other);
    scene.holidayFilter->SetHolidayFilterList(list);
    Start(Doll::Gender::Female, [&](Doll& pRecord) { pRecord.SetHolidayFilterID("another-season"); });

    EXPECT_EQ(CurrentDoll().HolidayFilter().Get(), other.get());
    EXPECT_TRUE(Shown("HolidayFilterImage"));
    // The position comes from the copied bats overlay, which sits at anchor 0.
    EXPECT_EQ(scene.holidayFilter->CurrentPosition(), 0);
    Open(*scene.holidayFilter);
    EXPECT_EQ(scene.ButtonFor(*scene.holidayFilter, other.get()), nullptr);
    // The list counts the added overlay too: with six shipped overlays it would hold seven and six
    // buttons are expected, so the shipped ones must not lose theirs.
    EXPECT_EQ(scene.Buttons(*scene.holidayFilter).size(), list.size() - 1);
}

// A record without an overlay or a mask id takes the default doll's, drawn as it is, and saves
// it again.
TEST_F(FilterPanelsTest, ARecordWithoutOverlayOrMaskTakesTheDefaultDollsAndSavesThem) {
    Start(Doll::Gender::Male, [](Doll& pRecord) {
        pRecord.SetHolidayFilterID("");
        pRecord.SetMaskID("");
    });
    const DollScriptableObject& defaults = *scene.manager->DefaultDoll();
    EXPECT_EQ(CurrentDoll().HolidayFilter().Get(), defaults.HolidayFilter().Get());
    EXPECT_EQ(CurrentDoll().Mask().Get(), defaults.Mask().Get());
    // The default doll's overlay and mask are real assets with ids, yet they draw nothing, so
    // their layers are off and the hair stays visible.
    EXPECT_FALSE(Layer("HolidayFilterImage")->GetGameObject().ActiveSelf());
    EXPECT_FALSE(Layer("MaskImage")->GetGameObject().ActiveSelf());
    EXPECT_TRUE(HairShown());
    auto record = DollCreatorManager::RecordOf(CurrentDoll());
    ASSERT_TRUE(record.IsOk());
    EXPECT_EQ(record->HolidayFilterID(), defaults.HolidayFilter()->ScriptableID());
    EXPECT_EQ(record->MaskID(), defaults.Mask()->ScriptableID());
}

// Switched off, a panel and its category are not offered, yet its slot is loaded and saved:
// the holiday panel puts its list's first overlay in place of any other, the mask panel loads
// the record's mask as it is.
TEST_F(FilterPanelsTest, SwitchedOffPanelsAreNotOfferedYetTheirSlotsLoadAndSave) {
    // Both switches are set before Start, since the categories and panels are expected to be
    // hidden as soon as the scene has started.
    scene.holidayFilter->SetShowHolidayButton(false);
    scene.maskPanel->SetShowMaskButton(false);
    auto bats = Named(*scene.holidayFilter, "halloween_02_bats");
    auto hero = Named(*scene.maskPanel, "mask_02_hero");
    Start(Doll::Gender::Female, [&](Doll& pRecord) {
        pRecord.SetHolidayFilterID(bats->ScriptableID());
        pRecord.SetMaskID(hero->ScriptableID());
    });
    for (const char* hidden : {"CategoryRow/CategoryScroll/Content/HolidayCategory", "CategoryRow/CategoryScroll/Content/MaskCategory",
                               "Panels/HolidayFilterPanel", "Panels/MaskPanel"}) {
        SCOPED_TRACE(hidden);
        // The objects must still exist and merely be inactive; a missing one stops the test before
        // it is dereferenced.
        ASSERT_NE(scene.Find(std::string("EditorCanvas/") + hidden), nullptr);
        EXPECT_FALSE(scene.Find(std::string("EditorCanvas/") + hidden)->ActiveSelf());
    }
    const auto& first = scene.holidayFilter->HolidayFilterList().front();
    // The record named the bats, but the doll wears the first overlay of the list. The lookup
    // checked below still answers the bats, so the replacement happens outside GetFeatureFromID,
    // and saving writes the first overlay's id over the bats'.
    EXPECT_EQ(CurrentDoll().HolidayFilter().Get(), first.get());
    EXPECT_EQ(CurrentDoll().Mask().Get(), hero.get());
    EXPECT_TRUE(Shown("MaskImage"));
    EXPECT_EQ(scene.holidayFilter->GetFeatureFromID(bats->ScriptableID()), bats) << "lookups still answer";
    auto record = DollCreatorManager::RecordOf(CurrentDoll());
    ASSERT_TRUE(record.IsOk());
    EXPECT_EQ(record->HolidayFilterID(), first->ScriptableID());
    EXPECT_EQ(record->MaskID(), hero->ScriptableID());
}

// Every filter button is 200 by 200; the fun filter's and the overlay's pictures take their
// sprite's native size, the mask's keeps the template's size.
TEST_F(FilterPanelsTest, ButtonsAreSquareAndOnlyTheMaskPictureKeepsTheTemplatesSize) {
    Start();
    const struct {
        DollEditPanel* panel;
        bool nativeSize;
    } cases[] = {{scene.funFilter, true}, {scene.holidayFilter, true}, {scene.maskPanel, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.panel->GetGameObject().Name());
        Open(*c.panel);
        const auto buttons = scene.Buttons(*c.panel);
        // Without this an empty strip would pass, as the loop over its buttons would check
        // nothing.
        ASSERT_FALSE(buttons.empty());
        for (DollButtonBox* box : buttons) {
            EXPECT_EQ(box->GetGameObject().Transform().SizeDelta(), (engine::Vector2{200, 200}));
            engine::Image* picture = box->ButtonImage();
            ASSERT_NE(picture->GetSprite(), nullptr) << box->GetGameObject().Name();
            const engine::Vector2 native = picture->GetSprite()->fullSize;
            const engine::Vector2 size = picture->Transform().SizeDelta();
            // The comparison works both ways: pictures of the first two panels must equal their
            // sprite's native size, and a mask picture must differ from it. A mask sprite drawn at
            // exactly the template's size would therefore fail here.
            EXPECT_EQ(size == native, c.nativeSize) << box->GetGameObject().Name() << " " << size.x << "x" << size.y;
        }
    }
}

// Row spacings and the content column, open, on tall screens and closed.
TEST_F(FilterPanelsTest, StripsOpenAndCloseWithTheirRowAndColumnSpacings) {
    for (bool tall : {false, true}) {
        SCOPED_TRACE(tall);
        // The screen kind is forced before the scene is built, and each pass has a scene of its
        // own, so no layout carries over from the other kind.
        TallScreen::Force(tall);
        EditorTestScene each;
        each.UseFixtureAssets();
        each.Start(each.assets.Record(Doll::Gender::Female));
        // The fun filter's rows go from 190 to 110 on a tall screen, those of the other two from
        // 28 to 16. A topPadding of 7 is the column's starting value, so in those rows it means
        // the panel leaves it alone.
        const struct {
            DollEditPanel* panel;
            FilterStripLayout* strip;
            float rows, tallRows;
            int tallPadding;
            float column;
            int topPadding;
        } cases[] = {{each.funFilter, &each.funFilter->Strip(), 190, 110, -20, 50, 15},
                     {each.holidayFilter, &each.holidayFilter->Strip(), 28, 16, -40, -92, 7},
                     {each.maskPanel, &each.maskPanel->Strip(), 28, 16, -40, -92, 7}};
        for (const auto& c : cases) {
            SCOPED_TRACE(c.panel->GetGameObject().Name());
            auto* column = engine::GameObject::Create("Column")->AddComponent<engine::VerticalLayoutGroup>();
            // The third number is the top padding. Starting at 7 rather than 0 shows whether a
            // panel writes it: the fun filter makes it 15 when open and 0 when closed, the others
            // keep 7.
            column->SetPadding({0, 0, 7, 0});
            c.strip->SetContent(column);
            c.panel->Initialize();
            EXPECT_FLOAT_EQ(c.panel->LayoutOne()->Spacing(), tall ? c.tallRows : c.rows);
            EXPECT_FLOAT_EQ(c.panel->LayoutTwo()->Spacing(), tall ? c.tallRows : c.rows);
            if (tall) {
                EXPECT_EQ(c.panel->LayoutOne()->Padding().left, c.tallPadding);
            }
            EXPECT_FLOAT_EQ(column->Spacing(), c.column);
            EXPECT_EQ(column->Padding().top, c.topPadding);
            // Closing returns the rows to the common 55 and the column spacing to 0 on both kinds
            // of screen.
            c.panel->Exit();
            EXPECT_FLOAT_EQ(c.panel->LayoutOne()->Spacing(), 55);
            EXPECT_FLOAT_EQ(column->Spacing(), 0);
            EXPECT_EQ(column->Padding().top, c.topPadding == 7 ? 7 : 0) << "only the fun filter sets the top padding";
        }
        // The forced screen kind outlives the scene, so it is cleared before another test can
        // inherit it.
        TallScreen::Clear();
    }
}

// The holiday panel's category shows the season's icons, closed and open.
TEST_F(FilterPanelsTest, TheHolidayCategoryShowsTheSeasonsIcons) {
    Start();
    engine::ResourceStore& store = engine::ResourceStore::Shared();
    // The same image is read before and after opening; the category swaps its sprite and keeps its
    // image.
    engine::Image* category = scene.holidayFilter->CategoryImage();
    ASSERT_NE(category, nullptr);
    EXPECT_EQ(category->GetSprite(), store.LoadSprite("Art/UI/Categories/holiday_halloween_unselected"));
    Open(*scene.holidayFilter);
    EXPECT_EQ(category->GetSprite(), store.LoadSprite("Art/UI/Categories/holiday_halloween_selected"));
}

}  // namespace
}  // namespace figurio

/*
 * Taps through the editor's feature panels and checks which buttons they build, which one is
 * marked and what happens when one panel gives way to another. Opening a panel closes the current
 * one, filters the features by the doll's gender and deals the buttons out over two rows. Some
 * effects come at once, such as the selection and the emptied button list, while removed objects
 * and the scroll position settle at the end of the frame, so several checks run frames first.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "editor/DollEditButton.h"
#include "editor/EditorTestScene.h"
#include "editor/ScrollingSystem.h"
#include "editor/TallScreen.h"
#include "engine/resources/PreferenceStore.h"

namespace figurio {
namespace {

using test::EditorTestScene;

// The three signs must agree: shadow and check shown, and the button refusing clicks.
bool Selected(const DollButtonBox* pBox) {
    return pBox->Shadow()->ActiveSelf() && pBox->Check()->ActiveSelf() && !pBox->EditButton()->Interactable();
}
// Not the plain opposite of Selected: a box with its signs half switched satisfies neither, so a
// partial update is caught.
bool Unselected(const DollButtonBox* pBox) {
    return !pBox->Shadow()->ActiveSelf() && !pBox->Check()->ActiveSelf() && pBox->EditButton()->Interactable();
}

class DollEditPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene.UseFixtureAssets();
        scene.Start(scene.assets.Record(Doll::Gender::Female));
    }
    EditorTestScene scene;
};

TEST_F(DollEditPanelTest, TheSkinPanelOpensAtStartWithTheDollsSkinSelected) {
    EXPECT_EQ(scene.manager->CurrentPanel(), scene.skin);
    EXPECT_TRUE(scene.skin->IsActive());
    auto buttons = scene.Buttons(*scene.skin);
    ASSERT_EQ(buttons.size(), 2u);  // F1 and F2; the male skin is filtered out
    EXPECT_TRUE(Selected(buttons[0]));
    EXPECT_TRUE(Unselected(buttons[1]));
    EXPECT_FALSE(scene.skin->CategoryButton()->Interactable());
}

TEST_F(DollEditPanelTest, OpeningAnotherPanelClosesTheOpenOneFirst) {
    scene.TapCategory("EyelashesCategory");
    EXPECT_EQ(scene.manager->CurrentPanel(), scene.eyelashes);
    EXPECT_FALSE(scene.skin->IsActive());
    // The panel's own list is empty straight after the tap, even though the objects stay in the
    // rows until the frame ends.
    EXPECT_TRUE(scene.skin->PanelButtonObjects().empty());
    EXPECT_TRUE(scene.skin->CategoryButton()->Interactable());
    EXPECT_FALSE(scene.eyelashes->CategoryButton()->Interactable());
    EXPECT_NE(scene.skin->CategoryImage()->GetSprite()->name.find("_unselected"), std::string::npos);
    // The leading underscore matters: "_selected" does not occur inside "_unselected", whereas a
    // bare "selected" would.
    EXPECT_NE(scene.eyelashes->CategoryImage()->GetSprite()->name.find("_selected"), std::string::npos);
    EXPECT_EQ(scene.eyelashes->CategoryImage()->GetSprite()->name.find("_unselected"), std::string::npos);
    scene.RunFrames(2);
    // The closed panel's buttons are gone from the rows once the frame ended.
    EXPECT_EQ(scene.Buttons(*scene.eyelashes).size(), 2u);
}

TEST_F(DollEditPanelTest, AClickMovesTheSelectionAndAppliesTheFeature) {
    auto buttons = scene.Buttons(*scene.skin);
    scene.Tap(*buttons[1]->Button());
    EXPECT_TRUE(Unselected(buttons[0]));
    EXPECT_TRUE(Selected(buttons[1]));
    EXPECT_EQ(scene.manager->CurrentDoll()->Skin().Get(), scene.assets.skins[1].get());
    // The selected button takes no second click; the strip is not rebuilt.
    const auto before = scene.skin->PanelButtonObjects();
    scene.Tap(*buttons[1]->Button());
    // A rebuilt strip would hold new objects, so an equal list shows the old ones were kept.
    EXPECT_EQ(scene.skin->PanelButtonObjects(), before);
    EXPECT_TRUE(Selected(buttons[1]));
}

// Makes skins "skin-0", "skin-1" and so on. Those whose index is in pMale are for male dolls
// alone, the rest for female dolls alone.
std::vector<std::shared_ptr<SkinScriptableObject>> ManySkins(int pCount, std::initializer_list<int> pMale = {}) {
    std::vector<std::shared_ptr<SkinScriptableObject>> skins;
    for (int i = 0; i < pCount; ++i) {
        const bool male = std::find(pMale.begin(), pMale.end(), i) != pMale.end();
        auto skin = std::make_shared<SkinScriptableObject>();
        skin->SetScriptableID("skin-" + std::to_string(i));
        skin->SetFemaleObject(!male);
        skin->SetMaleObject(male);
        skins.push_back(skin);
    }
    return skins;
}

TEST(DollEditPanelScroll, ReopeningAPanelRestoresItsScrollPositionAtTheEndOfTheFrame) {
    EditorTestScene scene;
    scene.UseFixtureAssets();
    // Set after the fixture assets, whose skins it replaces, and before the start, which builds
    // the buttons. With 24 skins the strip is long enough to scroll.
    scene.skin->SetSkinList(ManySkins(24));
    Doll record = scene.assets.Record(Doll::Gender::Female);
    // The fixture's skin is no longer in the list, so the record has to name one that is.
    record.SetSkinID("skin-0");
    scene.Start(record);
    scene.skin->ScrollView()->SetHorizontalNormalizedPosition(0.7f);
    scene.TapCategory("EyebrowsCategory");
    scene.RunFrames(1);
    scene.TapCategory("SkinCategory");
    // The remembered amount is known right after the tap; the view itself is checked a frame
    // later, when it has been applied.
    EXPECT_FLOAT_EQ(scene.skin->CurrentScrollAmount(), 0.7f);
    scene.RunFrames(1);
    EXPECT_FLOAT_EQ(scene.skin->ScrollView()->HorizontalNormalizedPosition(), 0.7f);
    // A panel opened for the first time starts at the left end.
    scene.TapCategory("MouthCategory");
    scene.RunFrames(1);
    EXPECT_FLOAT_EQ(scene.mouth->ScrollView()->HorizontalNormalizedPosition(), 0);
}

TEST_F(DollEditPanelTest, TheColourButtonAndItsTutorialFollowTheSelectedFeature) {
    // This is the style the doll wears, so opening the eyebrows panel finds a colourable feature
    // selected.
    scene.assets.styles[0]->SetColoreable(true);
    engine::GameObject* colourButton = scene.Find("EditorCanvas/ColorButton");
    engine::GameObject* tutorial = scene.Find("OverlayCanvas/ColorTutorialScreen");
    EXPECT_FALSE(colourButton->ActiveSelf());
    scene.TapCategory("EyebrowsCategory");
    EXPECT_TRUE(colourButton->ActiveSelf());
    EXPECT_TRUE(tutorial->ActiveSelf());
    EXPECT_EQ(engine::PreferenceStore::Shared().GetString(DollCreatorManager::DONE_COLOR_TUTORIAL_KEY), "true");
    scene.manager->EndColorTutorial();
    scene.TapCategory("EyelashesCategory");
    EXPECT_FALSE(colourButton->ActiveSelf());
    scene.TapCategory("EyebrowsCategory");
    EXPECT_TRUE(colourButton->ActiveSelf());
    // The tutorial was marked as seen on the first opening, so the second one brings back the
    // button alone.
    EXPECT_FALSE(tutorial->ActiveSelf());
}

TEST(DollEditPanelBuild, ButtonsFollowTheGenderFilterInRunsOfTheScreenWidth) {
    EditorTestScene scene;
    // Twelve female skins, two male ones between them.
    auto skins = ManySkins(14, {3, 9});
    scene.UseFixtureAssets();
    scene.skin->SetSkinList(skins);
    Doll record = scene.assets.Record(Doll::Gender::Female);
    record.SetSkinID("skin-0");
    scene.Start(record);
    auto buttons = scene.Buttons(*scene.skin);
    ASSERT_EQ(buttons.size(), 12u);
    engine::GameObject* rowOne = scene.Find("EditorCanvas/PanelStrip/OneColorView/ButtonsScrollView/Content/RowOne");
    for (size_t i = 0; i < buttons.size(); ++i) {
        SCOPED_TRACE(i);
        // Buttons go in runs of four, alternating between the rows: 0 to 3 in the first, 4 to 7 in
        // the second, 8 to 11 in the first again.
        const bool firstRow = (i / 4) % 2 == 0;
        EXPECT_EQ(buttons[i]->GetGameObject().Parent() == rowOne, firstRow);
        EXPECT_NE(buttons[i]->EditButton()->DollEditFeature(), skins[3]);
        EXPECT_NE(buttons[i]->EditButton()->DollEditFeature(), skins[9]);
    }
    // Two of the three runs land in the first row, which makes 8 of the 12 buttons.
    EXPECT_EQ(scene.skin->ButtonsOnTop(), 8);
    EXPECT_FLOAT_EQ(scene.skin->Scrolling()->ButtonsOnTop(), 8);
}

TEST(DollEditPanelBuild, TallScreensTightenTheRowsAndMaleDollsGetTheirCategoryIcons) {
    for (bool tall : {false, true}) {
        SCOPED_TRACE(tall);
        EditorTestScene scene(1080, tall ? 2340 : 1920);
        // Forced before the start, when the panels lay out their rows.
        TallScreen::Force(tall);
        scene.UseFixtureAssets();
        scene.Start(scene.assets.Record(Doll::Gender::Male));
        engine::HorizontalLayoutGroup* row = scene.skin->LayoutOne();
        EXPECT_FLOAT_EQ(row->Spacing(), tall ? 16 : 55);
        EXPECT_EQ(row->Padding().left, tall ? -40 : -99);
        // The fixture catalogue has a single male skin; the two female ones are filtered out.
        EXPECT_EQ(scene.Buttons(*scene.skin).size(), 1u);
        // The skin panel is open with its male icon; closed, it shows the male unselected one.
        scene.TapCategory("EyesCategory");
        const auto& sprite = scene.skin->CategoryImage()->GetSprite();
        ASSERT_NE(sprite, nullptr);
        EXPECT_NE(sprite->name.find("male_unselected"), std::string::npos);
        // "female_unselected" also contains "male_unselected", so the check above would pass on
        // the wrong icon without this one.
        EXPECT_EQ(sprite->name.find("female"), std::string::npos);
        TallScreen::Clear();
    }
}

}  // namespace
}  // namespace figurio

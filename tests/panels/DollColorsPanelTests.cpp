/*
 * Tests the colour view of the doll editor: the layout figures taken from the screen's ratio,
 * which colours are offered and marked, where a choice is stored, and how the view is left,
 * scrolled, paged and spaced. The first two tests need no fixture; the others build their scene
 * with Start, which has to come first because the helpers work on that scene. Control runs as a
 * user's would: tap a category, open the colours from it, tap a button, then read the doll or the
 * panel. The view remembers the panel it came from, so the order of taps decides what it shows.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "editor/EditorTestScene.h"
#include "editor/ScrollingSystem.h"
#include "editor/TallScreen.h"

namespace figurio {
namespace {

using test::EditorTestScene;

// The ratio is height over width: 1920 / 1080 is 1.778, 2160 / 1080 is 2 and 2340 / 1080 is 2.167.
// The expected spacings lie on one falling line, about 196.1 less for each 1 added to the ratio:
// from 1.778 to 2 is 0.222, which takes 43.58 off 79.998 and leaves 36.42.
TEST(DollColorsPanelMetrics, TwoColourRowsFollowTheScreenRatio) {
    const struct {
        int width;
        int height;
        int padding;
        float spacing;
    } cases[] = {{1080, 1920, -50, 79.998f}, {1080, 2340, -60, 3.738f}, {1080, 2160, -56, 36.421f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        // Both numbers become floats before the division; in whole numbers 1920 / 1080 would be 1,
        // and the other two cases would both be 2.
        const float ratio = static_cast<float>(c.height) / static_cast<float>(c.width);
        EXPECT_EQ(DollColorsPanel::GetDualPaddingValue(ratio), c.padding);
        EXPECT_NEAR(DollColorsPanel::GetDualSpacingValue(ratio), c.spacing, 0.001f);
    }
}

// The ratio here is 1.333. The padding is zero, but the spacing stays on the line of the test
// above: 0.444 below the ratio of a 1080 x 1920 screen adds 87.16 to 79.998, which gives 167.15.
// The values are read from the built rows, so this also shows that opening the view applies the
// metrics.
TEST(DollColorsPanelMetrics, ARatioBelowOneAndAHalfTakesNoPaddingButTheFormulasSpacing) {
    EditorTestScene scene(1536, 2048);
    scene.UseFixtureAssets();
    scene.Start(scene.assets.Record(Doll::Gender::Female));
    scene.TapCategory("EyesCategory");
    scene.eyes->OpenColorsForHeterochromia();
    for (const char* row : {"TopRow", "BottomRow"}) {
        SCOPED_TRACE(row);
        auto* layout = scene.Find(std::string("EditorCanvas/PanelStrip/DualColorView/") + row + "/Content/Row")
                           ->GetComponent<engine::HorizontalLayoutGroup>();
        EXPECT_EQ(layout->Padding().left, 0);
        EXPECT_EQ(layout->Padding().right, 0);
        EXPECT_NEAR(layout->Spacing(), 167.153f, 0.001f);
    }
}

// Start makes the scene, because each test chooses its own doll and screen. The other helpers
// dereference the scene and need Start before them.
class DollColorsPanelTest : public ::testing::Test {
protected:
    void Start(Doll::Gender pGender, int pWidth = 1080, int pHeight = 1920) {
        // The new scene is built before the assignment frees the old one, so a test that calls
        // Start again has to reset the scene first.
        scene = std::make_unique<EditorTestScene>(pWidth, pHeight);
        scene->UseFixtureAssets();
        scene->Start(scene->assets.Record(pGender));
    }
    // Opens the view with the eyebrows as its origin. The category is tapped first because the
    // panel current at the call becomes the origin; with the view already open,
    // InitializeColorPanel goes back instead.
    void OpenFromEyebrows() {
        scene->TapCategory("EyebrowsCategory");
        scene->colors->InitializeColorPanel();
    }
    // Lists the features behind the buttons in button order. Raw pointers make the comparison one
    // of identity, so an equal copy does not pass for the catalogue's own object.
    std::vector<const DollFeatureScriptableObject*> Shown() {
        std::vector<const DollFeatureScriptableObject*> shown;
        for (DollButtonBox* box : scene->Buttons(*scene->colors)) {
            shown.push_back(box->EditButton()->DollEditFeature().get());
        }
        return shown;
    }
    bool Marked(const DollButtonBox* pBox) { return pBox->Check()->ActiveSelf(); }

    std::unique_ptr<EditorTestScene> scene;
};

// Colours 0 and 1 belong to the female doll's skin and 4 to every skin, so 2 and 3 must be left
// out and the list's order kept.
TEST_F(DollColorsPanelTest, EyebrowColoursAreThoseOfTheSkinPlusTheOnesForEverySkin) {
    Start(Doll::Gender::Female);
    OpenFromEyebrows();
    EXPECT_EQ(scene->manager->CurrentPanel(), scene->colors);
    EXPECT_EQ(scene->colors->OriginPanel(), scene->eyebrows);
    EXPECT_EQ(scene->colors->Title(), "Pick a Color");
    const auto& colours = scene->assets.colors;
    EXPECT_EQ(Shown(), (std::vector<const DollFeatureScriptableObject*>{colours[0].get(), colours[1].get(), colours[4].get()}));

    // A choice goes to the eyebrows, which store and draw it.
    scene->Tap(*scene->ButtonFor(*scene->colors, colours[1].get())->Button());
    EXPECT_EQ(scene->manager->CurrentDoll()->EyebrowsColor().Get(), colours[1].get());
    EXPECT_TRUE(Marked(scene->ButtonFor(*scene->colors, colours[1].get())));
}

// The view opens with the doll's own colour marked, and only it; a colour chosen since is the
// one marked when the view opens again.
TEST_F(DollColorsPanelTest, EyebrowColoursOpenWithTheDollsColourMarked) {
    // The second value is the index of the doll's colour. It has to be one that the doll is
    // offered, or there would be no button to mark.
    for (const auto& [gender, current] : {std::pair{Doll::Gender::Female, 0}, std::pair{Doll::Gender::Male, 4}}) {
        SCOPED_TRACE(int(gender));
        // One editor scene at a time: the old one goes before the next is made.
        scene.reset();
        Start(gender);
        const auto& colours = scene->assets.colors;
        // The doll holds its own copy of the colour, as a doll read from a record does.
        scene->manager->CurrentDoll()->SetEyebrowsColor(
            std::make_shared<EyebrowsColorScriptableObject>(*colours[size_t(current)]));
        OpenFromEyebrows();
        // Collects all marked buttons, so an extra mark fails as surely as a missing one. It asks
        // for the buttons at each call and so still works after the view has been reopened.
        auto markedOnes = [&] {
            std::vector<const DollFeatureScriptableObject*> marked;
            for (DollButtonBox* box : scene->Buttons(*scene->colors)) {
                if (Marked(box)) marked.push_back(box->EditButton()->DollEditFeature().get());
            }
            return marked;
        };
        EXPECT_EQ(markedOnes(), (std::vector<const DollFeatureScriptableObject*>{colours[size_t(current)].get()}));
        // The fixture's male skin is offered only the colour for every skin.
        if (gender == Doll::Gender::Male) continue;
        DollButtonBox* other = scene->ButtonFor(*scene->colors, colours[1].get());
        ASSERT_NE(other, nullptr);
        scene->Tap(*other->Button());
        EXPECT_EQ(markedOnes(), (std::vector<const DollFeatureScriptableObject*>{colours[1].get()}));
        // With the view open this call returns to the eyebrows, so the mark checked below is that
        // of a fresh opening.
        scene->colors->InitializeColorPanel();
        OpenFromEyebrows();
        EXPECT_EQ(markedOnes(), (std::vector<const DollFeatureScriptableObject*>{colours[1].get()}));
    }
}

// Without colour 1 the female doll is offered 0, 2, 3, 4, 5, 6 and 7. The runs of four are cut
// after the filter, so row one holds 0, 2, 3 and 4; cutting first would leave it with three.
TEST_F(DollColorsPanelTest, GenderFilteredEntriesLeaveNoGapInTheRunsOfFour) {
    Start(Doll::Gender::Female);
    // Eight colours for every skin; the second is for male dolls only.
    std::vector<std::shared_ptr<EyebrowsColorScriptableObject>> colours;
    for (int i = 0; i < 8; ++i) {
        auto colour = std::make_shared<EyebrowsColorScriptableObject>();
        colour->SetScriptableID("brow-" + std::to_string(i));
        colour->SetFemaleObject(i != 1);
        colour->SetMaleObject(true);
        colours.push_back(colour);
    }
    scene->eyebrows->SetEyebrowsColorsList(colours);
    OpenFromEyebrows();
    auto boxes = scene->Buttons(*scene->colors);
    ASSERT_EQ(boxes.size(), 7u);
    EXPECT_EQ(boxes[1]->EditButton()->DollEditFeature(), colours[2]);
    engine::GameObject* rowOne = scene->Find("EditorCanvas/PanelStrip/OneColorView/ButtonsScrollView/Content/RowOne");
    for (size_t i = 0; i < boxes.size(); ++i) {
        SCOPED_TRACE(i);
        // One equality covers both directions: the first four boxes must be in row one and the
        // later ones must not.
        EXPECT_EQ(boxes[i]->GetGameObject().Parent() == rowOne, i < 4);
    }
}

TEST_F(DollColorsPanelTest, TheColourButtonWhileOpenReturnsToTheOriginAsTheBackButtonDoes) {
    Start(Doll::Gender::Female);
    for (bool viaBackButton : {false, true}) {
        SCOPED_TRACE(viaBackButton);
        OpenFromEyebrows();
        // Unless the title shows here, finding it hidden later would prove nothing.
        ASSERT_TRUE(scene->Find("EditorCanvas/ColorText")->ActiveSelf());
        if (viaBackButton) {
            scene->Tap(*scene->Find("EditorCanvas/ColorText/BackButton"));
        } else {
            scene->colors->InitializeColorPanel();
        }
        EXPECT_EQ(scene->manager->CurrentPanel(), scene->eyebrows);
        EXPECT_TRUE(scene->eyebrows->IsActive());
        EXPECT_FALSE(scene->colors->IsActive());
        EXPECT_FALSE(scene->Find("EditorCanvas/ColorText")->ActiveSelf());
        EXPECT_TRUE(scene->Find("EditorCanvas/CategoryRow")->ActiveSelf());
        scene->RunFrames(1);
    }
}

// The scroll place is kept per origin. Leaving at 0.6 stores it under the eyebrows; coming from
// the eyes must not pick it up, so the position there is still 0 after the frame in which a
// restore would show.
TEST_F(DollColorsPanelTest, EachOriginReopensWhereItWasLeftAndEyesStartAtTheLeft) {
    Start(Doll::Gender::Female);
    std::vector<std::shared_ptr<EyebrowsColorScriptableObject>> colours;
    for (int i = 0; i < 24; ++i) {
        colours.push_back(std::make_shared<EyebrowsColorScriptableObject>());
        colours.back()->SetScriptableID("brow-" + std::to_string(i));
    }
    scene->eyebrows->SetEyebrowsColorsList(colours);
    OpenFromEyebrows();
    scene->RunFrames(1);
    scene->colors->ScrollView()->SetHorizontalNormalizedPosition(0.6f);
    scene->TapCategory("SkinCategory");
    EXPECT_FLOAT_EQ(scene->colors->ScrollMemoryOf(scene->eyebrows).main, 0.6f);
    OpenFromEyebrows();
    // The stored place is applied a frame late: the view stands at 0 right after opening and at
    // 0.6 once the next frame has run.
    EXPECT_FLOAT_EQ(scene->colors->ScrollView()->HorizontalNormalizedPosition(), 0);
    scene->RunFrames(1);
    EXPECT_FLOAT_EQ(scene->colors->ScrollView()->HorizontalNormalizedPosition(), 0.6f);
    scene->TapCategory("SkinCategory");

    scene->TapCategory("EyesCategory");
    scene->eyes->OpenColorsForEven();
    scene->RunFrames(1);
    EXPECT_FLOAT_EQ(scene->colors->ScrollView()->HorizontalNormalizedPosition(), 0);
}

// The Both choice opens the single view for the two eyes together. The doll wears eyes[0], so that
// button starts out marked; the tap moves the mark to eyes[1] and writes that colour to the left
// and the right eye.
TEST_F(DollColorsPanelTest, OneEyeColourMarksTheDollsEyesAndSetsBothSides) {
    Start(Doll::Gender::Female);
    scene->TapCategory("EyesCategory");
    EXPECT_TRUE(scene->Find("EditorCanvas/PanelStrip/EyesTypeSelectPanel")->ActiveSelf());
    scene->Tap(*scene->Find("EditorCanvas/PanelStrip/EyesTypeSelectPanel/Both/Button"));
    EXPECT_FALSE(scene->Find("EditorCanvas/PanelStrip/EyesTypeSelectPanel")->ActiveSelf());
    EXPECT_EQ(scene->colors->Title(), "Pick a Color!");
    const auto& eyes = scene->assets.eyes;
    DollButtonBox* blue = scene->ButtonFor(*scene->colors, eyes[0].get());
    ASSERT_NE(blue, nullptr);
    EXPECT_TRUE(Marked(blue));
    EXPECT_EQ(scene->colors->PreviousSelectedDualTop(), blue);
    DollButtonBox* green = scene->ButtonFor(*scene->colors, eyes[1].get());
    scene->Tap(*green->Button());
    EXPECT_FALSE(Marked(blue));
    EXPECT_TRUE(Marked(green));
    EXPECT_EQ(scene->manager->CurrentDoll()->LeftEye().Get(), eyes[1].get());
    EXPECT_EQ(scene->manager->CurrentDoll()->RightEye().Get(), eyes[1].get());
}

// The top row sets the left eye and the bottom row the right. Different places are tapped, 1 above
// and 2 below, so a colour or mark that crossed between the rows would be seen.
TEST_F(DollColorsPanelTest, TwoEyeColoursUseTwoRowsWhoseMarksAreIndependent) {
    Start(Doll::Gender::Female);
    scene->TapCategory("EyesCategory");
    scene->Tap(*scene->Find("EditorCanvas/PanelStrip/EyesTypeSelectPanel/Each/Button"));
    EXPECT_TRUE(scene->eyes->Heterochromia());
    EXPECT_EQ(scene->colors->Title(), "Pick 2 Colors!");
    EXPECT_TRUE(scene->Find("EditorCanvas/PanelStrip/DualColorView")->ActiveSelf());
    EXPECT_FALSE(scene->Find("EditorCanvas/PanelStrip/OneColorView")->ActiveSelf());
    engine::GameObject* top = scene->Find("EditorCanvas/PanelStrip/DualColorView/TopRow/Content/Row");
    engine::GameObject* bottom = scene->Find("EditorCanvas/PanelStrip/DualColorView/BottomRow/Content/Row");
    ASSERT_EQ(top->ChildCount(), 3u);
    ASSERT_EQ(bottom->ChildCount(), 3u);
    auto box = [](engine::GameObject* pRow, size_t pIndex) { return pRow->GetChild(pIndex)->GetComponent<DollButtonBox>(); };
    // The dual rows take the ratio metrics of a 1080 x 1920 screen.
    auto* layout = top->GetComponent<engine::HorizontalLayoutGroup>();
    EXPECT_EQ(layout->Padding().left, -50);
    EXPECT_NEAR(layout->Spacing(), 79.998f, 0.001f);

    scene->Tap(*box(top, 1)->Button());
    scene->Tap(*box(bottom, 2)->Button());
    EXPECT_EQ(scene->manager->CurrentDoll()->LeftEye().Get(), scene->assets.eyes[1].get());
    EXPECT_EQ(scene->manager->CurrentDoll()->RightEye().Get(), scene->assets.eyes[2].get());
    EXPECT_TRUE(Marked(box(top, 1)));
    EXPECT_TRUE(Marked(box(bottom, 2)));
    EXPECT_FALSE(Marked(box(top, 0)));
    EXPECT_FALSE(Marked(box(bottom, 0)));
    // The eyes slot itself stays as it was.
    EXPECT_EQ(scene->manager->CurrentDoll()->Eyes().Get(), scene->assets.eyes[0].get());
}

// Three buttons fill a screen, so the pages are the count over three, rounded up: 4 gives 2 and 14
// gives 5. The next arrow then takes one tap less than there are pages, four for 14 colours. Two
// screen shapes are tried because padding and spacing depend on the ratio.
TEST_F(DollColorsPanelTest, TwoColourRowsPageByWholeScreensOfThreeWithTheirOwnArrows) {
    const struct {
        int colours;
        int pages;
    } cases[] = {{3, 1}, {4, 2}, {14, 5}};
    for (const auto& [width, height] : {std::pair{1080, 1920}, std::pair{1080, 2340}}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.colours << " colours at " << width << "x" << height);
            Start(Doll::Gender::Female, width, height);
            std::vector<std::shared_ptr<EyesScriptableObject>> eyes;
            for (int i = 0; i < c.colours; ++i) {
                eyes.push_back(std::make_shared<EyesScriptableObject>());
                eyes.back()->SetScriptableID("eye-" + std::to_string(i));
                eyes.back()->SetFemaleObject(true);
            }
            scene->eyes->SetEyesList(eyes);
            scene->TapCategory("EyesCategory");
            scene->Tap(*scene->Find("EditorCanvas/PanelStrip/EyesTypeSelectPanel/Each/Button"));
            scene->RunFrames(2);
            engine::GameObject* row = scene->Find("EditorCanvas/PanelStrip/DualColorView/TopRow/Content/Row");
            // The reference is held while the row pages, so the row must keep its button objects
            // through the taps on the arrow.
            const engine::GameObject& last = *row->GetChild(row->ChildCount() - 1);
            const std::string view = "EditorCanvas/PanelStrip/DualColorView/TopRow";
            engine::GameObject* next = scene->Find("EditorCanvas/PanelStrip/DualColorView/TopNextArrow");
            engine::GameObject* bottomNext = scene->Find("EditorCanvas/PanelStrip/DualColorView/BottomNextArrow");
            EXPECT_EQ(scene->WhollyShownIn(last, view), c.pages == 1);
            EXPECT_EQ(scene->PageUntilGone(*next), c.pages - 1);
            EXPECT_TRUE(scene->WhollyShownIn(last, view));
            // The bottom row keeps its own page and arrows.
            EXPECT_EQ(bottomNext->ActiveSelf(), c.pages > 1);
            scene.reset();
        }
    }
}

// Spacing 30 and padding -7 differ from the presets, to show what opening changes. On a tall
// screen it sets spacing 16 and left padding -40, and FixButtonsFour then sets spacing 44.
// Otherwise the spacing becomes 55 and stays so, and the padding keeps its -7.
TEST_F(DollColorsPanelTest, TallScreenPresetsApplyOnlyOnTallScreensAndLeavingResetsTheSpacing) {
    for (bool tall : {false, true}) {
        SCOPED_TRACE(tall);
        Start(Doll::Gender::Female, 1080, tall ? 2340 : 1920);
        TallScreen::Force(tall);
        scene->TapCategory("SkinCategory");
        scene->colors->LayoutOne()->SetSpacing(30);
        scene->colors->LayoutOne()->SetPadding({-7, -7, 0, 0});
        OpenFromEyebrows();
        EXPECT_FLOAT_EQ(scene->colors->LayoutOne()->Spacing(), tall ? 16 : 55);
        EXPECT_EQ(scene->colors->LayoutOne()->Padding().left, tall ? -40 : -7);
        scene->colors->FixButtonsFour();
        EXPECT_FLOAT_EQ(scene->colors->LayoutOne()->Spacing(), tall ? 44 : 55);
        scene->TapCategory("SkinCategory");
        // Force and Clear are static calls tied to no scene, so each round clears the forced
        // answer before the next scene or test can meet it.
        TallScreen::Clear();
        scene.reset();
    }
}

}  // namespace
}  // namespace figurio

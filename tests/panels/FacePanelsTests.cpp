/*
 * Runs the face panels of the doll editor (eyes, eyelashes, eyebrows, mouth, with skin as the
 * trigger for colour fixes) inside a test scene and checks both the doll data and the images on
 * the canvas. A test loads the fixture assets, starts the scene from a male or female record, then
 * acts through a panel method or a simulated tap. The outcome is read back from the current doll,
 * the layer images and the active state of scene objects. The expected values lean on the order of
 * the fixture lists, so reordering those assets shifts what the indices below mean.
 */
#include <gtest/gtest.h>

#include <functional>

#include "editor/EditorTestScene.h"
#include "panels/DollMouthButton.h"

namespace figurio {
namespace {

using test::EditorTestScene;

// Assets hold some colours as Color32 while images report float colours, so these are converted
// before the comparison.
engine::Color ColorOf(engine::Color32 pColour) { return pColour.ToColor(); }
// Alpha is not compared, so a layer with the right tint but a different opacity still passes.
void ExpectColor(engine::Color pActual, engine::Color pExpected) {
    EXPECT_FLOAT_EQ(pActual.r, pExpected.r);
    EXPECT_FLOAT_EQ(pActual.g, pExpected.g);
    EXPECT_FLOAT_EQ(pActual.b, pExpected.b);
}

// Fixture with one scene per test, since googletest builds a new fixture object for each. Start
// has to run before CurrentDoll or any panel is used, and it loads the assets first because the
// starting record is made from them.
class FacePanelsTest : public ::testing::Test {
protected:
    void Start(Doll::Gender pGender) {
        scene.UseFixtureAssets();
        scene.Start(scene.assets.Record(pGender));
    }
    // Asks the manager again on each call, so checks made after a change read the doll that is
    // current at that moment.
    DollScriptableObject& CurrentDoll() { return *scene.manager->CurrentDoll(); }
    EditorTestScene scene;
};

TEST_F(FacePanelsTest, MaleEyesTintTheirShadowsWithTheOutlineAndFemaleEyesHaveNone) {
    Start(Doll::Gender::Male);
    const auto& blue = *scene.assets.eyes[0];
    for (auto side : {DollEyesPanel::EyesSide::Left, DollEyesPanel::EyesSide::Right}) {
        // A fatal assert, because the next lines dereference the shadow image.
        ASSERT_NE(scene.eyes->ShadowsImage(side), nullptr);
        EXPECT_NE(scene.eyes->ShadowsImage(side)->GetGameObject().Name().find("Male"), std::string::npos);
        ExpectColor(scene.eyes->ShadowsImage(side)->GetColor(), ColorOf(blue.OutlineColor()));
        ExpectColor(scene.eyes->BaseImage(side)->GetColor(), ColorOf(blue.BaseColor()));
    }
    EXPECT_TRUE(scene.Find("EditorCanvas/StageHolder/Stage/CharacterPic/EyesMale")->ActiveSelf());
    EXPECT_FALSE(scene.Find("EditorCanvas/StageHolder/Stage/CharacterPic/EyesFemale")->ActiveSelf());

    // The female half gets a scene of its own, since the fixture's scene has already been started
    // with a male record.
    EditorTestScene female;
    female.UseFixtureAssets();
    female.Start(female.assets.Record(Doll::Gender::Female));
    // Female eyes have no shadow image at all, so code that tints shadows has to accept null here.
    EXPECT_EQ(female.eyes->ShadowsImage(DollEyesPanel::EyesSide::Left), nullptr);
    EXPECT_NE(female.eyes->BaseImage(DollEyesPanel::EyesSide::Left)->GetGameObject().Name().find("Female"), std::string::npos);
}

TEST_F(FacePanelsTest, OneColourSetsBothEyesAndTwoColoursEachSideButNeverTheEyesSlot) {
    Start(Doll::Gender::Female);
    const auto& green = scene.assets.eyes[1];
    const auto& brown = scene.assets.eyes[2];
    scene.eyes->ChangeEyesColor(green, DollEyesPanel::EyesSide::Both);
    EXPECT_EQ(CurrentDoll().LeftEye().Get(), green.get());
    EXPECT_EQ(CurrentDoll().RightEye().Get(), green.get());
    // The Eyes slot still holds the starting asset 0 after both sides went to green, so the two
    // sides are stored apart from it.
    EXPECT_EQ(CurrentDoll().Eyes().Get(), scene.assets.eyes[0].get());

    // Changing one side must leave the other alone: the left stays green (asset 1) while the right
    // becomes brown (asset 2), in the doll and in the images.
    scene.eyes->ChangeEyesColor(brown, DollEyesPanel::EyesSide::Right);
    EXPECT_EQ(CurrentDoll().LeftEye().Get(), green.get());
    EXPECT_EQ(CurrentDoll().RightEye().Get(), brown.get());
    ExpectColor(scene.eyes->BaseImage(DollEyesPanel::EyesSide::Left)->GetColor(), ColorOf(green->BaseColor()));
    ExpectColor(scene.eyes->BaseImage(DollEyesPanel::EyesSide::Right)->GetColor(), ColorOf(brown->BaseColor()));
}

TEST_F(FacePanelsTest, EyelashesWithoutAPictureAreNotDrawn) {
    Start(Doll::Gender::Female);
    engine::Image* layer = scene.eyelashes->EyelashesImage();
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(layer->Enabled());
    EXPECT_EQ(layer->GetSprite(), scene.assets.eyelashes[1]->EyelashesSprite().Get());
    scene.TapCategory("EyelashesCategory");
    auto buttons = scene.Buttons(*scene.eyelashes);
    ASSERT_EQ(buttons.size(), 2u);
    // The first button carries eyelashes asset 0, the one without a picture. The choice is stored
    // on the doll, but the layer is switched off instead of being drawn with no sprite.
    scene.Tap(*buttons[0]->Button());
    EXPECT_FALSE(layer->Enabled());
    EXPECT_EQ(CurrentDoll().Eyelashes().Get(), scene.assets.eyelashes[0].get());
    // Loading null keeps the doll's last eyelashes and leaves the layer off.
    scene.eyelashes->LoadFeature(nullptr);
    EXPECT_FALSE(layer->Enabled());
    EXPECT_EQ(CurrentDoll().Eyelashes().Get(), scene.assets.eyelashes[0].get());
}

TEST_F(FacePanelsTest, ASkinChangeMovesEyebrowColourAndMouthToTheSameVariantOfTheNewSkin) {
    Start(Doll::Gender::Female);
    // The dark brows and the grin are the second variants of skin F1.
    scene.eyebrows->ChangeEyebrowsColor(scene.assets.colors[1]);
    scene.mouth->LoadFeature(scene.assets.mouths[1]);
    // The counters are zero-based positions among the variants of the current skin, so 1 is the
    // second variant.
    EXPECT_EQ(scene.eyebrows->ColorCounter(), 1);
    EXPECT_EQ(scene.mouth->MouthCounter(), 1);

    auto buttons = scene.Buttons(*scene.skin);
    scene.Tap(*buttons[1]->Button());  // skin F2
    // The position carries over to the new skin: variant 1 of F1 is list entry 1, and variant 1 of
    // F2 is list entry 3, for colours and mouths alike.
    EXPECT_EQ(CurrentDoll().EyebrowsColor().Get(), scene.assets.colors[3].get());
    EXPECT_EQ(CurrentDoll().Mouth().Get(), scene.assets.mouths[3].get());
    EXPECT_EQ(scene.mouth->FemaleMouthImage()->GetSprite(), scene.assets.mouths[3]->MouthSprite().Get());
    engine::Image* hairs = scene.eyebrows->LayerInUse(0);
    ExpectColor(hairs->GetColor(), ColorOf(scene.assets.colors[3]->EyebrowsHairColor()));
}

TEST_F(FacePanelsTest, AColourThatFitsTheNewSkinStaysAndAnAllSkinsAssetMetFirstIsTaken) {
    Start(Doll::Gender::Female);
    // Colours that fit every skin: "any" fits F1 and F2 alike, so a skin change keeps nothing
    // from the list order; make F1 light fit F2 too.
    scene.assets.colors[0]->SetCompatibleSkins({scene.assets.skins[0], scene.assets.skins[1]});
    scene.eyebrows->ChangeEyebrowsColor(scene.assets.colors[0]);
    // The chosen colour now lists F2 as well, so it is kept and not swapped for another F2 colour.
    scene.Tap(*scene.Buttons(*scene.skin)[1]->Button());
    EXPECT_EQ(CurrentDoll().EyebrowsColor().Get(), scene.assets.colors[0].get());

    // A mouth list that starts with an all-skins mouth: the fix takes it.
    auto anyMouth = std::make_shared<MouthScriptableObject>();
    anyMouth->SetScriptableID("id-any-mouth");
    auto mouths = scene.assets.mouths;
    mouths.insert(mouths.begin(), anyMouth);
    // The lambda owns a copy of the list, so the panel can call it at any later time. The new
    // mouth has no compatible skins set, which counts as fitting all of them.
    scene.mouth->SetListReloader([mouths] { return mouths; });
    scene.Tap(*scene.Buttons(*scene.skin)[0]->Button());
    EXPECT_EQ(CurrentDoll().Mouth().Get(), anyMouth.get());
}

TEST_F(FacePanelsTest, MaleMouthsShowTheirDetailInTheSkinsMouthColoursAndAreRecolouredOnASkinChange) {
    Start(Doll::Gender::Male);
    // Mouth colours come from the skin, not the mouth; entry 2 belongs to the male skin, skins[2].
    const auto& colours = *scene.assets.mouthColors[2];
    EXPECT_TRUE(scene.Find("EditorCanvas/StageHolder/Stage/CharacterPic/MaleMouthLayers")->ActiveSelf());
    EXPECT_FALSE(scene.Find("EditorCanvas/StageHolder/Stage/CharacterPic/FemaleMouthLayers")->ActiveSelf());
    ExpectColor(scene.mouth->MaleLayer(4)->GetColor(), colours.Main());
    ExpectColor(scene.mouth->MaleLayer(0)->GetColor(), colours.Darker());
    EXPECT_FALSE(scene.mouth->MaleLayer(5)->Enabled());  // "plain" has no black detail

    scene.TapCategory("MouthCategory");
    auto buttons = scene.Buttons(*scene.mouth);
    ASSERT_EQ(buttons.size(), 1u);
    // The scene hands out buttons by their base type, and the separate detail images exist only on
    // the mouth button.
    auto* detail = dynamic_cast<DollMouthButton*>(buttons[0]);
    ASSERT_NE(detail, nullptr);
    ExpectColor(detail->ButtonImage()->GetColor(), colours.Circle());
    ExpectColor(detail->Main()->GetColor(), colours.Main());
    ExpectColor(detail->Outlines()->GetColor(), colours.Outlines());
    EXPECT_EQ(detail->Main()->GetSprite(), scene.assets.mouths[4]->DetailMouthMain().Get());
    EXPECT_FALSE(detail->Black()->Enabled());

    // A mouth that lists no skins is recoloured after every skin change.
    auto other = std::make_shared<DollMouthColorScriptableObject>();
    other->SetMain({0.9f, 0.8f, 0.7f, 1});
    scene.assets.skins[2]->SetMouthColor(other);
    // Called directly, so the recolouring is checked without picking another skin. Only Main was
    // set on the new colours, hence the single check on layer 4.
    scene.manager->FixColors();
    ExpectColor(scene.mouth->MaleLayer(4)->GetColor(), other->Main());
}

TEST_F(FacePanelsTest, EyebrowRowsWidenWhileOpenAndMaleEyebrowPicturesShrink) {
    Start(Doll::Gender::Male);
    scene.TapCategory("EyebrowsCategory");
    EXPECT_FLOAT_EQ(scene.eyebrows->LayoutOne()->Spacing(), 120);
    auto buttons = scene.Buttons(*scene.eyebrows);
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_FLOAT_EQ(buttons[0]->Transform().SizeDelta().x, 400);
    EXPECT_FLOAT_EQ(buttons[0]->ButtonImage()->Transform().LocalScale().x, 0.75f);
    EXPECT_FALSE(scene.eyebrows->Scrolling()->DoCheck());
    // Opening another category closes the eyebrow row, and its spacing drops from 120 back to 55.
    scene.TapCategory("SkinCategory");
    EXPECT_FLOAT_EQ(scene.eyebrows->LayoutOne()->Spacing(), 55);
}

// Lists of pCount assets of a kind, all for both genders and every skin.
template <class T>
std::vector<std::shared_ptr<T>> ManyOf(int pCount) {
    std::vector<std::shared_ptr<T>> list;
    for (int i = 0; i < pCount; ++i) {
        auto asset = std::make_shared<T>();
        asset->SetObjectName("many_" + std::to_string(i));
        asset->SetScriptableID("id-many-" + std::to_string(i));
        asset->SetFemaleObject(true);
        asset->SetMaleObject(true);
        list.push_back(asset);
    }
    return list;
}

// The strips the issue found without arrows or unreachable: each pages by what it built,
// arrows included, though these panels do not count their top row or switch the arrows off,
// on the reference screen and on a tall one.
TEST(FaceStrips, EveryStripPagesToItsLastButtonByItsArrows) {
    // The counts must match the list sizes set below, or the button count assert fails.
    const struct {
        const char* category;
        int count;
        int pages;
    } strips[] = {{"EyelashesCategory", 7, 2}, {"EyebrowsCategory", 13, 4}, {"MouthCategory", 18, 3}};
    for (const auto& [width, height] : {std::pair{1080, 1920}, std::pair{1080, 2340}}) {
        for (const auto& strip : strips) {
            SCOPED_TRACE(testing::Message() << strip.category << " at " << width << "x" << height);
            // A new scene for each pairing, six in all, so no scroll position or open category
            // carries over.
            EditorTestScene scene(width, height);
            scene.UseFixtureAssets();
            scene.eyelashes->SetEyelashesList(ManyOf<EyelashesScriptableObject>(7));
            scene.eyebrows->SetEyebrowsStylesList(ManyOf<EyebrowsStyleScriptableObject>(13));
            const auto mouths = ManyOf<MouthScriptableObject>(18);
            scene.mouth->SetMouthsList(mouths);
            // The reloader returns the same 18 mouths, so a reload does not change the length of
            // the strip.
            scene.mouth->SetListReloader([mouths] { return mouths; });
            scene.Start(scene.assets.Record(Doll::Gender::Female));
            // The colour tutorial would cover the strip.
            scene.manager->SetDoneColorTutorial(true);
            scene.TapCategory(strip.category);
            scene.RunFrames(2);
            DollEditPanel* panel = scene.manager->CurrentPanel();
            // Fatal on a mismatch, which also keeps back() below from running on an empty list.
            ASSERT_EQ(static_cast<int>(scene.Buttons(*panel).size()), strip.count);
            const engine::GameObject& last = scene.Buttons(*panel).back()->GetGameObject();
            const std::string view = "EditorCanvas/PanelStrip/OneColorView/ButtonsScrollView";
            engine::GameObject* next = scene.Find("EditorCanvas/PanelStrip/OneColorView/NextArrow");
            // The last button must start out of view, otherwise paging to it would prove nothing.
            EXPECT_FALSE(scene.WhollyShownIn(last, view));
            EXPECT_GE(next->Transform().RectInCanvas().width, 120);
            EXPECT_GE(next->Transform().RectInCanvas().height, 120);
            // The first page needs no tap, so the expected count is one less than the pages: 13
            // eyebrow styles on 4 pages take 3.
            EXPECT_EQ(scene.PageUntilGone(*next), strip.pages - 1);
            EXPECT_TRUE(scene.WhollyShownIn(last, view));
            EXPECT_TRUE(scene.Find("EditorCanvas/PanelStrip/OneColorView/BackArrow")->ActiveSelf());
        }
    }
}

TEST_F(FacePanelsTest, UnknownIdsGiveNoAssetButStillSwitchTheGenderLayers) {
    Start(Doll::Gender::Female);
    // The scene started female, so the male layers checked below can be active only if the switch
    // happened from this line on, in the setter or during the failed lookups.
    CurrentDoll().SetDollGender(Doll::Gender::Male);
    EXPECT_EQ(scene.skin->GetFeatureFromID("no-such-id"), nullptr);
    EXPECT_EQ(scene.eyes->GetFeatureFromID("no-such-id"), nullptr);
    EXPECT_EQ(scene.eyebrows->GetEyebrowsColorFromID("no-such-id"), nullptr);
    EXPECT_TRUE(scene.Layer("CharacterPic/EyesWhiteMale")->GetGameObject().ActiveSelf());
    EXPECT_FALSE(scene.Layer("CharacterPic/EyesWhiteFemale")->GetGameObject().ActiveSelf());
    EXPECT_TRUE(scene.Find("EditorCanvas/StageHolder/Stage/CharacterPic/EyesMale")->ActiveSelf());
}

// Every choice a user makes reaches the doll through the one change path, whichever panel
// takes it: a feature button, a colour swatch, an eye colour.
TEST_F(FacePanelsTest, EveryChoiceChangesTheDollThroughTheOneChangePath) {
    Start(Doll::Gender::Female);
    const auto& assets = scene.assets;
    // Each entry pairs a name with an action and a check that the doll now holds the chosen asset.
    // An asset the doll already wears would make its check pass without any change; the female
    // doll starts with eyelashes 1, so entry 0 is picked here.
    const test::DollChoice choices[] = {
        {"skin", [&] { scene.skin->DoTask(assets.skins[1]); }, [&] { return CurrentDoll().Skin().Get() == assets.skins[1].get(); }},
        {"eyelashes", [&] { scene.eyelashes->DoTask(assets.eyelashes[0]); },
         [&] { return CurrentDoll().Eyelashes().Get() == assets.eyelashes[0].get(); }},
        {"eyebrow colour", [&] { scene.eyebrows->ChangeEyebrowsColor(assets.colors[0]); },
         [&] { return CurrentDoll().EyebrowsColor().Get() == assets.colors[0].get(); }},
        {"mouth", [&] { scene.mouth->DoTask(assets.mouths[3]); }, [&] { return CurrentDoll().Mouth().Get() == assets.mouths[3].get(); }},
        {"right eye", [&] { scene.eyes->ChangeEyesColor(assets.eyes[2], DollEyesPanel::EyesSide::Right); },
         [&] { return CurrentDoll().RightEye().Get() == assets.eyes[2].get(); }},
    };
    test::ExpectEachChoiceChangesTheDoll(*scene.manager, choices);
}

}  // namespace
}  // namespace figurio

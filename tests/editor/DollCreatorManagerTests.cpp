/*
 * Runs the whole editor scene on a doll record and checks how the manager opens, saves and leaves
 * it. Saving takes two steps: the manager asks for a screenshot under the doll's id, and the test
 * answers with a picture path, after which the record can be read back from the file manager.
 * Tutorial flags live in a preference store that outlasts a single scene, so tests that need a
 * tutorial change its flag before starting. Waits are counted in frames, 60 to a second.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "data/FileManager.h"
#include "editor/EditorTestScene.h"
#include "engine/platform/Guid.h"
#include "engine/resources/PreferenceStore.h"
#include "engine/ui/BackKeyTarget.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiBlur.h"

namespace figurio {
namespace {

using test::EditorTestScene;

class DollCreatorManagerTest : public ::testing::Test {
protected:
    // The assets go in before the scene starts, because the record's ids are looked up among them
    // as the doll opens.
    void Start(const Doll& pRecord) {
        scene.UseFixtureAssets();
        scene.Start(pRecord);
    }
    bool Active(const std::string& pPath) { return scene.Find(pPath)->ActiveInHierarchy(); }
    // Asks the file manager and not the editor's doll, so tests see what was stored.
    std::vector<FileManager::StoredDoll> Saved() { return FileManager::Instance()->LoadAllDolls(); }

    EditorTestScene scene;
};

TEST_F(DollCreatorManagerTest, TheFirstVisitOpensTheFullTutorialAndCountsItAsSeenAtOnce) {
    // A missing key marks the first visit.
    engine::PreferenceStore::Shared().DeleteKey(DollCreatorManager::DONE_FULL_TUTORIAL_KEY);
    Start(scene.assets.Record(Doll::Gender::Female));
    EXPECT_TRUE(Active("OverlayCanvas/FullTutorialScreen"));
    // The flag is written when the tutorial opens, not when it ends, so leaving halfway still
    // counts as having seen it.
    EXPECT_EQ(engine::PreferenceStore::Shared().GetString(DollCreatorManager::DONE_FULL_TUTORIAL_KEY), "true");
    // The swipe hint alternates its two pictures each second while the tutorial is open.
    engine::Image* swipe = scene.Find("OverlayCanvas/FullTutorialScreen/Card/Swipe")->GetComponent<engine::Image>();
    const auto first = swipe->GetSprite();
    // 66 frames are 1.1 seconds: past the first switch of pictures but before the second, which
    // would bring the first picture back.
    scene.ui.RunFrames(66);
    EXPECT_NE(swipe->GetSprite(), first);
    scene.manager->EndFullTutorial();
    EXPECT_FALSE(Active("OverlayCanvas/FullTutorialScreen"));

    // A second editor reads the same preference store, so the flag written by the first one keeps
    // its tutorial shut.
    EditorTestScene next;
    next.UseFixtureAssets();
    next.Start(next.assets.Record(Doll::Gender::Female));
    EXPECT_FALSE(next.Find("OverlayCanvas/FullTutorialScreen")->ActiveInHierarchy());
}

TEST_F(DollCreatorManagerTest, ANamedDollSavesAtOnceWithANewIdAndTheListLoads) {
    Start(scene.assets.Record(Doll::Gender::Female));
    scene.manager->OpenSavePanel();
    // The doll already has a name, so the screenshot is requested straight away and no popup
    // opens.
    ASSERT_EQ(scene.screenshotIds.size(), 1u);
    const std::string id = scene.manager->CurrentDoll()->Id();
    EXPECT_TRUE(engine::Guid::IsWellFormed(id));
    EXPECT_EQ(scene.screenshotIds[0], id);
    EXPECT_FALSE(Active("OverlayCanvas/PopupsScreen"));
    // Stands in for the screenshot's completion: with the picture path delivered, the record is
    // stored and the list scene requested.
    scene.manager->SetDollScreenshot("/pictures/DollPicture-" + id + ".png");
    auto saved = Saved();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].doll.Id(), id);
    EXPECT_EQ(saved[0].doll.Picture(), "/pictures/DollPicture-" + id + ".png");
    EXPECT_EQ(saved[0].doll.SkinID(), scene.assets.skins[0]->ScriptableID());
    EXPECT_EQ(saved[0].doll.MouthID(), scene.assets.mouths[0]->ScriptableID());
    EXPECT_EQ(engine::PreferenceStore::Shared().GetInt(DollCreatorManager::DONE_SAVE_KEY), 1);
    EXPECT_EQ(scene.loadedScenes, std::vector<std::string>{"DollList"});
}

TEST_F(DollCreatorManagerTest, ADollWithAnIdKeepsItAndReplacesItsRecord) {
    Doll record = scene.assets.Record(Doll::Gender::Male);
    record.SetId("0b6b2f5e-3f7c-4a39-9a51-0f4bb1c7a001");
    Start(record);
    // Saving twice under one id must leave a single record, since the second save replaces the
    // first and does not add to it.
    for (int round = 0; round < 2; ++round) {
        scene.manager->SaveDoll();
        scene.manager->SetDollScreenshot("/pictures/p.png");
    }
    auto saved = Saved();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].doll.Id(), record.Id());
    EXPECT_EQ(saved[0].doll.DollGender(), Doll::Gender::Male);
}

TEST_F(DollCreatorManagerTest, AnUnnamedDollAsksForANameAndAnEmptyNameDoesNotSave) {
    Doll record = scene.assets.Record(Doll::Gender::Female);
    record.SetDollName("");
    Start(record);
    scene.manager->OpenSavePanel();
    EXPECT_TRUE(Active("OverlayCanvas/PopupsScreen/SaveInputPanel"));
    EXPECT_FALSE(Active("OverlayCanvas/PopupsScreen/HomePopup"));
    EXPECT_TRUE(scene.screenshotIds.empty());
    auto* field = scene.Find("OverlayCanvas/PopupsScreen/SaveInputPanel/NameField")->GetComponent<engine::InputField>();
    // Ending the edit with no text neither saves nor closes the panel, so the user can still type
    // a name.
    field->OnEndEdit().Invoke("");
    EXPECT_TRUE(scene.screenshotIds.empty());
    EXPECT_TRUE(Active("OverlayCanvas/PopupsScreen/SaveInputPanel"));
    // The name is given both as the field's text and as the event's argument, as a real edit would
    // leave it.
    field->SetText("Ada");
    field->OnEndEdit().Invoke("Ada");
    ASSERT_EQ(scene.screenshotIds.size(), 1u);
    EXPECT_EQ(scene.manager->CurrentDoll()->DollName(), "Ada");
}

TEST_F(DollCreatorManagerTest, EyesShowTheirOwnColoursOnlyWhenBothSidesAreFound) {
    Doll record = scene.assets.Record(Doll::Gender::Female);
    record.SetLeftEyeID(scene.assets.eyes[1]->ScriptableID());
    record.SetRightEyeID(scene.assets.eyes[2]->ScriptableID());
    Start(record);
    EXPECT_EQ(scene.manager->CurrentDoll()->LeftEye().Get(), scene.assets.eyes[1].get());
    EXPECT_EQ(scene.manager->CurrentDoll()->RightEye().Get(), scene.assets.eyes[2].get());
    const engine::Color right = scene.eyes->BaseImage(DollEyesPanel::EyesSide::Right)->GetColor();
    EXPECT_FLOAT_EQ(right.g, scene.assets.eyes[2]->BaseColor().ToColor().g);

    // A right eye id that matches nothing: the doll holds no right eye yet, so both eyes take
    // the colour of the eyes id.
    EditorTestScene other;
    other.UseFixtureAssets();
    Doll partial = other.assets.Record(Doll::Gender::Female);
    partial.SetLeftEyeID(other.assets.eyes[1]->ScriptableID());
    partial.SetRightEyeID("gone");
    other.Start(partial);
    // eyes[0] is what the record's general eyes id names. The left id did match eyes[1], yet it is
    // passed over too, so the two eyes never end up mixed by a half-resolved pair.
    EXPECT_EQ(other.manager->CurrentDoll()->LeftEye().Get(), other.assets.eyes[0].get());
    EXPECT_EQ(other.manager->CurrentDoll()->RightEye().Get(), other.assets.eyes[0].get());
}

TEST_F(DollCreatorManagerTest, TheBackKeyOpensTheHomePopupOnlyWhileArmed) {
    Start(scene.assets.Record(Doll::Gender::Female));
    // The back key is not armed at once; 15 frames, a quarter of a second, are enough.
    scene.ui.RunFrames(15);
    scene.ui.Back();
    scene.ui.RunFrame();
    ASSERT_TRUE(Active("OverlayCanvas/PopupsScreen/HomePopup"));
    // False although the popup is on screen: the flag does not report the popup's visibility.
    EXPECT_FALSE(scene.manager->IsHomeActive());
    EXPECT_FLOAT_EQ(scene.Find("OverlayCanvas/PopupsScreen")->GetComponent<engine::UiBlur>()->Interpolation(), 0.75f);

    scene.manager->ClosePopups();
    EXPECT_FALSE(Active("OverlayCanvas/PopupsScreen"));
    scene.ui.RunFrames(6);  // 0.1 s: not re-armed yet
    scene.ui.Back();
    scene.ui.RunFrame();
    EXPECT_FALSE(Active("OverlayCanvas/PopupsScreen"));
    // With the 7 frames already run this makes 19, about 0.32 seconds since closing, and the key
    // is armed again. The press made too early is not remembered.
    scene.ui.RunFrames(12);
    scene.ui.Back();
    scene.ui.RunFrame();
    EXPECT_TRUE(Active("OverlayCanvas/PopupsScreen/HomePopup"));
}

TEST_F(DollCreatorManagerTest, AnOldRecordWithoutTheNewerIdsLoadsAndSavesWhole) {
    Doll record = scene.assets.Record(Doll::Gender::Female);
    record.SetId("0b6b2f5e-3f7c-4a39-9a51-0f4bb1c7a002");
    Start(record);
    const DollScriptableObject* doll = scene.manager->CurrentDoll();
    // The default doll supplies whatever the record has no id for, so the comparisons below are
    // with its assets.
    const DollScriptableObject* defaults = scene.manager->DefaultDoll().get();
    ASSERT_NE(defaults, nullptr);
    EXPECT_EQ(doll->HolidayFilter().Get(), defaults->HolidayFilter().Get());
    EXPECT_EQ(doll->Mask().Get(), defaults->Mask().Get());
    EXPECT_EQ(doll->Hairstyle().Get(), defaults->Hairstyle().Get());
    scene.manager->SaveDoll();
    scene.manager->SetDollScreenshot("/pictures/p.png");
    auto saved = Saved();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].doll.EyebrowsColorID(), scene.assets.colors[0]->ScriptableID());
    // A default without a hairstyle is valid and is saved as an empty id.
    EXPECT_EQ(saved[0].doll.HairstyleID(), defaults->Hairstyle() ? defaults->Hairstyle()->ScriptableID() : "");
}

// The back key does what the topmost thing's own button does: the tutorial closes without
// the home popup stacking on it, and the colours panel goes back to the panel that opened it.
TEST_F(DollCreatorManagerTest, TheBackKeyClosesATutorialAndLeavesTheColoursPanelForItsOrigin) {
    // An empty value counts as not yet seen, just as a missing key does.
    engine::PreferenceStore::Shared().SetString(DollCreatorManager::DONE_FULL_TUTORIAL_KEY, "");
    Start(scene.assets.Record(Doll::Gender::Female));
    scene.ui.RunFrames(15);
    ASSERT_TRUE(Active("OverlayCanvas/FullTutorialScreen"));
    scene.ui.Back();
    scene.ui.RunFrame();
    EXPECT_FALSE(Active("OverlayCanvas/FullTutorialScreen"));
    EXPECT_FALSE(Active("OverlayCanvas/PopupsScreen"));

    scene.TapCategory("EyebrowsCategory");
    // The colours panel is opened from the eyebrows, and that origin is where the back key must
    // return.
    scene.manager->OpenColorsPanel();
    scene.RunFrames(2);
    ASSERT_EQ(scene.manager->CurrentPanel(), scene.colors);
    scene.ui.Back();
    scene.ui.RunFrame();
    EXPECT_EQ(scene.manager->CurrentPanel(), scene.eyebrows);
    EXPECT_FALSE(scene.colors->IsActive());
    EXPECT_FALSE(Active("OverlayCanvas/PopupsScreen"));
    // No wait is needed before this press: leaving the colours panel does not disarm the key the
    // way closing the popups does.
    scene.ui.Back();
    scene.ui.RunFrame();
    EXPECT_TRUE(Active("OverlayCanvas/PopupsScreen/HomePopup")) << "from a feature panel the home popup opens";
}

// A window shown over the editor (a notice, say) takes the back key; the editor does not open
// its home popup beneath it.
TEST_F(DollCreatorManagerTest, TheBackKeyTakenByAWindowOverTheEditorOpensNoHomePopup) {
    Start(scene.assets.Record(Doll::Gender::Female));
    scene.ui.RunFrames(15);
    engine::GameObject* notice = engine::GameObject::Create("Notice", scene.Find("OverlayCanvas"));
    notice->AddComponent<engine::BackKeyTarget>();
    // Gives the notice's target a frame to start before the key is pressed.
    scene.ui.RunFrame();
    scene.ui.Back();
    scene.ui.RunFrame();
    EXPECT_FALSE(Active("OverlayCanvas/PopupsScreen/HomePopup"));
    // Removed at once and not at the end of the frame, so that the next press already goes to the
    // editor.
    engine::DestroyImmediate(notice);
    scene.ui.Back();
    scene.ui.RunFrame();
    EXPECT_TRUE(Active("OverlayCanvas/PopupsScreen/HomePopup"));
}

TEST(DollCreatorManagerInstance, TheSceneHasOneManagerAndASecondOneRemovesItself) {
    EditorTestScene scene;
    scene.UseFixtureAssets();
    scene.Start(scene.assets.Record(Doll::Gender::Female));
    EXPECT_EQ(DollCreatorManager::Instance(), scene.manager);
    auto* second = engine::GameObject::Create("Second")->AddComponent<DollCreatorManager>();
    // The second object is about to be destroyed, which would leave a plain pointer dangling; the
    // handle turns false instead.
    engine::Handle<engine::GameObject> secondObject(&second->GetGameObject());
    scene.RunFrames(2);
    EXPECT_FALSE(secondObject);
    EXPECT_EQ(DollCreatorManager::Instance(), scene.manager);
}

}  // namespace
}  // namespace figurio

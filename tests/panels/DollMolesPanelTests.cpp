/*
 * Drives the moles editor through its tabs, keys, handles and panel calls, and checks that the
 * mole objects on the stage, the manager's list and the doll's own array stay in step. Open has to
 * run first in a test, since it starts the scene and finds the panel, manager and list that the
 * helpers use. Changes to a mole show on the stage while they are made and reach the doll's array
 * on a save call or a handle's release, so several tests look at both moments. A derived fixture
 * adds drags of the page handles, and the last test compares the stage with the saved picture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "background_and_moles/MoleDragger.h"
#include "background_and_moles/MolesController.h"
#include "background_and_moles/MolesManager.h"
#include "editor/DressedRecord.h"
#include "editor/EditorTestScene.h"
#include "engine/core/RectTransform.h"
#include "engine/resources/ResourceStore.h"
#include "picture/ImageDifference.h"
#include "picture/PictureRenderer.h"
#include "picture/ScreenCapture.h"
#include "panels/DollMolesPanel.h"
#include "panels/MolesPositionPanel.h"
#include "panels/MolesQuantityPanel.h"
#include "panels/MolesRotationPanel.h"
#include "panels/MolesScalePanel.h"
#include "panels/MolesTransparencyPanel.h"

namespace figurio {
namespace {

using test::EditorTestScene;

// Root of the moles editor's view. View() puts a slash after it, so an empty path asks for the
// root itself.
constexpr const char* VIEW = "EditorCanvas/PanelStrip/MolesView";

// The scene is a member and lives as long as the test. The three pointers declared after it are
// borrowed from that scene and stay null until Open has found them.
class MolesPanelTest : public ::testing::Test {
protected:
    // Opens the editor on pRecord (the fixture's doll by default, in the fixture catalogue; a
    // record given is of shipped assets when pShipped) and the moles category.
    void Open(std::optional<Doll> pRecord = std::nullopt, bool pShipped = false) {
        // The fixture catalogue has to be in place before the scene starts, and it is left out
        // when the record refers to shipped assets.
        if (!pShipped) {
            scene.UseFixtureAssets();
        }
        scene.Start(pRecord ? *pRecord : scene.assets.Record(Doll::Gender::Female));
        panel = engine::FindObjectOfType<DollMolesPanel>(true);
        ASSERT_NE(panel, nullptr);
        manager = panel->GetMolesManager();
        ASSERT_NE(manager, nullptr);
        list = engine::FindObjectOfType<MolesQuantityPanel>(true);
        ASSERT_NE(list, nullptr);
        // Runs the button's handlers directly, without a pointer tap, and lets two frames pass
        // before the test looks at the result.
        panel->CategoryButton()->OnClick().Invoke();
        scene.RunFrames(2);
    }
    engine::GameObject* View(const std::string& pPath) const { return scene.Find(std::string(VIEW) + "/" + pPath); }
    void TapTab(const std::string& pTab) {
        engine::GameObject* tab = View("Tabs/" + pTab + "Tab");
        ASSERT_NE(tab, nullptr) << pTab;
        scene.Tap(*tab);
    }
    // Adds a mole as a person does: the list page, then its add button.
    void AddMole() {
        TapTab("List");
        scene.Tap(*View("ListContent/AddButton"));
    }
    // Refers to the array of the doll that is current at the call, so each use sees the latest
    // saves.
    const std::vector<Mole>& DollMoles() const { return scene.manager->CurrentDoll()->Moles(); }
    // The manager takes positions in world coordinates, while the records and the frame's edges
    // use those of the moles container. This converts the second kind to the first, so the tests
    // can be written in container units.
    engine::Vector3 World(float pLocalX, float pLocalY) const {
        const engine::Vector2 world = manager->MolesContainer()->Transform().TransformPoint({pLocalX, pLocalY});
        return {world.x, world.y, 0};
    }
    engine::Vector3 Local(const engine::GameObject& pObject) const { return pObject.Transform().LocalPosition(); }
    // The doll's array describes the stage's moles one for one, in order.
    void ExpectRecordsMatchObjects() const {
        // Four sources must agree at each place: the doll's array, the manager's list, the
        // object's own position and the index held by its controller. The sizes are asserted first
        // because the loop reads the other lists by this one's length.
        const std::vector<engine::GameObject*> objects = manager->MoleObjectsList();
        ASSERT_EQ(DollMoles().size(), objects.size());
        ASSERT_EQ(manager->MolesList().size(), objects.size());
        for (size_t i = 0; i < objects.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(DollMoles()[i], manager->MolesList()[i]);
            EXPECT_FLOAT_EQ(DollMoles()[i].PositionX(), Local(*objects[i]).x);
            EXPECT_FLOAT_EQ(DollMoles()[i].PositionY(), Local(*objects[i]).y);
            EXPECT_EQ(objects[i]->GetComponent<MolesController>()->Index(), static_cast<int>(i));
        }
    }
    bool TabUsable(const std::string& pTab) const {
        auto* button = View("Tabs/" + pTab + "Tab")->GetComponent<engine::Button>();
        // A tab without a button counts as locked.
        return button && button->Interactable();
    }

    EditorTestScene scene;
    DollMolesPanel* panel = nullptr;
    MolesManager* manager = nullptr;
    MolesQuantityPanel* list = nullptr;
};

// The fixture's doll starts without moles, so the five pages that change a mole have nothing to
// work on and the list is the one usable tab.
TEST_F(MolesPanelTest, OpeningSwapsTheStripForTheMolesEditorWithTheMolePagesLocked) {
    Open();
    EXPECT_TRUE(View("")->ActiveSelf());
    EXPECT_FALSE(scene.Find("EditorCanvas/PanelStrip/OneColorView")->ActiveSelf());
    EXPECT_TRUE(scene.Find("EditorCanvas/StageHolder/MolesOverlay")->ActiveInHierarchy());
    EXPECT_TRUE(TabUsable("List"));
    for (const char* tab : {"Position", "Size", "Rotation", "Fade", "Delete"}) {
        EXPECT_FALSE(TabUsable(tab)) << tab;
    }
    // Leaving for another category brings the strip back and hides the stage's overlay.
    scene.TapCategory("SkinCategory");
    EXPECT_FALSE(View("")->ActiveSelf());
    EXPECT_TRUE(scene.Find("EditorCanvas/PanelStrip/OneColorView")->ActiveSelf());
    EXPECT_FALSE(scene.Find("EditorCanvas/StageHolder/MolesOverlay")->ActiveInHierarchy());
}

// A new mole starts opaque, at the starting scale and without its dark layer. The same five tabs
// that the test above found locked must now be usable, because there is a current mole.
TEST_F(MolesPanelTest, ANewMoleIsCurrentRingedRecordedAndOpensThePositionPage) {
    Open();
    AddMole();
    // No save call has been made here: adding a mole writes it to the doll by itself.
    ASSERT_EQ(DollMoles().size(), 1u);
    const Mole& mole = DollMoles()[0];
    // The fixture's skin F1 gives light moles.
    EXPECT_EQ(mole.Type(), Mole::MoleType::Light);
    EXPECT_FLOAT_EQ(mole.ScaleX(), MolesManager::STARTING_SCALE);
    EXPECT_FLOAT_EQ(mole.ScaleY(), MolesManager::STARTING_SCALE);
    EXPECT_FLOAT_EQ(mole.Transparency(), 255);
    EXPECT_FALSE(mole.MoleDark());
    engine::GameObject* object = manager->CurrentMoleObject();
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->Parent(), scene.Find("EditorCanvas/StageHolder/Stage/CharacterPic/MolesMaskFemale/MolesFemale"));
    // The object's first child carries the mole's image, and that child's own first child is the
    // dark layer which the fade tests read.
    EXPECT_EQ(object->GetChild(0)->GetComponent<engine::Image>()->GetSprite(), panel->MoleLight());
    ASSERT_NE(manager->CurrentMoleOutline(), nullptr);
    EXPECT_EQ(manager->CurrentMoleOutline()->Transform().Position(), object->Transform().Position());
    EXPECT_EQ(manager->CurrentPanel(), manager->PositionPanel());
    EXPECT_TRUE(View("PositionContent")->ActiveSelf());
    EXPECT_FALSE(View("ListContent")->ActiveSelf());
    for (const char* tab : {"Position", "Size", "Rotation", "Fade", "Delete"}) {
        EXPECT_TRUE(TabUsable(tab)) << tab;
    }
    ASSERT_EQ(list->MoleButtons().size(), 1u);
    EXPECT_EQ(list->CurrentButton(), list->MoleButtons()[0]);
}

// On a mole page the back key belongs to the moles editor and leads to the list, so the home popup
// must stay shut. The next press, made from the list, has to open it.
TEST_F(MolesPanelTest, TheBackButtonAndKeyReturnFromAMolePageToTheList) {
    Open();
    AddMole();
    TapTab("Rotation");
    scene.Tap(*View("TitleBar/BackButton"));
    EXPECT_EQ(manager->CurrentPanel(), manager->DefaultPanel());
    EXPECT_TRUE(View("ListContent")->ActiveSelf());
    EXPECT_FALSE(View("RotationContent")->ActiveSelf());
    TapTab("Fade");
    scene.RunFrames(15);
    scene.ui.Back();
    scene.RunFrames(1);
    EXPECT_EQ(manager->CurrentPanel(), manager->DefaultPanel());
    EXPECT_FALSE(scene.Find("OverlayCanvas/PopupsScreen/HomePopup")->ActiveInHierarchy());
    // On the list page the back key is the editor's again: the home popup opens.
    scene.RunFrames(15);
    scene.ui.Back();
    scene.RunFrames(1);
    EXPECT_TRUE(scene.Find("OverlayCanvas/PopupsScreen/HomePopup")->ActiveInHierarchy());
}

TEST_F(MolesPanelTest, TappingAMoleOnTheDollSelectsItAndItsButton) {
    Open();
    AddMole();
    // A new mole starts at the container's middle. The first one is moved away before the second
    // is added, or the second would lie on top of it and take the tap.
    manager->SetPosition(World(-150, 100));
    manager->SaveMolePosition();
    AddMole();
    // The newest mole is current, so the tap on the first one has a selection to change.
    ASSERT_EQ(manager->CurrentIndex(), 1);
    TapTab("List");
    scene.Tap(*manager->MoleObjectsList()[0]);
    EXPECT_EQ(manager->CurrentIndex(), 0);
    EXPECT_EQ(manager->CurrentMoleOutline()->Transform().Position(), manager->MoleObjectsList()[0]->Transform().Position());
    EXPECT_EQ(list->CurrentButton(), list->MoleButtons()[0]);
    EXPECT_TRUE(list->MoleButtons()[0]->Checked());
    EXPECT_FALSE(list->MoleButtons()[1]->Checked());
    // Selecting enables the mole pages' tabs; the open page's tab still looks selected.
    TapTab("Size");
    scene.Tap(*manager->MoleObjectsList()[1]);
    auto* size = engine::FindObjectOfType<MolesScalePanel>(true);
    EXPECT_EQ(size->TabImage()->GetSprite(), size->SelectedSprite());
    auto* rotation = engine::FindObjectOfType<MolesRotationPanel>(true);
    EXPECT_EQ(rotation->TabImage()->GetSprite(), rotation->UnselectedSprite());
    // Outside the moles editor a tap on a mole selects nothing.
    scene.TapCategory("SkinCategory");
    scene.Tap(*manager->MoleObjectsList()[0]);
    // The second mole was current before the category changed, so an index of 1 shows that the tap
    // on the first had no effect.
    EXPECT_EQ(manager->CurrentIndex(), 1);
    EXPECT_EQ(manager->CurrentMoleOutline(), nullptr);
}

// Each axis is held inside the frame by itself: past the right edge at height 10 the mole stops at
// the edge and keeps its 10, while past a corner both axes stop. The ring and the saved record
// take the held place, not the one asked for.
TEST_F(MolesPanelTest, AMoleMovedPastAnyEdgeOfTheFrameStopsAtItWithItsRing) {
    Open();
    AddMole();
    // The edges are in container units, the same as Local returns, so they are compared without
    // conversion.
    const float left = manager->FrameLeft(), right = manager->FrameRight();
    const float bottom = manager->FrameBottom(), top = manager->FrameTop();
    ASSERT_LT(left, right);
    ASSERT_LT(bottom, top);
    struct Case {
        const char* what;
        float x, y;
        float expectedX, expectedY;
    };
    const Case cases[] = {
        {"inside", 20, -30, 20, -30},
        {"past the right edge", right + 500, 10, right, 10},
        {"past the left edge", left - 500, 10, left, 10},
        {"above the top", 0, top + 400, 0, top},
        {"below the bottom", 0, bottom - 400, 0, bottom},
        {"past a corner", right + 90, top + 90, right, top},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        manager->SetPosition(World(c.x, c.y));
        manager->SaveMolePosition();
        const engine::Vector3 mole = Local(*manager->CurrentMoleObject());
        const engine::Vector3 ring = Local(*manager->CurrentMoleOutline());
        // The place goes to world coordinates and back, hence the small tolerance.
        EXPECT_NEAR(mole.x, c.expectedX, 1e-3);
        EXPECT_NEAR(mole.y, c.expectedY, 1e-3);
        EXPECT_NEAR(ring.x, c.expectedX, 1e-3);
        EXPECT_NEAR(ring.y, c.expectedY, 1e-3);
        EXPECT_NEAR(DollMoles()[0].PositionX(), c.expectedX, 1e-3);
        EXPECT_NEAR(DollMoles()[0].PositionY(), c.expectedY, 1e-3);
    }
    // One axis at a time, as the edge sliders move it.
    manager->SetX(World(right + 300, 0).x);
    EXPECT_NEAR(Local(*manager->CurrentMoleObject()).x, right, 1e-3);
    manager->SetY(World(0, bottom - 300).y);
    EXPECT_NEAR(Local(*manager->CurrentMoleObject()).y, bottom, 1e-3);
    EXPECT_NEAR(Local(*manager->CurrentMoleObject()).x, right, 1e-3);
}

TEST_F(MolesPanelTest, DraggingTheRingMovesTheMoleByThePointersMotionAndSavesOnRelease) {
    Open();
    AddMole();
    engine::GameObject* ring = manager->CurrentMoleOutline();
    const engine::Vector2 from = ring->Transform().RectInCanvas().Center();
    // The mole keeps its offset from the finger: it moves by the drag, wherever it was grabbed.
    const engine::Vector2 grab = from + engine::Vector2{20, -10};
    // The grab is 20 to the right of the ring's centre and 10 below it. Moving by the drag's own
    // length gives 120 and 80; a mole that jumped to the finger would end at 140 and 70, well
    // outside the tolerance of 1.
    scene.ui.Drag(grab, grab + engine::Vector2{120, 80});
    const engine::Vector3 moved = Local(*manager->CurrentMoleObject());
    EXPECT_NEAR(moved.x, 120, 1);
    EXPECT_NEAR(moved.y, 80, 1);
    EXPECT_NEAR(DollMoles()[0].PositionX(), moved.x, 1e-3);
    EXPECT_NEAR(DollMoles()[0].PositionY(), moved.y, 1e-3);
    // The dragging circle follows the mole on the position page.
    EXPECT_NEAR(Local(*scene.Find("EditorCanvas/StageHolder/MolesOverlay/DraggingCircle")).x, moved.x, 1);
}

TEST_F(MolesPanelTest, ARingDragDoesNothingOffThePositionPage) {
    Open();
    AddMole();
    // Adding a mole opens the position page, where this drag would move it, so the test changes to
    // another page first.
    TapTab("Size");
    engine::GameObject* ring = manager->CurrentMoleOutline();
    const engine::Vector2 from = ring->Transform().RectInCanvas().Center();
    scene.ui.Drag(from, from + engine::Vector2{150, 0});
    EXPECT_NEAR(Local(*manager->CurrentMoleObject()).x, 0, 1e-3);
    EXPECT_FLOAT_EQ(DollMoles()[0].PositionX(), 0);
}

TEST_F(MolesPanelTest, SizeKeepsTheStretchAndStretchSetsOneSide) {
    Open();
    AddMole();
    auto* scale = engine::FindObjectOfType<MolesScalePanel>(true);
    struct Case {
        const char* what;
        engine::Vector3 start;
        std::function<void()> change;
        float x, y;
    };
    const Case cases[] = {
        {"the smallest size on a tall mole", {0.5f, 0.7f, 1}, [&] { scale->SetScale(0.06f); }, 0.06f, 0.26f},
        {"the largest size on a wide mole", {0.9f, 0.5f, 1}, [&] { scale->SetScale(1.0f); }, 1.4f, 1.0f},
        {"stretched wider", {0.5f, 0.5f, 1}, [&] { scale->SetStretchX(0.8f, 0.5f); }, 0.8f, 0.5f},
        {"stretched taller", {0.5f, 0.5f, 1}, [&] { scale->SetStretchY(1.0f, 0.5f); }, 0.5f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        manager->CurrentMoleObject()->Transform().SetLocalScale(c.start);
        c.change();
        EXPECT_NEAR(scale->GetCurrentMoleScale().x, c.x, 1e-5);
        EXPECT_NEAR(scale->GetCurrentMoleScale().y, c.y, 1e-5);
        // Shown while the handle moves, stored only on its release.
        EXPECT_FLOAT_EQ(DollMoles()[0].ScaleX(), MolesManager::STARTING_SCALE);
        scale->SaveMoleScale();
        EXPECT_NEAR(DollMoles()[0].ScaleX(), c.x, 1e-5);
        EXPECT_NEAR(DollMoles()[0].ScaleY(), c.y, 1e-5);
        // Puts the record back for the next case, whose check before its save expects the starting
        // scale. This 0.5 therefore has to equal STARTING_SCALE.
        manager->CurrentMoleObject()->Transform().SetLocalScale({0.5f, 0.5f, 1});
        scale->SaveMoleScale();
    }
}

TEST_F(MolesPanelTest, RotationIsShownAtOnceAndStoredAsLastSetEvenPastAFullTurn) {
    Open();
    AddMole();
    auto* rotation = engine::FindObjectOfType<MolesRotationPanel>(true);
    // The last angle, 449, is a full turn plus 89. Whether the object reports 89 or 449, the
    // difference leaves no remainder by 360. The record is compared directly, because it must keep
    // 449 as given.
    for (float angle : {90.0f, 180.0f, 359.5f, 449.0f}) {
        SCOPED_TRACE(angle);
        rotation->SetMoleRotation(angle);
        const float shown = manager->CurrentMoleObject()->Transform().Rotation();
        EXPECT_NEAR(std::remainder(shown - angle, 360.0f), 0, 1e-3);
        rotation->SaveMoleRotation(angle);
        EXPECT_FLOAT_EQ(DollMoles()[0].Rotation(), angle);
    }
}

TEST_F(MolesPanelTest, TheTwoFadesReachTheLayersAndTheRecord) {
    Open();
    AddMole();
    auto* fade = engine::FindObjectOfType<MolesTransparencyPanel>(true);
    engine::GameObject* mole = manager->CurrentMoleObject();
    engine::Image* image = mole->GetChild(0)->GetComponent<engine::Image>();
    engine::GameObject* dark = mole->GetChild(0)->GetChild(0);
    // The first half of the slider fades the mole; the second shows its dark layer and fades it in.
    fade->ToggleMask(false);
    // Alphas are given from 0 to 255 and reach the image as a fraction, so 153 becomes 0.6.
    fade->SetTransparency(153);
    EXPECT_FLOAT_EQ(image->GetColor().a, 153 / 255.0f);
    EXPECT_FALSE(dark->ActiveSelf());
    fade->ToggleMask(true);
    fade->SetMaskTransparency(77);
    EXPECT_TRUE(dark->ActiveSelf());
    EXPECT_FLOAT_EQ(dark->GetComponent<engine::Image>()->GetColor().a, 77 / 255.0f);
    // Fading the dark layer in must leave the mole's own alpha at the value set before.
    EXPECT_FLOAT_EQ(image->GetColor().a, 153 / 255.0f);
    // The dark layer already shows on the stage, but the record learns of it at the save below.
    EXPECT_FALSE(DollMoles()[0].MoleDark());
    fade->SaveMoleTransparency();
    EXPECT_NEAR(DollMoles()[0].Transparency(), 153, 1e-3);
    EXPECT_NEAR(DollMoles()[0].MoleDarkTransparency(), 77, 1e-3);
    EXPECT_TRUE(DollMoles()[0].MoleDark());
}

TEST_F(MolesPanelTest, DeletingTheSelectedMoleSelectsTheFirstAndRenumbersTheRest) {
    Open();
    // The different x values tell the moles apart once the deletion has shifted their places.
    for (float x : {-100.0f, 0.0f, 100.0f}) {
        AddMole();
        manager->SetPosition(World(x, 50));
        manager->SaveMolePosition();
    }
    // Taken before the deletion, to show that the remaining objects are kept and moved up, not
    // made anew.
    engine::GameObject* formerSecond = manager->MoleObjectsList()[1];
    engine::GameObject* formerThird = manager->MoleObjectsList()[2];
    TapTab("List");
    scene.Tap(*manager->MoleObjectsList()[0]);
    TapTab("Delete");
    scene.Tap(*View("DeleteContent/DeleteButton"));
    scene.RunFrames(1);
    ASSERT_EQ(DollMoles().size(), 2u);
    EXPECT_EQ(manager->MoleObjectsList()[0], formerSecond);
    EXPECT_EQ(manager->CurrentIndex(), 0);
    EXPECT_EQ(manager->CurrentMoleObject(), formerSecond);
    // The doll's array has moved up too: its first place holds the mole at x = 0, no longer the
    // one at -100.
    EXPECT_FLOAT_EQ(DollMoles()[0].PositionX(), 0);
    EXPECT_EQ(manager->CurrentPanel(), manager->DefaultPanel());
    ASSERT_EQ(list->MoleButtons().size(), 2u);
    // The list marks the mole now selected.
    EXPECT_EQ(list->CurrentButton(), list->MoleButtons()[0]);
    EXPECT_TRUE(list->MoleButtons()[0]->Checked());
    EXPECT_FALSE(list->MoleButtons()[1]->Checked());
    ExpectRecordsMatchObjects();
    // The former third mole answers to its new place.
    scene.Tap(*formerThird);
    // This mole was third, with index 2. The tap now gives 1, so the deletion has also updated
    // what the mole reports when it is tapped.
    EXPECT_EQ(manager->CurrentIndex(), 1);
    EXPECT_EQ(list->CurrentButton(), list->MoleButtons()[1]);

    // Deleting every mole leaves none current, no ring and the mole pages locked.
    for (int i = 0; i < 2; ++i) {
        TapTab("Delete");
        scene.Tap(*View("DeleteContent/DeleteButton"));
    }
    scene.RunFrames(1);
    EXPECT_TRUE(DollMoles().empty());
    EXPECT_EQ(manager->CurrentMoleObject(), nullptr);
    EXPECT_EQ(manager->CurrentMoleOutline(), nullptr);
    EXPECT_TRUE(list->MoleButtons().empty());
    EXPECT_FALSE(TabUsable("Delete"));
    EXPECT_EQ(manager->MolesContainer()->ChildCount(), 0u);
}

TEST_F(MolesPanelTest, ManyMolesStayInStepWithTheDollsArray) {
    Open();
    for (int i = 0; i < 40; ++i) {
        AddMole();
        // Apart, so that each can be tapped on its own.
        manager->SetPosition(World(static_cast<float>((i % 8) * 70 - 245), static_cast<float>((i / 8) * 70 - 140)));
        manager->SaveMolePosition();
    }
    ExpectRecordsMatchObjects();
    EXPECT_EQ(list->MoleButtons().size(), 40u);
    scene.Tap(*manager->MoleObjectsList()[17]);
    EXPECT_EQ(manager->CurrentIndex(), 17);
}

TEST_F(MolesPanelTest, ASkinChangeReShadesEveryMoleAtOnce) {
    // Renamed before the editor opens. Under this name the skin gives dark moles, unlike the
    // doll's first skin, so the change can be seen.
    scene.assets.skins[1]->SetName("skin_013");
    Open();
    AddMole();
    AddMole();
    for (const Mole& mole : DollMoles()) {
        EXPECT_EQ(mole.Type(), Mole::MoleType::Light);
    }
    // No frame runs between this call and the checks, so the records and the stage must both be
    // re-shaded by the time it returns.
    scene.skin->DoTask(scene.assets.skins[1]);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(DollMoles()[i].Type(), Mole::MoleType::Dark);
        EXPECT_EQ(manager->MoleObjectsList()[i]->GetChild(0)->GetComponent<engine::Image>()->GetSprite(), panel->MoleDark());
    }
}

TEST_F(MolesPanelTest, ASavedDollOpensWithItsMolesTheLastCurrentAndEachTappable) {
    Doll record = scene.assets.Record(Doll::Gender::Male);
    // After the type come x and y, the two scales, the transparency of the mole and of its dark
    // layer, whether that layer shows, and the angle, as the checks below read them back.
    record.SetMoles({Mole(Mole::MoleType::Dark, -120, 40, 0.4f, 0.6f, 200.7f, 99.9f, true, 135),
                     Mole(Mole::MoleType::Light, 0, -60, 0.5f, 0.5f, 255, 0, false, 90),
                     Mole(Mole::MoleType::Medium, 110, 80, 0.8f, 0.5f, 128, 0, false, 270)});
    Open(record);
    ASSERT_EQ(manager->MoleObjectsList().size(), 3u);
    EXPECT_EQ(list->MoleButtons().size(), 3u);
    EXPECT_EQ(manager->CurrentIndex(), 2);
    EXPECT_EQ(panel->MoleMask()->GetSprite(), engine::ResourceStore::Shared().LoadSprite("Art/Moles/Masks/male_moles_mask"));
    engine::GameObject* first = manager->MoleObjectsList()[0];
    EXPECT_EQ(Local(*first), (engine::Vector3{-120, 40, 0}));
    EXPECT_EQ(first->Transform().LocalScale(), (engine::Vector3{0.4f, 0.6f, 1}));
    EXPECT_NEAR(std::remainder(first->Transform().Rotation() - 135, 360.0f), 0, 1e-3);
    // Fractions are dropped before the values become alphas: 200.7 counts as 200 and the dark
    // layer's 99.9 as 99, where rounding would give 201 and 100.
    EXPECT_FLOAT_EQ(first->GetChild(0)->GetComponent<engine::Image>()->GetColor().a, 200 / 255.0f);
    EXPECT_TRUE(first->GetChild(0)->GetChild(0)->ActiveSelf());
    EXPECT_FLOAT_EQ(first->GetChild(0)->GetChild(0)->GetComponent<engine::Image>()->GetColor().a, 99 / 255.0f);
    // The fixture's skin M1 re-shades every loaded mole light.
    EXPECT_EQ(first->GetChild(0)->GetComponent<engine::Image>()->GetSprite(), panel->MoleLight());
    for (int i : {0, 1, 2}) {
        scene.Tap(*manager->MoleObjectsList()[static_cast<size_t>(i)]);
        EXPECT_EQ(manager->CurrentIndex(), i);
    }
    // Loaded again, the moles of a record replace those on the stage.
    panel->LoadMoles({record.Moles()[1]});
    scene.RunFrames(1);
    ASSERT_EQ(manager->MoleObjectsList().size(), 1u);
    EXPECT_EQ(manager->MolesContainer()->ChildCount(), 1u);
    EXPECT_EQ(list->MoleButtons().size(), 1u);
    EXPECT_EQ(Local(*manager->MoleObjectsList()[0]), (engine::Vector3{0, -60, 0}));
}

TEST_F(MolesPanelTest, ArrowKeysMoveTheSelectedMoleAndDeleteDeletesIt) {
    Open();
    AddMole();
    // With two moles the second is current, so the records below are read at index 1. After the
    // deletion at the end one mole is left, and it takes index 0.
    AddMole();
    struct Case {
        engine::Key key;
        engine::KeyModifiers modifiers;
        float dx, dy;
    };
    // The expected moves are built from the dragger's own constants, so a new step size needs no
    // change in the table.
    const float step = MoleDragger::KEY_STEP;
    const Case cases[] = {
        {engine::Key::Right, {}, step, 0},
        {engine::Key::Up, {}, 0, step},
        {engine::Key::Left, {}, -step, 0},
        {engine::Key::Down, {}, 0, -step},
        {engine::Key::Right, {.shift = true}, step * MoleDragger::SHIFT_STEPS, 0},
    };
    for (const Case& c : cases) {
        const engine::Vector3 before = Local(*manager->CurrentMoleObject());
        scene.ui.KeyPress(c.key, c.modifiers);
        scene.RunFrames(1);
        const engine::Vector3 after = Local(*manager->CurrentMoleObject());
        EXPECT_NEAR(after.x - before.x, c.dx, 1e-3);
        EXPECT_NEAR(after.y - before.y, c.dy, 1e-3);
        // Stored at once, as at a drag's release; the ring moves with it.
        EXPECT_NEAR(DollMoles()[1].PositionX(), after.x, 1e-3);
        EXPECT_NEAR(Local(*manager->CurrentMoleOutline()).x, after.x, 1e-3);
    }
    // From another page an arrow opens the position page and moves the mole all the same.
    TapTab("Size");
    // Read while the size page is still open, to show that one press both opens the position page
    // and moves the mole a full step.
    const float beforeX = Local(*manager->CurrentMoleObject()).x;
    scene.ui.KeyPress(engine::Key::Left);
    scene.RunFrames(1);
    EXPECT_EQ(manager->CurrentPanel(), manager->PositionPanel());
    EXPECT_NEAR(Local(*manager->CurrentMoleObject()).x, beforeX - step, 1e-3);
    // Held against the frame's edge, the mole stays inside.
    for (int i = 0; i < 200; ++i) {
        scene.ui.KeyPress(engine::Key::Right, {.shift = true});
    }
    scene.RunFrames(1);
    EXPECT_NEAR(Local(*manager->CurrentMoleObject()).x, manager->FrameRight(), 1e-3);
    scene.ui.KeyPress(engine::Key::Delete);
    scene.RunFrames(1);
    EXPECT_EQ(DollMoles().size(), 1u);
    EXPECT_EQ(manager->CurrentIndex(), 0);
}

// The handles of the pages, dragged as a finger drags them, reach the mole and its record.
class MolesHandlesTest : public MolesPanelTest {
protected:
    // Gives a part's place in canvas coordinates, the ones the pointer calls here take.
    engine::Rect CanvasRect(const std::string& pPath) const { return View(pPath)->Transform().RectInCanvas(); }
    // A point of a track: pT along its width (or height), on its middle line.
    engine::Vector2 Along(const std::string& pTrack, float pT, bool pVertical = false) const {
        // pT may lie outside 0 to 1: -0.3 is a point before the track's start and 1.4 one beyond
        // its end, which is how the tests pull a handle too far.
        const engine::Rect track = CanvasRect(pTrack);
        return pVertical ? engine::Vector2{track.Center().x, track.y + pT * track.height}
                         : engine::Vector2{track.x + pT * track.width, track.Center().y};
    }
    // Presses on the handle, moves through each point (a frame each), releases at the last.
    void DragHandleThrough(const engine::GameObject& pHandle, std::initializer_list<engine::Vector2> pPoints) {
        // The press lands on the handle's centre as it stands now, so a second drag starts where
        // the first one left it. Each point gets a frame of its own, so that a page can act on one
        // point before the next arrives; the fade test depends on this.
        engine::Vector2 last = pHandle.Transform().RectInCanvas().Center();
        scene.ui.PointerDown(last);
        scene.RunFrames(1);
        for (engine::Vector2 point : pPoints) {
            scene.ui.PointerMove(point);
            scene.RunFrames(1);
            last = point;
        }
        scene.ui.PointerUp(last);
        scene.RunFrames(1);
    }
    float Normalised(const std::string& pHandle, bool pVertical) const {
        engine::RectTransform& handle = View(pHandle)->Transform();
        // The handle's local position and the track's rect share the track's coordinates. The
        // distance from the low edge, divided by the track's length, is 0 at one end and 1 at the
        // other.
        const engine::Rect track = handle.GetGameObject().Parent()->Transform().GetRect();
        const engine::Vector3 local = handle.LocalPosition();
        return pVertical ? (local.y - track.y) / track.height : (local.x - track.x) / track.width;
    }
};

TEST_F(MolesHandlesTest, TheScalePageOpensWithItsHandlesAtTheMolesSizeAndStretch) {
    Open();
    AddMole();
    // The scale is set and saved before the tab is tapped, because the test looks at where the
    // page puts its handles on opening. The size of 0.5 puts the first handle at 0.5. The middle
    // of the stretch track means equal sides, and y is 0.2 longer, so the second handle stands at
    // 0.7.
    manager->CurrentMoleObject()->Transform().SetLocalScale({0.5f, 0.7f, 1});
    manager->SaveMoleScale();
    TapTab("Size");
    EXPECT_NEAR(Normalised("SizeContent/SizeTrack/SizeHandle", false), 0.5f, 1e-4);
    EXPECT_NEAR(Normalised("SizeContent/StretchTrack/StretchHandle", true), 0.7f, 1e-4);
    // The size handle past the track's left end sends the smallest size; the stretch stays.
    DragHandleThrough(*View("SizeContent/SizeTrack/SizeHandle"), {Along("SizeContent/SizeTrack", -0.3f)});
    // The sides still differ by 0.2, so a smaller side of 0.06 gives 0.06 by 0.26. The stretch
    // drag below then raises the difference to 0.5, which makes y 0.56.
    EXPECT_NEAR(DollMoles()[0].ScaleX(), 0.06f, 1e-5);
    EXPECT_NEAR(DollMoles()[0].ScaleY(), 0.26f, 1e-5);
    // The stretch handle at the top end: the smaller side plus a half on y.
    DragHandleThrough(*View("SizeContent/StretchTrack/StretchHandle"), {Along("SizeContent/StretchTrack", 1.4f, true)});
    EXPECT_NEAR(DollMoles()[0].ScaleX(), 0.06f, 1e-5);
    EXPECT_NEAR(DollMoles()[0].ScaleY(), 0.56f, 1e-5);
}

TEST_F(MolesHandlesTest, TheRotationHandleTurnsTheMoleAndStoresTheAngleOnRelease) {
    Open();
    AddMole();
    TapTab("Rotation");
    scene.RunFrames(1);
    const engine::Rect circle = CanvasRect("RotationContent/RotationCircle");
    engine::GameObject* handle = View("RotationContent/RotationCircle/RotationHandle");
    // The angle comes from the pointer's direction as seen from the circle's centre. Straight up
    // stores 180 while the text reads 360; to the right both are 90. The text is therefore not a
    // copy of the stored angle, and the two are checked apart.
    DragHandleThrough(*handle, {circle.Center() + engine::Vector2{0, 300}});
    EXPECT_NEAR(std::remainder(manager->CurrentMoleObject()->Transform().Rotation() - 180, 360.0f), 0, 1e-3);
    EXPECT_FLOAT_EQ(DollMoles()[0].Rotation(), 180);
    EXPECT_EQ(View("RotationContent/RotationText")->GetComponent<engine::Text>()->GetText(), "360\u00b0");
    DragHandleThrough(*handle, {circle.Center() + engine::Vector2{300, 0}});
    EXPECT_FLOAT_EQ(DollMoles()[0].Rotation(), 90);
    EXPECT_EQ(View("RotationContent/RotationText")->GetComponent<engine::Text>()->GetText(), "90\u00b0");
}

TEST_F(MolesHandlesTest, TheFadeSliderFadesTheMoleThenItsDarkLayer) {
    Open();
    AddMole();
    TapTab("Fade");
    scene.RunFrames(1);
    engine::GameObject* mole = manager->CurrentMoleObject();
    engine::GameObject* dark = mole->GetChild(0)->GetChild(0);
    // Each half of the track covers the full range of one alpha. At 0.3 the mole gets 0.3 x 2 x
    // 255 = 153; at 0.8 the dark layer gets (0.8 - 0.5) x 2 x 255 = 153. The mole must keep its
    // value from the first point while the second moves the dark layer.
    DragHandleThrough(*View("FadeContent/FadeTrack/FadeHandle"), {Along("FadeContent/FadeTrack", 0.3f), Along("FadeContent/FadeTrack", 0.8f)});
    EXPECT_FLOAT_EQ(mole->GetChild(0)->GetComponent<engine::Image>()->GetColor().a, 153 / 255.0f);
    EXPECT_TRUE(dark->ActiveSelf());
    EXPECT_FLOAT_EQ(dark->GetComponent<engine::Image>()->GetColor().a, 153 / 255.0f);
    EXPECT_NEAR(DollMoles()[0].Transparency(), 153, 1e-3);
    EXPECT_NEAR(DollMoles()[0].MoleDarkTransparency(), 153, 1e-3);
    EXPECT_TRUE(DollMoles()[0].MoleDark());
}

TEST_F(MolesHandlesTest, TheEdgeSlidersMoveTheMoleAlongOneAxisAndStopAtTheFrame) {
    Open();
    AddMole();
    const std::string sliders = "EditorCanvas/StageHolder/MolesOverlay/MolesFrame/EdgeSliders/";
    engine::GameObject* horizontal = scene.Find(sliders + "HorizontalHandle");
    engine::GameObject* vertical = scene.Find(sliders + "VerticalHandle");
    ASSERT_TRUE(horizontal->ActiveInHierarchy());
    const engine::Vector2 from = horizontal->Transform().RectInCanvas().Center();
    DragHandleThrough(*horizontal, {from + engine::Vector2{60, 0}});
    EXPECT_NEAR(DollMoles()[0].PositionX(), 60, 1e-2);
    EXPECT_NEAR(DollMoles()[0].PositionY(), 0, 1e-2);
    // The target is reckoned from the handle's first place, although the press lands where the
    // handle stands now. At 2000 to the right it is far past the frame, so x stops at the edge.
    DragHandleThrough(*horizontal, {from + engine::Vector2{2000, 300}});
    EXPECT_NEAR(DollMoles()[0].PositionX(), manager->FrameRight(), 1e-2);
    const engine::Vector2 up = vertical->Transform().RectInCanvas().Center();
    DragHandleThrough(*vertical, {up + engine::Vector2{0, -2000}});
    EXPECT_NEAR(DollMoles()[0].PositionY(), manager->FrameBottom(), 1e-2);
    // The vertical slider must leave x where the horizontal one put it.
    EXPECT_NEAR(DollMoles()[0].PositionX(), manager->FrameRight(), 1e-2);
    // Each slider's guide line follows the mole, as does the ring.
    EXPECT_NEAR(scene.Find(sliders + "HorizontalLine")->Transform().LocalPosition().x, manager->FrameRight(), 1e-2);
    EXPECT_NEAR(Local(*manager->CurrentMoleOutline()).y, manager->FrameBottom(), 1e-2);
}

// What the stage shows of moles made and changed in the editor is what the saved picture
// draws from their records: the same template, places, sizes, turns, fades and mask.
TEST_F(MolesPanelTest, ThePictureDrawsTheMolesAsTheStageShowsThem) {
    // Opens on a record of shipped assets, so the fixture catalogue stays out of this test.
    Open(test::DressedRecord::Of(Doll::Gender::Female, engine::ResourceStore::Shared()), true);
    auto* scale = engine::FindObjectOfType<MolesScalePanel>(true);
    auto* rotation = engine::FindObjectOfType<MolesRotationPanel>(true);
    auto* fade = engine::FindObjectOfType<MolesTransparencyPanel>(true);
    // A darkAlpha below zero stands for a mole without its dark layer; zero or more switches the
    // layer on with that alpha.
    struct Made {
        float x, y, size, stretchY, angle;
        int alpha, darkAlpha;
    };
    // On the forehead, the cheek (faded, then darkened) and the chin (stretched and turned);
    // the last one partly over an eye, where the mask clips it on both.
    const Made made[] = {{-40, 230, 0.9f, 0.9f, 90, 255, -1},
                         {120, 60, 1.2f, 1.2f, 90, 255, 180},
                         {30, -150, 0.7f, 1.1f, 135, 160, -1},
                         {80, 150, 1.0f, 1.0f, 90, 255, -1}};
    for (const Made& m : made) {
        AddMole();
        manager->SetPosition(World(m.x, m.y));
        manager->SaveMolePosition();
        // SetScale comes first and gives both sides of the new mole the same size. SetStretchY
        // then sets y and keeps x at that size, so the third mole ends at 0.7 by 1.1.
        scale->SetScale(m.size);
        scale->SetStretchY(m.stretchY, m.size);
        scale->SaveMoleScale();
        rotation->SetMoleRotation(m.angle);
        rotation->SaveMoleRotation(m.angle);
        fade->SetTransparency(m.alpha);
        if (m.darkAlpha >= 0) {
            fade->ToggleMask(true);
            fade->SetMaskTransparency(m.darkAlpha);
        }
        fade->SaveMoleTransparency();
    }
    // The ring is not part of the stage; leaving the editor takes it away anyway.
    scene.TapCategory("SkinCategory");
    scene.RunFrames(2);
    engine::GameObject* stage = scene.Find("EditorCanvas/StageHolder/Stage");
    auto* capture = engine::FindObjectOfType<ScreenCapture>(true);
    ASSERT_NE(capture, nullptr);
    PictureRenderer renderer(2);
    // One image is drawn from the live stage, at the picture's size and over opaque white; the
    // other comes from the doll's records. Agreement means that the records hold what the stage
    // shows.
    const engine::Texture onStage = renderer.Render(*stage, ScreenCapture::PICTURE_SIZE, {255, 255, 255, 255});
    const engine::Texture picture = capture->RenderPicture(false);
    ASSERT_EQ(picture.Width(), onStage.Width());
    const testing::ImageDifference difference = testing::ImageDifference::Of(onStage, picture);
    // Small differences are let through, up to 8 at the worst and 0.5 on average. The comparison
    // without moles further down asks for more than 40, which leaves a wide gap between the two
    // outcomes.
    EXPECT_LE(difference.worst, 8);
    EXPECT_LE(difference.mean, 0.5);

    // Without its moles the picture is far from the stage: the comparison sees moles.
    std::vector<Mole> kept = scene.manager->CurrentDoll()->Moles();
    scene.manager->CurrentDoll()->SetMoles({});
    // The stage image was taken before the array was emptied, so it still has its moles and the
    // new picture has none.
    const testing::ImageDifference without = testing::ImageDifference::Of(onStage, capture->RenderPicture(false));
    EXPECT_GT(without.worst, 40);
    scene.manager->CurrentDoll()->SetMoles(kept);
}

}  // namespace
}  // namespace figurio

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/DollHistory.h"
#include "editor/EditorTestScene.h"
#include "engine/ui/Button.h"

namespace figurio {
namespace {

using test::EditorTestScene;

// The history alone, on dolls that differ by their photo background's path: each case is a run of edits ("e" and the
// name), undos ("u") and redos ("r"), and the path of the step the history stands on after it.
TEST(DollHistory, EditSequencesStepBackAndForthOverWholeDolls) {
    struct Case {
        std::vector<std::string> steps;
        std::string expected;
        bool canUndo;
        bool canRedo;
    };
    const std::vector<Case> cases = {
        {{}, "start", false, false},
        {{"u", "r"}, "start", false, false},
        {{"eA", "u"}, "start", false, true},
        {{"eA", "eB", "u"}, "A", true, true},
        {{"eA", "eB", "u", "u", "u"}, "start", false, true},
        {{"eA", "eB", "u", "u", "r", "r", "r"}, "B", true, false},
        // A new edit after stepping back drops what was ahead.
        {{"eA", "eB", "u", "eC", "r"}, "C", true, false},
        {{"eA", "eB", "u", "eC", "u"}, "A", true, true},
        // The same doll again is no step.
        {{"eA", "eA", "u"}, "start", false, true},
        {{"eA", "estart"}, "start", true, false},
    };
    for (const Case& c : cases) {
        std::string trace;
        for (const std::string& step : c.steps) trace += step + " ";
        SCOPED_TRACE(trace);
        DollScriptableObject doll;
        doll.SetCustomBackgroundPath("start");
        DollHistory history;
        history.Start(doll);
        for (const std::string& step : c.steps) {
            if (step[0] == 'e') {
                doll.SetCustomBackgroundPath(step.substr(1));
                history.Record(doll);
            } else if (const DollScriptableObject* shown = step == "u" ? history.Undo() : history.Redo()) {
                doll = *shown;
            }
        }
        EXPECT_EQ(doll.CustomBackgroundPath(), c.expected);
        EXPECT_EQ(history.Current()->CustomBackgroundPath(), c.expected);
        EXPECT_EQ(history.CanUndo(), c.canUndo);
        EXPECT_EQ(history.CanRedo(), c.canRedo);
    }
}

// Every field of the table that shows counts: a slot's asset, a value, a mole list.
TEST(DollHistory, ADifferenceInAnyKindOfFieldIsAStep) {
    const DollScriptableObject plain;
    auto skin = std::make_shared<SkinScriptableObject>();
    std::vector<std::function<void(DollScriptableObject&)>> edits = {
        [&](DollScriptableObject& d) { d.SetSkin(skin); },
        [](DollScriptableObject& d) { d.SetFrecklesTransparency(0.5f); },
        [](DollScriptableObject& d) { d.SetMoles({Mole{}}); },
        [](DollScriptableObject& d) { d.SetCustomBackgroundPosition({1, 2, 0}); },
    };
    for (size_t i = 0; i < edits.size(); ++i) {
        SCOPED_TRACE(i);
        DollScriptableObject edited = plain;
        edits[i](edited);
        EXPECT_FALSE(DollHistory::Same(plain, edited));
        DollScriptableObject copy;
        DollHistory::CopyFields(edited, copy);
        EXPECT_TRUE(DollHistory::Same(copy, edited));
    }
    // Which saved doll it is is no step, and a step back keeps it.
    DollScriptableObject saved = plain;
    saved.SetId("id-1");
    saved.SetDollName("Mine");
    saved.SetPicture("id-1.png");
    EXPECT_TRUE(DollHistory::Same(plain, saved));
    DollHistory::CopyFields(plain, saved);
    EXPECT_EQ(saved.Id(), "id-1");
    EXPECT_EQ(saved.DollName(), "Mine");
    EXPECT_EQ(saved.Picture(), "id-1.png");
}

// The parts of the doll the editor tests' edits touch.
struct State {
    const void* skin;
    const void* eyebrowsColor;
    const void* mouth;
    bool operator==(const State&) const = default;
    static State Of(const DollScriptableObject& pDoll) {
        return {pDoll.Skin().Get(), pDoll.EyebrowsColor().Get(), pDoll.Mouth().Get()};
    }
};

// The editor with the fixture catalogue: edits made by taps, undone and redone by the keys and
// the top bar's buttons, the doll and the open panel's selection following each step.
class DollHistoryEditorTest : public ::testing::Test {
protected:
    enum class Do { Skin2, Mouth2, BrowColour, Undo, RedoShift, RedoY };

    // One editor scene at a time: the old one goes before the next is made.
    void Start() {
        scene.reset();
        scene = std::make_unique<EditorTestScene>();
        scene->UseFixtureAssets();
        scene->Start(scene->assets.Record(Doll::Gender::Female));
        scene->RunFrames(2);
    }
    State Now() const { return State::Of(*scene->manager->CurrentDoll()); }
    void TapButton(DollButtonBox* pBox) {
        ASSERT_NE(pBox, nullptr);
        scene->Tap(*pBox->Button());
        scene->RunFrames();
    }
    void Keys(engine::Key pKey, bool pShift) {
        scene->ui.KeyPress(pKey, {.shift = pShift, .ctrl = true});
        scene->RunFrames();
    }
    // Runs one step; true when it is an edit.
    bool Run(Do pStep) {
        switch (pStep) {
            case Do::Skin2:
                scene->TapCategory("SkinCategory");
                TapButton(scene->ButtonFor(*scene->skin, scene->assets.skins[1].get()));
                return true;
            case Do::Mouth2:
                // The second mouth the skin offers, the doll's being the first.
                scene->TapCategory("MouthCategory");
                TapButton(scene->Buttons(*scene->mouth).at(1));
                return true;
            case Do::BrowColour:
                scene->TapCategory("EyebrowsCategory");
                scene->colors->InitializeColorPanel();
                TapButton(scene->ButtonFor(*scene->colors, scene->assets.colors[1].get()));
                return true;
            case Do::Undo: Keys(engine::Key::Z, false); return false;
            case Do::RedoShift: Keys(engine::Key::Z, true); return false;
            case Do::RedoY: Keys(engine::Key::Y, false); return false;
        }
        return false;
    }
    engine::Button* TopBarButton(const std::string& pName) {
        return scene->Find("EditorCanvas/TopBar/" + pName)->GetComponent<engine::Button>();
    }

    std::unique_ptr<EditorTestScene> scene;
};

TEST_F(DollHistoryEditorTest, EditSequencesWithTheKeysLeaveTheDollAtTheRightStep) {
    struct Case {
        const char* what;
        std::vector<Do> steps;
        // Which state the doll is back in: 0 as opened, n after the n-th edit.
        size_t expected;
    };
    const std::vector<Case> cases = {
        {"one edit undone", {Do::Skin2, Do::Undo}, 0},
        {"undone and redone with shift", {Do::Skin2, Do::Undo, Do::RedoShift}, 1},
        {"undone and redone with Y", {Do::Skin2, Do::Undo, Do::RedoY}, 1},
        {"two edits, one undone", {Do::Skin2, Do::Mouth2, Do::Undo}, 1},
        {"more undos than edits", {Do::Skin2, Do::Mouth2, Do::Undo, Do::Undo, Do::Undo}, 0},
        {"a colour among the edits", {Do::Mouth2, Do::BrowColour, Do::Undo}, 1},
        {"undo, edit again, redo does nothing", {Do::Skin2, Do::Undo, Do::Mouth2, Do::RedoY}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start();
        std::vector<State> states = {Now()};
        for (Do step : c.steps) {
            if (Run(step)) {
                ASSERT_NE(Now(), states.back()) << "the edit reached the doll";
                states.push_back(Now());
            }
        }
        EXPECT_TRUE(Now() == states[c.expected]);
        // The open panel marks what the doll holds.
        DollEditPanel* open = scene->manager->CurrentPanel();
        ASSERT_NE(open, nullptr);
        if (open == scene->colors) {
            DollButtonBox* box = scene->ButtonFor(*scene->colors, scene->manager->CurrentDoll()->EyebrowsColor().Get());
            ASSERT_NE(box, nullptr);
            EXPECT_TRUE(box->Check()->ActiveSelf());
        } else {
            EXPECT_EQ(open->CurrentSelectedDollFeature().get(),
                      open == scene->skin ? states[c.expected].skin : states[c.expected].mouth);
        }
    }
}

// A value changed over many frames while the pointer is held (a slider, a pinch) is one step,
// made when the pointer lets go, whether it came through the change path or was written
// straight onto the doll (as a handle may).
TEST_F(DollHistoryEditorTest, ChangesWhileThePointerIsHeldAreOneStep) {
    for (bool throughChanges : {true, false}) {
        SCOPED_TRACE(throughChanges ? "through the change path" : "written onto the doll");
        Start();
        DollCreatorManager& manager = *scene->manager;
        const size_t before = manager.History().StepCount();
        const float start = manager.CurrentDoll()->FrecklesTransparency();
        const engine::Vector2 stage = scene->Find("EditorCanvas/StageHolder")->Transform().RectInCanvas().Center();
        scene->ui.PointerDown(stage);
        for (float value : {0.2f, 0.4f, 0.6f}) {
            if (throughChanges) {
                manager.Changes().Set(&DollScriptableObject::SetFrecklesTransparency, value);
            } else {
                manager.CurrentDoll()->SetFrecklesTransparency(value);
            }
            scene->RunFrames();
            EXPECT_EQ(manager.History().StepCount(), before) << "no step while held";
        }
        scene->ui.PointerUp(stage);
        scene->RunFrames();
        EXPECT_EQ(manager.History().StepCount(), before + 1);
        ASSERT_TRUE(manager.Undo());
        EXPECT_FLOAT_EQ(manager.CurrentDoll()->FrecklesTransparency(), start);
        ASSERT_TRUE(manager.Redo());
        EXPECT_FLOAT_EQ(manager.CurrentDoll()->FrecklesTransparency(), 0.6f);
    }
}

// The top bar's buttons step like the keys and are greyed where there is no step to go to.
TEST_F(DollHistoryEditorTest, TheTopBarButtonsStepAndGreyAtTheEnds) {
    Start();
    engine::Button* undo = TopBarButton("UndoButton");
    engine::Button* redo = TopBarButton("RedoButton");
    EXPECT_FALSE(undo->Interactable());
    EXPECT_FALSE(redo->Interactable());
    const State opened = Now();
    Run(Do::Skin2);
    const State edited = Now();
    EXPECT_TRUE(undo->Interactable());
    EXPECT_FALSE(redo->Interactable());
    scene->Tap(undo->GetGameObject());
    scene->RunFrames();
    EXPECT_TRUE(Now() == opened);
    EXPECT_FALSE(undo->Interactable());
    EXPECT_TRUE(redo->Interactable());
    scene->Tap(redo->GetGameObject());
    scene->RunFrames();
    EXPECT_TRUE(Now() == edited);
    EXPECT_FALSE(redo->Interactable());
}

// Reset puts back the default doll the editor opens with, keeps the doll's name, and is one
// step that undo takes back.
TEST(DollHistoryReset, ResetGoesBackToTheTemplateAndIsUndone) {
    EditorTestScene scene;
    scene.Start(std::nullopt);
    scene.RunFrames(2);
    DollCreatorManager& manager = *scene.manager;
    const DollScriptableObject opened = *manager.CurrentDoll();
    manager.Changes().Set(&DollScriptableObject::SetDollName, std::string("Mine"));
    scene.RunFrames();
    // Another skin, by the skin panel's second button.
    scene.Tap(*scene.Buttons(*scene.skin).at(1)->Button());
    scene.RunFrames();
    ASSERT_FALSE(DollHistory::Same(*manager.CurrentDoll(), opened));
    const DollScriptableObject edited = *manager.CurrentDoll();

    scene.Tap(*scene.Find("EditorCanvas/TopBar/ResetButton"));
    scene.RunFrames();
    DollScriptableObject expected = opened;
    expected.SetDollName("Mine");
    EXPECT_TRUE(DollHistory::Same(*manager.CurrentDoll(), expected));
    EXPECT_EQ(manager.CurrentDoll()->DollName(), "Mine");
    EXPECT_EQ(scene.skin->CurrentSelectedDollFeature().get(), opened.Skin().Get());

    ASSERT_TRUE(manager.Undo());
    EXPECT_TRUE(DollHistory::Same(*manager.CurrentDoll(), edited));
    EXPECT_EQ(manager.CurrentDoll()->DollName(), "Mine");
    EXPECT_EQ(scene.skin->CurrentSelectedDollFeature().get(), edited.Skin().Get());
}

}  // namespace
}  // namespace figurio

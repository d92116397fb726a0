/*
 * Puts game objects through activation, reparenting, a scene load and destruction, and checks
 * which lifecycle steps their components get and in what order. A test attaches a labelled
 * Recorder, changes the hierarchy or runs frames through the harness, then compares the steps that
 * JournalOf() returns for that label. The journal lives outside the fixture, so its constructor
 * empties it before each test.
 */
#include <gtest/gtest.h>

#include "CoreTestComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "harness/EngineHarness.h"

namespace engine {
namespace {

using test::Journal;
using test::JournalOf;
using test::Recorder;
using Steps = std::vector<std::string>;

// Has no end of its own, so once started it can stop running only because something stopped it.
Routine Forever() {
    while (true) {
        co_await NextFrame{};
    }
}

class HierarchyLifecycleTests : public ::testing::Test {
protected:
    HierarchyLifecycleTests() { Journal().clear(); }

    // The label goes in before AddComponent(), because Awake can run inside that call and its
    // journal line needs the label. The object takes ownership, so the returned pointer is good
    // only while the component lives.
    static Recorder* AddRecorder(GameObject* pObject, const std::string& pLabel) {
        auto recorder = std::make_unique<Recorder>();
        recorder->label = pLabel;
        return static_cast<Recorder*>(pObject->AddComponent(std::move(recorder)));
    }

    EngineHarness harness;
};

TEST_F(HierarchyLifecycleTests, ReparentingUnderAnInactiveParentDisablesAndStopsRoutines) {
    GameObject* hidden = GameObject::Create("hidden");
    hidden->SetActive(false);
    GameObject* object = GameObject::Create("object");
    Recorder* recorder = AddRecorder(object, "a");
    RoutineHandle routine = recorder->StartRoutine(Forever());
    object->SetParent(hidden);
    EXPECT_FALSE(routine.IsRunning());
    object->SetParent(nullptr);
    EXPECT_EQ(JournalOf("a"), (Steps{"Awake", "OnEnable", "OnDisable", "OnEnable"}));
}

TEST_F(HierarchyLifecycleTests, InactiveTemplateCopyAwakesWhenActivated) {
    std::unique_ptr<GameObject> source = GameObject::CreateDetached("template");
    source->SetActive(false);
    // The template is detached and inactive, so its own recorder stays silent; the steps under "t"
    // come from the copy, which carries the label over.
    AddRecorder(GameObject::Create("inner", source.get()), "t");
    GameObject* copy = Instantiate(*source);
    // Frames shorter than a fixed step, so none is due.
    harness.RunFrame(0.005);
    EXPECT_TRUE(Journal().empty());
    copy->SetActive(true);
    harness.RunFrame(0.005);
    EXPECT_EQ(JournalOf("t"), (Steps{"Awake", "OnEnable", "Start", "Update", "LateUpdate"}));
}

TEST_F(HierarchyLifecycleTests, DontDestroyOnLoadOnANestedObjectKeepsItsWholeRoot) {
    SceneManager::RegisterScene("Next", [](Scene&) {});
    GameObject* root = GameObject::Create("root");
    GameObject* nested = GameObject::Create("nested", root);
    // A handle, because a raw pointer could not tell whether the load destroyed the root.
    Handle<GameObject> rootHandle(root);
    DontDestroyOnLoad(nested);
    EXPECT_EQ(root->GetScene(), &SceneManager::PersistentScene());
    EXPECT_EQ(nested->Parent(), root);
    auto load = SceneManager::LoadSceneAsync("Next");
    harness.RunUntil([&load] { return load->IsDone(); });
    EXPECT_TRUE(rootHandle);
}

TEST_F(HierarchyLifecycleTests, DestroyImmediateOfAnotherObjectDuringUpdateSkipsIt) {
    Recorder* killer = AddRecorder(GameObject::Create("killer"), "k");
    GameObject* victim = GameObject::Create("victim");
    AddRecorder(victim, "v");
    harness.RunFrame(0.005);
    Journal().clear();
    // The killer was created first and must update first, so that the victim dies before its own
    // Update of the same frame. Only one frame runs with this hook; a second would use a pointer
    // to a destroyed object.
    killer->onStep = [victim](Recorder&, const std::string& pStep) {
        if (pStep == "Update") {
            DestroyImmediate(victim);
        }
    };
    harness.RunFrame(0.005);
    EXPECT_EQ(JournalOf("v"), (Steps{"OnDisable", "OnDestroy"}));
    EXPECT_EQ(SceneManager::ActiveScene().RootCount(), 1u);
}

TEST_F(HierarchyLifecycleTests, AwakeMayDeactivateItsOwnObject) {
    GameObject* object = GameObject::Create("object");
    // Built by hand, not with AddRecorder(), because the hook must be in place before
    // AddComponent() runs Awake.
    auto recorder = std::make_unique<Recorder>();
    recorder->label = "a";
    recorder->onStep = [](Recorder& pSelf, const std::string& pStep) {
        if (pStep == "Awake") {
            pSelf.GetGameObject().SetActive(false);
        }
    };
    object->AddComponent(std::move(recorder));
    harness.RunFrames(2);
    EXPECT_EQ(JournalOf("a"), (Steps{"Awake"})) << "no OnEnable for an object that went inactive in Awake";
}

}  // namespace
}  // namespace engine

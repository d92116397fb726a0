/*
 * Checks which lifecycle calls a component gets, in which order and in which frame. Recorders
 * write each call to one global journal, the harness runs whole frames, and the tests compare the
 * journal with an expected list of steps. The cases cover activation, enabling, spawning, scene
 * loads and both kinds of destruction, then the number of fixed steps that elapsed time yields.
 * The journal is shared by all tests in the program, so it has to be emptied before a test reads
 * it.
 */
#include <gtest/gtest.h>

#include "CoreTestComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "harness/EngineHarness.h"

namespace engine {
namespace {

using test::Journal;
using test::JournalOf;
using test::Recorder;
using Steps = std::vector<std::string>;

class ComponentLifecycleTests : public ::testing::Test {
protected:
    // The harness member is built before this body runs, so clearing here also drops anything
    // noted while the engine was set up.
    ComponentLifecycleTests() {
        LogSettings::SetEchoToStandardError(false);
        Journal().clear();
    }
    ~ComponentLifecycleTests() override { LogSettings::SetEchoToStandardError(true); }

    // The label is set before the component is attached, because Awake and OnEnable can run inside
    // AddComponent and are noted under the label of that moment. Adding first and labelling
    // afterwards would file those two steps under the default "r".
    static Recorder* AddRecorder(GameObject* pObject, const std::string& pLabel) {
        auto recorder = std::make_unique<Recorder>();
        recorder->label = pLabel;
        return static_cast<Recorder*>(pObject->AddComponent(std::move(recorder)));
    }

    // Frames of exactly one fixed step each, so a frame reads FixedUpdate, Update, LateUpdate.
    void RunFrame() { harness.RunFrame(Time::DEFAULT_FIXED_DELTA_TIME); }

    EngineHarness harness;
};

TEST_F(ComponentLifecycleTests, AwakeAndEnableAtOnceStartBeforeFirstUpdate) {
    Recorder* recorder = AddRecorder(GameObject::Create("object"), "a");
    EXPECT_EQ(JournalOf("a"), (Steps{"Awake", "OnEnable"}));
    RunFrame();
    RunFrame();
    EXPECT_EQ(JournalOf("a"), (Steps{"Awake", "OnEnable", "Start", "FixedUpdate", "Update", "LateUpdate",
                                     "FixedUpdate", "Update", "LateUpdate"}));
    Journal().clear();
    recorder->SetEnabled(false);
    RunFrame();
    recorder->SetEnabled(true);
    // The frame run while disabled adds nothing, not even a FixedUpdate. The journal is read
    // before another frame, so the two switches stand alone.
    EXPECT_EQ(JournalOf("a"), (Steps{"OnDisable", "OnEnable"}));
}

TEST_F(ComponentLifecycleTests, InactiveObjectAwakesOnFirstActivation) {
    GameObject* parent = GameObject::Create("parent");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("child", parent);
    Recorder* recorder = AddRecorder(child, "a");
    // Disabling a component that has not woken yet leaves no OnDisable, as there was no OnEnable
    // to pair it with.
    recorder->SetEnabled(false);
    RunFrame();
    EXPECT_TRUE(JournalOf("a").empty());

    parent->SetActive(true);
    EXPECT_EQ(JournalOf("a"), (Steps{"Awake"})) << "Awake does not wait for the component to be enabled";
    recorder->SetEnabled(true);
    RunFrame();
    // Switching the parent off and on again repeats OnDisable and OnEnable, but Awake and Start do
    // not come a second time.
    parent->SetActive(false);
    parent->SetActive(true);
    EXPECT_EQ(JournalOf("a"), (Steps{"Awake", "OnEnable", "Start", "FixedUpdate", "Update", "LateUpdate",
                                     "OnDisable", "OnEnable"}));
}

TEST_F(ComponentLifecycleTests, ComponentDisabledBeforeItsStartStartsWhenEnabled) {
    Recorder* recorder = AddRecorder(GameObject::Create("object"), "a");
    // Awake and OnEnable already ran when the component was added. Start is still owed, and the
    // frame below must not run it while the component is off.
    recorder->SetEnabled(false);
    RunFrame();
    EXPECT_EQ(JournalOf("a"), (Steps{"Awake", "OnEnable", "OnDisable"}));
    recorder->SetEnabled(true);
    RunFrame();
    EXPECT_EQ(JournalOf("a"), (Steps{"Awake", "OnEnable", "OnDisable", "OnEnable", "Start", "FixedUpdate", "Update",
                                     "LateUpdate"}));
}

TEST_F(ComponentLifecycleTests, ComponentAddedDuringUpdateStartsNextFrame) {
    Recorder* spawner = AddRecorder(GameObject::Create("spawner"), "spawner");
    spawner->onStep = [](Recorder& pSelf, const std::string& pStep) {
        // The frame check limits this to one spawn. Without it, the second frame would add another
        // object labelled "new" and its steps would mix into the same journal.
        if (pStep == "Update" && Time::FrameCount() == 1) {
            AddRecorder(GameObject::Create("spawned", &pSelf.GetGameObject()), "new");
        }
    };
    RunFrame();
    EXPECT_EQ(JournalOf("new"), (Steps{"Awake", "OnEnable"}));
    RunFrame();
    EXPECT_EQ(JournalOf("new"), (Steps{"Awake", "OnEnable", "Start", "FixedUpdate", "Update", "LateUpdate"}));
}

TEST_F(ComponentLifecycleTests, LoadedSceneAwakesEverythingBeforeAnyStart) {
    // The builder makes a nested object between two roots, so the expected order shows that waking
    // goes depth first: "a", then its child "b", then the second root "c".
    SceneManager::RegisterScene("Level", [](Scene& pScene) {
        GameObject* first = pScene.CreateGameObject("first");
        AddRecorder(first, "a");
        GameObject* inner = GameObject::Create("inner", first);
        AddRecorder(inner, "b");
        AddRecorder(GameObject::Create("second"), "c");
        EXPECT_TRUE(Journal().empty()) << "nothing awakes while the scene is built";
    });
    auto load = SceneManager::LoadSceneAsync("Level");
    ASSERT_NE(load, nullptr);
    // The load advances with the frames, so it needs a few of them before it reports done.
    RunFrame();
    RunFrame();
    RunFrame();
    ASSERT_TRUE(load->IsDone());
    const Steps expectedStart = {"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "c.Awake", "c.OnEnable",
                                 "a.Start", "b.Start", "c.Start"};
    // Guards the iterator arithmetic below, which would run past the end of a shorter journal.
    ASSERT_GE(Journal().size(), expectedStart.size());
    // Nine entries are three recorders with Awake and OnEnable each, then three Starts. Later
    // entries are the regular updates and are left out.
    EXPECT_EQ(Steps(Journal().begin(), Journal().begin() + 9), expectedStart);
}

TEST_F(ComponentLifecycleTests, DestroyWaitsForEndOfFrameAndDestroyImmediateDoesNot) {
    GameObject* deferred = GameObject::Create("deferred");
    GameObject* immediate = GameObject::Create("immediate");
    AddRecorder(deferred, "d");
    AddRecorder(immediate, "i");
    Recorder* killer = AddRecorder(GameObject::Create("killer"), "k");
    RunFrame();
    Journal().clear();
    // Updates follow hierarchy order: with the killer first, both victims are still to come.
    killer->GetGameObject().SetAsFirstSibling();
    killer->onStep = [deferred, immediate](Recorder&, const std::string& pStep) {
        if (pStep == "Update") {
            Destroy(deferred);
            DestroyImmediate(immediate);
        }
    };
    RunFrame();
    // The fixed step comes before Update in the frame, so the victim still has that one. The
    // killer then ends it before its own Update turn.
    EXPECT_EQ(JournalOf("i"), (Steps{"FixedUpdate", "OnDisable", "OnDestroy"}));
    // The deferred victim finishes the whole frame, LateUpdate included, before it is taken down.
    EXPECT_EQ(JournalOf("d"), (Steps{"FixedUpdate", "Update", "LateUpdate", "OnDisable", "OnDestroy"}));
}

TEST_F(ComponentLifecycleTests, DestroyingAnObjectEndsItsWholeSubtreeOnce) {
    GameObject* root = GameObject::Create("root");
    GameObject* child = GameObject::Create("child", root);
    AddRecorder(root, "p");
    AddRecorder(child, "c");
    // The child is marked both through its parent and by itself, and the root twice. Each object
    // must still be torn down a single time.
    Destroy(root);
    Destroy(child);
    Destroy(root);
    FlushPendingDestroys();
    // Teardown makes two passes over the subtree, parent before child: all OnDisable calls come
    // first, then all OnDestroy calls.
    EXPECT_EQ(Journal(), (Steps{"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable", "p.OnDisable", "c.OnDisable",
                                "p.OnDestroy", "c.OnDestroy"}));
    EXPECT_EQ(SceneManager::ActiveScene().RootCount(), 0u);
}

TEST_F(ComponentLifecycleTests, OnDestroyMayDestroyItsOwnAncestor) {
    GameObject* root = GameObject::Create("root");
    GameObject* child = GameObject::Create("child", root);
    Recorder* recorder = AddRecorder(child, "c");
    // Destroying the child triggers the destruction of the root that holds it, while the child's
    // own teardown is still under way. The nested call must not end the child a second time.
    recorder->onStep = [root](Recorder&, const std::string& pStep) {
        if (pStep == "OnDestroy") {
            DestroyImmediate(root);
        }
    };
    // The raw root pointer dangles once the root is gone, so a handle is used to ask whether it
    // still exists.
    Handle<GameObject> rootHandle(root);
    DestroyImmediate(child);
    EXPECT_FALSE(rootHandle);
    EXPECT_EQ(JournalOf("c"), (Steps{"Awake", "OnEnable", "OnDisable", "OnDestroy"}));
}

TEST_F(ComponentLifecycleTests, DetachedTemplatesGetNoLifecycle) {
    // The template belongs to the unique_ptr and sits in no scene, so running a frame does not
    // reach it.
    std::unique_ptr<GameObject> source = GameObject::CreateDetached("template");
    AddRecorder(source.get(), "t");
    RunFrame();
    EXPECT_TRUE(Journal().empty());
    Instantiate(*source);
    EXPECT_EQ(JournalOf("t"), (Steps{"Awake", "OnEnable"})) << "the copy wakes, the template does not";
}

TEST_F(ComponentLifecycleTests, SceneLoadReportsProgressAndKeepsSurvivors) {
    SceneManager::RegisterScene("Next", [](Scene& pScene) { pScene.CreateGameObject("fresh"); });
    GameObject* survivor = GameObject::Create("survivor");
    AddRecorder(survivor, "s");
    DontDestroyOnLoad(survivor);
    GameObject* doomed = GameObject::Create("doomed");
    AddRecorder(doomed, "d");
    auto load = SceneManager::LoadSceneAsync("Next");
    // Takes the first reading before any frame, which gives four values for three frames.
    std::vector<float> progress{load->Progress()};
    bool completed = false;
    load->OnCompleted([&completed] { completed = true; });
    for (int frame = 0; frame < 3; ++frame) {
        RunFrame();
        progress.push_back(load->Progress());
    }
    // Progress reads 0 at the request, 0.9 after the first frame and 1 after the second, then
    // stays at 1.
    EXPECT_EQ(progress, (std::vector<float>{0, 0.9f, 1, 1}));
    EXPECT_TRUE(completed);
    EXPECT_EQ(SceneManager::ActiveScene().Name(), "Next");
    EXPECT_EQ(EngineHarness::DumpTree(), "Scene Next\n  fresh\nScene DontDestroyOnLoad\n  survivor [Recorder]\n");
    EXPECT_EQ(JournalOf("d").back(), "OnDestroy");
    // The survivor's last entry is a regular update, so it was neither destroyed nor left without
    // frames by the scene change.
    EXPECT_EQ(JournalOf("s").back(), "LateUpdate");

    LogCapture capture;
    EXPECT_EQ(SceneManager::LoadSceneAsync("Missing"), nullptr);
    EXPECT_TRUE(capture.Contains("Missing", LogLevel::Error));
}

TEST_F(ComponentLifecycleTests, FixedStepsFollowElapsedTime) {
    // For 60 frames of 1/60 s, one second passes and 1 / 0.02 gives 50 steps. The single 2 s frame
    // is cut to 1/3 s, which holds 16 whole steps of 0.02 s. Lengths such as 1/60 are not exact in
    // binary, so the sums must not lose a step to rounding.
    struct Case {
        double frameSeconds;
        int frames;
        int64_t fixedSteps;
    };
    // 50 steps a second however the frames fall; a long stall counts as a third of a second.
    const Case cases[] = {{1.0 / 60, 60, 50}, {1.0 / 30, 30, 50}, {0.01, 100, 50}, {1.0 / 144, 144, 50},
                          {2.0, 1, 16}};
    // Each case builds its own harness, because the frame and step counts are compared as totals
    // from zero.
    for (const Case& testCase : cases) {
        EngineHarness fresh;
        fresh.RunFrames(testCase.frames, testCase.frameSeconds);
        EXPECT_EQ(Time::FixedStepCount(), testCase.fixedSteps) << testCase.frameSeconds;
        EXPECT_EQ(Time::FrameCount(), testCase.frames);
    }
}

}  // namespace
}  // namespace engine

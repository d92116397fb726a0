/*
 * Checks how a single-instance component is found, made on demand, kept unique and carried across
 * scene loads. Two small components, one with the default scope and one with App scope, write
 * their lifecycle calls to a shared journal that the fixture empties before each test. Instance()
 * returns the present component or makes one, while ExistingInstance() gives null when there is
 * none. Destruction and scene loads are checked after the harness has run frames.
 */
#include <gtest/gtest.h>

#include "CoreTestComponents.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SingleInstance.h"
#include "harness/EngineHarness.h"

namespace engine {
namespace {

using test::Journal;

class SceneService : public SingleInstance<SceneService> {
    FIGURIO_COMPONENT(SceneService)

public:
    // Stays 0 on an instance made by default, so 42 in the factory test proves that the factory
    // ran.
    int value = 0;

protected:
    void Awake() override { Journal().push_back("SceneService.Awake"); }
};

class AppService : public SingleInstance<AppService, InstanceScope::App> {
    FIGURIO_COMPONENT(AppService)

protected:
    void Awake() override { Journal().push_back("AppService.Awake"); }
    void OnEnable() override { Journal().push_back("AppService.OnEnable"); }
    void Start() override { Journal().push_back("AppService.Start"); }
};

// The factory is static and outlives a test, so it is cleared on both sides; a leftover one would
// make the next test's instance.
class SingleInstanceTests : public ::testing::Test {
protected:
    SingleInstanceTests() {
        Journal().clear();
        SceneService::SetFactory(nullptr);
    }
    ~SingleInstanceTests() override { SceneService::SetFactory(nullptr); }

    // As a member it is built before the constructor body, so anything journalled during its start
    // is cleared too.
    EngineHarness harness;
};

TEST_F(SingleInstanceTests, MadeOnDemandAsAnObjectNamedAfterTheClass) {
    EXPECT_EQ(SceneService::ExistingInstance(), nullptr);
    SceneService* instance = SceneService::Instance();
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->GetGameObject().Name(), "SceneService");
    EXPECT_EQ(SceneService::Instance(), instance);
    // One root object shows that the repeated Instance() calls added no second one.
    EXPECT_EQ(SceneManager::ActiveScene().RootCount(), 1u);
}

TEST_F(SingleInstanceTests, FoundInTheSceneBeforeItAwakes) {
    GameObject* holder = GameObject::Create("holder");
    // An inactive object holds back Awake, so the lookup has to find a component that has not
    // announced itself yet.
    holder->SetActive(false);
    SceneService* placed = holder->AddComponent<SceneService>();
    EXPECT_EQ(SceneService::Instance(), placed);
    EXPECT_TRUE(Journal().empty());
}

TEST_F(SingleInstanceTests, SecondInstanceDestroysItsOwnObject) {
    SceneService* first = GameObject::Create("first")->AddComponent<SceneService>();
    GameObject* secondObject = GameObject::Create("second");
    // The handle turns false once the object is gone, where the raw pointer would dangle.
    Handle<GameObject> second(secondObject);
    secondObject->AddComponent<SceneService>();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"SceneService.Awake"})) << "the second one never awakes";
    harness.RunFrame();
    EXPECT_FALSE(second);
    EXPECT_EQ(SceneService::Instance(), first);

    // A copy of the instance is a second instance too.
    Handle<GameObject> copy(Instantiate(first->GetGameObject()));
    harness.RunFrame();
    EXPECT_FALSE(copy);
}

TEST_F(SingleInstanceTests, FactoryMakesTheInstanceWhenNoneExists) {
    SceneService::SetFactory([] {
        GameObject* view = GameObject::Create("ready-made view");
        auto* service = view->AddComponent<SceneService>();
        service->value = 42;
        return service;
    });
    EXPECT_EQ(SceneService::Instance()->value, 42);
    EXPECT_EQ(SceneService::Instance()->GetGameObject().Name(), "ready-made view");
}

TEST_F(SingleInstanceTests, AppWideInstanceSurvivesSceneLoadsAndSceneOneDoesNot) {
    SceneManager::RegisterScene("Next", [](Scene&) {});
    Handle<AppService> app(AppService::Instance());
    Handle<SceneService> local(SceneService::Instance());
    // The App scope puts the object in the persistent scene at creation, before any load.
    EXPECT_EQ(app->GetGameObject().GetScene(), &SceneManager::PersistentScene());
    auto load = SceneManager::LoadSceneAsync("Next");
    harness.RunUntil([&load] { return load->IsDone(); });
    EXPECT_TRUE(app);
    EXPECT_FALSE(local);
    EXPECT_EQ(AppService::Instance(), app.Get());
    // The old scene's instance is gone by now, so this call makes a fresh one.
    EXPECT_NE(SceneService::Instance(), nullptr);
}

// Moving to the surviving scene during its creation must not run the creation steps twice.
TEST_F(SingleInstanceTests, AppWideInstanceBuiltInASceneAwakesOnce) {
    SceneManager::RegisterScene("WithService", [](Scene&) { GameObject::Create("Service")->AddComponent<AppService>(); });
    auto load = SceneManager::LoadSceneAsync("WithService");
    harness.RunUntil([&load] { return load->IsDone(); });
    // One more frame gives a repeated Start the chance to show up in the journal.
    harness.RunFrame();
    ASSERT_NE(AppService::ExistingInstance(), nullptr);
    EXPECT_EQ(AppService::ExistingInstance()->GetGameObject().GetScene(), &SceneManager::PersistentScene());
    EXPECT_EQ(Journal(), (std::vector<std::string>{"AppService.Awake", "AppService.OnEnable", "AppService.Start"}));
}

}  // namespace
}  // namespace engine

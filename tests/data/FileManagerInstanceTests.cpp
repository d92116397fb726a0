/*
 * Checks how the one FileManager component comes about: Instance creates an object for it on first
 * use or adopts one already in the scene, and a second component takes its own object away. Each
 * test starts its own harness first, and frames are run before the effects on scenes and objects
 * are checked.
 */
#include <gtest/gtest.h>

#include "data/FileManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "harness/EngineHarness.h"

namespace figurio {
namespace {

using engine::EngineHarness;
using engine::GameObject;

TEST(FileManagerInstanceTests, MadeOnFirstUseAndKeptAcrossSceneLoads) {
    EngineHarness harness;
    FileManager* first = FileManager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetGameObject().Name(), "FileManager");
    EXPECT_EQ(FileManager::Instance(), first);
    harness.RunFrame();
    EXPECT_EQ(first->GetGameObject().GetScene(), &engine::SceneManager::PersistentScene());
}

TEST(FileManagerInstanceTests, FoundInTheSceneWhenNoneIsRegistered) {
    EngineHarness harness;
    GameObject* placed = GameObject::Create("Placed");
    FileManager* inScene = placed->AddComponent<FileManager>();
    EXPECT_EQ(FileManager::Instance(), inScene);
}

TEST(FileManagerInstanceTests, ASecondInstanceRemovesItsOwnObject) {
    EngineHarness harness;
    FileManager* first = FileManager::Instance();
    harness.RunFrame();
    GameObject* second = GameObject::Create("Second");
    // The handle is taken while the object is alive. After the frames have run the raw pointer may
    // no longer be used, whereas the handle answers null for an object that is gone.
    engine::Handle<GameObject> secondHandle(second);
    second->AddComponent<FileManager>();
    harness.RunFrames(2);
    EXPECT_EQ(secondHandle.Get(), nullptr);
    EXPECT_EQ(FileManager::Instance(), first);
}

}  // namespace
}  // namespace figurio

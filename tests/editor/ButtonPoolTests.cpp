/*
 * Checks that a pool stays empty until a frame starts it, then holds the requested number of
 * inactive prefab copies, each parented to the pool's own object and keeping the prefab's child.
 */
#include <gtest/gtest.h>

#include "editor/ButtonPool.h"
#include "engine/core/GameObject.h"
#include "harness/UiHarness.h"

namespace figurio {
namespace {

TEST(ButtonPool, MakesItsHiddenCopiesUnderItselfWhenFirstStarted) {
    engine::UiHarness ui;
    engine::GameObject* prefab = engine::GameObject::Create("Template");
    engine::GameObject::Create("Picture", prefab);
    auto* pool = engine::GameObject::Create("Pool")->AddComponent<ButtonPool>();
    pool->SetButtonPrefab(prefab);
    pool->SetPoolAmount(5);
    EXPECT_TRUE(pool->Buttons().empty());
    ui.RunFrame();
    ASSERT_EQ(pool->Buttons().size(), 5u);
    for (const auto& button : pool->Buttons()) {
        ASSERT_TRUE(button);
        EXPECT_FALSE(button->ActiveSelf());
        EXPECT_EQ(button->Parent(), &pool->GetGameObject());
        EXPECT_NE(button->FindChild("Picture"), nullptr);
    }
    // Later frames must not fill the pool a second time.
    ui.RunFrames(3);
    EXPECT_EQ(pool->Buttons().size(), 5u);
}

}  // namespace
}  // namespace figurio

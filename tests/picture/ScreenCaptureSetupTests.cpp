// Binding the renderer to the shipped layer tree, and refusing a tree that lacks a layer.
#include "PictureTestStage.h"

#include "engine/core/Log.h"

namespace figurio::testing {
namespace {

TEST_F(PictureStageTest, EveryPairOfTheShippedTreeBindsToTwoDistinctLayers) {
    for (const std::string& name : PictureLayerMirror::BoundPairNames()) {
        const PictureLayerMirror::Pair pair = _capture->Mirror().GetPair(name);
        ASSERT_TRUE(pair.IsSet()) << name;
        EXPECT_NE(pair.current.Get(), pair.screenshot.Get()) << name;
        EXPECT_TRUE(pair.current->GetGameObject().IsChildOf(*_stage)) << name;
        EXPECT_TRUE(pair.screenshot->GetGameObject().IsChildOf(*_capture->PictureStage())) << name;
    }
    // The picture stage is drawn by nothing until the first capture.
    EXPECT_FALSE(_capture->ScreenCanvasObject()->ActiveSelf());
}

TEST_F(PictureStageTest, ATreeWithoutALayerIsRefusedNamingIt) {
    engine::GameObject* broken = _prefab->Instantiate(engine::GameObject::Create("Broken"));
    engine::DestroyImmediate(broken->Find("CharacterPic/Hat/HatOutlines"));
    PictureLayerMirror mirror;
    const engine::Status status = mirror.Bind(*_stage, *broken);
    ASSERT_TRUE(status.IsError());
    EXPECT_NE(status.GetError().message.find("HatOutlines"), std::string::npos) << status.GetError().message;
}

}  // namespace
}  // namespace figurio::testing

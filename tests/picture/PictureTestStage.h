/*
 * Builds the scene the picture tests run in and gives them access to its layers by name. SetUp
 * loads the layer tree, instantiates it as the stage and passes the same prefab to the capture
 * component, which holds the picture's copy. Tests change the stage or the doll, run a mirror or
 * compose step, and read the result on the picture side; both lookups go through the capture's
 * mirror, so they work only once SetUp has finished.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string_view>

#include "data/DollScriptableObject.h"
#include "data/FeatureCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/platform/DataFolders.h"
#include "engine/resources/ResourceStore.h"
#include "engine/ui/Image.h"
#include "harness/EngineHarness.h"
#include "picture/ScreenCapture.h"
#include "../engine/platform/TempFolder.h"

namespace figurio::testing {

// The editor's stage and the renderer, as the editor scene holds them: two instances of the
// shipped layer tree, a ScreenCapture bound to both, a run-time doll it reads and a data
// folder of its own for the pictures it writes.
class PictureStageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // This setting is static and outlasts the fixture, so TearDown has to clear it.
        engine::DataFolders::SetDataRoot(_dataRoot.Path());
        FeatureCatalog::RegisterTypes();
        auto prefab = _store.LoadPrefab(ScreenCapture::STAGE_PREFAB_PATH);
        // A failed assertion leaves SetUp early and googletest then skips the test body, so no
        // body runs with a null stage or capture.
        ASSERT_TRUE(prefab.IsOk()) << prefab.GetError().message;
        _prefab = prefab.Value();
        _stage = _prefab->Instantiate(engine::GameObject::Create("EditorStage"));
        engine::GameObject* owner = engine::GameObject::Create("ScreenCapture");
        _capture = owner->AddComponent<ScreenCapture>();
        _capture->SetRenderThreads(2);
        auto status = _capture->Setup(*_stage, *_prefab, _store);
        ASSERT_TRUE(status.IsOk()) << status.GetError().message;
        // The source returns the member's address, so whatever a test changes on the doll later is
        // seen by the next compose.
        _capture->SetCurrentDollSource([this] { return &_doll; });
    }
    void TearDown() override { engine::DataFolders::SetDataRoot({}); }

    engine::Image* StageLayer(std::string_view pName) const {
        // An unknown name records a failure with that name and returns null.
        engine::GameObject* object = _capture->Mirror().StageObject(pName);
        EXPECT_NE(object, nullptr) << pName;
        return object ? object->GetComponent<engine::Image>() : nullptr;
    }
    engine::Image* PictureLayer(std::string_view pName) const {
        engine::GameObject* object = _capture->Mirror().PictureObject(pName);
        EXPECT_NE(object, nullptr) << pName;
        return object ? object->GetComponent<engine::Image>() : nullptr;
    }
    engine::GameObject* PictureObject(std::string_view pName) const { return _capture->Mirror().PictureObject(pName); }
    engine::GameObject* StageObject(std::string_view pName) const { return _capture->Mirror().StageObject(pName); }
    engine::SpritePtr Sprite(std::string_view pPath) {
        engine::SpritePtr sprite = _store.LoadSprite(pPath);
        EXPECT_NE(sprite, nullptr) << pPath;
        return sprite;
    }
    template <class T>
    std::shared_ptr<T> Asset(std::string_view pPath) {
        auto asset = _store.Load<T>(pPath);
        EXPECT_NE(asset, nullptr) << pPath;
        return asset;
    }

    // Declared first, so it is built before the members below and destroyed after them.
    engine::EngineHarness _harness;
    engine::testing::TempFolder _dataRoot;
    engine::ResourceStore _store{std::filesystem::path(FIGURIO_ASSETS_DIR) / "Resources"};
    std::shared_ptr<const engine::Prefab> _prefab;
    engine::GameObject* _stage = nullptr;
    ScreenCapture* _capture = nullptr;
    DollScriptableObject _doll;
};

}  // namespace figurio::testing

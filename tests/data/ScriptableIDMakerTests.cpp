/*
 * Checks that the ID maker gives an ID to assets that lack one and leaves existing IDs alone. The
 * fixture wires one maker to five list components on an inactive game object. The assets are
 * shared pointers held by both the lists and the fixture, so the tests read the results straight
 * from their own members. One test starts the maker by activating the object and running a frame,
 * while the others call GenerateIDs directly.
 */
#include "data/ScriptableIDMaker.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Guid.h"
#include "harness/EngineHarness.h"

namespace figurio {
namespace {

// Works for any asset type with these two setters. Leaving out pId gives an empty ID, which is
// what the maker treats as missing.
template <class T>
std::shared_ptr<T> Named(std::string pObjectName, std::string pId = {}) {
    auto asset = std::make_shared<T>();
    asset->SetObjectName(std::move(pObjectName));
    asset->SetScriptableID(std::move(pId));
    return asset;
}

class ScriptableIDMakerTests : public ::testing::Test {
protected:
    void SetUp() override {
        _object = engine::GameObject::Create("IdMaker");
        // Inactive while the lists are being attached, so the maker can't start before it has
        // them. A test that wants the automatic run activates the object itself.
        _object->SetActive(false);
        _maker = _object->AddComponent<ScriptableIDMaker>();

        auto* skins = _object->AddComponent<SkinObjectsList>();
        skins->SetSkinObjects({_skinWithoutId, _skinWithId});
        _maker->SetSkinList(skins);

        auto* glasses = _object->AddComponent<GlassesObjectsList>();
        // The variant hangs below its type and is not in the list itself, so it gets an ID only if
        // the maker descends into each type.
        _glassesType->SetGlasses({_glassesVariant});
        glasses->SetGlassesTypeObject({_glassesType});
        _maker->SetGlassesList(glasses);

        auto* filters = _object->AddComponent<FunFilterObjectsList>();
        filters->SetFunFilterObject({_filterWithId, _filterWithoutId});
        _maker->SetFunFiltersList(filters);

        auto* masks = _object->AddComponent<MaskObjectsList>();
        masks->SetMaskList({_mask});
        _maker->SetMaskList(masks);

        auto* holidays = _object->AddComponent<HolidayFilterObjectsList>();
        holidays->SetHolidayFilterObjects({_holiday});
        _maker->SetHolidayFiltersList(holidays);
    }

    engine::EngineHarness _harness;
    // Plain pointers that the fixture never frees; both are set in SetUp.
    engine::GameObject* _object = nullptr;
    ScriptableIDMaker* _maker = nullptr;
    std::shared_ptr<SkinScriptableObject> _skinWithoutId = Named<SkinScriptableObject>("skin_a");
    std::shared_ptr<SkinScriptableObject> _skinWithId =
        Named<SkinScriptableObject>("skin_b", "11111111-2222-4333-8444-555555555555");
    std::shared_ptr<GlassesTypeScriptableObject> _glassesType = Named<GlassesTypeScriptableObject>("round");
    std::shared_ptr<GlassesScriptableObject> _glassesVariant = Named<GlassesScriptableObject>("round_red");
    // "kept" doesn't have the form of a GUID, which shows that an existing ID stays whatever its
    // form, not only when it is well formed.
    std::shared_ptr<FunFilterScriptableObject> _filterWithId = Named<FunFilterScriptableObject>("hearts", "kept");
    std::shared_ptr<FunFilterScriptableObject> _filterWithoutId = Named<FunFilterScriptableObject>("stars");
    std::shared_ptr<MaskScriptableObject> _mask = Named<MaskScriptableObject>("m1");
    std::shared_ptr<HolidayFilterScriptableObject> _holiday = Named<HolidayFilterScriptableObject>("pumpkin");
};

TEST_F(ScriptableIDMakerTests, RunsOnceBeforeTheFirstUpdateAndFillsOnlyMissingIds) {
    // Capturing has to begin before activation, or the start message could be missed.
    engine::LogCapture log;
    _object->SetActive(true);
    _harness.RunFrame();
    EXPECT_TRUE(log.Contains("Starting ID generator"));
    EXPECT_TRUE(log.Contains("Generating IDs..."));
    EXPECT_TRUE(log.Contains("Finished generating IDs!"));

    EXPECT_TRUE(engine::Guid::IsWellFormed(_skinWithoutId->ScriptableID()));
    EXPECT_EQ(_skinWithId->ScriptableID(), "11111111-2222-4333-8444-555555555555");
    EXPECT_TRUE(engine::Guid::IsWellFormed(_glassesType->ScriptableID()));
    EXPECT_TRUE(engine::Guid::IsWellFormed(_glassesVariant->ScriptableID()));
    EXPECT_EQ(_filterWithId->ScriptableID(), "kept");
    EXPECT_TRUE(engine::Guid::IsWellFormed(_filterWithoutId->ScriptableID()));
    EXPECT_TRUE(engine::Guid::IsWellFormed(_mask->ScriptableID()));
    // Held but not visited.
    EXPECT_TRUE(_holiday->ScriptableID().empty());

    // Clearing drops the lines of the first run, so a match after three more frames could only
    // come from a second run.
    log.Clear();
    _harness.RunFrames(3);
    EXPECT_FALSE(log.Contains("Generating IDs..."));
}

// The object stays inactive here and no frame runs, so both passes come from the direct calls
// alone.
TEST_F(ScriptableIDMakerTests, FilterLinesInListOrderAndASecondRunKeepsEveryId) {
    engine::LogCapture log;
    _maker->GenerateIDs();
    std::vector<std::string> filterLines;
    // Keeps only the two kinds of filter line, so messages about skins, glasses or masks can't
    // disturb the comparison.
    for (const auto& line : log.Lines()) {
        if (line.message.starts_with("Doing filter: ") || line.message.starts_with("fixing: ")) {
            filterLines.push_back(line.message);
        }
    }
    // "hearts" already has an ID and is only visited; "stars" is visited and then fixed, giving
    // three lines for two filters.
    EXPECT_EQ(filterLines,
              (std::vector<std::string>{"Doing filter: hearts", "Doing filter: stars", "fixing: stars"}));

    // Copies, not references, so they still hold the first run's values when compared after the
    // second.
    const std::string skin = _skinWithoutId->ScriptableID();
    const std::string variant = _glassesVariant->ScriptableID();
    const std::string filter = _filterWithoutId->ScriptableID();
    EXPECT_NE(skin, variant);
    log.Clear();
    _maker->GenerateIDs();
    EXPECT_EQ(_skinWithoutId->ScriptableID(), skin);
    EXPECT_EQ(_glassesVariant->ScriptableID(), variant);
    EXPECT_EQ(_filterWithoutId->ScriptableID(), filter);
    // With every filter filled by the first run, the second must not report a fix.
    EXPECT_FALSE(log.Contains("fixing: "));
}

TEST_F(ScriptableIDMakerTests, MissingHoldersAreSkipped) {
    // Sits on no game object and has had no list set. Reaching the final message shows that the
    // run passes over all the absent lists instead of stopping at the first.
    ScriptableIDMaker bare;
    engine::LogCapture log;
    bare.GenerateIDs();
    EXPECT_TRUE(log.Contains("Finished generating IDs!"));
}

}  // namespace
}  // namespace figurio

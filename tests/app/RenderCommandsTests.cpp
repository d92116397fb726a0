#include "app/RenderCommands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "data/FileManager.h"
#include "engine/platform/DataFolders.h"
#include "engine/platform/TempFolder.h"
#include "engine/render/PngDecoder.h"
#include "engine/resources/ResourceStore.h"
#include "data/SkinScriptableObject.h"
#include "data/FeatureCatalog.h"

namespace figurio {
namespace {

class RenderCommandsTests : public ::testing::Test {
protected:
    void SetUp() override {
        engine::DataFolders::SetDataRoot(_root.Path());
        engine::DataFolders::SetAssetsRoot(FIGURIO_ASSETS_DIR);
        engine::ResourceStore::ResetShared();
        FeatureCatalog::RegisterTypes();
    }
    void TearDown() override { engine::DataFolders::SetDataRoot({}); }

    int Run(std::vector<std::string> pArguments) {
        _out.str({});
        _err.str({});
        return RenderCommands::Run(pArguments, _out, _err).value_or(-1);
    }
    // A record of a shipped skin and nothing else: every other slot falls back.
    Doll ShippedRecord(const std::string& pId) {
        auto skin = engine::ResourceStore::Shared().Load<SkinScriptableObject>("Skins/skin_002");
        EXPECT_NE(skin, nullptr);
        Doll record;
        record.SetId(pId);
        record.SetSkinID(skin ? skin->ScriptableID() : "");
        return record;
    }
    std::string Write(const std::string& pName, const std::string& pText) {
        const std::filesystem::path path = _root.Path() / pName;
        std::ofstream(path) << pText;
        return path.string();
    }

    engine::testing::TempFolder _root;
    std::ostringstream _out;
    std::ostringstream _err;
};

TEST_F(RenderCommandsTests, WrongUsageIsRefusedWithTheUsageLine) {
    const std::vector<std::vector<std::string>> cases = {
        {"render"}, {"render", "a.JSON"}, {"render", "a.JSON", "b.png", "--size", "8"},
        {"render", "a.JSON", "b.png", "--size", "4097"}, {"render", "a.JSON", "b.png", "--size"},
        {"export", "out"}, {"export", "--all"}, {"render", "--all", "a.JSON", "b.png"}};
    for (const auto& arguments : cases) {
        SCOPED_TRACE(arguments.size());
        EXPECT_EQ(Run(arguments), 2);
        EXPECT_FALSE(_err.str().empty());
    }
    EXPECT_EQ(Run({"list"}), -1);
}

TEST_F(RenderCommandsTests, ARecordIsDrawnAtTheAskedSize) {
    const std::string record = Write("doll.JSON", ShippedRecord("a1").ToJson());
    const std::string output = (_root.Path() / "doll.png").string();
    ASSERT_EQ(Run({"render", record, output, "--size", "96"}), 0) << _err.str();
    auto png = engine::PngDecoder::DecodeFile(output);
    ASSERT_TRUE(png.IsOk());
    EXPECT_EQ(png->texture.Width(), 96);
    EXPECT_EQ(png->texture.Height(), 96);
    // The doll's body covers the middle of the picture: not the flat background.
    const engine::Color32 middle = png->texture.GetPixel(48, 70);
    const engine::Color32 corner = png->texture.GetPixel(2, 2);
    EXPECT_NE(middle.r, corner.r);
}

TEST_F(RenderCommandsTests, UnreadableRecordsAndUnknownFacesAreNamedAndTheOthersStillRender) {
    EXPECT_EQ(Run({"render", Write("broken.JSON", "{not json"), (_root.Path() / "x.png").string()}), 1);
    EXPECT_NE(_err.str().find("cannot read the doll record"), std::string::npos);
    Doll unknown = ShippedRecord("b2");
    unknown.SetSkinID("no-such-skin");
    EXPECT_EQ(Run({"render", Write("unknown.JSON", unknown.ToJson()), (_root.Path() / "y.png").string()}), 1);
    EXPECT_NE(_err.str().find("names no shipped asset for skin no-such-skin"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(_root.Path() / "y.png"));

    FileManager files;
    ASSERT_TRUE(files.SaveDoll(ShippedRecord("c3")).IsOk());
    ASSERT_TRUE(files.SaveDoll(unknown).IsOk());
    const std::filesystem::path folder = _root.Path() / "export";
    EXPECT_EQ(Run({"export", "--all", folder.string(), "--size", "32"}), 1);
    EXPECT_TRUE(std::filesystem::exists(folder / "c3.png"));
    EXPECT_FALSE(std::filesystem::exists(folder / "b2.png"));
    EXPECT_NE(_err.str().find("skipping"), std::string::npos);
}

}  // namespace
}  // namespace figurio

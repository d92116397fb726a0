#include "app/RenderCommands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "data/FileManager.h"
#include "engine/platform/DataFolders.h"
#include "engine/platform/TempFolder.h"
#include "data/BackgroundScriptableObject.h"
#include "data/FeatureCatalog.h"
#include "data/SkinScriptableObject.h"
#include "engine/render/ImageResize.h"
#include "engine/render/PngDecoder.h"
#include "engine/resources/PreferenceStore.h"
#include "engine/resources/ResourceStore.h"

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

    // The colour type byte of a PNG's header: 2 RGB, 6 RGBA.
    static int PngColorType(const std::string& pPath) {
        const std::string bytes = engine::testing::TempFolder::Read(pPath);
        return bytes.size() > 25 ? static_cast<unsigned char>(bytes[25]) : -1;
    }

    engine::testing::TempFolder _root;
    std::ostringstream _out;
    std::ostringstream _err;
};

TEST_F(RenderCommandsTests, WrongUsageIsRefusedWithTheUsageLine) {
    const std::vector<std::vector<std::string>> cases = {
        {"render"}, {"render", "a.JSON"}, {"render", "a.JSON", "b.png", "--size", "15"},
        {"render", "a.JSON", "b.png", "--size", "4097"}, {"render", "a.JSON", "b.png", "--size"},
        {"export", "out"}, {"export", "--all"}, {"render", "--all", "a.JSON", "b.png"}};
    for (const auto& arguments : cases) {
        SCOPED_TRACE(arguments.size());
        EXPECT_EQ(Run(arguments), 2);
        EXPECT_FALSE(_err.str().empty());
    }
    EXPECT_EQ(Run({"render", "a.JSON", "b.png", "--size", "1"}), 2);
    EXPECT_NE(_err.str().find("from 16 to 4096"), std::string::npos) << _err.str();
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

// As the editor saves it: RGB, with no alpha channel, unless the doll's background is the
// transparent one.
TEST_F(RenderCommandsTests, ThePictureIsRgbUnlessTheBackgroundIsTransparent) {
    auto transparent = engine::ResourceStore::Shared().Load<BackgroundScriptableObject>("Backgrounds/transparent");
    ASSERT_NE(transparent, nullptr);
    Doll clear = ShippedRecord("clear");
    clear.SetBackgroundID(transparent->ScriptableID());
    const struct {
        const char* name;
        Doll record;
        int colorType;
        int cornerAlpha;
    } cases[] = {{"opaque", ShippedRecord("opaque"), 2, 255}, {"transparent", clear, 6, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string output = (_root.Path() / (std::string(c.name) + ".png")).string();
        ASSERT_EQ(Run({"render", Write(std::string(c.name) + ".JSON", c.record.ToJson()), output, "--size", "64"}), 0)
            << _err.str();
        EXPECT_EQ(PngColorType(output), c.colorType);
        auto png = engine::PngDecoder::DecodeFile(output);
        ASSERT_TRUE(png.IsOk());
        EXPECT_EQ(png->texture.GetPixel(1, 1).a, c.cornerAlpha);
        EXPECT_EQ(png->texture.GetPixel(32, 44).a, 255);
    }
}

// A small picture is the doll shrunk: near the box-filtered 1080 picture everywhere, with no
// feature dropped and no stray outline pixels. Layers are filtered one by one before they are
// composited, so where several edges share a pixel the two differ a little.
TEST_F(RenderCommandsTests, SmallPicturesAreTheFullPictureShrunk) {
    const Doll doll = ShippedRecord("small");
    const std::string large = (_root.Path() / "large.png").string();
    ASSERT_TRUE(RenderCommands::RenderRecord(doll, large, 1080).IsOk());
    auto full = engine::PngDecoder::DecodeFile(large);
    ASSERT_TRUE(full.IsOk());
    for (const int size : {16, 24, 32, 48, 64}) {
        SCOPED_TRACE(size);
        const std::string small = (_root.Path() / "small.png").string();
        ASSERT_TRUE(RenderCommands::RenderRecord(doll, small, size).IsOk());
        auto picture = engine::PngDecoder::DecodeFile(small);
        ASSERT_TRUE(picture.IsOk());
        const engine::Texture expected = engine::ImageResize::AreaResize(full->texture, size, size);
        const std::vector<uint8_t>& want = expected.Pixels();
        const std::vector<uint8_t>& got = picture->texture.Pixels();
        ASSERT_EQ(got.size(), want.size());
        int worst = 0;
        double total = 0;
        size_t far = 0;
        for (size_t i = 0; i < want.size(); ++i) {
            const int difference = std::abs(int(want[i]) - int(got[i]));
            worst = std::max(worst, difference);
            total += difference;
            far += difference > 32 ? 1 : 0;
        }
        EXPECT_LE(worst, 80);
        EXPECT_LE(total / static_cast<double>(want.size()), 2.5);
        EXPECT_LE(static_cast<double>(far) / static_cast<double>(want.size()), 0.02);
    }
}

// The render keeps the user's settings as they were without any scratch folder, so a
// temporary folder that is missing, not a folder, or not writable changes nothing.
TEST_F(RenderCommandsTests, RendersWithoutAUsableTemporaryFolderAndLeavesTheSettingsAlone) {
    engine::PreferenceStore::ResetShared();
    engine::PreferenceStore::Shared().SetString("Kept", "as it was");
    engine::PreferenceStore::ResetShared();
    const std::string settings = engine::testing::TempFolder::Read(_root.Path() / "preferences.json");
    const std::string record = Write("doll.JSON", ShippedRecord("t1").ToJson());
    const char* saved = std::getenv("TMPDIR");
    const std::optional<std::string> previous = saved ? std::optional<std::string>(saved) : std::nullopt;
    const std::string notAFolder = Write("a-file", "x");
    for (const std::string& folder : {(_root.Path() / "missing").string(), notAFolder, std::string("/proc")}) {
        SCOPED_TRACE(folder);
        ::setenv("TMPDIR", folder.c_str(), 1);
        const std::string output = (_root.Path() / "out.png").string();
        std::filesystem::remove(output);
        EXPECT_EQ(Run({"render", record, output, "--size", "32"}), 0) << _err.str();
        EXPECT_TRUE(std::filesystem::exists(output));
        EXPECT_EQ(engine::testing::TempFolder::Read(_root.Path() / "preferences.json"), settings);
    }
    if (previous) {
        ::setenv("TMPDIR", previous->c_str(), 1);
    } else {
        ::unsetenv("TMPDIR");
    }
    EXPECT_FALSE(std::filesystem::exists(_root.Path() / "missing"));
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

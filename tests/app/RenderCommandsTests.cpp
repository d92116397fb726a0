/*
 * Exercises the render and export commands against the shipped assets, with records, settings and
 * pictures kept in a temporary data root. The tests pass records on as JSON files, saved dolls or
 * objects, then decode the PNGs to look at size, alpha and colour. A second fixture runs a table
 * of one-slot changes: it renders a dressed record before and after the change and counts the
 * pixels that moved apart. That count is meaningful because repeated renders of one record match,
 * which has a test of its own.
 */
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
#include "editor/DressedRecord.h"
#include "engine/render/ImageResize.h"
#include "engine/render/PngDecoder.h"
#include "engine/resources/PreferenceStore.h"
#include "engine/resources/ResourceStore.h"

namespace figurio {
namespace {

class RenderCommandsTests : public ::testing::Test {
protected:
    // Both roots are set before a test touches a store, and the asset types are registered before
    // the first typed Load. Saved dolls and preferences land in the temporary folder, while the
    // assets are the real shipped ones.
    void SetUp() override {
        engine::DataFolders::SetDataRoot(_root.Path());
        engine::DataFolders::SetAssetsRoot(FIGURIO_ASSETS_DIR);
        engine::ResourceStore::ResetShared();
        FeatureCatalog::RegisterTypes();
    }
    void TearDown() override { engine::DataFolders::SetDataRoot({}); }

    int Run(const std::vector<std::string>& pArguments) {
        // A test may run several commands, so the streams are emptied first and hold the last
        // run's output alone. A word the commands do not handle yields no value, seen here as -1.
        _out.str({});
        _err.str({});
        return RenderCommands::Run(pArguments, _out, _err).value_or(-1);
    }
    // A record of a shipped skin and nothing else: every other slot falls back.
    Doll ShippedRecord(const std::string& pId) {
        auto skin = engine::ResourceStore::Shared().Load<SkinScriptableObject>("Skins/skin_002");
        // An ASSERT cannot be used in a function that returns a value, so the test goes on after a
        // failed load and the null check below keeps it from crashing.
        EXPECT_NE(skin, nullptr);
        Doll record;
        record.SetId(pId);
        record.SetSkinID(skin ? skin->ScriptableID() : "");
        return record;
    }
    std::string Write(const std::string& pName, const std::string& pText) {
        const std::filesystem::path path = _root.Path() / pName;
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before its path is handed to a command.
        std::ofstream(path) << pText;
        return path.string();
    }

    // The colour type byte of a PNG's header: 2 RGB, 6 RGBA.
    static int PngColorType(const std::string& pPath) {
        const std::string bytes = engine::testing::TempFolder::Read(pPath);
        // The byte's offset is 8 for the signature, 8 for the chunk's length and type, 8 for width
        // and height and 1 for the bit depth, which makes 25. A file too short to hold it gives
        // -1, which matches no colour type.
        return bytes.size() > 25 ? static_cast<unsigned char>(bytes[25]) : -1;
    }

    engine::testing::TempFolder _root;
    std::ostringstream _out;
    std::ostringstream _err;
};

TEST_F(RenderCommandsTests, WrongUsageIsRefusedWithTheUsageLine) {
    // The rows cover missing paths, sizes just outside the range at both ends (15 and 4097), a
    // --size without its number, export without --all or without a folder, and --all given to
    // render.
    const std::vector<std::vector<std::string>> cases = {
        {"render"}, {"render", "a.JSON"}, {"render", "a.JSON", "b.png", "--size", "15"},
        {"render", "a.JSON", "b.png", "--size", "4097"}, {"render", "a.JSON", "b.png", "--size"},
        {"export", "out"}, {"export", "--all"}, {"render", "--all", "a.JSON", "b.png"}};
    for (const auto& arguments : cases) {
        SCOPED_TRACE(arguments.size());
        EXPECT_EQ(Run(arguments), 2);
        EXPECT_FALSE(_err.str().empty());
    }
    // The loop accepts any error text; this run also checks that the message states the allowed
    // range.
    EXPECT_EQ(Run({"render", "a.JSON", "b.png", "--size", "1"}), 2);
    EXPECT_NE(_err.str().find("from 16 to 4096"), std::string::npos) << _err.str();
    // A command that belongs elsewhere is left unanswered, not refused with 2, so a caller can
    // tell the two apart.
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
    // Comparing red alone is enough to tell that something was drawn over the background at this
    // point.
    EXPECT_NE(middle.r, corner.r);
}

// As the editor saves it: RGB, with no alpha channel, unless the doll's background is the
// transparent one.
TEST_F(RenderCommandsTests, ThePictureIsRgbUnlessTheBackgroundIsTransparent) {
    auto transparent = engine::ResourceStore::Shared().Load<BackgroundScriptableObject>("Backgrounds/transparent");
    ASSERT_NE(transparent, nullptr);
    // The skin and the other slots stay as in the opaque case, so the background is the one
    // difference that can bring in the alpha channel.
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
        // The corner shows background alone, so its alpha follows the case: 255 or 0.
        EXPECT_EQ(png->texture.GetPixel(1, 1).a, c.cornerAlpha);
        // This point lies on the doll, which stays opaque even when the background is clear.
        EXPECT_EQ(png->texture.GetPixel(32, 44).a, 255);
    }
}

// A small picture is the doll shrunk: near the box-filtered 1080 picture everywhere, with no
// feature dropped and no stray outline pixels. Layers are filtered one by one before they are
// composited, so where several edges share a pixel the two differ a little.
TEST_F(RenderCommandsTests, SmallPicturesAreTheFullPictureShrunk) {
    const Doll doll = ShippedRecord("small");
    const std::string large = (_root.Path() / "large.png").string();
    // Calls the renderer directly, without the command line. The 1080 picture is drawn once and
    // serves as the reference for all five sizes.
    ASSERT_TRUE(RenderCommands::RenderRecord(doll, large, 1080).IsOk());
    auto full = engine::PngDecoder::DecodeFile(large);
    ASSERT_TRUE(full.IsOk());
    for (const int size : {16, 24, 32, 48, 64}) {
        SCOPED_TRACE(size);
        const std::string small = (_root.Path() / "small.png").string();
        ASSERT_TRUE(RenderCommands::RenderRecord(doll, small, size).IsOk());
        auto picture = engine::PngDecoder::DecodeFile(small);
        ASSERT_TRUE(picture.IsOk());
        // At size 48, for example, one expected pixel averages a square of 22.5 by 22.5 pixels of
        // the large picture.
        const engine::Texture expected = engine::ImageResize::AreaResize(full->texture, size, size);
        const std::vector<uint8_t>& want = expected.Pixels();
        const std::vector<uint8_t>& got = picture->texture.Pixels();
        // The loop below indexes both buffers with one counter, so unequal lengths must stop the
        // test here.
        ASSERT_EQ(got.size(), want.size());
        // Three measures catch different faults: the worst byte finds a stray pixel, the mean
        // finds a shift of the whole picture, and the share of far bytes finds a dropped feature
        // too small to move the mean.
        int worst = 0;
        double total = 0;
        size_t far = 0;
        for (size_t i = 0; i < want.size(); ++i) {
            const int difference = std::abs(int(want[i]) - int(got[i]));
            worst = std::max(worst, difference);
            total += difference;
            // Counts bytes, not pixels: a difference of 32 is still near, 33 is far. Of 1000
            // bytes, at most 20 may be far.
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
    // This text is the baseline: the file must read the same, byte for byte, after each render
    // below.
    const std::string settings = engine::testing::TempFolder::Read(_root.Path() / "preferences.json");
    const std::string record = Write("doll.JSON", ShippedRecord("t1").ToJson());
    const char* saved = std::getenv("TMPDIR");
    // The text is copied because setenv may invalidate the pointer getenv returned. The optional
    // keeps a variable that was not set apart from one set to an empty string.
    const std::optional<std::string> previous = saved ? std::optional<std::string>(saved) : std::nullopt;
    const std::string notAFolder = Write("a-file", "x");
    // In order: a path that does not exist, a regular file, and a folder that takes no new files.
    for (const std::string& folder : {(_root.Path() / "missing").string(), notAFolder, std::string("/proc")}) {
        SCOPED_TRACE(folder);
        ::setenv("TMPDIR", folder.c_str(), 1);
        const std::string output = (_root.Path() / "out.png").string();
        // Removes the picture of the previous round, which would otherwise satisfy the existence
        // check even if this render wrote nothing.
        std::filesystem::remove(output);
        EXPECT_EQ(Run({"render", record, output, "--size", "32"}), 0) << _err.str();
        EXPECT_TRUE(std::filesystem::exists(output));
        EXPECT_EQ(engine::testing::TempFolder::Read(_root.Path() / "preferences.json"), settings);
    }
    // The environment belongs to the whole test process, so later tests need the old value back.
    // The loop uses EXPECT, which goes on after a failure; an ASSERT there would leave the
    // function and skip this.
    if (previous) {
        ::setenv("TMPDIR", previous->c_str(), 1);
    } else {
        ::unsetenv("TMPDIR");
    }
    // The render must not create the folder it was pointed to either.
    EXPECT_FALSE(std::filesystem::exists(_root.Path() / "missing"));
}

TEST_F(RenderCommandsTests, UnreadableRecordsAndUnknownFacesAreNamedAndTheOthersStillRender) {
    // Well-formed arguments with a bad record give 1, where wrong usage gives 2.
    EXPECT_EQ(Run({"render", Write("broken.JSON", "{not json"), (_root.Path() / "x.png").string()}), 1);
    EXPECT_NE(_err.str().find("cannot read the doll record"), std::string::npos);
    Doll unknown = ShippedRecord("b2");
    unknown.SetSkinID("no-such-skin");
    EXPECT_EQ(Run({"render", Write("unknown.JSON", unknown.ToJson()), (_root.Path() / "y.png").string()}), 1);
    // The message names both the slot and the id, so the user can find the entry in the record.
    EXPECT_NE(_err.str().find("names no shipped asset for skin no-such-skin"), std::string::npos);
    // A refused record leaves no picture behind, not even one with a fallback skin.
    EXPECT_FALSE(std::filesystem::exists(_root.Path() / "y.png"));

    FileManager files;
    ASSERT_TRUE(files.SaveDoll(ShippedRecord("c3")).IsOk());
    // This record still has the id b2; only its skin was replaced. The export therefore meets one
    // good doll and one it has to skip.
    ASSERT_TRUE(files.SaveDoll(unknown).IsOk());
    const std::filesystem::path folder = _root.Path() / "export";
    // One skipped doll makes the exit code 1, yet c3 is still written. Pictures are named after
    // the doll's id.
    EXPECT_EQ(Run({"export", "--all", folder.string(), "--size", "32"}), 1);
    EXPECT_TRUE(std::filesystem::exists(folder / "c3.png"));
    EXPECT_FALSE(std::filesystem::exists(folder / "b2.png"));
    EXPECT_NE(_err.str().find("skipping"), std::string::npos);
}

// One slot of a dressed record changed: an id slot to another asset, or a free value.
struct SlotChange {
    // Also the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* family;
    // Chooses the dressed record the row starts from.
    Doll::Gender gender;
    const char* field;
    // The asset an id slot names instead; for a free value, empty.
    const char* path;
    // Slots of the record before the change, besides the dressed record's: the mask and the
    // glasses are off unless a row puts them on, so that each family has pixels of its own.
    test::DressedRecord::Slots worn = {};
};

// The base fixture already derives from Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class RenderOneSlotTests : public RenderCommandsTests, public ::testing::WithParamInterface<SlotChange> {
protected:
    // Renders a record through the command line and reads the picture back.
    engine::Texture Render(const Doll& pRecord, const std::string& pName) {
        const std::string output = (_root.Path() / (pName + ".png")).string();
        EXPECT_EQ(Run({"render", Write(pName + ".JSON", pRecord.ToJson()), output, "--size", std::to_string(SIZE)}), 0)
            << _err.str();
        auto png = engine::PngDecoder::DecodeFile(output);
        EXPECT_TRUE(png.IsOk()) << output;
        // The failure is already recorded above; a texture of the usual size lets the caller's
        // pixel loop run within bounds.
        return png.IsOk() ? png->texture : engine::Texture(SIZE, SIZE);
    }
    static constexpr int SIZE = 360;
};

// Pixels apart by more than a rounding step in a colour or in the alpha. One record renders
// the same picture every time, so any such pixel is the change.
int PixelsApart(const engine::Texture& pA, const engine::Texture& pB) {
    // Walks the first picture's size and reads the second at the same places, so the second must
    // be at least as large.
    int apart = 0;
    for (int y = 0; y < pA.Height(); ++y) {
        for (int x = 0; x < pA.Width(); ++x) {
            const engine::Color32 a = pA.GetPixel(x, y);
            const engine::Color32 b = pB.GetPixel(x, y);
            const int difference = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
            // The largest channel difference decides, and a pixel counts once. Colours (10, 20,
            // 30, 255) and (12, 23, 30, 255) differ by 2, 3, 0 and 0; the largest is 3, so the
            // pixel counts. With 22 in place of 23 it would not.
            apart += difference > 2 ? 1 : 0;
        }
    }
    return apart;
}

// The free values a row can change, each to a value away from the dressed record's.
void ChangeFreeValue(Doll& pRecord, std::string_view pField) {
    if (pField == "_moles") {
        // Replaces the whole list, so the changed record has this single mole whatever it had
        // before.
        pRecord.SetMoles({Mole(Mole::MoleType::Dark, 110, 80, 1.5f, 1.5f, 255, 0, false, 0)});
    } else if (pField == "_glassesShadeTransparency") {
        pRecord.SetGlassesShadeTransparency(0.9f);
    } else if (pField == "_usingSpecialEarring") {
        pRecord.SetUsingSpecialEarring(true);
    } else if (pField == "_necklaceBelow") {
        // Flipped instead of set to a fixed value, so it differs whichever way the dressed record
        // has it.
        pRecord.SetNecklaceBelow(!pRecord.NecklaceBelow());
    } else if (pField == "_frecklesTransparency") {
        pRecord.SetFrecklesTransparency(0.15f);
    } else if (pField == "_frecklesMaskActive") {
        pRecord.SetFrecklesMaskActive(true);
        // The mask's transparency is set along with the switch, so the row does not depend on the
        // value the dressed record holds.
        pRecord.SetFrecklesMaskTransparency(1);
    } else {
        // A table row with an empty path needs a branch above; without one the test fails here by
        // name instead of comparing two equal records.
        ADD_FAILURE() << "no change for " << pField;
    }
}

TEST_P(RenderOneSlotTests, ARecordThatDiffersInOneSlotRendersADifferentPicture) {
    const SlotChange& change = GetParam();
    engine::ResourceStore& store = engine::ResourceStore::Shared();
    // Later entries overwrite earlier ones, so the order matters. In the GlassesShade row,
    // "_glassesID" goes from the dressed record's value to glasses_00_none and then, through worn,
    // to glasses_07_cateye_gold.
    test::DressedRecord::Slots slots = test::DressedRecord::SlotsOf(change.gender);
    slots["_maskID"] = "Masks/mask_00_none";
    slots["_glassesID"] = "Glasses/GlassesVariants/glasses_00_none";
    for (const auto& [field, path] : change.worn) {
        slots[field] = path;
    }
    const Doll record = test::DressedRecord::Make(change.gender, slots, store);
    // The copy shares every other slot, so a difference between the pictures can come from the
    // changed one alone.
    Doll changed = record;
    if (std::string_view(change.path).empty()) {
        ChangeFreeValue(changed, change.field);
    } else {
        test::DressedRecord::SetSlot(changed, change.field, test::DressedRecord::IdOf(store, change.path));
        // If the row named the asset already worn, the pictures would be equal and the failure
        // would wrongly blame the renderer.
        ASSERT_NE(test::DressedRecord::Slot(changed, change.field), test::DressedRecord::Slot(record, change.field));
    }
    const engine::Texture before = Render(record, "before");
    const engine::Texture after = Render(changed, "after");
    // PixelsApart relies on equal sizes, so the widths are settled before it runs.
    ASSERT_EQ(before.Width(), SIZE);
    ASSERT_EQ(after.Width(), SIZE);
    // 40 of the 360 by 360 = 129600 pixels is about 0.03 percent, low enough for small features
    // such as a single mole or an earring.
    EXPECT_GE(PixelsApart(before, after), 40) << "the picture does not show " << change.field;
}

// Worn before and after the change by the rows that alter the shade, since the test otherwise
// takes the glasses off. It must stay defined above the table, which copies it during
// initialisation.
const test::DressedRecord::Slots WITH_GLASSES = {{"_glassesID", "Glasses/GlassesVariants/glasses_07_cateye_gold"}};

// To add a row, give a path for an id slot, or leave the path empty and add a branch to
// ChangeFreeValue. The asset named must differ from what the record wears after the mask and
// glasses are taken off and worn is applied.
const SlotChange SLOT_CHANGES[] = {
    {"Skin", Doll::Gender::Female, "_skinID", "Skins/skin_008"},
    {"Eyes", Doll::Gender::Female, "_leftEyeID", "Eyes/eyes_pink"},
    {"Eyelashes", Doll::Gender::Female, "_eyelashesID", "Eyelashes/lashes_00_none"},
    {"EyebrowsStyle", Doll::Gender::Female, "_eyebrowsStyleID", "Eyebrows/EyebrowsStyles/brows_02"},
    {"EyebrowsColor", Doll::Gender::Female, "_eyebrowsColorID", "Eyebrows/EyebrowsColors/brow_color_12_blue_dark"},
    {"Mouth", Doll::Gender::Female, "_mouthID", "Mouths/female/mouth_sad04_dark"},
    {"Hairstyle", Doll::Gender::Female, "_hairstyleID", "Hairstyles/hair_45"},
    {"HairstyleColor", Doll::Gender::Female, "_hairstyleColorID", "HairstylesColors/hair_color_15_blue"},
    {"HatColor", Doll::Gender::Female, "_hatColorID", "OutfitsColors/outfit_color_22_mint"},
    {"Beard", Doll::Gender::Male, "_beardID", "Beards/beard_00_none"},
    {"BeardColor", Doll::Gender::Male, "_beardColorID", "HairstylesColors/hair_color_14_pink"},
    {"Outfit", Doll::Gender::Female, "_outfitID", "Outfits/outfit_hoodie"},
    {"MaleOutfit", Doll::Gender::Male, "_outfitID", "Outfits/male_outfit_polo"},
    {"OutfitColor", Doll::Gender::Female, "_outfitColorID", "OutfitsColors/outfit_color_01_red"},
    {"SecondaryOutfitColor", Doll::Gender::Female, "_secondaryOutfitColorID", "OutfitsColors/outfit_color_03_black"},
    {"Sweater", Doll::Gender::Female, "_sweaterID", "Sweaters/sweater_00_none"},
    {"SweaterColor", Doll::Gender::Female, "_sweaterColorID", "OutfitsColors/outfit_color_08_pink"},
    {"Glasses", Doll::Gender::Female, "_glassesID", "Glasses/GlassesVariants/glasses_07_cateye_gold"},
    {"GlassesShade", Doll::Gender::Female, "_glassesShadeColorID", "Glasses/GlassesShadeColors/shade_color_04_green",
     WITH_GLASSES},
    {"GlassesShadeTransparency", Doll::Gender::Female, "_glassesShadeTransparency", "", WITH_GLASSES},
    {"Necklace", Doll::Gender::Female, "_necklaceID", "Necklaces/NecklaceVariants/necklace_03_choker_red"},
    {"NecklacePlacement", Doll::Gender::Female, "_necklaceBelow", ""},
    {"Earrings", Doll::Gender::Female, "_earringsID", "Earrings/EarringsVariants/earrings_00_none"},
    {"SpecialEarring", Doll::Gender::Female, "_usingSpecialEarring", ""},
    {"Freckles", Doll::Gender::Female, "_frecklesID", "Freckles/freckles_00_none"},
    {"FrecklesTransparency", Doll::Gender::Female, "_frecklesTransparency", ""},
    {"FrecklesMask", Doll::Gender::Female, "_frecklesMaskActive", ""},
    {"Moles", Doll::Gender::Female, "_moles", ""},
    {"FunFilter", Doll::Gender::Female, "_funFilterID", "Filters/filter_00_none"},
    {"HolidayFilter", Doll::Gender::Female, "_holidayFilterID", "Holiday_Filters/halloween_01_pumpkin"},
    {"Mask", Doll::Gender::Female, "_maskID", "Masks/mask_02_hero"},
    {"Background", Doll::Gender::Female, "_backgroundID", "Backgrounds/sunset"},
    {"TransparentBackground", Doll::Gender::Female, "_backgroundID", "Backgrounds/transparent"},
};

// A plain test on the parameterised fixture: it has no table row, so it must not call GetParam.
TEST_F(RenderOneSlotTests, OneRecordRendersTheSamePictureEachTime) {
    const Doll record = test::DressedRecord::Of(Doll::Gender::Male, engine::ResourceStore::Shared());
    // Uses the same tolerance as the slot tests, so a zero here means their counts contain no
    // noise from rendering.
    EXPECT_EQ(PixelsApart(Render(record, "first"), Render(record, "second")), 0);
}

// Makes one test per row; the first is
// Families/RenderOneSlotTests.ARecordThatDiffersInOneSlotRendersADifferentPicture/Skin, which can
// be picked with a filter.
INSTANTIATE_TEST_SUITE_P(Families, RenderOneSlotTests, ::testing::ValuesIn(SLOT_CHANGES),
                         [](const ::testing::TestParamInfo<SlotChange>& pInfo) { return std::string(pInfo.param.family); });

}  // namespace
}  // namespace figurio

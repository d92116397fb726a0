/*
 * Exercises the on-disk cache of shrunken doll pictures inside a temporary data root. A test
 * writes a one-colour PNG, asks the cache for it at some size, then inspects the returned texture
 * and the file at the thumbnail's path. Where it matters which source was used, the cached file or
 * the stored texture is given other pixels than the picture, and the colour that comes back tells
 * them apart. The data root is process-wide, so the fixture sets it before each test and clears it
 * afterwards.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/Log.h"
#include "engine/platform/DataFolders.h"
#include "engine/platform/TempFolder.h"
#include "engine/platform/TemporaryFiles.h"
#include "engine/render/PngEncoder.h"
#include "data/DollThumbnailCache.h"

namespace figurio {
namespace {

class DollThumbnailCacheTest : public ::testing::Test {
protected:
    // This has to come before a thumbnail path is asked for, because the cache folder lies under
    // the data root.
    void SetUp() override { engine::DataFolders::SetDataRoot(folder.Path()); }
    // TearDown runs before the fixture's members are destroyed, so the root stops pointing at the
    // folder while its owner still exists.
    void TearDown() override { engine::DataFolders::SetDataRoot({}); }

    // A square picture of one colour.
    std::filesystem::path WritePicture(const std::string& pName, int pSide, engine::Color32 pColour) {
        // A flat colour stays the same when neighbouring pixels are averaged, so a thumbnail pixel
        // can be compared exactly with the colour given here.
        engine::Texture texture(pSide, pSide);
        for (int y = 0; y < pSide; ++y) {
            for (int x = 0; x < pSide; ++x) {
                texture.SetPixel(x, y, pColour);
            }
        }
        const std::filesystem::path path = folder / pName;
        // ASSERT_TRUE would not compile here: it returns without a value, and this function
        // returns a path.
        EXPECT_TRUE(engine::PngEncoder::EncodeFile(path, texture).IsOk());
        return path;
    }

    engine::testing::TempFolder folder;
};

TEST_F(DollThumbnailCacheTest, StoresTheShrunkPictureAndReadsItBack) {
    const auto picture = WritePicture("doll.png", 720, {200, 10, 10, 255});
    engine::SpritePtr first = DollThumbnailCache::Load(picture, 180);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->texture->Width(), 180);
    // The picture shrinks from 720 to 180 pixels a side, so (90, 90) is at the middle of the
    // thumbnail.
    EXPECT_EQ(first->texture->GetPixel(90, 90), (engine::Color32{200, 10, 10, 255}));
    const auto cached = DollThumbnailCache::ThumbnailPath(picture, 180);
    ASSERT_TRUE(std::filesystem::exists(cached));
    EXPECT_TRUE(cached.string().starts_with(DollThumbnailCache::Folder().string()));

    // A stored thumbnail is what the next load shows: make it recognisably different.
    engine::Texture marked(180, 180);
    marked.SetPixel(0, 0, {1, 2, 3, 255});
    ASSERT_TRUE(engine::PngEncoder::EncodeFile(cached, marked).IsOk());
    engine::SpritePtr second = DollThumbnailCache::Load(picture, 180);
    ASSERT_NE(second, nullptr);
    // Had the second load shrunk the picture again, this pixel would be 200, 10, 10.
    EXPECT_EQ(second->texture->GetPixel(0, 0), (engine::Color32{1, 2, 3, 255}));
    // Another size is another thumbnail.
    EXPECT_NE(DollThumbnailCache::ThumbnailPath(picture, 90), cached);
}

TEST_F(DollThumbnailCacheTest, APictureSavedAgainGetsAFreshThumbnail) {
    const auto picture = WritePicture("doll.png", 400, {10, 200, 10, 255});
    // Taken before the picture is overwritten, because the same name and size lead to another path
    // afterwards.
    const auto before = DollThumbnailCache::ThumbnailPath(picture, 100);
    ASSERT_NE(DollThumbnailCache::Load(picture, 100), nullptr);
    // The time is read now and moved on by hand later, since two quick writes can fall within the
    // resolution of the file system's clock and look like one.
    const auto firstSaved = std::filesystem::last_write_time(picture);
    WritePicture("doll.png", 400, {10, 10, 200, 255});
    // Saved again a second later, as far as the file can tell, however fast the test runs.
    std::filesystem::last_write_time(picture, firstSaved + std::chrono::seconds(1));
    EXPECT_NE(DollThumbnailCache::ThumbnailPath(picture, 100), before);
    engine::SpritePtr again = DollThumbnailCache::Load(picture, 100);
    ASSERT_NE(again, nullptr);
    // Blue is the second picture; a stale thumbnail would still show 10, 200, 10.
    EXPECT_EQ(again->texture->GetPixel(50, 50), (engine::Color32{10, 10, 200, 255}));
}

TEST_F(DollThumbnailCacheTest, DamagedOrOversizedThumbnailsAreMadeAgain) {
    const auto picture = WritePicture("doll.png", 300, {90, 90, 90, 255});
    const auto cached = DollThumbnailCache::ThumbnailPath(picture, 100);
    // Nothing has been loaded yet, so the folder for the thumbnail may not exist when the bad file
    // is planted in it.
    std::filesystem::create_directories(cached.parent_path());
    for (const bool damaged : {true, false}) {
        SCOPED_TRACE(damaged ? "damaged" : "too large");
        if (damaged) {
            folder.Write(std::filesystem::relative(cached, folder.Path()), "not a png");
        } else {
            // This one is a valid PNG and decodes without error. It has to be turned down for its
            // size, 300 where 100 was asked for.
            ASSERT_TRUE(engine::PngEncoder::EncodeFile(cached, engine::Texture(300, 300)).IsOk());
        }
        // A new capture for each pass makes both kinds of bad thumbnail log their own warning.
        engine::LogCapture log;
        engine::SpritePtr sprite = DollThumbnailCache::Load(picture, 100);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->texture->Width(), 100);
        EXPECT_EQ(sprite->texture->GetPixel(10, 10), (engine::Color32{90, 90, 90, 255}));
        EXPECT_TRUE(log.Contains("making it again", engine::LogLevel::Warning));
    }
}

TEST_F(DollThumbnailCacheTest, WithoutAWritableCacheTheListStillGetsItsThumbnail) {
    const auto picture = WritePicture("doll.png", 200, {5, 5, 5, 255});
    // A file where the cache folder would go.
    folder.Write("Cache", "in the way");
    // A folder cannot be created where a regular file has its name, so the thumbnail cannot be
    // stored. Load must still return the shrunken picture.
    engine::SpritePtr sprite = DollThumbnailCache::Load(picture, 50);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->texture->Width(), 50);
}

}  // namespace
}  // namespace figurio

namespace figurio {
namespace {

TEST_F(DollThumbnailCacheTest, AThumbnailStoredAtSaveIsWhatTheListReads) {
    const auto picture = WritePicture("doll.png", 720, {40, 50, 60, 255});
    // Pixels that differ from the file show which one the list got.
    engine::Texture pixels(720, 720);
    for (int y = 0; y < 720; ++y) {
        for (int x = 0; x < 720; ++x) {
            pixels.SetPixel(x, y, {7, 8, 9, 255});
        }
    }
    // Store takes the full-size pixels from memory and shrinks them itself. The later load must
    // give 7, 8, 9 and not the 40, 50, 60 of the file.
    ASSERT_TRUE(DollThumbnailCache::Store(picture, pixels, 180).IsOk());
    auto loaded = DollThumbnailCache::LoadTexture(picture, 180);
    ASSERT_TRUE(loaded.IsOk()) << loaded.GetError().message;
    EXPECT_EQ(loaded->Width(), 180);
    EXPECT_EQ(loaded->GetPixel(90, 90), (engine::Color32{7, 8, 9, 255}));
    // The picture file has to exist even though its pixels are at hand. LoadTexture reports a
    // missing picture as an error that names the file.
    EXPECT_TRUE(DollThumbnailCache::Store(folder / "gone.png", pixels, 180).IsError());
    auto missing = DollThumbnailCache::LoadTexture(folder / "gone.png", 180);
    ASSERT_TRUE(missing.IsError());
    EXPECT_NE(missing.GetError().message.find("gone.png"), std::string::npos);
}

TEST_F(DollThumbnailCacheTest, PruneKeepsOnlyTheNamedThumbnails) {
    const auto kept = WritePicture("kept.png", 200, {1, 1, 1, 255});
    const auto dropped = WritePicture("dropped.png", 200, {2, 2, 2, 255});
    ASSERT_NE(DollThumbnailCache::Load(kept, 50), nullptr);
    ASSERT_NE(DollThumbnailCache::Load(dropped, 50), nullptr);
    const auto keptThumbnail = DollThumbnailCache::ThumbnailPath(kept, 50);
    // Another list's thumbnail on its way to the folder.
    const auto writing = engine::TemporaryFiles::NameFor(DollThumbnailCache::Folder() / "0123456789abcdef.png");
    folder.Write(std::filesystem::relative(writing, folder.Path()), "half a png");
    // Prune takes thumbnail paths, not picture paths, and returns how many files it removed. Of
    // the three files in the folder one is named and one is still being written, which leaves one
    // to remove.
    EXPECT_EQ(DollThumbnailCache::Prune({keptThumbnail}), 1u);
    EXPECT_TRUE(std::filesystem::exists(writing));
    EXPECT_TRUE(std::filesystem::exists(keptThumbnail));
    EXPECT_FALSE(std::filesystem::exists(DollThumbnailCache::ThumbnailPath(dropped, 50)));
    // The pictures themselves are never touched.
    EXPECT_TRUE(std::filesystem::exists(dropped));
}

}  // namespace
}  // namespace figurio

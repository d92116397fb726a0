/*
 * Checks that a written bundle loads back with its names, bytes and pictures, and that damaged or
 * hostile archives are refused. Most refusal cases start from an archive whose manifest matches
 * its files and then spoil one thing, so the error can be tied to that change. Bundles are written
 * to a temporary folder with BundleWriter and read with ContentBundle::LoadFromFile, which returns
 * either a bundle or an error message. Small limits passed to the loader stand in for huge files.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "BundleWriter.h"
#include "engine/platform/ContentBundle.h"
#include "engine/platform/Sha256.h"
#include "engine/platform/TempFolder.h"
#include "engine/platform/SolidPng.h"

namespace engine {
namespace {

using figurio::tools::BundleWriter;
using testing::SolidPng;
using testing::TempFolder;

// One picture and one data asset, in the order the loaded bundle is expected to list them; the
// round-trip test also reads index 1 for the JSON bytes.
std::vector<BundleWriter::File> Files() {
    return {{"Art/Beards/beard_full_Main.png", SolidPng({200, 10, 10, 255})},
            {"Beards/beard_full.json", R"({"type":"BeardScriptableObject","_name":"beard_full"})"}};
}

TEST(ContentBundleTests, AWrittenBundleLoadsWithItsEntriesAndPictures) {
    TempFolder folder;
    ASSERT_TRUE(BundleWriter::WriteBundle(folder / "beards", Files()).IsOk());
    auto loaded = ContentBundle::LoadFromFile(folder / "beards");
    ASSERT_TRUE(loaded.IsOk()) << loaded.GetError().message;
    ContentBundle& bundle = *loaded.Value();
    EXPECT_EQ(bundle.GetAllAssetNames(),
              (std::vector<std::string>{"Art/Beards/beard_full_Main.png", "Beards/beard_full.json"}));
    ASSERT_NE(bundle.Bytes("Beards/beard_full.json"), nullptr);
    EXPECT_EQ(*bundle.Bytes("Beards/beard_full.json"), Files()[1].bytes);
    // Sprites are asked for without the file extension, while Bytes() takes the full entry name.
    SpritePtr sprite = bundle.LoadSprite("Art/Beards/beard_full_Main");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->texture->GetPixel(1, 1), (Color32{200, 10, 10, 255}));
    EXPECT_EQ(bundle.LoadSprite("Art/Beards/beard_full_Main"), sprite) << "a picture is decoded once";
    EXPECT_EQ(bundle.LoadSprite("Art/Beards/missing"), nullptr);
    EXPECT_EQ(bundle.LoadSprite("Beards/beard_full"), nullptr) << "a data asset is no picture";

    // Unloading empties the name list and also stops a sprite that was already decoded from being
    // served again.
    bundle.Unload();
    EXPECT_TRUE(bundle.GetAllAssetNames().empty());
    EXPECT_EQ(bundle.LoadSprite("Art/Beards/beard_full_Main"), nullptr);
}

// Each case builds an archive that must be refused, with the reason in the error.
struct HostileCase {
    const char* name;
    // A function rather than a ready list, so each archive is built only when its case runs.
    std::function<std::vector<BundleWriter::ArchiveEntry>()> entries;
    // A part of the expected error message. Matching it keeps a case from passing because the
    // archive was refused for some other reason.
    const char* reason;
    // Default limits unless the case is about a cap, which is then set low enough for a small
    // archive to cross it.
    ContentBundle::Limits limits{};
};

BundleWriter::ArchiveEntry ManifestFor(std::vector<BundleWriter::File> pFiles) {
    return BundleWriter::Manifest(pFiles);
}

// Puts the manifest at index 0 and the files after it in their given order. The cases rely on
// those indexes: they change entries[1] or later once the manifest is computed, which makes the
// two disagree, or replace entries[0] to spoil the manifest itself.
std::vector<BundleWriter::ArchiveEntry> Honest(std::vector<BundleWriter::File> pFiles) {
    std::vector<BundleWriter::ArchiveEntry> entries{ManifestFor(pFiles)};
    for (auto& file : pFiles) {
        // The octal mode 0100644 marks a regular file.
        entries.push_back({file.name, file.bytes, false, 0100644});
    }
    return entries;
}

TEST(ContentBundleTests, HostileArchivesAreRefusedWithTheirReason) {
    const std::string picture = SolidPng({1, 2, 3, 255});
    const std::vector<HostileCase> cases = {
        {"no manifest", [&] { return std::vector<BundleWriter::ArchiveEntry>{{"Art/a.png", picture}}; },
         "no manifest"},
        {"absolute path", [&] { return Honest({{"/etc/figurio.png", picture}}); }, "unsafe path"},
        {"parent path", [&] { return Honest({{"Art/../../escape.png", picture}}); }, "unsafe path"},
        {"backslash path", [&] { return Honest({{"Art\\..\\escape.png", picture}}); }, "unsafe path"},
        {"symbolic link",
         [&] {
             auto entries = Honest({{"Art/link.png", "/etc/passwd"}});
             // The octal mode 0120777 marks a symbolic link, whose content is its target. Size and
             // digest still match the manifest, so only the mode can give it away.
             entries[1].unixMode = 0120777;
             return entries;
         },
         "link"},
        {"size other than the manifest's",
         [&] {
             auto entries = Honest({{"Art/a.png", picture}});
             // Four bytes more than the manifest, already computed, records for this entry.
             entries[1].bytes += "tail";
             return entries;
         },
         "size other than the manifest's"},
        {"digest other than the manifest's",
         [&] {
             auto entries = Honest({{"Art/a.png", picture}});
             // Flipping one bit keeps the length, so the size check passes and only the digest can
             // notice.
             entries[1].bytes[entries[1].bytes.size() / 2] ^= 0x20;
             return entries;
         },
         "SHA-256"},
        {"entry the manifest does not name",
         [&] {
             auto entries = Honest({{"Art/a.png", picture}});
             entries.push_back({"Art/extra.png", picture});
             return entries;
         },
         "not those of the manifest"},
        {"manifest entry missing from the archive",
         [&] {
             auto entries = Honest({{"Art/a.png", picture}, {"Art/b.png", picture}});
             // One entry is swapped for another, so the archive still holds as many files as the
             // manifest names. Comparing counts alone would miss it.
             entries.pop_back();
             entries.push_back({"Art/c.png", picture});
             return entries;
         },
         "not in the archive"},
        {"the same name twice",
         [&] {
             std::vector<BundleWriter::File> twice{{"Art/a.png", picture}, {"Art/a.png", picture}};
             auto entries = Honest(twice);
             entries.pop_back();  // an archive cannot hold one name twice
             return entries;
         },
         "twice"},
        {"manifest of another format",
         [&] {
             auto entries = Honest({{"Art/a.png", picture}});
             // Well-formed JSON with another format name, so parsing succeeds and the format check
             // has to refuse it.
             entries[0].bytes = R"({"format":"other","version":1,"entries":[]})";
             return entries;
         },
         "bundle format"},
        {"manifest that is not JSON",
         [&] {
             auto entries = Honest({{"Art/a.png", picture}});
             entries[0].bytes = "{ not json";
             return entries;
         },
         "not JSON"},
        {"zip bomb: unpacks past the total cap",
         [&] {
             // Each entry is below the cap of 1000000 bytes, but together they unpack to 1200000,
             // so the sizes have to be added up. Runs of zeros deflate to very little, which keeps
             // the archive itself small.
             std::vector<BundleWriter::File> zeros{{"Art/a.png", std::string(600000, '\0')},
                                                   {"Art/b.png", std::string(600000, '\0')}};
             auto entries = Honest(zeros);
             entries[1].deflate = entries[2].deflate = true;
             return entries;
         },
         "unpack past", ContentBundle::Limits{.maxTotalBytes = 1000000}},
        {"one entry past the entry cap", [&] { return Honest({{"Art/a.png", std::string(5000, 'x')}}); },
         "larger than", ContentBundle::Limits{.maxEntryBytes = 4096}},
        {"manifest past its cap", [&] { return Honest({{"Art/a.png", picture}}); }, "manifest is larger",
         ContentBundle::Limits{.maxManifestBytes = 16}},
    };
    for (const HostileCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, so the listing at the end can hold nothing but this case's
        // archive.
        TempFolder folder;
        ASSERT_TRUE(BundleWriter::WriteArchive(folder / "bundle", c.entries()).IsOk());
        auto loaded = ContentBundle::LoadFromFile(folder / "bundle", c.limits);
        ASSERT_TRUE(loaded.IsError());
        EXPECT_NE(loaded.GetError().message.find(c.reason), std::string::npos) << loaded.GetError().message;
        EXPECT_EQ(TempFolder::Names(folder.Path()), (std::set<std::string>{"bundle"})) << "nothing unpacked";
    }
}

TEST(ContentBundleTests, FilesThatAreNoArchiveAreRefused) {
    TempFolder folder;
    std::string archive;
    {
        ASSERT_TRUE(BundleWriter::WriteBundle(folder / "whole", Files()).IsOk());
        // Real archive bytes, so that the cut case below begins like a proper bundle. A ZIP file
        // keeps its directory at the end, which is lost with the second half.
        archive = TempFolder::Read(folder / "whole");
    }
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"empty", ""},
        {"text", "<html>not found</html>"},
        {"cut in half", archive.substr(0, archive.size() / 2)},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        auto loaded = ContentBundle::LoadFromFile(folder.Write(name, bytes));
        EXPECT_TRUE(loaded.IsError());
    }
    EXPECT_TRUE(ContentBundle::LoadFromFile(folder / "missing").IsError());
    // The same content loads under the default limits in the first test, so here only the cap of
    // 64 bytes can refuse it.
    EXPECT_TRUE(ContentBundle::LoadFromFile(folder / "whole", ContentBundle::Limits{.maxFileBytes = 64}).IsError())
        << "a file past the cap is not read";
}

}  // namespace
}  // namespace engine

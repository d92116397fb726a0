#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"
#include "engine/render/Sprite.h"

namespace engine {

// A content bundle: a zip archive of resource-store files (pictures as "<path>.png", data
// assets as "<path>.json", under the same resource paths the store uses) with a manifest,
// "manifest.json", that names every other entry with its size and SHA-256:
//
//   {"format": "figurio-bundle", "version": 1,
//    "entries": [{"path": "Art/Beards/beard_full_Main.png", "size": 1234, "sha256": "…"}]}
//
// A bundle comes from outside, so loading trusts nothing in it: the manifest is read (bounded)
// and checked first; then every entry must be a plain file named in the manifest by a clean
// relative path, of the size the manifest gives, within the caps, and hash to the manifest's
// digest. Anything else refuses the whole bundle with an error that says why. Loading keeps
// the verified bytes in memory and writes nothing anywhere; pictures are decoded when first
// asked for.
class ContentBundle {
public:
    static constexpr std::string_view MANIFEST_NAME = "manifest.json";
    static constexpr std::string_view FORMAT_NAME = "figurio-bundle";
    static constexpr int FORMAT_VERSION = 1;

    struct Limits {
        size_t maxFileBytes = size_t{256} << 20;
        size_t maxManifestBytes = size_t{4} << 20;
        size_t maxEntries = 8192;
        size_t maxEntryBytes = size_t{64} << 20;
        // All entries together, unpacked: a small archive that would unpack past this (a zip
        // bomb) is refused before anything is inflated.
        size_t maxTotalBytes = size_t{512} << 20;
    };

    struct ManifestEntry {
        std::string path;
        uint64_t size = 0;
        std::string sha256;
    };

    static Result<std::shared_ptr<ContentBundle>> LoadFromFile(const std::filesystem::path& pFile,
                                                               const Limits& pLimits);
    static Result<std::shared_ptr<ContentBundle>> LoadFromFile(const std::filesystem::path& pFile) {
        return LoadFromFile(pFile, Limits{});
    }

    // The manifest's text for these entries, in the order given.
    static std::string ManifestText(const std::vector<ManifestEntry>& pEntries);

    // The entry names ("Art/Beards/beard_full_Main.png"), in name order; empty once unloaded.
    std::vector<std::string> GetAllAssetNames() const;
    size_t AssetCount() const { return _entries.size(); }
    // The bytes of an entry, or nullptr.
    const std::string* Bytes(std::string_view pName) const;
    // The picture at a resource path ("Art/Beards/beard_full_Main", no extension), decoded and
    // trimmed as the resource store does, once; none when the bundle has no such picture or
    // it does not decode (logged).
    SpritePtr LoadSprite(std::string_view pResourcePath);
    bool HasSprite(std::string_view pResourcePath) const;
    // Drops the bytes and every picture loaded from the bundle.
    void Unload();

private:
    std::map<std::string, std::string, std::less<>> _entries;
    std::map<std::string, SpritePtr, std::less<>> _sprites;
};

using ContentBundlePtr = std::shared_ptr<ContentBundle>;

}  // namespace engine

#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"

namespace figurio::tools {

// Writes content bundles (see engine::ContentBundle): a zip archive whose first entry is the
// manifest, then the files it names. Pictures are stored as they are (PNG is compressed
// already); other files are deflated.
class BundleWriter {
public:
    struct File {
        std::string name;   // the entry name, a resource path with its extension
        std::string bytes;
    };
    // One archive entry as written, for archives built by hand.
    struct ArchiveEntry {
        std::string name;
        std::string bytes;
        bool deflate = false;
        // Unix mode bits recorded for the entry (0: none recorded).
        uint32_t unixMode = 0;
    };

    // The files under the resource-store folders, named by their paths relative to pRoot, in
    // name order.
    static engine::Result<std::vector<File>> Collect(const std::filesystem::path& pRoot,
                                                     const std::vector<std::string>& pFolders);
    // The manifest and the files, written to pOut through a temporary file beside it.
    static engine::Status WriteBundle(const std::filesystem::path& pOut, const std::vector<File>& pFiles);
    // Exactly the entries given, in order.
    static engine::Status WriteArchive(const std::filesystem::path& pOut, const std::vector<ArchiveEntry>& pEntries);
    // The manifest entry for these files.
    static ArchiveEntry Manifest(const std::vector<File>& pFiles);
};

}  // namespace figurio::tools

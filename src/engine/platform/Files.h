#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/Result.h"

namespace engine {

struct AtomicWriteOptions {
    // The new file keeps the creation time of the file it replaces (see FileCreationTime); a
    // file written for the first time is created by this write.
    bool keepCreationTime = false;
};

// Whole-file reads and crash-safe writes, for every store that keeps files.
class Files {
public:
    // Replaces the file with the bytes so that a reader sees either the old or the new file,
    // never a part: writes a temporary file in the same folder (see TemporaryFiles), flushes
    // it to disk, renames it over the target and flushes the folder. The folder must exist. On
    // failure the target is untouched and the temporary file removed.
    static Status WriteAtomically(const std::filesystem::path& pPath, std::string_view pBytes,
                                  AtomicWriteOptions pOptions = {});

    // The whole file; refuses a file larger than pMaxBytes without reading it, and anything
    // but a regular file (a FIFO, a device, a folder) without opening it, so it never blocks.
    static Result<std::string> ReadAll(const std::filesystem::path& pPath, size_t pMaxBytes);
};

}  // namespace engine

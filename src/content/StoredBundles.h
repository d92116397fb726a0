#pragma once

#include <filesystem>
#include <vector>

#include "engine/core/Result.h"
#include "engine/platform/ContentBundle.h"

namespace figurio {

// Loads several stored bundle files at once, each on one of a few threads: opening a bundle
// is reading and hashing every byte of it, and the files are independent.
class StoredBundles {
public:
    // One result per file, in the order given; blocks until all are loaded or refused.
    static std::vector<engine::Result<engine::ContentBundlePtr>> LoadAll(
        const std::vector<std::filesystem::path>& pFiles, int pThreadCount, const engine::ContentBundle::Limits& pLimits);
};

}  // namespace figurio

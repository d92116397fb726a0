/*
 * The calling thread and its helpers claim file indices from one shared counter, and each result
 * goes into its file's own slot, so the output keeps the input order whichever load finishes
 * first.
 */
#include "content/StoredBundles.h"

#include <algorithm>
#include <atomic>
#include <optional>
#include <thread>

namespace figurio {

std::vector<engine::Result<engine::ContentBundlePtr>> StoredBundles::LoadAll(
    const std::vector<std::filesystem::path>& pFiles, int pThreadCount, const engine::ContentBundle::Limits& pLimits) {
    std::vector<std::optional<engine::Result<engine::ContentBundlePtr>>> loaded(pFiles.size());
    std::atomic<size_t> next{0};
    const auto work = [&] {
        for (size_t i = next++; i < pFiles.size(); i = next++) {
            loaded[i].emplace(engine::ContentBundle::LoadFromFile(pFiles[i], pLimits));
        }
    };
    // The caller is one of the workers: 8 threads for 3 files clamp to 3, so 2 helpers start. No
    // files means no helpers.
    const int helpers = std::clamp(pThreadCount, 1, static_cast<int>(std::max<size_t>(pFiles.size(), 1))) - 1;
    std::vector<std::jthread> threads;
    for (int i = 0; i < helpers; ++i) {
        threads.emplace_back(work);
    }
    work();
    // Destroying the jthreads joins them, so each slot is filled before it is dereferenced below.
    threads.clear();
    std::vector<engine::Result<engine::ContentBundlePtr>> results;
    results.reserve(pFiles.size());
    for (auto& result : loaded) {
        results.push_back(std::move(*result));
    }
    return results;
}

}  // namespace figurio

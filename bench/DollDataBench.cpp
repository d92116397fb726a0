// Doll storage figures: listing and loading a collection of records, the listing's sort on
// its own, and one atomic save. Records live in a fresh folder under the system temp folder.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "data/FileManager.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolders.h"
#include "engine/platform/Guid.h"

namespace {

namespace fs = std::filesystem;
using figurio::Doll;
using figurio::FileManager;
using figurio::Mole;

Doll MakeDoll(int pIndex) {
    Doll doll;
    doll.SetId(engine::Guid::NewGuid());
    doll.SetDollName("Doll number " + std::to_string(pIndex));
    doll.SetPicture(FileManager::PicturePath(doll.Id()));
    using Setter = void (Doll::*)(std::string);
    for (Setter set : {&Doll::SetSkinID, &Doll::SetEyesID, &Doll::SetHairstyleID, &Doll::SetOutfitID,
                      &Doll::SetOutfitColorID, &Doll::SetGlassesID, &Doll::SetBackgroundID,
                        &Doll::SetMaskID}) {
        (doll.*set)(engine::Guid::NewGuid());
    }
    std::vector<Mole> moles;
    for (int m = 0; m < 3; ++m) {
        moles.emplace_back(Mole::MoleType::Medium, 12.5f * m, -40.25f, 1.1f, 0.9f, 230, 120, m == 1, 33.3f);
    }
    doll.SetMoles(std::move(moles));
    doll.SetCustomBackgroundScale({1.25f, 1.25f, 1});
    return doll;
}

// A data root holding pCount records, made once per size.
class Collection {
public:
    explicit Collection(int pCount)
        : _root(fs::temp_directory_path() / ("figurio-bench-" + engine::Guid::NewGuid())) {
        engine::DataFolders::SetDataRoot(_root);
        FileManager files;
        for (int i = 0; i < pCount; ++i) {
            if (files.SaveDoll(MakeDoll(i)).IsError()) {
                std::abort();
            }
        }
    }
    ~Collection() {
        engine::DataFolders::SetDataRoot({});
        std::error_code ignored;
        fs::remove_all(_root, ignored);
    }

private:
    fs::path _root;
};

// The second argument opens a log file, as the app does: every load then writes the record's
// text to it, flushed line by line.
void BM_ListAndLoadRecords(benchmark::State& pState) {
    engine::LogSettings::SetEchoToStandardError(false);
    const int count = static_cast<int>(pState.range(0));
    Collection collection(count);
    if (pState.range(1) != 0) {
        engine::LogSettings::SetFile(engine::DataFolders::DataRoot() / "bench.log");
    }
    FileManager files;
    for (auto _ : pState) {
        auto dolls = files.LoadAllDolls();
        if (static_cast<int>(dolls.size()) != count) {
            pState.SkipWithError("records went missing");
        }
        benchmark::DoNotOptimize(dolls);
    }
    engine::LogSettings::SetFile({});
}
BENCHMARK(BM_ListAndLoadRecords)->Args({500, 0})->Args({500, 1})->Unit(benchmark::kMillisecond);

void BM_ListRecords(benchmark::State& pState) {
    const int count = static_cast<int>(pState.range(0));
    Collection collection(count);
    FileManager files;
    for (auto _ : pState) {
        auto paths = files.GetFilePaths();
        benchmark::DoNotOptimize(paths);
    }
}
BENCHMARK(BM_ListRecords)->Arg(500)->Unit(benchmark::kMillisecond);

// The listing's bubble sort alone, on times in random order (its worst realistic case).
void BM_BubbleSortNewestFirst(benchmark::State& pState) {
    const int count = static_cast<int>(pState.range(0));
    std::mt19937_64 random(7);
    std::vector<FileManager::ListedFile> files;
    for (int i = 0; i < count; ++i) {
        files.push_back({"/data/DollData/" + std::to_string(i) + ".JSON",
                         static_cast<int64_t>(random() % 1000000000000)});
    }
    for (auto _ : pState) {
        std::vector<FileManager::ListedFile> copy = files;
        FileManager::SortNewestFirst(copy);
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(BM_BubbleSortNewestFirst)->Arg(500)->Unit(benchmark::kMillisecond);

// One atomic save (temporary file, flush to disk, rename, flush of the folder); the median
// and the 99th percentile of single saves are reported as counters.
void BM_SaveOneRecordAtomically(benchmark::State& pState) {
    Collection collection(0);
    FileManager files;
    const Doll doll = MakeDoll(1);
    std::vector<double> micros;
    for (auto _ : pState) {
        const auto start = std::chrono::steady_clock::now();
        if (files.SaveDoll(doll).IsError()) {
            pState.SkipWithError("save failed");
        }
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(micros.begin(), micros.end());
    if (!micros.empty()) {
        pState.counters["median_us"] = micros[micros.size() / 2];
        pState.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
    }
}
BENCHMARK(BM_SaveOneRecordAtomically)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// Reading one record's text, without the file: the share of loading that is parsing.
void BM_ReadRecordText(benchmark::State& pState) {
    const std::string text = MakeDoll(1).ToJson();
    for (auto _ : pState) {
        auto doll = figurio::Doll::FromJson(text);
        benchmark::DoNotOptimize(doll);
    }
    pState.SetBytesProcessed(static_cast<int64_t>(pState.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ReadRecordText)->Unit(benchmark::kMicrosecond);

}  // namespace

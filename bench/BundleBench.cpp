// Feature bundles: opening the four stored bundles (read, every entry checked against its
// SHA-256) and the frames of the home screen while a download runs.
//
//   build/figurio_bench --benchmark_filter=Bundle --benchmark_repetitions=5
//       --benchmark_report_aggregates_only=true   (one command line)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "BundleWriter.h"
#include "app/AppScenes.h"
#include "app/BundleDownloadSteps.h"
#include "content/AssetBundleManager.h"
#include "content/StoredBundles.h"
#include "engine/core/BackgroundTasks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/platform/DataFolders.h"
#include "engine/platform/Files.h"
#include "engine/platform/Guid.h"
#include "engine/platform/LoopbackHttpServer.h"
#include "engine/render/RenderTarget.h"
#include "engine/resources/PreferenceStore.h"
#include "engine/ui/UiRenderer.h"
#include "harness/UiHarness.h"
#include "shell/home/DollListManager.h"

namespace {

namespace fs = std::filesystem;
using figurio::AssetBundleManager;
using Type = AssetBundleManager::AssetBundleType;

constexpr Type ALL_TYPES[] = {Type::Beards, Type::Hairstyles, Type::Outfits, Type::Sweaters};

// The four bundles the bundle tool packed from the shipped art.
fs::path ToolBundle(Type pType) {
    return fs::path(FIGURIO_BUNDLES_DIR) / std::string(AssetBundleManager::LOCAL_NAMES[static_cast<size_t>(pType)]);
}

// Arg: threads. The app opens them on AssetBundleManager::LOAD_THREADS (2).
void BM_BundleLoadStoredFour(benchmark::State& pState) {
    std::vector<fs::path> files;
    for (Type type : ALL_TYPES) {
        files.push_back(ToolBundle(type));
    }
    size_t entries = 0;
    for (auto _ : pState) {
        auto loaded = figurio::StoredBundles::LoadAll(files, static_cast<int>(pState.range(0)), {});
        for (auto& bundle : loaded) {
            if (bundle.IsError()) {
                pState.SkipWithError(bundle.GetError().message.c_str());
                return;
            }
            entries = bundle.IsOk() ? entries + bundle.Value()->AssetCount() : entries;
        }
        benchmark::DoNotOptimize(loaded);
    }
    pState.counters["entries"] = static_cast<double>(entries) / static_cast<double>(pState.iterations());
}
BENCHMARK(BM_BundleLoadStoredFour)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// The home screen with its download panel up while the four bundles come from a loopback
// server (in pieces, so the transfer spans many frames): each iteration is one frame, updated
// and drawn, on the main thread; the requests and the opening of the stored files run off it.
void BM_BundleHomeFrameWhileDownloading(benchmark::State& pState) {
    const fs::path folder = fs::temp_directory_path() / ("figurio-bench-" + engine::Guid::NewGuid());
    fs::create_directories(folder);
    engine::LogSettings::SetEchoToStandardError(false);
    engine::DataFolders::SetDataRoot(folder);
    engine::PreferenceStore::ResetShared();
    {
        engine::testing::LoopbackHttpServer server;
        for (Type type : ALL_TYPES) {
            server.Route(std::string(AssetBundleManager::SERVER_PATHS[static_cast<size_t>(type)]),
                         {.body = engine::Files::ReadAll(ToolBundle(type), size_t{256} << 20).Value(),
                          .pieceBytes = 64 * 1024,
                          .pause = std::chrono::milliseconds(2)});
        }
        engine::UiHarness ui(1080, 1920);
        engine::UiRenderer renderer;
        engine::RenderTarget target(1080, 1920);
        figurio::AppScenes::RegisterAll();
        auto* bundles = engine::GameObject::Create("AssetBundleManager")->AddComponent<AssetBundleManager>();
        bundles->SetContentServerBaseUrl(server.Url());
        engine::SceneManager::LoadSceneAsync("DollList");
        ui.Engine().RunUntil([] { return engine::FindObjectOfType<figurio::DollListManager>() != nullptr; }, 60);
        ui.RunFrames(5);
        auto* list = engine::FindObjectOfType<figurio::DollListManager>();
        engine::GameObject& screen = list->GetGameObject();
        const auto text = [&](std::string_view pPath) { return screen.Find(pPath)->GetComponent<engine::Text>(); };
        engine::Text* loading = text(figurio::BundleDownloadSteps::LOADING_TEXT);
        engine::Text* number = text(figurio::BundleDownloadSteps::NUMBER_TEXT);
        auto* bar = screen.Find(figurio::BundleDownloadSteps::BAR)->GetComponent<engine::Slider>();
        // The download panel's steps as the home screen runs them, but a finished download
        // starts the next one instead of opening the editor, so every frame is the home
        // screen's with a transfer running.
        const auto restart = [&] {
            engine::BackgroundTasks::Shared().WaitUntilIdle();
            ui.RunFrames(2);
            for (Type type : ALL_TYPES) {
                engine::PreferenceStore::Shared().DeleteKey(AssetBundleManager::VersionKey(type));
            }
            bundles->DownloadAllAssets(loading, number, bar, [] {}, [] {});
            list->OnDownloadStarted();
            // The panel's first frames (the overlay fades in over the blurred list) are the
            // panel's cost, not the transfer's.
            for (int i = 0; i < 2; ++i) {
                ui.RunFrame();
                renderer.Render(target);
            }
        };
        restart();
        renderer.Render(target, true);
        int downloads = 1;
        double slowest = 0;
        int late = 0;
        int over1 = 0;
        for (auto _ : pState) {
            if (!bundles->IsDownloading()) {
                pState.PauseTiming();
                restart();
                ++downloads;
                pState.ResumeTiming();
            }
            const auto start = std::chrono::steady_clock::now();
            ui.RunFrame();
            renderer.Render(target);
            const double frame = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            slowest = std::max(slowest, frame);
            late += frame > 16.7 ? 1 : 0;
            over1 += frame > 1.0 ? 1 : 0;
        }
        pState.counters["downloads"] = downloads;
        pState.counters["slowest_ms"] = slowest;
        pState.counters["frames_over_1ms"] = over1;
        pState.counters["frames_over_16.7ms"] = late;
    }
    engine::BackgroundTasks::Shared().WaitUntilIdle();
    engine::DataFolders::SetDataRoot({});
    engine::PreferenceStore::ResetShared();
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    engine::LogSettings::SetEchoToStandardError(true);
}
BENCHMARK(BM_BundleHomeFrameWhileDownloading)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20000);

}  // namespace

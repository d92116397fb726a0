/*
 * Fetches, stores and opens one bundle per type and keeps the opened ones by type index.
 * DownloadRoutine takes the types in order, then runs the failure action if a download failed,
 * otherwise the finish action. A version number in the preferences marks a stored file as usable;
 * it is written only after the file has opened without error. Workers open files, and their
 * completions hand the results over on the main thread, where _loadingStored makes a download wait
 * for LoadStoredBundles.
 */
#include "content/AssetBundleManager.h"

#include <cmath>
#include <charconv>
#include <system_error>

#include "content/StoredBundles.h"
#include "data/FileManager.h"
#include "engine/core/BackgroundTasks.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/DataFolders.h"
#include "engine/resources/PreferenceStore.h"

namespace figurio {
namespace {

// The shortest text that reads back as the same number ("100", "42.5").
std::string DecimalText(float pValue) {
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof(buffer), pValue);
    // The end pointer sets the length because to_chars writes no terminator; 32 characters are
    // ample for a float's shortest form.
    return std::string(buffer, written.ptr);
}

}  // namespace

// A stored file being opened on a worker: the completion fills it on the main thread, and the
// routine that waits for it may be gone by then.
struct AssetBundleManager::PendingLoad {
    bool done = false;
    // Starts as an error, so a load read before its completion does not pass for a loaded bundle.
    engine::Result<engine::ContentBundlePtr> result = engine::MakeError("not loaded");
};

std::string AssetBundleManager::VersionKey(AssetBundleType pType) {
    // For Beards this is "BeardsSuccesfullyDownloadedVersion". The spelling is part of the stored
    // data: with another suffix, files already stored would count as having no version.
    return std::string(TypeName(pType)) + std::string(VERSION_KEY_SUFFIX);
}

std::filesystem::path AssetBundleManager::StoredFile(AssetBundleType pType) {
    return FileManager::AssetBundlesFolder() / std::string(LOCAL_NAMES[static_cast<size_t>(pType)]);
}

void AssetBundleManager::OnDestroy() { _request.reset(); }

void AssetBundleManager::SetContentServerBaseUrl(std::string_view pBaseUrl) {
    // Each server path begins with a slash, so all trailing ones are cut from the base to leave
    // exactly one between them.
    while (!pBaseUrl.empty() && pBaseUrl.back() == '/') {
        pBaseUrl.remove_suffix(1);
    }
    for (size_t i = 0; i < TYPE_COUNT; ++i) {
        _assetBundleAddressesDevelopment[i] = std::string(pBaseUrl) + std::string(SERVER_PATHS[i]);
    }
}

void AssetBundleManager::DownloadAllAssets(engine::Text* pLoadingText, engine::Text* pLoadingNumberText,
                                           engine::Slider* pLoadingBar,
                                           std::function<void()> pOnDownloadFinishedCallback,
                                           std::function<void()> pOnDownloadFailedCallback) {
    // Checked before anything is remembered, so a refused call leaves the earlier arguments and a
    // running download as they were.
    if (!pOnDownloadFinishedCallback || !pOnDownloadFailedCallback) {
        engine::LogError("DownloadAllAssets needs both a finish and a failure action");
        return;
    }
    _loadingText = pLoadingText;
    _loadingNumberText = pLoadingNumberText;
    _loadingBar = pLoadingBar;
    _onDownloadFinishedCallback = std::move(pOnDownloadFinishedCallback);
    _onDownloadFailedCallback = std::move(pOnDownloadFailedCallback);
    StartDownloadRoutine();
}

void AssetBundleManager::OnRetrybuttonPressed() {
    // Empties the entries so that the routine fills them again. Stored versions are kept, so a
    // type already stored is opened from its file and not downloaded.
    UnloadAll();
    StartDownloadRoutine();
}

void AssetBundleManager::StartDownloadRoutine() {
    // A second start replaces a routine still running: its request is aborted and its partial
    // file removed, so two routines never write the same file.
    if (_routine.IsRunning()) {
        StopRoutine(_routine);
    }
    _request.reset();
    _downloading = true;
    _routine = StartRoutine(DownloadRoutine());
}

void AssetBundleManager::UnloadAll() {
    for (engine::ContentBundlePtr& bundle : _assetBundles) {
        if (bundle) {
            bundle->Unload();
            bundle = nullptr;
        }
    }
}

engine::ContentBundlePtr AssetBundleManager::GetAssetBundle(AssetBundleType pType) {
    const size_t index = static_cast<size_t>(pType);
    // Count or a value outside the enum gives null instead of reading past the entries; a negative
    // value becomes a huge index and fails the same test.
    engine::ContentBundlePtr bundle = index < _assetBundles.size() ? _assetBundles[index] : nullptr;
    engine::Log(std::string("Returning bundle. Null? ") + (bundle ? "False" : "True"));
    return bundle;
}

void AssetBundleManager::LoadStoredBundles(std::function<void()> pDone) {
    std::vector<int> types;
    std::vector<std::filesystem::path> files;
    for (int i = 0; i < TYPE_COUNT; ++i) {
        const auto type = static_cast<AssetBundleType>(i);
        // Takes types with no local override, no loaded bundle and a stored version of at least 2;
        // a missing key reads as -1 and is passed over. Types and files grow together, so one
        // index serves both.
        if (!_assetBundleLocalOverrides[i] && !_assetBundles[i] &&
            engine::PreferenceStore::Shared().GetInt(VersionKey(type), NO_VERSION) >= BUNDLE_VERSION_DEV) {
            types.push_back(i);
            files.push_back(StoredFile(type));
        }
    }
    // With nothing to load, pDone runs inside this call, before it returns.
    if (files.empty()) {
        if (pDone) {
            pDone();
        }
        return;
    }
    // Raised before the work is posted, so a download routine started from here on waits instead
    // of touching the same files.
    _loadingStored = true;
    engine::Handle<AssetBundleManager> self(this);
    // The worker gets copies of all it needs and a handle in place of this, as the component may
    // be destroyed meanwhile. In that case the completion drops the results and done is not
    // called.
    engine::BackgroundTasks::Shared().Post([files, types, limits = _bundleLimits, self, done = std::move(pDone)] {
        auto results = std::make_shared<std::vector<engine::Result<engine::ContentBundlePtr>>>(
            StoredBundles::LoadAll(files, LOAD_THREADS, limits));
        return [results, types, self, done] {
            AssetBundleManager* manager = self.Get();
            if (!manager) {
                return;
            }
            manager->_loadingStored = false;
            for (size_t i = 0; i < types.size(); ++i) {
                // Relies on results coming in the order of the files. With types {1, 3}, result 1
                // belongs to entry 3, Sweaters.
                auto& result = (*results)[i];
                if (result.IsError()) {
                    engine::LogWarning("Stored " + std::string(TYPE_NAMES[types[i]]) + " bundle not loaded: " +
                                       result.GetError().message);
                    ForgetStoredFile(static_cast<AssetBundleType>(types[i]));
                } else if (!manager->_assetBundles[types[i]]) {
                    // An entry filled while the worker was busy is kept and not replaced.
                    manager->_assetBundles[types[i]] = result.Value();
                }
            }
            if (done) {
                done();
            }
        };
    });
}

engine::Routine AssetBundleManager::DownloadRoutine() {
    co_await engine::Until([this] { return !_loadingStored; });
    _downloadError = false;
    for (int i = 0; i < TYPE_COUNT; ++i) {
        if (_assetBundleLocalOverrides[i]) {
            LoadLocally(i);
        } else {
            // Awaited one at a time because all types share the single _request. A failed type
            // does not stop the later ones.
            co_await DownloadType(i);
        }
    }
    // Cleared before either action runs, so an action that asks IsDownloading gets false.
    _downloading = false;
    if (_downloadError) {
        if (_onDownloadFailedCallback) {
            _onDownloadFailedCallback();
        }
    } else if (_onDownloadFinishedCallback) {
        _onDownloadFinishedCallback();
    }
}

void AssetBundleManager::ShowProgressNumber(const std::string& pText, float pProgress) {
    // Text and bar are each skipped when their handle is empty, so a download can run without
    // them.
    if (engine::Text* number = _loadingNumberText.Get()) {
        number->SetText(pText);
    }
    if (engine::Slider* bar = _loadingBar.Get()) {
        bar->SetValue(pProgress);
    }
}

engine::Routine AssetBundleManager::DownloadType(int pType) {
    const auto type = static_cast<AssetBundleType>(pType);
    const std::string key = VersionKey(type);
    const std::filesystem::path file = StoredFile(type);
    engine::PreferenceStore& preferences = engine::PreferenceStore::Shared();

    // A stored 2 or higher opens the file on disk; 1 or a missing key goes on to the download
    // below.
    if (preferences.GetInt(key, NO_VERSION) >= BUNDLE_VERSION_DEV) {
        // A stored file of the current version is never fetched again. Finding one does not
        // clear the failure of an earlier type: the failure action still runs for it.
        if (!_assetBundles[pType]) {
            auto stored = StartLoad(file);
            // The awaited condition holds a plain pointer: GCC 12 destroys the captures of a
            // temporary in a co_await expression twice, which a shared pointer does not survive.
            const PendingLoad* waited = stored.get();
            co_await engine::Until([waited] { return waited->done; });
            FinishLoad(pType, *stored);
        }
        co_return;
    }

    std::error_code folderError;
    std::filesystem::create_directories(file.parent_path(), folderError);
    const std::string& address = _assetBundleAddressesDevelopment[pType];
    _request = engine::HttpDownload::Start(address, file, _downloadOptions);
    engine::Log("Downloading " + std::string(TypeName(type)) + " bundle from " + address);

    float previous = 0;
    float timeWithoutChange = 0;
    // An error counts only once the request is done. The lambda reads _request on each call, so it
    // must not be called after the resets below.
    const auto failed = [this] { return _request->IsDone() && (_request->NetworkError() || _request->ErrorStatus()); };
    while (_request->Progress() < 0.99f && !failed() && timeWithoutChange < ERROR_WITHOUT_CHANGE) {
        const float progress = _request->Progress();
        // The time grows only while progress stands still, including the wait for the first byte
        // at 0. Six seconds at 0.4 followed by 0.41 start the count again, so a slow download may
        // take longer than ten seconds in all.
        if (progress == previous) {
            timeWithoutChange += engine::Time::DeltaTime();
        } else {
            timeWithoutChange = 0;
        }
        // Whole percent while running: 0.426 shows as 43%, and the bar gets the fraction itself.
        ShowProgressNumber(std::to_string(static_cast<int>(std::lround(progress * 100))) + "%", progress);
        // Progress is read again after the loop's own test, and the request's thread may have
        // raised it in between.
        if (progress >= 0.99f) {
            engine::Log("Download finished");
        }
        previous = progress;
        co_await engine::NextFrame{};
    }
    // The loop ends before showing the value that ended it, so that value is shown here. Testing
    // previous below keeps the finish from being logged twice.
    const float progress = _request->Progress();
    ShowProgressNumber(DecimalText(progress * 100) + "%", progress);
    if (progress >= 0.99f && previous < 0.99f) {
        // The request holds its progress below the end until the file is in place, so the
        // end is mostly seen only here.
        engine::Log("Download finished");
    }

    if (failed() || timeWithoutChange >= ERROR_WITHOUT_CHANGE) {
        // Read before the request is aborted and dropped. A stall may leave no error text, and
        // then the message built below names the ten seconds.
        std::string error = _request->Error();
        // Aborting a stalled request removes what it wrote.
        _request->Abort();
        if (error.empty()) {
            error = "No progress for " + DecimalText(ERROR_WITHOUT_CHANGE) + " seconds";
        }
        engine::Log(error);
        engine::LogWarning(std::string(TypeName(type)) + " bundle not downloaded: " + error);
        _request.reset();
        _downloadError = true;
        co_return;
    }
    _request.reset();

    auto load = StartLoad(file);
    const PendingLoad* waited = load.get();
    co_await engine::Until([waited] { return waited->done; });
    FinishLoad(pType, *load);
    // FinishLoad has already removed the file and its key; leaving here keeps the version from
    // being written for a file that did not open.
    if (load->result.IsError()) {
        _downloadError = true;
        co_return;
    }
    engine::Log("bundle count:" + std::to_string(load->result.Value()->AssetCount()));
    preferences.SetInt(key, BUNDLE_VERSION_DEV);
    // A failed save is only logged: the bundle is loaded and stays usable in this run.
    if (engine::Status saved = preferences.Save(); saved.IsError()) {
        engine::LogError("Bundle version not stored: " + saved.GetError().message);
    }
}

std::shared_ptr<AssetBundleManager::PendingLoad> AssetBundleManager::StartLoad(const std::filesystem::path& pFile) const {
    auto load = std::make_shared<PendingLoad>();
    // The path is copied because the caller's reference may end before the worker runs. The load
    // is shared by the waiting routine and the completion, whichever lasts longer.
    engine::BackgroundTasks::Shared().Post([pFile, load, limits = _bundleLimits] {
        auto result = std::make_shared<engine::Result<engine::ContentBundlePtr>>(
            engine::ContentBundle::LoadFromFile(pFile, limits));
        return [load, result] {
            // The worker keeps its result apart and the completion moves it over; done is set
            // last, so a waiter that sees it finds the result in place.
            load->result = std::move(*result);
            load->done = true;
        };
    });
    return load;
}

void AssetBundleManager::FinishLoad(int pType, const PendingLoad& pLoad) {
    if (pLoad.result.IsError()) {
        engine::LogWarning(std::string(TYPE_NAMES[pType]) + " " + pLoad.result.GetError().message);
        _assetBundles[pType] = nullptr;
        ForgetStoredFile(static_cast<AssetBundleType>(pType));
    } else {
        // Copies the bundle pointer and leaves the load unchanged, as DownloadType still reads its
        // result afterwards.
        _assetBundles[pType] = pLoad.result.Value();
    }
}

void AssetBundleManager::ForgetStoredFile(AssetBundleType pType) {
    // A stored file that does not open is not kept: the next download fetches it again.
    std::error_code ignored;
    std::filesystem::remove(StoredFile(pType), ignored);
    // File and key go together: with the key left behind, DownloadType would try to open the
    // removed file instead of fetching it.
    engine::PreferenceStore::Shared().DeleteKey(VersionKey(pType));
}

// Opens the file directly on the calling thread, with no worker and no version key. A failure
// leaves the entry empty and the file in place.
void AssetBundleManager::LoadLocally(int pType) {
    const std::filesystem::path file = engine::DataFolders::AssetsRoot() / _assetBundleLocalNames[pType];
    auto loaded = engine::ContentBundle::LoadFromFile(file, _bundleLimits);
    if (loaded.IsError()) {
        engine::Log("Failed to load AssetBundle!");
        engine::LogWarning(loaded.GetError().message);
        _assetBundles[pType] = nullptr;
        return;
    }
    _assetBundles[pType] = loaded.Value();
}

}  // namespace figurio

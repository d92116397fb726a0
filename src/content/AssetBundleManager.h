#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/SingleInstance.h"
#include "engine/platform/ContentBundle.h"
#include "engine/platform/HttpDownload.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace figurio {

// Downloads the four feature bundles from the content server into "AssetBundles" once per
// bundle version, loads each stored file (checked as outside input: see ContentBundle) and
// hands the loaded bundles to the panels. Survives scene loads.
//
// The routines run on the main thread across frames; each request runs on a thread of its own
// and is polled once a frame, and stored files are opened on worker threads, so no frame waits
// for the network or for hashing.
class AssetBundleManager final : public engine::SingleInstance<AssetBundleManager, engine::InstanceScope::App> {
    FIGURIO_COMPONENT(AssetBundleManager)

public:
    enum class AssetBundleType : int32_t { Beards = 0, Hairstyles = 1, Outfits = 2, Sweaters = 3, Count = 4 };
    static constexpr int TYPE_COUNT = static_cast<int>(AssetBundleType::Count);

    static constexpr int BUNDLE_VERSION_DEV = 2;
    static constexpr float ERROR_WITHOUT_CHANGE = 10.0f;
    static constexpr std::string_view VERSION_KEY_SUFFIX = "SuccesfullyDownloadedVersion";
    static constexpr int NO_VERSION = -1;
    static constexpr std::array<std::string_view, TYPE_COUNT> TYPE_NAMES = {"Beards", "Hairstyles", "Outfits",
                                                                            "Sweaters"};
    static constexpr std::array<std::string_view, TYPE_COUNT> SERVER_PATHS = {"/beards", "/hairstyles", "/outfits",
                                                                              "/sweaters"};
    static constexpr std::array<std::string_view, TYPE_COUNT> DESCRIPTORS = {"Male beards", "Male Hairstyles",
                                                                             "Male Outfits", "Male Sweaters"};
    static constexpr std::array<std::string_view, TYPE_COUNT> LOCAL_NAMES = {"beards", "hairstyles", "outfits",
                                                                             "sweaters"};
    // Stored files are opened on this many threads at a time.
    static constexpr int LOAD_THREADS = 2;

    static std::string_view TypeName(AssetBundleType pType) { return TYPE_NAMES[static_cast<size_t>(pType)]; }
    // The preference key that holds the version of the type's stored file.
    static std::string VersionKey(AssetBundleType pType);
    // data root / "AssetBundles" / local name.
    static std::filesystem::path StoredFile(AssetBundleType pType);

    // Remembers the five arguments and starts the download routine; both actions must be given.
    void DownloadAllAssets(engine::Text* pLoadingText, engine::Text* pLoadingNumberText, engine::Slider* pLoadingBar,
                           std::function<void()> pOnDownloadFinishedCallback,
                           std::function<void()> pOnDownloadFailedCallback);
    // Unloads every loaded bundle and starts the download routine again with the remembered
    // arguments.
    void OnRetrybuttonPressed();
    engine::ContentBundlePtr GetAssetBundle(AssetBundleType pType);

    // Loads the bundles already stored at the current version, without the network and off the
    // main thread; pDone runs on the main thread when they are in. A download started meanwhile
    // waits for them.
    void LoadStoredBundles(std::function<void()> pDone = {});
    bool IsLoadingStoredBundles() const { return _loadingStored; }
    bool IsDownloading() const { return _downloading; }

    // The content server's base URL (a setting): each address is it followed by the type's path.
    void SetContentServerBaseUrl(std::string_view pBaseUrl);
    const std::string& Address(AssetBundleType pType) const {
        return _assetBundleAddressesDevelopment[static_cast<size_t>(pType)];
    }
    void SetLocalOverride(AssetBundleType pType, bool pOverride) {
        _assetBundleLocalOverrides[static_cast<size_t>(pType)] = pOverride;
    }
    void SetDownloadOptions(const engine::HttpDownload::Options& pOptions) { _downloadOptions = pOptions; }
    void SetBundleLimits(const engine::ContentBundle::Limits& pLimits) { _bundleLimits = pLimits; }
    bool DownloadError() const { return _downloadError; }

protected:
    void OnDestroy() override;

private:
    struct PendingLoad;

    engine::Routine DownloadRoutine();
    engine::Routine DownloadType(int pType);
    // Opens the file on a worker; done once the completion has come back to the main thread.
    // (Not a routine: GCC 12 destroys a routine's by-value arguments twice when it is awaited.)
    std::shared_ptr<PendingLoad> StartLoad(const std::filesystem::path& pFile) const;
    // Puts a finished load into the type's entry, or forgets a refused file.
    void FinishLoad(int pType, const PendingLoad& pLoad);
    void LoadLocally(int pType);
    static void ForgetStoredFile(AssetBundleType pType);
    void StartDownloadRoutine();
    void UnloadAll();
    void ShowProgressNumber(const std::string& pText, float pProgress);

    std::array<std::string, TYPE_COUNT> _assetBundleAddressesDevelopment;
    std::array<std::string, TYPE_COUNT> _assetBundleDescriptors = {std::string(DESCRIPTORS[0]), std::string(DESCRIPTORS[1]),
                                                                   std::string(DESCRIPTORS[2]), std::string(DESCRIPTORS[3])};
    std::array<std::string, TYPE_COUNT> _assetBundleLocalNames = {std::string(LOCAL_NAMES[0]), std::string(LOCAL_NAMES[1]),
                                                                  std::string(LOCAL_NAMES[2]), std::string(LOCAL_NAMES[3])};
    std::array<bool, TYPE_COUNT> _assetBundleLocalOverrides{};
    // Entry i belongs to type i; empty entries from creation on.
    std::vector<engine::ContentBundlePtr> _assetBundles = std::vector<engine::ContentBundlePtr>(TYPE_COUNT);

    std::function<void()> _onDownloadFinishedCallback;
    std::function<void()> _onDownloadFailedCallback;
    engine::Handle<engine::Text> _loadingText;
    engine::Handle<engine::Text> _loadingNumberText;
    engine::Handle<engine::Slider> _loadingBar;
    bool _downloadError = false;

    engine::HttpDownload::Options _downloadOptions;
    engine::ContentBundle::Limits _bundleLimits;
    // Shared only so that the component stays copyable as components are; one owner in practice.
    std::shared_ptr<engine::HttpDownload> _request;
    engine::RoutineHandle _routine;
    bool _downloading = false;
    bool _loadingStored = false;
};

}  // namespace figurio

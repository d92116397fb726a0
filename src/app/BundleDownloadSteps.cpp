/*
 * Joins the home screen's download controls to the bundle manager. Bind finds the elements once
 * and keeps handles to them; the two buttons then lead to StartDownload and RetryDownload. Both
 * move the list screen into its download steps, call the bundle manager and then tell the list
 * that the download has started. The outcome comes back through the two callbacks given at the
 * first start.
 */
#include "app/BundleDownloadSteps.h"

#include "content/AssetBundleManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "shell/home/DollListManager.h"

namespace figurio {
namespace {

// A missing object and a missing component end alike, in one logged line and a null. Bind then
// keeps an empty handle or skips that button's listener.
template <class T>
T* Element(engine::GameObject& pScreen, std::string_view pPath) {
    engine::GameObject* object = pScreen.Find(pPath);
    T* element = object ? object->GetComponent<T>() : nullptr;
    if (!element) {
        engine::LogError("Home screen has no " + std::string(T::TYPE_NAME) + " at " + std::string(pPath));
    }
    return element;
}

}  // namespace

void BundleDownloadSteps::Bind(engine::GameObject& pScreen) {
    _listManager = pScreen.GetComponent<DollListManager>();
    _loadingText = Element<engine::Text>(pScreen, LOADING_TEXT);
    _numberText = Element<engine::Text>(pScreen, NUMBER_TEXT);
    _bar = Element<engine::Slider>(pScreen, BAR);
    if (engine::Button* start = Element<engine::Button>(pScreen, START_BUTTON)) {
        start->OnClick().AddListener([this] { StartDownload(); });
    }
    if (engine::Button* retry = Element<engine::Button>(pScreen, RETRY_BUTTON)) {
        retry->OnClick().AddListener([this] { RetryDownload(); });
    }
}

void BundleDownloadSteps::StartDownload() {
    DollListManager* list = _listManager.Get();
    AssetBundleManager* bundles = AssetBundleManager::Instance();
    // A press during a running download does nothing, so the list's steps are not begun twice.
    if (!list || !bundles || bundles->IsDownloading()) {
        return;
    }
    list->StartDownload();
    // The outcome may arrive after the home screen is gone, so the callbacks hold a handle and
    // look it up when they run.
    engine::Handle<DollListManager> handle(list);
    bundles->DownloadAllAssets(
        _loadingText.Get(), _numberText.Get(), _bar.Get(),
        [handle] {
            if (DollListManager* screen = handle.Get()) {
                screen->OnDownloadSuccess();
            }
        },
        [handle] {
            if (DollListManager* screen = handle.Get()) {
                screen->OnDownloadFailed();
            }
        });
    list->OnDownloadStarted();
}

void BundleDownloadSteps::RetryDownload() {
    DollListManager* list = _listManager.Get();
    AssetBundleManager* bundles = AssetBundleManager::Instance();
    if (!list || !bundles || bundles->IsDownloading()) {
        return;
    }
    list->CloseFailedDownloadNotification();
    list->StartDownload();
    // The retry takes no arguments: the text, number, bar and callbacks are handed over only in
    // StartDownload.
    bundles->OnRetrybuttonPressed();
    list->OnDownloadStarted();
}

}  // namespace figurio

#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace figurio {

// A diagnostic screen for the expansion files a phone build downloads beside the app: where
// the main and patch files are, and a button that fetches them when one is missing. On this
// desktop there is no such downloader, so the screen says it works only on the device. Its
// object must span its canvas; the labels and the button are children it makes at creation.
class DownloadObbExample final : public engine::Behaviour {
    FIGURIO_COMPONENT(DownloadObbExample)

public:
    static constexpr const char* ONLY_ON_DEVICE_TEXT = "The expansion-file downloader works only on the device.";
    static constexpr const char* NO_STORAGE_TEXT = "External storage is not available!";
    static constexpr const char* FETCH_TEXT = "Fetch OBBs";
    static constexpr engine::Rect FETCH_BUTTON_RECT{10, 100, 100, 100};

    // What the platform's expansion-file downloader reports.
    struct Downloader {
        bool runningOnDevice = false;
        std::optional<std::string> expansionFolder;
        std::optional<std::string> mainPath;
        std::optional<std::string> patchPath;
        std::function<void()> fetch;
    };
    // The downloader of this platform: none, since a desktop is not the device.
    static Downloader PlatformDownloader();

    struct Screen {
        std::vector<std::string> labels;
        bool fetchButton = false;
    };
    static Screen Describe(const Downloader& pDownloader);
    // Label pIndex (0 or 1) on a screen pScreenWidth pixels wide, from the top-left, y down.
    static engine::Rect LabelRect(int pIndex, int pScreenWidth);

    void SetDownloader(Downloader pDownloader) { _downloader = std::move(pDownloader); }
    const Screen& Current() const { return _current; }
    engine::Button* FetchButton() const { return _fetchButton.Get(); }

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    void Refresh();

    Downloader _downloader = PlatformDownloader();
    Screen _current;
    std::vector<engine::Handle<engine::Text>> _labels;
    engine::Handle<engine::Button> _fetchButton;
};

}  // namespace figurio

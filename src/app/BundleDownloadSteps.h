#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace figurio {

class DollListManager;

// Starts the feature bundle download from the home screen: its button begins the list
// screen's download steps and hands the bundle manager the download panel's text, number and
// bar, with the steps for success and failure; the failed-download notice's retry button runs
// the download again. The home screen lives in a layer that knows no bundle manager, so the
// app joins the two here.
class BundleDownloadSteps final : public engine::Behaviour {
    FIGURIO_COMPONENT(BundleDownloadSteps)

public:
    static constexpr std::string_view START_BUTTON = "Safe/Header/FeaturesButton";
    static constexpr std::string_view RETRY_BUTTON = "Overlay/FailedDownloadNotification/Card/RetryButton";
    static constexpr std::string_view LOADING_TEXT = "Overlay/DownloadPanel/Card/Message";
    static constexpr std::string_view NUMBER_TEXT = "Overlay/DownloadPanel/Card/Number";
    static constexpr std::string_view BAR = "Overlay/DownloadPanel/Card/Bar";

    // Binds the elements under the home screen's root object (which carries the list manager)
    // and their buttons; a missing element is logged and left out.
    void Bind(engine::GameObject& pScreen);

    void StartDownload();
    void RetryDownload();

private:
    engine::Handle<DollListManager> _listManager;
    engine::Handle<engine::Text> _loadingText;
    engine::Handle<engine::Text> _numberText;
    engine::Handle<engine::Slider> _bar;
};

}  // namespace figurio

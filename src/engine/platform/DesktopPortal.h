#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Result.h"
#include "engine/platform/SessionBus.h"

namespace engine {

// The desktop's own dialogs and permissions, reached through the XDG desktop portal on the
// session bus: the file chooser (the desktop's picker, sandbox or not) and the camera's
// access question. Each request is answered later, through the bus's Dispatch, with the
// portal's response: 0 the user went ahead, 1 the user cancelled, 2 anything else.
class DesktopPortal {
public:
    static constexpr std::string_view SERVICE = "org.freedesktop.portal.Desktop";
    static constexpr std::string_view PATH = "/org/freedesktop/portal/desktop";

    // A chosen local file; none when the user cancelled. An error when no portal answered
    // or it gave something that is no local file.
    using FileCallback = std::function<void(Result<std::optional<std::filesystem::path>> pChosen)>;
    // Whether the user lets the app use the camera; an error when no portal answered.
    using AccessCallback = std::function<void(Result<bool> pGranted)>;

    explicit DesktopPortal(SessionBus& pBus);
    ~DesktopPortal();
    DesktopPortal(const DesktopPortal&) = delete;
    DesktopPortal& operator=(const DesktopPortal&) = delete;

    // Whether a portal runs on the bus at all.
    bool IsAvailable();

    // Asks for one file whose MIME type matches pMimeType ("image/*").
    void OpenFile(std::string_view pTitle, std::string_view pFilterName, std::string_view pMimeType,
                  FileCallback pDone);

    // The camera portal's IsCameraPresent; none when the portal has no camera interface.
    std::optional<bool> IsCameraPresent();
    void AccessCamera(AccessCallback pDone);

private:
    using ResponseCallback = std::function<void(Result<std::pair<uint32_t, BusValue>> pResponse)>;
    // Makes the request object's path from a fresh token, listens on it for the Response
    // signal, and only then sends the call, so an answer that comes at once is not missed.
    void Request(std::string_view pInterface, std::string_view pMethod,
                 const std::function<BusValue(const std::string& pToken)>& pArguments, ResponseCallback pDone);

    SessionBus& _bus;
    int _nextToken = 1;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace engine

#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/FrameLoop.h"

namespace engine {

// The photo gallery of a Linux desktop: an album is a folder of that name inside the user's
// pictures folder, found the way xdg-user-dirs finds it.
//
// A save completes before SaveImageToGallery returns, but its callback is queued and runs
// only from DispatchCallbacks, which the main loop calls once a frame; a caller therefore
// never sees its callback run inside its own call, as on platforms whose gallery is
// asynchronous.
class Gallery {
public:
    // Receives the error text, or none when the picture was saved.
    using SaveCallback = std::function<void(std::optional<std::string> pError)>;

    // Writes the bytes to <pictures folder>/<pAlbum>/<pFileName>, creating the album when
    // missing. The album and the file name must be plain names (no "/", no "..", no NUL).
    static void SaveImageToGallery(std::string_view pBytes, std::string_view pAlbum,
                                   std::string_view pFileName, SaveCallback pCallback);

    // Runs every queued callback, oldest first, and returns how many ran. Callbacks queued
    // while dispatching wait for the next call.
    static size_t DispatchCallbacks();
    static size_t PendingCallbacks();
    // Queues a callback with an outcome decided elsewhere (a picture that could not be
    // encoded), so that it too runs from the main loop.
    static void PostCallback(SaveCallback pCallback, std::optional<std::string> pError);
    // Makes the frame loop dispatch the callbacks once a frame, with the input events.
    static FrameLoop::HookId AttachToFrameLoop(FrameLoop& pLoop);

    // The pictures folder: the override when one is set, else XDG_PICTURES_DIR from
    // <config home>/user-dirs.dirs, else the home folder.
    static std::filesystem::path PicturesFolder();
    // Tests and the command line point the gallery elsewhere; an empty path removes it.
    static void SetPicturesFolder(const std::filesystem::path& pPath);

    // The value of XDG_PICTURES_DIR in the text of a user-dirs.dirs file, with $HOME
    // expanded; none when the text does not set it in a form xdg-user-dirs accepts.
    static std::optional<std::filesystem::path> ParseUserDirs(std::string_view pText,
                                                              const std::filesystem::path& pHome);

    static bool IsPlainFileName(std::string_view pName);
};

}  // namespace engine

/*
 * Saves pictures into an album folder and reports each outcome later through a queue.
 * SaveImageToGallery checks the names, finds the pictures folder, creates the album and writes the
 * file, then hands success or failure to PostCallback. DispatchCallbacks empties the queue, once a
 * frame if AttachToFrameLoop was called; without either, no callback runs. The queue and the
 * folder override are shared by the whole process and have no lock, so use them from one thread.
 */
#include "engine/platform/Gallery.h"

#include <deque>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/DataFolders.h"
#include "engine/platform/Files.h"

namespace engine {
namespace {

struct PendingCallback {
    Gallery::SaveCallback callback;
    // No value means that the picture was saved.
    std::optional<std::string> error;
};

std::deque<PendingCallback>& Queue() {
    static std::deque<PendingCallback> queue;
    return queue;
}

std::filesystem::path& PicturesOverride() {
    static std::filesystem::path path;
    return path;
}

// A user-dirs.dirs file is a few hundred bytes; anything far larger is not one.
constexpr size_t MAX_USER_DIRS_BYTES = 64 * 1024;

std::string_view SkipBlanks(std::string_view pText) {
    while (!pText.empty() && (pText.front() == ' ' || pText.front() == '\t')) {
        pText.remove_prefix(1);
    }
    return pText;
}

// One line of the file, following the rules of the xdg-user-dirs lookup: optional blanks,
// the key, blanks, "=", blanks, a double-quoted value that starts with "$HOME" (followed by
// "/" or the closing quote) or with "/", backslash escaping the next character.
std::optional<std::filesystem::path> ParseLine(std::string_view pLine,
                                               const std::filesystem::path& pHome) {
    constexpr std::string_view KEY = "XDG_PICTURES_DIR";
    std::string_view rest = SkipBlanks(pLine);
    if (!rest.starts_with(KEY)) {
        return std::nullopt;
    }
    rest = SkipBlanks(rest.substr(KEY.size()));
    // Asking for "=" straight after the key and blanks also turns away longer keys that merely
    // begin with this one.
    if (rest.empty() || rest.front() != '=') {
        return std::nullopt;
    }
    rest = SkipBlanks(rest.substr(1));
    if (rest.empty() || rest.front() != '"') {
        return std::nullopt;
    }
    rest.remove_prefix(1);

    std::string value;
    bool relativeToHome = false;
    if (rest.starts_with("$HOME")) {
        std::string_view after = rest.substr(5);
        if (!after.empty() && (after.front() == '/' || after.front() == '"')) {
            relativeToHome = true;
            // The slash or closing quote stays in rest, so "$HOME/Pics" leaves "/Pics" for the
            // loop below and a bare "$HOME" leaves an empty value. A name such as "$HOMES" is
            // refused.
            rest = after;
        } else {
            return std::nullopt;
        }
    } else if (rest.empty() || rest.front() != '/') {
        return std::nullopt;
    }

    bool closed = false;
    while (!rest.empty()) {
        char c = rest.front();
        rest.remove_prefix(1);
        // The quote is tested before the backslash is handled: an escaped quote is consumed
        // together with its backslash and joins the value instead of ending it. Text after the
        // closing quote is ignored.
        if (c == '"') {
            closed = true;
            break;
        }
        if (c == '\\' && !rest.empty()) {
            c = rest.front();
            rest.remove_prefix(1);
        }
        // C file calls end a path at NUL, so such a value would name a different folder.
        if (c == '\0') {
            return std::nullopt;
        }
        value.push_back(c);
    }
    if (!closed) {
        return std::nullopt;
    }
    if (relativeToHome) {
        std::string home = pHome.string();
        // A home of "/home/user/" and a value of "/Pics" join as "/home/user/Pics" without a
        // double slash. A home of "/" keeps its slash, so it stays a path even when the value is
        // empty.
        while (home.size() > 1 && home.back() == '/') {
            home.pop_back();
        }
        return std::filesystem::path(home + value);
    }
    return std::filesystem::path(value);
}

}  // namespace

std::optional<std::filesystem::path> Gallery::ParseUserDirs(std::string_view pText,
                                                            const std::filesystem::path& pHome) {
    std::optional<std::filesystem::path> found;
    while (!pText.empty()) {
        const size_t end = pText.find('\n');
        const std::string_view line = pText.substr(0, end);
        // The last line may lack a newline. Adding 1 to npos would wrap to 0 and hand back the
        // same text forever.
        pText = end == std::string_view::npos ? std::string_view{} : pText.substr(end + 1);
        // The last line that sets the key wins, as in the reference lookup.
        if (auto path = ParseLine(line, pHome)) {
            // A later line that does not parse leaves an earlier good one in place.
            found = std::move(path);
        }
    }
    return found;
}

std::filesystem::path Gallery::PicturesFolder() {
    if (!PicturesOverride().empty()) {
        return PicturesOverride();
    }
    const std::filesystem::path home = DataFolders::HomeFolder();
    const std::filesystem::path file = DataFolders::ConfigHome() / "user-dirs.dirs";
    std::error_code error;
    // The error_code overload does not throw, so a missing file leads quietly to the home folder;
    // only a failed read is logged.
    if (std::filesystem::is_regular_file(file, error)) {
        auto text = Files::ReadAll(file, MAX_USER_DIRS_BYTES);
        if (text.IsOk()) {
            if (auto path = ParseUserDirs(*text, home)) {
                return *path;
            }
        } else {
            LogWarning("Gallery: cannot read " + file.string() + ": " + text.GetError().message);
        }
    }
    return home;
}

void Gallery::SetPicturesFolder(const std::filesystem::path& pPath) { PicturesOverride() = pPath; }

// Keeps a name to a single path component, so joining it to a folder cannot climb out or go
// deeper. Only the exact names "." and ".." are refused; "..a" passes.
bool Gallery::IsPlainFileName(std::string_view pName) {
    return !pName.empty() && pName != "." && pName != ".." &&
           pName.find('/') == std::string_view::npos &&
           pName.find('\0') == std::string_view::npos;
}

void Gallery::SaveImageToGallery(std::string_view pBytes, std::string_view pAlbum,
                                 std::string_view pFileName, SaveCallback pCallback) {
    // Failures are collected here rather than returned early, so that each outcome is logged and
    // reaches PostCallback below.
    std::optional<std::string> failure;
    if (!IsPlainFileName(pAlbum) || !IsPlainFileName(pFileName)) {
        failure = "The album or file name is not a plain name";
    } else {
        const std::filesystem::path album = PicturesFolder() / std::string(pAlbum);
        std::error_code error;
        // An album that already exists is no error.
        std::filesystem::create_directories(album, error);
        if (error) {
            failure = "Cannot create the album " + album.string() + ": " + error.message();
        } else {
            Status written = Files::WriteAtomically(album / std::string(pFileName), pBytes);
            if (written.IsError()) {
                failure = written.GetError().message;
            }
        }
    }
    if (failure) {
        LogError("Gallery save failed: " + *failure);
    } else {
        Log("Gallery saved " + std::string(pFileName) + " in album " + std::string(pAlbum));
    }
    PostCallback(std::move(pCallback), std::move(failure));
}

void Gallery::PostCallback(SaveCallback pCallback, std::optional<std::string> pError) {
    // Calling an empty std::function throws, so a caller that passed none gets no queue entry.
    if (pCallback) {
        Queue().push_back({std::move(pCallback), std::move(pError)});
    }
}

size_t Gallery::DispatchCallbacks() {
    std::deque<PendingCallback> ready;
    // Swapping first means that a callback which saves again adds to the shared queue, not to the
    // deque being walked. Otherwise the loop's iterators would be invalidated.
    ready.swap(Queue());
    for (PendingCallback& pending : ready) {
        pending.callback(std::move(pending.error));
    }
    return ready.size();
}

FrameLoop::HookId Gallery::AttachToFrameLoop(FrameLoop& pLoop) {
    return pLoop.AddHook(FramePhase::Input, [] { DispatchCallbacks(); });
}

size_t Gallery::PendingCallbacks() { return Queue().size(); }

}  // namespace engine

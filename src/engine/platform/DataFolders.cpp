/*
 * Works out where the program's data, assets, settings and log live by trying one source after
 * another until one applies. Overrides come first and sit in one process-wide store behind a
 * mutex; environment variables and built-in defaults follow. The log file and the resource folder
 * are derived from the roots on each call, so a new override moves them too. An override of the
 * data root therefore has to be set before StartLogFile, which takes the log's path from it.
 */
#include "engine/platform/DataFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <string>

#include "engine/core/Log.h"

#ifndef FIGURIO_DEFAULT_ASSETS_DIR
#define FIGURIO_DEFAULT_ASSETS_DIR "assets"
#endif

namespace engine {
namespace {

constexpr const char* APP_FOLDER = "figurio";

// An empty path means that no override is set; the one mutex guards both paths.
struct Overrides {
    std::mutex mutex;
    std::filesystem::path dataRoot;
    std::filesystem::path assetsRoot;
};

Overrides& State() {
    static Overrides overrides;
    return overrides;
}

// A variable that is set and not empty.
const char* Environment(const char* pName) {
    const char* value = std::getenv(pName);
    return value != nullptr && value[0] != '\0' ? value : nullptr;
}

// XDG base folders count only when absolute; a relative one is to be ignored.
const char* AbsoluteEnvironment(const char* pName) {
    const char* value = Environment(pName);
    return value != nullptr && value[0] == '/' ? value : nullptr;
}

}  // namespace

std::filesystem::path DataFolders::HomeFolder() {
    // A HOME that is set but empty counts as unset and falls through to the password database.
    if (const char* home = Environment("HOME")) {
        return home;
    }
    if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr) {
        return entry->pw_dir;
    }
    return "/tmp";
}

std::filesystem::path DataFolders::DataRoot() {
    {
        Overrides& state = State();
        // The path is copied out under the lock, and the inner block releases it before the
        // environment is read.
        std::lock_guard lock(state.mutex);
        if (!state.dataRoot.empty()) {
            return state.dataRoot;
        }
    }
    if (const char* dir = Environment("FIGURIO_DATA_DIR")) {
        return dir;
    }
    if (const char* dataHome = AbsoluteEnvironment("XDG_DATA_HOME")) {
        return std::filesystem::path(dataHome) / APP_FOLDER;
    }
    return HomeFolder() / ".local" / "share" / APP_FOLDER;
}

void DataFolders::SetDataRoot(const std::filesystem::path& pPath) {
    Overrides& state = State();
    std::lock_guard lock(state.mutex);
    // Made absolute now, so a later change of working directory does not move the root: "data" set
    // from /home/user stays /home/user/data. An empty path is stored as it is, because empty marks
    // "no override".
    state.dataRoot = pPath.empty() ? pPath : std::filesystem::absolute(pPath);
}

bool DataFolders::EnsureDataRoot() {
    const std::filesystem::path root = DataRoot();
    std::error_code error;
    // Creates missing parents as well; a folder that already exists is not an error.
    std::filesystem::create_directories(root, error);
    if (error || !std::filesystem::is_directory(root)) {
        LogError("Cannot create the data folder " + root.string() + ": " + error.message());
        return false;
    }
    return true;
}

std::filesystem::path DataFolders::AssetsRoot() {
    {
        Overrides& state = State();
        std::lock_guard lock(state.mutex);
        if (!state.assetsRoot.empty()) {
            return state.assetsRoot;
        }
    }
    if (const char* dir = Environment("FIGURIO_ASSETS_DIR")) {
        return dir;
    }
    // Read once: the binary does not move while it runs.
    static const std::optional<std::filesystem::path> installed = [] {
        std::error_code error;
        const std::filesystem::path binary = std::filesystem::read_symlink("/proc/self/exe", error);
        // A failed lookup is kept as well, so an installed copy that appears later is noticed only
        // after a restart.
        return error ? std::nullopt : InstalledAssetsFor(binary);
    }();
    return installed.value_or(FIGURIO_DEFAULT_ASSETS_DIR);
}

std::optional<std::filesystem::path> DataFolders::InstalledAssetsFor(const std::filesystem::path& pBinary) {
    // Two steps up from the binary give the prefix: /usr/bin/figurio leads to /usr and so to
    // /usr/share/figurio/assets.
    const std::filesystem::path assets = pBinary.parent_path().parent_path() / "share" / APP_FOLDER / "assets";
    std::error_code error;
    if (!std::filesystem::is_directory(assets / "Resources", error)) {
        return std::nullopt;
    }
    return assets;
}

void DataFolders::SetAssetsRoot(const std::filesystem::path& pPath) {
    Overrides& state = State();
    std::lock_guard lock(state.mutex);
    state.assetsRoot = pPath.empty() ? pPath : std::filesystem::absolute(pPath);
}

std::filesystem::path DataFolders::ResourcesRoot() { return AssetsRoot() / "Resources"; }

std::filesystem::path DataFolders::ConfigHome() {
    if (const char* configHome = AbsoluteEnvironment("XDG_CONFIG_HOME")) {
        return configHome;
    }
    return HomeFolder() / ".config";
}

std::filesystem::path DataFolders::ConfigFolder() { return ConfigHome() / APP_FOLDER; }

std::filesystem::path DataFolders::LogFile() { return DataRoot() / "figurio.log"; }

bool DataFolders::StartLogFile() {
    if (!EnsureDataRoot()) {
        return false;
    }
    // The data root must exist by now, since the log file lies directly inside it.
    if (!LogSettings::SetFile(LogFile())) {
        LogError("Cannot open the log file " + LogFile().string());
        return false;
    }
    Log("Data folder: " + DataRoot().string());
    Log("Resource store: " + ResourcesRoot().string());
    return true;
}

}  // namespace engine

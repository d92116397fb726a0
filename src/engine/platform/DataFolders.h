#pragma once

#include <filesystem>
#include <optional>

namespace engine {

// Where the app keeps its files on a Linux desktop.
//
// Data root (the persistent data folder), first that applies:
//   1. the folder given to SetDataRoot (the command line's --data-dir),
//   2. $FIGURIO_DATA_DIR,
//   3. $XDG_DATA_HOME/figurio (XDG_DATA_HOME only when it is an absolute path),
//   4. $HOME/.local/share/figurio (HOME from the password database when unset).
// Assets root (the read-only data folder): SetAssetsRoot, else $FIGURIO_ASSETS_DIR, else the
// installed copy beside the running binary (<prefix>/share/figurio/assets for
// <prefix>/bin/figurio), else the folder the build wrote the assets to.
// Config folder: $XDG_CONFIG_HOME/figurio, default $HOME/.config/figurio.
//
// Paths are computed on each call so that tests can change the environment; nothing is
// created here (see EnsureDataRoot).
class DataFolders {
public:
    static std::filesystem::path DataRoot();
    // An empty path removes the override.
    static void SetDataRoot(const std::filesystem::path& pPath);
    // Creates the data root when missing; false (and a log line) when it cannot.
    static bool EnsureDataRoot();

    static std::filesystem::path AssetsRoot();
    static void SetAssetsRoot(const std::filesystem::path& pPath);
    // The installed resource store that belongs to a binary at pBinary, when it is there.
    static std::optional<std::filesystem::path> InstalledAssetsFor(const std::filesystem::path& pBinary);
    // <assets root>/Resources, where the resource store looks.
    static std::filesystem::path ResourcesRoot();

    // The XDG base config folder ($XDG_CONFIG_HOME or ~/.config), where other programs'
    // settings such as user-dirs.dirs live.
    static std::filesystem::path ConfigHome();
    // The app's own settings folder inside it.
    static std::filesystem::path ConfigFolder();

    // The debug log file, inside the data root.
    static std::filesystem::path LogFile();
    // Creates the data root and sends the log to LogFile(); false when either fails (the log
    // then goes to standard error only).
    static bool StartLogFile();

    static std::filesystem::path HomeFolder();
};

}  // namespace engine

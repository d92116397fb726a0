#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/Result.h"

namespace engine {

// Integers and strings by key, kept in one JSON file.
//
// Every change is written through at once (atomically: temporary file, flush, rename), so a
// value that was set survives a crash or a kill of the app right after; a kill in the middle
// of a write leaves the previous file, and the temporary file is removed at the next open.
// A key holds either an integer or a string; reading it as the other type gives the default.
// A file that cannot be read starts an empty store with a warning; it is replaced on the next
// change. A store made with an empty path keeps its values in memory only.
class PreferenceStore {
public:
    static constexpr std::string_view FILE_NAME = "preferences.json";

    explicit PreferenceStore(std::filesystem::path pFile);
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // The app's store: <data root>/preferences.json, opened on first use.
    static PreferenceStore& Shared();
    // Reopens the shared store (after the data root changed, or to read the file again).
    static void ResetShared();
    // Makes the shared store an empty one in memory, until the next ResetShared: for a run
    // that must leave the user's settings file as it was.
    static void UseMemoryForShared();

    int GetInt(std::string_view pKey, int pDefault = 0) const;
    void SetInt(std::string_view pKey, int pValue);
    std::string GetString(std::string_view pKey, std::string_view pDefault = {}) const;
    void SetString(std::string_view pKey, std::string_view pValue);
    bool HasKey(std::string_view pKey) const;
    void DeleteKey(std::string_view pKey);
    void DeleteAll();

    // Writes the file if a change has not reached it yet (after a failed write).
    Status Save();

    const std::filesystem::path& File() const { return _file; }

private:
    using Value = std::variant<int, std::string>;

    void Load();
    void Changed();
    std::string ToText() const;

    std::filesystem::path _file;
    std::map<std::string, Value, std::less<>> _values;
    bool _dirty = false;
};

}  // namespace engine

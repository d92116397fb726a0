/*
 * Keeps integer and string settings in one map that mirrors a JSON file. Load fills the map when
 * the store is made; reads are answered from memory alone. A setter or delete that really alters
 * the map calls Changed, which marks the store dirty and runs Save, and Save writes the text from
 * ToText. The dirty flag falls only once the write succeeds, so a failed write is tried again at
 * the next change or direct Save.
 */
#include "engine/resources/PreferenceStore.h"

#include <limits>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/DataFolders.h"
#include "engine/platform/Files.h"
#include "engine/platform/TemporaryFiles.h"

namespace engine {
namespace {

using json = nlohmann::json;

constexpr size_t MAX_FILE_BYTES = 16u * 1024u * 1024u;

std::unique_ptr<PreferenceStore>& SharedSlot() {
    static std::unique_ptr<PreferenceStore> store;
    return store;
}

}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path pFile) : _file(std::move(pFile)) { Load(); }

// The reference returned here dangles after ResetShared or UseMemoryForShared, since both destroy
// the store it names. Callers should ask again instead of keeping it.
PreferenceStore& PreferenceStore::Shared() {
    std::unique_ptr<PreferenceStore>& slot = SharedSlot();
    if (!slot) {
        slot = std::make_unique<PreferenceStore>(DataFolders::DataRoot() / FILE_NAME);
    }
    return *slot;
}

void PreferenceStore::ResetShared() { SharedSlot().reset(); }

void PreferenceStore::UseMemoryForShared() { SharedSlot() = std::make_unique<PreferenceStore>(std::filesystem::path()); }

void PreferenceStore::Load() {
    _values.clear();
    _dirty = false;
    if (_file.empty()) {
        return;
    }
    // Runs before the existence check, so leftovers of an interrupted first write go even when no
    // preferences file exists yet.
    TemporaryFiles::RemoveAbandonedOf(_file);
    std::error_code error;
    if (!std::filesystem::exists(_file, error)) {
        return;
    }
    Result<std::string> text = Files::ReadAll(_file, MAX_FILE_BYTES);
    if (text.IsError()) {
        LogWarning("Preferences not read, starting empty: " + text.GetError().message);
        return;
    }
    // The file is {"ints": {key: number}, "strings": {key: text}}.
    const json root = json::parse(*text, nullptr, false);
    // With exceptions turned off, parse returns a discarded value for bad text, and that is not an
    // object either, so this one test covers both broken JSON and a wrong top level.
    if (!root.is_object()) {
        LogWarning("Preferences file " + _file.string() + " is not valid JSON; starting empty");
        return;
    }
    if (auto ints = root.find("ints"); ints != root.end() && ints->is_object()) {
        for (const auto& [key, value] : ints->items()) {
            // 3000000000 is above 2147483647, so it is skipped with a warning instead of being cut
            // down by the cast. A skipped entry is not in the map and thus disappears from the
            // file at the next write.
            if (value.is_number_integer() && value.get<int64_t>() >= std::numeric_limits<int>::min() &&
                value.get<int64_t>() <= std::numeric_limits<int>::max()) {
                _values[key] = static_cast<int>(value.get<int64_t>());
            } else {
                LogWarning("Preference \"" + key + "\" is not a 32-bit integer; ignored");
            }
        }
    }
    // Read after the integers, so a key present in both sections ends up as the string.
    if (auto strings = root.find("strings"); strings != root.end() && strings->is_object()) {
        for (const auto& [key, value] : strings->items()) {
            if (value.is_string()) {
                _values[key] = value.get<std::string>();
            } else {
                LogWarning("Preference \"" + key + "\" is not a string; ignored");
            }
        }
    }
}

std::string PreferenceStore::ToText() const {
    json ints = json::object();
    json strings = json::object();
    for (const auto& [key, value] : _values) {
        if (const int* number = std::get_if<int>(&value)) {
            ints[key] = *number;
        } else {
            strings[key] = std::get<std::string>(value);
        }
    }
    json root = json::object();
    root["ints"] = std::move(ints);
    root["strings"] = std::move(strings);
    // Ill-formed UTF-8 in a key or value is replaced rather than losing the whole file.
    return root.dump(1, '\t', false, json::error_handler_t::replace) + "\n";
}

Status PreferenceStore::Save() {
    // A store without a file has nothing to write; clearing the flag makes its changes count as
    // done.
    if (!_dirty || _file.empty()) {
        _dirty = false;
        return {};
    }
    std::error_code error;
    // The error is not looked at here: a folder that already exists is fine, and one that could
    // not be made shows as a failure of the write below.
    std::filesystem::create_directories(_file.parent_path(), error);
    FIGURIO_TRY(Files::WriteAtomically(_file, ToText()));
    _dirty = false;
    return {};
}

// Setters return nothing, so a failed write is only logged. The new value stays in memory and the
// store stays dirty.
void PreferenceStore::Changed() {
    _dirty = true;
    Status saved = Save();
    if (saved.IsError()) {
        LogError("Preferences not saved: " + saved.GetError().message);
    }
}

int PreferenceStore::GetInt(std::string_view pKey, int pDefault) const {
    auto found = _values.find(pKey);
    if (found == _values.end()) {
        return pDefault;
    }
    const int* number = std::get_if<int>(&found->second);
    return number != nullptr ? *number : pDefault;
}

void PreferenceStore::SetInt(std::string_view pKey, int pValue) {
    auto found = _values.find(pKey);
    // Variant equality compares the held type as well, so setting 5 over the string "5" is a
    // change, while setting 5 over 5 skips the disk write.
    if (found != _values.end() && found->second == Value(pValue)) {
        return;
    }
    _values.insert_or_assign(std::string(pKey), pValue);
    Changed();
}

std::string PreferenceStore::GetString(std::string_view pKey, std::string_view pDefault) const {
    auto found = _values.find(pKey);
    if (found == _values.end()) {
        return std::string(pDefault);
    }
    const std::string* text = std::get_if<std::string>(&found->second);
    return text != nullptr ? *text : std::string(pDefault);
}

void PreferenceStore::SetString(std::string_view pKey, std::string_view pValue) {
    auto found = _values.find(pKey);
    if (found != _values.end()) {
        const std::string* text = std::get_if<std::string>(&found->second);
        if (text != nullptr && *text == pValue) {
            return;
        }
    }
    _values.insert_or_assign(std::string(pKey), std::string(pValue));
    Changed();
}

bool PreferenceStore::HasKey(std::string_view pKey) const { return _values.find(pKey) != _values.end(); }

void PreferenceStore::DeleteKey(std::string_view pKey) {
    auto found = _values.find(pKey);
    if (found == _values.end()) {
        return;
    }
    _values.erase(found);
    Changed();
}

void PreferenceStore::DeleteAll() {
    if (_values.empty()) {
        return;
    }
    _values.clear();
    Changed();
}

}  // namespace engine

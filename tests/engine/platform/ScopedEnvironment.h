/*
 * Records what each variable held before its first change and writes that back in the destructor.
 * The environment belongs to the whole process, so a change is visible to all its code until then.
 */
#pragma once

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

namespace engine::testing {

// Sets or clears environment variables for one test and restores them afterwards.
class ScopedEnvironment {
public:
    ScopedEnvironment() = default;
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;
    ~ScopedEnvironment() {
        for (const auto& [name, value] : _saved) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
    }

    // A null value unsets the variable.
    void Set(const std::string& pName, const char* pValue) {
        // Only the first change saves: going from "x" to "y" to "z" still restores "x".
        if (!_saved.contains(pName)) {
            const char* old = std::getenv(pName.c_str());
            _saved[pName] = old != nullptr ? std::optional<std::string>(old) : std::nullopt;
        }
        if (pValue != nullptr) {
            setenv(pName.c_str(), pValue, 1);
        } else {
            unsetenv(pName.c_str());
        }
    }

private:
    // An empty optional means the variable did not exist.
    std::map<std::string, std::optional<std::string>> _saved;
};

}  // namespace engine::testing

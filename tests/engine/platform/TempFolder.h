#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "engine/platform/Guid.h"

namespace engine::testing {

// A fresh folder under the system temp folder, removed with everything in it at the end.
class TempFolder {
public:
    TempFolder()
        : _path(std::filesystem::temp_directory_path() / ("figurio-test-" + Guid::NewGuid())) {
        std::filesystem::create_directories(_path);
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return _path; }
    std::filesystem::path operator/(const std::filesystem::path& pName) const { return _path / pName; }

    // Writes a file (creating its folders) and returns its path.
    std::filesystem::path Write(const std::filesystem::path& pName, std::string_view pBytes) const {
        const std::filesystem::path path = _path / pName;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::binary);
        out.write(pBytes.data(), static_cast<std::streamsize>(pBytes.size()));
        return path;
    }

    // The names in a folder, sorted, so a test can say "nothing else is there".
    static std::set<std::string> Names(const std::filesystem::path& pFolder) {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(pFolder)) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }

    static std::string Read(const std::filesystem::path& pPath) {
        std::ifstream in(pPath, std::ios::binary);
        std::stringstream buffer;
        buffer << in.rdbuf();
        return buffer.str();
    }

private:
    std::filesystem::path _path;
};

}  // namespace engine::testing

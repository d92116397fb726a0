#pragma once

// Reads the built resource store directly (JSON and PNG), so the asset tests check the files
// the app will load without depending on the engine's loader.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace figurio::arttest {

struct Asset {
    std::string path;  // resource path without extension, e.g. "Skins/skin_001"
    nlohmann::json data;
};

struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // straight alpha, rows top-down
    bool hasFrame = false;
    int frameX = 0, frameY = 0, frameWidth = 0, frameHeight = 0;
};

std::filesystem::path ResourcesRoot();
// Every data asset under a resource folder, in path order, parsed; a parse failure is fatal.
std::vector<Asset> LoadFolder(const std::string& pFolder);
bool SpriteExists(const std::string& pResourcePath);
std::optional<Picture> ReadPicture(const std::filesystem::path& pFile);

}  // namespace figurio::arttest

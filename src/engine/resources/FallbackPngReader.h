#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Result.h"
#include "engine/render/Texture.h"

namespace engine {

// A decoded picture file: RGBA8 pixels and its text chunks (keyword, value).
struct DecodedImage {
    TexturePtr texture;
    std::vector<std::pair<std::string, std::string>> texts;
};

// A small libpng reader the resource store uses until it is handed the engine's PNG codec
// through ResourceStore::SetImageDecoder. Bounded: at most 16384 pixels a side.
class FallbackPngReader {
public:
    static Result<DecodedImage> Read(const std::filesystem::path& pPath);
    static Result<DecodedImage> Decode(const std::string& pBytes, const std::string& pName);
};

}  // namespace engine

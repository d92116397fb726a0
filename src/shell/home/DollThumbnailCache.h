#pragma once

#include <filesystem>
#include <set>
#include <string>

#include "engine/render/Sprite.h"

namespace figurio {

// Shrunk copies of doll pictures, kept as small PNG files so that the list decodes a
// 360-pixel thumbnail instead of a 1080-pixel picture each time it fills (about a ninth of
// the work). A thumbnail is named after the picture's path, size and modification time, so a
// picture saved again gets a new one; a stale or damaged thumbnail is simply made again.
// Nothing else reads the folder, and removing it at any time only costs the next fill.
class DollThumbnailCache {
public:
    static constexpr const char* FOLDER_NAME = "Thumbnails";

    // <data root>/Cache/Thumbnails.
    static std::filesystem::path Folder();
    // The thumbnail file of a picture as it is now; empty when the picture cannot be examined.
    static std::filesystem::path ThumbnailPath(const std::filesystem::path& pPicture, int pMaxSide);

    // The picture shrunk to fit pMaxSide, from the cache when it holds it, else made from the
    // picture and stored; none when the picture cannot be read or decoded (logged).
    static engine::SpritePtr Load(const std::filesystem::path& pPicture, int pMaxSide);
    // Removes every thumbnail but those named, so pictures saved again or deleted leave
    // nothing behind; returns how many went.
    static size_t Prune(const std::set<std::filesystem::path>& pKeep);
};

}  // namespace figurio

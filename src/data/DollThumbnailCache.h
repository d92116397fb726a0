#pragma once

#include <filesystem>
#include <set>
#include <string>

#include "engine/core/Result.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace figurio {

// Shrunk copies of doll pictures, kept as small PNG files so that the list decodes a
// 360-pixel thumbnail instead of a 1080-pixel picture. The picture renderer stores one as it
// saves a picture (Store); a picture saved before that, or whose thumbnail went, gets its
// thumbnail the first time the list asks. A thumbnail is named after the picture's path, size
// and modification time, so a picture saved again gets a new one; a stale or damaged thumbnail
// is simply made again. Nothing else reads the folder, and removing it at any time only costs
// the next fill.
//
// Every operation works on files and pixels only, so the list runs them on worker threads.
class DollThumbnailCache {
public:
    static constexpr const char* FOLDER_NAME = "Thumbnails";
    // The longest side of a list thumbnail, in pixels: the picture of a two-column card on a
    // 1080-pixel-wide screen.
    static constexpr int LIST_SIDE = 360;

    // <data root>/Cache/Thumbnails.
    static std::filesystem::path Folder();
    // The thumbnail file of a picture as it is now; empty when the picture cannot be examined.
    static std::filesystem::path ThumbnailPath(const std::filesystem::path& pPicture, int pMaxSide);

    // The picture shrunk to fit pMaxSide, from the cache when it holds it, else made from the
    // picture and stored; an error when the picture cannot be read or decoded.
    static engine::Result<engine::Texture> LoadTexture(const std::filesystem::path& pPicture, int pMaxSide);
    // The same as a sprite; none when it fails (logged).
    static engine::SpritePtr Load(const std::filesystem::path& pPicture, int pMaxSide);
    // Stores the thumbnail of a picture just written to pPicture from its pixels, so that no
    // one decodes the picture again to make it.
    static engine::Status Store(const std::filesystem::path& pPicture, const engine::Texture& pPixels, int pMaxSide);
    // Removes every thumbnail but those named, so pictures saved again or deleted leave
    // nothing behind; thumbnails being written stay. Returns how many went.
    static size_t Prune(const std::set<std::filesystem::path>& pKeep);
};

}  // namespace figurio

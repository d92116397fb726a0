/*
 * Keeps shrunken PNG copies of doll pictures in a cache folder, so that a list need not decode
 * full pictures each time. A copy's file name is a hash of the picture's path, size, modification
 * time and the side limit, so an edited picture leads to a new name and its old copy is no longer
 * found. Loading tries the copy first and falls back to the picture, storing a fresh copy on the
 * way. Outdated copies stay on disk until Prune removes them.
 */
#include "data/DollThumbnailCache.h"

#include <cstdint>
#include <cstdio>
#include <span>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/DataFolders.h"
#include "engine/platform/Files.h"
#include "engine/platform/TemporaryFiles.h"
#include "engine/render/ImageResize.h"
#include "engine/render/PngDecoder.h"
#include "engine/render/PngEncoder.h"

namespace figurio {
namespace {

// A doll picture is 1080 x 1080; a file far larger than one is not a doll picture.
constexpr size_t MAX_PICTURE_BYTES = 64u << 20;
// 16,777,216 pixels, about fourteen times the 1,166,400 of a doll picture. The byte limit alone
// would not do, since a small PNG can unpack to a huge image.
constexpr int64_t MAX_PICTURE_PIXELS = int64_t{4096} * 4096;

// FNV-1a, 64 bits: a file name, not a security boundary.
uint64_t Hash(std::string_view pText) {
    uint64_t hash = 14695981039346656037ull;
    for (const char c : pText) {
        // Without the cast, a byte above 127 would be negative where char is signed, and its sign
        // extension would flip the upper bits of the hash too, giving other names than on
        // platforms with unsigned char.
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

engine::Result<engine::Texture> Decode(const std::filesystem::path& pFile) {
    FIGURIO_TRY_ASSIGN(bytes, engine::Files::ReadAll(pFile, MAX_PICTURE_BYTES));
    FIGURIO_TRY_ASSIGN(decoded, engine::PngDecoder::Decode(std::span<const uint8_t>(
                                    reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()),
                                MAX_PICTURE_PIXELS));
    // A member of a local is not moved implicitly on return; without std::move the pixels would be
    // copied.
    return std::move(decoded.texture);
}

// A picture that already fits is copied as it is: the list never grows a picture.
engine::Texture Shrunk(const engine::Texture& pPicture, int pMaxSide) {
    const engine::ImageSize size = engine::ImageResize::FitWithin({pPicture.Width(), pPicture.Height()}, pMaxSide);
    if (size == engine::ImageSize{pPicture.Width(), pPicture.Height()}) {
        return pPicture;
    }
    return engine::ImageResize::AreaResize(pPicture, size.width, size.height);
}

engine::Status Write(const std::filesystem::path& pThumbnail, const engine::Texture& pPixels) {
    std::error_code error;
    std::filesystem::create_directories(pThumbnail.parent_path(), error);
    FIGURIO_TRY_ASSIGN(bytes, engine::PngEncoder::Encode(pPixels));
    return engine::Files::WriteAtomically(pThumbnail,
                                          std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace

std::filesystem::path DollThumbnailCache::Folder() {
    return engine::DataFolders::DataRoot() / "Cache" / FOLDER_NAME;
}

// Returns an empty path when the picture's size or time can't be read, which callers take as "no
// cache entry possible". The limit is part of the key, so the same picture at 128 and at 256 has
// two separate files.
std::filesystem::path DollThumbnailCache::ThumbnailPath(const std::filesystem::path& pPicture, int pMaxSide) {
    std::error_code error;
    const uintmax_t size = std::filesystem::file_size(pPicture, error);
    if (error) {
        return {};
    }
    const auto modified = std::filesystem::last_write_time(pPicture, error);
    if (error) {
        return {};
    }
    const std::string key = std::filesystem::absolute(pPicture, error).string() + "|" + std::to_string(size) + "|" +
                            std::to_string(modified.time_since_epoch().count()) + "|" + std::to_string(pMaxSide);
    // Sixteen hex digits, ".png" and the terminator take 21 characters.
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.png", static_cast<unsigned long long>(Hash(key)));
    return Folder() / name;
}

engine::Result<engine::Texture> DollThumbnailCache::LoadTexture(const std::filesystem::path& pPicture, int pMaxSide) {
    const std::filesystem::path cached = ThumbnailPath(pPicture, pMaxSide);
    std::error_code error;
    if (!cached.empty() && std::filesystem::is_regular_file(cached, error)) {
        auto thumbnail = Decode(cached);
        // A copy larger than the limit is refused like an undecodable one; both fall through and
        // are overwritten under the same name.
        if (thumbnail.IsOk() && thumbnail->Width() <= pMaxSide && thumbnail->Height() <= pMaxSide) {
            return thumbnail;
        }
        engine::LogWarning("Thumbnail " + cached.string() + " is damaged; making it again");
    }
    auto picture = Decode(pPicture);
    if (picture.IsError()) {
        return engine::MakeError("Doll picture not decoded: " + pPicture.string() + ": " + picture.GetError().message);
    }
    engine::Texture shrunk = Shrunk(picture.Value(), pMaxSide);
    if (!cached.empty()) {
        // The list works without the cache; it only fills more slowly next time.
        if (engine::Status stored = Write(cached, shrunk); stored.IsError()) {
            engine::LogWarning("Thumbnail not stored: " + stored.GetError().message);
        }
    }
    return shrunk;
}

// Failure is logged and comes back as null, so callers must check the sprite.
engine::SpritePtr DollThumbnailCache::Load(const std::filesystem::path& pPicture, int pMaxSide) {
    auto thumbnail = LoadTexture(pPicture, pMaxSide);
    if (thumbnail.IsError()) {
        engine::LogError(thumbnail.GetError().message);
        return nullptr;
    }
    return engine::Sprite::FromTexture(std::make_shared<engine::Texture>(std::move(thumbnail.Value())),
                                       pPicture.filename().string());
}

// The picture must already be in its final state on disk, because the name depends on its size and
// time. Rewriting it afterwards orphans the stored thumbnail.
engine::Status DollThumbnailCache::Store(const std::filesystem::path& pPicture, const engine::Texture& pPixels,
                                         int pMaxSide) {
    const std::filesystem::path cached = ThumbnailPath(pPicture, pMaxSide);
    if (cached.empty()) {
        return engine::MakeError("No picture at " + pPicture.string() + " to store a thumbnail of");
    }
    return Write(cached, Shrunk(pPixels, pMaxSide));
}

// Whole paths are compared, so pKeep needs them as ThumbnailPath returns them, one for each side
// limit in use; a bare file name protects nothing. A folder that can't be opened counts as nothing
// removed.
size_t DollThumbnailCache::Prune(const std::set<std::filesystem::path>& pKeep) {
    std::error_code error;
    std::filesystem::directory_iterator entries(Folder(), error);
    if (error) {
        return 0;
    }
    // Collected first and deleted afterwards, so the folder does not change while it is being
    // iterated.
    std::vector<std::filesystem::path> stale;
    for (const auto& entry : entries) {
        // A temporary is a thumbnail being written; the start's sweep takes abandoned ones.
        if (entry.is_regular_file(error) && !pKeep.contains(entry.path()) &&
            !engine::TemporaryFiles::IsTemporary(entry.path())) {
            stale.push_back(entry.path());
        }
    }
    size_t removed = 0;
    for (const auto& path : stale) {
        // remove gives false for a file that is already gone or can't be deleted, so only real
        // deletions are counted.
        removed += std::filesystem::remove(path, error) ? 1 : 0;
    }
    return removed;
}

}  // namespace figurio

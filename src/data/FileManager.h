#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/Doll.h"
#include "engine/core/Component.h"
#include "engine/core/Result.h"
#include "engine/render/Texture.h"

namespace figurio {

// The doll records on the device: listing, writing, reading and deleting them under
// <data root>/DollData, and exporting a doll picture to the gallery.
//
// Departures from the plain phone behaviour, each for safety with files that users and other
// programs can edit:
// - a record is written to a temporary file in the same folder, flushed and renamed over the
//   old one, so a crash or a full disk never leaves a half-written record;
// - the creation time that orders the list is the record's first save, kept across re-saves
//   (renames, edits) in a file attribute (engine::FileCreationTime), so a doll keeps its place;
// - an id that is not a plain file name is refused, so no record lands outside DollData;
// - a record that cannot be read is skipped (with a log line naming it) by LoadAllDolls and
//   by DeleteDoll, never fatal;
// - DeleteDoll removes a picture only inside <data root>/DollScreenshots;
// - records larger than MAX_RECORD_BYTES are refused unread;
// - what interrupted writes leave behind is removed at start (RemoveStaleTemporaries).
//
// It is an app-wide single instance that survives scene loads; its operations keep no state,
// so a FileManager made outside a scene (as tests do) works the same.
class FileManager : public engine::Component {
    FIGURIO_COMPONENT(FileManager)

public:
    static constexpr std::string_view FOLDER_NAME = "DollData";
    static constexpr std::string_view FILE_EXTENSION = ".JSON";
    // A thread is worth starting for this many records to read.
    static constexpr size_t RECORDS_PER_THREAD = 32;
    static constexpr std::string_view SCREENSHOTS_FOLDER = "DollScreenshots";
    static constexpr std::string_view CUSTOM_BACKGROUNDS_FOLDER = "CustomBackgrounds";
    static constexpr std::string_view ASSET_BUNDLES_FOLDER = "AssetBundles";
    static constexpr std::string_view GALLERY_ALBUM = "Figurio";
    static constexpr std::string_view DOWNLOAD_COUNTER_KEY = "DollDownloadCounter";
    // A record of a few thousand moles is well under this; a larger file is not a record.
    static constexpr size_t MAX_RECORD_BYTES = 4u * 1024u * 1024u;

    // The registered instance, else one found in the loaded scenes, else a new object named
    // "FileManager" carrying a new one; the result is registered.
    static FileManager* Instance();

    using GallerySaveCallback = std::function<void(std::optional<std::string> pError)>;

    // Full paths of every record file in DollData (not its sub-folders), newest first.
    std::vector<std::string> GetFilePaths() const;
    engine::Status SaveDoll(const Doll& pDoll) const;
    engine::Result<Doll> LoadDoll(const std::string& pPath) const;
    // Deletes every record whose id equals pDoll's, and pDoll's picture.
    void DeleteDoll(const Doll& pDoll) const;
    // Saves a copy of pDoll under a new id and pName, with its own copies of the picture, of
    // the picture's list thumbnail and of a custom background kept in CustomBackgrounds, so
    // that deleting or editing either doll leaves the other whole. A picture that is missing
    // leaves the copy without one. On an error nothing of the copy is left behind.
    engine::Result<Doll> DuplicateDoll(const Doll& pDoll, std::string pName) const;
    // Saves PNG bytes to the gallery album and a copy in the data root; the callback runs on
    // the main thread with an error text, or none on success.
    void DownloadDoll(std::string_view pPngBytes, GallerySaveCallback pCallback) const;
    // Encodes the picture as PNG first; an encoding failure reaches the callback at once.
    void DownloadDoll(const engine::Texture& pPicture, GallerySaveCallback pCallback) const;

    struct StoredDoll {
        std::string path;
        Doll doll;
    };
    // Every readable record in listing order; unreadable ones are logged and left out.
    std::vector<StoredDoll> LoadAllDolls() const;

    // Removes the temporary files that interrupted writes left in the storage folders and the
    // gallery album, never one that another running instance may still be writing (see
    // engine::TemporaryFiles); returns how many went. The app does this once at start.
    static size_t RemoveStaleTemporaries();

    // The storage layout: where each kind of file lives under the data root.
    static std::filesystem::path DollDataFolder();
    static std::filesystem::path ScreenshotsFolder();
    static std::filesystem::path CustomBackgroundsFolder();
    static std::filesystem::path AssetBundlesFolder();
    static std::string RecordFileName(std::string_view pId);
    static std::string PicturePath(std::string_view pId);
    // The file that holds a record's picture: its stored path when something is there, else
    // the file of the same name in this data root's DollScreenshots when that exists (records
    // keep absolute paths, which a moved data folder leaves pointing at the old place), else
    // the stored path. The record itself keeps what it stores.
    static std::string PictureFile(std::string_view pPicture);
    static std::string CustomBackgroundPath(std::string_view pGuid);
    static std::string ExportFileName(std::string_view pGuid, int pCounter);

    // An id usable as a file name: no path separator, no NUL, not "." or "..". The empty id
    // is allowed and names the file ".JSON".
    static bool IsPlainId(std::string_view pId);

    struct ListedFile {
        std::string path;
        int64_t creationTime;  // nanoseconds since the epoch
    };
    // Newest first by bubble sort: equal times keep their order.
    static void SortNewestFirst(std::vector<ListedFile>& pFiles);

protected:
    // A second instance removes its own object; the first registers itself and survives
    // scene loads.
    void Start() override;
};

}  // namespace figurio

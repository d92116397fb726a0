/*
 * Keeps dolls on disk as one JSON record per doll, with their pictures and custom backgrounds in
 * folders of their own under the data root. Saving names the record after the doll's id; listing
 * gathers the record files newest first, and loading all dolls and deleting one both start from
 * that list. Duplicating copies the files first and writes the record last, so a failure on the
 * way can be undone. Exporting sends PNG bytes to the gallery and keeps a copy in the data root.
 * Instance and Start share one registered handle, so that a single manager stays in use.
 */
#include "data/FileManager.h"

#include <algorithm>
#include <atomic>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>

#include "data/DollThumbnailCache.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolders.h"
#include "engine/platform/FileCreationTime.h"
#include "engine/platform/Files.h"
#include "engine/platform/Gallery.h"
#include "engine/platform/Guid.h"
#include "engine/platform/TemporaryFiles.h"
#include "engine/render/PngEncoder.h"
#include "engine/resources/PreferenceStore.h"

namespace figurio {
namespace {

bool EnsureFolder(const std::filesystem::path& pFolder) {
    std::error_code error;
    std::filesystem::create_directories(pFolder, error);
    if (error) {
        engine::LogError("Cannot create folder " + pFolder.string() + ": " + error.message());
        return false;
    }
    return true;
}

bool IsRecordFileName(const std::string& pName) {
    return pName.size() >= FileManager::FILE_EXTENSION.size() &&
           pName.ends_with(FileManager::FILE_EXTENSION);
}

// True when pPath names an entry strictly inside pFolder once both are resolved; the entry
// itself is not followed, so a link inside the folder counts as inside.
bool LiesInside(const std::filesystem::path& pPath, const std::filesystem::path& pFolder) {
    // A relative path would depend on the current directory, and a path ending in a slash names no
    // entry, so both are refused.
    if (!pPath.is_absolute() || !pPath.has_filename()) {
        return false;
    }
    const std::string name = pPath.filename().string();
    if (name == "." || name == "..") {
        return false;
    }
    std::error_code error;
    // Resolving the parent follows links and .. in the folders above the entry while leaving the
    // entry's own name out; weakly_canonical also accepts parts that do not exist.
    const std::filesystem::path parent = std::filesystem::weakly_canonical(pPath.parent_path(), error);
    if (error) {
        return false;
    }
    const std::filesystem::path folder = std::filesystem::weakly_canonical(pFolder, error);
    if (error) {
        return false;
    }
    auto folderPart = folder.begin();
    auto parentPart = parent.begin();
    // Compares whole components, not characters: with folder /a/Pics, the parent /a/Pics/x passes,
    // while /a/Pics2 fails although its text begins the same.
    for (; folderPart != folder.end(); ++folderPart, ++parentPart) {
        if (parentPart == parent.end() || *folderPart != *parentPart) {
            return false;
        }
    }
    return true;
}

engine::Handle<FileManager>& Registered() {
    static engine::Handle<FileManager> registered;
    return registered;
}

}  // namespace

// Looks in three places in turn: the registered handle, then the scene, then a new object.
// Whatever the last two yield is registered, so the next call can end at the first test.
FileManager* FileManager::Instance() {
    if (FileManager* registered = Registered().Get()) {
        return registered;
    }
    if (FileManager* found = engine::FindObjectOfType<FileManager>(true)) {
        Registered() = found;
        return found;
    }
    engine::GameObject* object = engine::GameObject::Create("FileManager");
    FileManager* created = object->AddComponent<FileManager>();
    Registered() = created;
    engine::DontDestroyOnLoad(object);
    return created;
}

void FileManager::Start() {
    FileManager* registered = Registered().Get();
    // A second manager removes its whole game object and leaves the first registered. One made by
    // Instance is already registered as itself and passes through.
    if (registered != nullptr && registered != this) {
        engine::Destroy(&GetGameObject());
        return;
    }
    Registered() = this;
    engine::DontDestroyOnLoad(&GetGameObject());
}

std::filesystem::path FileManager::DollDataFolder() {
    return engine::DataFolders::DataRoot() / FOLDER_NAME;
}
std::filesystem::path FileManager::ScreenshotsFolder() {
    return engine::DataFolders::DataRoot() / SCREENSHOTS_FOLDER;
}
std::filesystem::path FileManager::CustomBackgroundsFolder() {
    return engine::DataFolders::DataRoot() / CUSTOM_BACKGROUNDS_FOLDER;
}
std::filesystem::path FileManager::AssetBundlesFolder() {
    return engine::DataFolders::DataRoot() / ASSET_BUNDLES_FOLDER;
}

size_t FileManager::RemoveStaleTemporaries() {
    const std::filesystem::path folders[] = {
        engine::DataFolders::DataRoot(), DollDataFolder(), ScreenshotsFolder(), CustomBackgroundsFolder(),
        engine::Gallery::PicturesFolder() / GALLERY_ALBUM, DollThumbnailCache::Folder(),
    };
    size_t removed = 0;
    for (const std::filesystem::path& folder : folders) {
        removed += engine::TemporaryFiles::RemoveAbandonedIn(folder);
    }
    return removed;
}

std::string FileManager::RecordFileName(std::string_view pId) {
    return std::string(pId) + std::string(FILE_EXTENSION);
}

std::string FileManager::PicturePath(std::string_view pId) {
    return ScreenshotsFolder().string() + "/DollPicture-" + std::string(pId) + ".png";
}

// Finds a picture whose stored path no longer holds, by looking for the same file name in the
// present screenshots folder: /old/DollPicture-7.png becomes DollPicture-7.png there if that
// exists. In every other case the stored text comes back unchanged, so a result does not prove
// that the file exists.
std::string FileManager::PictureFile(std::string_view pPicture) {
    const std::filesystem::path stored(pPicture);
    std::error_code error;
    // symlink_status does not follow links, so a link with a missing target still counts as
    // present. Only a definite not_found leads on to the search; a path that cannot be examined is
    // returned as it is.
    if (stored.empty() || std::filesystem::symlink_status(stored, error).type() != std::filesystem::file_type::not_found) {
        return std::string(pPicture);
    }
    const std::string name = stored.filename().string();
    if (name.empty() || name == "." || name == "..") {
        return std::string(pPicture);
    }
    const std::filesystem::path moved = ScreenshotsFolder() / name;
    if (std::filesystem::symlink_status(moved, error).type() == std::filesystem::file_type::not_found) {
        return std::string(pPicture);
    }
    return moved.string();
}

std::string FileManager::CustomBackgroundPath(std::string_view pGuid) {
    return (CustomBackgroundsFolder() / ("CustomBackground - " + std::string(pGuid) + ".png")).string();
}

std::string FileManager::ExportFileName(std::string_view pGuid, int pCounter) {
    return "Figurio-" + std::string(pGuid) + "-" + std::to_string(pCounter) + ".png";
}

// Guards names built from an id: a separator would point into another folder, and a zero character
// would cut the name short where the system expects a C string.
bool FileManager::IsPlainId(std::string_view pId) {
    return pId != "." && pId != ".." && pId.find('/') == std::string_view::npos &&
           pId.find('\\') == std::string_view::npos && pId.find('\0') == std::string_view::npos;
}

// Larger creation times come first: times 5, 9, 5 give 9 and then the two fives in the order they
// came in.
void FileManager::SortNewestFirst(std::vector<ListedFile>& pFiles) {
    // Stable, so files born in the same tick keep the folder's order, as they always have.
    std::stable_sort(pFiles.begin(), pFiles.end(),
                     [](const ListedFile& pA, const ListedFile& pB) { return pA.creationTime > pB.creationTime; });
}

std::vector<std::string> FileManager::GetFilePaths() const {
    engine::Log("Getting file paths");
    const std::filesystem::path folder = DollDataFolder();
    engine::Log("Directory info: " + folder.filename().string());
    std::vector<ListedFile> files;
    if (EnsureFolder(folder)) {
        std::error_code error;
        for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
             it.increment(error)) {
            const std::string name = it->path().filename().string();
            std::error_code typeError;
            if (!IsRecordFileName(name) || !it->is_regular_file(typeError)) {
                continue;
            }
            // A file that vanished between listing and examining is simply not there.
            if (std::optional<int64_t> time = engine::FileCreationTime::Read(it->path())) {
                files.push_back({(folder / name).string(), *time});
            }
        }
        if (error) {
            engine::LogError("Cannot list " + folder.string() + ": " + error.message());
        }
    }
    SortNewestFirst(files);
    engine::Log("Found: " + std::to_string(files.size()) + " files");
    std::vector<std::string> paths;
    paths.reserve(files.size());
    for (ListedFile& file : files) {
        paths.push_back(std::move(file.path));
    }
    return paths;
}

engine::Status FileManager::SaveDoll(const Doll& pDoll) const {
    const std::filesystem::path folder = DollDataFolder();
    if (!EnsureFolder(folder)) {
        return engine::MakeError("Cannot create the folder " + folder.string());
    }
    engine::Log("Saving character on path: " + folder.string());
    engine::Log("Doll ID: " + pDoll.Id());
    if (!IsPlainId(pDoll.Id())) {
        return engine::MakeError("The doll id \"" + pDoll.Id() +
                                 "\" cannot be a file name; the record was not saved");
    }
    const std::filesystem::path path = folder / RecordFileName(pDoll.Id());
    // GetFilePaths sorts by creation time, so keeping it lets a doll saved again hold its place in
    // the list instead of moving to the top.
    return engine::Files::WriteAtomically(path, pDoll.ToJson(), {.keepCreationTime = true});
}

engine::Result<Doll> FileManager::LoadDoll(const std::string& pPath) const {
    engine::Log("LOADING DOLL FROM JSON: " + pPath);
    FIGURIO_TRY_ASSIGN(text, engine::Files::ReadAll(pPath, MAX_RECORD_BYTES));
    engine::Log("FULL STRING");
    engine::Log(text);
    auto doll = Doll::FromJson(text);
    if (doll.IsError()) {
        // The parser is given only the text, so the path is put in front here; LoadAllDolls and
        // DeleteDoll log this message when they skip a record, and it tells which file was bad.
        return engine::MakeError(pPath + ": " + doll.GetError().message);
    }
    return doll;
}

std::vector<FileManager::StoredDoll> FileManager::LoadAllDolls() const {
    std::vector<std::string> paths = GetFilePaths();
    // Reading and parsing the records is most of the work of a long list and each record is
    // its own, so they are read on every core; the list keeps the order of the paths.
    std::vector<std::optional<engine::Result<Doll>>> loaded(paths.size());
    std::atomic<size_t> next{0};
    const auto work = [&] {
        // next++ hands each index to exactly one thread, so no two write the same slot of loaded,
        // and the vector is not resized meanwhile; no lock is needed.
        for (size_t i = next++; i < paths.size(); i = next++) {
            loaded[i].emplace(LoadDoll(paths[i]));
        }
    };
    // Short lists get no extra threads: a result of 0 or 1 starts no worker and the calling thread
    // reads everything, while 4 starts three workers beside it. hardware_concurrency may return 0,
    // hence the lower bound of 1.
    const size_t threads = std::min<size_t>(std::max(1u, std::thread::hardware_concurrency()),
                                            paths.size() / RECORDS_PER_THREAD);
    std::vector<std::jthread> workers;
    for (size_t i = 1; i < threads; ++i) {
        workers.emplace_back(work);
    }
    work();
    // Destroying a jthread joins it, so after this line every slot is filled and may be read.
    workers.clear();
    std::vector<StoredDoll> dolls;
    dolls.reserve(paths.size());
    for (size_t i = 0; i < paths.size(); ++i) {
        engine::Result<Doll>& doll = *loaded[i];
        if (doll.IsError()) {
            engine::LogWarning("Skipping unreadable doll record: " + doll.GetError().message);
            continue;
        }
        dolls.push_back({std::move(paths[i]), std::move(doll).Value()});
    }
    return dolls;
}

// Reads the records one by one and removes those whose stored id equals pDoll's, going on after a
// match. The picture comes from pDoll, not from the record read. Failures are only logged, and
// trouble with the picture does not keep the record from being deleted.
void FileManager::DeleteDoll(const Doll& pDoll) const {
    for (const std::string& path : GetFilePaths()) {
        auto stored = LoadDoll(path);
        if (stored.IsError()) {
            engine::LogWarning("Skipping unreadable doll record: " + stored.GetError().message);
            continue;
        }
        if (stored->Id() != pDoll.Id()) {
            continue;
        }
        std::error_code error;
        if (const std::string picture = PictureFile(pDoll.Picture()); !picture.empty()) {
            // The picture path is free text in the doll, so it may point anywhere; only a file
            // under the screenshots folder is deleted.
            if (LiesInside(picture, ScreenshotsFolder())) {
                engine::Log("Deleting doll picture: " + picture);
                std::filesystem::remove(picture, error);
                if (error) {
                    engine::LogError("Cannot delete " + picture + ": " + error.message());
                }
            } else {
                engine::LogWarning("Not deleting picture outside " + ScreenshotsFolder().string() + ": " + picture);
            }
        }
        engine::Log("Deleting doll file: " + path);
        std::filesystem::remove(path, error);
        if (error) {
            engine::LogError("Cannot delete " + path + ": " + error.message());
        }
    }
}

namespace {

// A doll picture is 1080 x 1080 and a background a photo; a larger file is neither.
constexpr size_t MAX_COPIED_FILE_BYTES = 64u << 20;

// Copies pFrom to pTo crash-safely; pTo's folder is made when missing.
engine::Status CopyFile(const std::filesystem::path& pFrom, const std::filesystem::path& pTo) {
    FIGURIO_TRY_ASSIGN(bytes, engine::Files::ReadAll(pFrom, MAX_COPIED_FILE_BYTES));
    if (!EnsureFolder(pTo.parent_path())) {
        return engine::MakeError("Cannot create the folder " + pTo.parent_path().string());
    }
    return engine::Files::WriteAtomically(pTo, bytes);
}

bool Exists(const std::filesystem::path& pPath) {
    std::error_code error;
    // is_regular_file follows links and gives false on an error, so a missing file, a folder and a
    // file that cannot be examined all count as absent.
    return !pPath.empty() && std::filesystem::is_regular_file(pPath, error);
}

// Removes what a copy made so far when a later step fails.
class CopiedFiles {
public:
    void Add(std::filesystem::path pPath) { _paths.push_back(std::move(pPath)); }
    void Keep() { _paths.clear(); }
    ~CopiedFiles() {
        for (const std::filesystem::path& path : _paths) {
            std::error_code error;
            // The error code form keeps a failed removal from throwing out of a destructor.
            std::filesystem::remove(path, error);
        }
    }

private:
    std::vector<std::filesystem::path> _paths;
};

}  // namespace

engine::Result<Doll> FileManager::DuplicateDoll(const Doll& pDoll, std::string pName) const {
    Doll copy = pDoll;
    // The new id comes first because PicturePath builds the copied picture's name from it.
    copy.SetId(engine::Guid::NewGuid());
    copy.SetDollName(std::move(pName));
    CopiedFiles made;

    const std::string picture = PictureFile(pDoll.Picture());
    if (Exists(picture)) {
        const std::string copiedPicture = PicturePath(copy.Id());
        if (engine::Status copied = CopyFile(picture, copiedPicture); copied.IsError()) {
            return engine::MakeError("The doll picture was not copied: " + copied.GetError().message);
        }
        made.Add(copiedPicture);
        copy.SetPicture(copiedPicture);
        // The copy's card shows at once instead of shrinking the same picture again; without
        // the thumbnail the list makes it, so a failure here costs only time.
        const int side = DollThumbnailCache::LIST_SIDE;
        const std::filesystem::path thumbnail = DollThumbnailCache::ThumbnailPath(picture, side);
        // A thumbnail is named after path, size and modification time, so this name can be worked
        // out only once the copied picture is on disk.
        const std::filesystem::path copiedThumbnail = DollThumbnailCache::ThumbnailPath(copiedPicture, side);
        if (Exists(thumbnail) && !copiedThumbnail.empty()) {
            if (engine::Status copied = CopyFile(thumbnail, copiedThumbnail); copied.IsError()) {
                engine::LogWarning("The thumbnail of the copy was not stored: " + copied.GetError().message);
            } else {
                made.Add(copiedThumbnail);
            }
        }
    } else {
        engine::LogWarning("Doll " + pDoll.Id() + " has no picture to copy: " + picture);
        copy.SetPicture("");
    }

    const std::string background = pDoll.CustomBackgroundPath();
    // A background outside the custom folder is not copied, and the duplicate goes on naming the
    // same path as the original.
    if (!background.empty() && Exists(background) && LiesInside(background, CustomBackgroundsFolder())) {
        const std::string copiedBackground = CustomBackgroundPath(engine::Guid::NewGuid());
        if (engine::Status copied = CopyFile(background, copiedBackground); copied.IsError()) {
            return engine::MakeError("The doll's background was not copied: " + copied.GetError().message);
        }
        made.Add(copiedBackground);
        copy.SetCustomBackgroundPath(copiedBackground);
    }

    // Until this succeeds, each return lets made delete the copied files; Keep follows only when
    // the record that names them is written.
    if (engine::Status saved = SaveDoll(copy); saved.IsError()) {
        return engine::MakeError("The copy was not saved: " + saved.GetError().message);
    }
    made.Keep();
    engine::Log("Duplicated doll " + pDoll.Id() + " as " + copy.Id());
    return copy;
}

void FileManager::DownloadDoll(const engine::Texture& pPicture, GallerySaveCallback pCallback) const {
    auto bytes = engine::PngEncoder::Encode(pPicture);
    if (bytes.IsError()) {
        engine::LogError("Cannot encode the doll picture: " + bytes.GetError().message);
        // The callback gets the encoding error, so a caller waiting for it is not left without an
        // answer when no image reaches the gallery.
        engine::Gallery::PostCallback(std::move(pCallback), bytes.GetError().message);
        return;
    }
    DownloadDoll(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()),
                 std::move(pCallback));
}

void FileManager::DownloadDoll(std::string_view pPngBytes, GallerySaveCallback pCallback) const {
    engine::PreferenceStore& preferences = engine::PreferenceStore::Shared();
    const int counter = preferences.GetInt(DOWNLOAD_COUNTER_KEY, 0);
    engine::Log("Download counter: " + std::to_string(counter));
    const std::string fileName = ExportFileName(engine::Guid::NewGuid(), counter);
    engine::Gallery::SaveImageToGallery(pPngBytes, GALLERY_ALBUM, fileName, std::move(pCallback));

    if (engine::DataFolders::EnsureDataRoot()) {
        // The copy beside the gallery image is an extra: its failure is logged and does not reach
        // the callback.
        engine::Status copy =
            engine::Files::WriteAtomically(engine::DataFolders::DataRoot() / fileName, pPngBytes);
        if (copy.IsError()) {
            engine::LogError("Cannot write the exported copy: " + copy.GetError().message);
        }
    }
    // Counts attempts, not successes: with 4 stored, the file name ends in -4.png and 5 is written
    // even if a save failed.
    preferences.SetInt(DOWNLOAD_COUNTER_KEY, counter + 1);
    engine::Log("New download counter: " + std::to_string(counter + 1));
    engine::Log("Written download counter: " +
                std::to_string(preferences.GetInt(DOWNLOAD_COUNTER_KEY, 0)));
}

}  // namespace figurio

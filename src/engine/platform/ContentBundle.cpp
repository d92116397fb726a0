/*
 * Reads a zip archive of named files into memory and hands out their bytes and the sprites made
 * from its PNG entries. Loading goes from the file to the archive, the manifest, the archive's own
 * records and last the contents, and each stage must pass before the next begins. A bundle is
 * returned only when every entry has the size and SHA-256 the manifest gives, so a failure hands
 * out no partly filled one. After that the archive is no longer needed: lookups use the kept
 * entries, and sprites are decoded on first request and cached.
 */
#include "engine/platform/ContentBundle.h"

#include <sys/stat.h>
#include <zip.h>

#include <set>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Sha256.h"
#include "engine/render/PngDecoder.h"
#include "engine/resources/Json.h"
#include "engine/resources/ResourceStore.h"

namespace engine {
namespace {

constexpr std::string_view PNG_EXTENSION = ".png";

// zip_discard closes the archive without trying to write anything back, which suits one that is
// only read.
struct ArchiveCloser {
    void operator()(zip_t* pArchive) const { zip_discard(pArchive); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

struct EntryCloser {
    void operator()(zip_file_t* pFile) const { zip_fclose(pFile); }
};
using Entry = std::unique_ptr<zip_file_t, EntryCloser>;

Error Refuse(const std::string& pWhy) { return MakeError("bundle refused: " + pWhy); }

// The zip source reads straight from pBytes without copying or owning it, so the caller must keep
// that string alive and unchanged for as long as the returned archive is in use.
Result<Archive> OpenArchive(const std::string& pBytes) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(pBytes.data(), pBytes.size(), 0, &error);
    if (!source) {
        std::string message = zip_error_strerror(&error);
        zip_error_fini(&error);
        return Refuse("not a zip archive (" + message + ")");
    }
    // ZIP_CHECKCONS makes libzip compare the archive's records with one another and fail when they
    // disagree.
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!archive) {
        std::string message = zip_error_strerror(&error);
        // A failed open leaves the source with the caller, so it is freed here; after a successful
        // one the archive owns it and frees it on closing.
        zip_source_free(source);
        zip_error_fini(&error);
        return Refuse("not a zip archive (" + message + ")");
    }
    zip_error_fini(&error);
    return Archive(archive);
}

// The entry's bytes, read to at most pExpected + 1 so that data longer than the archive's own
// record of it shows as a mismatch instead of filling memory.
Result<std::string> ReadEntry(zip_t* pArchive, zip_uint64_t pIndex, uint64_t pExpected, const std::string& pName) {
    Entry file(zip_fopen_index(pArchive, pIndex, 0));
    if (!file) {
        return Refuse("entry \"" + pName + "\" cannot be opened (" + zip_strerror(pArchive) + ")");
    }
    // With 5 bytes expected the buffer holds 6. An entry of 5 bytes leaves one unfilled and
    // passes; a longer one fills all 6, ends the loop and fails the size test below. Both callers
    // have held pExpected to a limit before this allocation.
    std::string bytes(pExpected + 1, '\0');
    uint64_t filled = 0;
    while (filled < bytes.size()) {
        // One read may return fewer bytes than asked for, so reading goes on until the buffer is
        // full or a read returns 0 at the end of the entry.
        const zip_int64_t read = zip_fread(file.get(), bytes.data() + filled, bytes.size() - filled);
        if (read < 0) {
            return Refuse("entry \"" + pName + "\" is damaged (" + zip_file_strerror(file.get()) + ")");
        }
        if (read == 0) {
            break;
        }
        filled += static_cast<uint64_t>(read);
    }
    if (filled != pExpected) {
        return Refuse("entry \"" + pName + "\" unpacks to a size other than the manifest's");
    }
    bytes.resize(filled);
    return bytes;
}

// Accepts 64 lower-case digits only. The digest is later compared as plain text, so one letter
// case has to be settled on.
bool IsHexDigest(std::string_view pText) {
    if (pText.size() != 64) {
        return false;
    }
    for (char c : pText) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}

Result<std::vector<ContentBundle::ManifestEntry>> ParseManifest(std::string_view pText,
                                                                const ContentBundle::Limits& pLimits) {
    auto parsed = Json::Document::Parse(pText);
    if (parsed.IsError()) {
        return Refuse("manifest is not JSON (" + parsed.GetError().message + ")");
    }
    const Json::Node root = parsed.Value().Root();
    const auto format = root.Member("format");
    const auto version = root.Member("version");
    const auto entries = root.Member("entries");
    int64_t versionNumber = 0;
    // The order of the tests matters: each member is known to exist, and a string to be one,
    // before its value is read. ToInt64 also fills versionNumber just before that is compared.
    if (!format || format->GetType() != Json::Node::Type::String || format->StringValue() != ContentBundle::FORMAT_NAME ||
        !version || !version->ToInt64(versionNumber) || versionNumber != ContentBundle::FORMAT_VERSION || !entries ||
        !entries->IsArray()) {
        return Refuse("manifest is not of this bundle format and version");
    }
    // Tested before the loop, so the list and the set of names cannot grow past the limit.
    if (entries->Size() > pLimits.maxEntries) {
        return Refuse("manifest names more than " + std::to_string(pLimits.maxEntries) + " entries");
    }
    std::vector<ContentBundle::ManifestEntry> list;
    std::set<std::string, std::less<>> names;
    uint64_t total = 0;
    for (size_t i = 0; i < entries->Size(); ++i) {
        const Json::Node item = entries->At(i);
        const auto path = item.Member("path");
        const auto size = item.Member("size");
        const auto digest = item.Member("sha256");
        ContentBundle::ManifestEntry entry;
        // As above, presence and type come before the value; ToUInt64 stores the size in the entry
        // as part of the test.
        if (!path || path->GetType() != Json::Node::Type::String || !size || !size->ToUInt64(entry.size) || !digest ||
            digest->GetType() != Json::Node::Type::String || !IsHexDigest(digest->StringValue())) {
            return Refuse("manifest entry " + std::to_string(i) + " lacks a path, a size or a SHA-256");
        }
        entry.path = std::string(path->StringValue());
        entry.sha256 = std::string(digest->StringValue());
        if (Status clean = ResourceStore::CheckPath(entry.path); clean.IsError()) {
            return Refuse("manifest names an unsafe path: " + clean.GetError().message);
        }
        // The insertion fails for a path already in the set. The manifest's own name is refused
        // the same way, since the manifest does not list itself.
        if (entry.path == ContentBundle::MANIFEST_NAME || !names.insert(entry.path).second) {
            return Refuse("manifest names \"" + entry.path + "\" twice");
        }
        if (entry.size > pLimits.maxEntryBytes) {
            return Refuse("entry \"" + entry.path + "\" is larger than " + std::to_string(pLimits.maxEntryBytes) +
                          " bytes");
        }
        // Each size has already passed the limit for one entry, and the sum is tested after every
        // addition. With a total limit of 100, sizes of 60 and 50 are refused at the second entry,
        // when the sum reaches 110.
        total += entry.size;
        if (total > pLimits.maxTotalBytes) {
            return Refuse("entries would unpack past " + std::to_string(pLimits.maxTotalBytes) + " bytes");
        }
        list.push_back(std::move(entry));
    }
    return list;
}

// What the archive says of one entry, checked before it is read: a plain, unencrypted file.
Status CheckArchiveEntry(zip_t* pArchive, zip_uint64_t pIndex, const zip_stat_t& pStat, const std::string& pName) {
    // libzip marks in the valid bits which fields it filled in. Name and size must both be there,
    // because the caller compares them with the manifest or its limits.
    if (!(pStat.valid & ZIP_STAT_NAME) || !(pStat.valid & ZIP_STAT_SIZE)) {
        return Refuse("an entry has no name or size");
    }
    if ((pStat.valid & ZIP_STAT_ENCRYPTION_METHOD) && pStat.encryption_method != ZIP_EM_NONE) {
        return Refuse("entry \"" + pName + "\" is encrypted");
    }
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(pArchive, pIndex, 0, &system, &attributes) == 0 &&
        system == ZIP_OPSYS_UNIX) {
        // Archives made on Unix keep the file mode in the upper 16 bits. 0x81A40000 gives 0x81A4,
        // octal 100644, a regular file; 0xA1FF0000 gives octal 120777, a symbolic link, which is
        // refused. A mode of 0 means none was recorded and is let through.
        const mode_t mode = static_cast<mode_t>(attributes >> 16);
        if (mode != 0 && !S_ISREG(mode)) {
            return Refuse("entry \"" + pName + "\" is a link or another non-file");
        }
    }
    return {};
}

}  // namespace

// Writes the same member names and nesting that ParseManifest reads, so the two must change
// together. Entries are written in the order given and are not checked here; limits, paths and
// digests are tested only on loading.
std::string ContentBundle::ManifestText(const std::vector<ManifestEntry>& pEntries) {
    Json::Writer writer;
    writer.BeginObject();
    writer.Key("format");
    writer.String(FORMAT_NAME);
    writer.Key("version");
    writer.Int(FORMAT_VERSION);
    writer.Key("entries");
    writer.BeginArray();
    for (const ManifestEntry& entry : pEntries) {
        writer.BeginObject();
        writer.Key("path");
        writer.String(entry.path);
        writer.Key("size");
        writer.UInt(entry.size);
        writer.Key("sha256");
        writer.String(entry.sha256);
        writer.EndObject();
    }
    writer.EndArray();
    writer.EndObject();
    return writer.Take();
}

Result<std::shared_ptr<ContentBundle>> ContentBundle::LoadFromFile(const std::filesystem::path& pFile,
                                                                   const Limits& pLimits) {
    FIGURIO_TRY_ASSIGN(bytes, Files::ReadAll(pFile, pLimits.maxFileBytes));
    FIGURIO_TRY_ASSIGN(archive, OpenArchive(bytes));
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    // The manifest is an entry of the archive but is not counted in maxEntries, hence the one
    // extra: a limit of 10 allows an archive of 11.
    if (count < 1 || static_cast<uint64_t>(count) > pLimits.maxEntries + 1) {
        return Refuse("the archive holds " + std::to_string(count) + " entries");
    }

    // The manifest first: nothing else is read before it has been checked.
    const zip_int64_t manifestIndex = zip_name_locate(archive.get(), std::string(MANIFEST_NAME).c_str(), 0);
    if (manifestIndex < 0) {
        return Refuse("no manifest");
    }
    zip_stat_t manifestStat;
    if (zip_stat_index(archive.get(), static_cast<zip_uint64_t>(manifestIndex), 0, &manifestStat) != 0) {
        return Refuse("the manifest cannot be read");
    }
    FIGURIO_TRY(CheckArchiveEntry(archive.get(), static_cast<zip_uint64_t>(manifestIndex), manifestStat,
                                  std::string(MANIFEST_NAME)));
    // The manifest has no outside record of its size, so the archive's figure is held to its own
    // limit before ReadEntry allocates by it.
    if (manifestStat.size > pLimits.maxManifestBytes) {
        return Refuse("the manifest is larger than " + std::to_string(pLimits.maxManifestBytes) + " bytes");
    }
    FIGURIO_TRY_ASSIGN(manifestText, ReadEntry(archive.get(), static_cast<zip_uint64_t>(manifestIndex),
                                               manifestStat.size, std::string(MANIFEST_NAME)));
    FIGURIO_TRY_ASSIGN(manifest, ParseManifest(manifestText, pLimits));
    // The one added is the manifest itself. Equal counts here, together with the distinct indexes
    // required below, mean that no archive entry is left unnamed.
    if (manifest.size() + 1 != static_cast<size_t>(count)) {
        return Refuse("the archive's entries are not those of the manifest");
    }

    // Every entry as the archive records it must match the manifest before any is inflated.
    std::vector<zip_uint64_t> indexes;
    indexes.reserve(manifest.size());
    // Holds the archive indexes already taken, beginning with the manifest's. A path that leads to
    // an index in the set is refused, so no two manifest entries can share one archive entry.
    std::set<zip_uint64_t> seen{static_cast<zip_uint64_t>(manifestIndex)};
    for (const ManifestEntry& entry : manifest) {
        // The raw flag compares and returns names as the bytes stored in the archive, without
        // converting their character set.
        const zip_int64_t index = zip_name_locate(archive.get(), entry.path.c_str(), ZIP_FL_ENC_RAW);
        if (index < 0 || !seen.insert(static_cast<zip_uint64_t>(index)).second) {
            return Refuse("entry \"" + entry.path + "\" of the manifest is not in the archive");
        }
        zip_stat_t stat;
        if (zip_stat_index(archive.get(), static_cast<zip_uint64_t>(index), ZIP_FL_ENC_RAW, &stat) != 0) {
            return Refuse("entry \"" + entry.path + "\" cannot be read");
        }
        FIGURIO_TRY(CheckArchiveEntry(archive.get(), static_cast<zip_uint64_t>(index), stat, entry.path));
        // The lookup above stops at a NUL byte, while this compares the whole path: a path of "a",
        // NUL and "b" that found the entry "a" is refused here.
        if (entry.path != stat.name) {
            return Refuse("entry \"" + std::string(stat.name) + "\" is not named as in the manifest");
        }
        if (stat.size != entry.size) {
            return Refuse("entry \"" + entry.path + "\" has a size other than the manifest's");
        }
        // Stored in manifest order, so indexes[i] belongs to manifest[i] in the reading loop
        // below.
        indexes.push_back(static_cast<zip_uint64_t>(index));
    }
    if (seen.size() != static_cast<size_t>(count)) {
        return Refuse("the archive holds entries the manifest does not name");
    }

    auto bundle = std::make_shared<ContentBundle>();
    for (size_t i = 0; i < manifest.size(); ++i) {
        const ManifestEntry& entry = manifest[i];
        FIGURIO_TRY_ASSIGN(content, ReadEntry(archive.get(), indexes[i], entry.size, entry.path));
        // The digest is taken over the unpacked bytes, not the compressed ones, so it also covers
        // the result of inflating.
        if (Sha256::HexOf(content) != entry.sha256) {
            return Refuse("entry \"" + entry.path + "\" does not match its SHA-256");
        }
        bundle->_entries.emplace(entry.path, std::move(content));
    }
    return bundle;
}

std::vector<std::string> ContentBundle::GetAllAssetNames() const {
    std::vector<std::string> names;
    names.reserve(_entries.size());
    for (const auto& [name, bytes] : _entries) {
        names.push_back(name);
    }
    return names;
}

// Null for a name the bundle does not hold. Otherwise the pointer leads into the bundle's own
// entry and must not be used after Unload.
const std::string* ContentBundle::Bytes(std::string_view pName) const {
    const auto found = _entries.find(pName);
    return found == _entries.end() ? nullptr : &found->second;
}

// Looks only for the name, with "icons/star" standing for the entry "icons/star.png". Nothing is
// decoded, so LoadSprite can still return null for a picture reported here.
bool ContentBundle::HasSprite(std::string_view pResourcePath) const {
    return Bytes(std::string(pResourcePath) + std::string(PNG_EXTENSION)) != nullptr;
}

// The cache is keyed by the path without its extension, and later calls get the same sprite. A
// missing entry returns null silently; a picture that cannot be decoded or made logs an error.
// Neither failure is remembered, so the next call tries again.
SpritePtr ContentBundle::LoadSprite(std::string_view pResourcePath) {
    if (const auto found = _sprites.find(pResourcePath); found != _sprites.end()) {
        return found->second;
    }
    const std::string* bytes = Bytes(std::string(pResourcePath) + std::string(PNG_EXTENSION));
    if (!bytes) {
        return nullptr;
    }
    auto png = PngDecoder::Decode(std::span(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()));
    if (png.IsError()) {
        LogError("Bundle picture \"" + std::string(pResourcePath) + "\" not decoded: " + png.GetError().message);
        return nullptr;
    }
    auto sprite = ResourceStore::MakeSprite(ResourceStore::FromPng(std::move(png).Value()), pResourcePath);
    if (sprite.IsError()) {
        LogError("Bundle picture \"" + std::string(pResourcePath) + "\" not made: " + sprite.GetError().message);
        return nullptr;
    }
    _sprites.emplace(std::string(pResourcePath), sprite.Value());
    return sprite.Value();
}

// Both maps are emptied together: with the sprites left in place, LoadSprite would go on returning
// pictures that HasSprite no longer reports.
void ContentBundle::Unload() {
    _sprites.clear();
    _entries.clear();
}

}  // namespace engine

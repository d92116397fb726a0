/*
 * Gathers resource files into memory and writes them out as a zip archive with libzip. Collect
 * reads and sorts the files, WriteBundle puts the result of Manifest in front of them, and
 * WriteArchive does the actual writing. Failures come back as engine errors, and the target name
 * is only taken by a rename after the archive has been closed successfully.
 */
#include "BundleWriter.h"

#include <zip.h>

#include <algorithm>
#include <system_error>

#include "engine/platform/ContentBundle.h"
#include "engine/platform/Files.h"
#include "engine/platform/Sha256.h"

namespace figurio::tools {
namespace {

// The limit handed to ReadAll for each single file, 64 MiB, not for the bundle as a whole.
constexpr size_t MAX_FILE_BYTES = size_t{64} << 20;

// The match is case sensitive, so a name ending in .PNG is deflated.
bool IsPicture(std::string_view pName) { return pName.ends_with(".png"); }

}  // namespace

engine::Result<std::vector<BundleWriter::File>> BundleWriter::Collect(const std::filesystem::path& pRoot,
                                                                      const std::vector<std::string>& pFolders) {
    std::vector<File> files;
    for (const std::string& folder : pFolders) {
        std::error_code error;
        const std::filesystem::path start = pRoot / folder;
        if (!std::filesystem::is_directory(start, error)) {
            return engine::MakeError("no folder " + start.string());
        }
        for (auto it = std::filesystem::recursive_directory_iterator(start, error);
             !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
            if (!it->is_regular_file()) {
                continue;
            }
            FIGURIO_TRY_ASSIGN(bytes, engine::Files::ReadAll(it->path(), MAX_FILE_BYTES));
            // Names are relative to pRoot with forward slashes on every platform: Beards/a.png for
            // that file under the folder Beards.
            files.push_back({it->path().lexically_relative(pRoot).generic_string(), std::move(bytes)});
        }
        // A failed step also ends the loop, so without this test a partial list would pass as
        // complete.
        if (error) {
            return engine::MakeError("cannot list " + start.string() + ": " + error.message());
        }
    }
    // Directory iteration has no specified order; sorting makes the manifest and the archive come
    // out in the same order each time.
    std::sort(files.begin(), files.end(), [](const File& pA, const File& pB) { return pA.name < pB.name; });
    return files;
}

BundleWriter::ArchiveEntry BundleWriter::Manifest(const std::vector<File>& pFiles) {
    std::vector<engine::ContentBundle::ManifestEntry> entries;
    entries.reserve(pFiles.size());
    for (const File& file : pFiles) {
        // Size and digest describe the bytes before compression.
        entries.push_back({file.name, file.bytes.size(), engine::Sha256::HexOf(file.bytes)});
    }
    return {std::string(engine::ContentBundle::MANIFEST_NAME), engine::ContentBundle::ManifestText(entries), true, 0};
}

engine::Status BundleWriter::WriteBundle(const std::filesystem::path& pOut, const std::vector<File>& pFiles) {
    std::vector<ArchiveEntry> entries;
    entries.reserve(pFiles.size() + 1);
    entries.push_back(Manifest(pFiles));
    for (const File& file : pFiles) {
        // Octal 0100644 marks a regular file that its owner may write and everyone may read.
        entries.push_back({file.name, file.bytes, !IsPicture(file.name), 0100644});
    }
    return WriteArchive(pOut, entries);
}

engine::Status BundleWriter::WriteArchive(const std::filesystem::path& pOut, const std::vector<ArchiveEntry>& pEntries) {
    const std::filesystem::path temporary = pOut.string() + ".writing";
    std::error_code ignored;
    // ZIP_EXCL makes zip_open fail on an existing file, so a leftover from an interrupted run has
    // to go first.
    std::filesystem::remove(temporary, ignored);
    int code = 0;
    zip_t* archive = zip_open(temporary.c_str(), ZIP_CREATE | ZIP_EXCL, &code);
    if (!archive) {
        return engine::MakeError("cannot create " + temporary.string() + " (libzip error " + std::to_string(code) + ")");
    }
    const auto fail = [&](const std::string& pWhat) {
        // The message is built before zip_discard, which frees the archive that zip_strerror reads
        // from.
        engine::Error error = engine::MakeError(pWhat + ": " + zip_strerror(archive));
        zip_discard(archive);
        std::filesystem::remove(temporary, ignored);
        return error;
    };
    for (const ArchiveEntry& entry : pEntries) {
        // The bytes stay alive until zip_close, which reads them.
        zip_source_t* source = zip_source_buffer(archive, entry.bytes.data(), entry.bytes.size(), 0);
        if (!source) {
            return fail("cannot add " + entry.name);
        }
        const zip_int64_t index = zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            // The archive owns the source only once zip_file_add succeeds; until then it must be
            // freed here. A repeated entry name also ends up here, as ZIP_FL_OVERWRITE is not
            // given.
            zip_source_free(source);
            return fail("cannot add " + entry.name);
        }
        const auto at = static_cast<zip_uint64_t>(index);
        if (zip_set_file_compression(archive, at, entry.deflate ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0) != 0) {
            return fail("cannot set the compression of " + entry.name);
        }
        // A fixed time keeps the archive the same from build to build.
        zip_file_set_mtime(archive, at, 315532800, 0);
        // Zip keeps the Unix mode in the upper 16 bits of the external attributes, hence the
        // shift.
        if (entry.unixMode != 0 &&
            zip_file_set_external_attributes(archive, at, 0, ZIP_OPSYS_UNIX, entry.unixMode << 16) != 0) {
            return fail("cannot set the mode of " + entry.name);
        }
    }
    // After a failed zip_close the archive is still open, so fail can read its error and discard
    // it.
    if (zip_close(archive) != 0) {
        return fail("cannot write " + temporary.string());
    }
    std::error_code renamed;
    // The temporary file lies in the same folder, so the rename does not cross file systems.
    std::filesystem::rename(temporary, pOut, renamed);
    if (renamed) {
        return engine::MakeError("cannot store " + pOut.string() + ": " + renamed.message());
    }
    return {};
}

}  // namespace figurio::tools

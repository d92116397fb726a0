/*
 * Finds a file's creation time by asking the extended attribute first and the file times second,
 * and stores that attribute on an open file. A damaged attribute is treated like an absent one, so
 * Read still falls back.
 */
#include "engine/platform/FileCreationTime.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>

#include <algorithm>
#include <charconv>
#include <string>

namespace engine {
namespace {

int64_t Nanoseconds(const struct statx_timestamp& pStamp) {
    return static_cast<int64_t>(pStamp.tv_sec) * 1000000000 + pStamp.tv_nsec;
}

std::optional<int64_t> FromAttribute(const std::filesystem::path& pPath) {
    char text[32];
    // An int64_t takes at most 20 characters, so a valid stamp fits; a longer attribute makes
    // getxattr fail.
    const ssize_t length = getxattr(pPath.c_str(), FileCreationTime::ATTRIBUTE, text, sizeof text);
    if (length <= 0) {
        return std::nullopt;
    }
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text, text + length, value);
    if (error != std::errc{} || end != text + length || value <= 0) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::optional<int64_t> FileCreationTime::Read(const std::filesystem::path& pPath) {
    if (std::optional<int64_t> stored = FromAttribute(pPath)) {
        return stored;
    }
    return FromFileTimes(pPath);
}

std::optional<int64_t> FileCreationTime::FromFileTimes(const std::filesystem::path& pPath) {
    struct statx info {};
    if (statx(AT_FDCWD, pPath.c_str(), AT_STATX_SYNC_AS_STAT, STATX_BTIME | STATX_MTIME, &info) != 0) {
        return std::nullopt;
    }
    const int64_t modified = Nanoseconds(info.stx_mtime);
    // The kernel clears this bit when the file system records no birth time, and stx_btime then
    // means nothing.
    if ((info.stx_mask & STATX_BTIME) == 0) {
        return modified;
    }
    return std::min(Nanoseconds(info.stx_btime), modified);
}

bool FileCreationTime::Write(int pFd, int64_t pNanoseconds) {
    const std::string text = std::to_string(pNanoseconds);
    // The text goes in without a closing NUL, which the end check in FromAttribute would refuse.
    return fsetxattr(pFd, ATTRIBUTE, text.data(), text.size(), 0) == 0;
}

}  // namespace engine

#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace engine {

// When a file was first made, kept across the writes of Files::WriteAtomically: each of them
// renames a new file over the old one, whose birth time is then the time of that write.
//
// The time is kept in the extended attribute ATTRIBUTE, as decimal nanoseconds since the
// epoch, so the file's own bytes stay as they were. Where the attribute is missing (a file
// written before, or copied without its attributes) or the file system keeps none, the file
// times stand in: the earlier of the birth and the modification time, since a copy that kept
// its times has a birth time newer than its modification time.
class FileCreationTime {
public:
    static constexpr const char* ATTRIBUTE = "user.figurio.created";

    // Nanoseconds since the epoch; none when the file cannot be examined.
    static std::optional<int64_t> Read(const std::filesystem::path& pPath);
    // The file times alone, as above.
    static std::optional<int64_t> FromFileTimes(const std::filesystem::path& pPath);
    // Stores the time on an open file; false when the file system keeps no user attributes.
    static bool Write(int pFd, int64_t pNanoseconds);
};

}  // namespace engine

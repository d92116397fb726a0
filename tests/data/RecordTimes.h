#pragma once

#include <chrono>
#include <filesystem>

namespace figurio::testing {

// Gives a saved record the creation time the listing reads: its modification time set
// pMinutesAgo minutes back, which the listing takes over the later birth time (as for a
// restored copy). Tests order records this way instead of waiting for the clock to move.
inline void DateRecord(const std::filesystem::path& pRecord, int pMinutesAgo) {
    std::filesystem::last_write_time(pRecord,
                                     std::filesystem::file_time_type::clock::now() - std::chrono::minutes(pMinutesAgo));
}

}  // namespace figurio::testing

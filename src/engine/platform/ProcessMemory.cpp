/*
 * Reads the kernel's status text for this process and extracts one number from it. The two public
 * getters differ only in the field they name; the text is read anew on each call, and parsing is
 * kept apart so that it works on any status text.
 */
#include "engine/platform/ProcessMemory.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <string>

namespace engine {
namespace {

std::optional<int64_t> ReadOwnStatusField(std::string_view pName) {
    std::ifstream in("/proc/self/status");
    if (!in) {
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    return ProcessMemory::ParseStatusField(text.str(), pName);
}

}  // namespace

std::optional<int64_t> ProcessMemory::ParseStatusField(std::string_view pStatus, std::string_view pName) {
    size_t start = 0;
    while (start < pStatus.size()) {
        size_t end = pStatus.find('\n', start);
        if (end == std::string_view::npos) {
            end = pStatus.size();
        }
        std::string_view line = pStatus.substr(start, end - start);
        start = end + 1;
        // The length test keeps the index in range, and the colon must follow at once, so a name
        // that is only the beginning of a longer field does not match.
        if (line.size() <= pName.size() || !line.starts_with(pName) || line[pName.size()] != ':') {
            continue;
        }
        line.remove_prefix(pName.size() + 1);
        const size_t digits = line.find_first_not_of(" \t");
        if (digits == std::string_view::npos) {
            return std::nullopt;
        }
        line.remove_prefix(digits);
        int64_t value = 0;
        auto [stop, error] = std::from_chars(line.data(), line.data() + line.size(), value);
        if (error != std::errc() || value < 0) {
            return std::nullopt;
        }
        std::string_view unit(stop, static_cast<size_t>(line.data() + line.size() - stop));
        // For "VmRSS:   1234 kB" the number stops before " kB" and the result is 1234 * 1024 =
        // 1263616. A bare number is returned unscaled; other trailing text gives none.
        if (unit == " kB") {
            return value * 1024;
        }
        return unit.empty() ? std::optional<int64_t>(value) : std::nullopt;
    }
    return std::nullopt;
}

std::optional<int64_t> ProcessMemory::ResidentBytes() { return ReadOwnStatusField("VmRSS"); }

std::optional<int64_t> ProcessMemory::PeakResidentBytes() { return ReadOwnStatusField("VmHWM"); }

}  // namespace engine

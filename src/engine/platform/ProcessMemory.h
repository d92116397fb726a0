#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

// The memory this process holds, as the kernel counts it.
class ProcessMemory {
public:
    // Resident set size now (VmRSS) and at its peak (VmHWM), in bytes; none when the kernel
    // does not say.
    static std::optional<int64_t> ResidentBytes();
    static std::optional<int64_t> PeakResidentBytes();

    // The value in bytes of a "Name:   1234 kB" line of a /proc/<pid>/status text.
    static std::optional<int64_t> ParseStatusField(std::string_view pStatus, std::string_view pName);
};

}  // namespace engine

/*
 * Checks the memory figures in two ways: the parser on a fixed status text, and the live readings
 * of the test process around an allocation of known size.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/ProcessMemory.h"

namespace engine {
namespace {

TEST(ProcessMemoryTests, ReadsKilobyteFieldsOfAStatusText) {
    constexpr std::string_view STATUS =
        "Name:\tfigurio\nVmHWM:\t  204800 kB\nVmRSS:\t  102400 kB\nVmRSSX:\t1 kB\nThreads:\t3\n";
    // The kB unit multiplies by 1024, so 102400 kB becomes 104857600 bytes, while Threads has no
    // unit and stays 3.
    EXPECT_EQ(ProcessMemory::ParseStatusField(STATUS, "VmRSS"), int64_t{102400} * 1024);
    EXPECT_EQ(ProcessMemory::ParseStatusField(STATUS, "VmHWM"), int64_t{204800} * 1024);
    EXPECT_EQ(ProcessMemory::ParseStatusField(STATUS, "Threads"), 3);
    EXPECT_EQ(ProcessMemory::ParseStatusField(STATUS, "VmSwap"), std::nullopt);
    EXPECT_EQ(ProcessMemory::ParseStatusField("VmRSS:\tlots kB\n", "VmRSS"), std::nullopt);
    EXPECT_EQ(ProcessMemory::ParseStatusField("VmRSS:\t12 MB\n", "VmRSS"), std::nullopt);
}

TEST(ProcessMemoryTests, OwnResidentMemoryGrowsWithTouchedPages) {
    const auto before = ProcessMemory::ResidentBytes();
    ASSERT_TRUE(before.has_value());
    std::vector<char> block(64 << 20, 1);
    const auto after = ProcessMemory::ResidentBytes();
    ASSERT_TRUE(after.has_value());
    // Filling the 64 MiB block touches its pages; asking for only 48 MiB of growth leaves room for
    // other memory released meanwhile.
    EXPECT_GE(*after - *before, int64_t{48} << 20);
    EXPECT_GE(*ProcessMemory::PeakResidentBytes(), *after);
    EXPECT_EQ(block[12345], 1);
}

}  // namespace
}  // namespace engine

/*
 * Checks that a failed Result passes out through FIGURIO_TRY_ASSIGN with its message intact, and
 * that LogCapture keeps each line with its level.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Result.h"

namespace engine {
namespace {

Result<int> ParsePositive(int pValue) {
    if (pValue <= 0) {
        return MakeError("not positive: " + std::to_string(pValue));
    }
    return pValue;
}

Result<int> DoublePositive(int pValue) {
    // On an error this returns from DoublePositive() at once with that error, so the doubling runs
    // only for a positive input.
    FIGURIO_TRY_ASSIGN(value, ParsePositive(pValue));
    return value * 2;
}

TEST(ResultTests, ValueAndErrorPropagateThroughTry) {
    EXPECT_EQ(DoublePositive(4).Value(), 8);
    Result<int> failed = DoublePositive(-1);
    ASSERT_TRUE(failed.IsError());
    EXPECT_EQ(failed.GetError().message, "not positive: -1");
}

TEST(LogTests, CaptureSeesLevelsAndText) {
    LogSettings::SetEchoToStandardError(false);
    // The capture must exist before the first log call; it gets the lines even with the echo
    // turned off.
    LogCapture capture;
    Log("trace line");
    LogWarning("odd state");
    LogError("bad file");
    LogSettings::SetEchoToStandardError(true);
    EXPECT_TRUE(capture.Contains("trace line", LogLevel::Trace));
    EXPECT_TRUE(capture.Contains("odd state", LogLevel::Warning));
    EXPECT_TRUE(capture.Contains("bad file", LogLevel::Error));
    EXPECT_FALSE(capture.Contains("trace line", LogLevel::Error));
    EXPECT_EQ(capture.Lines().size(), 3u);
}

}  // namespace
}  // namespace engine

#include "engine/platform/FramePacer.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using Clock = FramePacer::Clock;
using std::chrono::milliseconds;

TEST(FramePacerTest, KeepsAFixedCadence) {
    FramePacer pacer(50);  // 20 ms a frame
    const Clock::time_point start{};
    EXPECT_EQ(pacer.FrameStarted(start), start + milliseconds(20));
    // A frame that starts a little late or early does not shift the schedule.
    EXPECT_EQ(pacer.FrameStarted(start + milliseconds(23)), start + milliseconds(40));
    EXPECT_EQ(pacer.FrameStarted(start + milliseconds(39)), start + milliseconds(60));
}

TEST(FramePacerTest, DoesNotBurstAfterAStall) {
    FramePacer pacer(50);
    const Clock::time_point start{};
    pacer.FrameStarted(start);
    // 200 ms lost: the next frame is one period after now, not nine frames in a row.
    EXPECT_EQ(pacer.FrameStarted(start + milliseconds(200)), start + milliseconds(220));
    EXPECT_EQ(pacer.FrameStarted(start + milliseconds(220)), start + milliseconds(240));
}

TEST(FramePacerTest, LimitsFramesAfterAnIdleWake) {
    FramePacer pacer(50);
    const Clock::time_point start{};
    pacer.FrameStarted(start + milliseconds(1000));
    EXPECT_EQ(pacer.EarliestNextFrame(), start + milliseconds(1020));
}

TEST(FramePacerTest, GuardsTheRate) {
    struct Case {
        int asked;
        int used;
    };
    for (const Case& sample : {Case{60, 60}, Case{0, 60}, Case{-3, 60}, Case{30, 30}, Case{5000, 1000}}) {
        FramePacer pacer(sample.asked);
        EXPECT_EQ(pacer.TargetFrameRate(), sample.used) << sample.asked;
        EXPECT_NEAR(std::chrono::duration<double>(pacer.Period()).count(), 1.0 / sample.used, 1e-9);
    }
}

}  // namespace
}  // namespace engine

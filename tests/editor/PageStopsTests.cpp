#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "editor/PageStops.h"

namespace figurio {
namespace {

TEST(PageStops, NearestStopWalksUpAndTakesTheHigherStopAtATie) {
    const struct {
        float position;
        float step;
        float stop;
    } cases[] = {
        {0.6f, 0.5f, 0.5f},  {0.76f, 0.5f, 1.0f}, {0.25f, 0.5f, 0.5f}, {0.74f, 0.5f, 0.5f},
        {-0.3f, 0.5f, 0.0f}, {0.0f, 0.5f, 0.0f},  {1.4f, 0.5f, 1.5f},  {0.3f, 0.2f, 0.4f},
        // A step below zero: the content fits one screen, whose only stop is the start.
        {0.5f, -1.0f, 0.0f}, {-0.5f, -1.0f, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.position << " step " << c.step);
        auto stop = PageStops::Nearest(c.position, c.step);
        ASSERT_TRUE(stop.has_value());
        EXPECT_FLOAT_EQ(*stop, c.stop);
    }
}

TEST(PageStops, StepsWithoutStopsEndAtOnce) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        float position;
        float step;
    } cases[] = {{0.5f, 0.0f}, {0.5f, inf}, {0.5f, -inf}, {0.5f, nan}, {nan, 0.5f}, {inf, 0.5f},
                 // A walk this long would stall the frame; it is cut off.
                 {0.9f, 1e-9f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.position << " step " << c.step);
        EXPECT_FALSE(PageStops::Nearest(c.position, c.step).has_value());
    }
}

}  // namespace
}  // namespace figurio

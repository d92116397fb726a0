/*
 * Feeds made-up touchpad pinch reports to a translator and compares the input events it appends
 * with the expected ones. The table-driven test turns each event into a short text, so that a
 * whole pinch is compared as one list, and then checks whether a pinch is still open. Two further
 * tests look at what those texts leave out: positions mapped through a viewport, timestamps, and a
 * pinch ended by Abandon. The translator keeps state from one report to the next, so the order of
 * the samples matters and each test starts with a translator of its own.
 */
#include "engine/platform/TouchpadPinchTranslator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

namespace engine {
namespace {

using Phase = TouchpadPinchSample::Phase;
using Lines = std::vector<std::string>;

// Each event as "Begin", "Update x1.250" or "End".
std::string Describe(const InputEvent& pEvent) {
    switch (pEvent.type) {
        case InputEventType::PinchBegin: return "Begin";
        case InputEventType::PinchEnd: return "End";
        case InputEventType::PinchUpdate: {
            char text[32];
            // Three decimals hide the rounding of a division such as 1.5 / 1.2, which still reads
            // x1.250.
            std::snprintf(text, sizeof text, "Update x%.3f", pEvent.scale);
            return text;
        }
        // An event of some other type becomes its type name, so it shows up in the compared list
        // as an unexpected line.
        default: return std::string(InputEventTypeName(pEvent.type));
    }
}

Lines Translate(TouchpadPinchTranslator& pTranslator, const std::vector<std::pair<Phase, double>>& pSamples) {
    // The events of all samples collect in one list, so an event made up between two reports keeps
    // its place in the order.
    std::vector<InputEvent> events;
    for (const auto& [phase, scale] : pSamples) {
        // Position and timestamp are the same for each sample, because the table is about scales
        // and order alone.
        pTranslator.Translate({phase, {100, 100}, scale, 0}, events);
    }
    Lines lines;
    for (const InputEvent& event : events) {
        lines.push_back(Describe(event));
    }
    return lines;
}

struct SequenceCase {
    const char* name;
    std::vector<std::pair<Phase, double>> samples;
    Lines events;
    // True for the rows whose samples stop without an End, false for those that finish with one.
    bool pinchingAfter;
};

// GoogleTest finds this through the namespace of its argument and prints the row's name on a
// failure instead of the raw bytes of the struct.
void PrintTo(const SequenceCase& pCase, std::ostream* pOut) { *pOut << pCase.name; }

class TouchpadPinchSequenceTest : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(TouchpadPinchSequenceTest, ReportsBecomeSteps) {
    TouchpadPinchTranslator translator;
    EXPECT_EQ(Translate(translator, GetParam().samples), GetParam().events);
    // Has to follow the translation above, since it asks for the state the last sample left
    // behind.
    EXPECT_EQ(translator.IsPinching(), GetParam().pinchingAfter);
}

// Ordered comparisons with NaN are false, so a test such as scale <= 0 would not catch it.
const double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();

// The desktop's scale is the spread since the pinch began; the engine's steps are each
// report's spread over the one before.
INSTANTIATE_TEST_SUITE_P(
    Sequences, TouchpadPinchSequenceTest,
    ::testing::Values(
        SequenceCase{"SpreadingAndClosing",
                     {{Phase::Begin, 1}, {Phase::Update, 1.2}, {Phase::Update, 1.5}, {Phase::Update, 0.75}, {Phase::End, 0.75}},
                     {"Begin", "Update x1.200", "Update x1.250", "Update x0.500", "End"},
                     false},
        SequenceCase{"AnEndThatMovedOnIsAStepFirst",
                     {{Phase::Begin, 1}, {Phase::Update, 1.2}, {Phase::End, 1.32}},
                     {"Begin", "Update x1.200", "Update x1.100", "End"},
                     false},
        SequenceCase{"AnUnchangedSpreadIsNoStep",
                     {{Phase::Begin, 1}, {Phase::Update, 1}, {Phase::Update, 1.5}, {Phase::Update, 1.5}},
                     {"Begin", "Update x1.500"},
                     true},
        SequenceCase{"AMissingEndIsMadeUpByTheNextBegin",
                     {{Phase::Begin, 1}, {Phase::Update, 2}, {Phase::Begin, 1}, {Phase::Update, 0.5}},
                     {"Begin", "Update x2.000", "End", "Begin", "Update x0.500"},
                     true},
        SequenceCase{"AMissingBeginStartsAtTheFirstUpdate",
                     {{Phase::Update, 1.5}, {Phase::Update, 1.8}, {Phase::End, 1.8}},
                     {"Begin", "Update x1.200", "End"},
                     false},
        SequenceCase{"ZeroNegativeAndNonNumbersAreSkipped",
                     {{Phase::Begin, 1}, {Phase::Update, 0}, {Phase::Update, -1.5}, {Phase::Update, NOT_A_NUMBER},
                      {Phase::Update, 1.5}, {Phase::End, 0}},
                     {"Begin", "Update x1.500", "End"},
                     false},
        SequenceCase{"ABeginWithoutASpreadCountsFromOne",
                     {{Phase::Begin, 0}, {Phase::Update, 2}},
                     {"Begin", "Update x2.000"},
                     true},
        SequenceCase{"AnEndWithoutAPinchIsDropped", {{Phase::End, 1.3}}, {}, false}),
    [](const ::testing::TestParamInfo<SequenceCase>& pInfo) { return std::string(pInfo.param.name); });

TEST(TouchpadPinchTranslatorTest, EventsSitAtThePointerInFramePixels) {
    TouchpadPinchTranslator translator;
    // A 1080 x 1920 phone in a 660 x 960 window: bars of 60 points, two frame pixels a point.
    translator.SetViewport(FrameViewport({660, 960}, {660, 960}, {1080, 1920}));
    std::vector<InputEvent> events;
    translator.Translate({Phase::Begin, {60, 0}, 1, 5}, events);
    translator.Translate({Phase::Update, {330, 480}, 1.25, 6}, events);
    // The scale is still 1.25, so no extra step comes before the end and the count stays at three.
    translator.Translate({Phase::End, {600, 960}, 1.25, 7}, events);
    ASSERT_EQ(events.size(), 3u);
    // Less the left bar and times two: (60 - 60) * 2 = 0, (330 - 60) * 2 = 540 and (600 - 60) * 2
    // = 1080. There is no bar above, so 480 becomes 960.
    const Vector2 expected[] = {{0, 0}, {540, 960}, {1080, 1920}};
    for (size_t i = 0; i < events.size(); ++i) {
        EXPECT_NEAR(events[i].position.x, expected[i].x, 0.01f) << i;
        EXPECT_NEAR(events[i].position.y, expected[i].y, 0.01f) << i;
        EXPECT_EQ(events[i].timestamp, 5 + i);
    }
}

TEST(TouchpadPinchTranslatorTest, AnAbandonedPinchEndsWhereThePointerWasLast) {
    TouchpadPinchTranslator translator;
    translator.SetViewport(FrameViewport({540, 960}, {540, 960}, {1080, 1920}));
    std::vector<InputEvent> events;
    // No pinch is open yet, so there is nothing to end.
    translator.Abandon(1, events);
    EXPECT_TRUE(events.empty());
    translator.Translate({Phase::Begin, {100, 200}, 1, 2}, events);
    translator.Translate({Phase::Update, {110, 210}, 1.5, 3}, events);
    // Abandon is given a time but no position, so the end has to use the last update's: at two
    // frame pixels a point, (110, 210) becomes (220, 420).
    translator.Abandon(4, events);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[2].type, InputEventType::PinchEnd);
    EXPECT_NEAR(events[2].position.x, 220, 0.01f);
    EXPECT_NEAR(events[2].position.y, 420, 0.01f);
    EXPECT_FALSE(translator.IsPinching());
    // The real end arriving late is no second end.
    translator.Translate({Phase::End, {110, 210}, 1.5, 5}, events);
    EXPECT_EQ(events.size(), 3u);
}

}  // namespace
}  // namespace engine

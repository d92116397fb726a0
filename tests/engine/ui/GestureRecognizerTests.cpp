/*
 * Drives a pan and a pinch recogniser with simulated touch, mouse, wheel and touchpad input and
 * checks the exact run of state callbacks they send. Listeners turn each callback into a line of
 * text holding the state and the change it reports. A test registers the recognisers it needs with
 * GestureSystem, queues input, runs a frame so that the input is processed, then compares the
 * lines gathered. Frame boundaries matter: deltas and multipliers are measured from one frame to
 * the next, so merging or splitting frames changes the expected lines.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/GestureSystem.h"
#include "engine/ui/PanGestureRecognizer.h"
#include "engine/ui/ScaleGestureRecognizer.h"
#include "harness/UiHarness.h"

namespace engine {
namespace {

// Every callback as "State dx,dy" for a pan or "State xMultiplier" for a scale.
class GestureRecognizerTest : public ::testing::Test {
protected:
    // Attaches the listeners but leaves registration to each test, since registered recognisers
    // can affect one another: a pan that has begun makes a pinch fail unless the two are allowed
    // to run together.
    void SetUp() override {
        ui.CreateCanvas();
        pan.SetMinimumNumberOfTouchesToTrack(1);
        pan.SetMaximumNumberOfTouchesToTrack(3);
        // The casts cut fractions off towards zero, so the log holds whole numbers: 10.4 reads as
        // 10 and -20.7 as -20.
        pan.AddStateUpdated([this](GestureRecognizer& pGesture) {
            panLog.push_back(std::string(GestureStateName(pGesture.State())) + " " +
                             std::to_string(static_cast<int>(pGesture.DeltaX())) + "," +
                             std::to_string(static_cast<int>(pGesture.DeltaY())));
        });
        // The listener is handed the base type, so the multiplier is read from the captured scale
        // recogniser. Three decimals keep rounding noise in the ratios out of the comparison.
        scale.AddStateUpdated([this](GestureRecognizer& pGesture) {
            char multiplier[32];
            std::snprintf(multiplier, sizeof multiplier, "%.3f", scale.ScaleMultiplier());
            scaleLog.push_back(std::string(GestureStateName(pGesture.State())) + " " + multiplier);
        });
    }

    // Hands over the log and leaves it empty, so each expectation covers just the callbacks since
    // the previous take.
    std::vector<std::string> TakePan() { return std::exchange(panLog, {}); }
    std::vector<std::string> TakeScale() { return std::exchange(scaleLog, {}); }

    // Members are destroyed in reverse order: the logs first, then the recognisers, and the
    // harness last.
    UiHarness ui;
    PanGestureRecognizer pan;
    ScaleGestureRecognizer scale;
    std::vector<std::string> panLog;
    std::vector<std::string> scaleLog;
};

using Lines = std::vector<std::string>;

TEST_F(GestureRecognizerTest, PanStartsPastTheThresholdAndReportsEachUpdatesDelta) {
    GestureSystem::AddGesture(pan);
    ui.TouchDown(0, {100, 100});
    ui.RunFrame();
    ui.TouchMove(0, {110, 100});  // 10 px: under the 16 px threshold (0.1 units)
    ui.RunFrame();
    EXPECT_EQ(TakePan(), Lines{});
    EXPECT_EQ(pan.State(), GestureState::Possible);
    // The finger is now about 20.6 from where it went down (20 across, 5 in y), past the
    // threshold. The delta is still the step since the last frame, 10,5, not the whole 20,5. Began
    // and Executing arrive together with the same delta, so a listener that added up both would
    // count the first step twice.
    ui.TouchMove(0, {120, 105});
    ui.RunFrame();
    EXPECT_EQ(TakePan(), (Lines{"Began 10,5", "Executing 10,5"}));
    ui.RunFrame();  // no motion, no callback
    ui.TouchMove(0, {150, 85});
    ui.RunFrame();
    EXPECT_EQ(TakePan(), (Lines{"Executing 30,-20"}));
    ui.TouchUp(0, {150, 85});
    ui.RunFrame();
    EXPECT_EQ(TakePan(), (Lines{"Ended 0,0"}));
    ui.RunFrame();
    EXPECT_EQ(pan.State(), GestureState::Possible);
}

TEST_F(GestureRecognizerTest, PanFollowsTheCentreOfUpToThreeFingers) {
    GestureSystem::AddGesture(pan);
    ui.TouchDown(0, {100, 100});
    ui.TouchDown(1, {300, 100});
    ui.RunFrame();
    // Both fingers move 40, so their centre goes from (200, 100) to (240, 100).
    ui.TouchMove(0, {140, 100});
    ui.TouchMove(1, {340, 100});
    ui.RunFrame();
    EXPECT_EQ(TakePan(), (Lines{"Began 40,0", "Executing 40,0"}));
    // A third finger moves the centre but is no motion of the pan.
    ui.TouchDown(2, {500, 700});
    ui.RunFrame();
    EXPECT_EQ(TakePan(), Lines{});
    // One finger of three moving by 30 shifts the centre by a third of that, 10 each way.
    ui.TouchMove(2, {530, 730});
    ui.RunFrame();
    EXPECT_EQ(TakePan(), (Lines{"Executing 10,10"}));
    EXPECT_TRUE(pan.TrackedTouchCountIsWithinBounds());
    // A fourth is out of range: the pan ends.
    ui.TouchDown(3, {900, 900});
    ui.RunFrame();
    EXPECT_FALSE(pan.TrackedTouchCountIsWithinBounds());
    EXPECT_EQ(TakePan(), (Lines{"Ended 0,0"}));
}

TEST_F(GestureRecognizerTest, MouseDragIsAOneFingerPan) {
    GestureSystem::AddGesture(pan);
    ui.PointerDown({500, 500});
    ui.RunFrame();
    ui.PointerMove({500, 540});
    ui.RunFrame();
    ui.PointerUp({500, 540});
    ui.RunFrame();
    EXPECT_EQ(TakePan(), (Lines{"Began 0,40", "Executing 0,40", "Ended 0,0"}));
}

// Each multiplier compares the spread with that of the frame before, not with the start. Their
// product gives the whole change: 1.1 * 1.1 * 0.5 = 0.605, which is 121 / 200. The closing
// callback carries a neutral 1.
TEST_F(GestureRecognizerTest, PinchMultipliersCompound) {
    GestureSystem::AddGesture(scale);
    ui.TouchDown(0, {400, 500});
    ui.TouchDown(1, {600, 500});
    ui.RunFrame();
    ui.TouchMove(1, {620, 500});  // 200 -> 220
    ui.RunFrame();
    ui.TouchMove(0, {378, 500});  // 220 -> 242
    ui.RunFrame();
    ui.TouchMove(0, {499, 500});  // 242 -> 121
    ui.RunFrame();
    ui.TouchUp(1, {620, 500});
    ui.RunFrame();
    EXPECT_EQ(TakeScale(), (Lines{"Began 1.100", "Executing 1.100", "Executing 1.100", "Executing 0.500", "Ended 1.000"}));
}

TEST_F(GestureRecognizerTest, OneFingerIsNoPinch) {
    GestureSystem::AddGesture(scale);
    ui.TouchDown(0, {400, 500});
    ui.RunFrame();
    ui.TouchMove(0, {800, 500});
    ui.RunFrame();
    EXPECT_EQ(TakeScale(), Lines{});
    EXPECT_FALSE(scale.TrackedTouchCountIsWithinBounds());
}

// Wheel steps act as powers of 1.1: two steps give 1.1 * 1.1 = 1.21, and one step back gives 1 /
// 1.1 = 0.909. There are no fingers to lift, so the pinch ends by itself once the ctrl wheel
// stops.
TEST_F(GestureRecognizerTest, CtrlWheelIsAPinchOnADesktop) {
    GestureSystem::AddGesture(scale);
    ui.Wheel({500, 500}, {0, 2}, {.ctrl = true});
    ui.RunFrame();
    ui.Wheel({500, 500}, {0, -1}, {.ctrl = true});
    ui.RunFrame();
    ui.RunFrame();
    ui.Wheel({500, 500}, {0, 3});  // no ctrl: a scroll, not a pinch
    ui.RunFrame();
    EXPECT_EQ(TakeScale(), (Lines{"Began 1.210", "Executing 1.210", "Executing 0.909", "Ended 1.000"}));
    // It scales about the pointer.
    EXPECT_EQ(scale.FocusPosition(), (Vector2{500, 500}));
}

TEST_F(GestureRecognizerTest, TouchpadPinchIsAPinchAboutThePointerWhileItsFingersAreDown) {
    GestureSystem::AddGesture(pan);
    GestureSystem::AddGesture(scale);
    // Points are given in canvas space and converted to the frame space that events carry. The
    // default scale of 1 suits begin and end, which change no size.
    auto pinch = [this](InputEventType pType, Vector2 pCanvasPoint, float pScale = 1) {
        InputEvent event;
        event.type = pType;
        event.position = ui.CanvasToFrame(pCanvasPoint);
        event.scale = pScale;
        ui.Queue(event);
    };
    pinch(InputEventType::PinchBegin, {300, 700});
    ui.RunFrame();
    EXPECT_EQ(TakeScale(), Lines{});
    pinch(InputEventType::PinchUpdate, {300, 700}, 1.25f);
    ui.RunFrame();
    EXPECT_EQ(TakeScale(), (Lines{"Began 1.250", "Executing 1.250"}));
    EXPECT_EQ(scale.FocusPosition(), (Vector2{300, 700}));
    // Fingers held still: the pinch goes on without a word until they lift.
    ui.RunFrames(3);
    EXPECT_EQ(TakeScale(), Lines{});
    EXPECT_EQ(scale.State(), GestureState::Executing);
    // Two steps in one frame are one.
    pinch(InputEventType::PinchUpdate, {320, 690}, 1.1f);
    pinch(InputEventType::PinchUpdate, {320, 690}, 0.5f);
    ui.RunFrame();
    // The factors multiply, 1.1 * 0.5 = 0.55, into a single callback.
    EXPECT_EQ(TakeScale(), (Lines{"Executing 0.550"}));
    EXPECT_EQ(scale.FocusPosition(), (Vector2{320, 690}));
    pinch(InputEventType::PinchEnd, {320, 690});
    ui.RunFrame();
    EXPECT_EQ(TakeScale(), (Lines{"Ended 1.000"}));
    ui.RunFrame();
    EXPECT_EQ(scale.State(), GestureState::Possible);
    // A pinch is no pan.
    EXPECT_EQ(TakePan(), Lines{});
}

// The three events are queued before a frame runs, so the pinch is already over when first
// processed, yet its factor must still be reported. The log is read after two frames, which leaves
// open in which of them the end arrives.
TEST_F(GestureRecognizerTest, ATouchpadPinchBegunAndEndedInOneFrameStillScales) {
    GestureSystem::AddGesture(scale);
    for (const auto& [type, factor] : {std::pair{InputEventType::PinchBegin, 1.0f}, {InputEventType::PinchUpdate, 0.8f},
                                       {InputEventType::PinchEnd, 1.0f}}) {
        InputEvent event;
        event.type = type;
        event.position = ui.CanvasToFrame({500, 500});
        event.scale = factor;
        ui.Queue(event);
    }
    ui.RunFrame();
    ui.RunFrame();
    EXPECT_EQ(TakeScale(), (Lines{"Began 0.800", "Executing 0.800", "Ended 1.000"}));
}

TEST_F(GestureRecognizerTest, PanAndPinchRunTogetherOnlyWhenAllowed) {
    const struct {
        bool allowed;
        Lines pan;
        Lines scale;
    } cases[] = {
        {true, {"Began 20,0", "Executing 20,0", "Executing 20,0"}, {"Began 1.400", "Executing 1.400", "Executing 1.286"}},
        // The pan is updated first, so it wins; the pinch fails and waits for the fingers to lift.
        {false, {"Began 20,0", "Executing 20,0", "Executing 20,0"}, {"Failed 1.400"}},
    };
    for (const auto& together : cases) {
        SCOPED_TRACE(together.allowed);
        // New recognisers for each pass, so that the permission granted in the first case does not
        // carry over to the second.
        PanGestureRecognizer localPan;
        ScaleGestureRecognizer localScale;
        Lines panSeen;
        Lines scaleSeen;
        localPan.SetMaximumNumberOfTouchesToTrack(3);
        localPan.AddStateUpdated([&panSeen](GestureRecognizer& pGesture) {
            panSeen.push_back(std::string(GestureStateName(pGesture.State())) + " " +
                              std::to_string(static_cast<int>(pGesture.DeltaX())) + "," +
                              std::to_string(static_cast<int>(pGesture.DeltaY())));
        });
        localScale.AddStateUpdated([&scaleSeen, &localScale](GestureRecognizer& pGesture) {
            char multiplier[32];
            std::snprintf(multiplier, sizeof multiplier, "%.3f", localScale.ScaleMultiplier());
            scaleSeen.push_back(std::string(GestureStateName(pGesture.State())) + " " + multiplier);
        });
        // Permission is given on the pinch alone, naming the pan, and that is enough for both to
        // run.
        if (together.allowed) {
            localScale.AllowSimultaneousExecution(localPan);
        }
        GestureSystem::AddGesture(localPan);
        GestureSystem::AddGesture(localScale);
        // Fingers 100 apart; the right one moves 40 each frame: the centre moves 20, the spread grows.
        ui.TouchDown(0, {400, 500});
        ui.TouchDown(1, {500, 500});
        ui.RunFrame();
        // The centre goes from 450 to 470, past the pan's threshold, and the spread from 100 to
        // 140, a factor of 1.4. Both gestures could therefore begin in the same frame, which is
        // what makes them compete. The next move gives 180 / 140 = 1.286.
        ui.TouchMove(1, {540, 500});
        ui.RunFrame();
        ui.TouchMove(1, {580, 500});
        ui.RunFrame();
        // Compared before the fingers lift, so no Ended line appears in the expected lists.
        EXPECT_EQ(panSeen, together.pan);
        EXPECT_EQ(scaleSeen, together.scale);
        ui.TouchUp(0, {400, 500});
        ui.TouchUp(1, {580, 500});
        ui.RunFrame();
        ui.RunFrame();
        GestureSystem::RemoveGesture(localPan);
        GestureSystem::RemoveGesture(localScale);
        // Holds in both cases: a pinch that failed is ready again too.
        EXPECT_EQ(localScale.State(), GestureState::Possible);
    }
}

// The fixture's own listener stays attached during the first drag. Its filled log proves that the
// pan was recognised, so the zero count is due to the removed callback and not to a drag that went
// unnoticed. Taking that log also empties it for the second drag, where the whole recogniser is
// gone.
TEST_F(GestureRecognizerTest, RemovedCallbacksAndRecognisersHearNothing) {
    GestureSystem::AddGesture(pan);
    int calls = 0;
    const auto id = pan.AddStateUpdated([&calls](GestureRecognizer&) { ++calls; });
    pan.RemoveStateUpdated(id);
    ui.Drag({100, 100}, {300, 100}, 2);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(TakePan().empty());
    GestureSystem::RemoveGesture(pan);
    ui.Drag({100, 100}, {300, 100}, 2);
    EXPECT_EQ(TakePan(), Lines{});
}

}  // namespace
}  // namespace engine

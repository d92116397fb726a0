/*
 * Steps an Animator through UiHarness frames of chosen length and checks the scale of its object:
 * the click pulse, reduced motion, the return to rest, ignored triggers and a custom tween.
 * SetTrigger only makes a request. The next frame takes it without moving anything, and the frames
 * after that advance the tween.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Animator.h"
#include "engine/platform/DesktopSettings.h"
#include "harness/UiHarness.h"

namespace engine {
namespace {

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        object = GameObject::Create("Button");
        animator = object->AddComponent<Animator>();
        ui.RunFrame();
    }

    float ScaleX() const { return object->Transform().LocalScale().x; }

    UiHarness ui;
    GameObject* object = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, ClickTriggerPulsesAndComesBackToRest) {
    animator->SetTrigger(Animator::CLICK_TRIGGER);
    ui.RunFrame();  // the trigger is taken; the tween starts
    EXPECT_TRUE(animator->IsPlaying());
    EXPECT_EQ(animator->PlayingTrigger(), Animator::CLICK_TRIGGER);
    std::vector<float> scales;
    // scales[i] is taken after (i + 1) * 0.015 s, so index 3 is the peak at 0.06 s and index 7 the
    // end at 0.12 s. The ninth frame allows for rounding in the summed times.
    for (int i = 0; i < 9; ++i) {
        ui.RunFrame(0.015);
        scales.push_back(ScaleX());
    }
    // 0.015 s frames: the peak (1.1) at 0.06 s, back to 1 at 0.12 s.
    EXPECT_NEAR(scales[3], 1.1f, 1e-5f);
    EXPECT_LT(scales[0], scales[1]);
    EXPECT_GT(scales[5], scales[6]);
    EXPECT_NEAR(scales[7], 1, 1e-4f);
    EXPECT_FLOAT_EQ(scales[8], 1);
    EXPECT_FALSE(animator->IsPlaying());
}

TEST_F(AnimatorTest, WithReducedMotionATweenEndsWhereItWouldEndAtOnce) {
    DesktopSettings::Apply({.reducedMotion = true});
    animator->SetTween({"Grow", 0.5f, {2, 2, 1}, false});
    animator->SetTrigger(Animator::CLICK_TRIGGER);
    ui.RunFrame();
    ui.RunFrame(0.015);
    // The pulse goes there and back: nothing to see.
    EXPECT_FLOAT_EQ(ScaleX(), 1);
    EXPECT_FALSE(animator->IsPlaying());
    animator->SetTrigger("Grow");
    ui.RunFrame();
    // One frame of 0.015 s is enough although the tween lasts 0.5 s.
    ui.RunFrame(0.015);
    EXPECT_FLOAT_EQ(ScaleX(), 2);
    EXPECT_FALSE(animator->IsPlaying());
    // The settings are global, so the defaults are put back for the tests that follow.
    DesktopSettings::Apply({});
}

TEST_F(AnimatorTest, DefaultTriggerEasesBackFromWhereverThePulseWas) {
    animator->SetTrigger(Animator::CLICK_TRIGGER);
    ui.RunFrame();
    // Stops at 0.045 s, while the pulse is still growing.
    ui.RunFrames(3, 0.015);
    const float mid = ScaleX();
    EXPECT_GT(mid, 1.05f);
    animator->SetTrigger(Animator::DEFAULT_TRIGGER);
    ui.RunFrame(0.015);
    EXPECT_FLOAT_EQ(ScaleX(), mid);
    ui.RunFrames(2, 0.015);
    EXPECT_GT(ScaleX(), 1);
    EXPECT_LT(ScaleX(), mid);
    ui.RunFrames(3, 0.015);
    EXPECT_FLOAT_EQ(ScaleX(), 1);
    EXPECT_FALSE(animator->IsPlaying());
}

TEST_F(AnimatorTest, UnknownAndResetTriggersMoveNothing) {
    LogCapture log;
    animator->SetTrigger("JumpTrigger");
    EXPECT_TRUE(log.Contains("no tween for trigger JumpTrigger", LogLevel::Warning));
    animator->SetTrigger(Animator::CLICK_TRIGGER);
    // No frame has run since SetTrigger, so the request is withdrawn before it is taken.
    animator->ResetTrigger(Animator::CLICK_TRIGGER);
    ui.RunFrames(5);
    EXPECT_FALSE(animator->IsPlaying());
    EXPECT_EQ(ScaleX(), 1);
}

TEST_F(AnimatorTest, CustomTweenStaysAtItsTarget) {
    animator->SetTween({"GrowTrigger", 0.1f, {2, 2, 1}, false});
    animator->SetTrigger("GrowTrigger");
    ui.RunFrame();
    // Runs for 0.2 s, twice the tween's length, to show that the scale does not return to 1.
    ui.RunFrames(10, 0.02);
    EXPECT_FLOAT_EQ(ScaleX(), 2);
    EXPECT_FLOAT_EQ(object->Transform().LocalScale().z, 1);
}

}  // namespace
}  // namespace engine

/*
 * Drives the tutorial closer with mouse and touch input and checks that the hint stays visible
 * while the press lasts and goes inactive after the release.
 */
#include <gtest/gtest.h>

#include "shell/widgets/backgroundTutorial.h"
#include "WidgetTestScreen.h"

namespace figurio {
namespace {

class BackgroundTutorialTest : public ::testing::Test {
protected:
    void SetUp() override {
        canvas = ui.CreateCanvas();
        hint = testing::FullScreenObject(*canvas, "Hint");
        // Hint and closer are separate objects, so hiding the hint leaves the closer active.
        testing::FullScreenObject(*canvas, "Closer")->AddComponent<backgroundTutorial>()->SetTutorialCanvas(hint);
        ui.RunFrame();
    }

    engine::UiHarness ui;
    engine::Canvas* canvas = nullptr;
    engine::GameObject* hint = nullptr;
};

TEST_F(BackgroundTutorialTest, HidesTheHintWhenTheMouseIsReleased) {
    ui.PointerDown({300, 900});
    ui.RunFrame();
    ui.PointerMove({400, 800});
    ui.RunFrame();
    EXPECT_TRUE(hint->ActiveSelf());
    ui.PointerUp({400, 800});
    ui.RunFrame();
    EXPECT_FALSE(hint->ActiveSelf());
}

TEST_F(BackgroundTutorialTest, HidesTheHintWhenTheFirstFingerIsLifted) {
    // The finger id is 7, so the first finger down need not have id 0.
    ui.TouchDown(7, {500, 500});
    ui.RunFrames(3);
    EXPECT_TRUE(hint->ActiveSelf());
    ui.TouchUp(7, {500, 500});
    ui.RunFrame();
    EXPECT_FALSE(hint->ActiveSelf());
}

}  // namespace
}  // namespace figurio

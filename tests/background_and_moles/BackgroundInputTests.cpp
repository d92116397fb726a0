/*
 * Drives the background input with simulated touches and wheel steps and checks how the picture
 * moves, scales and is saved. The fixture builds a canvas with a full-screen picture, attaches the
 * input component to an object of its own, and hands it a recorder in place of the real panel.
 * Events sent to the harness take effect over the frames that are run after them, so each test
 * queues input, runs frames and then reads the picture's transform and the save count.
 */
#include "background_and_moles/BackgroundInput.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GestureSystem.h"
#include "harness/UiHarness.h"

namespace figurio {
namespace {

using engine::Vector2;
using engine::Vector3;

// The background panel as the gestures see it: whether a custom picture is shown, and how
// often the placement was written into the doll.
struct PlacementRecorder final : BackgroundPlacementTarget {
    bool custom = true;
    int saves = 0;
    bool UsingCustomBackground() const override { return custom; }
    void SaveCustomBackgroundValues() override { ++saves; }
};

class BackgroundInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Canvas* canvas = ui.CreateCanvas();
        picture = engine::UiHarness::CreateRect("Background", &canvas->GetGameObject(), {0, 0, 1080, 1920});
        input = engine::GameObject::Create("BackgroundPanel")->AddComponent<BackgroundInput>();
        // The picture, the panel and the permission are all set before the gestures are created,
        // so the recognizers start with a complete component.
        input->SetBackgroundImageObject(picture);
        input->SetPanel(&panel);
        input->SetAcceptInput(true);
        input->CreateGestures();
    }

    Vector3 World() const { return picture->Transform().Position(); }
    Vector3 Scale() const { return picture->Transform().LocalScale(); }

    // Puts the fingers down 40 pixels apart, moves them together in five equal steps with a frame
    // after each, and lifts them at the end point. Every finger travels the same way, so the
    // distance between them stays constant and the swipe contains no pinch.
    void Swipe(Vector2 pFrom, Vector2 pBy, int pFingers = 1) {
        for (int f = 0; f < pFingers; ++f) {
            ui.TouchDown(f, {pFrom.x + 40.0f * f, pFrom.y});
        }
        ui.RunFrame();
        for (int step = 1; step <= 5; ++step) {
            for (int f = 0; f < pFingers; ++f) {
                ui.TouchMove(f, {pFrom.x + 40.0f * f + pBy.x * step / 5, pFrom.y + pBy.y * step / 5});
            }
            ui.RunFrame();
        }
        for (int f = 0; f < pFingers; ++f) {
            ui.TouchUp(f, {pFrom.x + 40.0f * f + pBy.x, pFrom.y + pBy.y});
        }
        ui.RunFrame();
    }

    engine::UiHarness ui;
    engine::GameObject* picture = nullptr;
    BackgroundInput* input = nullptr;
    PlacementRecorder panel;
};

TEST_F(BackgroundInputTest, AFingerMoves175PixelsPerWorldUnitWithOneToThreeFingers) {
    for (int fingers : {1, 2, 3}) {
        SCOPED_TRACE(std::to_string(fingers) + " fingers");
        const Vector3 before = World();
        const int savesBefore = panel.saves;
        Swipe({300, 600}, {175, -350}, fingers);
        // At 175 pixels per unit, 175 pixels give 1 unit and -350 give -2. The result must not
        // depend on the number of fingers.
        EXPECT_NEAR(World().x - before.x, 1.0f, 1e-3f);
        EXPECT_NEAR(World().y - before.y, -2.0f, 1e-3f);
        // Each step is written into the doll, and the end once more.
        EXPECT_GE(panel.saves - savesBefore, 2);
    }
}

TEST_F(BackgroundInputTest, PinchStepsCompoundWithoutLimit) {
    // Two steps of the desktop's pinch (ctrl + wheel), 1.1 each.
    ui.Wheel({540, 960}, {0, 1}, {.ctrl = true});
    ui.RunFrame();
    ui.Wheel({540, 960}, {0, 1}, {.ctrl = true});
    ui.RunFrame();
    // The steps multiply: 1.1 * 1.1 = 1.21, where adding them would give 1.2. All three axes scale
    // alike.
    EXPECT_NEAR(Scale().x, 1.21f, 1e-4f);
    EXPECT_NEAR(Scale().y, 1.21f, 1e-4f);
    EXPECT_NEAR(Scale().z, 1.21f, 1e-4f);
    for (int i = 0; i < 40; ++i) {
        ui.Wheel({540, 960}, {0, -1}, {.ctrl = true});
        ui.RunFrame();
    }
    // Going from 1.21 to below 0.05 in 40 steps takes a factor of about 0.92 or less per step, so
    // a lower limit on the scale would show here.
    EXPECT_LT(Scale().x, 0.05f);
}

TEST_F(BackgroundInputTest, NothingMovesOrIsStoredWhenInputIsRefusedOrNoPictureIsShown) {
    struct Case {
        const char* name;
        bool accept;
        bool custom;
    };
    // Accepted input and a custom picture are both required, so each case lacks at least one of
    // them. The other tests cover the case where both hold.
    for (const Case& c : {Case{"input refused", false, true}, Case{"a listed background", true, false},
                          Case{"both", false, false}}) {
        SCOPED_TRACE(c.name);
        input->SetAcceptInput(c.accept);
        panel.custom = c.custom;
        panel.saves = 0;
        const Vector3 before = World();
        Swipe({300, 600}, {200, 100});
        ui.Wheel({540, 960}, {0, 2}, {.ctrl = true});
        ui.RunFrame();
        EXPECT_EQ(World().x, before.x);
        EXPECT_EQ(World().y, before.y);
        // Exact comparison is right here, because a refused gesture must leave the transform
        // untouched, not merely close to its old value.
        EXPECT_EQ(Scale().x, 1.0f);
        EXPECT_EQ(panel.saves, 0);
    }
}

TEST_F(BackgroundInputTest, EndedGesturesLeaveTheGestureSystemAndCreatingAgainReplacesThem) {
    ASSERT_EQ(engine::GestureSystem::Recognizers().size(), 2u);
    // The count has to stay at two. Recognizers left over from SetUp would make it four, and one
    // swipe would then be handled twice.
    input->CreateGestures();
    EXPECT_EQ(engine::GestureSystem::Recognizers().size(), 2u);
    input->EndGestures();
    EXPECT_TRUE(engine::GestureSystem::Recognizers().empty());
    EXPECT_EQ(input->PanGesture(), nullptr);
    const Vector3 before = World();
    // The component still accepts input and a custom picture is shown, so only the removed
    // recognizers can keep this swipe from moving it.
    Swipe({300, 600}, {200, 100});
    EXPECT_EQ(World().x, before.x);
    EXPECT_EQ(panel.saves, 0);
}

}  // namespace
}  // namespace figurio

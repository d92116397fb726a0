/*
 * Drives one button with simulated pointer input and checks its look, its tint and sprite, and the
 * calls to its click listeners. The fixture places the button on a canvas and adds a listener that
 * counts clicks. Pointer events are queued in the harness and take effect in RunFrame(), so a test
 * queues, runs a frame and then reads the state; ui.Click() needs no further frame before its
 * result is checked.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "harness/UiHarness.h"

namespace engine {
namespace {

class ButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        canvas = ui.CreateCanvas();
        GameObject* object = UiHarness::CreateRect("Button", &canvas->GetGameObject(), {100, 100, 200, 100});
        image = object->AddComponent<Image>();
        button = object->AddComponent<Button>();
        // Added before any listener of a test, so it runs first in each click.
        button->OnClick().AddListener([this] { ++clicks; });
        ui.RunFrame();
    }

    UiHarness ui;
    Canvas* canvas = nullptr;
    Image* image = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};

// One input and the state expected after its frame. Disable and Enable do not read position, and
// clicks is the running total within the case, not the number added by the step.
struct ButtonStep {
    enum Kind { Down, Move, Up, Disable, Enable } kind;
    Vector2 position;
    Button::Look look;
    int clicks;
};

struct ButtonCase {
    const char* name;
    std::vector<ButtonStep> steps;
};

// The button covers x 100 to 300 and y 100 to 200, so (150, 150) is on it and (600, 600) is off.
// The pressed look lasts as long as the hold, even off the button, while the click depends on
// where the release happens. Switching the button off during a hold loses the click for good:
// enabling it later brings back the normal look and the count stays 0.
TEST_F(ButtonTest, LooksAndClicksFrameByFrame) {
    using L = Button::Look;
    const ButtonCase cases[] = {
        {"click", {{ButtonStep::Down, {150, 150}, L::Pressed, 0}, {ButtonStep::Up, {150, 150}, L::Normal, 1}}},
        {"slide off and release", {{ButtonStep::Down, {150, 150}, L::Pressed, 0},
                                   {ButtonStep::Move, {600, 600}, L::Pressed, 0},
                                   {ButtonStep::Up, {600, 600}, L::Normal, 0}}},
        {"slide off and back", {{ButtonStep::Down, {150, 150}, L::Pressed, 0},
                                {ButtonStep::Move, {600, 600}, L::Pressed, 0},
                                {ButtonStep::Move, {160, 160}, L::Pressed, 0},
                                {ButtonStep::Up, {160, 160}, L::Normal, 1}}},
        {"not interactable", {{ButtonStep::Disable, {}, L::Disabled, 0},
                              {ButtonStep::Down, {150, 150}, L::Disabled, 0},
                              {ButtonStep::Up, {150, 150}, L::Disabled, 0},
                              {ButtonStep::Enable, {}, L::Normal, 0}}},
        {"switched off while held", {{ButtonStep::Down, {150, 150}, L::Pressed, 0},
                                     {ButtonStep::Disable, {}, L::Disabled, 0},
                                     {ButtonStep::Up, {150, 150}, L::Disabled, 0},
                                     {ButtonStep::Enable, {}, L::Normal, 0}}},
    };
    // All cases use the same button, so each one has to end with the pointer up and the button
    // interactable, or the next would start in the wrong look.
    for (const ButtonCase& buttonCase : cases) {
        SCOPED_TRACE(buttonCase.name);
        clicks = 0;
        int frame = 0;
        for (const ButtonStep& step : buttonCase.steps) {
            SCOPED_TRACE(frame++);
            switch (step.kind) {
                case ButtonStep::Down: ui.PointerDown(step.position); break;
                case ButtonStep::Move: ui.PointerMove(step.position); break;
                case ButtonStep::Up: ui.PointerUp(step.position); break;
                case ButtonStep::Disable: button->SetInteractable(false); break;
                case ButtonStep::Enable: button->SetInteractable(true); break;
            }
            ui.RunFrame();
            EXPECT_EQ(button->CurrentLook(), step.look);
            EXPECT_EQ(clicks, step.clicks);
        }
    }
}

TEST_F(ButtonTest, LooksTintTheTargetGraphicWithoutTouchingItsColour) {
    image->SetColor({1, 0, 0, 1});
    button->SetPressedColor({0.5f, 0.5f, 0.5f, 1});
    ui.PointerDown({150, 150});
    ui.RunFrame();
    EXPECT_EQ(image->GetColor(), (Color{1, 0, 0, 1}));
    // The tint is multiplied in channel by channel: red 1 * 0.5 = 0.5, green and blue 0 * 0.5 = 0.
    // The image's own colour stays as set.
    EXPECT_EQ(image->DrawColor(), (Color{0.5f, 0, 0, 1}));
    ui.PointerUp({150, 150});
    ui.RunFrame();
    EXPECT_EQ(image->DrawColor(), (Color{1, 0, 0, 1}));
    button->SetDisabledColor({1, 1, 1, 0.25f});
    button->SetInteractable(false);
    // No frame has run since SetInteractable(), so the disabled tint has to apply at once; alpha
    // is 1 * 0.25.
    EXPECT_EQ(image->DrawColor(), (Color{1, 0, 0, 0.25f}));
}

TEST_F(ButtonTest, PressedSpriteIsSwappedInWhileHeld) {
    auto normal = Sprite::FromTexture(std::make_shared<Texture>(1, 1), "normal");
    auto pressed = Sprite::FromTexture(std::make_shared<Texture>(1, 1), "pressed");
    image->SetSprite(normal);
    button->SetPressedSprite(pressed);
    ui.PointerDown({150, 150});
    ui.RunFrame();
    // Unlike the tint, the swap shows in the image's own sprite, so the normal one has to be put
    // back on release.
    EXPECT_EQ(image->GetSprite(), pressed);
    ui.PointerUp({150, 150});
    ui.RunFrame();
    EXPECT_EQ(image->GetSprite(), normal);
}

TEST_F(ButtonTest, ListenersAreCalledInOrderAndCanBeRemoved) {
    std::vector<int> calls;
    // Takes the fixture's click counter away too, leaving the test's own listeners.
    button->OnClick().RemoveAllListeners();
    button->OnClick().AddListener([&calls] { calls.push_back(1); });
    const auto second = button->OnClick().AddListener([&calls] { calls.push_back(2); });
    // A listener that adds another: the new one is called from the next click on.
    button->OnClick().AddListener([&calls, this] {
        calls.push_back(3);
        if (calls.size() == 3) {
            button->OnClick().AddListener([&calls] { calls.push_back(4); });
        }
    });
    ui.Click({150, 150});
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 3}));
    button->OnClick().RemoveListener(second);
    ui.Click({150, 150});
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 3, 1, 3, 4}));
    button->OnClick().RemoveAllListeners();
    ui.Click({150, 150});
    EXPECT_EQ(calls.size(), 6u);
}

TEST_F(ButtonTest, ClickHandlerMayDestroyItsOwnButton) {
    // The fixture's counter runs before this handler, hence one click. The check afterwards goes
    // through the canvas, since button belongs to the destroyed object.
    button->OnClick().AddListener([this] { Destroy(&button->GetGameObject()); });
    ui.Click({150, 150});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(canvas->GetGameObject().FindChild("Button"), nullptr);
}

}  // namespace
}  // namespace engine

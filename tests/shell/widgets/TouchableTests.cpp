/*
 * Checks that a touchable rectangle laid over a button takes the taps inside its own bounds and
 * lets them through once its raycast target is off.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "shell/widgets/Touchable.h"
#include "WidgetTestScreen.h"

namespace figurio {
namespace {

TEST(TouchableTest, CatchesTapsOverItsRectWithoutDrawing) {
    engine::UiHarness ui;
    engine::Canvas* canvas = ui.CreateCanvas();
    engine::GameObject* buttonObject = engine::UiHarness::CreateRect("Button", &canvas->GetGameObject(), {0, 0, 400, 400});
    buttonObject->AddComponent<engine::Image>();
    int clicks = 0;
    buttonObject->AddComponent<engine::Button>()->OnClick().AddListener([&clicks] { ++clicks; });
    engine::GameObject* blocker = engine::UiHarness::CreateRect("Blocker", &canvas->GetGameObject(), {0, 0, 200, 200});
    Touchable* touchable = blocker->AddComponent<Touchable>();
    ui.RunFrame();

    // The blocker was created after the button under the same parent and covers only its 200 x 200
    // corner, so (300, 300) reaches the button alone.
    ui.Click({100, 100});
    EXPECT_EQ(clicks, 0);
    ui.Click({300, 300});
    EXPECT_EQ(clicks, 1);
    touchable->SetRaycastTarget(false);
    ui.Click({100, 100});
    EXPECT_EQ(clicks, 2);
}

}  // namespace
}  // namespace figurio

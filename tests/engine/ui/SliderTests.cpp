/*
 * Drives a Slider on a 400-unit bar through values inside and outside its range, and checks the
 * stored value and the fill's rect. A frame runs between setting a value and reading the rect, so
 * the layout has caught up with the change.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "harness/UiHarness.h"

namespace engine {
namespace {

// The fill covers the value's share of the bar from the left; values outside 0..1 are clamped.
TEST(SliderTests, TheFillCoversTheValuesShareOfTheBar) {
    UiHarness ui;
    Canvas* canvas = ui.CreateCanvas();
    GameObject* bar = UiHarness::CreateRect("Bar", &canvas->GetGameObject(), {100, 100, 400, 40});
    GameObject* fill = GameObject::Create("Fill", bar);
    fill->Transform().SetAnchorMin({0, 0});
    fill->Transform().SetAnchorMax({0, 1});
    fill->Transform().SetSizeDelta({0, 0});
    Slider* slider = bar->AddComponent<Slider>();
    slider->SetFillRect(&fill->Transform());
    struct Case {
        float value;
        float shown;
        float width;
    };
    // The widths are the shown value times 400: 0.25 gives 100, while 1.7 shows as 1 and gives
    // 400.
    const Case cases[] = {{0.25f, 0.25f, 100}, {1.0f, 1.0f, 400}, {1.7f, 1.0f, 400}, {-0.3f, 0.0f, 0}, {0.5f, 0.5f, 200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        slider->SetValue(c.value);
        ui.RunFrame();
        EXPECT_FLOAT_EQ(slider->Value(), c.shown);
        EXPECT_FLOAT_EQ(fill->Transform().GetRect().width, c.width);
        EXPECT_FLOAT_EQ(fill->Transform().GetRect().height, 40);
    }
}

}  // namespace
}  // namespace engine

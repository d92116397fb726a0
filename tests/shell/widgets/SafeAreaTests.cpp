#include <gtest/gtest.h>

#include "engine/ui/Screen.h"
#include "shell/widgets/SafeArea.h"
#include "WidgetTestScreen.h"

namespace figurio {
namespace {

TEST(SafeAreaTest, DesktopAreaIsTheWholeWindowAndTheFakeAreaIsProportional) {
    engine::UiHarness ui(2436, 1125);
    engine::Canvas* canvas = ui.CreateCanvas();
    engine::GameObject* object = engine::UiHarness::CreateRect("Safe", &canvas->GetGameObject(), {10, 10, 50, 50});
    SafeArea* safeArea = object->AddComponent<SafeArea>();
    safeArea->SetCanvas(canvas);
    SafeArea::fakeSafeArea = true;
    ui.RunFrame();
    // Start puts the flag back and applies the real area.
    EXPECT_FALSE(SafeArea::fakeSafeArea);
    EXPECT_EQ(object->Transform().AnchorMin(), (engine::Vector2{0, 0}));
    EXPECT_EQ(object->Transform().AnchorMax(), (engine::Vector2{1, 1}));

    safeArea->ApplySafeArea(true);
    EXPECT_FLOAT_EQ(object->Transform().AnchorMin().x, 132.0f / 2436);
    EXPECT_FLOAT_EQ(object->Transform().AnchorMin().y, 63.0f / 1125);
    EXPECT_FLOAT_EQ(object->Transform().AnchorMax().x, (132.0f + 2172) / 2436);
    EXPECT_FLOAT_EQ(object->Transform().AnchorMax().y, (63.0f + 1062) / 1125);

    // No per-frame work: switching it off and on later leaves the anchors alone.
    safeArea->SetEnabled(false);
    ui.RunFrame();
    safeArea->SetEnabled(true);
    ui.RunFrame();
    EXPECT_FLOAT_EQ(object->Transform().AnchorMin().x, 132.0f / 2436);
}

}  // namespace
}  // namespace figurio

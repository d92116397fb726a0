#include "editor/EditorLayout.h"

#include <gtest/gtest.h>

#include <string>

#include "editor/EditorTestScene.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"

namespace figurio {
namespace {

using engine::Rect;
using engine::Vector2;
using Placement = EditorLayout::Placement;

bool Inside(const Rect& pInner, const Rect& pOuter) {
    constexpr float SLACK = 0.01f;
    return pInner.x >= pOuter.x - SLACK && pInner.y >= pOuter.y - SLACK &&
           pInner.x + pInner.width <= pOuter.x + pOuter.width + SLACK &&
           pInner.y + pInner.height <= pOuter.y + pOuter.height + SLACK;
}

bool Overlap(const Rect& pA, const Rect& pB) {
    constexpr float SLACK = 0.01f;
    return pA.x + pA.width > pB.x + SLACK && pB.x + pB.width > pA.x + SLACK && pA.y + pA.height > pB.y + SLACK &&
           pB.y + pB.height > pA.y + SLACK;
}

// The canvas an expanding canvas gets on a screen of this size.
Vector2 CanvasFor(int pWidth, int pHeight) {
    const float scale = engine::Canvas::ScaleFactorFor(pWidth, pHeight, 0, true);
    return {static_cast<float>(pWidth) / scale, static_cast<float>(pHeight) / scale};
}

TEST(EditorLayoutTest, APortraitScreenKeepsThePhoneArrangementCentred) {
    // The phone's own screen: exactly the arrangement the screen prefab was drawn in.
    const EditorLayout::Arrangement phone = EditorLayout::Arrange({1080, 1920});
    EXPECT_FALSE(phone.landscape);
    EXPECT_EQ(phone.topBar, (Placement{{0, 0}, {1080, 160}, 1}));
    EXPECT_EQ(phone.stage, (Placement{{0, 160}, {1080, 1080}, 1}));
    EXPECT_EQ(phone.categoryRow, (Placement{{0, 1240}, {920, 180}, 1}));
    EXPECT_EQ(phone.colorButton, (Placement{{930, 1260}, {140, 140}, 1}));
    EXPECT_EQ(phone.panelStrip, (Placement{{0, 1420}, {1080, 500}, 1}));

    // A taller phone gives the strip the extra height; a wider portrait window centres the
    // column, with the top bar across the whole width.
    const EditorLayout::Arrangement tall = EditorLayout::Arrange({1080, 2340});
    EXPECT_EQ(tall.panelStrip, (Placement{{0, 1420}, {1080, 920}, 1}));
    const EditorLayout::Arrangement square = EditorLayout::Arrange({1920, 1920});
    EXPECT_FALSE(square.landscape);
    EXPECT_EQ(square.topBar.size, (Vector2{1920, 160}));
    EXPECT_EQ(square.stage, (Placement{{420, 160}, {1080, 1080}, 1}));
    EXPECT_EQ(square.panelStrip, (Placement{{420, 1420}, {1080, 500}, 1}));
}

TEST(EditorLayoutTest, EveryWindowShapeGetsEveryRegionWholeAndApart) {
    struct Case {
        int width;
        int height;
        bool landscape;
    };
    const Case cases[] = {
        {540, 960, false},   {1080, 1920, false}, {1080, 2340, false}, {1000, 1000, false}, {1280, 1024, true},
        {1280, 800, true},   {1600, 1000, true},  {1920, 1080, true},  {2560, 1440, true},  {3440, 1440, true},
    };
    for (const Case& window : cases) {
        SCOPED_TRACE(std::to_string(window.width) + "x" + std::to_string(window.height));
        const Vector2 canvas = CanvasFor(window.width, window.height);
        const EditorLayout::Arrangement arrangement = EditorLayout::Arrange(canvas);
        EXPECT_EQ(arrangement.landscape, window.landscape);
        const Rect screen{0, 0, canvas.x, canvas.y};
        const Rect regions[] = {arrangement.topBar.Bounds(), arrangement.stage.Bounds(),
                                arrangement.categoryRow.Bounds(), arrangement.colorButton.Bounds(),
                                arrangement.panelStrip.Bounds()};
        for (size_t i = 0; i < std::size(regions); ++i) {
            EXPECT_TRUE(Inside(regions[i], screen)) << "region " << i;
            for (size_t j = i + 1; j < std::size(regions); ++j) {
                EXPECT_FALSE(Overlap(regions[i], regions[j])) << "regions " << i << " and " << j;
            }
        }
        // The stage is never smaller than the phone's, the strip never shorter, and the strip
        // runs to the bottom of the window.
        EXPECT_GE(arrangement.stage.scale, 1.0f);
        EXPECT_GE(arrangement.panelStrip.size.y, EditorLayout::LEAST_STRIP_HEIGHT - 0.01f);
        const Rect strip = arrangement.panelStrip.Bounds();
        EXPECT_NEAR(strip.y + strip.height, canvas.y, 0.01f);
        if (arrangement.landscape) {
            // Beside each other: the whole column lies right of the stage.
            const Rect stage = arrangement.stage.Bounds();
            EXPECT_GE(arrangement.categoryRow.topLeft.x, stage.x + stage.width - 0.01f);
            EXPECT_NEAR(stage.height, std::min(canvas.y - EditorLayout::TOP_BAR_HEIGHT, canvas.x - 1080), 0.01f);
        }
    }
}

// The real screen at a desktop's shape: the regions move, the panels inside them still work.
TEST(EditorLayoutTest, TheRealEditorFollowsTheWindowBetweenLandscapeAndPortrait) {
    test::EditorTestScene scene(1920, 1080);
    scene.Start(std::nullopt);
    engine::GameObject* stage = scene.Find("EditorCanvas/StageHolder");
    engine::GameObject* strip = scene.Find("EditorCanvas/PanelStrip");
    engine::GameObject* save = scene.Find("EditorCanvas/TopBar/SaveButton");
    ASSERT_TRUE(stage && strip && save);
    const Rect canvas = scene.Find("EditorCanvas")->Transform().RectInCanvas();
    EXPECT_TRUE(Inside(save->Transform().RectInCanvas(), canvas));
    EXPECT_LE(stage->Transform().RectInCanvas().x + stage->Transform().RectInCanvas().width,
              strip->Transform().RectInCanvas().x + 0.01f);

    // The eyes' category, tapped where it is drawn in the scaled column, opens its panel.
    scene.TapCategory("EyelashesCategory");
    EXPECT_EQ(scene.manager->CurrentPanel(), scene.eyelashes);

    scene.ui.Resize(1080, 1920);
    scene.RunFrames(2);
    EXPECT_EQ(stage->Transform().RectInCanvas(), (Rect{0, 1920 - 160 - 1080, 1080, 1080}));
    EXPECT_EQ(strip->Transform().RectInCanvas(), (Rect{0, 0, 1080, 500}));
    scene.TapCategory("EyebrowsCategory");
    EXPECT_EQ(scene.manager->CurrentPanel(), scene.eyebrows);
}

}  // namespace
}  // namespace figurio

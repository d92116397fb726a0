/*
 * Checks how a canvas turns a screen size into a scale factor and a size in canvas units, and the
 * order in which graphics and canvases are drawn and hit. The scaling tests build a harness of a
 * given screen size, or resize one, and compare the canvas with worked values. The ordering tests
 * build small trees of named objects and compare names, either from the draw list or from a
 * raycast.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "harness/UiHarness.h"

namespace engine {
namespace {

// Keeps the order of the list, so a draw order can be compared as a list of names.
std::vector<std::string> Names(const std::vector<Graphic*>& pGraphics) {
    std::vector<std::string> names;
    for (const Graphic* graphic : pGraphics) {
        names.push_back(graphic->GetGameObject().Name());
    }
    return names;
}

// Width and height are screen pixels, canvasSize is in canvas units; canvasSize times scale gives
// the screen size back.
struct ScreenCase {
    int width;
    int height;
    float scale;
    Vector2 canvasSize;
};

// By default the width sets the scale and the height follows from it. For 1536 x 2048 the scale is
// 1536 / 1080 = 1.422, and the canvas is 2048 / 1.422 = 1440 units high.
TEST(CanvasTest, ReferenceResolutionScalesToTheScreen) {
    const ScreenCase cases[] = {
        {1080, 1920, 1.0f, {1080, 1920}},
        {540, 960, 0.5f, {1080, 1920}},
        {2160, 3840, 2.0f, {1080, 1920}},
        // Other shapes follow the width: a taller phone gets a taller canvas.
        {1080, 2340, 1.0f, {1080, 2340}},
        {1536, 2048, 1536.0f / 1080.0f, {1080, 2048 * 1080.0f / 1536.0f}},
    };
    for (const ScreenCase& screen : cases) {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
        UiHarness ui(screen.width, screen.height);
        Canvas* canvas = ui.CreateCanvas();
        ui.RunFrame();
        EXPECT_NEAR(canvas->ScaleFactor(), screen.scale, 1e-5f);
        const Vector2 size = canvas->Transform().Size();
        // Holds for any shape: the canvas covers the screen exactly on both axes, whichever axis
        // set the scale.
        EXPECT_NEAR(size.x * canvas->ScaleFactor(), static_cast<float>(screen.width), 1e-2f);
        EXPECT_NEAR(size.y * canvas->ScaleFactor(), static_cast<float>(screen.height), 1e-2f);
        if (screen.canvasSize.x > 0) {
            EXPECT_NEAR(size.x, screen.canvasSize.x, 1e-2f);
            EXPECT_NEAR(size.y, screen.canvasSize.y, 1e-2f);
        }
    }
}

TEST(CanvasTest, MatchingTheHeightScalesTheCanvasByTheHeightRatio) {
    UiHarness ui(1080, 2340);
    Canvas* canvas = ui.CreateCanvas();
    canvas->SetMatchWidthOrHeight(1);
    // The height now sets the scale: 2340 / 1920 = 1.21875, which leaves 1080 / 1.21875 = 886.15
    // units of width. No frame runs in between, so the setter has to be reflected at once.
    EXPECT_NEAR(canvas->ScaleFactor(), 2340.0f / 1920.0f, 1e-6f);
    EXPECT_NEAR(canvas->Transform().Size().y, 1920, 1e-2f);
    EXPECT_NEAR(canvas->Transform().Size().x, 1080 * 1920.0f / 2340.0f, 1e-2f);
}

// The scale is the smaller of width / 1080 and height / 1920, so neither side falls below the
// reference. For 1280 x 800 these are 1.185 and 0.4167; the height wins and the canvas is 1280 /
// 0.4167 = 3072 units wide.
TEST(CanvasTest, AnExpandingCanvasKeepsTheWholeReferenceInViewAtAnyShape) {
    const ScreenCase cases[] = {
        {1080, 1920, 1.0f, {1080, 1920}},
        {540, 960, 0.5f, {1080, 1920}},
        // Taller than the reference: as when matching the width.
        {1080, 2340, 1.0f, {1080, 2340}},
        // Wider: the height decides and the canvas grows sideways.
        {1080, 1080, 1080.0f / 1920.0f, {1920, 1920}},
        {1920, 1080, 1080.0f / 1920.0f, {1920 * 1920.0f / 1080.0f, 1920}},
        {1280, 800, 800.0f / 1920.0f, {1280 * 1920.0f / 800.0f, 1920}},
    };
    for (const ScreenCase& screen : cases) {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
        UiHarness ui(screen.width, screen.height);
        Canvas* canvas = ui.CreateCanvas();
        canvas->SetExpand(true);
        ui.RunFrame();
        EXPECT_NEAR(canvas->ScaleFactor(), screen.scale, 1e-5f);
        const Vector2 size = canvas->Transform().Size();
        EXPECT_NEAR(size.x, screen.canvasSize.x, 1e-1f);
        EXPECT_NEAR(size.y, screen.canvasSize.y, 1e-1f);
        // The rule behind expanding, checked apart from the worked sizes: the canvas is at least
        // as large as the reference on both axes.
        EXPECT_GE(size.x, Canvas::REFERENCE_RESOLUTION.x - 1e-2f);
        EXPECT_GE(size.y, Canvas::REFERENCE_RESOLUTION.y - 1e-2f);
    }
}

TEST(CanvasTest, ResizeEventChangesTheScreenFactsAndTheCanvasRect) {
    UiHarness ui;
    Canvas* canvas = ui.CreateCanvas();
    ui.Resize(1080, 2340);
    ui.RunFrame();
    EXPECT_EQ(Screen::Width(), 1080);
    EXPECT_EQ(Screen::Height(), 2340);
    EXPECT_EQ(canvas->Transform().Size(), Vector2(1080, 2340));
    // An anchored child follows: its top-right corner stays at the canvas's.
    GameObject* corner = GameObject::Create("Corner", &canvas->GetGameObject());
    // Both anchors at (1, 1) and a zero size shrink the rect to one point on the parent's
    // top-right corner.
    corner->Transform().SetAnchorMin({1, 1});
    corner->Transform().SetAnchorMax({1, 1});
    corner->Transform().SetSizeDelta({0, 0});
    ui.Resize(540, 960);
    ui.RunFrame();
    // 540 x 960 gives a scale of 0.5 and a canvas of 1080 x 1920, so the corner moves down from y
    // 2340 to 1920.
    EXPECT_EQ(corner->Transform().RectInCanvas().Min(), Vector2(1080, 1920));
    EXPECT_EQ(canvas->ScaleFactor(), 0.5f);
}

TEST(CanvasTest, ScreenAndCanvasPositionsConvert) {
    UiHarness ui(540, 960);
    Canvas* canvas = ui.CreateCanvas();
    // The scale is 0.5, so screen to canvas doubles: 270 becomes 540 and 480 becomes 960. Both
    // spaces have y running upwards.
    EXPECT_EQ(canvas->ScreenToCanvas({270, 480}), Vector2(540, 960));
    EXPECT_EQ(canvas->CanvasToScreen({1080, 0}), Vector2(540, 0));
    // Frame pixels run downwards from the top.
    EXPECT_EQ(ui.CanvasToFrame({0, 1920}), Vector2(0, 0));
    // Canvas y 0 is the bottom edge, which is frame row 960; x is just scaled, 100 * 0.5 = 50.
    EXPECT_EQ(ui.CanvasToFrame({100, 0}), Vector2(50, 960));
}

// A parent comes before its children and siblings follow their order. Inactive objects and
// disabled images are left out, while Plain, which has no graphic, still passes its child on.
TEST(CanvasTest, DrawOrderIsHierarchyOrder) {
    UiHarness ui;
    Canvas* canvas = ui.CreateCanvas();
    GameObject& root = canvas->GetGameObject();
    GameObject* panel = GameObject::Create("Panel", &root);
    panel->AddComponent<Image>();
    GameObject* title = GameObject::Create("Title", panel);
    title->AddComponent<Image>();
    GameObject* hidden = GameObject::Create("Hidden", panel);
    hidden->AddComponent<Image>();
    hidden->SetActive(false);
    GameObject* off = GameObject::Create("Off", panel);
    off->AddComponent<Image>()->SetEnabled(false);
    GameObject* plain = GameObject::Create("Plain", &root);
    GameObject* inPlain = GameObject::Create("InPlain", plain);
    inPlain->AddComponent<Image>();
    GameObject* top = GameObject::Create("Top", &root);
    top->AddComponent<Image>();

    EXPECT_EQ(Names(canvas->GraphicsInDrawOrder()),
              (std::vector<std::string>{"Panel", "Title", "InPlain", "Top"}));
    // Moving Top to the front of its siblings makes it the first one drawn. Hidden takes its own
    // place after Title once active, and Off stays out because its image is still disabled.
    top->SetAsFirstSibling();
    hidden->SetActive(true);
    EXPECT_EQ(Names(canvas->GraphicsInDrawOrder()),
              (std::vector<std::string>{"Top", "Panel", "Title", "Hidden", "InPlain"}));
}

TEST(CanvasTest, HigherSortingOrderIsDrawnLaterAndHitFirst) {
    UiHarness ui;
    Canvas* popup = ui.CreateCanvas("Popup");
    Canvas* main = ui.CreateCanvas("Main");
    // Each canvas is filled edge to edge, so (10, 10) lies on both and the name of the hit tells
    // which canvas won.
    for (Canvas* canvas : {popup, main}) {
        GameObject* full = UiHarness::CreateRect(canvas->GetGameObject().Name() + "Fill", &canvas->GetGameObject(),
                                                 {0, 0, 1080, 1920});
        full->AddComponent<Image>();
    }
    // Same order: the one enabled later is on top.
    EXPECT_EQ(EventSystem::RaycastTopmost({10, 10})->Name(), "MainFill");
    popup->SetSortingOrder(5);
    const auto canvases = Canvas::ActiveCanvases();
    ASSERT_EQ(canvases.size(), 2u);
    // The list runs from bottom to top, so the last canvas is the one drawn over the others.
    EXPECT_EQ(canvases.back(), popup);
    EXPECT_EQ(EventSystem::RaycastTopmost({10, 10})->Name(), "PopupFill");
    popup->GetGameObject().SetActive(false);
    EXPECT_EQ(EventSystem::RaycastTopmost({10, 10})->Name(), "MainFill");
}

}  // namespace
}  // namespace engine

/*
 * Runs an immediate-mode overlay and a canvas button that fills the whole canvas through one
 * harness, and checks which of them is seen and which gets the pointer. OnGui declares the label
 * and the button afresh in a frame, and a click is known only from what the button call returns
 * there. The tests therefore send an event, run a frame and then compare the two click counters.
 * Drawing is checked by whether Render reports a redraw and by pixels read back from the target.
 */
#include "engine/ui/ImmediateGui.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/render/RenderTarget.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GuiBehaviour.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRenderer.h"
#include "harness/UiHarness.h"

namespace engine {
namespace {

// Shows a readout and a button in the top-left corner and counts the button's clicks.
class TestReadout final : public GuiBehaviour {
    FIGURIO_COMPONENT(TestReadout)

public:
    void OnGui(ImmediateGui& pGui) override {
        TextStyle style;
        style.sizePx = 20;
        style.color = Color32{0xC0, 0x20, 0x20, 0xFF};
        pGui.Label(Rect{10, 10, 200, 30}, label, style);
        if (pGui.Button(BUTTON, "Reset")) {
            ++clicks;
        }
    }

    // Covers x 10 to 130 and y 50 to 90 in frame pixels, y down: a press at (60, 70) hits it, a
    // release at (300, 200) misses it.
    static constexpr Rect BUTTON{10, 50, 120, 40};
    std::string label = "16.7 ms";
    int clicks = 0;
};

class ImmediateGuiTest : public ::testing::Test {
protected:
    // Anchors from 0 to 1 with a zero size delta stretch the back over the whole canvas, so a
    // click the overlay doesn't take lands on its button wherever it is. The closing frame runs
    // OnGui once before a test draws or presses.
    void SetUp() override {
        canvas = ui.CreateCanvas();
        GameObject* back = UiHarness::CreateRect("Back", &canvas->GetGameObject(), {0, 0, 0, 0});
        back->Transform().SetAnchorMin({0, 0});
        back->Transform().SetAnchorMax({1, 1});
        back->Transform().SetSizeDelta({0, 0});
        back->Transform().SetAnchoredPosition({0, 0});
        back->AddComponent<Image>()->SetColor({0.2f, 0.6f, 0.9f, 1});
        canvasButton = back->AddComponent<engine::Button>();
        canvasButton->OnClick().AddListener([this] { ++canvasClicks; });
        readout = canvas->GetGameObject().AddComponent<TestReadout>();
        ui.RunFrame();
    }

    // Pointer events at frame pixels (y down), the overlay's own units.
    void Pointer(InputEventType pType, float pX, float pY) {
        InputEvent event;
        event.type = pType;
        event.position = {pX, pY};
        event.button = PointerButton::Left;
        // The event waits in the queue until the frame runs, so a press and its release fall into
        // two frames.
        ui.Queue(event);
        ui.RunFrame();
    }
    void Click(float pX, float pY) {
        Pointer(InputEventType::PointerDown, pX, pY);
        Pointer(InputEventType::PointerUp, pX, pY);
    }

    int InkedPixels(const RenderTarget& pTarget, Rect pRect) const {
        int count = 0;
        for (int y = int(pRect.y); y < int(pRect.YMax()); ++y) {
            for (int x = int(pRect.x); x < int(pRect.XMax()); ++x) {
                const Color32 p = pTarget.StraightAt(x, y);
                // The label's colour is (192, 32, 32) and passes both limits. The canvas's blue is
                // about (51, 153, 230) and fails both, so it never counts as ink.
                count += p.r > 150 && p.g < 100 ? 1 : 0;
            }
        }
        return count;
    }

    UiHarness ui{400, 300};
    Canvas* canvas = nullptr;
    engine::Button* canvasButton = nullptr;
    int canvasClicks = 0;
    TestReadout* readout = nullptr;
    UiRenderer renderer{1};
    RenderTarget target;
};

TEST_F(ImmediateGuiTest, LabelsAndButtonsDrawOverTheCanvasAndFollowTheirText) {
    ASSERT_TRUE(renderer.Render(target));
    EXPECT_GT(InkedPixels(target, Rect{10, 10, 200, 30}), 20);
    EXPECT_EQ(InkedPixels(target, Rect{220, 10, 170, 30}), 0);
    // The button face is drawn over the canvas's blue.
    const Color32 face = target.StraightAt(15, 55);
    // The blue behind is about 230 in this channel (0.9 of 255), so a value under 120 shows that
    // the face covers it.
    EXPECT_LT(face.b, 120);

    // OnGui declares the same label and button again here; equal content must not count as a
    // change.
    ui.RunFrame();
    EXPECT_FALSE(renderer.Render(target)) << "an unchanged overlay redraws nothing";
    readout->label = "33.3 ms";
    ui.RunFrame();
    EXPECT_TRUE(renderer.Render(target));

    // A disabled component declares nothing, yet one more redraw is needed to take its old label
    // off the target.
    readout->SetEnabled(false);
    ui.RunFrame();
    ASSERT_TRUE(renderer.Render(target));
    EXPECT_EQ(InkedPixels(target, Rect{10, 10, 200, 30}), 0);
    EXPECT_TRUE(ImmediateGui::Shared().IsEmpty());
}

TEST_F(ImmediateGuiTest, AClickOnTheOverlayButtonIsTheOverlaysAlone) {
    Click(60, 70);
    EXPECT_EQ(readout->clicks, 1);
    EXPECT_EQ(canvasClicks, 0);
    // Two more frames declare the button without a new event, so a click that was kept would be
    // counted again.
    ui.RunFrames(2);
    EXPECT_EQ(readout->clicks, 1) << "a click is answered in one frame only";

    // Pressed on the button and released off it: no click, and nothing for the canvas.
    Pointer(InputEventType::PointerDown, 60, 70);
    Pointer(InputEventType::PointerUp, 300, 200);
    EXPECT_EQ(readout->clicks, 1);
    EXPECT_EQ(canvasClicks, 0);

    // Beside the overlay, the canvas gets its clicks as before.
    Click(300, 200);
    EXPECT_EQ(canvasClicks, 1);
    EXPECT_EQ(readout->clicks, 1);
}

}  // namespace
}  // namespace engine

/*
 * Runs short scripts against a small canvas and checks the clicks, drags, failure messages, frame
 * counts and picture files that come of them. Each test hands its text to one helper, which parses
 * it, alternates a driver step with a harness frame until the driver is finished, and returns the
 * driver so the test can ask how it ended. The canvas outlives a single script, so a later script
 * in the same test sees what an earlier one changed, and the frame counter runs on until a test
 * resets it. Tests that need a picture fill the render target themselves.
 */
#include <gtest/gtest.h>

#include "app/Script.h"
#include "app/ScriptDriver.h"
#include "engine/core/GameObject.h"
#include "engine/platform/TempFolder.h"
#include "engine/render/PngDecoder.h"
#include "engine/render/RenderTarget.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "harness/UiHarness.h"

namespace figurio {
namespace {

// Remembers where drags went, in screen pixels.
class DragProbe final : public engine::Behaviour, public engine::BeginDragHandler, public engine::DragHandler,
                        public engine::EndDragHandler {
    FIGURIO_COMPONENT(DragProbe)

public:
    void OnBeginDrag(engine::PointerEventData& pEvent) override { begin = pEvent.position; }
    void OnDrag(engine::PointerEventData& pEvent) override {
        last = pEvent.position;
        ++moves;
    }
    void OnEndDrag(engine::PointerEventData&) override { ended = true; }

    engine::Vector2 begin;
    engine::Vector2 last;
    // Tests ask for at least one move, not an exact number, so this only has to show that the drag
    // was felt on the way.
    int moves = 0;
    bool ended = false;
};

// A canvas with two buttons (one labelled "Lower", one "Upper" drawn over it in the same
// spot), a hidden panel and a drag area.
class ScriptDriverTest : public ::testing::Test {
protected:
    ScriptDriverTest() {
        engine::Canvas* canvas = _ui.CreateCanvas("Screen");
        engine::GameObject* root = &canvas->GetGameObject();
        // The buttons cover x 100 to 500 and x 600 to 1000, both at y 1500 to 1700 counted
        // upwards, so a tap at a point can hit only one of them.
        _lower = MakeButton(root, "LowerButton", "Lower", {100, 1500, 400, 200});
        _upper = MakeButton(root, "UpperButton", "Upper", {600, 1500, 400, 200});
        _panel = engine::UiHarness::CreateRect("Panel", root, {0, 0, 1080, 300});
        _panel->AddComponent<engine::Image>();
        // The panel starts hidden and only the Upper button's listener shows it, which gives the
        // scripts something to wait for and to expect.
        _panel->SetActive(false);
        engine::GameObject* area = engine::UiHarness::CreateRect("DragArea", root, {0, 400, 1080, 800});
        area->AddComponent<engine::Image>();
        _drag = area->AddComponent<DragProbe>();
        _lower->OnClick().AddListener([this] { ++_lowerClicks; });
        _upper->OnClick().AddListener([this] {
            ++_upperClicks;
            _panel->SetActive(true);
        });
        // This first frame is run on the harness directly, so it is not part of _framesRun.
        _ui.RunFrame();
    }

    // The label fills the button: its rectangle starts at 0,0 inside the parent and takes the
    // button's width and height. Its fixed name makes it reachable as, for example,
    // Screen/UpperButton/Label.
    static engine::Button* MakeButton(engine::GameObject* pParent, std::string pName, std::string pLabel, engine::Rect pRect) {
        engine::GameObject* object = engine::UiHarness::CreateRect(std::move(pName), pParent, pRect);
        auto* image = object->AddComponent<engine::Image>();
        auto* button = object->AddComponent<engine::Button>();
        button->SetTargetGraphic(image);
        engine::GameObject* label = engine::UiHarness::CreateRect("Label", object, {0, 0, pRect.width, pRect.height});
        auto* text = label->AddComponent<engine::Text>();
        text->SetText(std::move(pLabel));
        // The label lies over the whole button, so it is taken out of pointer hits and the
        // button's own image is what a tap finds.
        text->SetRaycastTarget(false);
        return button;
    }

    // Plays the script to its end, one frame after each step.
    ScriptDriver Play(std::string_view pText, int pMaxFrames = 2000) {
        // The name given here is the prefix of each failure message the tests compare with, as in
        // "test.script:2: ...".
        auto script = Script::Parse(pText, "test.script");
        // An EXPECT, because the ASSERT macros need a function that returns void. The streamed
        // message is evaluated only when the check fails, so GetError is not called on a good
        // script.
        EXPECT_TRUE(script.IsOk()) << script.GetError().message;
        ScriptDriver driver(std::move(script).Value());
        // The limit turns a script that never ends into a failed check below instead of a hanging
        // test.
        for (int frame = 0; frame < pMaxFrames; ++frame) {
            // The driver acts first and the finish is tested before the frame runs, so the step
            // that ends the script costs no frame. That is what lets tests compare _framesRun with
            // exact numbers: "wait 7 frames" counts 7, not 8.
            driver.BeforeFrame(_frame);
            if (driver.Finished()) {
                break;
            }
            _ui.RunFrame();
            ++_framesRun;
        }
        // A failed script must count as finished too, since the tests of failures also come
        // through here.
        EXPECT_TRUE(driver.Finished());
        return driver;
    }

    engine::UiHarness _ui;
    // What the driver is shown as the last picture. It stays as constructed until a test resizes
    // it, and the "no frame has been drawn yet" case depends on that.
    engine::RenderTarget _frame;
    engine::Button* _lower = nullptr;
    engine::Button* _upper = nullptr;
    engine::GameObject* _panel = nullptr;
    DragProbe* _drag = nullptr;
    int _lowerClicks = 0;
    int _upperClicks = 0;
    // Adds up over all Play calls of a test; set it to 0 before a second script whose frames are
    // to be counted.
    int _framesRun = 0;
};

// The three ways of naming a target are tried in turn. The expectation in the middle holds because
// the tap on "Upper" has by then run its listener, and it takes no frame itself, so three taps of
// two frames make 6.
TEST_F(ScriptDriverTest, TapsByPathByTextAndByPoint) {
    const ScriptDriver driver = Play(R"(
tap Screen/LowerButton
tap "Upper"
expect active Screen/Panel
tap 300,320
)");
    EXPECT_FALSE(driver.Failed()) << driver.Failure();
    // Frame point 300,320 (y down) is canvas 300,1600 on a 1080 x 1920 screen: the lower button.
    EXPECT_EQ(_lowerClicks, 2);
    EXPECT_EQ(_upperClicks, 1);
    // Each tap is a press frame and a release frame.
    EXPECT_EQ(_framesRun, 6);
}

TEST_F(ScriptDriverTest, FailedExpectationStopsTheScriptAtItsLine) {
    const ScriptDriver driver = Play(R"(expect inactive Screen/Panel
expect active Screen/Panel
tap "Upper"
)");
    ASSERT_TRUE(driver.Failed());
    EXPECT_EQ(driver.Failure(), "test.script:2: expect active Screen/Panel: the object is inactive");
    EXPECT_EQ(_upperClicks, 0) << "nothing after the failed line runs";
}

// One script line and the whole message it must end with: file, line number, the line as written,
// then the reason.
struct FailureCase {
    const char* script;
    const char* failure;
};

// Adds the parameter through WithParamInterface because the fixture already derives from Test;
// TestWithParam would bring in a second Test base. Each case gets its own fresh canvas.
class ScriptDriverFailureTest : public ScriptDriverTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ScriptDriverFailureTest, ReportsWhy) {
    const ScriptDriver driver = Play(GetParam().script);
    ASSERT_TRUE(driver.Failed());
    EXPECT_EQ(driver.Failure(), GetParam().failure);
}

// Cases that look alike pin down different reasons: a missing object is told apart from an
// inactive one, and a text is looked up among active labels only. The screenshot case relies on
// _frame not having been given a size.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptDriverFailureTest,
    ::testing::Values(
        FailureCase{"tap Screen/Nothing", "test.script:1: tap Screen/Nothing: cannot tap Screen/Nothing: no such object"},
        FailureCase{"tap Screen/Panel", "test.script:1: tap Screen/Panel: cannot tap Screen/Panel: the object is inactive"},
        FailureCase{"tap \"Sideways\"",
                    "test.script:1: tap \"Sideways\": cannot tap the text \"Sideways\": no active label shows that text"},
        FailureCase{"expect text Screen/UpperButton/Label \"Lower\"",
                    "test.script:1: expect text Screen/UpperButton/Label \"Lower\": expected the text \"Lower\", found \"Upper\""},
        FailureCase{"expect inactive \"Upper\"", "test.script:1: expect inactive \"Upper\": the object is active"},
        FailureCase{"expect scene Elsewhere", "test.script:1: expect scene Elsewhere: the active scene is Untitled"},
        FailureCase{"screenshot none.png", "test.script:1: screenshot none.png: no frame has been drawn yet"}));

TEST_F(ScriptDriverTest, WaitForAnObjectEndsWhenItAppearsOrFailsAtItsTimeout) {
    // Nothing has tapped "Upper" yet, so the panel stays hidden and the wait must run out.
    const ScriptDriver timedOut = Play("wait active Screen/Panel timeout 0.5\n");
    ASSERT_TRUE(timedOut.Failed());
    EXPECT_EQ(timedOut.Failure(), "test.script:1: wait active Screen/Panel timeout 0.5: still not there after 0.500000 s");
    // Half a second of sixtieths, give or take the frame that saw the timeout.
    EXPECT_NEAR(_framesRun, 30, 1);

    _framesRun = 0;
    // The wait finds the panel at the driver step after the release frame and so adds no frame to
    // the tap's two.
    const ScriptDriver reached = Play("tap \"Upper\"\nwait active Screen/Panel timeout 0.5\n");
    EXPECT_FALSE(reached.Failed()) << reached.Failure();
    EXPECT_EQ(_framesRun, 2) << "the panel is there once the tap's release frame has run";
}

TEST_F(ScriptDriverTest, WaitsCountFramesAndSeconds) {
    Play("wait 7 frames\n");
    EXPECT_EQ(_framesRun, 7);
    _framesRun = 0;
    // A quarter of a second at 60 frames a second is 15 frames. Time is summed in fractions, so
    // one frame either way is accepted, while a count of frames must match exactly.
    Play("wait 0.25 seconds\n");
    EXPECT_NEAR(_framesRun, 15, 1);
}

TEST_F(ScriptDriverTest, DragPressesMovesInStepsAndReleasesAtTheEnd) {
    const ScriptDriver driver = Play("drag 100,1000 900,1000 frames 4\n");
    EXPECT_FALSE(driver.Failed()) << driver.Failure();
    // The 4 frames asked for are the moves; the press and the release take one more each.
    EXPECT_EQ(_framesRun, 6);
    EXPECT_TRUE(_drag->ended);
    EXPECT_GE(_drag->moves, 1);
    // Screen pixels are y up: frame row 1000 of 1920 is screen row 920.
    EXPECT_FLOAT_EQ(_drag->last.x, 900);
    // The row is flipped: 1920 - 1000 = 920, which lies inside the drag area's 400 to 1200.
    EXPECT_FLOAT_EQ(_drag->last.y, 920);
}

TEST_F(ScriptDriverTest, DragByMovesFromTheTargetByADistance) {
    const ScriptDriver driver = Play("drag Screen/DragArea by -300,40 frames 3\n");
    EXPECT_FALSE(driver.Failed()) << driver.Failure();
    // The area's centre is frame 540,1120; 300 left and 40 down in the frame is 40 down on
    // the screen too, which is y up.
    EXPECT_FLOAT_EQ(_drag->last.x, 240);
    // The area spans y 400 to 1200, so its centre is 800. A positive second distance goes down the
    // frame and is therefore subtracted here.
    EXPECT_FLOAT_EQ(_drag->last.y, 800 - 40);
    EXPECT_TRUE(_drag->ended);
}

TEST_F(ScriptDriverTest, VisibleMeansWhollyInsideWhatItsViewsShowAndOnTheScreen) {
    // A view at x 100 to 600 that clips its children, and three boxes in it.
    engine::GameObject* view = engine::UiHarness::CreateRect("View", _panel->Parent(), {100, 200, 500, 100});
    auto* clip = view->AddComponent<engine::RectMask2D>();
    engine::UiHarness::CreateRect("Inside", view, {50, 0, 200, 100});
    // Child rectangles count from the view's corner, so this box covers x 500 to 700 and passes
    // the view's edge at 600 by 100. The next covers 700 to 900 and passes it by 300. The last one
    // has no view around it and is measured against the 1080 wide screen: 1200 - 1080 = 120.
    engine::UiHarness::CreateRect("Cut", view, {400, 0, 200, 100});
    engine::UiHarness::CreateRect("Beyond", view, {600, 0, 200, 100});
    engine::UiHarness::CreateRect("OffScreen", _panel->Parent(), {1000, 200, 200, 100});
    _ui.RunFrame();
    // A null failure marks a line that must pass.
    const struct {
        const char* line;
        const char* failure;
    } cases[] = {
        {"expect visible Screen/View/Inside", nullptr},
        {"expect visible Screen/View/Cut",
         "test.script:1: expect visible Screen/View/Cut: not wholly in view: it reaches 100 units past the right edge of "
         "what is shown"},
        {"expect visible Screen/View/Beyond",
         "test.script:1: expect visible Screen/View/Beyond: not wholly in view: it reaches 300 units past the right edge of "
         "what is shown"},
        {"expect visible Screen/OffScreen",
         "test.script:1: expect visible Screen/OffScreen: not wholly in view: it reaches 120 units past the right edge of "
         "what is shown"},
        {"expect visible Screen/Panel", "test.script:1: expect visible Screen/Panel: the object is inactive"},
        {"expect visible Screen/Nothing", "test.script:1: expect visible Screen/Nothing: no such object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const ScriptDriver driver = Play(c.line);
        EXPECT_EQ(driver.Failed(), c.failure != nullptr);
        if (c.failure) {
            EXPECT_EQ(driver.Failure(), c.failure);
        }
    }
    // A padded clip shows less of the view.
    clip->SetPadding({.left = 100});
    // With 100 cut from its left the view shows x 200 to 600, and the box starts at 150. No frame
    // runs between the new padding and the check, so the driver has to read the padding as it
    // stands.
    EXPECT_TRUE(Play("expect visible Screen/View/Inside").Failed());
}

TEST_F(ScriptDriverTest, ScreenshotWritesTheGivenFrame) {
    engine::testing::TempFolder folder;
    // Width and height differ, so a picture written with the two swapped would not pass the size
    // checks.
    _frame.Resize(4, 3);
    _frame.Clear(engine::Color32{10, 200, 30, 255});
    // The test does not make the "shots" folder itself; writing the picture has to deal with that.
    const std::string file = (folder / "shots/frame.png").string();
    const ScriptDriver driver = Play("screenshot " + file + "\n");
    ASSERT_FALSE(driver.Failed()) << driver.Failure();
    auto decoded = engine::PngDecoder::DecodeFile(file);
    ASSERT_TRUE(decoded.IsOk()) << decoded.GetError().message;
    ASSERT_EQ(decoded->texture.Width(), 4);
    ASSERT_EQ(decoded->texture.Height(), 3);
    // The last column of the last row, which is only right if the whole picture was written. The
    // three channels have different values, so a swapped order would show.
    const engine::Color32 pixel = decoded->texture.GetPixel(3, 2);
    EXPECT_EQ(pixel.r, 10);
    EXPECT_EQ(pixel.g, 200);
    EXPECT_EQ(pixel.b, 30);
}

}  // namespace
}  // namespace figurio

namespace figurio {
namespace {

// Two screenshots of the script are compared pixel by pixel, over a region and within a
// tolerance when the line gives them.
TEST_F(ScriptDriverTest, PictureComparisonsPassOnlyWhereThePicturesAgree) {
    engine::testing::TempFolder folder;
    const std::string a = (folder / "a.png").string();
    const std::string b = (folder / "b.png").string();
    _frame.Resize(8, 6);
    _frame.Clear(engine::Color32{10, 200, 30, 255});
    // Play checks only that the script finished. A picture that was not written would come to
    // light in the first comparison that reads it.
    Play("screenshot " + a + "\n");
    // The second picture differs by 2 levels everywhere and by 90 in its last column.
    _frame.Clear(engine::Color32{12, 200, 30, 255});
    _frame.Clear(engine::Color32{100, 200, 30, 255}, engine::RectInt{7, 0, 1, 6});
    Play("screenshot " + b + "\n");
    // Only the reason is listed; the prefix is built from the line below. Leaving out column 7
    // keeps 7 x 6 = 42 pixels that differ by 2, while a tolerance of 2 over the whole picture
    // leaves the 6 pixels of column 7, off by 100 - 10 = 90. The last region reaches to x 12 in a
    // picture 8 wide.
    const struct {
        std::string line;
        const char* failure;
    } cases[] = {
        {"expect same " + a + " " + a, nullptr},
        {"expect same " + a + " " + b + " 0,0,7,6 within 2", nullptr},
        {"expect same " + a + " " + b + " 0,0,7,6", "42 pixels differ by more than 0 levels (up to 2), the first at 0,0"},
        {"expect same " + a + " " + b + " within 2", "6 pixels differ by more than 2 levels (up to 90), the first at 7,0"},
        {"expect same " + a + " " + b + " 4,4,8,2", "the region lies outside the 8x6 pictures"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const ScriptDriver driver = Play(c.line + "\n");
        ASSERT_EQ(driver.Failed(), c.failure != nullptr) << driver.Failure();
        if (c.failure) {
            EXPECT_EQ(driver.Failure(), "test.script:1: " + c.line + ": " + c.failure);
        }
    }
    const ScriptDriver missing = Play("expect same " + a + " " + (folder / "none.png").string() + "\n");
    ASSERT_TRUE(missing.Failed());
    // Only the part naming the file is compared, so the rest of the message may change.
    EXPECT_NE(missing.Failure().find("cannot read " + (folder / "none.png").string()), std::string::npos);
}

}  // namespace
}  // namespace figurio

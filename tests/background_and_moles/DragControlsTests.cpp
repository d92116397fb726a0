/*
 * Drives the drag handles with simulated pointer, key and wheel input and checks where the handle
 * ends up and what its panel receives. Panel doubles stand in for the real targets: some calls go
 * into an ordered log, others overwrite a field holding the latest value. The fixture builds a
 * canvas, a track and a handle, after which a test attaches the panel and runs a frame so that
 * set-up happens before any input. A drag is then a press, one or more moves and a release, with a
 * frame run after each stage. Tests that loop over cases destroy the whole canvas at the end of a
 * pass, because the next pass builds a new one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "background_and_moles/DraggablePosition.h"
#include "background_and_moles/FrecklesTransparencyDragger.h"
#include "background_and_moles/RotationDragger.h"
#include "background_and_moles/ScaleDragger.h"
#include "background_and_moles/ShadeTransparencyDragger.h"
#include "background_and_moles/TransparencyDragger.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "harness/UiHarness.h"

namespace figurio {
namespace {

using engine::GameObject;
using engine::UiHarness;
using engine::Vector2;

// What a panel receives from a handle, in order, one line per call.
struct CallLog {
    std::vector<std::string> calls;
    void Add(std::string pCall) { calls.push_back(std::move(pCall)); }
    // An empty log gives an empty string, so a comparison fails normally instead of reading past
    // the vector.
    std::string Last() const { return calls.empty() ? "" : calls.back(); }
};

// Formats with four significant digits, which hides float noise in the logged calls: 0.25 becomes
// "0.25" and 2000 stays "2000". Values that differ only beyond the fourth digit compare as equal.
std::string Num(float pValue) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4g", pValue);
    return text;
}

class ShadePanel final : public ShadeTransparencyTarget, public CallLog {
public:
    // While this is null the handle has no alpha to be placed from and stays where the test put
    // it.
    engine::Image* shade = nullptr;
    const engine::Image* ShadeImage() const override { return shade; }
    void ChangeShadeTransparency(float pT) override { Add("change " + Num(pT)); }
    void SaveShadeTransparency() override { Add("save"); }
};

// Alphas and the mask flag are kept as latest values and not logged, so the log holds saves alone
// and an empty log proves that nothing was stored.
class FrecklesPanel final : public FrecklesTransparencyTarget, public CallLog {
public:
    bool maskShown = true;
    // -1 lies outside the 0 to 255 alphas the tests expect, so it shows that no value has been
    // sent yet.
    int alpha = -1;
    int maskAlpha = -1;
    void ToggleMask(bool pShown) override { maskShown = pShown; }
    void SetTransparency(int pAlpha) override { alpha = pAlpha; }
    void SetMaskTransparency(int pAlpha) override { maskAlpha = pAlpha; }
    void SaveFrecklesTransparency() override { Add("save"); }
};

// One double serves the fade, size, rotation and position handles, so a single log shows the order
// of their calls. Transparency and live rotation go into fields; the other setters and the saves
// are logged.
class MolePanel final : public MoleTransparencyTarget,
                        public MoleScaleTarget,
                        public MoleRotationTarget,
                        public MolePositionTarget,
                        public CallLog {
public:
    bool maskShown = false;
    int alpha = -1;
    int maskAlpha = -1;
    // What the dragger reads back as the mole's present scale. Tests set it before the first frame
    // when the two axes must differ.
    Vector2 scale{0.5f, 0.5f};
    float rotation = 0;
    void ToggleMask(bool pShown) override { maskShown = pShown; }
    void SetTransparency(int pAlpha) override { alpha = pAlpha; }
    void SetMaskTransparency(int pAlpha) override { maskAlpha = pAlpha; }
    void SaveMoleTransparency() override { Add("save transparency"); }
    void SetScale(float pScale) override { Add("scale " + Num(pScale)); }
    Vector2 GetCurrentMoleScale() const override { return scale; }
    void SetStretchX(float pStretch, float pMin) override { Add("stretch x " + Num(pStretch) + " " + Num(pMin)); }
    void SetStretchY(float pStretch, float pMin) override { Add("stretch y " + Num(pStretch) + " " + Num(pMin)); }
    void SaveMoleScale() override { Add("save scale"); }
    // Kept as a number so that the tests can compare it with a tolerance; the saved angle is
    // logged as text instead.
    void SetMoleRotation(float pAngle) override { rotation = pAngle; }
    void SaveMoleRotation(float pAngle) override { Add("save rotation " + Num(pAngle)); }
    void SetPositionX(float pX) override { Add("x " + Num(pX)); }
    void SetPositionY(float pY) override { Add("y " + Num(pY)); }
    void SaveMolePosition() override { Add("save position"); }
};

// A track 1000 units wide and 400 high whose bottom-left corner is at canvas (40, 500), so a
// handle's local x is its canvas x minus 40; a 40-unit handle sits on it.
constexpr Vector2 TRACK_ORIGIN{40, 500};
// With this width a share t of the track is local x = 1000 t, so 0.25 is at 250 and one percent is
// ten units.
constexpr float TRACK_WIDTH = 1000;
constexpr float TRACK_HEIGHT = 400;

class DragControlsTest : public ::testing::Test {
protected:
    // Builds a fresh canvas, track and handle and overwrites the three pointers of the fixture, so
    // an earlier canvas has to be destroyed through root before the next call. No frame is run
    // here: the caller first attaches the panel and other references, then runs one to let set-up
    // see them.
    template <typename T>
    T* MakeHandle(Vector2 pLocal) {
        root = &ui.CreateCanvas()->GetGameObject();
        track = UiHarness::CreateRect("Track", root, {TRACK_ORIGIN.x, TRACK_ORIGIN.y, TRACK_WIDTH, TRACK_HEIGHT});
        handle = GameObject::Create("Handle", track);
        handle->Transform().SetSizeDelta({40, 40});
        handle->AddComponent<engine::Image>();
        T* component = handle->AddComponent<T>();
        handle->Transform().SetLocalPosition({pLocal.x, pLocal.y, 0});
        return component;
    }
    // The handle's place in canvas units, where the pointer must press to take it.
    Vector2 HandleOnCanvas() const {
        const engine::Vector3 local = handle->Transform().LocalPosition();
        return TRACK_ORIGIN + Vector2{local.x, local.y};
    }
    Vector2 Local() const {
        const engine::Vector3 local = handle->Transform().LocalPosition();
        return {local.x, local.y};
    }
    // Presses the handle and drags it to pTo in canvas units (without releasing).
    void Press(Vector2 pTo) {
        // Read before any input, because the handle's place changes as soon as the drag begins.
        const Vector2 from = HandleOnCanvas();
        ui.PointerDown(from);
        // The press gets a frame of its own, so that it is handled before the move arrives.
        ui.RunFrame();
        ui.PointerMove(pTo);
        ui.RunFrame();
    }
    // Tests pass the pointer's last position, since a release after a drag maps the place once
    // more and another point could change the final value.
    void ReleaseAt(Vector2 pAt) {
        ui.PointerUp(pAt);
        ui.RunFrame();
    }

    UiHarness ui;
    GameObject* root = nullptr;
    GameObject* track = nullptr;
    // These pointers dangle once root is destroyed, until MakeHandle sets them again.
    GameObject* handle = nullptr;
};

// Ties go to the even neighbour: 127.5 gives 128 but 126.5 gives 126. This matters for the alphas,
// since a quarter of the track maps to 0.25 x 2 x 255 = 127.5.
TEST(DragHandleMath, NearestRoundsHalvesToEven) {
    const struct {
        float value;
        int rounded;
    } cases[] = {{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {127.5f, 128}, {126.5f, 126}, {0.49f, 0}, {254.6f, 255}, {-0.5f, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(DragHandle::Nearest(c.value), c.rounded) << c.value;
    }
    // The arguments are the value, then the low and high ends of the range, which map to 0 and 1.
    EXPECT_EQ(DragHandle::Normalised(-500, -500, 500), 0.0f);
    EXPECT_EQ(DragHandle::Normalised(500, -500, 500), 1.0f);
}

TEST_F(DragControlsTest, ShadeSliderClampsAtBothEndsAndStoresOnRelease) {
    ShadePanel panel;
    ShadeTransparencyDragger* dragger = MakeHandle<ShadeTransparencyDragger>({500, 200});
    dragger->SetGlassesPanel(&panel);
    ui.RunFrame();  // set-up: no shade layer yet, so the handle stays

    Press({-300, 900});  // far left and above the track: clamped to the left end, height kept
    EXPECT_EQ(Local().x, 0);
    EXPECT_EQ(Local().y, 200);
    EXPECT_EQ(panel.Last(), "change 0");
    // Local x would be 2000, twice the track's width, so it is clamped to 1000 and sent as 1.
    ui.PointerMove({TRACK_ORIGIN.x + 2000, 100});
    ui.RunFrame();
    EXPECT_EQ(Local().x, TRACK_WIDTH);
    EXPECT_EQ(panel.Last(), "change 1");
    ui.PointerMove({TRACK_ORIGIN.x + 250, 100});
    ui.RunFrame();
    ReleaseAt({TRACK_ORIGIN.x + 250, 100});
    // Release sends the value once more, then stores it.
    const std::vector<std::string> tail(panel.calls.end() - 3, panel.calls.end());
    // The first 0.25 comes from the last move, the second from the release, and the save must
    // follow both so that the stored value is the final one.
    EXPECT_EQ(tail, (std::vector<std::string>{"change 0.25", "change 0.25", "save"}));
}

TEST_F(DragControlsTest, ShadeSliderIsPlacedFromTheShadeAlphaAtSetUp) {
    ShadePanel panel;
    GameObject* shadeObject = GameObject::Create("Shade");
    panel.shade = shadeObject->AddComponent<engine::Image>();
    panel.shade->SetColor({0.2f, 0.3f, 0.4f, 0.25f});
    ShadeTransparencyDragger* dragger = MakeHandle<ShadeTransparencyDragger>({900, 200});
    dragger->SetGlassesPanel(&panel);
    // Set-up replaces the starting x of 900 with alpha x width, 0.25 x 1000 = 250, and leaves the
    // height alone.
    ui.RunFrame();
    EXPECT_FLOAT_EQ(Local().x, 250);
    EXPECT_EQ(Local().y, 200);
    panel.shade->SetColor({0.2f, 0.3f, 0.4f, 0.5f});
    // The alpha was changed directly on the image, so the dragger has to read it again: 0.5 x 1000
    // = 500.
    dragger->UpdatePosition();
    EXPECT_FLOAT_EQ(Local().x, 500);
    EXPECT_TRUE(panel.calls.empty()) << "placing the handle sends nothing to the panel";
}

// The lower half of the track fades the freckles with the mask hidden, and the upper half fades
// the mask with the freckles at 255. At t = 0.4 the alpha is 0.4 x 2 x 255 = 204; at 0.75 the mask
// gets 0.25 x 2 x 255 = 127.5, rounded to 128. The middle belongs to the upper half, with the mask
// shown at alpha 0.
TEST_F(DragControlsTest, FrecklesSliderFadesTheFrecklesThenTheMask) {
    const struct {
        float t;
        bool maskShown;
        int alpha;
        int maskAlpha;
    } cases[] = {
        {0, false, 0, 0},    {0.25f, false, 128, 0}, {0.4f, false, 204, 0},
        {0.5f, true, 255, 0}, {0.75f, true, 255, 128}, {1, true, 255, 255},
    };
    for (const auto& c : cases) {
        FrecklesPanel panel;
        FrecklesTransparencyDragger* dragger = MakeHandle<FrecklesTransparencyDragger>({700, 100});
        dragger->SetFrecklesPanel(&panel);
        ui.RunFrame();
        Press({TRACK_ORIGIN.x + c.t * TRACK_WIDTH, 600});
        EXPECT_EQ(panel.maskShown, c.maskShown) << c.t;
        EXPECT_EQ(panel.alpha, c.alpha) << c.t;
        EXPECT_EQ(panel.maskAlpha, c.maskAlpha) << c.t;
        EXPECT_TRUE(panel.calls.empty()) << "nothing is stored while dragging";
        ReleaseAt({TRACK_ORIGIN.x + c.t * TRACK_WIDTH, 600});
        EXPECT_EQ(panel.calls, std::vector<std::string>{"save"});
        EXPECT_EQ(panel.alpha, c.alpha) << "the release maps the place once more";
        // The canvas goes while the panel still exists, because the dragger holds a pointer to
        // that local object.
        engine::DestroyImmediate(root);
        ui.RunFrame();
    }
    // The inverse mapping, with both alphas given from 0 to 1: full freckles and a half-faded mask
    // lie at 0.5 + 0.5 / 2 = 0.75, while half-faded freckles and no mask lie at 0.25.
    EXPECT_FLOAT_EQ(FrecklesTransparencyDragger::PlaceFor(1, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(FrecklesTransparencyDragger::PlaceFor(0.5f, 0), 0.25f);
}

TEST_F(DragControlsTest, MoleFadeKeepsTheOtherLayerAndClampsTheHeight) {
    MolePanel panel;
    TransparencyDragger* dragger = MakeHandle<TransparencyDragger>({0, 500});  // above the track
    dragger->SetTransparencyPanel(&panel);
    ui.RunFrame();
    Press({TRACK_ORIGIN.x + 0.3f * TRACK_WIDTH, 900});
    EXPECT_EQ(panel.alpha, 153);
    EXPECT_FALSE(panel.maskShown);
    EXPECT_EQ(Local().y, TRACK_HEIGHT) << "the height is clamped into the track";
    ui.PointerMove({TRACK_ORIGIN.x + 0.8f * TRACK_WIDTH, 900});
    ui.RunFrame();
    EXPECT_EQ(panel.alpha, 153) << "the mole's own alpha keeps its last value";
    EXPECT_TRUE(panel.maskShown);
    EXPECT_EQ(panel.maskAlpha, 153);
    ReleaseAt({TRACK_ORIGIN.x + 0.8f * TRACK_WIDTH, 900});
    EXPECT_EQ(panel.calls, std::vector<std::string>{"save transparency"});
}

TEST_F(DragControlsTest, SizeHandleNeverSendsLessThanTheSmallestScale) {
    MolePanel panel;
    ScaleDragger* dragger = MakeHandle<ScaleDragger>({500, 200});
    dragger->SetScalePanel(&panel);
    ui.RunFrame();
    // The pointer is left of the track, so the handle stops at x 0. The scale sent is then the
    // floor of 0.06, not 0.
    Press({0, 700});
    EXPECT_EQ(panel.Last(), "scale 0.06");
    ui.PointerMove({TRACK_ORIGIN.x + 0.5f * TRACK_WIDTH, 700});
    ui.RunFrame();
    EXPECT_EQ(panel.Last(), "scale 0.5");
    ReleaseAt({TRACK_ORIGIN.x + 0.5f * TRACK_WIDTH, 700});
    EXPECT_EQ(panel.Last(), "save scale");
    // Placing the handle from a scale uses the same line as dragging: 0.25 x 1000 = 250.
    dragger->ShowCurrentScale(0.25f);
    EXPECT_FLOAT_EQ(Local().x, 250);
}

// The height of the handle picks the axis, and the exact middle counts as x. The stretch sent is
// 0.5 in the middle and reaches 1 at either end; three quarters up gives 0.75 on y. The second
// argument is the smaller current axis, here 0.5.
TEST_F(DragControlsTest, StretchHandleWidensBelowTheMiddleAndHeightensAbove) {
    // m is the smaller axis of the mole's current scale, (0.5, 0.7) here.
    const struct {
        float t;
        std::string call;
    } cases[] = {
        {0.5f, "stretch x 0.5 0.5"},
        {1, "stretch y 1 0.5"},
        {0, "stretch x 1 0.5"},
        {0.75f, "stretch y 0.75 0.5"},
    };
    for (const auto& c : cases) {
        MolePanel panel;
        panel.scale = {0.5f, 0.7f};
        ScaleDragger* dragger = MakeHandle<ScaleDragger>({500, 200});
        dragger->SetScaleType(ScaleDragger::ScaleType::stretch);
        dragger->SetScalePanel(&panel);
        ui.RunFrame();
        // The pointer is far to the right of the track as well, which would show up in local x if
        // the drag followed it sideways.
        Press({2000, TRACK_ORIGIN.y + c.t * TRACK_HEIGHT});
        EXPECT_EQ(Local().x, 500) << "a stretch drag moves only up and down";
        EXPECT_EQ(panel.Last(), c.call) << c.t;
        engine::DestroyImmediate(root);
        ui.RunFrame();
    }
}

// A single dragger answers both calls here: the stretch sets its y and the scale its x, even
// though its type is stretch.
TEST_F(DragControlsTest, ScalePageOpeningPlacesBothHandlesFromTheMole) {
    MolePanel panel;
    panel.scale = {0.5f, 0.7f};
    ScaleDragger* dragger = MakeHandle<ScaleDragger>({10, 10});
    dragger->SetScaleType(ScaleDragger::ScaleType::stretch);
    dragger->SetScalePanel(&panel);
    ui.RunFrame();
    dragger->ShowCurrentStretch();
    // The y axis is the larger one, so the handle sits above the middle, at 0.7 x 400 = 280.
    EXPECT_NEAR(Local().y, 0.7f * TRACK_HEIGHT, 1e-3);
    dragger->ShowCurrentScale(0.5f);
    EXPECT_FLOAT_EQ(Local().x, 0.5f * TRACK_WIDTH);
}

// With a the pointer's counterclockwise angle from the right, from 0 up to 360, the panel gets a +
// 90: straight up is 90 + 90 = 180, straight down 270 + 90 = 360. The text counts clockwise from
// the top instead, so right reads 90 and down 180, and the top reads 360, not 0.
TEST_F(DragControlsTest, RotationHandleRunsOnItsCircle) {
    const struct {
        Vector2 pointerFromCentre;
        float rotation;
        std::string text;
    } cases[] = {
        {{0, 300}, 180, "360\u00B0"},
        {{300, 0}, 90, "90\u00B0"},
        {{0, -300}, 360, "180\u00B0"},
        {{-300, 0}, 270, "270\u00B0"},
        {{300, 300}, 135, "45\u00B0"},
    };
    for (const auto& c : cases) {
        MolePanel panel;
        RotationDragger* dragger = MakeHandle<RotationDragger>({700, 200});
        GameObject* circle = GameObject::Create("Circle", track);
        circle->Transform().SetLocalPosition({500, 200, 0});  // 200 units left of the handle
        GameObject* line = GameObject::Create("Line", track);
        engine::Text* text = GameObject::Create("Angle", root)->AddComponent<engine::Text>();
        dragger->SetCircle(&circle->Transform());
        dragger->SetLine(&line->Transform());
        dragger->SetRotationText(text);
        dragger->SetRotationPanel(&panel);
        ui.RunFrame();
        // The radius is the distance from circle to handle before any drag, 700 - 500 = 200. The
        // later checks depend on it, hence an assertion that stops the test.
        ASSERT_FLOAT_EQ(dragger->StartDistance(), 200);
        const Vector2 centre = TRACK_ORIGIN + Vector2{500, 200};
        // The pointer is 300 or more units from the centre, beyond the radius, so only its
        // direction may count for the handle's place.
        Press(centre + c.pointerFromCentre);
        EXPECT_NEAR(panel.rotation, c.rotation, 1e-3) << c.text;
        EXPECT_EQ(text->GetText(), c.text);
        // The engine reads turns back within one revolution.
        EXPECT_NEAR(std::remainder(line->Transform().Rotation() - c.rotation, 360.0f), 0, 1e-3);
        EXPECT_NEAR((Local() - Vector2{500, 200}).Length(), 200, 1e-2) << "the radius stays";
        ReleaseAt(centre + c.pointerFromCentre);
        EXPECT_EQ(panel.Last(), "save rotation " + Num(dragger->FinalAngle()));
        engine::DestroyImmediate(root);
        ui.RunFrame();
    }
}

// The handle and the line follow the pointer in track units and are clamped, while the panel gets
// the raw canvas coordinate. In the first case canvas y 700 is local 200, yet the call is "y 700";
// x is pulled from 1120 to 1000 + 90 and the line from 1050 to 1000 + 30. In the second, local y
// 1500 stops at 400 and the panel still gets 2000.
TEST_F(DragControlsTest, EdgeSlidersStayOnTheFrameAndSendTheUnclampedPointer) {
    const struct {
        DraggablePosition::DraggableType type;
        Vector2 handleStart;
        Vector2 lineStart;
        Vector2 pointer;  // canvas
        Vector2 handleEnd;
        Vector2 lineEnd;
        std::string call;
    } cases[] = {
        // Vertical: moves along y inside the frame; x may stand 90 (handle) and 30 (line)
        // beyond it.
        {DraggablePosition::DraggableType::vertical, {1120, 100}, {1050, 100}, {0, 700}, {1090, 200}, {1030, 200}, "y 700"},
        {DraggablePosition::DraggableType::vertical, {-50, 100}, {500, 100}, {0, 2000}, {-50, TRACK_HEIGHT}, {500, TRACK_HEIGHT}, "y 2000"},
        // Horizontal: along x inside the frame, across y with the margins.
        {DraggablePosition::DraggableType::horizontal, {100, 520}, {100, 450}, {-500, 0}, {0, 490}, {0, 430}, "x -500"},
        {DraggablePosition::DraggableType::horizontal, {100, -20}, {100, 200}, {640, 0}, {600, -20}, {600, 200}, "x 640"},
    };
    for (const auto& c : cases) {
        MolePanel panel;
        DraggablePosition* slider = MakeHandle<DraggablePosition>(c.handleStart);
        GameObject* line = GameObject::Create("Line", track);
        line->Transform().SetLocalPosition({c.lineStart.x, c.lineStart.y, 0});
        slider->SetType(c.type);
        slider->SetFrameTransform(&track->Transform());
        slider->SetLineTransform(&line->Transform());
        slider->SetPositionPanel(&panel);
        ui.RunFrame();
        // FrameTop carries the frame's extent along x, 1000, and FrameRight its extent along y,
        // 400.
        EXPECT_EQ(slider->FrameTop(), TRACK_WIDTH);
        EXPECT_EQ(slider->FrameRight(), TRACK_HEIGHT);
        Press(c.pointer);
        EXPECT_EQ(Local().x, c.handleEnd.x) << c.call;
        EXPECT_EQ(Local().y, c.handleEnd.y) << c.call;
        const engine::Vector3 lineAt = line->Transform().LocalPosition();
        EXPECT_EQ(lineAt.x, c.lineEnd.x) << c.call;
        EXPECT_EQ(lineAt.y, c.lineEnd.y) << c.call;
        EXPECT_EQ(panel.Last(), c.call);
        ReleaseAt(c.pointer);
        EXPECT_EQ(panel.Last(), "save position");
        engine::DestroyImmediate(root);
        ui.RunFrame();
    }
}

// No type is set, so this also pins the default: the slider moves along y. The mole's x of 321 is
// ignored, and handle and line keep their own x while both take y 234.
TEST_F(DragControlsTest, SetToMolePositionMovesLineAndHandleAlongTheirAxis) {
    MolePanel panel;
    DraggablePosition* slider = MakeHandle<DraggablePosition>({1050, 100});
    GameObject* line = GameObject::Create("Line", track);
    line->Transform().SetLocalPosition({500, 100, 0});
    slider->SetLineTransform(&line->Transform());
    slider->SetFrameTransform(&track->Transform());
    ui.RunFrame();
    slider->SetToMolePosition({321, 234, 0});
    EXPECT_EQ(Local(), (Vector2{1050, 234}));
    EXPECT_EQ(line->Transform().LocalPosition().x, 500);
    EXPECT_EQ(line->Transform().LocalPosition().y, 234);
}

// The click has no move between press and release, so no drag starts: the alpha keeps its initial
// -1 and nothing is saved. The focus gained this way is what the keyboard tests start from.
TEST_F(DragControlsTest, AReleaseWithoutADragStoresNothingButTakesTheFocus) {
    FrecklesPanel panel;
    FrecklesTransparencyDragger* dragger = MakeHandle<FrecklesTransparencyDragger>({500, 200});
    dragger->SetFrecklesPanel(&panel);
    ui.RunFrame();
    ui.Click(HandleOnCanvas());
    EXPECT_TRUE(panel.calls.empty());
    EXPECT_EQ(panel.alpha, -1);
    EXPECT_EQ(engine::EventSystem::Current()->CurrentSelectedGameObject(), handle);
}

TEST_F(DragControlsTest, KeysAndWheelStepTheHandleThroughTheDragPath) {
    FrecklesPanel panel;
    FrecklesTransparencyDragger* dragger = MakeHandle<FrecklesTransparencyDragger>({500, 200});
    dragger->SetFrecklesPanel(&panel);
    ui.RunFrame();
    ui.Click(HandleOnCanvas());  // focus
    ui.KeyPress(engine::Key::Right);
    ui.RunFrame();
    // One step is 50 units, a twentieth of the track's width.
    EXPECT_FLOAT_EQ(Local().x, 550);
    EXPECT_TRUE(panel.maskShown);
    // At 0.55 the mask's share is 0.05 x 2 x 255, about 25.5 and so close to a tie; the expected
    // value therefore goes through the same rounding.
    EXPECT_EQ(panel.maskAlpha, DragHandle::Nearest(0.05f * 2 * 255));
    EXPECT_EQ(panel.calls, std::vector<std::string>{"save"}) << "each step is a whole drag: stored at once";
    // Both presses are handled in one frame and count as two steps, from 550 to 450, back across
    // the middle, so the mask is hidden again.
    ui.KeyPress(engine::Key::Left);
    ui.KeyPress(engine::Key::Left);
    ui.RunFrame();
    EXPECT_FLOAT_EQ(Local().x, 450);
    EXPECT_FALSE(panel.maskShown);
    EXPECT_EQ(panel.alpha, DragHandle::Nearest(0.45f * 2 * 255));
    // The handle's place is read again because the wheel must turn over it. One notch down is one
    // step down, from 450 to 400.
    ui.Wheel(HandleOnCanvas(), {0, -1});
    ui.RunFrame();
    EXPECT_FLOAT_EQ(Local().x, 400);
    EXPECT_EQ(Local().y, 200) << "the height stays";
    // One save for the right key, two for the left key and one for the wheel.
    EXPECT_EQ(panel.calls.size(), 4u);
}

// The keys go round the circle in steps of five degrees and not along a straight line. No line or
// text is attached, so the dragger has to work without them.
TEST_F(DragControlsTest, RotationKeysTurnTheHandleAboutItsCentre) {
    MolePanel panel;
    RotationDragger* dragger = MakeHandle<RotationDragger>({700, 200});
    GameObject* circle = GameObject::Create("Circle", track);
    circle->Transform().SetLocalPosition({500, 200, 0});
    dragger->SetCircle(&circle->Transform());
    dragger->SetRotationPanel(&panel);
    ui.RunFrame();
    ui.Click(HandleOnCanvas());
    for (int i = 0; i < 18; ++i) {
        ui.KeyPress(engine::Key::Up);
    }
    ui.RunFrame();
    // Eighteen steps of five degrees from the right: straight up.
    EXPECT_NEAR(panel.rotation, 180, 1e-2);
    // Straight above the centre (500, 200) at the radius of 200, hence (500, 400).
    EXPECT_NEAR(Local().x, 500, 1e-2);
    EXPECT_NEAR(Local().y, 400, 1e-2);
    EXPECT_EQ(panel.Last(), "save rotation " + Num(dragger->FinalAngle()));
}

}  // namespace
}  // namespace figurio

/*
 * Builds small UI scenes, composites them into a RenderTarget and checks the pixels, the areas
 * redrawn, the text cache and two stored pictures. The order is the same throughout: edit the
 * scene, run a frame so the edit is laid out, render, then read the target. Passing true to Render
 * forces a full redraw; without it the renderer redraws just what changed and reports whether it
 * drew at all. Partial redraws build on the last picture, so a renderer and its target stay paired
 * between calls.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/render/PngDecoder.h"
#include "engine/render/PngEncoder.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/BlendModeEffect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBlur.h"
#include "engine/ui/UiRenderer.h"
#include "harness/UiHarness.h"

namespace engine {
namespace {

// What a pixel shows where nothing is drawn; the text tests count any other colour as ink.
constexpr Color32 BACKGROUND{0xFA, 0xF6, 0xF1, 0xFF};

// A 54 x 96 screen: one pixel is 20 canvas units, so rects on multiples of 20 fill whole pixels.
class UiRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        canvas = ui.CreateCanvas();
        ui.RunFrame();
    }

    // A null parent puts the box straight on the canvas. The rect is relative to the parent, with
    // y growing upwards from its bottom edge.
    GameObject* Box(const std::string& pName, GameObject* pParent, Rect pRect, Color pColor) {
        GameObject* object = UiHarness::CreateRect(pName, pParent ? pParent : &canvas->GetGameObject(), pRect);
        object->AddComponent<Image>()->SetColor(pColor);
        return object;
    }

    RenderTarget& Draw() {
        ui.RunFrame();
        // Forced to a full redraw, so the pixel checks of tests that use this do not depend on
        // partial redraws being right.
        renderer.Render(target, true);
        return target;
    }

    // The straight colour at a pixel given in canvas units (its centre is looked at).
    Color32 At(float pCanvasX, float pCanvasY) const {
        const int x = static_cast<int>(pCanvasX / 20);
        // Canvas y grows upwards while target rows count down from the top, so the row is flipped:
        // canvas y 100 is 5 pixels up, which is row 96 - 1 - 5 = 90.
        const int y = target.Height() - 1 - static_cast<int>(pCanvasY / 20);
        return target.StraightAt(x, y);
    }

    // Declared before the renderer and the target, so it is destroyed after them.
    UiHarness ui{54, 96};
    Canvas* canvas = nullptr;
    UiRenderer renderer{1};
    // Starts without a size; rendering gives it the screen's 54 x 96.
    RenderTarget target;
};

TEST_F(UiRendererTest, ImagesFillTheirRectsInHierarchyOrder) {
    Box("Red", nullptr, {0, 0, 540, 960}, {1, 0, 0, 1});
    GameObject* blue = Box("Blue", nullptr, {200, 200, 400, 400}, {0, 0, 1, 1});
    Draw();
    EXPECT_EQ(target.Width(), 54);
    EXPECT_EQ(target.Height(), 96);
    EXPECT_EQ(At(100, 100), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(At(300, 300), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(At(700, 300), BACKGROUND);
    EXPECT_EQ(At(300, 1200), BACKGROUND);
    // The first sibling is drawn first, so the red box now covers the blue one.
    blue->SetAsFirstSibling();
    Draw();
    EXPECT_EQ(At(300, 300), (Color32{255, 0, 0, 255}));
}

TEST_F(UiRendererTest, RectMaskClipsChildrenAndMaskClipsToTheImageAlpha) {
    GameObject* clip = UiHarness::CreateRect("Clip", &canvas->GetGameObject(), {0, 0, 400, 400});
    clip->AddComponent<RectMask2D>();
    Box("Wide", clip, {0, 0, 1000, 200}, {0, 1, 0, 1});

    // An 8 x 8 mask: left half opaque, right half clear; hidden itself.
    auto texture = std::make_shared<Texture>(8, 8);
    // The 8 texels stretch over 400 units, so the opaque half ends at 200: the checks at x 100 and
    // 300 fall well inside each half.
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            texture->SetPixel(x, y, {255, 255, 255, static_cast<uint8_t>(x < 4 ? 255 : 0)});
        }
    }
    GameObject* frame = UiHarness::CreateRect("Frame", &canvas->GetGameObject(), {0, 1000, 400, 200});
    frame->AddComponent<Image>()->SetSprite(Sprite::FromTexture(texture));
    frame->AddComponent<Mask>()->SetShowMaskGraphic(false);
    Box("Inside", frame, {0, 0, 400, 200}, {1, 0, 0, 1});
    Draw();
    EXPECT_EQ(At(300, 100), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(At(500, 100), BACKGROUND);
    EXPECT_EQ(At(100, 1100), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(At(300, 1100), BACKGROUND);
    // Padding draws the clip in from each side.
    clip->GetComponent<RectMask2D>()->SetPadding({.left = 100, .right = 50, .top = 0, .bottom = 20});
    Draw();
    // The clip now runs from x 100 to 350 and starts at y 20. The checks sit on either side of
    // each edge: 80 and 120, then 330 and 370. A bottom padding of 20 is a single pixel row, the
    // one that holds y 10.
    EXPECT_EQ(At(80, 100), BACKGROUND);
    EXPECT_EQ(At(120, 100), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(At(330, 100), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(At(370, 100), BACKGROUND);
    EXPECT_EQ(At(200, 10), BACKGROUND);
    // With the mask disabled the 1000-unit box shows past x 400 again.
    clip->GetComponent<RectMask2D>()->SetEnabled(false);
    Draw();
    EXPECT_EQ(At(500, 100), (Color32{0, 255, 0, 255}));
}

TEST_F(UiRendererTest, BlendModeEffectSwitchesOnOffAndAway) {
    Box("Under", nullptr, {0, 0, 540, 960}, {1, 0.5f, 0.5f, 1});
    GameObject* over = Box("Over", nullptr, {0, 0, 540, 960}, {0.5f, 1, 1, 1});
    auto* effect = over->AddComponent<BlendModeEffect>();
    // Multiplying (1, 0.5, 0.5) by (0.5, 1, 1) gives 0.5 in each channel, about 128. Drawn
    // normally, the upper box would hide the lower and leave green at 255. Red is 128 either way,
    // so green is what tells the two apart.
    effect->SetMode(BlendMode::Multiply);
    Draw();
    const Color32 multiplied = At(100, 100);
    EXPECT_NEAR(multiplied.r, 128, 1);
    EXPECT_NEAR(multiplied.g, 128, 1);
    effect->SetEnabled(false);
    Draw();
    EXPECT_NEAR(At(100, 100).r, 128, 1);
    EXPECT_EQ(At(100, 100).g, 255);
    effect->SetEnabled(true);
    Draw();
    EXPECT_NEAR(At(100, 100).g, 128, 1);
    // Removed while still enabled, so the removal alone has to bring back normal drawing. The
    // pointer is not used after this.
    over->RemoveComponent(effect);
    Draw();
    EXPECT_EQ(At(100, 100).g, 255);
}

TEST_F(UiRendererTest, BlurSoftensWhatLiesBeneathOnly) {
    Box("Black", nullptr, {0, 0, 540, 1920}, {0, 0, 0, 1});
    Box("White", nullptr, {540, 0, 540, 1920}, {1, 1, 1, 1});
    GameObject* popup = UiHarness::CreateRect("Popup", &canvas->GetGameObject(), {0, 0, 1080, 960});
    auto* blur = popup->AddComponent<UiBlur>();
    // A child of the popup is drawn after the popup's blur, so it has to stay sharp.
    Box("OnTop", popup, {0, 800, 100, 100}, {1, 0, 0, 1});
    Draw();
    // Beside the edge, below the popup's top: mixed; above it: sharp.
    const Color32 nearEdge = At(530, 400);
    EXPECT_GT(nearEdge.r, 40);
    EXPECT_LT(nearEdge.r, 215);
    EXPECT_EQ(At(530, 1400), (Color32{0, 0, 0, 255}));
    // Far from the edge the blur adds next to nothing; what the popup draws itself stays sharp.
    EXPECT_LT(At(20, 400).r, 8);
    EXPECT_EQ(At(50, 850), (Color32{255, 0, 0, 255}));
    // At 0 the mix keeps only the sharp pixels, so the edge column is pure black again.
    blur->SetInterpolation(0);
    Draw();
    EXPECT_EQ(At(530, 400), (Color32{0, 0, 0, 255}));
}

TEST_F(UiRendererTest, MaterialBlurSizeBlursTheImageSprite) {
    // At 20 canvas units to a pixel, the 400-unit photo shows one texel per pixel. Its edge falls
    // at x 200, and x 190 reads the last black column.
    auto texture = std::make_shared<Texture>(20, 20);
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x) {
            texture->SetPixel(x, y, x < 10 ? Color32{0, 0, 0, 255} : Color32{255, 255, 255, 255});
        }
    }
    GameObject* photo = UiHarness::CreateRect("Photo", &canvas->GetGameObject(), {0, 0, 400, 400});
    auto* image = photo->AddComponent<Image>();
    image->SetSprite(Sprite::FromTexture(texture));
    auto material = std::make_shared<Material>("UI/Blur");
    material->SetInt("_BlurSize", 0);
    image->SetMaterial(material);
    Draw();
    EXPECT_EQ(At(190, 200), (Color32{0, 0, 0, 255}));
    // The image holds the same shared material, so the change has to reach the picture without
    // setting the material again.
    material->SetInt("_BlurSize", 3);
    Draw();
    EXPECT_GT(At(190, 200).r, 30);
}

TEST_F(UiRendererTest, IdleFrameCompositesNothing) {
    GameObject* box = Box("Box", nullptr, {0, 0, 200, 200}, {1, 0, 0, 1});
    ui.RunFrame();
    // Not forced, yet it draws, because this renderer has no earlier picture to keep.
    EXPECT_TRUE(renderer.Render(target));
    const uint64_t frames = renderer.CompositedFrames();
    // Frames that change nothing must leave Render with no work: it returns false and the counter
    // stands still.
    ui.RunFrames(3);
    EXPECT_FALSE(renderer.Render(target));
    EXPECT_EQ(renderer.CompositedFrames(), frames);
    box->GetComponent<Image>()->SetColor({0, 1, 0, 1});
    ui.RunFrame();
    EXPECT_TRUE(renderer.Render(target));
    EXPECT_EQ(At(100, 100), (Color32{0, 255, 0, 255}));
}

// After each edit only the changed draws' rectangle is redrawn, and the picture must be the
// one a full redraw makes.
TEST_F(UiRendererTest, EditsRedrawOnlyWhatChangedAndMatchAFullRedraw) {
    // The boxes sit on multiples of 20 units, so the expected rectangles come out in whole pixels.
    Box("Back", nullptr, {0, 0, 540, 960}, {0.9f, 0.8f, 0.7f, 1});
    GameObject* a = Box("A", nullptr, {40, 40, 200, 200}, {1, 0, 0, 0.5f});
    GameObject* b = Box("B", nullptr, {300, 500, 120, 160}, {0, 0, 1, 1});
    GameObject* c = Box("C", nullptr, {20, 700, 500, 60}, {0, 1, 0, 1});
    ui.RunFrame();
    ASSERT_TRUE(renderer.Render(target));
    // The first render has nothing to build on and covers the whole target.
    EXPECT_EQ(renderer.LastRedrawn(), target.Bounds());

    struct Edit {
        const char* what;
        std::function<void()> apply;
        RectInt expected;  // target pixels; empty when any rect will do
    };
    // The edits run in this order on one scene and build on each other, so removing C has to come
    // last. A spans 40 to 240 units, which is 10 pixels from column 2 and, counted from the top,
    // from row 96 - 12 = 84. Moving B must redraw both its old and new place: columns 15 to 21
    // joined with 17 to 23 give 8 columns from 15, and rows 63 to 71 joined with 66 to 74 give 11
    // rows from 63.
    const Edit edits[] = {
        {"recolour A", [&] { a->GetComponent<Image>()->SetColor({0, 1, 1, 0.5f}); }, RectInt{2, 84, 10, 10}},
        {"move B", [&] { b->Transform().SetAnchoredPosition(b->Transform().AnchoredPosition() + Vector2(40, -60)); },
         RectInt{15, 63, 8, 11}},
        {"hide A", [&] { a->SetActive(false); }, RectInt{2, 84, 10, 10}},
        {"show A above C", [&] { a->SetActive(true); a->SetAsLastSibling(); }, RectInt{}},
        {"remove C", [&] { DestroyImmediate(c); }, RectInt{1, 58, 25, 3}},
    };
    for (const Edit& edit : edits) {
        edit.apply();
        ui.RunFrame();
        ASSERT_TRUE(renderer.Render(target)) << edit.what;
        if (!edit.expected.IsEmpty()) {
            EXPECT_EQ(renderer.LastRedrawn(), edit.expected) << edit.what;
        }
        EXPECT_LT(renderer.LastRedrawn().width * renderer.LastRedrawn().height, 54 * 96) << edit.what;
        // A fresh renderer and target share nothing with the partial redraws, so a stale or missed
        // pixel shows up as a difference.
        UiRenderer full(1);
        RenderTarget expected;
        full.Render(expected, true);
        ASSERT_EQ(target.Pixels(), expected.Pixels()) << edit.what;
    }
}

// Changes far apart in one frame (a layer at the top, a handle at the bottom) redraw their
// own areas, not everything between them; changes that overlap are drawn once, together.
TEST_F(UiRendererTest, ChangesFarApartRedrawTheirOwnAreas) {
    Box("Back", nullptr, {0, 0, 540, 960}, {0.9f, 0.8f, 0.7f, 1});
    GameObject* top = Box("Top", nullptr, {40, 800, 100, 100}, {1, 0, 0, 0.5f});
    Box("Middle", nullptr, {0, 300, 540, 300}, {0, 0, 1, 1});
    GameObject* bottom = Box("Bottom", nullptr, {400, 20, 60, 60}, {0, 1, 0, 1});
    GameObject* nearBottom = Box("NearBottom", nullptr, {330, 50, 60, 60}, {1, 1, 0, 1});
    ui.RunFrame();
    ASSERT_TRUE(renderer.Render(target));
    const struct {
        const char* what;
        std::function<void()> apply;
        size_t regions;
    } edits[] = {
        {"top and bottom", [&] {
             // Bottom's old and new places lie two pixels apart and have to come out as one
             // region; Top is the other.
             top->GetComponent<Image>()->SetColor({0, 1, 1, 0.5f});
             bottom->Transform().SetAnchoredPosition(bottom->Transform().AnchoredPosition() + Vector2(-100, 0));
         }, 2},
        {"bottom and the box over it", [&] {
             // This relies on the edit before it: once moved to x 300, Bottom spans 300 to 360 and
             // meets NearBottom, which starts at 330. Where it stood at first, from 400, the two
             // did not overlap.
             bottom->GetComponent<Image>()->SetColor({1, 0, 1, 1});
             nearBottom->GetComponent<Image>()->SetColor({0, 0, 0, 1});
         }, 1},
    };
    for (const auto& edit : edits) {
        edit.apply();
        ui.RunFrame();
        ASSERT_TRUE(renderer.Render(target)) << edit.what;
        EXPECT_EQ(renderer.LastRedrawnRegions().size(), edit.regions) << edit.what;
        RectInt all;
        int area = 0;
        for (const RectInt& region : renderer.LastRedrawnRegions()) {
            // LastRedrawn must be the box around the separate regions, so it may span pixels that
            // were not redrawn.
            all = Union(all, region);
            area += region.width * region.height;
        }
        EXPECT_EQ(all, renderer.LastRedrawn()) << edit.what;
        EXPECT_LT(area, 540 * 960 / 10) << edit.what;
        UiRenderer full(1);
        RenderTarget expected;
        full.Render(expected, true);
        ASSERT_EQ(target.Pixels(), expected.Pixels()) << edit.what;
    }
}

TEST_F(UiRendererTest, ABlurOnScreenMakesEveryChangeAFullRedraw) {
    GameObject* box = Box("Box", nullptr, {0, 0, 200, 200}, {1, 0, 0, 1});
    GameObject* overlay = UiHarness::CreateRect("Overlay", &canvas->GetGameObject(), {0, 0, 540, 960});
    // A blur spreads what lies beneath it, so a changed box can alter pixels beyond its own
    // rectangle. The box covers just 10 x 10 pixels, yet the whole target must be redrawn.
    overlay->AddComponent<UiBlur>();
    ui.RunFrame();
    renderer.Render(target);
    box->GetComponent<Image>()->SetColor({0, 1, 0, 1});
    ui.RunFrame();
    ASSERT_TRUE(renderer.Render(target));
    EXPECT_EQ(renderer.LastRedrawn(), target.Bounds());
}

TEST_F(UiRendererTest, TextInksOnlyInsideItsRect) {
    GameObject* label = UiHarness::CreateRect("Label", &canvas->GetGameObject(), {100, 800, 880, 300});
    auto* text = label->AddComponent<Text>();
    text->SetText("Figurio ЖΩ");
    text->SetFontSize(200);
    text->SetColor({0, 0, 0, 1});
    Draw();
    bool inkInside = false;
    for (int y = 0; y < target.Height(); ++y) {
        for (int x = 0; x < target.Width(); ++x) {
            // The label's rect in pixels: x 100 to 980 is columns 5 to 48, and y 800 to 1100 is 40
            // to 55 pixels up, which flips to rows 41 to 55.
            const bool inside = x >= 5 && x < 49 && y >= 96 - 55 && y < 96 - 40;
            const bool ink = target.StraightAt(x, y) != BACKGROUND;
            if (inside) {
                inkInside = inkInside || ink;
            } else {
                EXPECT_FALSE(ink) << x << "," << y;
            }
        }
    }
    // Without this, a label that drew nothing would pass.
    EXPECT_TRUE(inkInside);
}

TEST(UiTextColourTest, ColourEmojiKeepTheirColoursAndInkTakesTheTextColour) {
    // Ten times finer than the fixture's screen, at 2 canvas units to a pixel, so there are enough
    // pixels to count by colour.
    UiHarness ui(540, 960);
    Canvas* canvas = ui.CreateCanvas();
    GameObject* label = UiHarness::CreateRect("Name", &canvas->GetGameObject(), {40, 800, 1000, 300});
    auto* text = label->AddComponent<Text>();
    text->SetText("Mia 🍎");
    text->SetFontSize(200);
    text->SetColor({0.17f, 0.17f, 0.2f, 1});
    ui.RunFrame();
    UiRenderer renderer(1);
    RenderTarget target;
    renderer.Render(target, true);
    int red = 0;
    int ink = 0;
    for (int y = 0; y < target.Height(); ++y) {
        for (int x = 0; x < target.Width(); ++x) {
            const Color32 pixel = target.StraightAt(x, y);
            // The text colour is about (43, 43, 51), which falls under the ink limits and well
            // short of the red one. The background is bright in all channels and counts as
            // neither.
            red += pixel.r > 150 && pixel.g < 100 && pixel.b < 100;
            ink += pixel.r < 60 && pixel.g < 60 && pixel.b < 70;
        }
    }
    // A red apple beside dark letters; tinted with the text colour the apple would be dark too.
    EXPECT_GT(red, 200);
    EXPECT_GT(ink, 200);
    // The colour's alpha still fades the whole label, apple included.
    text->SetColor({0.17f, 0.17f, 0.2f, 0});
    ui.RunFrame();
    renderer.Render(target, true);
    int drawn = 0;
    for (int y = 0; y < target.Height(); ++y) {
        for (int x = 0; x < target.Width(); ++x) {
            drawn += target.StraightAt(x, y) != BACKGROUND;
        }
    }
    EXPECT_EQ(drawn, 0);
}

// A long list draws the few rows in its view; the rows scrolled out set no label in type (and
// make no mask), which for a few thousand rows was both the time and the memory of a frame.
TEST_F(UiRendererTest, RowsWhollyOutsideTheClipSetNoLabelInType) {
    GameObject* view = UiHarness::CreateRect("View", &canvas->GetGameObject(), {0, 0, 540, 400});
    view->AddComponent<RectMask2D>();
    // The text cache is shared across tests, so the view's address is put into each label to keep
    // an earlier test's text from matching it and hiding a miss.
    const std::string run = "row-" + std::to_string(reinterpret_cast<uintptr_t>(view)) + "-";
    for (int row = 0; row < 30; ++row) {
        // Rows stack downwards from the top of the view: row 0 spans y 300 to 400, row 3 spans 0
        // to 100, and row 4 ends exactly at the view's lower edge.
        GameObject* frame = Box("Frame" + std::to_string(row), view, {0, 300.0f - row * 100.0f, 540, 100}, {0, 0, 1, 1});
        frame->AddComponent<Mask>();
        auto* label = UiHarness::CreateRect("Label", frame, {0, 0, 540, 100})->AddComponent<Text>();
        label->SetText(run + std::to_string(row));
        label->SetColor({0, 0, 0, 1});
    }
    // The shared counter is not reset between tests, so only the difference across this one draw
    // is meaningful.
    const uint64_t before = TextRenderer::Shared().CacheMisses();
    Draw();
    // Rows 0 to 3 meet the view (y 0 to 400); a row's bounds may touch the next pixel.
    EXPECT_LE(TextRenderer::Shared().CacheMisses() - before, 5u);
    EXPECT_GE(TextRenderer::Shared().CacheMisses() - before, 4u);
    EXPECT_EQ(At(270, 350), (Color32{0, 0, 255, 255})) << "the rows in view are still drawn";
    EXPECT_EQ(At(270, 600), BACKGROUND);
}

// Compares with tests/fixtures/ui/<name>.png; FIGURIO_UPDATE_GOLDENS=1 writes it instead.
void ExpectGolden(const RenderTarget& pTarget, const std::string& pName) {
    const std::filesystem::path path = std::filesystem::path(FIGURIO_FIXTURES_DIR) / "ui" / (pName + ".png");
    const Texture picture = pTarget.ToTexture();
    // Only the variable's presence is tested, so any value switches to writing, even 0. Nothing is
    // compared in that mode.
    if (std::getenv("FIGURIO_UPDATE_GOLDENS")) {
        std::filesystem::create_directories(path.parent_path());
        ASSERT_TRUE(PngEncoder::EncodeFile(path, picture).IsOk());
        return;
    }
    auto golden = PngDecoder::DecodeFile(path);
    // A failed assertion leaves this helper alone, not the calling test, so callers should do
    // nothing afterwards that needs the comparison to have passed.
    ASSERT_TRUE(golden.IsOk()) << path;
    const Texture& expected = golden.Value().texture;
    // The sizes must agree before the loop reads both pictures at the same coordinates.
    ASSERT_EQ(expected.Width(), picture.Width());
    ASSERT_EQ(expected.Height(), picture.Height());
    int worst = 0;
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            const Color32 a = picture.GetPixel(x, y);
            const Color32 b = expected.GetPixel(x, y);
            // The byte channels widen to int before the subtraction, so a negative difference does
            // not wrap.
            worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
        }
    }
    // A little room for the font rasteriser's antialiasing; a misplaced element is far off.
    EXPECT_LE(worst, 8) << pName;
}

TEST(UiGoldenTest, ButtonStripScreen) {
    UiHarness ui(216, 384);
    Canvas* canvas = ui.CreateCanvas();
    GameObject& root = canvas->GetGameObject();
    GameObject* title = UiHarness::CreateRect("Title", &root, {40, 1700, 1000, 160});
    auto* titleText = title->AddComponent<Text>();
    titleText->SetText("Figurio");
    titleText->SetFontSize(120);
    titleText->SetAlignment(TextAnchor::MiddleCenter);
    titleText->SetColor({0.17f, 0.17f, 0.2f, 1});

    GameObject* view = UiHarness::CreateRect("View", &root, {0, 200, 1080, 400});
    view->AddComponent<Image>()->SetColor({1, 1, 1, 1});
    view->AddComponent<RectMask2D>();
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->SetVertical(false);
    GameObject* content = GameObject::Create("Content", view);
    // Anchors and pivot are all at the view's top left corner, so the content starts there and
    // overflows to the right.
    content->Transform().SetAnchorMin({0, 1});
    content->Transform().SetAnchorMax({0, 1});
    content->Transform().SetPivot({0, 1});
    // At 2400 units the content is wider than the 1080-unit view, which leaves 1320 to scroll.
    content->Transform().SetSizeDelta({2400, 400});
    auto* row = content->AddComponent<HorizontalLayoutGroup>();
    row->SetSpacing(40);
    row->SetPadding({40, 40, 0, 0});
    row->SetChildAlignment(TextAnchor::MiddleLeft);
    scroll->SetContent(&content->Transform());
    for (int i = 0; i < 8; ++i) {
        GameObject* button = UiHarness::CreateRect("Button" + std::to_string(i), content, {0, 0, 240, 240});
        // Neighbouring buttons differ in colour, so a strip shifted by one button cannot match the
        // stored picture.
        button->AddComponent<Image>()->SetColor(i % 2 ? Color{1, 0.48f, 0.42f, 1} : Color{0.23f, 0.7f, 0.66f, 1});
        button->AddComponent<Button>();
    }
    // The first frame lays out the row before the scroll position is set. A quarter of the 1320
    // units of travel is 330, or 66 pixels at 5 units to a pixel, and the second frame carries it
    // into the scene.
    ui.RunFrame();
    scroll->SetHorizontalNormalizedPosition(0.25f);
    ui.RunFrame();
    UiRenderer renderer(1);
    RenderTarget target;
    renderer.Render(target);
    ExpectGolden(target, "button_strip");
}

TEST(UiGoldenTest, BlurredPopupScreen) {
    UiHarness ui(216, 384);
    Canvas* canvas = ui.CreateCanvas();
    GameObject& root = canvas->GetGameObject();
    // Dark stripes 90 units wide repeat every 180, so the blur has edges to soften across the
    // whole screen.
    for (int i = 0; i < 6; ++i) {
        GameObject* stripe = UiHarness::CreateRect("Stripe" + std::to_string(i), &root, {i * 180.0f, 0, 90, 1920});
        stripe->AddComponent<Image>()->SetColor({0.17f, 0.17f, 0.2f, 1});
    }
    GameObject* popup = UiHarness::CreateRect("Popup", &root, {0, 0, 1080, 1920});
    auto* blur = popup->AddComponent<UiBlur>();
    blur->SetInterpolation(0.75f);
    blur->SetDownsample(1);
    blur->SetIterations(2);
    GameObject* card = UiHarness::CreateRect("Card", popup, {140, 660, 800, 600});
    // Being a child of the popup, the card is drawn over the blurred stripes, and its 0.9 alpha
    // lets them show through faintly.
    card->AddComponent<Image>()->SetColor({1, 1, 1, 0.9f});
    GameObject* label = UiHarness::CreateRect("Label", card, {40, 200, 720, 200});
    auto* text = label->AddComponent<Text>();
    text->SetText("Save?");
    text->SetFontSize(100);
    text->SetAlignment(TextAnchor::MiddleCenter);
    text->SetColor({1, 0.48f, 0.42f, 1});
    ui.RunFrame();
    UiRenderer renderer(1);
    RenderTarget target;
    renderer.Render(target);
    ExpectGolden(target, "blurred_popup");
}

}  // namespace
}  // namespace engine

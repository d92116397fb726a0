/*
 * Draws small UI hierarchies into textures a few pixels wide and compares them pixel by pixel with
 * colours worked out by hand. The fixture owns a UI harness, a compositor and a camera, and tests
 * hang images under its canvas object. Render runs a UI frame, points the camera at as many canvas
 * units as there are pixels, and returns the picture for ExpectPixels. Canvas y grows upwards
 * while texture rows run downwards, so canvas y 0 lands in the last expected row. One test needs
 * no scene and checks only how shader names choose blend modes.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/platform/TempFolder.h"
#include "engine/render/Camera.h"
#include "engine/render/CanvasRenderer.h"
#include "engine/render/Compositor.h"
#include "engine/render/PngDecoder.h"
#include "engine/render/TintCache.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Material.h"
#include "engine/ui/RectMask2D.h"
#include "harness/UiHarness.h"

namespace engine {
namespace {

// The value expected wherever nothing was drawn, so the colour bytes of a clear pixel have to be
// zero as well as its alpha.
constexpr Color32 NONE{0, 0, 0, 0};
constexpr Color32 RED{255, 0, 0, 255};
constexpr Color32 GREEN{0, 255, 0, 255};
constexpr Color32 BLUE{0, 0, 255, 255};
constexpr Color32 WHITE{255, 255, 255, 255};
constexpr Color32 YELLOW{255, 255, 0, 255};

Color ToColor(Color32 pColor) { return pColor.ToColor(); }

// A picture from rows of colours, top row first.
SpritePtr Picture(std::initializer_list<std::initializer_list<Color32>> pRows) {
    const int height = static_cast<int>(pRows.size());
    // The first row sets the width, so the list needs at least one row and the others must be just
    // as long.
    const int width = static_cast<int>(pRows.begin()->size());
    auto texture = std::make_shared<Texture>(width, height);
    int y = 0;
    for (const auto& row : pRows) {
        int x = 0;
        for (Color32 colour : row) {
            texture->SetPixel(x++, y, colour);
        }
        ++y;
    }
    return Sprite::FromTexture(texture);
}

// The rect is relative to the parent, and the colour tints the sprite. Without a sprite the image
// is a solid block of that colour, which most tests here use.
Image* AddImage(GameObject* pParent, const char* pName, Rect pRect, Color32 pColor, SpritePtr pSprite = nullptr) {
    GameObject* object = UiHarness::CreateRect(pName, pParent, pRect);
    Image* image = object->AddComponent<Image>();
    image->SetColor(ToColor(pColor));
    image->SetSprite(std::move(pSprite));
    return image;
}

// Renders the canvas-space rect {0, 0, width, height} one unit per pixel.
class CanvasRendererTest : public ::testing::Test {
protected:
    CanvasRendererTest() : _compositor(2), _camera(_compositor) { _canvas = &_ui.CreateCanvas()->GetGameObject(); }

    Texture Render(int pWidth, int pHeight) {
        // The frame has to run before drawing so that the picture reflects what the test has just
        // changed; tests may therefore edit the scene and call Render again.
        _ui.RunFrame();
        _camera.SetView(Rect{0, 0, float(pWidth), float(pHeight)});
        return _camera.RenderToTexture(*_canvas, pWidth, pHeight);
    }

    // Rows of expected colours, top row first.
    static void ExpectPixels(const Texture& pTexture, std::initializer_list<std::initializer_list<Color32>> pRows) {
        int y = 0;
        for (const auto& row : pRows) {
            int x = 0;
            for (Color32 colour : row) {
                // EXPECT rather than ASSERT, so one run reports each wrong pixel with its
                // position.
                EXPECT_EQ(pTexture.GetPixel(x, y), colour) << "pixel " << x << "," << y;
                ++x;
            }
            ++y;
        }
    }

    // Declaration order matters: members are constructed in this order, and the camera is handed
    // the compositor, which must already exist. The canvas pointer comes from the harness.
    UiHarness _ui{1080, 1920};
    Compositor _compositor;
    Camera _camera;
    GameObject* _canvas = nullptr;
};

TEST_F(CanvasRendererTest, HierarchyOrderWithInactiveAndDisabledSkipped) {
    AddImage(_canvas, "back", Rect{0, 0, 4, 2}, RED);
    Image* front = AddImage(_canvas, "front", Rect{2, 0, 4, 2}, BLUE);
    // A child draws over its parent, and the bottom-left of canvas space is the last row.
    AddImage(&front->GetGameObject(), "corner", Rect{0, 0, 1, 1}, YELLOW);
    // Both green images come last and cover the whole view, so if either were drawn the picture
    // would be green throughout. One is switched off through its object, the other through its
    // component.
    AddImage(_canvas, "inactive", Rect{0, 0, 6, 2}, GREEN)->GetGameObject().SetActive(false);
    AddImage(_canvas, "disabled", Rect{0, 0, 6, 2}, GREEN)->SetEnabled(false);
    ExpectPixels(Render(6, 2), {{RED, RED, BLUE, BLUE, BLUE, BLUE}, {RED, RED, YELLOW, BLUE, BLUE, BLUE}});
}

TEST_F(CanvasRendererTest, TrimmedSpriteAndPreservedAspect) {
    // A 4 x 2 frame whose only pixel sits in its top-right corner.
    auto trimmed = Picture({{WHITE}});
    // The texture is 1 x 1 but stands for a 4 x 2 frame. The offset counts from the frame's
    // top-left, so (3, 0) is the last column of the top row.
    trimmed->fullSize = Vector2(4, 2);
    trimmed->trimOffset = Vector2(3, 0);
    Image* image = AddImage(_canvas, "trimmed", Rect{0, 0, 1, 1}, GREEN, trimmed);
    // Native size comes from the full frame, not the trimmed texture: the rect becomes 4 x 2
    // instead of 1 x 1.
    image->SetNativeSize();
    image->Transform().SetPivot(Vector2(0, 0));
    image->Transform().SetAnchoredPosition(Vector2(0, 2));  // rect 0..4 x 2..4
    EXPECT_EQ(image->Transform().Size(), Vector2(4, 2));

    // Fitted into a 4 x 4 rect the 4 x 2 frame keeps its shape, centred by the pivot.
    Image* fitted = AddImage(_canvas, "fitted", Rect{4, 0, 4, 4}, WHITE,
                             Picture({{RED, RED, BLUE, BLUE}, {RED, RED, BLUE, BLUE}}));
    fitted->Transform().SetPivot(Vector2(0.5f, 0.5f));
    fitted->Transform().SetAnchoredPosition(Vector2(6, 2));
    // Width limits the fit: 4 units across leave the picture 2 high, and the pivot at 0.5 splits
    // the spare 2 units into one empty row above and one below.
    fitted->SetPreserveAspect(true);
    ExpectPixels(Render(8, 4), {{NONE, NONE, NONE, GREEN, NONE, NONE, NONE, NONE},
                                {NONE, NONE, NONE, NONE, RED, RED, BLUE, BLUE},
                                {NONE, NONE, NONE, NONE, RED, RED, BLUE, BLUE},
                                {NONE, NONE, NONE, NONE, NONE, NONE, NONE, NONE}});
}

TEST_F(CanvasRendererTest, RotationAboutThePivotAndScale) {
    Image* turned = AddImage(_canvas, "turned", Rect{0, 0, 2, 2}, WHITE, Picture({{RED, GREEN}, {BLUE, WHITE}}));
    // A quarter turn counter-clockwise about the rect's centre.
    turned->Transform().SetPivot(Vector2(0.5f, 0.5f));
    turned->Transform().SetAnchoredPosition(Vector2(1, 1));
    // The square turns onto itself, so each texel still fills one pixel: the right column, green
    // over white, becomes the top row read left to right.
    turned->Transform().SetLocalRotation(90);
    Image* stretched = AddImage(_canvas, "stretched", Rect{2, 0, 1, 1}, YELLOW);
    stretched->Transform().SetPivot(Vector2(0, 0));
    // Scaling works from the pivot, here the bottom-left corner, so the unit square grows only
    // rightwards and covers x 2 to 5.
    stretched->Transform().SetLocalScale(Vector3(3, 1, 1));
    stretched->Transform().SetAnchoredPosition(Vector2(2, 0));
    ExpectPixels(Render(5, 2), {{GREEN, WHITE, NONE, NONE, NONE}, {RED, BLUE, YELLOW, YELLOW, YELLOW}});
}

TEST_F(CanvasRendererTest, MaskClipsChildrenToItsImageAlpha) {
    const Color32 half{255, 255, 255, 128};
    Image* maskImage = AddImage(_canvas, "mask", Rect{0, 0, 4, 1}, WHITE, Picture({{WHITE, NONE, half, WHITE}}));
    Mask* mask = maskImage->GetGameObject().AddComponent<Mask>();
    // The hidden graphic still supplies the clipping alpha: the red child takes on 255, 0, 128 and
    // 255 across the row.
    mask->SetShowMaskGraphic(false);
    AddImage(&maskImage->GetGameObject(), "clipped", Rect{0, 0, 4, 2}, RED);
    // A sibling after the masked object is not clipped.
    AddImage(_canvas, "free", Rect{0, 1, 4, 1}, BLUE);
    const Texture picture = Render(4, 2);
    ExpectPixels(picture, {{BLUE, BLUE, BLUE, BLUE}, {RED, NONE, Color32{255, 0, 0, 128}, RED}});

    // Shown, the mask's own picture draws under its children; disabled, it clips nothing.
    mask->SetShowMaskGraphic(true);
    // In the half pixel, red at alpha 128 lies over white at alpha 128. Alpha becomes 128 + 128 *
    // 127 / 255, about 192, and the white left showing gives green and blue 64 * 255 / 192 = 85.
    ExpectPixels(Render(4, 2), {{BLUE, BLUE, BLUE, BLUE}, {RED, NONE, Color32{255, 85, 85, 192}, RED}});
    mask->SetEnabled(false);
    const Texture unmasked = Render(4, 2);
    EXPECT_EQ(unmasked.GetPixel(1, 1), RED);
    EXPECT_EQ(unmasked.GetPixel(0, 0), BLUE);
}

TEST_F(CanvasRendererTest, RectMaskClipsToItsRect) {
    GameObject* viewport = UiHarness::CreateRect("viewport", _canvas, Rect{1, 0, 2, 2});
    viewport->AddComponent<RectMask2D>();
    // Relative to the viewport at x 1, the content spans canvas x 0 to 4, so one column is cut off
    // on each side.
    AddImage(viewport, "content", Rect{-1, 0, 4, 1}, GREEN);
    ExpectPixels(Render(4, 2), {{NONE, NONE, NONE, NONE}, {NONE, GREEN, GREEN, NONE}});
}

TEST_F(CanvasRendererTest, MaterialShaderChoosesTheBlendMode) {
    AddImage(_canvas, "backdrop", Rect{0, 0, 2, 1}, Color32{128, 128, 128, 255});
    Image* multiply = AddImage(_canvas, "multiply", Rect{0, 0, 1, 1}, Color32{255, 0, 128, 255});
    multiply->SetMaterial(std::make_shared<Material>("UI/Blend/Multiply"));
    Image* screen = AddImage(_canvas, "screen", Rect{1, 0, 1, 1}, Color32{255, 0, 128, 255});
    screen->SetMaterial(std::make_shared<Material>("UI/Blend/Screen"));
    // Multiply gives 128 * 128 / 255 = 64 in blue; screen gives 255 - 127 * 127 / 255, about 192.
    // The 255 and 0 channels show each mode's extremes.
    ExpectPixels(Render(2, 1), {{Color32{128, 0, 64, 255}, Color32{255, 128, 192, 255}}});
}

TEST(CanvasRendererBlendTest, ShaderNamesMapToBlendModes) {
    struct Case {
        const char* shader;
        BlendMode mode;
    };
    const Case cases[] = {
        {"UI/Default", BlendMode::Normal},          {"UI/Blend/Multiply", BlendMode::Multiply},
        {"Blend Screen", BlendMode::Screen},        {"UI/Overlay", BlendMode::Overlay},
        {"UI/Blend/Soft Light", BlendMode::SoftLight}, {"UI/SoftLight", BlendMode::SoftLight},
        {"UI/Blend/LinearLight", BlendMode::LinearLight}, {"ui/linear_light", BlendMode::LinearLight},
    };
    // Case, spaces, underscores and the leading path may differ without changing the mode; a
    // missing material counts as Normal.
    for (const Case& c : cases) {
        const Material material(c.shader);
        EXPECT_EQ(CanvasRenderer::BlendModeOf(&material), c.mode) << c.shader;
    }
    EXPECT_EQ(CanvasRenderer::BlendModeOf(nullptr), BlendMode::Normal);
}

TEST_F(CanvasRendererTest, PngFileHoldsTheRenderedPicture) {
    AddImage(_canvas, "left", Rect{0, 0, 2, 3}, Color32{200, 10, 30, 255});
    AddImage(_canvas, "right", Rect{2, 0, 1, 3}, Color32{0, 90, 250, 100});
    const Texture expected = Render(3, 3);
    testing::TempFolder folder;
    const auto path = folder / "canvas.png";
    // The camera still has the 3 x 3 view set by Render, so file and texture show the same area.
    // The right-hand image is translucent, so alpha has to survive the file too.
    ASSERT_TRUE(_camera.RenderToPng(*_canvas, 3, 3, path).IsOk());
    Result<DecodedPng> decoded = PngDecoder::DecodeFile(path);
    ASSERT_TRUE(decoded.IsOk()) << decoded.GetError().message;
    EXPECT_EQ(decoded->texture.Pixels(), expected.Pixels());
    EXPECT_TRUE(_camera.RenderToPng(*_canvas, 0, 3, folder / "empty.png").IsError());
}

TEST_F(CanvasRendererTest, ViewOfAnySizeScalesTheCanvas) {
    AddImage(_canvas, "left", Rect{0, 0, 2, 2}, RED);
    AddImage(_canvas, "right", Rect{2, 0, 2, 2}, BLUE);
    // Render would tie the view to the pixel size, so the frame and view are set here by hand.
    // Four units over 8 pixels make 2 pixels per unit, putting the colour edge at x 4, exactly
    // between pixels.
    _ui.RunFrame();
    _camera.SetView(Rect{0, 0, 4, 2});
    const Texture big = _camera.RenderToTexture(*_canvas, 8, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 8; ++x) {
            EXPECT_EQ(big.GetPixel(x, y), x < 4 ? RED : BLUE) << x << "," << y;
        }
    }
}

}  // namespace
}  // namespace engine

// The picture renderer: framing a stage wherever it sits, the opaque picture, and alpha
// recovered from a render over white and one over black.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Image.h"
#include "harness/EngineHarness.h"
#include "picture/PictureRenderer.h"

namespace figurio {
namespace {

using engine::Color32;

engine::Texture OnePixel(Color32 pColor) {
    engine::Texture texture(1, 1);
    texture.SetPixel(0, 0, pColor);
    return texture;
}

void ExpectNear(Color32 pActual, Color32 pExpected, int pTolerance, const std::string& pWhat) {
    EXPECT_LE(std::abs(pActual.r - pExpected.r), pTolerance) << pWhat << " red " << int(pActual.r);
    EXPECT_LE(std::abs(pActual.g - pExpected.g), pTolerance) << pWhat << " green " << int(pActual.g);
    EXPECT_LE(std::abs(pActual.b - pExpected.b), pTolerance) << pWhat << " blue " << int(pActual.b);
    EXPECT_LE(std::abs(pActual.a - pExpected.a), pTolerance) << pWhat << " alpha " << int(pActual.a);
}

TEST(PictureRendererRecovery, AlphaAndColourFromTheWhiteAndBlackRenders) {
    struct Case {
        const char* what;
        Color32 overWhite, overBlack, expected;
        int tolerance = 0;  // the renders are bytes, so a recovered colour is off by a level
    };
    const Case cases[] = {
        {"nothing drawn", {255, 255, 255, 255}, {0, 0, 0, 255}, {0, 0, 0, 0}},
        {"opaque colour", {40, 90, 200, 255}, {40, 90, 200, 255}, {40, 90, 200, 255}},
        // Grey c = (100, 150, 200) at coverage 0.5: 0.5 c + 0.5 over white, 0.5 c over black.
        {"half-covered grey", {178, 203, 228, 255}, {50, 75, 100, 255}, {100, 150, 200, 127}, 1},
        {"quarter-covered red", {255, 191, 191, 255}, {64, 0, 0, 255}, {255, 0, 0, 64}},
        // Only red decides alpha: a pixel whose red is the same over both is opaque.
        {"red decides", {10, 255, 255, 255}, {10, 0, 0, 255}, {10, 0, 0, 255}},
    };
    for (const Case& c : cases) {
        const engine::Texture result = PictureRenderer::RecoverTransparency(OnePixel(c.overWhite), OnePixel(c.overBlack));
        ExpectNear(result.GetPixel(0, 0), c.expected, c.tolerance, c.what);
    }
}

// A 40 x 20 stage inside a larger root at an offset: a grey half-covered left half, an opaque
// blue right half.
class PictureRendererTest : public ::testing::Test {
protected:
    PictureRendererTest() {
        engine::GameObject* root = engine::GameObject::Create("Root");
        root->Transform().SetSizeDelta({300, 200});
        _stage = engine::GameObject::Create("Stage", root);
        _stage->Transform().SetSizeDelta({40, 20});
        _stage->Transform().SetAnchoredPosition({70, -30});
        AddHalf("Grey", 0.0f, engine::Color{100 / 255.0f, 150 / 255.0f, 200 / 255.0f, 0.5f});
        AddHalf("Blue", 0.5f, engine::Color{0, 0, 1, 1});
    }
    void AddHalf(const char* pName, float pLeft, engine::Color pColor) {
        engine::GameObject* half = engine::GameObject::Create(pName, _stage);
        half->Transform().SetAnchorMin({pLeft, 0});
        half->Transform().SetAnchorMax({pLeft + 0.5f, 1});
        half->Transform().SetSizeDelta({0, 0});
        half->AddComponent<engine::Image>()->SetColor(pColor);
    }

    engine::EngineHarness _harness;
    engine::GameObject* _stage = nullptr;
    PictureRenderer _renderer{2};
};

TEST_F(PictureRendererTest, OpaquePictureIsTheStageOverWhiteFillingThePicture) {
    // Twice the stage's size, so the stage's own rect is what fills the picture.
    const engine::Texture picture = _renderer.RenderPicture(*_stage, 80, false);
    ASSERT_EQ(picture.Width(), 80);
    ASSERT_EQ(picture.Height(), 80);
    ExpectNear(picture.GetPixel(0, 0), {178, 203, 228, 255}, 1, "left edge");
    ExpectNear(picture.GetPixel(39, 79), {178, 203, 228, 255}, 1, "left half");
    ExpectNear(picture.GetPixel(40, 0), {0, 0, 255, 255}, 0, "right half");
    ExpectNear(picture.GetPixel(79, 79), {0, 0, 255, 255}, 0, "right corner");
}

TEST_F(PictureRendererTest, TransparentPictureRecoversCoverageAndColour) {
    const engine::Texture picture = _renderer.RenderPicture(*_stage, 40, true);
    ExpectNear(picture.GetPixel(5, 10), {100, 150, 200, 128}, 2, "half-covered grey");
    ExpectNear(picture.GetPixel(30, 10), {0, 0, 255, 255}, 0, "opaque blue");
}

TEST_F(PictureRendererTest, NothingDrawnIsFullyTransparent) {
    _stage->GetChild(0)->SetActive(false);
    const engine::Texture picture = _renderer.RenderPicture(*_stage, 40, true);
    EXPECT_EQ(picture.GetPixel(5, 10), (Color32{0, 0, 0, 0}));
    EXPECT_EQ(picture.GetPixel(30, 10), (Color32{0, 0, 255, 255}));
}

}  // namespace
}  // namespace figurio

/*
 * Checks the path from recorded draws to finished pixels. A Painter turns sprites, fills, clips
 * and opacity into a list of commands, using the tint cache of a Compositor, and the Compositor
 * then renders that list into a RenderTarget. Small scenes are compared with values worked out by
 * hand, larger ones with a float reference or with a second rendering that must agree byte for
 * byte. Other tests watch the cache itself: what enters it, when an entry is used again and what
 * it must not keep alive.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/render/Compositor.h"
#include "engine/render/PlacedSpriteCache.h"
#include "engine/render/Painter.h"
#include "engine/render/ReferenceCompositor.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/CompositorTestScene.h"
#include "engine/ui/UiRenderer.h"

namespace engine {
namespace {

using test::SolidTexture;
using test::TrimmedSprite;

constexpr Color32 TRANSPARENT{0, 0, 0, 0};
constexpr Color32 RED{255, 0, 0, 255};
constexpr Color32 WHITE{255, 255, 255, 255};

// Gives each rendering a fresh target, so nothing carries over between two calls except what the
// compositor's cache holds. The clear colour is given in straight form, and the target
// premultiplies it.
RenderTarget Render(Compositor& pCompositor, const DrawList& pCommands, int pWidth, int pHeight,
                    Color32 pClear = TRANSPARENT) {
    RenderTarget target(pWidth, pHeight);
    target.Clear(pClear);
    pCompositor.Render(pCommands, target);
    return target;
}

// Premultiplying rounds: 200 * 128 / 255 is 100.4 and is stored as 100. Going back, 100 * 255 /
// 128 is 199.2, so red returns as 199 and not 200, while green goes 100, 50 and back to 100. With
// alpha 0 there is nothing to divide by, and the pixel must read back as all zeros.
TEST(RenderTargetTests, ClearPremultipliesAndReadBackUnpremultiplies) {
    RenderTarget target(3, 2);
    target.Clear(Color32{200, 100, 0, 128});
    EXPECT_EQ(target.PremultipliedAt(2, 1), (Color32{100, 50, 0, 128}));
    const Texture texture = target.ToTexture();
    ASSERT_EQ(texture.Width(), 3);
    ASSERT_EQ(texture.Height(), 2);
    EXPECT_EQ(texture.GetPixel(0, 0), (Color32{199, 100, 0, 128}));
    target.Clear(TRANSPARENT);
    EXPECT_EQ(target.ToTexture().GetPixel(1, 1), TRANSPARENT);
}

TEST(CompositorTests, TrimmedSpriteLandsAtItsOffsetInTheFrame) {
    Compositor compositor(1);
    Painter painter(compositor.Cache(), 20, 30);
    // Two red pixels sit at (3, 2) in a 6 x 4 frame. Drawn at (10, 20) without scaling they must
    // land at (13, 22) and (14, 22), with the rest of the frame left clear.
    auto sprite = TrimmedSprite(SolidTexture(2, 1, RED), Vector2(6, 4), Vector2(3, 2));
    painter.Draw(*sprite, Rect{10, 20, 6, 4});
    const RenderTarget target = Render(compositor, painter.Commands(), 20, 30);
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 20; ++x) {
            const bool inside = y == 22 && (x == 13 || x == 14);
            EXPECT_EQ(target.StraightAt(x, y), inside ? RED : TRANSPARENT) << x << "," << y;
        }
    }
}

TEST(CompositorTests, RotationTurnsAboutTheGivenCentre) {
    auto texture = std::make_shared<Texture>(3, 3);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            // Each pixel gets its own colour from its column and row, so a wrong direction of turn
            // or a mirrored result cannot pass.
            texture->SetPixel(x, y, Color32{static_cast<uint8_t>(x * 100), static_cast<uint8_t>(y * 100), 50, 255});
        }
    }
    Compositor compositor(1);
    Painter painter(compositor.Cache(), 3, 3);
    const Vector2 centre{1.5f, 1.5f};
    // The rightmost matrix acts first: the centre moves to the origin, the turn happens there, and
    // the centre moves back. As 1.5 is the middle of three pixels, pixel centres land on pixel
    // centres and the colours can be compared exactly.
    painter.Concat(Matrix2D::Translation(centre) * Matrix2D::Rotation(90) * Matrix2D::Translation(-centre));
    painter.Draw(*Sprite::FromTexture(texture), Rect{0, 0, 3, 3});
    ASSERT_EQ(painter.Commands().size(), 1u);
    // A turned draw must not be taken for a plain copy at whole pixels, even when it happens to
    // fit the pixel grid.
    EXPECT_FALSE(painter.Commands()[0].integerPlacement);
    const RenderTarget target = Render(compositor, painter.Commands(), 3, 3);
    // A quarter turn (clockwise on a y-down picture) takes source (x, y) to (2 - y, x).
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            EXPECT_EQ(target.StraightAt(2 - y, x), texture->GetPixel(x, y)) << x << "," << y;
        }
    }
}

TEST(CompositorTests, ClipMaskKeepsDrawingWhereTheMaskHasAlpha) {
    auto maskTexture = std::make_shared<Texture>(4, 1);
    const uint8_t alphas[4] = {255, 128, 0, 255};
    for (int x = 0; x < 4; ++x) {
        // The mask's grey must have no effect, as only its alpha counts. White drawn through it
        // comes out as the alphas themselves.
        maskTexture->SetPixel(x, 0, Color32{9, 9, 9, alphas[x]});
    }
    auto secondTexture = SolidTexture(4, 1, WHITE);
    // Clears the last column of the outer mask. Together with the inner alphas 255, 128, 0, 255
    // this gives 255, 128, 0, 0, the second expected row.
    secondTexture->SetPixel(3, 0, TRANSPARENT);
    auto white = Sprite::FromTexture(SolidTexture(4, 1, WHITE));

    Compositor compositor(1);
    Painter painter(compositor.Cache(), 4, 3);
    {
        PainterStateSaver saver(painter);
        painter.ClipToSprite(*Sprite::FromTexture(maskTexture), Rect{0, 0, 4, 1});
        painter.Draw(*white, Rect{0, 0, 4, 1});
    }
    {
        // Nested masks intersect: the inner one only narrows the outer one.
        PainterStateSaver outer(painter);
        painter.ClipToSprite(*Sprite::FromTexture(secondTexture), Rect{0, 1, 4, 1});
        // The two savers are destroyed in reverse order, so the inner state is undone before the
        // outer one and the next draw finds no mask.
        PainterStateSaver inner(painter);
        painter.ClipToSprite(*Sprite::FromTexture(maskTexture), Rect{0, 1, 4, 1});
        painter.Draw(*white, Rect{0, 1, 4, 1});
    }
    painter.Draw(*white, Rect{0, 2, 4, 1});  // the mask is gone after the restores
    const RenderTarget target = Render(compositor, painter.Commands(), 4, 3);
    const uint8_t expected[3][4] = {{255, 128, 0, 255}, {255, 128, 0, 0}, {255, 255, 255, 255}};
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 4; ++x) {
            const uint8_t a = expected[y][x];
            // Premultiplied white has the same value in all four channels, so one number describes
            // the whole pixel.
            EXPECT_EQ(target.PremultipliedAt(x, y), (Color32{a, a, a, a})) << x << "," << y;
        }
    }
}

TEST(CompositorTests, ClipRectOpacityAndStateRestore) {
    Compositor compositor(1);
    Painter painter(compositor.Cache(), 4, 3);
    auto white = Sprite::FromTexture(SolidTexture(4, 1, WHITE));
    painter.Save();
    // Keeps columns 1 and 2 only. The second draw also has half opacity, 127.5 rounded to 128. The
    // draw after Restore covers all four columns with a quarter alpha, 63.75 rounded to 64.
    painter.ClipToRect(Rect{1, 0, 2, 3});
    painter.Draw(*white, Rect{0, 0, 4, 1});
    painter.MultiplyOpacity(0.5f);
    painter.Draw(*white, Rect{0, 1, 4, 1});
    painter.Restore();
    EXPECT_EQ(painter.SaveDepth(), 0);
    EXPECT_FLOAT_EQ(painter.Opacity(), 1.0f);
    painter.Draw(*white, Rect{0, 2, 4, 1}, Color{1, 1, 1, 0.25f});
    const RenderTarget target = Render(compositor, painter.Commands(), 4, 3);
    const uint8_t expected[3][4] = {{0, 255, 255, 0}, {0, 128, 128, 0}, {64, 64, 64, 64}};
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 4; ++x) {
            const uint8_t a = expected[y][x];
            EXPECT_EQ(target.PremultipliedAt(x, y), (Color32{a, a, a, a})) << x << "," << y;
        }
    }
}

TEST(CompositorTests, InvisibleOrOffTargetDrawsRecordNothing) {
    Compositor compositor(1);
    Painter painter(compositor.Cache(), 10, 10);
    auto white = Sprite::FromTexture(SolidTexture(2, 2, WHITE));
    // Four reasons to record nothing follow: a tint with alpha 0, a place beyond the right edge, a
    // destination of zero width, and a sprite with no picture.
    painter.Draw(*white, Rect{2, 2, 2, 2}, Color{1, 1, 1, 0});
    painter.Draw(*white, Rect{20, 2, 2, 2});
    painter.Draw(*white, Rect{2, 2, 0, 2});
    Sprite empty;
    painter.Draw(empty, Rect{0, 0, 10, 10});
    EXPECT_TRUE(painter.Commands().empty());
    // This one covers -1 to 1 on both axes, so just one pixel of it is on the target. The recorded
    // bounds must already be cut down to that pixel.
    painter.Draw(*white, Rect{-1, -1, 2, 2});
    ASSERT_EQ(painter.Commands().size(), 1u);
    EXPECT_EQ(painter.Commands()[0].bounds, (RectInt{0, 0, 1, 1}));
}

// A long clipped list draws only the pictures inside its clip; the others must not be tinted
// and held by the cache, or its memory grows with the list.
TEST(CompositorTests, DrawsOutsideTheClipNeverReachTheTintCache) {
    Compositor compositor(1);
    Painter painter(compositor.Cache(), 100, 100);
    std::vector<SpritePtr> pictures;
    for (int i = 0; i < 20; ++i) {
        // Separate sprites, though they look alike, so that each picture let through would add an
        // entry of its own to the cache.
        pictures.push_back(Sprite::FromTexture(SolidTexture(30, 30, WHITE)));
    }
    painter.ClipToRect(Rect{0, 0, 100, 40});
    for (int i = 0; i < 20; ++i) {
        // Rows of 30 pixels: the first two rows reach the clip, the rest lie below it.
        painter.Draw(*pictures[static_cast<size_t>(i)], Rect{0, 30.0f * static_cast<float>(i), 30, 30});
    }
    // Pictures 0 and 1 start at rows 0 and 30 and reach the clip, which ends at row 40. Picture 2
    // starts at row 60 and is already outside.
    EXPECT_EQ(painter.Commands().size(), 2u);
    EXPECT_EQ(compositor.Cache().EntryCount(), 2u);
    // Misses are counted as well as entries, since a picture tinted and then dropped would leave
    // the entry count unchanged.
    EXPECT_EQ(compositor.Cache().Misses(), 2u);
    // The reach is measured through the transform: placed at (10, 60) this picture lies below
    // the clip, but turned half round about that corner it covers (-20..10, 30..60).
    painter.Draw(*pictures[18], Matrix2D::Translation({10, 60}));
    EXPECT_EQ(painter.Commands().size(), 2u);
    painter.Draw(*pictures[19], Matrix2D::Translation({10, 60}) * Matrix2D::Rotation(180));
    EXPECT_EQ(painter.Commands().size(), 3u);
}

TEST(CompositorTests, MixedSceneMatchesFloatReference) {
    Compositor compositor(1);
    Painter painter(compositor.Cache(), 97, 83);
    test::PaintMixedScene(painter, 3);
    RenderTarget target(97, 83);
    ReferenceCompositor reference(target);
    compositor.Render(painter.Commands(), target);
    reference.Render(painter.Commands());
    // The compositor works in bytes and the reference in floats, so some rounding is expected.
    // Four levels is the limit for the worst channel after the whole scene, not an average.
    EXPECT_LE(reference.MaxDifference(target), 4);
}

// Layers of one silhouette (a body, its shading, its lines) share their faint edge pixels.
// Rounding each layer's premultiplied source to bytes before the over would add up to one
// level per layer there; the straight form keeps the stack near the float rendering.
TEST(CompositorTests, FaintEdgesOfStackedLayersStayNearTheFloatReference) {
    // The width sets the ramp: alpha is x + 1, so 64 columns give the alphas 1 to 64. A change of
    // width changes the range of alphas under test.
    const int width = 64;
    const int height = 24;
    std::mt19937 random(5);
    std::uniform_int_distribution<int> level(120, 255);
    Compositor compositor(1);
    Painter painter(compositor.Cache(), width, height);
    painter.Draw(*Sprite::FromTexture(SolidTexture(width, height, Color32{90, 160, 200, 255})),
                 Rect{0, 0, static_cast<float>(width), static_cast<float>(height)});
    for (int layer = 0; layer < 6; ++layer) {
        auto texture = std::make_shared<Texture>(width, height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // Every layer has the same alpha ramp from 1 to 64 across the row.
                texture->SetPixel(x, y, Color32{static_cast<uint8_t>(level(random)), static_cast<uint8_t>(level(random)),
                                                static_cast<uint8_t>(level(random)), static_cast<uint8_t>(x + 1)});
            }
        }
        // The tint has alpha 1 so that it changes the colours and leaves the faint alpha ramp as
        // it is.
        const Color tint{level(random) / 255.0f, level(random) / 255.0f, level(random) / 255.0f, 1.0f};
        painter.Draw(*Sprite::FromTexture(texture), Rect{0, 0, static_cast<float>(width), static_cast<float>(height)},
                     tint);
    }
    RenderTarget target(width, height);
    ReferenceCompositor reference(target);
    compositor.Render(painter.Commands(), target);
    reference.Render(painter.Commands());
    // With six layers, an error of up to one level per layer could reach six. A limit of two
    // therefore tells the straight form from the one that rounds early.
    EXPECT_LE(reference.MaxDifference(target), 2);
}

// Turned layers that stay put are resampled once and then drawn from the kept copy; every
// frame must give the same bytes as resampling, through every blend mode, mask and opacity.
TEST(CompositorTests, KeptPlacementsDrawTheSameBytesAsResampling) {
    const int width = 90;
    const int height = 70;
    struct Layer {
        SpritePtr sprite;
        Matrix2D placement;
        BlendMode blend;
        float opacity;
        bool masked;
    };
    const Vector2 centre{45, 35};
    // Turns and scales about the middle of the target. The matrices apply from right to left, so
    // the scaling comes before the turn.
    const auto turned = [&](float pDegrees, float pScale) {
        return Matrix2D::Translation(centre) * Matrix2D::Rotation(pDegrees) * Matrix2D::Scaling({pScale, pScale}) *
               Matrix2D::Translation(-centre);
    };
    const std::vector<Layer> layers = {
        {Sprite::FromTexture(SolidTexture(width, height, Color32{200, 180, 160, 255})), Matrix2D::Identity(),
         BlendMode::Normal, 1.0f, false},
        {TrimmedSprite(test::BlobTexture(50, 40, 1), Vector2(width, height), Vector2(10, 8)), turned(17, 1.0f),
         BlendMode::Normal, 1.0f, false},
        {TrimmedSprite(test::BlobTexture(60, 30, 2), Vector2(width, height), Vector2(30, 20)), turned(-40, 1.3f),
         BlendMode::Multiply, 0.7f, false},
        {TrimmedSprite(test::BlobTexture(70, 50, 3), Vector2(width, height), Vector2(40, 30)), turned(95, 1.1f),
         BlendMode::SoftLight, 1.0f, true},
        // Partly off the target: only the part on it is kept.
        {TrimmedSprite(test::BlobTexture(40, 40, 4), Vector2(width, height), Vector2(70, -15)), turned(8, 1.0f),
         BlendMode::Normal, 1.0f, false},
    };
    const SpritePtr maskSprite = Sprite::FromTexture(test::BlobTexture(60, 50, 9));
    Compositor compositor(2);
    std::vector<RenderTarget> frames;
    std::vector<int> keptDraws;
    for (int frame = 0; frame < 3; ++frame) {
        // Each frame has a new painter, as in real drawing. What lasts from one frame to the next
        // is the compositor's cache, and the kept placements live there.
        Painter painter(compositor.Cache(), width, height);
        for (const Layer& layer : layers) {
            PainterStateSaver saver(painter);
            if (layer.masked) {
                painter.ClipToSprite(*maskSprite, Rect{10, 5, 60, 50});
            }
            painter.MultiplyOpacity(layer.opacity);
            painter.Concat(layer.placement);
            painter.Draw(*layer.sprite, Rect{0, 0, static_cast<float>(width), static_cast<float>(height)},
                         Color{0.9f, 0.8f, 1.0f, 1.0f}, layer.blend);
        }
        int kept = 0;
        for (const DrawCommand& command : painter.Commands()) {
            // A command that carries a placed copy is drawn from that copy, and one without it is
            // resampled while rendering.
            kept += command.placed ? 1 : 0;
        }
        keptDraws.push_back(kept);
        frames.push_back(Render(compositor, painter.Commands(), width, height));
    }
    // In the first frame each placement is asked for once and nothing is kept. The second frame
    // asks again and gets copies, and the third uses them. The count is 4 of 5 because the first
    // layer is not turned and has nothing to resample.
    EXPECT_EQ(keptDraws, (std::vector<int>{0, 4, 4}));
    // Frame 0 is the resampled result, so it serves as the reference for both frames drawn from
    // copies.
    EXPECT_EQ(frames[1].Pixels(), frames[0].Pixels());
    EXPECT_EQ(frames[2].Pixels(), frames[0].Pixels());
}

// A layer that moves every frame is never resampled into the cache: only a placement asked
// for again is kept.
TEST(CompositorTests, MovingLayersAreNotKept) {
    Compositor compositor(1);
    const SpritePtr sprite = Sprite::FromTexture(test::BlobTexture(30, 30, 5));
    // Records one draw at the given angle and tells whether the command got a kept copy. Nothing
    // is rendered, so the decision to keep a placement is made while recording.
    const auto draw = [&](float pDegrees) {
        Painter painter(compositor.Cache(), 64, 64);
        painter.Concat(Matrix2D::Translation({32, 32}) * Matrix2D::Rotation(pDegrees));
        painter.Draw(*sprite, Rect{-15, -15, 30, 30});
        return painter.Commands().at(0).placed != nullptr;
    };
    for (float degrees : {10.0f, 11.0f, 12.0f, 13.0f}) {
        EXPECT_FALSE(draw(degrees)) << degrees;
    }
    // Not only were no copies handed out, none were made: four new angles must cost no memory.
    EXPECT_EQ(compositor.Cache().Placed().BytesHeld(), 0u);
    // The second request for 12 degrees is enough, even though 13 degrees was asked for in
    // between. An earlier request is remembered past the next one.
    EXPECT_TRUE(draw(12.0f));
    EXPECT_GT(compositor.Cache().Placed().BytesHeld(), 0u);
}

// Kept placements never keep a layer alive: once the tint cache and the draws let go of a tinted
// sprite it is gone, and a later sprite (possibly at the same address) starts afresh.
TEST(CompositorTests, KeptPlacementsDoNotHoldTheirLayers) {
    TintCache cache;
    const Matrix2D turned = Matrix2D::Translation({20, 20}) * Matrix2D::Rotation(30);
    std::weak_ptr<const TintedSprite> first;
    {
        const TintedSpritePtr sprite = TintedSprite::Make(test::BlobTexture(16, 16, 1), RectInt{0, 0, 16, 16},
                                                          Color32{255, 255, 255, 255});
        first = sprite;
        // The first request only notes the placement and returns null. The second makes the copy,
        // so from here the cache holds pixels derived from the sprite.
        EXPECT_EQ(cache.Placed().Get(sprite, turned, RectInt{0, 0, 40, 40}), nullptr);
        EXPECT_NE(cache.Placed().Get(sprite, turned, RectInt{0, 0, 40, 40}), nullptr);
    }
    // The scope above held the only strong pointer outside the cache, so an expired weak pointer
    // proves that the cache does not own the sprite.
    EXPECT_TRUE(first.expired());
    const TintedSpritePtr second = TintedSprite::Make(test::BlobTexture(16, 16, 2), RectInt{0, 0, 16, 16},
                                                      Color32{255, 255, 255, 255});
    // Same matrix and same area as before, but a different sprite. A null result shows that it
    // counts as a first request and does not receive the earlier sprite's pixels.
    EXPECT_EQ(cache.Placed().Get(second, turned, RectInt{0, 0, 40, 40}), nullptr);
}

// Banding must not change a single byte, whatever the thread count and band height, and the
// same commands must give the same bytes every run.
TEST(CompositorTests, BandedOutputIsIdenticalToOneThread) {
    const int width = 131;
    const int height = 157;
    Compositor single(1);
    Painter painter(single.Cache(), width, height);
    test::PaintMixedScene(painter, 11);
    const RenderTarget expected = Render(single, painter.Commands(), width, height);
    // Rendering the list twice with one compositor comes first. If that differed, the comparisons
    // with bands below would mean nothing.
    EXPECT_EQ(Render(single, painter.Commands(), width, height).Pixels(), expected.Pixels());

    struct Case {
        int threads;
        int bandRows;
    };
    // The heights are chosen for their edges. A height of 1 gives a band to each row, 13 goes into
    // 157 twelve times with one row left over, and 64 needs only three bands, fewer than the five
    // threads.
    for (const Case c : {Case{2, 0}, Case{4, 1}, Case{3, 13}, Case{8, 0}, Case{5, 64}}) {
        Compositor banded(c.threads);
        banded.SetBandHeight(c.bandRows);
        // The commands were recorded with another compositor's cache. They carry their own tinted
        // sprites, so a compositor with an empty cache can render them.
        EXPECT_EQ(Render(banded, painter.Commands(), width, height).Pixels(), expected.Pixels())
            << c.threads << " threads, " << c.bandRows << " rows";
    }
}

TEST(CompositorTests, RegionRenderTouchesOnlyThatRegion) {
    const int width = 64;
    const int height = 48;
    Compositor compositor(3);
    Painter painter(compositor.Cache(), width, height);
    test::PaintMixedScene(painter, 5);
    const RenderTarget full = Render(compositor, painter.Commands(), width, height, Color32{0, 0, 255, 255});
    RenderTarget partial(width, height);
    partial.Clear(Color32{0, 0, 255, 255});
    // Covers columns 10 to 39 and rows 7 to 27, as XMax and YMax are exclusive.
    const RectInt region{10, 7, 30, 21};
    compositor.Render(painter.Commands(), partial, region);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool inside = x >= region.x && x < region.XMax() && y >= region.y && y < region.YMax();
            // The scene starts with an opaque backdrop that hides the blue clear colour. A pixel
            // written outside the region would therefore lose its blue and be noticed.
            const Color32 want = inside ? full.PremultipliedAt(x, y) : Color32{0, 0, 255, 255};
            ASSERT_EQ(partial.PremultipliedAt(x, y), want)
                << x << "," << y;
        }
    }
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(CompositorTests, FilledRectKeepsHardEdgesWhenScaled) {
    Compositor compositor(1);
    Painter painter(compositor.Cache(), 6, 3);
    painter.FillRect(Rect{1, 0, 4, 2}, Color{1, 0, 0, 1});
    // Half-transparent blue is 127.5, rounded to 128, and as the colour is premultiplied the blue
    // channel holds the same 128 as alpha.
    painter.FillRect(Rect{0, 2, 6, 1}, Color{0, 0, 1, 0.5f});
    const RenderTarget target = Render(compositor, painter.Commands(), 6, 3);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 6; ++x) {
            Color32 expected = TRANSPARENT;
            if (y == 2) {
                expected = Color32{0, 0, 128, 128};
            } else if (x >= 1 && x <= 4) {
                // Both rectangles end on whole pixels, so a pixel is either fully covered or
                // untouched. Any blending between neighbours would show as an in-between value at
                // columns 0 and 5.
                expected = Color32{255, 0, 0, 255};
            }
            EXPECT_EQ(target.PremultipliedAt(x, y), expected) << x << "," << y;
        }
    }
}


// Solid fills take a shortcut past the sampler; they must give the bytes the sampler gives for
// the same fill drawn from a larger sprite of one colour.
TEST(CompositorTests, SolidFillsMatchTheSampledPath) {
    Compositor compositor(1);
    Painter painter(compositor.Cache(), 40, 30);
    // The fractional edges leave border pixels partly covered, which is where a shortcut and the
    // sampler are most likely to disagree.
    painter.FillRect(Rect{2.3f, 1.6f, 20.2f, 11.7f}, Color{1, 0.5f, 0.25f, 1});
    // Set before Save, so Restore does not undo it and it applies to all later fills. The
    // multiplied fill gets 0.7 * 0.6 = 0.42 and the last one 0.8 * 0.6 = 0.48.
    painter.MultiplyOpacity(0.6f);
    painter.FillRect(Rect{10, 8, 25.5f, 15}, Color{0.2f, 0.4f, 0.9f, 0.7f}, BlendMode::Multiply);
    painter.Save();
    painter.Concat(Matrix2D::Translation({20, 15}) * Matrix2D::Rotation(30));
    painter.FillRect(Rect{-6, -4, 12, 8}, Color{0, 1, 0, 1});
    painter.Restore();
    const auto mask = std::make_shared<Texture>(40, 30);
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x) {
            // Gives neighbouring pixels different coverage, wrapping at 256. At (39, 29) the sum
            // is 360, which becomes 104.
            mask->SetPixel(x, y, Color32{255, 255, 255, static_cast<uint8_t>((x * 7 + y * 3) % 256)});
        }
    }
    painter.ClipToSprite(*Sprite::FromTexture(mask, "mask"), Rect{0, 0, 40, 30});
    painter.FillRect(Rect{0.5f, 0.5f, 39, 29}, Color{1, 1, 1, 0.8f}, BlendMode::SoftLight);

    DrawList sampled = painter.Commands();
    const auto white = std::make_shared<Texture>(2, 2);
    for (int i = 0; i < 4; ++i) {
        white->SetPixel(i % 2, i / 2, WHITE);
    }
    for (DrawCommand& command : sampled) {
        // A fill is recorded as a sprite one pixel wide. The swap below relies on this, because
        // the scale of a half assumes a source of size 1.
        ASSERT_EQ(command.sprite->width, 1);
        command.sprite = TintedSprite::Make(white, RectInt{0, 0, 2, 2}, command.sprite->tint);
        // The new source is 2 x 2, so it is first halved to fill the same unit square. Its corner
        // (2, 2) becomes (1, 1), and the recorded transform then places it as before.
        command.transform = command.transform * Matrix2D::Scaling({0.5f, 0.5f});
        // The extra scale means this is no longer a copy at whole pixels, so the flag must be
        // cleared along with it.
        command.integerPlacement = false;
    }
    const RenderTarget fast = Render(compositor, painter.Commands(), 40, 30, Color32{30, 60, 90, 255});
    // Mask, opacity and blend mode are left as recorded in the copied list, so the source of the
    // colour is the one thing that differs between the two renderings.
    const RenderTarget slow = Render(compositor, sampled, 40, 30, Color32{30, 60, 90, 255});
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x) {
            ASSERT_EQ(fast.PremultipliedAt(x, y), slow.PremultipliedAt(x, y)) << x << "," << y;
        }
    }
}


// A mask made again from the same sprite at the same place is the one made before; a moved
// one is made afresh, with its own coverage.
TEST(CompositorTests, ClipMasksAreReusedUntilTheirPlacementChanges) {
    Compositor compositor(1);
    const auto blob = Sprite::FromTexture(test::BlobTexture(16, 12, 7));
    const auto maskAt = [&](Rect pDest) {
        Painter painter(compositor.Cache(), 40, 30);
        painter.ClipToSprite(*blob, pDest);
        return painter.Mask();
    };
    const ClipMaskPtr first = maskAt(Rect{4, 3, 16, 12});
    // This compares pointers, not contents: the second painter must receive the very same mask
    // object.
    EXPECT_EQ(maskAt(Rect{4, 3, 16, 12}), first);
    // Moving by one and a half pixels changes both the position and how the soft edge falls on the
    // pixel grid, so the earlier coverage could not be reused.
    const ClipMaskPtr moved = maskAt(Rect{5.5f, 3, 16, 12});
    EXPECT_NE(moved, first);
    EXPECT_NE(moved->area, first->area);
    compositor.Cache().Clear();
    const ClipMaskPtr remade = maskAt(Rect{4, 3, 16, 12});
    // The first mask is still held here, so its address cannot be given to the new one, and
    // different pointers do mean that the mask was made again.
    EXPECT_NE(remade, first);
    EXPECT_EQ(remade->coverage, first->coverage);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// The screen and an off-screen picture of the same layers tint each layer once between them.
TEST(CompositorTests, CompositorsSharingACacheTintALayerOnce) {
    Compositor screen(1);
    Compositor picture(1);
    // Must happen before a painter is made for this compositor, because the painter takes the
    // cache it finds at that time.
    picture.SetCache(screen.SharedCache());
    const SpritePtr layer = Sprite::FromTexture(test::SolidTexture(8, 8, Color32{200, 100, 50, 255}));
    for (Compositor* compositor : {&screen, &picture}) {
        RenderTarget target(8, 8);
        Painter painter(compositor->Cache(), 8, 8);
        painter.Draw(*layer, Rect{0, 0, 8, 8}, Color{0.5f, 1, 1, 1});
        compositor->Render(painter.Commands(), target);
        // The tint halves red, 200 * 0.5 = 100. Checking it in both targets shows that the shared
        // entry is really used for drawing.
        EXPECT_EQ(target.PremultipliedAt(3, 3).r, 100);
    }
    EXPECT_EQ(screen.Cache().Misses(), 1u);
    // Both compositors now refer to one cache and one set of counters. The screen comes first in
    // the loop and causes the miss, and the picture then finds the entry.
    EXPECT_EQ(picture.Cache().Hits(), 1u);
    // The screen's renderer holds the cache that off-screen renderers can join.
    EXPECT_EQ(UiRenderer(1).GetCompositor().SharedCache(), TintCache::ForScreen());
}

}  // namespace
}  // namespace engine

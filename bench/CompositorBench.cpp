#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Compositor.h"
#include "engine/render/Painter.h"
#include "engine/render/PlacedSpriteCache.h"
#include "engine/render/ReferenceCompositor.h"
#include "engine/render/RenderTarget.h"

namespace {

using namespace engine;

constexpr int SIZE = 1080;

// A layer picture: a soft-edged ellipse with smooth colour, white where it is tintable, as
// the doll layers are.
TexturePtr LayerTexture(int pWidth, int pHeight, uint32_t pSeed, bool pFillsFrame) {
    std::mt19937 random(pSeed);
    std::uniform_int_distribution<int> byte(120, 255);
    auto texture = std::make_shared<Texture>(pWidth, pHeight);
    const int r = byte(random), g = byte(random), b = byte(random);
    const float cx = pWidth * 0.5f, cy = pHeight * 0.5f;
    std::vector<uint8_t>& pixels = texture->MutablePixels();
    for (int y = 0; y < pHeight; ++y) {
        for (int x = 0; x < pWidth; ++x) {
            const float dx = (x + 0.5f - cx) / cx, dy = (y + 0.5f - cy) / cy;
            const float alpha = pFillsFrame ? 1.0f : Clamp01((1.0f - std::sqrt(dx * dx + dy * dy)) * 40.0f);
            uint8_t* p = pixels.data() + (static_cast<size_t>(y) * pWidth + x) * 4;
            p[0] = static_cast<uint8_t>(r - (x * 60) / pWidth);
            p[1] = static_cast<uint8_t>(g - (y * 60) / pHeight);
            p[2] = static_cast<uint8_t>(b);
            p[3] = static_cast<uint8_t>(std::lround(alpha * 255.0f));
        }
    }
    return texture;
}

struct Layer {
    SpritePtr sprite;
    Color tint;
    BlendMode blend;
    float rotation;  // degrees, about the frame centre
};

// 96 layers over a 1080 x 1080 frame: 6 untrimmed full-frame pictures and 90 trimmed ones
// from 120 to 700 pixels across; 4 rotated, 4 multiply and 4 soft light. Tints are opaque
// colours, as the colour assets are, except every sixth layer, which is faded.
std::vector<Layer> MakeLayers() {
    std::mt19937 random(1234);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    std::vector<Layer> layers;
    for (int i = 0; i < 96; ++i) {
        Layer layer;
        const bool fullFrame = i % 16 == 0;
        if (fullFrame) {
            auto texture = LayerTexture(SIZE, SIZE, i, i == 0);
            layer.sprite = Sprite::FromTexture(texture);
        } else {
            const int w = 120 + static_cast<int>(unit(random) * 580);
            const int h = 120 + static_cast<int>(unit(random) * 580);
            auto sprite = Sprite::FromTexture(LayerTexture(w, h, i, false));
            sprite->fullSize = Vector2(SIZE, SIZE);
            sprite->trimOffset = Vector2(std::floor(unit(random) * (SIZE - w)), std::floor(unit(random) * (SIZE - h)));
            layer.sprite = sprite;
        }
        layer.tint = Color{0.5f + 0.5f * unit(random), 0.5f + 0.5f * unit(random), 0.5f + 0.5f * unit(random),
                           i % 6 == 3 ? 0.6f + 0.3f * unit(random) : 1.0f};
        layer.blend = BlendMode::Normal;
        if (i % 24 == 5) {
            layer.blend = BlendMode::Multiply;
        } else if (i % 24 == 17) {
            layer.blend = BlendMode::SoftLight;
        }
        layer.rotation = (i % 24 == 11) ? 3.0f + unit(random) * 20.0f : 0.0f;
        layers.push_back(layer);
    }
    return layers;
}

// The layers over a pSize x pSize target: the 1080 frame scaled to fit.
DrawList Record(Compositor& pCompositor, const std::vector<Layer>& pLayers, int pSize = SIZE) {
    Painter painter(pCompositor.Cache(), pSize, pSize);
    const Vector2 centre{SIZE * 0.5f, SIZE * 0.5f};
    const float scale = static_cast<float>(pSize) / SIZE;
    for (const Layer& layer : pLayers) {
        PainterStateSaver saver(painter);
        painter.Concat(Matrix2D::Scaling({scale, scale}));
        if (layer.rotation != 0) {
            painter.Concat(Matrix2D::Translation(centre) * Matrix2D::Rotation(layer.rotation) *
                           Matrix2D::Translation(-centre));
        }
        painter.Draw(*layer.sprite, Rect{0, 0, SIZE, SIZE}, layer.tint, layer.blend);
    }
    return painter.TakeCommands();
}

void ComposeLayers(benchmark::State& pState) {
    const int threads = static_cast<int>(pState.range(0));
    // Turned layers that stay put are resampled once and kept; layers that move every frame (a
    // pinch) are resampled in every frame, which forgetting the kept copies reproduces.
    const bool movingLayers = pState.range(1) != 0;
    static const std::vector<Layer> layers = MakeLayers();
    Compositor compositor(threads);
    RenderTarget target(SIZE, SIZE);
    // Tinted copies are made once, as in the app where a tint changes only on a user edit.
    DrawList commands = Record(compositor, layers);
    for (auto _ : pState) {
        if (movingLayers) {
            compositor.Cache().Placed().Clear();
        }
        commands = Record(compositor, layers);
        target.Clear();
        compositor.Render(commands, target);
        benchmark::DoNotOptimize(target.Pixels().data());
    }

    // Correctness beside the timing: banded output must equal one thread, and every byte must
    // be near a float rendering of the same commands.
    Compositor single(1);
    RenderTarget expected(SIZE, SIZE);
    single.Render(commands, expected);
    pState.counters["identical_to_one_thread"] = target.Pixels() == expected.Pixels() ? 1 : 0;
    static int referenceDifference = -1;
    static int channelsOver4 = 0;
    if (referenceDifference < 0) {
        RenderTarget blank(SIZE, SIZE);
        ReferenceCompositor reference(blank);
        reference.Render(commands);
        referenceDifference = reference.MaxDifference(expected);
        for (int y = 0; y < SIZE; ++y) {
            for (int x = 0; x < SIZE; ++x) {
                const Color32 actual = expected.PremultipliedAt(x, y);
                const uint8_t bytes[4] = {actual.r, actual.g, actual.b, actual.a};
                for (int c = 0; c < 4; ++c) {
                    const long want = std::lround(std::clamp(reference.At(x, y)[c], 0.0f, 1.0f) * 255.0f);
                    channelsOver4 += std::abs(want - bytes[c]) > 4 ? 1 : 0;
                }
            }
        }
    }
    pState.counters["max_diff_from_float_255ths"] = referenceDifference;
    // Channels further than 4/255 from the float rendering, out of 1080 * 1080 * 4.
    pState.counters["channels_over_4"] = channelsOver4;
}

BENCHMARK(ComposeLayers)
    ->ArgsProduct({{1, 2, 0}, {0, 1}})
    ->ArgNames({"threads", "moving"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The same layers drawn small, as a thumbnail or a small exported picture: every layer is
// shrunk through the area filter, resampled each frame (kept copies forgotten) on one thread.
void ComposeShrunkLayers(benchmark::State& pState) {
    const int size = static_cast<int>(pState.range(0));
    static const std::vector<Layer> layers = MakeLayers();
    Compositor compositor(1);
    RenderTarget target(size, size);
    DrawList commands = Record(compositor, layers, size);
    compositor.Render(commands, target);  // the halved levels are made once, as in the app
    for (auto _ : pState) {
        compositor.Cache().Placed().Clear();
        commands = Record(compositor, layers, size);
        target.Clear();
        compositor.Render(commands, target);
        benchmark::DoNotOptimize(target.Pixels().data());
    }
}

BENCHMARK(ComposeShrunkLayers)->ArgName("size")->Arg(64)->Arg(360)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

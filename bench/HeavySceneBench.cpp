#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "engine/render/Compositor.h"
#include "engine/render/Painter.h"
#include "engine/render/ReferenceCompositor.h"
#include "engine/render/RenderTarget.h"

// The scene users' dolls are heading for, and the memory-bandwidth floor of the same work
// measured beside it: a compositor can be no faster than reading each layer's pixels and
// reading and writing the target under them once.
namespace {

using namespace engine;

constexpr int SIZE = 1080;
constexpr int LAYERS = 96;

// A picture w x h whose content (a soft-edged blob) covers pContent of each side, centred;
// white when it is tinted by the scene, coloured when it carries its own colours.
TexturePtr LayerPicture(int pWidth, int pHeight, float pContent, bool pOwnColours, std::mt19937& pRandom) {
    std::uniform_int_distribution<int> byte(90, 255);
    const int r = byte(pRandom), g = byte(pRandom), b = byte(pRandom);
    auto texture = std::make_shared<Texture>(pWidth, pHeight);
    std::vector<uint8_t>& pixels = texture->MutablePixels();
    const float cx = pWidth * 0.5f, cy = pHeight * 0.5f;
    const float rx = cx * pContent, ry = cy * pContent;
    for (int y = 0; y < pHeight; ++y) {
        for (int x = 0; x < pWidth; ++x) {
            const float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
            const float alpha = Clamp01((1.0f - std::sqrt(dx * dx + dy * dy)) * 30.0f);
            uint8_t* p = pixels.data() + (static_cast<size_t>(y) * pWidth + x) * 4;
            if (pOwnColours) {
                p[0] = static_cast<uint8_t>(r - (x * 80) / pWidth);
                p[1] = static_cast<uint8_t>(g - (y * 80) / pHeight);
                p[2] = static_cast<uint8_t>(b - ((x + y) * 40) / (pWidth + pHeight));
            } else {
                p[0] = p[1] = p[2] = static_cast<uint8_t>(255 - (y * 40) / pHeight);
            }
            p[3] = static_cast<uint8_t>(std::lround(alpha * 255.0f));
        }
    }
    return texture;
}

// An opaque photo-like backdrop: smooth light with fine grain.
TexturePtr Photo() {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> grain(-12, 12);
    auto texture = std::make_shared<Texture>(SIZE, SIZE);
    std::vector<uint8_t>& pixels = texture->MutablePixels();
    for (int y = 0; y < SIZE; ++y) {
        for (int x = 0; x < SIZE; ++x) {
            uint8_t* p = pixels.data() + (static_cast<size_t>(y) * SIZE + x) * 4;
            const float light = 0.5f + 0.5f * std::sin(x * 0.004f) * std::cos(y * 0.003f);
            p[0] = static_cast<uint8_t>(std::clamp(static_cast<int>(60 + 150 * light) + grain(random), 0, 255));
            p[1] = static_cast<uint8_t>(std::clamp(static_cast<int>(90 + 100 * light) + grain(random), 0, 255));
            p[2] = static_cast<uint8_t>(std::clamp(static_cast<int>(120 + 80 * light) + grain(random), 0, 255));
            p[3] = 255;
        }
    }
    return texture;
}

struct Layer {
    SpritePtr sprite;
    Color tint;
    BlendMode blend = BlendMode::Normal;
    float rotation = 0;
    float scale = 1;
};

// 96 layers: 72 trimmed (200 to 800 pixels a side, two hanging off the frame's edges), 24
// full-frame with content over 40 to 90 % of each side (two of them whole-frame overlays at
// alpha 0.1 to 0.6); 75 normal, 12 multiply, 9 soft light; 6 turned (up to 35 degrees) and
// scaled (0.6 to 1.4); a third carry their own colours, the rest are tinted.
std::vector<Layer> HeavyLayers() {
    std::mt19937 random(2026);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    std::vector<Layer> layers;
    Layer photo;
    photo.sprite = Sprite::FromTexture(Photo());
    photo.tint = Color::White();
    layers.push_back(photo);
    int overlays = 0;
    for (int i = 0; i < LAYERS; ++i) {
        Layer layer;
        const bool ownColours = i % 3 == 0;
        const bool fullFrame = i % 4 == 1;  // 24 of 96
        if (fullFrame) {
            const bool overlay = overlays < 2 && i > 60;
            overlays += overlay ? 1 : 0;
            const float content = overlay ? 1.6f : 0.4f + 0.5f * unit(random);
            layer.sprite = Sprite::FromTexture(LayerPicture(SIZE, SIZE, content, ownColours || overlay, random));
            layer.tint = overlay ? Color{1, 1, 1, 0.1f + 0.5f * unit(random)} : Color::White();
        } else {
            const int w = 200 + static_cast<int>(unit(random) * 600);
            const int h = 200 + static_cast<int>(unit(random) * 600);
            auto sprite = Sprite::FromTexture(LayerPicture(w, h, 1.0f, ownColours, random));
            sprite->fullSize = Vector2(SIZE, SIZE);
            float x = std::floor(unit(random) * (SIZE - w));
            float y = std::floor(unit(random) * (SIZE - h));
            if (i == 10) {
                x = -w * 0.4f;  // hangs off the left edge
            } else if (i == 50) {
                y = SIZE - h * 0.6f;  // hangs off the bottom
            }
            sprite->trimOffset = Vector2(x, y);
            layer.sprite = sprite;
            layer.tint = Color::White();
        }
        if (!ownColours && layer.tint.a == 1.0f) {
            layer.tint = Color{0.4f + 0.6f * unit(random), 0.4f + 0.6f * unit(random), 0.4f + 0.6f * unit(random), 1};
        }
        if (i % 8 == 3) {
            layer.blend = BlendMode::Multiply;  // 12
        } else if (i % 32 == 7 || i % 32 == 15 || i % 32 == 23) {
            layer.blend = BlendMode::SoftLight;  // 9
        }
        if (i % 16 == 6) {  // 6 turned and scaled
            layer.rotation = 5 + 30 * unit(random);
            layer.scale = 0.6f + 0.8f * unit(random);
        }
        layers.push_back(layer);
    }
    return layers;
}

DrawList Record(Compositor& pCompositor, const std::vector<Layer>& pLayers) {
    Painter painter(pCompositor.Cache(), SIZE, SIZE);
    const Vector2 centre{SIZE * 0.5f, SIZE * 0.5f};
    for (const Layer& layer : pLayers) {
        PainterStateSaver saver(painter);
        if (layer.rotation != 0 || layer.scale != 1) {
            painter.Concat(Matrix2D::Translation(centre) * Matrix2D::Rotation(layer.rotation) *
                           Matrix2D::Scaling({layer.scale, layer.scale}) * Matrix2D::Translation(-centre));
        }
        painter.Draw(*layer.sprite, Rect{0, 0, SIZE, SIZE}, layer.tint, layer.blend);
    }
    return painter.TakeCommands();
}

const std::vector<Layer>& Scene() {
    static const std::vector<Layer> layers = HeavyLayers();
    return layers;
}

void ComposeHeavyScene(benchmark::State& pState) {
    const int threads = static_cast<int>(pState.range(0));
    Compositor compositor(threads);
    RenderTarget target(SIZE, SIZE);
    DrawList commands = Record(compositor, Scene());
    compositor.Render(commands, target);  // tinted and turned copies made once, as after a user edit
    for (auto _ : pState) {
        commands = Record(compositor, Scene());
        target.Clear();
        compositor.Render(commands, target);
        benchmark::DoNotOptimize(target.Pixels().data());
    }
    static int referenceDifference = -1;
    if (referenceDifference < 0) {
        RenderTarget blank(SIZE, SIZE);
        ReferenceCompositor reference(blank);
        reference.Render(commands);
        referenceDifference = reference.MaxDifference(target);
    }
    pState.counters["max_diff_from_float_255ths"] = referenceDifference;
    size_t covered = 0;
    for (const DrawCommand& command : commands) {
        covered += static_cast<size_t>(command.bounds.width) * command.bounds.height;
    }
    pState.counters["covered_megapixels"] = static_cast<double>(covered) / 1e6;
}

BENCHMARK(ComposeHeavyScene)->ArgName("threads")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor: every layer's picture read once and the target written once, by the simplest
// loops the compiler vectorises. Whatever a compositor skips or reuses, it cannot read its
// inputs and write its output faster than this; one thread, the floor of the one-thread row.
void HeavySceneBandwidthFloor(benchmark::State& pState) {
    std::vector<const uint8_t*> pictures;
    std::vector<size_t> sizes;
    for (const Layer& layer : Scene()) {
        const Texture& texture = *layer.sprite->texture;
        pictures.push_back(texture.Pixels().data());
        sizes.push_back(texture.Pixels().size());
    }
    std::vector<uint32_t> target(static_cast<size_t>(SIZE) * SIZE);
    for (auto _ : pState) {
        uint64_t seen = 0;
        for (size_t i = 0; i < pictures.size(); ++i) {
            const uint64_t* words = reinterpret_cast<const uint64_t*>(pictures[i]);
            for (size_t w = 0; w < sizes[i] / 8; ++w) {
                seen |= words[w];
            }
        }
        std::fill(target.begin(), target.end(), static_cast<uint32_t>(seen));
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    size_t bytes = target.size() * 4;
    for (size_t size : sizes) {
        bytes += size;
    }
    pState.counters["megabytes"] = static_cast<double>(bytes) / 1e6;
}

BENCHMARK(HeavySceneBandwidthFloor)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "../tests/engine/render/SyntheticPortrait.h"
#include "engine/core/GameObject.h"
#include "engine/render/Blur.h"
#include "engine/render/RenderTarget.h"
#include "engine/ui/UiBlur.h"

namespace {

const engine::Texture& Picture720() {
    static const engine::Texture picture = engine::testing::MakeSyntheticPortrait(720, true);
    return picture;
}

// Straight alpha in and out (premultiply, blur, unpremultiply).
void BM_BlurStraight720(benchmark::State& pState) {
    const int radius = static_cast<int>(pState.range(0));
    for (auto _ : pState) {
        engine::Texture blurred = engine::Blur::GaussianBlur(Picture720(), radius);
        benchmark::DoNotOptimize(blurred);
    }
}
BENCHMARK(BM_BlurStraight720)->Arg(1)->Arg(12)->Unit(benchmark::kMillisecond);

// Premultiplied in place, as the compositor holds its pictures.
void BM_BlurPremultiplied720(benchmark::State& pState) {
    const int radius = static_cast<int>(pState.range(0));
    std::vector<uint8_t> pixels = Picture720().Pixels();
    for (auto _ : pState) {
        engine::Blur::BlurPremultiplied(pixels.data(), pixels.data(), 720, 720, radius);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BlurPremultiplied720)->Arg(12)->Unit(benchmark::kMillisecond);

// The blur inside the popup blur: the shrunk 540 x 960 screen, two iterations of radius 4.
void BM_BlurPremultiplied540x960(benchmark::State& pState) {
    const engine::Texture& picture = Picture720();
    std::vector<uint8_t> pixels(static_cast<size_t>(540) * 960 * 4);
    for (int y = 0; y < 960; ++y) {
        for (int x = 0; x < 540; ++x) {
            std::memcpy(&pixels[(static_cast<size_t>(y) * 540 + x) * 4], picture.Row((y * 720) / 960) + ((x * 720) / 540) * 4, 4);
        }
    }
    for (auto _ : pState) {
        engine::Blur::BlurPremultiplied(pixels.data(), pixels.data(), 540, 960, 4 * std::sqrt(2.0));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BlurPremultiplied540x960)->Unit(benchmark::kMillisecond);

// The popup blur over a whole 1080 x 1920 screen with the popup's settings.
void BM_PopupBlur1080x1920(benchmark::State& pState) {
    const engine::Texture& picture = Picture720();
    engine::RenderTarget target(1080, 1920);
    for (int y = 0; y < 1920; ++y) {
        const uint8_t* in = picture.Row((y * 720) / 1920);
        uint32_t* out = target.Row(y);
        for (int x = 0; x < 1080; ++x) {
            const uint8_t* p = in + ((x * 720) / 1080) * 4;
            out[x] = engine::RenderTarget::Premultiply(engine::Color32{p[0], p[1], p[2], 255});
        }
    }
    const std::vector<uint32_t> original = target.Pixels();
    std::unique_ptr<engine::GameObject> holder = engine::GameObject::CreateDetached("Popup");
    auto* blur = holder->AddComponent<engine::UiBlur>();
    blur->SetInterpolation(0.75f);
    blur->SetDownsample(1);
    blur->SetIterations(2);
    for (auto _ : pState) {
        pState.PauseTiming();
        target.MutablePixels() = original;
        pState.ResumeTiming();
        blur->Apply(target, target.Bounds());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PopupBlur1080x1920)->Unit(benchmark::kMillisecond);

}  // namespace

/*
 * Times Gaussian blurs at several levels, from the pixel routine alone up to the UI blur over a
 * full screen. The cases take their pixels from one shared 720 x 720 synthetic portrait, used as
 * it is or resampled to the size under test before the timed loop. The in-place cases go on
 * blurring their own output, while the screen case puts its starting pixels back before each run.
 */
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
        // The result stays in the buffer and nothing is returned, so the clobber makes the
        // compiler treat the writes as observed.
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
            // Nearest-pixel sampling; multiplying before the integer division keeps the index in
            // range, as the last row 959 maps to 959 * 720 / 960 = 719.
            std::memcpy(&pixels[(static_cast<size_t>(y) * 540 + x) * 4], picture.Row((y * 720) / 960) + ((x * 720) / 540) * 4, 4);
        }
    }
    for (auto _ : pState) {
        // Gaussian blurs in a row add their squared radii, so one blur of sqrt(16 + 16), about
        // 5.66, stands for two of radius 4.
        engine::Blur::BlurPremultiplied(pixels.data(), pixels.data(), 540, 960, 4 * std::sqrt(2.0));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BlurPremultiplied540x960)->Unit(benchmark::kMillisecond);

struct ScreenBlur {
    int width;
    int height;
    float interpolation;
    int downsample;
    int iterations;
};

// A UI blur over a whole screen: the popups' behind the home windows, the loading view's
// stronger one while a scene loads.
void BM_ScreenBlur(benchmark::State& pState, ScreenBlur pBlur) {
    const engine::Texture& picture = Picture720();
    engine::RenderTarget target(pBlur.width, pBlur.height);
    for (int y = 0; y < pBlur.height; ++y) {
        const uint8_t* in = picture.Row((y * 720) / pBlur.height);
        uint32_t* out = target.Row(y);
        for (int x = 0; x < pBlur.width; ++x) {
            const uint8_t* p = in + ((x * 720) / pBlur.width) * 4;
            // Alpha is forced to 255, so the portrait's transparency is dropped and the screen is
            // opaque.
            out[x] = engine::RenderTarget::Premultiply(engine::Color32{p[0], p[1], p[2], 255});
        }
    }
    // Kept so that each iteration blurs the same pixels; the copy back runs with the timer paused
    // and stays out of the result.
    const std::vector<uint32_t> original = target.Pixels();
    std::unique_ptr<engine::GameObject> holder = engine::GameObject::CreateDetached("Popup");
    auto* blur = holder->AddComponent<engine::UiBlur>();
    blur->SetInterpolation(pBlur.interpolation);
    blur->SetDownsample(pBlur.downsample);
    blur->SetIterations(pBlur.iterations);
    for (auto _ : pState) {
        pState.PauseTiming();
        target.MutablePixels() = original;
        pState.ResumeTiming();
        blur->Apply(target, target.Bounds());
        benchmark::ClobberMemory();
    }
}
// The values follow the field order of ScreenBlur: here interpolation 0.75, downsample 1 and 2
// iterations. Half of each side is the 540 x 960 that BM_BlurPremultiplied540x960 times alone.
BENCHMARK_CAPTURE(BM_ScreenBlur, Popup1080x1920, ScreenBlur{1080, 1920, 0.75f, 1, 2})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScreenBlur, Loading1080x2340, ScreenBlur{1080, 2340, 1, 2, 3})->Unit(benchmark::kMillisecond);

}  // namespace

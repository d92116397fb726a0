#include <benchmark/benchmark.h>

#include <vector>

#include "../tests/engine/render/SyntheticPortrait.h"
#include "engine/render/Blur.h"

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

}  // namespace

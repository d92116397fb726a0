/*
 * Times the picture codecs and the area resize on synthetic pictures: PNG encoding by compression
 * level, PNG decoding, and decoding a large JPEG down to a maximum side. Inputs are built before
 * each timed loop, so only the codec or resize call is measured. The PNG and JPEG cases also
 * report the file size, which lets speed be weighed against compression.
 */
#include <benchmark/benchmark.h>

#include <span>
#include <vector>

#include "../tests/engine/render/JpegTestFiles.h"
#include "../tests/engine/render/SyntheticPortrait.h"
#include "engine/render/ImageResize.h"
#include "engine/render/JpegDecoder.h"
#include "engine/render/PngDecoder.h"
#include "engine/render/PngEncoder.h"

namespace {

using engine::PngDecoder;
using engine::PngEncodeOptions;
using engine::PngEncoder;
using engine::Texture;

constexpr int PICTURE_SIZE = 1080;

const Texture& Portrait(bool pTransparent) {
    // Both portraits are built on the first call, whichever one is asked for, and then shared, so
    // callers should fetch theirs before the timed loop.
    static const Texture opaque = engine::testing::MakeSyntheticPortrait(PICTURE_SIZE, false);
    static const Texture transparent = engine::testing::MakeSyntheticPortrait(PICTURE_SIZE, true);
    return pTransparent ? transparent : opaque;
}

void Encode(benchmark::State& pState, bool pAlpha) {
    PngEncodeOptions options;
    // The same flag picks the picture and the file format, so an alpha channel is written just for
    // the portrait made with transparency.
    options.withAlpha = pAlpha;
    options.compressionLevel = static_cast<int>(pState.range(0));
    const Texture& picture = Portrait(pAlpha);
    size_t bytes = 0;
    for (auto _ : pState) {
        auto encoded = PngEncoder::Encode(picture, options);
        // Overwritten rather than summed: the counter is the size of one file, however many
        // iterations run.
        bytes = encoded->size();
        benchmark::DoNotOptimize(encoded);
    }
    pState.counters["file_bytes"] = static_cast<double>(bytes);
}

void BM_PngEncodeRgb1080(benchmark::State& pState) { Encode(pState, false); }
void BM_PngEncodeRgba1080(benchmark::State& pState) { Encode(pState, true); }
// Argument: the compression level (0 is the run-length stream, the default).
BENCHMARK(BM_PngEncodeRgb1080)->Arg(0)->Arg(1)->Arg(6)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PngEncodeRgba1080)->Arg(0)->Arg(1)->Arg(6)->Unit(benchmark::kMillisecond);

void BM_PngDecode1080(benchmark::State& pState) {
    PngEncodeOptions options;
    options.withAlpha = pState.range(0) != 0;
    // The compression level is not set here, so the decoder reads a stream of the encoder's
    // default level.
    const std::vector<uint8_t> file = PngEncoder::Encode(Portrait(options.withAlpha), options).Value();
    for (auto _ : pState) {
        auto decoded = PngDecoder::Decode(file);
        benchmark::DoNotOptimize(decoded);
    }
    pState.counters["file_bytes"] = static_cast<double>(file.size());
}
BENCHMARK(BM_PngDecode1080)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A phone-sized photo, made at run time rather than kept in the repository.
// Argument: the maximum side; 1008 is exactly the quarter DCT scale, so no resize follows.
void BM_JpegDecode4032x3024(benchmark::State& pState) {
    // Static, so the costly photo is made once and both arguments decode the same bytes.
    static const std::vector<uint8_t> file = [] {
        const std::vector<uint8_t> samples = engine::testing::MakePhotoSamples(4032, 3024, 6);
        return engine::testing::EncodeJpeg(samples.data(), 4032, 3024, 3, 90);
    }();
    for (auto _ : pState) {
        auto decoded = engine::JpegDecoder::Decode(file, static_cast<int>(pState.range(0)));
        benchmark::DoNotOptimize(decoded);
    }
    pState.counters["file_bytes"] = static_cast<double>(file.size());
}
// A quarter of 4032 x 3024 is 1008 x 756. For 720 an eighth would give just 504, too small, so the
// quarter is resized further.
BENCHMARK(BM_JpegDecode4032x3024)->Arg(720)->Arg(1008)->Unit(benchmark::kMillisecond);

// The resize step of that decode alone: the quarter-scale DCT output down to 720 x 540.
void BM_AreaResize1008x756To720(benchmark::State& pState) {
    const Texture source = engine::testing::MakeSyntheticPortrait(1008, false);
    // Rows have the same width in both pictures, so the first 1008 * 756 * 4 = 3,048,192 bytes are
    // exactly the top 756 rows.
    const Texture cropped(1008, 756, std::vector<uint8_t>(source.Pixels().begin(), source.Pixels().begin() + 1008 * 756 * 4));
    for (auto _ : pState) {
        // Both sides shrink by the same 1.4 (1008 / 720 and 756 / 540), so the proportions hold.
        Texture small = engine::ImageResize::AreaResize(cropped, 720, 540);
        benchmark::DoNotOptimize(small);
    }
}
BENCHMARK(BM_AreaResize1008x756To720)->Unit(benchmark::kMillisecond);

}  // namespace

#include <benchmark/benchmark.h>

#include <string>

#include "engine/render/TextRenderer.h"

namespace {

engine::TextStyle LabelStyle() {
    engine::TextStyle style;
    style.family = engine::FontSet::TITLE_FAMILY;
    style.sizePx = 44;
    style.alignX = engine::TextAlignX::Center;
    style.alignY = engine::TextAlignY::Middle;
    style.wrap = true;
    style.ellipsis = true;
    return style;
}

// A doll's name on its card: two lines in a 480 x 120 box.
constexpr const char* LABEL = "Anastasia Rosalind Whitmore";
constexpr engine::TextBox BOX{480, 120};

// Shaping and rasterising afresh each time: what a label costs when its text changes.
void BM_TextLabelUncached(benchmark::State& pState) {
    engine::TextRenderer renderer;
    const engine::TextStyle style = LabelStyle();
    if (renderer.Measure(LABEL, style, BOX).lineCount != 2) {
        pState.SkipWithError("the label is not two lines");
        return;
    }
    for (auto _ : pState) {
        renderer.ClearCache();
        auto rendered = renderer.Render(LABEL, style, BOX);
        benchmark::DoNotOptimize(rendered);
    }
}
BENCHMARK(BM_TextLabelUncached)->Unit(benchmark::kMicrosecond);

// The same label drawn again: a cache lookup, what every frame pays for a label that stays.
void BM_TextLabelCached(benchmark::State& pState) {
    engine::TextRenderer renderer;
    const engine::TextStyle style = LabelStyle();
    renderer.Render(LABEL, style, BOX);
    for (auto _ : pState) {
        auto rendered = renderer.Render(LABEL, style, BOX);
        benchmark::DoNotOptimize(rendered);
    }
}
BENCHMARK(BM_TextLabelCached)->Unit(benchmark::kMicrosecond);

// Laying out without drawing: what measuring for layout or a caret position costs.
void BM_TextLabelMeasure(benchmark::State& pState) {
    engine::TextRenderer renderer;
    const engine::TextStyle style = LabelStyle();
    for (auto _ : pState) {
        benchmark::DoNotOptimize(renderer.Measure(LABEL, style, BOX));
    }
}
BENCHMARK(BM_TextLabelMeasure)->Unit(benchmark::kMicrosecond);

}  // namespace

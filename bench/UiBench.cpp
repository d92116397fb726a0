/*
 * Times whole UI frames in three situations: a row of buttons being scrolled, a screen where
 * nothing changes, and a doll stage with one layer recoloured. Each benchmark builds its screen in
 * a harness and draws it once untimed, so the first full draw stays out of the figures. The loop
 * then makes its change, if it has one, runs a frame so the change reaches the canvas, and renders
 * into the same target. The renderer and target live across iterations, because what is measured
 * depends on what was drawn before.
 */
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/render/RenderTarget.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderer.h"
#include "engine/resources/ResourceStore.h"
#include "engine/platform/DataFolders.h"
#include "harness/UiHarness.h"

namespace engine {
namespace {

// The full 1080 x 1920 window: a plain background, two labels and a scroll view of 60 buttons
// in a row.
struct ScrollScreen {
    // Declared first, so it exists before the constructor body builds objects in it.
    UiHarness ui{1080, 1920};
    ScrollRect* scroll = nullptr;

    ScrollScreen() {
        Canvas* canvas = ui.CreateCanvas();
        GameObject& root = canvas->GetGameObject();
        GameObject* background = UiHarness::CreateRect("Background", &root, {0, 0, 1080, 1920});
        background->AddComponent<Image>()->SetColor({0.98f, 0.96f, 0.94f, 1});
        const char* labels[2] = {"Figurio", "Choose a hairstyle"};
        for (int i = 0; i < 2; ++i) {
            // The labels sit at 1700 and 1540; being 140 high, they leave 20 between them.
            GameObject* label = UiHarness::CreateRect("Label", &root, {60, 1700.0f - i * 160, 960, 140});
            auto* text = label->AddComponent<Text>();
            text->SetText(labels[i]);
            text->SetFontSize(i == 0 ? 96 : 56);
            text->SetColor({0.17f, 0.17f, 0.2f, 1});
        }
        GameObject* view = UiHarness::CreateRect("View", &root, {0, 300, 1080, 700});
        view->AddComponent<Image>();
        view->AddComponent<RectMask2D>();
        scroll = view->AddComponent<ScrollRect>();
        scroll->SetVertical(false);
        GameObject* content = GameObject::Create("Content", view);
        // Both anchors at one point mean the content does not stretch with the view, so the size
        // delta below is its real size.
        content->Transform().SetAnchorMin({0, 1});
        content->Transform().SetAnchorMax({0, 1});
        content->Transform().SetPivot({0, 1});
        // Each button takes 240 plus 20 spacing, and the padding adds 40: 15,640 in all. In a view
        // 1080 wide that leaves 14,560 to scroll.
        content->Transform().SetSizeDelta({60 * 260.0f + 40, 700});
        auto* row = content->AddComponent<HorizontalLayoutGroup>();
        row->SetSpacing(20);
        row->SetPadding({20, 20, 0, 0});
        row->SetChildAlignment(TextAnchor::MiddleLeft);
        scroll->SetContent(&content->Transform());
        for (int i = 0; i < 60; ++i) {
            GameObject* button = UiHarness::CreateRect("Button", content, {0, 0, 240, 240});
            button->AddComponent<Image>()->SetColor(i % 2 ? Color{1, 0.48f, 0.42f, 1} : Color{0.23f, 0.7f, 0.66f, 1});
            button->AddComponent<Button>();
        }
        ui.RunFrame();
    }
};

void BM_ScrolledFrame(benchmark::State& pState) {
    ScrollScreen screen;
    UiRenderer renderer(static_cast<int>(pState.range(0)));
    RenderTarget target;
    renderer.Render(target);
    float position = 0;
    for (auto _ : pState) {
        // Moves a hundredth of the range, about 146 pixels, each frame and returns to 0 at the
        // end, so every frame has something new to draw.
        position = position >= 1 ? 0 : position + 0.01f;
        screen.scroll->SetHorizontalNormalizedPosition(position);
        screen.ui.RunFrame();
        benchmark::DoNotOptimize(renderer.Render(target));
    }
}
BENCHMARK(BM_ScrolledFrame)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_IdleFrame(benchmark::State& pState) {
    ScrollScreen screen;
    UiRenderer renderer(2);
    RenderTarget target;
    renderer.Render(target);
    // Read after the first draw, so that only frames composited inside the loop make a difference.
    const uint64_t composited = renderer.CompositedFrames();
    for (auto _ : pState) {
        screen.ui.RunFrame();
        benchmark::DoNotOptimize(renderer.Render(target));
    }
    // If even one frame was composited, the time is not that of an idle frame, so an error is
    // reported in place of a figure.
    if (renderer.CompositedFrames() != composited) {
        pState.SkipWithError("an idle frame was composited");
    }
}
BENCHMARK(BM_IdleFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();


// The doll stage as the editor shows it, full width on a 1080 x 1920 screen; each iteration
// recolours the pupils, as a tap on an eye colour does, and draws the frame.
void BM_StageLayerChange(benchmark::State& pState) {
    UiHarness ui{1080, 1920};
    ResourceStore store(DataFolders::ResourcesRoot());
    auto prefab = store.LoadPrefab("Prefabs/DollStage");
    if (!prefab) {
        pState.SkipWithError("the stage prefab is missing");
        return;
    }
    Canvas* canvas = ui.CreateCanvas();
    GameObject* stage = (*prefab)->Instantiate(&canvas->GetGameObject());
    GameObject* pupils = stage->Find("CharacterPic/EyesFemale/EyesPupilsFemale");
    if (pupils == nullptr || pupils->GetComponent<Image>() == nullptr) {
        pState.SkipWithError("the stage has no pupils layer");
        return;
    }
    Image* image = pupils->GetComponent<Image>();
    UiRenderer renderer(static_cast<int>(pState.range(0)));
    RenderTarget target;
    ui.RunFrame();
    renderer.Render(target);
    int step = 0;
    double redrawn = 0;
    for (auto _ : pState) {
        ++step;
        // Odd and even steps use different colours, so no frame repeats the last one; setting the
        // same colour again could leave nothing to draw.
        image->SetColor(step % 2 ? Color{0.2f, 0.5f, 0.8f, 1} : Color{0.4f, 0.3f, 0.1f, 1});
        ui.RunFrame();
        benchmark::DoNotOptimize(renderer.Render(target));
        // Overwritten each time, so the counter shows the last frame's share of the screen: a
        // redrawn area of 540 x 480 gives 0.125.
        redrawn = double(renderer.LastRedrawn().width) * renderer.LastRedrawn().height / (1080.0 * 1920.0);
    }
    pState.counters["redrawn_fraction"] = redrawn;
}
BENCHMARK(BM_StageLayerChange)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace engine

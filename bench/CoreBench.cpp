/*
 * Times three jobs of the engine core: running frames over many ticking components, copying and
 * destroying an object tree, and reading the canvas rect of a deeply nested element. Each
 * benchmark declares its EngineHarness first, so the harness exists before the objects are created
 * and outlives the locals declared after it. Scenes are built ahead of the timed loop, which
 * leaves only the loop body in the figures.
 */
#include <benchmark/benchmark.h>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/PropertyVisitor.h"
#include "engine/core/Routine.h"
#include "harness/EngineHarness.h"

namespace engine {
namespace {

class Ticker : public Behaviour {
    FIGURIO_COMPONENT(Ticker)

public:
    int ticks = 0;
    Handle<GameObject> link;
    void VisitProperties(PropertyVisitor& pVisitor) override {
        Behaviour::VisitProperties(pVisitor);
        pVisitor.Property("link", link);
    }

protected:
    void Update() override { ++ticks; }
};

Routine Forever() {
    while (true) {
        // The routine gives control back here on every pass and never finishes, so the number of
        // live routines stays the same for the whole run.
        co_await NextFrame{};
    }
}

// A canvas of pPanels panels with pPerPanel elements each, one ticking component per element.
GameObject* BuildScene(int pPanels, int pPerPanel, bool pRoutines) {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->Transform().SetSizeDelta({1080, 1920});
    for (int p = 0; p < pPanels; ++p) {
        GameObject* panel = GameObject::Create("Panel", canvas);
        for (int e = 0; e < pPerPanel; ++e) {
            Ticker* ticker = GameObject::Create("Element", panel)->AddComponent<Ticker>();
            if (pRoutines) {
                ticker->StartRoutine(Forever());
            }
        }
    }
    return canvas;
}

// One frame of a scene with range(0) components that each update and run one routine.
void BM_FrameWithComponents(benchmark::State& pState) {
    EngineHarness harness;
    // With 50 elements a panel, 1000 gives 20 panels and 5000 gives 100. Keep the argument a
    // multiple of 50: the division drops any remainder, while the item count below uses range(0)
    // as it is.
    BuildScene(static_cast<int>(pState.range(0)) / 50, 50, pState.range(1) != 0);
    // Runs one frame untimed, so first-frame work stays out of the figure.
    harness.RunFrame();
    for (auto _ : pState) {
        harness.RunFrame();
    }
    pState.SetItemsProcessed(pState.iterations() * pState.range(0));
}
BENCHMARK(BM_FrameWithComponents)->Args({1000, 0})->Args({5000, 0})->Args({1000, 1})->Args({5000, 1});

// A copy of a 200-object template with references to remap, then its destruction.
void BM_InstantiateAndDestroy(benchmark::State& pState) {
    EngineHarness harness;
    std::unique_ptr<GameObject> source = GameObject::CreateDetached("Template");
    // Each group counts itself and 9 items, so 20 x 10 = 200 objects hang below the root.
    for (int i = 0; i < 20; ++i) {
        GameObject* group = GameObject::Create("Group", source.get());
        for (int j = 0; j < 9; ++j) {
            GameObject::Create("Item", group)->AddComponent<Ticker>()->link = group;
        }
    }
    for (auto _ : pState) {
        GameObject* copy = Instantiate(*source);
        // Destroying inside the loop keeps copies from piling up between iterations.
        DestroyImmediate(copy);
    }
}
BENCHMARK(BM_InstantiateAndDestroy);

// World matrix and canvas rect of an element twelve levels deep.
void BM_DeepCanvasRect(benchmark::State& pState) {
    EngineHarness harness;
    GameObject* object = GameObject::Create("Canvas");
    object->Transform().SetSizeDelta({1080, 1920});
    for (int depth = 0; depth < 12; ++depth) {
        object = GameObject::Create("Level", object);
        object->Transform().SetAnchorMin({0, 0});
        object->Transform().SetAnchorMax({1, 1});
        object->Transform().SetSizeDelta({-10, -10});
        object->Transform().SetLocalRotation(2);
    }
    for (auto _ : pState) {
        benchmark::DoNotOptimize(object->Transform().RectInCanvas());
    }
}
BENCHMARK(BM_DeepCanvasRect);

}  // namespace
}  // namespace engine

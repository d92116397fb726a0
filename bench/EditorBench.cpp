// Editor figures on the shipped art (outfit and colour clicks among them): a saved doll's edit tap to the first editor frame that
// shows the doll (scene build, record load onto every layer, the skin panel's buttons, one
// full render), opening a panel (its buttons built, the frame drawn), a feature click (the
// doll's layers redrawn), a frame of a page turn and a frame of the lens shade's slider moved.
// Frames are drawn into a 1080 x 1920 target.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "background_and_moles/MolesManager.h"
#include "data/FeatureCatalog.h"
#include "data/SkinScriptableObject.h"
#include "editor/DollCreatorManager.h"
#include "editor/EditorHost.h"
#include "editor/ScrollingSystem.h"
#include "app/EditorScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/DataFolders.h"
#include "engine/platform/Display.h"
#include "engine/platform/Guid.h"
#include "engine/render/RenderTarget.h"
#include "engine/resources/PreferenceStore.h"
#include "engine/resources/ResourceStore.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiRenderer.h"
#include "harness/UiHarness.h"
#include "background_and_moles/ShadeTransparencyDragger.h"
#include "panels/DollColorsPanel.h"
#include "panels/DollGlassesPanel.h"
#include "panels/DollHairstylePanel.h"
#include "panels/DollMolesPanel.h"
#include "panels/DollMouthPanel.h"
#include "panels/DollOutfitPanel.h"
#include "panels/MolesQuantityPanel.h"
#include "panels/DollSkinPanel.h"

namespace {

namespace fs = std::filesystem;
using figurio::DollCreatorManager;

// A scratch data folder (the editor writes its tutorial flags), the editor scene registered,
// a record of shipped assets handed over.
class EditorBenchApp {
public:
    EditorBenchApp() : _folder(fs::temp_directory_path() / ("figurio-bench-" + engine::Guid::NewGuid())) {
        engine::LogSettings::SetEchoToStandardError(false);
        fs::create_directories(_folder);
        engine::DataFolders::SetDataRoot(_folder);
        engine::PreferenceStore::ResetShared();
        engine::PreferenceStore::Shared().SetString(DollCreatorManager::DONE_FULL_TUTORIAL_KEY, "true");
        engine::PreferenceStore::Shared().SetString(DollCreatorManager::DONE_COLOR_TUTORIAL_KEY, "true");
        figurio::FeatureCatalog::RegisterTypes();
        auto skin = engine::ResourceStore::Shared().Load<figurio::SkinScriptableObject>("Skins/skin_004");
        figurio::Doll record;
        record.SetDollName("Bench");
        record.SetSkinID(skin ? skin->ScriptableID() : "");
        figurio::EditorHost::Current().selectedDoll = [record] { return std::optional<figurio::Doll>(record); };
        figurio::EditorHost::Current().loadScene = [](std::string_view) {};
    }
    ~EditorBenchApp() {
        figurio::EditorHost::Current() = figurio::EditorHost{};
        engine::DataFolders::SetDataRoot({});
        engine::PreferenceStore::ResetShared();
        std::error_code ignored;
        fs::remove_all(_folder, ignored);
        engine::LogSettings::SetEchoToStandardError(true);
    }

    // The doll handed over is of pGender, in its default doll's features.
    void HandOver(figurio::Doll::Gender pGender) {
        figurio::Doll record;
        record.SetDollName("Bench");
        record.SetDollGender(pGender);
        figurio::EditorHost::Current().selectedDoll = [record] { return std::optional<figurio::Doll>(record); };
    }

    // Loads the editor scene and runs frames until its manager has opened the skin panel.
    bool OpenEditor(engine::UiHarness& pUi) {
        engine::SceneManager::RegisterScene("DollEdit", &figurio::EditorScene::BuildScene);
        engine::SceneManager::LoadSceneAsync("DollEdit");
        return pUi.Engine().RunUntil([] {
            DollCreatorManager* manager = DollCreatorManager::ExistingInstance();
            return manager && manager->CurrentPanel() != nullptr;
        }, 10);
    }

private:
    fs::path _folder;
};

// Arg 0: the resource store is warm (a second edit); 1: cold (the art is read and decoded).
void BM_EditTapToFirstEditorFrame(benchmark::State& pState) {
    EditorBenchApp app;
    const bool cold = pState.range(0) == 1;
    for (auto _ : pState) {
        pState.PauseTiming();
        engine::UiHarness ui{1080, 1920};
        engine::UiRenderer renderer(2);
        engine::RenderTarget target(1080, 1920);
        if (cold) {
            engine::ResourceStore::ResetShared();
        } else {
            app.OpenEditor(ui);
            engine::EngineHarness::ResetEngine();
        }
        pState.ResumeTiming();
        if (!app.OpenEditor(ui)) {
            pState.SkipWithError("the editor did not start");
            break;
        }
        renderer.Render(target, true);
        benchmark::DoNotOptimize(target.Pixels().data());
    }
}
BENCHMARK(BM_EditTapToFirstEditorFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The editor open on a 1080 x 1920 screen with its first frame drawn, for the figures that
// time what one more frame costs.
class OpenEditor {
    // Made first and gone last: the data folder and the doll handed over outlive the engine.
    EditorBenchApp _app;

public:
    // The doll handed over is the app's bench record, or one of pGender when given.
    explicit OpenEditor(benchmark::State& pState, std::optional<figurio::Doll::Gender> pGender = std::nullopt)
        : _renderer(static_cast<int>(pState.range(0))), _target(1080, 1920) {
        if (pGender) {
            _app.HandOver(*pGender);
        }
        _started = _app.OpenEditor(ui);
        if (!_started) {
            pState.SkipWithError("the editor did not start");
            return;
        }
        ui.RunFrame();
        _renderer.Render(_target, true);
    }
    bool Started() const { return _started; }
    // A frame of pSeconds, drawn.
    void Frame(double pSeconds = engine::EngineHarness::DEFAULT_FRAME_SECONDS) {
        ui.RunFrame(pSeconds);
        _renderer.Render(_target);
    }

    // The pixels the last frame drew again.
    int LastRedrawnArea() const {
        int area = 0;
        for (const engine::RectInt& region : _renderer.LastRedrawnRegions()) {
            area += region.width * region.height;
        }
        return area;
    }

    engine::UiHarness ui{1080, 1920};
    const engine::UiRenderer& Renderer() const { return _renderer; }

private:
    engine::UiRenderer _renderer;
    engine::RenderTarget _target;
    bool _started = false;
};

// Opening a panel from another: the open one exits, the new one builds its buttons, the
// frame is laid out and drawn. Alternates between the mouth and the skin panels.
void BM_PanelOpen(benchmark::State& pState) {
    OpenEditor editor(pState);
    if (!editor.Started()) {
        return;
    }
    auto* skin = engine::FindObjectOfType<figurio::DollSkinPanel>(true);
    auto* mouth = engine::FindObjectOfType<figurio::DollMouthPanel>(true);
    bool toMouth = true;
    for (auto _ : pState) {
        (toMouth ? static_cast<figurio::DollEditPanel*>(mouth) : skin)->Initialize();
        editor.Frame();
        toMouth = !toMouth;
    }
}
BENCHMARK(BM_PanelOpen)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// A click on a skin button: the selection moves, the body and eye whites change, the
// eyebrow colour and mouth are fitted to the skin, the frame is drawn.
void BM_FeatureClick(benchmark::State& pState) {
    OpenEditor editor(pState);
    if (!editor.Started()) {
        return;
    }
    auto* skin = engine::FindObjectOfType<figurio::DollSkinPanel>(true);
    std::vector<figurio::DollButtonBox*> boxes;
    for (const auto& handle : skin->PanelButtonObjects()) {
        boxes.push_back(handle->GetComponent<figurio::DollButtonBox>());
    }
    if (boxes.size() < 3) {
        pState.SkipWithError("too few skin buttons");
        return;
    }
    size_t next = 1;
    for (auto _ : pState) {
        boxes[next]->EditButton()->OnClick().Invoke();
        editor.Frame();
        next = next == 1 ? 2 : 1;
    }
}
BENCHMARK(BM_FeatureClick)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// One frame of a page turn on the skin strip: the strip glides a step, the frame is drawn.
// The arrows take turns, so every frame is a moving one.
void BM_PageTurnFrame(benchmark::State& pState) {
    OpenEditor editor(pState);
    if (!editor.Started()) {
        return;
    }
    figurio::ScrollingSystem* pager = engine::FindObjectOfType<figurio::DollSkinPanel>(true)->Scrolling();
    bool forward = true;
    for (auto _ : pState) {
        if (!pager->IsMoving()) {
            if (forward) {
                pager->MoveNext();
            } else {
                pager->MoveBack();
            }
            forward = !forward;
        }
        editor.Frame(1.0 / 60.0);
    }
}
BENCHMARK(BM_PageTurnFrame)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// A window resize: the screen takes the other of two sizes, every canvas and the editor's
// regions are laid out again and the frame is drawn whole at the new size. Arg 0: threads;
// arg 1: 0 between two landscape windows (1920 x 1080 and 1600 x 1000), 1 between portrait
// and landscape (1080 x 1920 and 1920 x 1080), where the editor changes its arrangement.
void BM_WindowResize(benchmark::State& pState) {
    OpenEditor editor(pState);
    if (!editor.Started()) {
        return;
    }
    const bool turns = pState.range(1) == 1;
    const engine::PixelSize sizes[2] = {turns ? engine::PixelSize{1080, 1920} : engine::PixelSize{1600, 1000},
                                        {1920, 1080}};
    size_t next = 0;
    for (auto _ : pState) {
        editor.ui.Resize(sizes[next].width, sizes[next].height);
        editor.Frame();
        next = 1 - next;
    }
}
BENCHMARK(BM_WindowResize)->Args({2, 0})->Args({2, 1})->Unit(benchmark::kMillisecond)->UseRealTime();

// A focus move by Tab through the editor's buttons and the frame drawn; the counter is the
// share of the frame's pixels the move redrew (only the rings it changed).
void BM_FocusMove(benchmark::State& pState) {
    OpenEditor editor(pState);
    if (!editor.Started()) {
        return;
    }
    double redrawn = 0;
    for (auto _ : pState) {
        editor.ui.KeyPress(engine::Key::Tab);
        editor.Frame();
        const engine::RectInt area = editor.Renderer().LastRedrawn();
        redrawn += static_cast<double>(area.width) * area.height;
    }
    pState.counters["redrawn_share"] = redrawn / (static_cast<double>(pState.iterations()) * 1080.0 * 1920.0);
}
BENCHMARK(BM_FocusMove)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// The editor open on a boy, who is offered hats with their colours.
struct HairEditor {
    explicit HairEditor(benchmark::State& pState) : editor(pState, figurio::Doll::Gender::Male) {
        hair = engine::FindObjectOfType<figurio::DollHairstylePanel>(true);
        skin = engine::FindObjectOfType<figurio::DollSkinPanel>(true);
        if (editor.Started() && (!hair || !skin)) {
            pState.SkipWithError("the editor has no hairstyle or skin panel");
        }
    }
    bool Started() const { return editor.Started() && hair && skin; }
    // The boy's hairstyles, in button order.
    std::vector<std::shared_ptr<figurio::HairstyleScriptableObject>> Offered() const {
        std::vector<std::shared_ptr<figurio::HairstyleScriptableObject>> offered;
        for (const auto& hairstyle : hair->HairstyleList()) {
            if (hairstyle->MaleObject()) offered.push_back(hairstyle);
        }
        return offered;
    }

    OpenEditor editor;
    figurio::DollHairstylePanel* hair = nullptr;
    figurio::DollSkinPanel* skin = nullptr;
};

// Opening the hairstyle panel from the skin panel: the skin panel exits, the hairstyle buttons
// are built with their icons and the current one marked, the frame is laid out and drawn.
void BM_HairPanelOpen(benchmark::State& pState) {
    HairEditor bench(pState);
    if (!bench.Started()) return;
    for (auto _ : pState) {
        pState.PauseTiming();
        bench.skin->Initialize();
        bench.editor.Frame();
        pState.ResumeTiming();
        bench.hair->Initialize();
        bench.editor.Frame();
    }
}
BENCHMARK(BM_HairPanelOpen)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// A click on a hat hairstyle button, alternating between a cap and a beret that hides the
// ears: the nine hair and seven hat layers change, the ears mask and the glasses follow, the
// frame is drawn.
void BM_HairstyleClick(benchmark::State& pState) {
    HairEditor bench(pState);
    if (!bench.Started()) return;
    bench.hair->Initialize();
    bench.editor.Frame();
    std::vector<figurio::DollButtonBox*> boxes;
    for (const char* name : {"hat_cap", "hat_beret"}) {
        for (const auto& handle : bench.hair->PanelButtonObjects()) {
            if (handle->Name() == name) boxes.push_back(handle->GetComponent<figurio::DollButtonBox>());
        }
    }
    if (boxes.size() != 2) {
        pState.SkipWithError("no hat hairstyle buttons");
        return;
    }
    size_t next = 0;
    for (auto _ : pState) {
        boxes[next]->EditButton()->OnClick().Invoke();
        bench.editor.Frame();
        next = 1 - next;
    }
}
BENCHMARK(BM_HairstyleClick)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// The first click on each hairstyle of the list in turn, its pictures read and decoded from
// the store (the others' released before each click), the frame drawn; two threads decode and
// draw.
void BM_HairstyleFirstClick(benchmark::State& pState) {
    HairEditor bench(pState);
    if (!bench.Started()) return;
    engine::ResourceStore::Shared().SetDecodeThreads(static_cast<int>(pState.range(0)));
    const auto offered = bench.Offered();
    size_t next = 0;
    for (auto _ : pState) {
        pState.PauseTiming();
        engine::ResourceStore::Shared().UnloadUnusedAssets();
        const auto& hairstyle = offered[next];
        next = (next + 1) % offered.size();
        pState.ResumeTiming();
        bench.hair->DoTask(hairstyle);
        bench.editor.Frame();
    }
    engine::ResourceStore::Shared().SetDecodeThreads(0);
}
BENCHMARK(BM_HairstyleFirstClick)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// The editor open on the outfit panel of a girl, whose outfits have two colour zones.
struct OutfitEditor {
    explicit OutfitEditor(benchmark::State& pState) : editor(pState, figurio::Doll::Gender::Female) {
        for (auto* panel : engine::FindObjectsOfType<figurio::DollOutfitPanel>(true)) {
            if (panel->TypeName() == figurio::DollOutfitPanel::TYPE_NAME) outfit = panel;
        }
        colors = engine::FindObjectOfType<figurio::DollColorsPanel>(true);
        if (editor.Started() && (!outfit || !colors)) {
            pState.SkipWithError("the editor has no outfit or colours panel");
            return;
        }
        if (editor.Started()) {
            outfit->Initialize();
            editor.Frame();
        }
    }
    bool Started() const { return editor.Started() && outfit && colors; }
    // The girl's outfit buttons, in build order.
    std::vector<figurio::DollButtonBox*> Buttons() const {
        std::vector<figurio::DollButtonBox*> boxes;
        for (const auto& handle : outfit->PanelButtonObjects()) boxes.push_back(handle->GetComponent<figurio::DollButtonBox>());
        return boxes;
    }

    OpenEditor editor;
    figurio::DollOutfitPanel* outfit = nullptr;
    figurio::DollColorsPanel* colors = nullptr;
};

// A click on an outfit button, alternating between two outfits: the sixteen layers of the
// girl's group change, the frame is drawn.
void BM_OutfitClick(benchmark::State& pState) {
    OutfitEditor bench(pState);
    if (!bench.Started()) return;
    const auto boxes = bench.Buttons();
    if (boxes.size() < 3) {
        pState.SkipWithError("too few outfit buttons");
        return;
    }
    size_t next = 1;
    for (auto _ : pState) {
        boxes[next]->EditButton()->OnClick().Invoke();
        bench.editor.Frame();
        next = next == 1 ? 2 : 1;
    }
}
BENCHMARK(BM_OutfitClick)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// A click on a swatch of the colours panel opened from the outfit, the top row's and the
// bottom row's in turn: one zone's five tinted layers of both groups change, the frame is drawn.
void BM_OutfitColorClick(benchmark::State& pState) {
    OutfitEditor bench(pState);
    if (!bench.Started()) return;
    bench.colors->InitializeColorPanel();
    bench.editor.Frame();
    std::vector<figurio::DollButtonBox*> swatches;
    for (const auto& handle : bench.colors->PanelButtonObjects()) {
        swatches.push_back(handle->GetComponent<figurio::DollButtonBox>());
    }
    if (swatches.size() < 4) {
        pState.SkipWithError("too few outfit colour swatches");
        return;
    }
    // The top row's swatches come first, then the bottom row's.
    const size_t half = swatches.size() / 2;
    const size_t picks[] = {1, half + 2, 2, half + 1};
    size_t next = 0;
    for (auto _ : pState) {
        swatches[picks[next]]->EditButton()->OnClick().Invoke();
        bench.editor.Frame();
        next = (next + 1) % std::size(picks);
    }
}
BENCHMARK(BM_OutfitColorClick)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// The first click on each of the girl's outfits in turn, its pictures read and decoded from
// the store (the others' released before each click), the frame drawn; two threads decode and
// draw.
void BM_OutfitFirstClick(benchmark::State& pState) {
    OutfitEditor bench(pState);
    if (!bench.Started()) return;
    engine::ResourceStore::Shared().SetDecodeThreads(static_cast<int>(pState.range(0)));
    const auto boxes = bench.Buttons();
    size_t next = 0;
    for (auto _ : pState) {
        pState.PauseTiming();
        engine::ResourceStore::Shared().UnloadUnusedAssets();
        figurio::DollButtonBox* box = boxes[next];
        next = (next + 1) % boxes.size();
        pState.ResumeTiming();
        box->EditButton()->OnClick().Invoke();
        bench.editor.Frame();
    }
    engine::ResourceStore::Shared().SetDecodeThreads(0);
}
BENCHMARK(BM_OutfitFirstClick)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();
// A frame while a mole is dragged by its ring, with 20 moles on the face: the pointer moves,
// the mole and its ring follow (clamped to the frame), the frame is drawn. The drag goes to
// and fro, so every frame moves the mole.
void BM_MoleDragFrame(benchmark::State& pState) {
    OpenEditor editor(pState);
    if (!editor.Started()) {
        return;
    }
    // The pointer reaches the ring through an event system, as in the app.
    if (!engine::EventSystem::Current()) {
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    }
    auto* moles = engine::FindObjectOfType<figurio::DollMolesPanel>(true);
    moles->CategoryButton()->OnClick().Invoke();
    editor.Frame();
    figurio::MolesManager* manager = moles->GetMolesManager();
    auto* list = engine::FindObjectOfType<figurio::MolesQuantityPanel>(true);
    for (int i = 0; i < 20; ++i) {
        manager->GoToDefaultPanel();
        list->CreateMole();
        const engine::Vector2 world = manager->MolesContainer()->Transform().TransformPoint(
            {static_cast<float>((i % 5) * 60 - 120), static_cast<float>((i / 5) * 70 - 80)});
        manager->SetPosition({world.x, world.y, 0});
        manager->SaveMolePosition();
    }
    editor.Frame();
    const engine::Vector2 start = manager->CurrentMoleOutline()->Transform().RectInCanvas().Center();
    editor.ui.PointerDown(start);
    editor.Frame();
    engine::GameObject* dragged = manager->CurrentMoleObject();
    const engine::Vector3 before = dragged->Transform().LocalPosition();
    int step = 0;
    for (auto _ : pState) {
        const float dx = static_cast<float>((step % 40) < 20 ? step % 20 : 20 - step % 20) * 6.0f;
        editor.ui.PointerMove(start + engine::Vector2{dx + 12, dx * 0.5f});
        editor.Frame();
        ++step;
    }
    editor.ui.PointerUp(start);
    // A figure of frames in which nothing moved would say nothing.
    if (dragged->Transform().LocalPosition().x == before.x && step > 1) {
        pState.SkipWithError("the mole did not follow the drag");
    }
}
BENCHMARK(BM_MoleDragFrame)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// Undo and redo in turn over a girl's two outfit steps, on the outfit panel or (second
// argument 1) with the colours panel open over it: the step's doll is copied in, the stage
// redrawn the way a loaded doll is, the open panel (and the colours panel's origin) reloaded,
// the frame drawn.
void BM_UndoRedoStep(benchmark::State& pState) {
    OutfitEditor bench(pState);
    if (!bench.Started()) return;
    const auto boxes = bench.Buttons();
    if (boxes.size() < 3) {
        pState.SkipWithError("too few outfit buttons");
        return;
    }
    DollCreatorManager* manager = DollCreatorManager::ExistingInstance();
    for (size_t pick : {1, 2}) {
        boxes[pick]->EditButton()->OnClick().Invoke();
        bench.editor.Frame();
    }
    if (pState.range(1) == 1) {
        bench.colors->InitializeColorPanel();
        bench.editor.Frame();
    }
    bool back = true;
    for (auto _ : pState) {
        if (!(back ? manager->Undo() : manager->Redo())) {
            pState.SkipWithError("no step to go to");
            return;
        }
        bench.editor.Frame();
        back = !back;
    }
}
BENCHMARK(BM_UndoRedoStep)->Args({2, 0})->Args({2, 1})->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

// One frame while the lens shade's slider is dragged: the handle takes the pointer's place
// along the track, the shade's alpha follows, the frame is drawn (the shade's area and the
// handle's change). The pointer sweeps the track to and fro, so each frame moves the shade.
void BM_ShadeSliderDragFrame(benchmark::State& pState) {
    OpenEditor editor(pState);
    if (!editor.Started()) {
        return;
    }
    auto* glasses = engine::FindObjectOfType<figurio::DollGlassesPanel>(true);
    auto* colors = engine::FindObjectOfType<figurio::DollColorsPanel>(true);
    if (!glasses || !colors || !glasses->ShadeSlider() || glasses->TypeList().size() < 2) {
        pState.SkipWithError("the editor has no glasses panel with a shade slider");
        return;
    }
    // Neither tutorial may cover the slider.
    DollCreatorManager* manager = DollCreatorManager::ExistingInstance();
    if (!manager->DoneFullTutorial()) {
        manager->EndFullTutorial();
    }
    manager->SetDoneColorTutorial(true);
    glasses->Initialize();
    editor.Frame();
    glasses->DoTask(glasses->TypeList()[1]->Glasses().front().Shared());
    glasses->ChangeShadeColor(glasses->ShadeColorsList().front());
    colors->InitializeColorPanel();
    editor.Frame();
    colors->ShowShadeColorPanel();
    // The slider reads its track when it first shows.
    editor.Frame();
    editor.Frame();
    editor.Frame();
    figurio::ShadeTransparencyDragger* slider = glasses->ShadeSlider();
    const engine::Vector2 handle = slider->Transform().RectInCanvas().Center();
    const float width = slider->ReferenceXMax() - slider->ReferenceXMin();
    // The handle's drag step takes the pointer's place in canvas units, as a drag event hands
    // it over.
    const auto at = [&](float pT) { return engine::Vector2{handle.x + (pT - 0.5f) * 0.8f * width, handle.y}; };
    slider->DragTo(at(1));
    editor.Frame();
    if (glasses->ShadeImage()->GetColor().a < 0.85f) {
        pState.SkipWithError("the drag did not move the shade");
        return;
    }
    int step = 0;
    constexpr int STEPS = 24;
    for (auto _ : pState) {
        // A triangle wave over the track's middle four fifths.
        const int phase = step % (2 * STEPS);
        slider->DragTo(at(static_cast<float>(phase < STEPS ? phase : 2 * STEPS - phase) / STEPS));
        editor.Frame();
        ++step;
    }
    pState.counters["redrawn_px"] = editor.LastRedrawnArea();
    slider->Release();
}
BENCHMARK(BM_ShadeSliderDragFrame)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

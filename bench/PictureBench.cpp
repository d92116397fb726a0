// Doll picture figures: saving the picture of a doll that wears every family the art has
// (compose, render, PNG encode and write), on one or two compositor threads; and the peak
// memory one capture adds. Run under taskset to match the thread count.
//
// BM_SaveDollPictureFirst: the first capture of an editor visit, the one that happens in the
// app: a new renderer, with the layers the screen has tinted (screen_drawn 1) or with nothing
// tinted yet (0). BM_SaveDollPictureAgain: later saves. BM_PicturePhases: render, encode and
// the durable write (written, flushed, renamed) apart. Peak memory: the kernel's peak resident size is
// reset (/proc/self/clear_refs) before the capture and read after it, less the resident size
// before it.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>

#include "data/FeatureCatalog.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolders.h"
#include "engine/platform/ProcessMemory.h"
#include "data/FileManager.h"
#include "engine/platform/Files.h"
#include "engine/render/PngEncoder.h"
#include "harness/EngineHarness.h"
#include "picture/ScreenCapture.h"
#include "content/StageDresser.h"

namespace {

using namespace figurio;
using figurio::StageDresser;

// Loads an asset or ends the run. The path goes to stderr first, so no figure is ever taken from a
// doll with a piece missing.
template <class T>
std::shared_ptr<T> Load(engine::ResourceStore& pStore, std::string_view pPath) {
    auto asset = pStore.Load<T>(pPath);
    if (!asset) {
        // A string_view need not end in a zero byte, so the length is passed along with the
        // pointer.
        std::fprintf(stderr, "missing asset %.*s\n", int(pPath.size()), pPath.data());
        std::abort();
    }
    return asset;
}

// The editor scene's part that the picture needs: the stage, dressed by hand in one of
// everything, and the doll it shows.
class PictureScene {
public:
    // The order matters: types are registered before assets are read, the probe is set up from the
    // stage and its prefab, and Dress comes last because it finds every layer through the probe's
    // mirror.
    PictureScene() : _dataRoot(std::filesystem::temp_directory_path() / "figurio-picture-bench") {
        engine::LogSettings::SetEchoToStandardError(false);
        std::filesystem::create_directories(_dataRoot);
        engine::DataFolders::SetDataRoot(_dataRoot);
        FeatureCatalog::RegisterTypes();
        _prefab = _store.LoadPrefab(ScreenCapture::STAGE_PREFAB_PATH).Value();
        _stage = _prefab->Instantiate(engine::GameObject::Create("EditorStage"));
        _probe = MakeCapture(1);
        Dress();
    }
    // The error_code overload keeps a failed delete from throwing out of the destructor.
    ~PictureScene() {
        std::error_code ignored;
        std::filesystem::remove_all(_dataRoot, ignored);
        engine::DataFolders::SetDataRoot({});
    }

    // Gives each caller a capture on a game object of its own, with the thread count set before
    // Setup runs. The caller ends it with Remove. The doll source holds this scene's address, so
    // the scene has to outlive the capture.
    ScreenCapture* MakeCapture(int pThreads) {
        auto* capture = engine::GameObject::Create("ScreenCapture")->AddComponent<ScreenCapture>();
        capture->SetRenderThreads(pThreads);
        if (capture->Setup(*_stage, *_prefab, _store).IsError()) std::abort();
        capture->SetCurrentDollSource([this] { return &_doll; });
        return capture;
    }
    // The canvas object is reached through the capture, so it has to go first; the second call
    // destroys the capture itself, and pCapture must not be used afterwards.
    void Remove(ScreenCapture* pCapture) {
        engine::DestroyImmediate(pCapture->ScreenCanvasObject());
        engine::DestroyImmediate(&pCapture->GetGameObject());
    }
    // The picture is thrown away. The call is made for what it leaves behind, the tinted layers
    // that a following capture can find ready.
    void DrawStageAsTheScreenDoes() {
        PictureRenderer screen(1);
        (void)screen.Render(*_stage, ScreenCapture::PICTURE_SIZE, engine::Color32{255, 255, 255, 255});
    }
    // Moles are built once per capture; a capture made again would stack them up.
    static void RemoveMoles(ScreenCapture& pCapture) {
        for (const char* name : {"MolesMaskFemale", "MolesMaskMale"}) {
            // Deletes from the end and keeps the child at index 0: with four children, 3, 2 and 1
            // go. The loop ends only because DestroyImmediate lowers ChildCount at once; a
            // deferred destroy would spin here.
            engine::GameObject* mask = pCapture.Mirror().PictureObject(name);
            while (mask->ChildCount() > 1) engine::DestroyImmediate(mask->GetChild(mask->ChildCount() - 1));
        }
    }

private:
    // Returns the stage's own image, not a copy, so what the dresser sets on it is what a capture
    // later draws. The name has to exist on the stage, as the result is used without a check.
    engine::Image* Layer(std::string_view pName) {
        return _probe->Mirror().StageObject(pName)->GetComponent<engine::Image>();
    }
    std::shared_ptr<OutfitColorScriptableObject> Color(const char* pPath) {
        return Load<OutfitColorScriptableObject>(_store, pPath);
    }
    // Fills two places that have to agree: the dresser changes the stage's images, while _doll
    // holds the hairstyle, holiday filter, background and moles for the capture to ask for. Where
    // both need an asset, one loaded object serves the two.
    void Dress() {
        StageDresser dresser([this](std::string_view pName) { return Layer(pName); }, _store, Doll::Gender::Female);
        auto skin = Load<SkinScriptableObject>(_store, "Skins/skin_003");
        dresser.Skin(*skin);
        dresser.Eyes(*Load<EyesScriptableObject>(_store, "Eyes/eyes_green"));
        dresser.Eyelashes(*Load<EyelashesScriptableObject>(_store, "Eyelashes/lashes_03"));
        dresser.Eyebrows(*Load<EyebrowsStyleScriptableObject>(_store, "Eyebrows/EyebrowsStyles/brows_05"),
                         *Load<EyebrowsColorScriptableObject>(_store, "Eyebrows/EyebrowsColors/brow_color_05_auburn_dark"));
        dresser.Mouth(*Load<MouthScriptableObject>(_store, "Mouths/female/mouth_happy01_light"), *skin);
        auto hair = Load<HairstyleScriptableObject>(_store, "Hairstyles/hair_05");
        dresser.Hair(*hair, *Load<HairstyleColorScriptableObject>(_store, "HairstylesColors/hair_color_05_auburn"));
        _doll.SetHairstyle(hair);
        dresser.Garment("Outfit", *Load<OutfitScriptableObject>(_store, "Outfits/outfit_boat_stripes"),
                        *Color("OutfitsColors/outfit_color_02_navy"), *Color("OutfitsColors/outfit_color_04_cream"));
        // Picked by property, not by path: the first sweater that has a female object and is not
        // marked DontShow, since the stage is dressed as female. If none qualifies the doll simply
        // goes without, and the run does not abort.
        auto sweaters = _store.LoadAll<OutfitScriptableObject>("Sweaters").Value();
        for (const auto& sweater : sweaters) {
            if (sweater->FemaleObject() && !sweater->DontShow()) {
                dresser.Garment("Sweater", *sweater, *Color("OutfitsColors/outfit_color_13_coral"),
                                *Color("OutfitsColors/outfit_color_12_grey"));
                break;
            }
        }
        dresser.Necklace(*Load<NecklaceScriptableObject>(_store, "Necklaces/NecklaceVariants/necklace_01_heart_gold"));
        dresser.Earrings(*Load<EarringsScriptableObject>(_store, "Earrings/EarringsVariants/earrings_01_stud_gold"));
        dresser.Freckles(*Load<FrecklesScriptableObject>(_store, "Freckles/freckles_01_classic"), 0.8f);
        dresser.Glasses(*Load<GlassesScriptableObject>(_store, "Glasses/GlassesVariants/glasses_01_round_black"),
                        {90, 120, 160, 110});
        auto holiday = Load<HolidayFilterScriptableObject>(_store, "Holiday_Filters/halloween_05_cat_ears");
        dresser.HolidayFilter(*holiday);
        _doll.SetHolidayFilter(holiday);
        dresser.Mask(*Load<MaskScriptableObject>(_store, "Masks/mask_01_masquerade"));
        dresser.FunFilter(*Load<FunFilterScriptableObject>(_store, "Filters/filter_01_sparkles"));
        auto background = Load<BackgroundScriptableObject>(_store, "Backgrounds/sky");
        dresser.Background(*background);
        _doll.SetBackground(background);
        // Moles are given to the doll only; no dresser call puts them on the stage. Composing the
        // picture adds them, which is why repeated composing needs RemoveMoles.
        _doll.SetMoles({Mole(Mole::MoleType::Medium, -20, 190, 0.8f, 0.8f, 255, 0, false, 0),
                        Mole(Mole::MoleType::Medium, 110, 80, 0.6f, 0.9f, 230, 200, true, 30),
                        Mole(Mole::MoleType::Medium, -90, 40, 0.5f, 0.5f, 200, 0, false, 0)});
    }

    // Members are built from the top down and destroyed in reverse, so the harness is there before
    // the store and outlives it.
    engine::EngineHarness _harness;
    std::filesystem::path _dataRoot;
    // Initialised before the constructor body, so the resources root is read before the data root
    // is moved to the temporary folder.
    engine::ResourceStore _store{engine::DataFolders::ResourcesRoot()};
    std::shared_ptr<const engine::Prefab> _prefab;
    engine::GameObject* _stage = nullptr;
    // Used to look up stage layers by name, never to save a picture, so its state does not enter
    // the timings.
    ScreenCapture* _probe = nullptr;
    DollScriptableObject _doll;
};

// Built on the first call and shared by all the picture benchmarks. Each of them calls it ahead of
// its timed loop, so loading and dressing stay out of the figures. Sharing also means that a
// benchmark has to remove the captures it makes.
PictureScene& Scene() {
    static PictureScene scene;
    return scene;
}

// Keeps the fraction: 1,500 microseconds come out as 1.5.
double Milliseconds(std::chrono::steady_clock::duration pDuration) {
    return std::chrono::duration<double, std::milli>(pDuration).count();
}

// Compose, render, encode and write, as the capture routine does after its waits.
void Save(ScreenCapture& pCapture) {
    pCapture.Compose(false);
    if (pCapture.CaptureAndSave("bench-doll").IsError()) std::abort();
}

// Range 0: compositor threads; range 1: whether the screen has drawn the stage (and so tinted
// its layers) before the capture, as it has in the editor, or nothing is tinted yet.
void BM_SaveDollPictureFirst(benchmark::State& pState) {
    // Only Save is timed; making and removing the capture happen while the timer is paused.
    PictureScene& scene = Scene();
    double peakMegabytes = 0;
    for (auto _ : pState) {
        pState.PauseTiming();
        // The cache outlives an iteration. Without this, tints left by the previous capture would
        // make a run with screen_drawn 0 start with tinted layers.
        engine::TintCache::ForScreen()->Clear();
        if (pState.range(1) != 0) {
            scene.DrawStageAsTheScreenDoes();
        }
        ScreenCapture* capture = scene.MakeCapture(static_cast<int>(pState.range(0)));
        // Done after MakeCapture, so that setup does not count towards the peak. The temporary
        // stream is flushed and closed at the end of this statement, so the reset is done before
        // the next line reads the baseline.
        std::ofstream("/proc/self/clear_refs") << "5";
        const int64_t before = engine::ProcessMemory::ResidentBytes().value_or(0);
        pState.ResumeTiming();
        Save(*capture);
        pState.PauseTiming();
        const int64_t peak = engine::ProcessMemory::PeakResidentBytes().value_or(0);
        // Keeps the worst iteration, not the mean: rises of 40 and 50 MB report 50. Starting from
        // 0, a negative difference is ignored.
        peakMegabytes = std::max(peakMegabytes, double(peak - before) / (1024.0 * 1024.0));
        scene.Remove(capture);
        pState.ResumeTiming();
    }
    pState.counters["peak_MB_above"] = peakMegabytes;
}
// Real time is used because work on a second compositor thread would not show in the main thread's
// CPU time. Each Args pair follows the order of ArgNames.
BENCHMARK(BM_SaveDollPictureFirst)
    ->ArgNames({"threads", "screen_drawn"})
    ->Args({1, 1})
    ->Args({2, 1})
    ->Args({1, 0})
    ->Args({2, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// One capture serves every iteration. The Save ahead of the loop takes the first-time costs, so
// the loop sees only repeats.
void BM_SaveDollPictureAgain(benchmark::State& pState) {
    PictureScene& scene = Scene();
    ScreenCapture* capture = scene.MakeCapture(static_cast<int>(pState.range(0)));
    Save(*capture);
    double composeMs = 0;
    for (auto _ : pState) {
        pState.PauseTiming();
        PictureScene::RemoveMoles(*capture);
        pState.ResumeTiming();
        // The benchmark's own timer covers composing and saving together; this separate clock
        // shows how much of that total is composing, so compose_ms is a share of the reported time
        // and not an addition to it.
        const auto start = std::chrono::steady_clock::now();
        capture->Compose(false);
        composeMs += Milliseconds(std::chrono::steady_clock::now() - start);
        if (capture->CaptureAndSave("bench-doll").IsError()) std::abort();
    }
    // A mean per iteration: 20 ms over 4 iterations gives 5.
    pState.counters["compose_ms"] = composeMs / double(pState.iterations());
    scene.Remove(capture);
}
BENCHMARK(BM_SaveDollPictureAgain)->ArgName("threads")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
namespace {
// The Save before the loop also composes the doll, and RenderComposed depends on that. The loop
// never composes again, so no moles pile up and RemoveMoles is not needed.
void BM_PicturePhases(benchmark::State& pState) {
    PictureScene& scene = Scene();
    ScreenCapture* capture = scene.MakeCapture(static_cast<int>(pState.range(0)));
    Save(*capture);
    double renderMs = 0, encodeMs = 0, writeMs = 0;
    for (auto _ : pState) {
        // Four readings bound three phases with no gap between them, so the three counters add up
        // to nearly the whole iteration.
        auto t0 = std::chrono::steady_clock::now();
        engine::Texture picture = capture->RenderComposed();
        auto t1 = std::chrono::steady_clock::now();
        auto bytes = engine::PngEncoder::Encode(picture, {.withAlpha = false}).Value();
        auto t2 = std::chrono::steady_clock::now();
        (void)engine::Files::WriteAtomically(FileManager::PicturePath("phases"), std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        auto t3 = std::chrono::steady_clock::now();
        renderMs += Milliseconds(t1 - t0); encodeMs += Milliseconds(t2 - t1); writeMs += Milliseconds(t3 - t2);
    }
    // Read after the loop, when the iteration count is final; it turns the three sums into means.
    const double n = double(pState.iterations());
    pState.counters["render_ms"] = renderMs / n;
    pState.counters["encode_ms"] = encodeMs / n;
    pState.counters["write_ms"] = writeMs / n;
    scene.Remove(capture);
}
BENCHMARK(BM_PicturePhases)->ArgName("threads")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();
}

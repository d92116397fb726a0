// The doll's field walks: a full record written as text, a run-time doll turned into a record
// and a record filled into a run-time doll from lists of 40 assets a family, each id naming
// the last asset of its list so every lookup walks the whole list.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "data/DollConversion.h"
#include "engine/core/Log.h"

namespace {

using figurio::Doll;
using figurio::DollConversion;
using figurio::DollScriptableObject;
using figurio::Mole;

// Has to stay a multiple of 4, because Types deals the same number of variants out in groups of
// four: 40 / 4 = 10 types.
constexpr int LIST_LENGTH = 40;

// Makes an asset whose scriptable id and name are the same string. The qualified SetName call
// picks the DataAsset version even if T declares a SetName of its own.
template <class T>
std::shared_ptr<T> Asset(const std::string& pId) {
    auto asset = std::make_shared<T>();
    asset->SetScriptableID(pId);
    asset->engine::DataAsset::SetName(pId);
    return asset;
}

// pPrefix-0 .. pPrefix-39: the doll uses the last.
template <class T>
DollConversion::List<T> Assets(const std::string& pPrefix) {
    DollConversion::List<T> list;
    for (int i = 0; i < LIST_LENGTH; ++i) {
        list.push_back(Asset<T>(pPrefix + "-" + std::to_string(i)));
    }
    return list;
}

// Builds the two-level families, where a type asset owns four variants. Variant ids run on across
// the types, so type 0 holds pPrefix-0 to pPrefix-3 and type 9 holds pPrefix-36 to pPrefix-39. The
// setter comes in as a member pointer because each type class names its own differently, such as
// SetGlasses or SetNecklaces.
template <class Type, class Variant>
DollConversion::List<Type> Types(const std::string& pPrefix,
                                 void (Type::*pSet)(std::vector<engine::AssetRef<Variant>>)) {
    DollConversion::List<Type> types;
    for (int t = 0; t < LIST_LENGTH / 4; ++t) {
        auto type = Asset<Type>(pPrefix + "-type-" + std::to_string(t));
        std::vector<engine::AssetRef<Variant>> variants;
        for (int v = 0; v < 4; ++v) {
            variants.emplace_back(Asset<Variant>(pPrefix + "-" + std::to_string(t * 4 + v)));
        }
        ((*type).*pSet)(std::move(variants));
        types.push_back(type);
    }
    return types;
}

// Fills every family with its own id prefix, so an id from one family cannot match an asset of
// another. The default and empty entries are the first asset of their list, shared rather than
// copied, while MakeDoll picks the last; with 40 entries the two never coincide.
DollConversion::FeatureSources MakeSources() {
    using namespace figurio;
    DollConversion::FeatureSources s;
    s.skins = Assets<SkinScriptableObject>("skin");
    s.eyes = Assets<EyesScriptableObject>("eyes");
    s.eyelashes = Assets<EyelashesScriptableObject>("lashes");
    s.eyebrowsStyles = Assets<EyebrowsStyleScriptableObject>("brows");
    s.eyebrowsColors = Assets<EyebrowsColorScriptableObject>("browc");
    s.mouths = Assets<MouthScriptableObject>("mouth");
    s.freckles = Assets<FrecklesScriptableObject>("freckles");
    s.backgrounds = Assets<BackgroundScriptableObject>("bg");
    s.funFilters = Assets<FunFilterScriptableObject>("fun");
    s.hairstyles = Assets<HairstyleScriptableObject>("hair");
    s.hairstyleColors = Assets<HairstyleColorScriptableObject>("hairc");
    s.glassesTypes = Types<GlassesTypeScriptableObject, GlassesScriptableObject>(
        "glasses", &GlassesTypeScriptableObject::SetGlasses);
    s.necklaceTypes = Types<NecklaceTypeScriptableObject, NecklaceScriptableObject>(
        "necklace", &NecklaceTypeScriptableObject::SetNecklaces);
    s.earringsTypes = Types<EarringsTypeScriptableObject, EarringsScriptableObject>(
        "earrings", &EarringsTypeScriptableObject::SetEarrings);
    s.hatColors = Assets<OutfitColorScriptableObject>("hat");
    s.emptyHatColor = s.hatColors.front();
    s.outfits = Assets<OutfitScriptableObject>("outfit");
    s.defaultFemaleOutfit = s.outfits.front();
    s.outfitColors = Assets<OutfitColorScriptableObject>("outfitc");
    s.emptyOutfitColor = s.outfitColors.front();
    s.sweaters = Assets<OutfitScriptableObject>("sweater");
    s.defaultSweater = s.sweaters.front();
    s.sweaterColors = Assets<OutfitColorScriptableObject>("sweaterc");
    s.emptySweaterColor = s.sweaterColors.front();
    s.beards = Assets<BeardScriptableObject>("beard");
    s.defaultBeard = s.beards.front();
    s.beardColors = Assets<HairstyleColorScriptableObject>("beardc");
    s.defaultBeardColor = s.beardColors.front();
    s.specialEarrings = Assets<OutfitScriptableObject>("special");
    s.specialEarringColors = Assets<OutfitColorScriptableObject>("specialc");
    s.shadeColors = Assets<ShadeColorScriptableObject>("shade");
    s.masks = Assets<MaskScriptableObject>("mask");
    s.holidayFilters = Assets<HolidayFilterScriptableObject>("holiday");
    s.defaultDoll = std::make_shared<DollScriptableObject>();
    return s;
}

// A male doll wearing the last asset of every list, with three moles.
std::shared_ptr<DollScriptableObject> MakeDoll(const DollConversion::FeatureSources& s) {
    // The doll shares its assets with the sources it was given, so its record holds ids that can
    // be found again in those same lists.
    auto d = std::make_shared<DollScriptableObject>();
    d->engine::DataAsset::SetName("bench_doll");
    d->SetDollGender(Doll::Gender::Male);
    d->SetId("5d6c9a7e-1b2c-4d3e-8f4a-0b1c2d3e4f5a");
    d->SetDollName("Bench doll");
    d->SetPicture("/home/user/.local/share/figurio/DollScreenshots/DollPicture-5d6c9a7e.png");
    d->SetSkin(s.skins.back());
    d->SetEyes(s.eyes.back());
    d->SetEyelashes(s.eyelashes.back());
    d->SetEyebrowsStyle(s.eyebrowsStyles.back());
    d->SetEyebrowsColor(s.eyebrowsColors.back());
    d->SetMouth(s.mouths.back());
    d->SetHairstyle(s.hairstyles.back());
    d->SetHairstyleColor(s.hairstyleColors.back());
    d->SetOutfit(s.outfits.back());
    d->SetOutfitColor(s.outfitColors.back());
    d->SetSweater(s.sweaters.back());
    d->SetSweaterColor(s.sweaterColors.back());
    d->SetFreckles(s.freckles.back());
    // Takes the last variant of the last type, glasses-39 inside glasses-type-9, so a search
    // through the types in order has to pass all the others first.
    d->SetGlasses(s.glassesTypes.back()->Glasses().back());
    d->SetNecklace(s.necklaceTypes.back()->Necklaces().back());
    d->SetEarrings(s.earringsTypes.back()->Earrings().back());
    d->SetFunFilter(s.funFilters.back());
    d->SetBackground(s.backgrounds.back());
    d->SetBeard(s.beards.back());
    d->SetBeardColor(s.beardColors.back());
    // Secondary colours reuse the asset of the primary ones, as the left and right eye below reuse
    // the one set for both.
    d->SetSecondaryOutfitColor(s.outfitColors.back());
    d->SetSecondarySweaterColor(s.sweaterColors.back());
    d->SetHatColor(s.hatColors.back());
    d->SetSpecialEarring(s.specialEarrings.back());
    d->SetSpecialEarringColor(s.specialEarringColors.back());
    d->SetGlassesShadeColor(s.shadeColors.back());
    d->SetLeftEye(s.eyes.back());
    d->SetRightEye(s.eyes.back());
    d->SetHolidayFilter(s.holidayFilters.back());
    d->SetMask(s.masks.back());
    std::vector<Mole> moles;
    for (int m = 0; m < 3; ++m) {
        // The three moles differ in their second argument (0, 12.5 and 25) and in the flag, which
        // is true for the middle one only.
        moles.emplace_back(Mole::MoleType::Medium, 12.5f * m, -40.25f, 1.1f, 0.9f, 230, 120, m == 1, 33.3f);
    }
    d->SetMoles(std::move(moles));
    d->SetCustomBackgroundScale({1.25f, 1.25f, 1});
    d->SetBackgroundBlur(4);
    return d;
}

// Holds one set of sources, a doll made from them and that doll's record, so the three benchmarks
// work on matching data. The sources are built by their member initializer before the constructor
// body runs, which is why the body can pass them to MakeDoll; the record is then converted from
// the finished doll.
struct Fixture {
    Fixture() {
        // Switched off before any conversion runs, so that writing log lines to the terminal does
        // not count towards the timings.
        engine::LogSettings::SetEchoToStandardError(false);
        doll = MakeDoll(sources);
        // The result is dereferenced straight away, so the conversion has to yield a record for
        // this doll.
        record = *DollConversion::ConvertDollFromScriptable(doll.get());
    }
    DollConversion::FeatureSources sources = MakeSources();
    std::shared_ptr<DollScriptableObject> doll;
    Doll record;
};

// The fixture is built once, outside the loop. Each iteration creates a new string and frees it
// again, so both costs are part of the figure.
void BM_WriteRecordText(benchmark::State& pState) {
    const Fixture f;
    for (auto _ : pState) {
        std::string text = f.record.ToJson();
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_WriteRecordText)->Unit(benchmark::kMicrosecond);

void BM_RunTimeDollToRecord(benchmark::State& pState) {
    const Fixture f;
    for (auto _ : pState) {
        // Each pass makes a new record and drops it at the end of the iteration, so its allocation
        // and release are timed along with the field walk.
        auto record = DollConversion::ConvertDollFromScriptable(f.doll.get());
        benchmark::DoNotOptimize(record);
    }
}
BENCHMARK(BM_RunTimeDollToRecord)->Unit(benchmark::kMicrosecond);

void BM_RecordToRunTimeDoll(benchmark::State& pState) {
    const Fixture f;
    // One doll is reused for all iterations: the first fill meets a blank doll, the later ones a
    // doll already filled from the same record. The figure is therefore mostly that of refilling
    // and leaves out constructing the doll.
    DollScriptableObject working;
    for (auto _ : pState) {
        DollConversion::FillFromRecord(f.record, f.sources, working);
        benchmark::DoNotOptimize(working);
    }
}
BENCHMARK(BM_RecordToRunTimeDoll)->Unit(benchmark::kMicrosecond);

}  // namespace

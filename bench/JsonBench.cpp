/*
 * Times turning a doll-like record into JSON text, reading that text back into a record, and
 * parsing the text alone. The record types list their own fields through VisitFields, which hands
 * out name and member pairs, so the names written there are the keys. MakeRecord supplies the same
 * shape of data to each benchmark, and it runs before the timed loop so that generating ids is not
 * measured. Each benchmark reports throughput against the length of the JSON text, which lets the
 * rates be compared with one another.
 */
#include <benchmark/benchmark.h>

#include "engine/platform/Guid.h"
#include "engine/resources/Json.h"

namespace {

// The default values are the test data: MakeRecord only resizes the vector, so each element is
// written with exactly these numbers. They mix whole, fractional and negative values.
struct BenchSpot {
    int32_t _type = 2;
    float _positionX = 12.5f;
    float _positionY = -301.25f;
    float _scaleX = 1;
    float _scaleY = 0.75f;
    float _transparency = 200;
    float _moleDarkTransparency = 128;
    bool _moleDark = true;
    float _rotation = 33.3f;

    // Members are passed as lvalues, so the callable can either read them or assign to them.
    template <class V>
    void VisitFields(V& v) {
        v("_type", _type);
        v("_positionX", _positionX);
        v("_positionY", _positionY);
        v("_scaleX", _scaleX);
        v("_scaleY", _scaleY);
        v("_transparency", _transparency);
        v("_moleDarkTransparency", _moleDarkTransparency);
        v("_moleDark", _moleDark);
        v("_rotation", _rotation);
    }
};

// The shape of a saved doll: 48 members, mostly 36-character ids, a few numbers and flags,
// three vectors and an array of nine-member objects.
struct BenchRecord {
    int32_t _gender = 1;
    std::string _texts[34];
    bool _flags[5] = {true, false, true, false, true};
    float _floats[4] = {0.5f, 127.0f, 0.1f, 359.9f};
    engine::Vector3 _vectors[3] = {{1.25f, 1.25f, 1}, {-12.5f, 40, 0}, {1080, 1920, 0}};
    int _blur = 7;
    std::vector<BenchSpot> _moles;

    template <class V>
    void VisitFields(V& v) {
        // Names pair with array slots by index: _texts[1] goes out as "_dollName" and _texts[2] as
        // "_picture", the two slots MakeRecord overwrites. Adding a name means changing the table,
        // the array size and the loop bound together, since a table with too few entries would
        // hold null names at its end.
        static const char* const TEXT_NAMES[34] = {
            "_id", "_dollName", "_picture", "_skinID", "_eyesID", "_eyelashesID", "_eyebrowsStyleID",
            "_eyebrowsColorID", "_mouthID", "_hairstyleID", "_hairstyleColorID", "_outfitID",
            "_outfitColorID", "_sweaterID", "_sweaterColorID", "_frecklesID", "_glassesID",
            "_necklaceID", "_earringsID", "_funFilterID", "_backgroundID", "_customBackgroundPath",
            "_beardID", "_beardColorID", "_secondaryOutfitColorID", "_secondarySweaterColorID",
            "_hatColorID", "_specialEarringID", "_specialEarringColorID", "_glassesShadeColorID",
            "_leftEyeID", "_rightEyeID", "_holidayFilterID", "_maskID"};
        static const char* const FLAG_NAMES[5] = {"_necklaceBelow", "_frecklesMaskActive",
                                                  "_usingCustomBackground", "_usingSpecialEarring",
                                                  "_extraFlag"};
        static const char* const FLOAT_NAMES[4] = {"_frecklesTransparency", "_frecklesMaskTransparency",
                                                   "_backgroundRotation", "_glassesShadeTransparency"};
        static const char* const VECTOR_NAMES[3] = {"_customBackgroundScale", "_customBackgroundPosition",
                                                    "_customBackgroundSizeDelta"};
        v("_dollGender", _gender);
        for (int i = 0; i < 34; ++i) v(TEXT_NAMES[i], _texts[i]);
        for (int i = 0; i < 5; ++i) v(FLAG_NAMES[i], _flags[i]);
        for (int i = 0; i < 4; ++i) v(FLOAT_NAMES[i], _floats[i]);
        for (int i = 0; i < 3; ++i) v(VECTOR_NAMES[i], _vectors[i]);
        v("_backgroundBlur", _blur);
        v("_moles", _moles);
    }
};

BenchRecord MakeRecord() {
    BenchRecord record;
    for (std::string& text : record._texts) {
        text = engine::Guid::NewGuid();
    }
    // Quotes and a non-ASCII letter make the text need escaping and multi-byte handling, which
    // plain ids would not.
    record._texts[1] = "Żaneta \"the great\"";
    record._texts[2] = "/home/user/.local/share/figurio/DollScreenshots/DollPicture-" +
                       engine::Guid::NewGuid() + ".png";
    // Twelve default spots of nine fields each add 108 values to the text.
    record._moles.resize(12);
    return record;
}

void BM_JsonSerializeRecord(benchmark::State& state) {
    const BenchRecord record = MakeRecord();
    for (auto _ : state) {
        std::string text = engine::Json::Serialize(record);
        benchmark::DoNotOptimize(text);
    }
    // This extra serialization only measures the length and runs after the loop, so it is not
    // timed.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(engine::Json::Serialize(record).size()));
}
BENCHMARK(BM_JsonSerializeRecord);

void BM_JsonDeserializeRecord(benchmark::State& state) {
    const std::string text = engine::Json::Serialize(MakeRecord());
    for (auto _ : state) {
        auto record = engine::Json::Deserialize<BenchRecord>(text);
        if (record.IsError()) {
            // SkipWithError marks the run as failed but does not leave the loop, hence the break.
            state.SkipWithError(record.GetError().message.c_str());
            break;
        }
        benchmark::DoNotOptimize(record);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_JsonDeserializeRecord);

// The parse alone, to show how much of a read is the library's tree.
void BM_JsonParseRecordText(benchmark::State& state) {
    const std::string text = engine::Json::Serialize(MakeRecord());
    for (auto _ : state) {
        auto document = engine::Json::Document::Parse(text);
        benchmark::DoNotOptimize(document);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_JsonParseRecordText);

}  // namespace

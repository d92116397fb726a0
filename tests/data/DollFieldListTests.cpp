// The doll's 48 fields through every walk over them: the record's file text, the run-time
// doll's asset form, both conversions and the values on creation. The table of cases below is
// written from the record's format, independently of the code's own list, so a field missing
// from that list, or out of its place, fails here.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "data/DollConversion.h"
#include "data/FeatureAssets.h"
#include "engine/resources/Json.h"

namespace figurio {
namespace {

using Sources = DollConversion::FeatureSources;

// One field: its key in the record's file, its key in the run-time doll's asset file, how a
// record gets a value other than the one on creation, and, for a feature slot, how the
// editor's lists get an asset with that id.
struct FieldCase {
    // The offer function is null for a plain value, and the tests use that to tell feature slots
    // from other fields. A new feature slot needs one, or the fallback and empty slot checks will
    // skip it.
    std::string recordKey;
    std::string runtimeKey;
    std::function<void(Doll&)> set;
    std::function<void(Sources&)> offer;
};

// Makes a case for a field that holds its value directly, so both files use the same key and there
// is nothing to offer. The lambda keeps its own copy of the value and the setter pointer, which
// lets the case be applied to any number of dolls.
template <class T>
FieldCase Value(const std::string& pKey, void (Doll::*pSet)(T), T pValue) {
    return {pKey, pKey, [=](Doll& pDoll) { (pDoll.*pSet)(pValue); }, nullptr};
}

// Derives the id from the record key, so no two fields share one: "_eyesID" gives "id_eyesID". A
// conversion that swaps two slots then shows up as a wrong id.
std::string IdFor(const std::string& pRecordKey) { return "id" + pRecordKey; }

// Makes a case for a feature slot. The setter stores the id in the record, and the offer adds an
// asset with that same id to the list the slot is looked up in. Offers append rather than replace,
// because several slots can share a list: the eyes list ends up with id_eyesID, id_leftEyeID and
// id_rightEyeID.
template <class T>
FieldCase Feature(const std::string& pRecordKey, const std::string& pRuntimeKey,
                  void (Doll::*pSet)(std::string), DollConversion::List<T> Sources::*pList) {
    const std::string id = IdFor(pRecordKey);
    return {pRecordKey, pRuntimeKey, [=](Doll& pDoll) { (pDoll.*pSet)(id); },
            [=](Sources& pSources) { (pSources.*pList).push_back(FeatureAsset<T>(id)); }};
}

// Glasses, necklaces and earrings are found as variants of a type.
template <class Type, class T>
FieldCase Variant(const std::string& pRecordKey, const std::string& pRuntimeKey,
                  void (Doll::*pSet)(std::string), DollConversion::List<Type> Sources::*pTypes,
                  void (Type::*pSetVariants)(std::vector<engine::AssetRef<T>>)) {
    const std::string id = IdFor(pRecordKey);
    return {pRecordKey, pRuntimeKey, [=](Doll& pDoll) { (pDoll.*pSet)(id); },
            [=](Sources& pSources) {
                // The type gets an id of its own, such as "id_glassesID-type", and holds the asset
                // with the recorded id as its single variant. A lookup that compared the ids of
                // types instead of their variants would find nothing.
                auto type = FeatureAsset<Type>(id + "-type");
                ((*type).*pSetVariants)({FeatureAsset<T>(id)});
                (pSources.*pTypes).push_back(type);
            }};
}

// The fields in the order of the file, each with a value that differs from its value on
// creation.
const std::vector<FieldCase>& Cases() {
    using D = Doll;
    using S = Sources;
    // Built once, on the first call, and then shared by the tests. Position matters, since two
    // tests compare the order of keys with this table. The values are picked to be hard to lose:
    // text with quotes, a backslash and a non-ASCII letter, fractions, negative numbers, and the
    // male gender because a new doll is female.
    static const std::vector<FieldCase> cases{
        Value("_dollGender", &D::SetDollGender, Doll::Gender::Male),
        Value<std::string>("_id", &D::SetId, "5d6c9a7e-1b2c-4d3e-8f4a-0b1c2d3e4f5a"),
        Value<std::string>("_dollName", &D::SetDollName, "Ada \"the\" \\ \xC3\x91"),
        Value<std::string>("_picture", &D::SetPicture,
                           "/home/ada/.local/share/figurio/DollScreenshots/ada.png"),
        Feature("_skinID", "_skin", &D::SetSkinID, &S::skins),
        Feature("_eyesID", "_eyes", &D::SetEyesID, &S::eyes),
        Feature("_eyelashesID", "_eyelashes", &D::SetEyelashesID, &S::eyelashes),
        Feature("_eyebrowsStyleID", "_eyebrowsStyle", &D::SetEyebrowsStyleID, &S::eyebrowsStyles),
        Feature("_eyebrowsColorID", "_eyebrowsColor", &D::SetEyebrowsColorID, &S::eyebrowsColors),
        Feature("_mouthID", "_mouth", &D::SetMouthID, &S::mouths),
        Feature("_hairstyleID", "_hairstyle", &D::SetHairstyleID, &S::hairstyles),
        Feature("_hairstyleColorID", "_hairstyleColor", &D::SetHairstyleColorID, &S::hairstyleColors),
        Feature("_outfitID", "_outfit", &D::SetOutfitID, &S::outfits),
        Feature("_outfitColorID", "_outfitColor", &D::SetOutfitColorID, &S::outfitColors),
        Feature("_sweaterID", "_sweater", &D::SetSweaterID, &S::sweaters),
        Feature("_sweaterColorID", "_sweaterColor", &D::SetSweaterColorID, &S::sweaterColors),
        Feature("_frecklesID", "_freckles", &D::SetFrecklesID, &S::freckles),
        Variant("_glassesID", "_glasses", &D::SetGlassesID, &S::glassesTypes,
                &GlassesTypeScriptableObject::SetGlasses),
        Variant("_necklaceID", "_necklace", &D::SetNecklaceID, &S::necklaceTypes,
                &NecklaceTypeScriptableObject::SetNecklaces),
        Variant("_earringsID", "_earrings", &D::SetEarringsID, &S::earringsTypes,
                &EarringsTypeScriptableObject::SetEarrings),
        Feature("_funFilterID", "_funFilter", &D::SetFunFilterID, &S::funFilters),
        Feature("_backgroundID", "_background", &D::SetBackgroundID, &S::backgrounds),
        Value("_necklaceBelow", &D::SetNecklaceBelow, true),
        Value("_moles", &D::SetMoles,
              std::vector<Mole>{Mole(Mole::MoleType::Dark, 1.5f, -2.25f, 0.75f, 1.25f, 200, 33, true, 359.5f),
                                Mole(Mole::MoleType::Light, -10, 20, 1, 0.5f, 0.1f, 255, false, -45)}),
        Value("_frecklesMaskActive", &D::SetFrecklesMaskActive, true),
        Value("_frecklesTransparency", &D::SetFrecklesTransparency, 12.5f),
        Value("_frecklesMaskTransparency", &D::SetFrecklesMaskTransparency, 99.0f),
        Value("_usingCustomBackground", &D::SetUsingCustomBackground, true),
        Value<std::string>("_customBackgroundPath", &D::SetCustomBackgroundPath,
                           "/home/ada/.local/share/figurio/CustomBackgrounds/beach.png"),
        Value("_customBackgroundScale", &D::SetCustomBackgroundScale, engine::Vector3(1.5f, 2.5f, 1)),
        Value("_customBackgroundPosition", &D::SetCustomBackgroundPosition, engine::Vector3(-3, 4.25f, 0)),
        Value("_customBackgroundSizeDelta", &D::SetCustomBackgroundSizeDelta, engine::Vector3(1080, 720, 0)),
        Value("_backgroundBlur", &D::SetBackgroundBlur, 7),
        Value("_backgroundRotation", &D::SetBackgroundRotation, 123.456f),
        Feature("_beardID", "_beard", &D::SetBeardID, &S::beards),
        Feature("_beardColorID", "_beardColor", &D::SetBeardColorID, &S::beardColors),
        Feature("_secondaryOutfitColorID", "_secondaryOutfitColor", &D::SetSecondaryOutfitColorID,
                &S::outfitColors),
        Feature("_secondarySweaterColorID", "_secondarySweaterColor", &D::SetSecondarySweaterColorID,
                &S::sweaterColors),
        Feature("_hatColorID", "_hatColor", &D::SetHatColorID, &S::hatColors),
        Value("_usingSpecialEarring", &D::SetUsingSpecialEarring, true),
        Feature("_specialEarringID", "_specialEarring", &D::SetSpecialEarringID, &S::specialEarrings),
        Feature("_specialEarringColorID", "_specialEarringColor", &D::SetSpecialEarringColorID,
                &S::specialEarringColors),
        Feature("_glassesShadeColorID", "_glassesShadeColor", &D::SetGlassesShadeColorID, &S::shadeColors),
        Value("_glassesShadeTransparency", &D::SetGlassesShadeTransparency, 0.3f),
        Feature("_leftEyeID", "_leftEye", &D::SetLeftEyeID, &S::eyes),
        Feature("_rightEyeID", "_rightEye", &D::SetRightEyeID, &S::eyes),
        Feature("_holidayFilterID", "_holidayFilter", &D::SetHolidayFilterID, &S::holidayFilters),
        Feature("_maskID", "_mask", &D::SetMaskID, &S::masks),
    };
    return cases;
}

// Applies the setters to one doll, so the result has no field left at its value on creation. The
// same doll is the source of the every-field.JSON fixture, so a changed value in the table needs a
// changed fixture too.
Doll EveryFieldSet() {
    Doll doll;
    for (const FieldCase& c : Cases()) {
        c.set(doll);
    }
    return doll;
}

// The editor's lists holding exactly one asset for each feature id of EveryFieldSet.
Sources SourcesForEveryField() {
    Sources sources;
    for (const FieldCase& c : Cases()) {
        // Plain values have no offer, and calling an empty std::function would throw
        // std::bad_function_call.
        if (c.offer) {
            c.offer(sources);
        }
    }
    return sources;
}

// Reads the file in binary mode, so no line ending is translated before the byte comparison. One
// final newline is dropped, as editors tend to add it and ToJson writes none. A file that can't be
// opened gives an empty string, which the caller has to check for.
std::string ReadFixture(const std::string& pName) {
    std::ifstream in(std::string(FIGURIO_FIXTURES_DIR) + "/data/records/" + pName, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string content = text.str();
    if (!content.empty() && content.back() == '\n') {
        content.pop_back();
    }
    return content;
}

// A visitor for VisitFields that notes the keys in the order of the calls and leaves the fields
// untouched.
struct KeyCollector {
    std::vector<std::string> keys;
    template <class F>
    void operator()(std::string_view pKey, F&) {
        keys.emplace_back(pKey);
    }
};

// Guards the other tests: a case whose value equals the one on creation would pass the round trips
// even if its field were dropped. The fixed count catches a case removed from the table, which a
// loop over the table could not notice.
TEST(DollFieldListTests, EachCaseSetsAValueOtherThanTheOneOnCreation) {
    ASSERT_EQ(Cases().size(), 48u);
    for (const FieldCase& c : Cases()) {
        Doll doll;
        c.set(doll);
        EXPECT_NE(doll, Doll()) << c.recordKey;
    }
}

TEST(DollFieldListTests, TheRecordFileHoldsEveryFieldInOrderAndReadsBackEqual) {
    const Doll doll = EveryFieldSet();
    const std::string text = doll.ToJson();
    // The ordered variant keeps the members as they stand in the text. Plain nlohmann::json sorts
    // its keys, which would hide a field written out of place.
    const auto parsed = nlohmann::ordered_json::parse(text);
    std::vector<std::string> keys;
    for (const auto& member : parsed.items()) {
        keys.push_back(member.key());
    }
    std::vector<std::string> expected;
    for (const FieldCase& c : Cases()) {
        expected.push_back(c.recordKey);
    }
    EXPECT_EQ(keys, expected);

    auto read = Doll::FromJson(text);
    ASSERT_TRUE(read.IsOk()) << read.GetError().message;
    for (const FieldCase& c : Cases()) {
        // Each field alone, so that a lost field is named.
        Doll only;
        // The doll differs from a new one in this field alone, so a failure points to the field.
        // The comparison of the full doll after the loop can't tell which one was lost.
        c.set(only);
        auto onlyRead = Doll::FromJson(only.ToJson());
        ASSERT_TRUE(onlyRead.IsOk()) << c.recordKey;
        EXPECT_EQ(*onlyRead, only) << c.recordKey << " did not survive the file";
    }
    EXPECT_EQ(*read, doll);
    // Writing the doll that was read must give the same text again, which also catches numbers
    // whose text changes on a second pass.
    EXPECT_EQ(read->ToJson(), text);
}

// The run-time doll has key names of its own for feature slots, "_skin" where the record has
// "_skinID", while plain values share one key. Comparing whole lists makes a missing, extra or
// misplaced field fail alike.
TEST(DollFieldListTests, TheRunTimeDollVisitsItsFieldsUnderItsOwnNamesInOrder) {
    DollScriptableObject doll;
    KeyCollector collector;
    doll.VisitFields(collector);
    std::vector<std::string> expected;
    for (const FieldCase& c : Cases()) {
        expected.push_back(c.runtimeKey);
    }
    EXPECT_EQ(collector.keys, expected);
}

// Takes the record to a run-time doll and back. On the way in, ids are resolved to assets through
// the lists, so the sources must offer an asset for each slot; on the way out, the assets become
// ids again.
TEST(DollFieldListTests, ARecordWithEveryFieldSetSurvivesBothConversions) {
    const Doll record = EveryFieldSet();
    DollScriptableObject working;
    DollConversion::FillFromRecord(record, SourcesForEveryField(), working);
    auto back = DollConversion::ConvertDollFromScriptable(&working);
    ASSERT_TRUE(back.IsOk()) << back.GetError().message;
    // Field by field, so that a value a conversion drops is named.
    const auto before = nlohmann::json::parse(record.ToJson());
    const auto after = nlohmann::json::parse(back->ToJson());
    for (const FieldCase& c : Cases()) {
        // Passing a null default makes a key that is absent on one side show up as a mismatch
        // under its name, where a plain lookup with at() would throw and end the test.
        EXPECT_EQ(after.value(c.recordKey, nlohmann::json()), before.value(c.recordKey, nlohmann::json()))
            << c.recordKey;
    }
    EXPECT_EQ(*back, record);
}

// Puts an asset with the given id into every feature slot.
struct SlotFiller {
    // The id is shared by all slots, so a test can tell which filler an asset came from, not which
    // slot.
    std::string id;
    template <class F>
    void operator()(std::string_view, F& pField) {
        // Plain fields are skipped at compile time, and the body is not even instantiated for
        // them, which is needed because they have no Get(). For a slot, the asset type is read off
        // what Get() points to, so each slot receives an asset of its own type.
        if constexpr (std::is_base_of_v<engine::AssetRefBase, F>) {
            using Asset = std::remove_pointer_t<decltype(pField.Get())>;
            pField = F(FeatureAsset<Asset>(id));
        }
    }
};

// The id of the asset in each feature slot, "" for none.
struct SlotIds {
    std::map<std::string, std::string, std::less<>> ids;
    template <class F>
    void operator()(std::string_view pName, F& pField) {
        if constexpr (std::is_base_of_v<engine::AssetRefBase, F>) {
            // An empty slot still gets an entry, with "" as its id, so the size of the map equals
            // the number of slots visited.
            ids[std::string(pName)] = pField ? pField->ScriptableID() : "";
        }
    }
};

// Covers the rules for ids that can't be resolved. Four outcomes are told apart by id: the slot is
// cleared (""), keeps its earlier asset ("before"), takes a dedicated default named after its
// source, or takes the default doll's asset ("defaultDoll").
TEST(DollFieldListTests, EverySlotWhoseIdNamesNoAssetFallsBackByItsPanelsRule) {
    Sources sources;
    sources.emptyHatColor = FeatureAsset<OutfitColorScriptableObject>("emptyHatColor");
    sources.defaultFemaleOutfit = FeatureAsset<OutfitScriptableObject>("defaultFemaleOutfit");
    sources.emptyOutfitColor = FeatureAsset<OutfitColorScriptableObject>("emptyOutfitColor");
    sources.defaultSweater = FeatureAsset<OutfitScriptableObject>("defaultSweater");
    sources.emptySweaterColor = FeatureAsset<OutfitColorScriptableObject>("emptySweaterColor");
    sources.defaultBeard = FeatureAsset<BeardScriptableObject>("defaultBeard");
    sources.defaultBeardColor = FeatureAsset<HairstyleColorScriptableObject>("defaultBeardColor");
    // The default doll has an asset in each of its slots, so a slot that wrongly falls back on it
    // is seen. Just "_holidayFilter" is expected to do so.
    sources.defaultDoll = std::make_shared<DollScriptableObject>();
    SlotFiller defaults{"defaultDoll"};
    sources.defaultDoll->VisitFields(defaults);

    // What each slot holds after a load of a record that names nothing the lists hold, into a
    // working doll whose every slot held an asset "before".
    const struct {
        // The two columns differ for "_beard" alone, which falls back on the default beard for a
        // female doll and is cleared for a male one. The beard's colour takes its default for
        // both.
        const char* slot;
        const char* female;
        const char* male;
    } expected[] = {
        {"_skin", "", ""},
        {"_eyes", "", ""},
        {"_eyelashes", "", ""},
        {"_eyebrowsStyle", "", ""},
        {"_eyebrowsColor", "", ""},
        {"_mouth", "", ""},
        {"_hairstyle", "", ""},
        {"_hairstyleColor", "", ""},
        {"_outfit", "defaultFemaleOutfit", "defaultFemaleOutfit"},
        {"_outfitColor", "emptyOutfitColor", "emptyOutfitColor"},
        {"_sweater", "defaultSweater", "defaultSweater"},
        {"_sweaterColor", "emptySweaterColor", "emptySweaterColor"},
        {"_freckles", "", ""},
        {"_glasses", "", ""},
        {"_necklace", "", ""},
        {"_earrings", "", ""},
        {"_funFilter", "", ""},
        {"_background", "", ""},
        {"_beard", "defaultBeard", ""},
        {"_beardColor", "defaultBeardColor", "defaultBeardColor"},
        {"_secondaryOutfitColor", "emptyOutfitColor", "emptyOutfitColor"},
        {"_secondarySweaterColor", "emptySweaterColor", "emptySweaterColor"},
        {"_hatColor", "emptyHatColor", "emptyHatColor"},
        {"_specialEarring", "before", "before"},
        {"_specialEarringColor", "before", "before"},
        {"_glassesShadeColor", "before", "before"},
        {"_leftEye", "before", "before"},
        {"_rightEye", "before", "before"},
        {"_holidayFilter", "defaultDoll", "defaultDoll"},
        {"_mask", "before", "before"},
    };
    // Each gender starts with a new record and a new working doll, so nothing from the female run
    // carries over into the male one.
    for (Doll::Gender gender : {Doll::Gender::Female, Doll::Gender::Male}) {
        Doll record;
        record.SetDollGender(gender);
        for (const FieldCase& c : Cases()) {
            // Besides limiting the record to feature ids, this check keeps the "_dollGender" case
            // from running, which would turn the female record male.
            if (c.offer) {
                c.set(record);  // ids that no list holds
            }
        }
        DollScriptableObject working;
        SlotFiller before{"before"};
        // Must come before FillFromRecord. With empty slots to start from, a slot that is left
        // alone would look the same as one that is cleared.
        working.VisitFields(before);
        DollConversion::FillFromRecord(record, sources, working);
        SlotIds slots;
        working.VisitFields(slots);
        // Checks that the table names as many slots as the doll has, so a new slot needs a row
        // here. It has to come before the lookups below, because operator[] adds an entry for a
        // name it doesn't find.
        ASSERT_EQ(slots.ids.size(), std::size(expected));
        for (const auto& e : expected) {
            EXPECT_EQ(slots.ids[e.slot], gender == Doll::Gender::Male ? e.male : e.female)
                << e.slot << (gender == Doll::Gender::Male ? " of a male doll" : " of a female doll");
        }
    }
}

// Reading a stored record and writing it again must not change a byte, so key order, number format
// and escaping are all fixed by these files.
TEST(DollFieldListTests, RecordsOnFileWriteBackByteForByte) {
    for (const char* name : {"default.JSON", "full.JSON", "every-field.JSON"}) {
        const std::string text = ReadFixture(name);
        // Catches a fixture that is absent or empty, so the failure names the file instead of
        // showing up as a parse error.
        ASSERT_FALSE(text.empty()) << name;
        auto read = Doll::FromJson(text);
        ASSERT_TRUE(read.IsOk()) << name << ": " << read.GetError().message;
        EXPECT_EQ(read->ToJson(), text) << name;
    }
    // Ties the fixture to the table of cases: the file must hold what EveryFieldSet writes, not
    // merely some text that survives a round trip.
    EXPECT_EQ(EveryFieldSet().ToJson(), ReadFixture("every-field.JSON"));
}

TEST(DollFieldListTests, ANewRecordAndANewRunTimeDollHoldTheValuesOnCreation) {
    // The arguments are positional and follow the order of the cases, so a new field shifts those
    // after it. Many neighbours are empty strings, and two swapped ones would not be noticed here.
    // The name "My Doll" and the blur of 1 are the values that are not empty, zero or false, apart
    // from the gender.
    const Doll expected(Doll::Gender::Female, "", "My Doll", "", "", "", "", "", "", "", "", "", "", "", "",
                        "", "", "", "", "", "", "", false, {}, false, 0, 0, false, "", {}, {}, {}, 1, 0, "",
                        "", "", "", "", false, "", "", "", 0, "", "", "", "");
    EXPECT_EQ(Doll(), expected);

    // The run-time doll is checked getter by getter against the same values, so a changed default
    // has to be changed in both classes.
    const DollScriptableObject doll;
    EXPECT_EQ(doll.DollGender(), Doll::Gender::Female);
    EXPECT_EQ(doll.Id(), "");
    EXPECT_EQ(doll.DollName(), "My Doll");
    EXPECT_EQ(doll.Picture(), "");
    EXPECT_FALSE(doll.NecklaceBelow());
    EXPECT_TRUE(doll.Moles().empty());
    EXPECT_FALSE(doll.FrecklesMaskActive());
    EXPECT_EQ(doll.FrecklesTransparency(), 0.0f);
    EXPECT_EQ(doll.FrecklesMaskTransparency(), 0.0f);
    EXPECT_FALSE(doll.UsingCustomBackground());
    EXPECT_EQ(doll.CustomBackgroundPath(), "");
    EXPECT_EQ(doll.CustomBackgroundScale(), engine::Vector3());
    EXPECT_EQ(doll.CustomBackgroundPosition(), engine::Vector3());
    EXPECT_EQ(doll.CustomBackgroundSizeDelta(), engine::Vector3());
    EXPECT_EQ(doll.BackgroundBlur(), 1);
    EXPECT_EQ(doll.BackgroundRotation(), 0.0f);
    EXPECT_FALSE(doll.UsingSpecialEarring());
    EXPECT_EQ(doll.GlassesShadeTransparency(), 0.0f);
    // Every feature slot starts without an asset: its asset file form is an empty path.
    const std::string text = engine::Json::Serialize(doll);
    for (const FieldCase& c : Cases()) {
        if (c.offer) {
            // The search includes both quotes around the key and the empty value, as in
            // "_skin":"", so "_eyebrowsStyle" can't match by a part of its name. It also relies on
            // the serializer writing no space after the colon.
            EXPECT_NE(text.find("\"" + c.runtimeKey + "\":\"\""), std::string::npos) << c.runtimeKey;
        }
    }
}

}  // namespace
}  // namespace figurio

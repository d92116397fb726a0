/*
 * Checks the lookup of feature assets by id and the conversion of dolls between two forms: a Doll
 * record, which names its assets by id, and a DollScriptableObject, which refers to the assets
 * themselves. The fixture builds small asset lists and a template doll that uses them. Tests turn
 * the template into a record, fill a working doll from a record, or do both in turn. Results are
 * mostly compared by pointer, because assets can share an id and only the pointer tells which one
 * was chosen.
 */
#include "data/DollConversion.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/FeatureAssets.h"
#include "data/FeatureLookup.h"
#include "engine/core/Log.h"

namespace figurio {
namespace {

// The list holds a null entry and two assets with the same id, so the first and last match differ
// only for "id-b". The other ids show that matching ignores nothing: a different case, a trailing
// space, a mere prefix and an empty id all find nothing.
TEST(FeatureLookupTests, FirstAndLastMatchByExactId) {
    auto a = FeatureAsset<SkinScriptableObject>("id-a", "a");
    auto b1 = FeatureAsset<SkinScriptableObject>("id-b", "b1");
    auto b2 = FeatureAsset<SkinScriptableObject>("id-b", "b2");
    // Not part of the list. It serves as the fallback for FindFirstOr below, returned for
    // "missing" but not for "id-a".
    auto unnamed = FeatureAsset<SkinScriptableObject>("", "unnamed");
    // The null entry sits between the matches, so both search directions must step over it to
    // reach the asset on the far side.
    const DollConversion::List<SkinScriptableObject> list{a, nullptr, b1, b2};
    const struct {
        const char* id;
        SkinScriptableObject* first;
        SkinScriptableObject* last;
    } cases[] = {
        {"id-a", a.get(), a.get()},
        {"id-b", b1.get(), b2.get()},
        {"ID-B", nullptr, nullptr},
        {"id-b ", nullptr, nullptr},
        {"", nullptr, nullptr},
        {"id", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FeatureLookup::FindFirst(list, c.id).get(), c.first) << c.id;
        EXPECT_EQ(FeatureLookup::FindLast(list, c.id).get(), c.last) << c.id;
    }
    EXPECT_EQ(FeatureLookup::FindFirst(DollConversion::List<SkinScriptableObject>{}, "id-a"), nullptr);
    EXPECT_EQ(FeatureLookup::FindFirstOr(list, "missing", unnamed), unnamed);
    EXPECT_EQ(FeatureLookup::FindFirstOr(list, "id-a", unnamed), a);
}

// "shared" is the second item of t1 and the first of t2. The search finishes t1 before it looks at
// t2, so v2 wins over v3.
TEST(FeatureLookupTests, VariantsAreSearchedTypeByTypeThenItemByItem) {
    auto v1 = FeatureAsset<GlassesScriptableObject>("v1");
    auto v2 = FeatureAsset<GlassesScriptableObject>("shared");
    auto v3 = FeatureAsset<GlassesScriptableObject>("shared");
    auto v4 = FeatureAsset<GlassesScriptableObject>("v4");
    auto t1 = FeatureAsset<GlassesTypeScriptableObject>("t1");
    t1->SetGlasses({v1, v2});
    auto t2 = FeatureAsset<GlassesTypeScriptableObject>("t2");
    t2->SetGlasses({v3, v4});
    const DollConversion::List<GlassesTypeScriptableObject> types{t1, t2};
    // The return type is written out so that the lambda hands back a reference. With plain
    // deduction it would return a copy of the list.
    auto variants = [](const GlassesTypeScriptableObject& pType) -> const auto& { return pType.Glasses(); };
    EXPECT_EQ(FeatureLookup::FindVariant(types, "shared", variants), v2);
    EXPECT_EQ(FeatureLookup::FindVariant(types, "v4", variants), v4);
    // A type's own id is not a variant's.
    EXPECT_EQ(FeatureLookup::FindVariant(types, "t2", variants), nullptr);
}

// Small lists of assets with the panels' fallbacks, and a template doll that uses one of each.
class DollConversionTests : public ::testing::Test {
protected:
    // Each default is the same object as an entry of its list, so a test can tell a fallback from
    // a match by pointer. Where a list has a default it stands at index 0 and the ordinary choice
    // at 1, but masks and holiday filters have it at 1.
    void SetUp() override {
        s.skins = {FeatureAsset<SkinScriptableObject>("skin-1"),
                   FeatureAsset<SkinScriptableObject>("skin-2")};
        s.eyes = {FeatureAsset<EyesScriptableObject>("eyes-1"), FeatureAsset<EyesScriptableObject>("eyes-2")};
        s.eyelashes = {FeatureAsset<EyelashesScriptableObject>("lashes-1")};
        s.eyebrowsStyles = {FeatureAsset<EyebrowsStyleScriptableObject>("brow-1")};
        s.eyebrowsColors = {FeatureAsset<EyebrowsColorScriptableObject>("browc-1")};
        s.mouths = {FeatureAsset<MouthScriptableObject>("mouth-1")};
        s.freckles = {FeatureAsset<FrecklesScriptableObject>("freckles-1")};
        s.backgrounds = {FeatureAsset<BackgroundScriptableObject>("bg-1")};
        s.funFilters = {FeatureAsset<FunFilterScriptableObject>("fun-1")};
        s.hairstyles = {FeatureAsset<HairstyleScriptableObject>("hair-1")};
        s.hairstyleColors = {FeatureAsset<HairstyleColorScriptableObject>("hairc-1")};
        // Glasses, necklaces and earrings sit one level deeper than the other features, inside a
        // type asset. The type has an id of its own, which a record does not use.
        auto glassesType = FeatureAsset<GlassesTypeScriptableObject>("gt");
        glassesType->SetGlasses({FeatureAsset<GlassesScriptableObject>("glasses-1")});
        s.glassesTypes = {glassesType};
        auto necklaceType = FeatureAsset<NecklaceTypeScriptableObject>("nt");
        necklaceType->SetNecklaces({FeatureAsset<NecklaceScriptableObject>("necklace-1")});
        s.necklaceTypes = {necklaceType};
        auto earringsType = FeatureAsset<EarringsTypeScriptableObject>("et");
        earringsType->SetEarrings({FeatureAsset<EarringsScriptableObject>("earrings-1")});
        s.earringsTypes = {earringsType};
        s.emptyHatColor = FeatureAsset<OutfitColorScriptableObject>("hat-empty");
        s.hatColors = {s.emptyHatColor, FeatureAsset<OutfitColorScriptableObject>("hat-1")};
        s.defaultFemaleOutfit = FeatureAsset<OutfitScriptableObject>("outfit-default");
        s.outfits = {s.defaultFemaleOutfit, FeatureAsset<OutfitScriptableObject>("outfit-1")};
        s.emptyOutfitColor = FeatureAsset<OutfitColorScriptableObject>("outfitc-empty");
        s.outfitColors = {s.emptyOutfitColor, FeatureAsset<OutfitColorScriptableObject>("outfitc-1"),
                          FeatureAsset<OutfitColorScriptableObject>("outfitc-2")};
        s.defaultSweater = FeatureAsset<OutfitScriptableObject>("sweater-default");
        s.sweaters = {s.defaultSweater, FeatureAsset<OutfitScriptableObject>("sweater-1")};
        s.emptySweaterColor = FeatureAsset<OutfitColorScriptableObject>("sweaterc-empty");
        s.sweaterColors = {s.emptySweaterColor, FeatureAsset<OutfitColorScriptableObject>("sweaterc-1")};
        s.defaultBeard = FeatureAsset<BeardScriptableObject>("beard-default");
        s.beards = {s.defaultBeard, FeatureAsset<BeardScriptableObject>("beard-1")};
        s.defaultBeardColor = FeatureAsset<HairstyleColorScriptableObject>("beardc-default");
        s.beardColors = {s.defaultBeardColor, FeatureAsset<HairstyleColorScriptableObject>("beardc-1")};
        // Two assets with one id and different object names. They show which of two equal ids a
        // lookup takes, which ids alone could not tell.
        s.specialEarrings = {FeatureAsset<OutfitScriptableObject>("special-1", "first"),
                             FeatureAsset<OutfitScriptableObject>("special-1", "second")};
        s.specialEarringColors = {FeatureAsset<OutfitColorScriptableObject>("specialc-1", "first"),
                                  FeatureAsset<OutfitColorScriptableObject>("specialc-1", "second")};
        s.shadeColors = {FeatureAsset<ShadeColorScriptableObject>("shade-1")};
        s.masks = {FeatureAsset<MaskScriptableObject>("mask-1"),
                   FeatureAsset<MaskScriptableObject>("mask-default")};
        s.holidayFilters = {FeatureAsset<HolidayFilterScriptableObject>("holiday-1"),
                            FeatureAsset<HolidayFilterScriptableObject>("holiday-default")};
        // Only the mask and the holiday filter are set, since these are the two slots for which
        // the tests expect the default doll's value.
        s.defaultDoll = std::make_shared<DollScriptableObject>();
        s.defaultDoll->SetMask(s.masks[1]);
        s.defaultDoll->SetHolidayFilter(s.holidayFilters[1]);

        // Must come last, because the template takes its assets out of the lists filled above.
        MakeTemplate(*templateDoll);
    }

    // Fills the slots with list entries and the plain fields with numbers that mostly differ, such
    // as 9 for the blur and 10 for the rotation, so two mixed-up fields show in a comparison. The
    // eyes are crossed for the same reason: left has entry 1 and right has entry 0.
    void MakeTemplate(DollScriptableObject& d) {
        // This is the asset's name, apart from the doll's own name set below. It says female while
        // the gender is male, so the record's gender can only come from the gender field.
        d.engine::DataAsset::SetName("female_template");
        d.SetDollGender(Doll::Gender::Male);
        d.SetDollName("Template");
        d.SetSkin(s.skins[1]);
        d.SetEyes(s.eyes[0]);
        d.SetEyelashes(s.eyelashes[0]);
        d.SetEyebrowsStyle(s.eyebrowsStyles[0]);
        d.SetEyebrowsColor(s.eyebrowsColors[0]);
        d.SetMouth(s.mouths[0]);
        d.SetHairstyle(s.hairstyles[0]);
        d.SetHairstyleColor(s.hairstyleColors[0]);
        d.SetOutfit(s.outfits[1]);
        d.SetOutfitColor(s.outfitColors[1]);
        d.SetSweater(s.sweaters[1]);
        d.SetSweaterColor(s.sweaterColors[1]);
        d.SetFreckles(s.freckles[0]);
        d.SetGlasses(s.glassesTypes[0]->Glasses()[0]);
        d.SetNecklace(s.necklaceTypes[0]->Necklaces()[0]);
        d.SetEarrings(s.earringsTypes[0]->Earrings()[0]);
        d.SetFunFilter(s.funFilters[0]);
        d.SetBackground(s.backgrounds[0]);
        d.SetBeard(s.beards[1]);
        d.SetBeardColor(s.beardColors[1]);
        // Entry 2, where the main outfit colour has entry 1, so a conversion that mixed up the two
        // colours would be noticed.
        d.SetSecondaryOutfitColor(s.outfitColors[2]);
        d.SetSecondarySweaterColor(s.sweaterColors[1]);
        d.SetHatColor(s.hatColors[1]);
        // The second of the two assets with the same id. Filling from a record takes the last
        // match for special earrings, so the first one would not come back from a round trip.
        d.SetSpecialEarring(s.specialEarrings[1]);
        d.SetSpecialEarringColor(s.specialEarringColors[1]);
        d.SetGlassesShadeColor(s.shadeColors[0]);
        d.SetLeftEye(s.eyes[1]);
        d.SetRightEye(s.eyes[0]);
        d.SetHolidayFilter(s.holidayFilters[0]);
        d.SetMask(s.masks[0]);
        // Seven different numbers, one for each numeric field of the mole, so a swapped or dropped
        // field makes the lists unequal.
        d.SetMoles({Mole(Mole::MoleType::Medium, 1, 2, 3, 4, 5, 6, true, 7)});
        d.SetUsingCustomBackground(true);
        d.SetCustomBackgroundPosition({1, 2, 3});
        d.SetCustomBackgroundScale({4, 5, 6});
        d.SetCustomBackgroundSizeDelta({7, 8, 0});
        d.SetBackgroundBlur(9);
        d.SetBackgroundRotation(10);
        d.SetFrecklesTransparency(11);
        d.SetFrecklesMaskTransparency(12);
        d.SetGlassesShadeTransparency(13);
        d.SetNecklaceBelow(true);
        d.SetFrecklesMaskActive(true);
        d.SetUsingSpecialEarring(true);
    }

    // Public to the tests through the fixture, which may change it before a conversion, as the
    // duplicate skin test does.
    DollConversion::FeatureSources s;
    std::shared_ptr<DollScriptableObject> templateDoll = std::make_shared<DollScriptableObject>();
};

// Follows one conversion from assets to ids. The skin is list entry 1 and so becomes "skin-2", and
// the crossed eyes give "eyes-2" for the left and "eyes-1" for the right. Glasses appear under the
// id of the glasses and not of their type. The log is checked as well, including the gender
// written as the number 1 for male.
TEST_F(DollConversionTests, RecordNamesEveryAssetByItsIdAndCopiesTheRest) {
    engine::LogCapture log;
    auto record = DollConversion::ConvertDollFromScriptable(templateDoll.get());
    ASSERT_TRUE(record.IsOk()) << record.GetError().message;
    const Doll& r = *record;
    EXPECT_EQ(r.DollGender(), Doll::Gender::Male);
    EXPECT_EQ(r.DollName(), "Template");
    EXPECT_EQ(r.SkinID(), "skin-2");
    EXPECT_EQ(r.OutfitID(), "outfit-1");
    EXPECT_EQ(r.SecondaryOutfitColorID(), "outfitc-2");
    EXPECT_EQ(r.GlassesID(), "glasses-1");
    EXPECT_EQ(r.LeftEyeID(), "eyes-2");
    EXPECT_EQ(r.RightEyeID(), "eyes-1");
    EXPECT_EQ(r.SpecialEarringID(), "special-1");
    EXPECT_EQ(r.HatColorID(), "hat-1");
    EXPECT_EQ(r.MaskID(), "mask-1");
    EXPECT_EQ(r.CustomBackgroundPosition(), engine::Vector3(1, 2, 3));
    EXPECT_EQ(r.CustomBackgroundScale(), engine::Vector3(4, 5, 6));
    EXPECT_EQ(r.CustomBackgroundSizeDelta(), engine::Vector3(7, 8, 0));
    EXPECT_EQ(r.BackgroundBlur(), 9);
    EXPECT_EQ(r.GlassesShadeTransparency(), 13.0f);
    EXPECT_EQ(r.Moles(), templateDoll->Moles());
    EXPECT_TRUE(log.Contains("Doll exists"));
    EXPECT_TRUE(log.Contains("Loading doll: female_template"));
    EXPECT_TRUE(log.Contains("Scriptable doll is using custom background? True"));
    EXPECT_TRUE(log.Contains("converted doll: {\"_dollGender\":1"));
    EXPECT_TRUE(log.Contains("Converted Doll is using custom background? True"));
}

// One empty slot is enough to make the whole conversion fail, and the error names the field. The
// log shows how far it got: the doll was seen, but no converted record was written.
TEST_F(DollConversionTests, AMissingReferenceOrDollFailsWithoutARecord) {
    templateDoll->SetHatColor({});
    engine::LogCapture log;
    auto record = DollConversion::ConvertDollFromScriptable(templateDoll.get());
    ASSERT_TRUE(record.IsError());
    EXPECT_NE(record.GetError().message.find("_hatColor"), std::string::npos);
    EXPECT_TRUE(log.Contains("Doll exists"));
    EXPECT_FALSE(log.Contains("converted doll: "));

    // Empties the capture so that the last check sees only the messages of the second call.
    log.Clear();
    // A null doll is an accepted input: it gives an error and its own log line instead of a crash.
    EXPECT_TRUE(DollConversion::ConvertDollFromScriptable(nullptr).IsError());
    EXPECT_TRUE(log.Contains("Received doll null"));
}

// Goes from template to record to working doll and to a second record. Equal records show that no
// id or plain value was lost on the way. The pointer checks add that the working doll refers to
// the very assets of the template and not to others with the same id.
TEST_F(DollConversionTests, TemplateToRecordAndBackGivesTheTemplatesOwnAssets) {
    auto record = DollConversion::ConvertDollFromScriptable(templateDoll.get());
    ASSERT_TRUE(record.IsOk());
    DollScriptableObject working;
    DollConversion::LoadOutcome outcome = DollConversion::FillFromRecord(*record, s, working);
    // The template is male, so its beard panel stays visible.
    EXPECT_FALSE(outcome.hideBeardPanel);
    // Object names differ in the fixture only for the duplicated special earrings, so compare
    // field by field through the record form and the shared objects.
    working.engine::DataAsset::SetName(templateDoll->Name());
    auto again = DollConversion::ConvertDollFromScriptable(&working);
    ASSERT_TRUE(again.IsOk()) << again.GetError().message;
    EXPECT_EQ(*again, *record);
    EXPECT_EQ(working.Skin().Get(), templateDoll->Skin().Get());
    EXPECT_EQ(working.Glasses().Get(), templateDoll->Glasses().Get());
    // Holds only because the template uses the last of the two assets with id "special-1", which
    // is the one the lookup returns.
    EXPECT_EQ(working.SpecialEarring().Get(), templateDoll->SpecialEarring().Get());
    EXPECT_EQ(working.CustomBackgroundPosition(), templateDoll->CustomBackgroundPosition());
    EXPECT_EQ(working.CustomBackgroundScale(), templateDoll->CustomBackgroundScale());
}

// An empty record meets a working doll that already has some values, and each slot then follows
// one of four rules: cleared, set to the panel's fallback, left as it was, or taken from the
// default doll. Beards are left out because they depend on the gender, which has a test of its
// own.
TEST_F(DollConversionTests, EachSlotFallsBackAsItsPanelDoes) {
    Doll record;  // every id empty: nothing matches
    DollScriptableObject working;
    // The slots filled here are those that should keep their value when nothing matches. The skin,
    // set last, is the counterexample and must be cleared.
    working.SetLeftEye(s.eyes[1]);
    working.SetRightEye(s.eyes[0]);
    working.SetSpecialEarring(s.specialEarrings[0]);
    working.SetSpecialEarringColor(s.specialEarringColors[0]);
    working.SetGlassesShadeColor(s.shadeColors[0]);
    working.SetSkin(s.skins[0]);
    DollConversion::FillFromRecord(record, s, working);

    // None when nothing matches.
    EXPECT_FALSE(working.Skin());
    EXPECT_FALSE(working.Eyes());
    EXPECT_FALSE(working.Glasses());
    EXPECT_FALSE(working.Necklace());
    EXPECT_FALSE(working.Earrings());
    EXPECT_FALSE(working.EyebrowsColor());
    EXPECT_FALSE(working.HairstyleColor());
    // The panels' own fallbacks.
    EXPECT_EQ(working.HatColor().Get(), s.emptyHatColor.get());
    EXPECT_EQ(working.Outfit().Get(), s.defaultFemaleOutfit.get());
    EXPECT_EQ(working.Sweater().Get(), s.defaultSweater.get());
    EXPECT_EQ(working.OutfitColor().Get(), s.emptyOutfitColor.get());
    EXPECT_EQ(working.SecondaryOutfitColor().Get(), s.emptyOutfitColor.get());
    EXPECT_EQ(working.SweaterColor().Get(), s.emptySweaterColor.get());
    EXPECT_EQ(working.SecondarySweaterColor().Get(), s.emptySweaterColor.get());
    // Set only when found: the previous values stay.
    EXPECT_EQ(working.LeftEye().Get(), s.eyes[1].get());
    EXPECT_EQ(working.RightEye().Get(), s.eyes[0].get());
    EXPECT_EQ(working.SpecialEarring().Get(), s.specialEarrings[0].get());
    EXPECT_EQ(working.SpecialEarringColor().Get(), s.specialEarringColors[0].get());
    EXPECT_EQ(working.GlassesShadeColor().Get(), s.shadeColors[0].get());
    // An older record without a mask or holiday filter takes the default doll's.
    EXPECT_EQ(working.Mask().Get(), s.masks[1].get());
    EXPECT_EQ(working.HolidayFilter().Get(), s.holidayFilters[1].get());
}

// The mask and the holiday filter start the same way, each with entry 0, and end differently. The
// mask is kept because it is only replaced when empty or matched. The filter loses its old value
// first and so ends as the default doll's.
TEST_F(DollConversionTests, AMaskFromAnEarlierDollIsKeptBeforeTheDefault) {
    DollScriptableObject working;
    working.SetMask(s.masks[0]);
    working.SetHolidayFilter(s.holidayFilters[0]);
    DollConversion::FillFromRecord(Doll(), s, working);
    EXPECT_EQ(working.Mask().Get(), s.masks[0].get());
    // The holiday filter is cleared when nothing matches, so the default doll's fills it.
    EXPECT_EQ(working.HolidayFilter().Get(), s.holidayFilters[1].get());
}

// A male doll takes its beard from the record, and an unknown id leaves it without one, though the
// colour still falls back to the default. A female doll gets the default beard and colour even
// when the ids in the record would match, and only then is the caller told to hide the beard
// panel.
TEST_F(DollConversionTests, BeardsFollowTheGender) {
    const struct {
        const char* name;
        Doll::Gender gender;
        const char* beardId;
        const char* beardColorId;
        BeardScriptableObject* beard;
        HairstyleColorScriptableObject* beardColor;
        bool hidden;
    } cases[] = {
        {"male, both found", Doll::Gender::Male, "beard-1", "beardc-1", s.beards[1].get(), s.beardColors[1].get(), false},
        {"male, none found", Doll::Gender::Male, "gone", "gone", nullptr, s.defaultBeardColor.get(), false},
        {"female with a beard id", Doll::Gender::Female, "beard-1", "beardc-1", s.defaultBeard.get(), s.defaultBeardColor.get(), true},
        {"female without ids", Doll::Gender::Female, "", "", s.defaultBeard.get(), s.defaultBeardColor.get(), true},
    };
    for (const auto& c : cases) {
        Doll record;
        record.SetDollGender(c.gender);
        record.SetBeardID(c.beardId);
        record.SetBeardColorID(c.beardColorId);
        // A new working doll for each case, so no beard from the case before can pass for a result
        // of this one.
        DollScriptableObject working;
        const auto outcome = DollConversion::FillFromRecord(record, s, working);
        EXPECT_EQ(working.Beard().Get(), c.beard) << c.name;
        EXPECT_EQ(working.BeardColor().Get(), c.beardColor) << c.name;
        EXPECT_EQ(outcome.hideBeardPanel, c.hidden) << c.name;
    }
}

// Covers both rules for repeated ids in one call. Skins now hold "skin-1" at the first and last
// place, and the first must win. The special earrings and their colours hold two entries with one
// id each, and there the second must win.
TEST_F(DollConversionTests, LookupsTakeFirstMatchesExceptSpecialEarringsTakeTheLast) {
    // Added at the end of the list, so a lookup that took the last match would return this asset
    // and fail the pointer check.
    s.skins.push_back(FeatureAsset<SkinScriptableObject>("skin-1", "duplicate"));
    Doll record;
    record.SetSkinID("skin-1");
    record.SetOutfitID("outfit-1");
    record.SetHatColorID("hat-1");
    record.SetSpecialEarringID("special-1");
    record.SetSpecialEarringColorID("specialc-1");
    record.SetLeftEyeID("eyes-2");
    record.SetGlassesID("glasses-1");
    record.SetMaskID("mask-1");
    DollScriptableObject working;
    DollConversion::FillFromRecord(record, s, working);
    EXPECT_EQ(working.Skin().Get(), s.skins[0].get());
    EXPECT_EQ(working.Outfit().Get(), s.outfits[1].get());
    EXPECT_EQ(working.HatColor().Get(), s.hatColors[1].get());
    // Compared by object name, because both candidates have the same id.
    EXPECT_EQ(working.SpecialEarring()->ObjectName(), "second");
    EXPECT_EQ(working.SpecialEarringColor()->ObjectName(), "second");
    EXPECT_EQ(working.LeftEye().Get(), s.eyes[1].get());
    // The record holds just the id of the glasses. The asset is found by looking through the
    // glasses types, where it is the first item of the first type.
    EXPECT_EQ(working.Glasses().Get(), s.glassesTypes[0]->Glasses()[0].Get());
    EXPECT_EQ(working.Mask().Get(), s.masks[0].get());
}

// Values that are not asset references must pass from the record to the working doll unchanged.
// The asset ids are left empty, so those slots take their fallbacks, which this test does not look
// at.
TEST_F(DollConversionTests, PlainValuesAreCopied) {
    Doll record;
    record.SetId("doll-id");
    record.SetDollName("Copied");
    // Both this and the background path are only compared as text, so no picture has to exist
    // there.
    record.SetPicture("/p.png");
    record.SetMoles({Mole(Mole::MoleType::Dark, 9, 8, 7, 6, 5, 4, false, 3)});
    record.SetCustomBackgroundPath("/bg.png");
    record.SetCustomBackgroundPosition({3, 2, 1});
    record.SetCustomBackgroundScale({6, 5, 4});
    record.SetCustomBackgroundSizeDelta({9, 8, 0});
    record.SetBackgroundBlur(12);
    // Has a fraction and lies just under a full turn, so rounding to a whole number or wrapping to
    // a small angle would be noticed.
    record.SetBackgroundRotation(359.5f);
    record.SetUsingSpecialEarring(true);
    record.SetGlassesShadeTransparency(77);
    // The two freckle transparencies are 1 and 2 and the glasses shade is 77, so values copied
    // into the wrong one of these fields would not match.
    record.SetFrecklesTransparency(1);
    record.SetFrecklesMaskTransparency(2);
    record.SetFrecklesMaskActive(true);
    record.SetNecklaceBelow(true);
    record.SetUsingCustomBackground(true);
    DollScriptableObject working;
    DollConversion::FillFromRecord(record, s, working);
    EXPECT_EQ(working.Id(), "doll-id");
    EXPECT_EQ(working.DollName(), "Copied");
    EXPECT_EQ(working.Picture(), "/p.png");
    EXPECT_EQ(working.Moles(), record.Moles());
    EXPECT_EQ(working.CustomBackgroundPath(), "/bg.png");
    EXPECT_EQ(working.CustomBackgroundPosition(), engine::Vector3(3, 2, 1));
    EXPECT_EQ(working.CustomBackgroundScale(), engine::Vector3(6, 5, 4));
    EXPECT_EQ(working.CustomBackgroundSizeDelta(), engine::Vector3(9, 8, 0));
    EXPECT_EQ(working.BackgroundBlur(), 12);
    EXPECT_EQ(working.BackgroundRotation(), 359.5f);
    EXPECT_TRUE(working.UsingSpecialEarring());
    EXPECT_EQ(working.GlassesShadeTransparency(), 77.0f);
    EXPECT_EQ(working.FrecklesTransparency(), 1.0f);
    EXPECT_EQ(working.FrecklesMaskTransparency(), 2.0f);
    EXPECT_TRUE(working.FrecklesMaskActive());
    EXPECT_TRUE(working.NecklaceBelow());
    EXPECT_TRUE(working.UsingCustomBackground());
}

}  // namespace
}  // namespace figurio

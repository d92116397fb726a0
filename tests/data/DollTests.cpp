/*
 * Pins the JSON form of a doll record: the exact text that is written, the texts that reading
 * accepts or refuses, and that a written record reads back equal. A default-built doll is compared
 * with a fixed text, while one filled through the long constructor goes through ToJson and
 * FromJson and is compared by field, by equality and by text. FromJson gives a result that holds
 * either a record or an error, so the tests assert which of the two it is before they touch it.
 * The tests share no changing state and can run in any order.
 */
#include "data/Doll.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace figurio {
namespace {

// The exact text of a freshly made record: 48 members in declaration order, unset strings as
// empty strings, the gender as an integer, the vectors as x/y/z objects.
constexpr const char* DEFAULT_RECORD_TEXT =
    R"({"_dollGender":0,"_id":"","_dollName":"My Doll","_picture":"","_skinID":"",)"
    R"("_eyesID":"","_eyelashesID":"","_eyebrowsStyleID":"","_eyebrowsColorID":"",)"
    R"("_mouthID":"","_hairstyleID":"","_hairstyleColorID":"","_outfitID":"",)"
    R"("_outfitColorID":"","_sweaterID":"","_sweaterColorID":"","_frecklesID":"",)"
    R"("_glassesID":"","_necklaceID":"","_earringsID":"","_funFilterID":"",)"
    R"("_backgroundID":"","_necklaceBelow":false,"_moles":[],"_frecklesMaskActive":false,)"
    R"("_frecklesTransparency":0,"_frecklesMaskTransparency":0,)"
    R"("_usingCustomBackground":false,"_customBackgroundPath":"",)"
    R"("_customBackgroundScale":{"x":0,"y":0,"z":0},)"
    R"("_customBackgroundPosition":{"x":0,"y":0,"z":0},)"
    R"("_customBackgroundSizeDelta":{"x":0,"y":0,"z":0},"_backgroundBlur":1,)"
    R"("_backgroundRotation":0,"_beardID":"","_beardColorID":"",)"
    R"("_secondaryOutfitColorID":"","_secondarySweaterColorID":"","_hatColorID":"",)"
    R"("_usingSpecialEarring":false,"_specialEarringID":"","_specialEarringColorID":"",)"
    R"("_glassesShadeColorID":"","_glassesShadeTransparency":0,"_leftEyeID":"",)"
    R"("_rightEyeID":"","_holidayFilterID":"","_maskID":""})";

// A record with a distinct value in every field, so that a swapped or dropped field shows.
Doll MakeFullDoll() {
    // The two moles differ in type, in the flag and in every number, so swapping the moles or
    // losing a value breaks equality. 0.1f has no exact binary form, so it also requires the
    // writer to print enough digits for the same float to come back.
    std::vector<Mole> moles{
        Mole(Mole::MoleType::Dark, 1.5f, -2.25f, 0.75f, 1.25f, 200.0f, 33.0f, true, 359.5f),
        Mole(Mole::MoleType::Light, -10.0f, 20.0f, 1.0f, 0.5f, 0.1f, 255.0f, false, -45.0f),
    };
    // Arguments are matched by position and long runs of them are strings, so the compiler cannot
    // catch two that trade places. The four flags are true because a fresh record has them false,
    // which makes a flag lost on the way visible.
    return Doll(Doll::Gender::Male, "0f8e2f7c-5a55-4f4e-9f0a-6b3f7d2a9c11", "Ada", "/p/pic.png",
                "skin", "eyes", "lashes", "browStyle", "browColor", "mouth", "hair",
                "hairColor", "outfit", "outfitColor", "sweater", "sweaterColor", "freckles",
                "glasses", "necklace", "earrings", "funFilter", "background", true, moles, true,
                12.5f, 99.0f, true, "/p/bg.png", engine::Vector3(1.5f, 2.5f, 1.0f),
                engine::Vector3(-3.0f, 4.25f, 0.0f), engine::Vector3(1080.0f, 720.0f, 0.0f), 7,
                123.456f, "beard", "beardColor", "secOutfit", "secSweater", "hatColor", true,
                "special", "specialColor", "shade", 0.3f, "left", "right", "holiday", "mask");
}

TEST(DollTests, FreshRecordWritesEveryMemberInOrderWithCreationValues) {
    // The whole string is compared, so a renamed, moved or added member fails here just like a
    // changed default. Not every default is zero or empty: the name starts as "My Doll" and the
    // blur as 1.
    EXPECT_EQ(Doll().ToJson(), DEFAULT_RECORD_TEXT);
}

// Reads the values through the getters instead of comparing two dolls: a constructor that mixed up
// two fields would do so in both objects, and equality would still hold.
TEST(DollTests, ConstructorStoresEachValueInItsOwnField) {
    const Doll doll = MakeFullDoll();
    EXPECT_EQ(doll.DollGender(), Doll::Gender::Male);
    EXPECT_EQ(doll.Id(), "0f8e2f7c-5a55-4f4e-9f0a-6b3f7d2a9c11");
    EXPECT_EQ(doll.DollName(), "Ada");
    EXPECT_EQ(doll.Picture(), "/p/pic.png");
    EXPECT_EQ(doll.SkinID(), "skin");
    EXPECT_EQ(doll.BackgroundID(), "background");
    EXPECT_TRUE(doll.NecklaceBelow());
    ASSERT_EQ(doll.Moles().size(), 2u);
    // Exact comparison of floats works here because the values are only stored, with no arithmetic
    // in between: 0.3f passed in must be the same 0.3f read out.
    EXPECT_EQ(doll.FrecklesTransparency(), 12.5f);
    EXPECT_EQ(doll.FrecklesMaskTransparency(), 99.0f);
    EXPECT_EQ(doll.CustomBackgroundScale(), engine::Vector3(1.5f, 2.5f, 1.0f));
    EXPECT_EQ(doll.CustomBackgroundPosition(), engine::Vector3(-3.0f, 4.25f, 0.0f));
    EXPECT_EQ(doll.CustomBackgroundSizeDelta(), engine::Vector3(1080.0f, 720.0f, 0.0f));
    EXPECT_EQ(doll.BackgroundBlur(), 7);
    EXPECT_EQ(doll.BeardID(), "beard");
    EXPECT_EQ(doll.HatColorID(), "hatColor");
    EXPECT_TRUE(doll.UsingSpecialEarring());
    EXPECT_EQ(doll.GlassesShadeTransparency(), 0.3f);
    EXPECT_EQ(doll.LeftEyeID(), "left");
    EXPECT_EQ(doll.RightEyeID(), "right");
    EXPECT_EQ(doll.HolidayFilterID(), "holiday");
    EXPECT_EQ(doll.MaskID(), "mask");
}

TEST(DollTests, WrittenRecordReadsBackEqualInEveryField) {
    const Doll doll = MakeFullDoll();
    const std::string text = doll.ToJson();
    auto read = Doll::FromJson(text);
    // Dereferencing the result is valid only after this check. The message after the stream
    // operator is evaluated only when the assertion fails, so GetError is not called on a good
    // result.
    ASSERT_TRUE(read.IsOk()) << read.GetError().message;
    EXPECT_EQ(*read, doll);
    // Equality covers the moles' order and their nine values, but say it where it shows.
    ASSERT_EQ(read->Moles().size(), 2u);
    EXPECT_EQ(read->Moles()[0], doll.Moles()[0]);
    EXPECT_EQ(read->Moles()[1].Rotation(), -45.0f);
    // Writing the record a second time must give the same bytes. This shows that number formatting
    // is stable: 123.456f printed, parsed and printed again ends in the same digits.
    EXPECT_EQ(read->ToJson(), text);
}

TEST(DollTests, MoleWritesItsNineMembersInOrder) {
    Doll doll;
    // The numbers 1 to 7 are passed in constructor order, so each one in the text tells which
    // argument it came from.
    doll.SetMoles({Mole(Mole::MoleType::Medium, 1, 2, 3, 4, 5, 6, true, 7)});
    const std::string text = doll.ToJson();
    // Medium is written as the integer 1, and whole floats carry no decimal point, so the rotation
    // is 7 and not 7.0. Searching for this part leaves the rest of the record to the test of the
    // fresh record.
    EXPECT_NE(text.find(R"("_moles":[{"_type":1,"_positionX":1,"_positionY":2,"_scaleX":3,)"
                        R"("_scaleY":4,"_transparency":5,"_moleDarkTransparency":6,)"
                        R"("_moleDark":true,"_rotation":7}])"),
              std::string::npos)
        << text;
}

TEST(DollTests, MissingMembersKeepCreationValues) {
    auto read = Doll::FromJson(R"({"_id":"abc","_dollName":"Old"})");
    ASSERT_TRUE(read.IsOk()) << read.GetError().message;
    // Reading has to start from the creation values and replace just what the text holds, so the
    // expected record is a default doll with two setters applied. The blur is checked apart
    // because its 1 would turn into 0 if absent numbers were zeroed.
    Doll expected;
    expected.SetId("abc");
    expected.SetDollName("Old");
    EXPECT_EQ(*read, expected);
    EXPECT_EQ(read->BackgroundBlur(), 1);
    EXPECT_EQ(read->MaskID(), "");
}

// The check is a plain function pointer, so a lambda given to it cannot capture anything. Whatever
// a case compares against has to be built inside its own lambda.
struct ReadCase {
    const char* name;
    const char* text;
    bool (*check)(const Doll&);
};

TEST(DollTests, ReaderAcceptsTheFormsOtherWritersUse) {
    // Each text holds just the members its case is about. 2.55e2 must read as 255, a vector with x
    // 2 and y 3 gets z 0, and the three bytes of the byte-order mark before the brace are skipped.
    // Negative zero equals 0.0f in a float comparison, so the sign is not part of that check.
    const ReadCase cases[] = {
        {"unknown member ignored", R"({"_extra":{"deep":[1,2]},"_dollName":"X"})",
         [](const Doll& d) {
             Doll expected;
             expected.SetDollName("X");
             return d == expected;
         }},
        {"gender 1 is male", R"({"_dollGender":1})",
         [](const Doll& d) { return d.DollGender() == Doll::Gender::Male; }},
        {"mole type 2 is dark", R"({"_moles":[{"_type":2}]})",
         [](const Doll& d) { return d.Moles().size() == 1 && d.Moles()[0].Type() == Mole::MoleType::Dark; }},
        {"float as integer", R"({"_backgroundRotation":90})",
         [](const Doll& d) { return d.BackgroundRotation() == 90.0f; }},
        {"float with exponent", R"({"_frecklesTransparency":2.55e2})",
         [](const Doll& d) { return d.FrecklesTransparency() == 255.0f; }},
        {"negative zero", R"({"_backgroundRotation":-0.0})",
         [](const Doll& d) { return d.BackgroundRotation() == 0.0f; }},
        {"members in another order", R"({"_maskID":"m","_dollGender":1,"_id":"i"})",
         [](const Doll& d) { return d.MaskID() == "m" && d.Id() == "i" && d.DollGender() == Doll::Gender::Male; }},
        {"empty id kept empty", R"({"_skinID":""})",
         [](const Doll& d) { return d.SkinID().empty(); }},
        {"whitespace and line breaks", "{\n  \"_dollName\" : \"Spaced\" ,\n  \"_backgroundBlur\" : 3\n}\n",
         [](const Doll& d) { return d.DollName() == "Spaced" && d.BackgroundBlur() == 3; }},
        {"byte-order mark", "\xEF\xBB\xBF{\"_dollName\":\"Bom\"}",
         [](const Doll& d) { return d.DollName() == "Bom"; }},
        {"vector with a missing member", R"({"_customBackgroundScale":{"x":2,"y":3}})",
         [](const Doll& d) { return d.CustomBackgroundScale() == engine::Vector3(2, 3, 0); }},
    };
    for (const ReadCase& c : cases) {
        auto read = Doll::FromJson(c.text);
        // A text that cannot be read ends the whole test, since there is no record to hand to the
        // check. A check that fails lets the remaining cases run.
        ASSERT_TRUE(read.IsOk()) << c.name << ": " << read.GetError().message;
        EXPECT_TRUE(c.check(*read)) << c.name;
    }
}

TEST(DollTests, ReaderRefusesTextThatIsNotARecord) {
    const struct {
        const char* name;
        std::string text;
        const char* mentions;  // a word the error must carry so that a user can act on it
    } cases[] = {
        {"empty text", "", ""},
        {"array at the root", "[]", "object"},
        {"string at the root", "\"doll\"", "object"},
        {"truncated", R"({"_dollName":"Ad)", ""},
        {"wrong type for a string", R"({"_dollName":5})", "_dollName"},
        {"wrong type for a bool", R"({"_necklaceBelow":"yes"})", "_necklaceBelow"},
        {"fraction for an integer", R"({"_backgroundBlur":1.5})", "_backgroundBlur"},
        {"integer out of range", R"({"_dollGender":99999999999})", "_dollGender"},
        {"wrong type inside a mole", R"({"_moles":[{"_type":0},{"_rotation":"x"}]})", "_moles[1]._rotation"},
        {"moles not an array", R"({"_moles":{}})", "_moles"},
        {"vector not an object", R"({"_customBackgroundScale":[1,2,3]})", "_customBackgroundScale"},
        {"invalid UTF-8 in the name", "{\"_dollName\":\"Ad\xC3\x28\"}", "UTF-8"},
        {"lone surrogate escape", R"({"_dollName":"\ud800"})", ""},
    };
    for (const auto& c : cases) {
        auto read = Doll::FromJson(c.text);
        ASSERT_TRUE(read.IsError()) << c.name;
        EXPECT_FALSE(read.GetError().message.empty()) << c.name;
        EXPECT_NE(read.GetError().message.find(c.mentions), std::string::npos)
            << c.name << ": " << read.GetError().message;
    }
}

TEST(DollTests, NamesSurviveWritingAndReadingUnchanged) {
    // JSON allows no raw character below U+0020 inside a string, so the tab, the line break, 0x07
    // and 0x1F must be written as escapes, as must quotes and backslashes. The other names check
    // that multi-byte UTF-8 comes through unchanged.
    const std::string names[] = {
        R"(She said "hi")",
        R"(back\slash\)",
        "tab\tnew\nline\rbell\x07nul-free\x1F",
        "Ñandú Żółć",
        "ドール人形",
        "Кукла",
        "emoji 🎎",
        "",
    };
    for (const std::string& name : names) {
        Doll doll;
        doll.SetDollName(name);
        const std::string text = doll.ToJson();
        EXPECT_EQ(text.find('\n'), std::string::npos) << "compact text has no raw line break";
        auto read = Doll::FromJson(text);
        ASSERT_TRUE(read.IsOk()) << read.GetError().message;
        EXPECT_EQ(read->DollName(), name);
    }
}

TEST(DollTests, ANameWithBrokenUtf8InMemoryIsWrittenRepaired) {
    Doll doll;
    // The byte FF cannot occur in UTF-8. Writing replaces it with U+FFFD, which takes the three
    // bytes EF BF BD, so the four bytes in memory come back as six. Reading is stricter: text that
    // already holds broken UTF-8 is refused.
    doll.SetDollName("Ad\xFFx");
    auto read = Doll::FromJson(doll.ToJson());
    ASSERT_TRUE(read.IsOk()) << read.GetError().message;
    EXPECT_EQ(read->DollName(), "Ad\xEF\xBF\xBDx");
}

}  // namespace
}  // namespace figurio

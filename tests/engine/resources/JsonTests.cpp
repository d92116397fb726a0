/*
 * Drives the JSON writer and reader with small structs and compares either the exact text or the
 * values that come back. A struct takes part by handing its fields, with their names, to a
 * visitor; the same function serves both directions, so a round trip also shows that writer and
 * reader agree on names. Reader tests feed handwritten texts as well, to pin down what is
 * tolerated, what is refused and how the error reads. The conformance part at the end sends each
 * text through the bare document parser and the struct reader and checks that their verdicts fit
 * together.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/resources/Json.h"
#include "engine/resources/JsonConformanceCases.h"

namespace engine {
namespace {

enum class Shade : int32_t { Light = 0, Medium = 1, Dark = 2 };

// Element type for the nested list in Record. Tests fill it by position, as in Spot{Shade::Dark,
// 1.5f, true}, so reordering the fields breaks them.
struct Spot {
    Shade _type = Shade::Light;
    float _positionX = 0;
    bool _dark = false;

    template <class V>
    void VisitFields(V& v) {
        v("_type", _type);
        v("_positionX", _positionX);
        v("_dark", _dark);
    }
    bool operator==(const Spot&) const = default;
};

// Several defaults are not zero (1, "My Doll", 255), which lets a test tell a member that kept its
// default from one that was reset to zero.
struct Record {
    int _count = 1;
    std::string _name = "My Doll";
    uint8_t _alpha = 255;
    int64_t _big = 0;
    double _precise = 0;
    std::vector<Spot> _spots;
    std::vector<std::string> _tags;
    Vector3 _scale;
    Vector2 _offset;
    Color _tint;
    Color32 _bytes;

    // The order of these calls is the order of members in the output, which the exact-text tests
    // depend on. The names given here, not the C++ identifiers, are what the reader matches
    // against the text.
    template <class V>
    void VisitFields(V& v) {
        v("_count", _count);
        v("_name", _name);
        v("_alpha", _alpha);
        v("_big", _big);
        v("_precise", _precise);
        v("_spots", _spots);
        v("_tags", _tags);
        v("_scale", _scale);
        v("_offset", _offset);
        v("_tint", _tint);
        v("_bytes", _bytes);
    }
    // Compares all fields, so a round trip can be checked in one step. A field added to the struct
    // but not to VisitFields would come back as its default and fail that check once a test gives
    // it another value.
    bool operator==(const Record&) const = default;
};

// With no fields to fill, every member of an object text is unknown and ignored. Reading into it
// therefore succeeds or fails on the syntax and on the root being an object, not on member types.
struct Empty {
    template <class V>
    void VisitFields(V&) {}
};

struct FloatBox {
    float _value = 0;
    template <class V>
    void VisitFields(V& v) {
        v("_value", _value);
    }
};

// Pins the full text: no spaces, empty lists as [], and the uint8_t field as the number 255 rather
// than as a character.
TEST(JsonWriterTests, DefaultRecordIsCompactInDeclarationOrder) {
    EXPECT_EQ(Json::Serialize(Record{}),
              R"({"_count":1,"_name":"My Doll","_alpha":255,"_big":0,"_precise":0,"_spots":[],)"
              R"("_tags":[],"_scale":{"x":0,"y":0,"z":0},"_offset":{"x":0,"y":0},)"
              R"("_tint":{"r":1,"g":1,"b":1,"a":1},"_bytes":{"r":255,"g":255,"b":255,"a":255}})");
}

TEST(JsonWriterTests, NestedArraysOfObjectsAndEnumsAsIntegers) {
    Record record;
    record._spots = {Spot{Shade::Dark, 1.5f, true}, Spot{Shade::Medium, -2, false}};
    record._tags = {"a", ""};
    const std::string text = Json::Serialize(record);
    // Searches for a slice of the output instead of comparing it all, so defaults elsewhere in
    // Record don't matter here. Dark appears as 2 and -2.0f as -2, without a decimal point.
    EXPECT_NE(text.find(R"("_spots":[{"_type":2,"_positionX":1.5,"_dark":true},)"
                        R"({"_type":1,"_positionX":-2,"_dark":false}],"_tags":["a",""])"),
              std::string::npos)
        << text;
}

TEST(JsonWriterTests, FloatsUseShortestFormThatReadsBack) {
    struct Case {
        float value;
        const char* text;
    };
    // Covers the edges of float: the largest finite value, the smallest subnormal (1e-45), and
    // 16777216, which is 2 to the power 24. Negative zero is written as -0.0, while positive zero
    // is just 0.
    const Case cases[] = {
        {0.1f, "0.1"},       {1.0f, "1"},          {-0.5f, "-0.5"},
        {0.0f, "0"},         {-0.0f, "-0.0"},        {123456.79f, "123456.79"},
        {1e20f, "1e+20"},    {3.4028235e38f, "3.4028235e+38"},
        {1e-45f, "1e-45"},   {0.3f, "0.3"},        {16777216.0f, "16777216"},
    };
    for (const Case& c : cases) {
        FloatBox box{c.value};
        const std::string text = Json::Serialize(box);
        EXPECT_EQ(text, std::string(R"({"_value":)") + c.text + "}");
        Result<FloatBox> back = Json::Deserialize<FloatBox>(text);
        ASSERT_TRUE(back.IsOk()) << back.GetError().message;
        // Compares bit patterns because == treats 0.0 and -0.0 as equal and would miss a lost
        // sign.
        EXPECT_EQ(std::bit_cast<uint32_t>(back->_value), std::bit_cast<uint32_t>(c.value)) << c.text;
    }
}

// JSON has no form for NaN, so the writer substitutes 0 and logs a warning. The capture must exist
// before Serialize runs to see that warning. The checks are non-fatal EXPECTs, so the echo to
// standard error is switched back on even when one fails.
TEST(JsonWriterTests, NonFiniteFloatIsWrittenAsZeroWithWarning) {
    LogSettings::SetEchoToStandardError(false);
    LogCapture capture;
    FloatBox box{std::numeric_limits<float>::quiet_NaN()};
    EXPECT_EQ(Json::Serialize(box), R"({"_value":0})");
    EXPECT_TRUE(capture.Contains("not finite", LogLevel::Warning));
    LogSettings::SetEchoToStandardError(true);
}

TEST(JsonWriterTests, StringsEscapeAndRoundTrip) {
    const std::string names[] = {
        "Say \"hi\"",           "back\\slash",     "tab\tnew\nline\r",
        std::string("nul\0x", 5), "\x01\x1f",      "Żaneta Łucja",
        "人形の名前",            "emoji \xF0\x9F\x98\x80", "/slash/",
    };
    for (const std::string& name : names) {
        Record record;
        record._name = name;
        const std::string text = Json::Serialize(record);
        // The loop variable is unsigned because the bytes of non-ASCII UTF-8 are 0x80 and above;
        // as signed chars they would be negative and fail the comparison.
        for (unsigned char c : text) {
            EXPECT_GE(c, 0x20) << "raw control character in output";
        }
        Result<Record> back = Json::Deserialize<Record>(text);
        ASSERT_TRUE(back.IsOk()) << back.GetError().message;
        EXPECT_EQ(back->_name, name);
    }
    Record record;
    record._name = "q\"\\\n\x01";
    EXPECT_NE(Json::Serialize(record).find(R"("_name":"q\"\\\n\u0001")"), std::string::npos);
}

// Each offending byte in these cases becomes its own U+FFFD (EF BF BD): the two overlong bytes
// give two replacements and the three surrogate bytes give three. The reader refuses ill-formed
// UTF-8, so without the replacement the writer could produce text that cannot be read back.
TEST(JsonWriterTests, IllFormedUtf8IsReplacedSoTheOutputReadsBack) {
    struct Case {
        std::string in;
        std::string out;
    };
    const Case cases[] = {
        {"a\xFF" "b", "a\xEF\xBF\xBD" "b"},
        {"\xC3", "\xEF\xBF\xBD"},                       // truncated two-byte sequence
        {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},       // overlong
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // surrogate
        {"\xC3\xA9", "\xC3\xA9"},                       // well-formed stays
    };
    for (const Case& c : cases) {
        Record record;
        record._name = c.in;
        Result<Record> back = Json::Deserialize<Record>(Json::Serialize(record));
        ASSERT_TRUE(back.IsOk()) << back.GetError().message;
        EXPECT_EQ(back->_name, c.out);
    }
}

TEST(JsonReaderTests, FullRecordRoundTrips) {
    Record record;
    record._count = -7;
    record._name = "Ada";
    record._alpha = 3;
    // This is -(2^53 + 1), which a double cannot hold. It survives only if 64-bit integers are
    // never passed through floating point on the way out or in.
    record._big = -9007199254740993;
    record._precise = 0.1;
    record._spots = {Spot{Shade::Dark, 0.25f, true}, Spot{Shade::Light, 1e-3f, false},
                     Spot{Shade::Medium, -1e10f, true}};
    record._tags = {"x", "y"};
    record._scale = {1.1f, -2.2f, 3.3f};
    record._offset = {0.5f, 7};
    record._tint = {0.1f, 0.2f, 0.3f, 0.4f};
    record._bytes = {1, 2, 3, 4};
    Result<Record> back = Json::Deserialize<Record>(Json::Serialize(record));
    ASSERT_TRUE(back.IsOk()) << back.GetError().message;
    EXPECT_EQ(*back, record);
}

// An unknown member is skipped with everything nested in it, so the null and the mixed array raise
// no type error. The expected record starts from the defaults and changes just the two members
// that are present.
TEST(JsonReaderTests, MissingMembersKeepDefaultsAndUnknownOnesAreIgnored) {
    Result<Record> read = Json::Deserialize<Record>(
        R"({"_tags":["t"],"_unknown":{"deep":[1,2,{"x":null}]},"_name":"Bo","_extra":1})");
    ASSERT_TRUE(read.IsOk()) << read.GetError().message;
    Record expected;
    expected._name = "Bo";
    expected._tags = {"t"};
    EXPECT_EQ(*read, expected);
}

// Integer and exponent spellings are both accepted for a float field: 10E-1 reads as 1. The last
// case, 2^64 - 1, has no exact float and rounds to 2^64. EXPECT_EQ does not tell -0.0 from 0.0;
// SignOfZeroSurvives checks that.
TEST(JsonReaderTests, AnyNumberFormReadsIntoAFloat) {
    struct Case {
        const char* text;
        float value;
    };
    const Case cases[] = {
        {"1", 1.0f},     {"1.0", 1.0f},     {"1e0", 1.0f},   {"10E-1", 1.0f},
        {"-0", 0.0f},    {"-0.0", -0.0f},   {"2.5e+1", 25.0f}, {"0.1", 0.1f},
        {"18446744073709551615", 18446744073709551615.0f},
    };
    for (const Case& c : cases) {
        Result<FloatBox> read = Json::Deserialize<FloatBox>(std::string(R"({"_value":)") + c.text + "}");
        ASSERT_TRUE(read.IsOk()) << c.text << ": " << read.GetError().message;
        EXPECT_EQ(read->_value, c.value) << c.text;
    }
}

// What counts is the value, not the spelling: 300e-2 is exactly 3 and is accepted for an int,
// whereas 1.5 is refused in FailuresNameTheProblem.
TEST(JsonReaderTests, WholeNumbersInAnyFormReadIntoIntegers) {
    const char* texts[] = {R"({"_count":3})", R"({"_count":3.0})", R"({"_count":3e0})",
                           R"({"_count":300e-2})"};
    for (const char* text : texts) {
        Result<Record> read = Json::Deserialize<Record>(text);
        ASSERT_TRUE(read.IsOk()) << text << ": " << read.GetError().message;
        EXPECT_EQ(read->_count, 3) << text;
    }
}

TEST(JsonReaderTests, ByteOrderMarkAndWhitespaceAreTolerated) {
    Result<Record> read = Json::Deserialize<Record>("\xEF\xBB\xBF \n\t{ \"_count\" : 5 }\r\n ");
    ASSERT_TRUE(read.IsOk()) << read.GetError().message;
    EXPECT_EQ(read->_count, 5);
}

TEST(JsonReaderTests, DuplicateMemberTakesTheLastValue) {
    Result<Record> read = Json::Deserialize<Record>(R"({"_count":1,"_count":2})");
    ASSERT_TRUE(read.IsOk()) << read.GetError().message;
    EXPECT_EQ(read->_count, 2);
}

// Messages are matched by substring, so wording around the quoted part may change freely. Paths
// are built from member names and zero-based indices: in {"_spots":[{},{"_dark":1}]} the first
// element is fine and the fault is reported at _spots[1]._dark.
TEST(JsonReaderTests, FailuresNameTheProblem) {
    struct Case {
        std::string text;
        std::string message;  // a part of the error text
    };
    // The cases run from a wrong root and broken syntax, through type and range errors on members,
    // to bad bytes. For ranges, -3.4028236e38 lies just past the lowest float, and 1e400 is too
    // big even for a double, so it fails as a number before any field is considered. The length 13
    // in the NUL case is the 12 visible characters plus the NUL, which the literal alone would
    // drop.
    const Case cases[] = {
        {"[1,2]", "not a JSON object"},
        {"\"text\"", "not a JSON object"},
        {"null", "not a JSON object"},
        {"", "JSON parse error"},
        {"\xEF\xBB\xBF", "JSON parse error"},
        {R"({"_count":1)", "JSON parse error"},
        {R"({"_count":1} x)", "JSON parse error"},
        {R"({"_count":"3"})", "member _count: expected an integer, found a string"},
        {R"({"_count":1.5})", "member _count: expected an integer"},
        {R"({"_count":3000000000})", "member _count: integer 3000000000 is out of range"},
        {R"({"_alpha":256})", "member _alpha: integer 256 is out of range"},
        {R"({"_alpha":-1})", "member _alpha: expected an unsigned integer"},
        {R"({"_name":5})", "member _name: expected a string, found an integer"},
        {R"({"_name":null})", "member _name: expected a string, found null"},
        {R"({"_tags":"a"})", "member _tags: expected an array, found a string"},
        {R"({"_tags":["a",2]})", "member _tags[1]: expected a string"},
        {R"({"_spots":[{},{"_dark":1}]})", "member _spots[1]._dark: expected a boolean"},
        {R"({"_spots":[{"_type":"Dark"}]})", "member _spots[0]._type: expected an integer"},
        {R"({"_spots":[[]]})", "member _spots[0]: expected an object, found an array"},
        {R"({"_scale":[1,2,3]})", "member _scale: expected an object, found an array"},
        {R"({"_scale":{"x":"1"}})", "member _scale.x: expected a number, found a string"},
        {R"({"_bytes":{"r":1.5}})", "member _bytes.r: expected an unsigned integer"},
        {R"({"_tint":{"g":1e39}})", "member _tint.g: number is out of range for a float"},
        {R"({"_tint":{"g":-3.4028236e38}})", "member _tint.g: number is out of range for a float"},
        {R"({"_precise":1e400})", "number overflow"},
        {std::string("{\"_count\":1}\0", 13), "NUL byte"},
        {"{\"_name\":\"a\xFF\"}", "UTF-8"},
        {"{\"_name\":\"\xC3\"}", "UTF-8"},
        {R"({"_name":"\ud800"})", "surrogate"},
    };
    for (const Case& c : cases) {
        Result<Record> read = Json::Deserialize<Record>(c.text);
        ASSERT_TRUE(read.IsError()) << c.text;
        EXPECT_NE(read.GetError().message.find(c.message), std::string::npos)
            << c.text << " gave: " << read.GetError().message;
    }
}

TEST(JsonReaderTests, NestingAndSizeAreBounded) {
    // The outer object counts as a level: 1 + 64 arrays makes 65, one over the limit. The 63
    // arrays further down make exactly 64 and must pass.
    std::string deep = "{\"_tags\":" + std::string(64, '[') + std::string(64, ']') + "}";
    Result<Record> read = Json::Deserialize<Record>(deep);
    ASSERT_TRUE(read.IsError());
    EXPECT_NE(read.GetError().message.find("nested deeper than 64"), std::string::npos);

    // Brackets inside strings are not nesting.
    std::string inString = "{\"_name\":\"" + std::string(1000, '[') + "\\\"\"}";
    // The escaped quote after the brackets also checks that the depth count doesn't take \" for
    // the end of the string.
    ASSERT_TRUE(Json::Deserialize<Record>(inString).IsOk());

    std::string exactly = std::string(63, '[') + std::string(63, ']');
    EXPECT_TRUE(Json::Document::Parse("{\"a\":" + exactly + "}").IsOk());

    // The value alone fills the limit, so the 12 characters around it push the text over.
    std::string huge = "{\"_name\":\"" + std::string(Json::MAX_TEXT_BYTES, 'a') + "\"}";
    Result<Record> big = Json::Deserialize<Record>(huge);
    ASSERT_TRUE(big.IsError());
    EXPECT_NE(big.GetError().message.find("larger than the limit"), std::string::npos);
}

TEST(JsonReaderTests, FailedReadLeavesTheTargetUntouched) {
    Record record;
    record._name = "Kept";
    record._count = 9;
    // The first member is valid and would be applied by a reader that fills as it goes.
    Status status = Json::DeserializeInto(R"({"_name":"Changed","_count":"bad"})", record);
    ASSERT_TRUE(status.IsError());
    EXPECT_EQ(record._name, "Kept");
    EXPECT_EQ(record._count, 9);

    // A partial text updates only what it names: _name stays "Kept" and does not fall back to the
    // default "My Doll".
    ASSERT_TRUE(Json::DeserializeInto(R"({"_count":4})", record).IsOk());
    EXPECT_EQ(record._name, "Kept");
    EXPECT_EQ(record._count, 4);
}

// Opened in binary mode so the bytes reach the parser without newline translation. A file that
// can't be opened gives an empty string.
std::string ReadFile(const std::filesystem::path& pPath) {
    std::ifstream in(pPath, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

TEST(JsonReaderTests, SignOfZeroSurvives) {
    Result<FloatBox> read = Json::Deserialize<FloatBox>(Json::Serialize(FloatBox{-0.0f}));
    ASSERT_TRUE(read.IsOk());
    EXPECT_TRUE(std::signbit(read->_value));
}

// One verdict checked through both readers: the document parser, and the reader of a class
// (only object texts read into one).
void ExpectVerdict(const std::string& pName, testing::JsonVerdict pVerdict, const std::string& pText) {
    Result<Json::Document> parsed = Json::Document::Parse(pText);
    Result<Empty> object = Json::Deserialize<Empty>(pText);
    switch (pVerdict) {
        case testing::JsonVerdict::Accept:
            EXPECT_TRUE(parsed.IsOk()) << pName << ": " << parsed.GetError().message;
            if (parsed.IsOk()) {
                EXPECT_EQ(object.IsOk(), parsed->Root().IsObject()) << pName;
            }
            break;
        case testing::JsonVerdict::Refuse:
            EXPECT_TRUE(parsed.IsError()) << pName;
            EXPECT_TRUE(object.IsError()) << pName;
            break;
        case testing::JsonVerdict::Either:
            if (object.IsOk()) {
                EXPECT_TRUE(parsed.IsOk() && parsed->Root().IsObject()) << pName;
            }
            break;
    }
}

// The written cases, then the public conformance suite when it is beside the repository:
// its "y_" files must parse, "n_" files must be refused, "i_" files may go either way.
TEST(JsonConformanceTests, ParsingCases) {
    const std::vector<testing::JsonCase> cases = testing::JsonConformanceCases();
    // Keeps the test from passing without checking anything if the list were ever empty or cut
    // short.
    EXPECT_GT(cases.size(), 100u);
    for (const testing::JsonCase& c : cases) {
        ExpectVerdict(c.name, c.verdict, c.text);
    }
    const std::filesystem::path outside =
        std::filesystem::path(FIGURIO_TESTDATA_DIR) / "json/JSONTestSuite/test_parsing";
    // With an error code the iterator doesn't throw. When the folder is absent, the error is set
    // and the loop body never runs, so the test still passes on the built-in cases alone.
    std::error_code error;
    for (std::filesystem::directory_iterator it(outside, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        const testing::JsonVerdict verdict = name.starts_with("y_")   ? testing::JsonVerdict::Accept
                                             : name.starts_with("n_") ? testing::JsonVerdict::Refuse
                                                                      : testing::JsonVerdict::Either;
        ExpectVerdict(name, verdict, ReadFile(it->path()));
    }
}

}  // namespace
}  // namespace engine

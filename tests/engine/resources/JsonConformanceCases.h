/*
 * Supplies a table of named JSON texts, each with the verdict expected of a parser, for a test to
 * loop over. JsonConformanceCases builds the table afresh on each call and hands it to the caller,
 * so no state is shared between tests. The rows go through structure, then numbers, then strings,
 * and each group mixes the three verdicts. Nothing here runs a parser; the comparison is left to
 * the caller.
 */
#pragma once

// Parser conformance cases written for these tests, in the three kinds a conformance suite
// uses: texts every parser must take, texts every parser must refuse, and texts the standard
// leaves open (huge numbers, lone surrogates, ill-formed UTF-8, deep nesting), which may go
// either way but must not crash.

#include <string>
#include <vector>

namespace engine::testing {

// Accept and Refuse fix the outcome, so a test can compare against them. With Either there is no
// outcome to compare, only the fact that the call came back.
enum class JsonVerdict { Accept, Refuse, Either };

struct JsonCase {
    // Points at a string literal in the table, so it outlives the vector. A name built at run time
    // would dangle.
    const char* name;
    JsonVerdict verdict;
    // Holds its own length because some texts contain NUL bytes. Pass it to the parser with its
    // size; going through c_str() alone would cut those texts short.
    std::string text;
};

// The function is inline so that several test sources can include this header without clashing
// definitions, and the string_literals directive sits inside it so that the s suffix does not
// spread to them. Each call rebuilds the large texts, so call it once and loop over the result.
inline std::vector<JsonCase> JsonConformanceCases() {
    using namespace std::string_literals;
    // Accept covers the grammar, not the resulting value: the duplicated key must parse, but
    // nothing says which value wins. The smallest 64-bit integer is a trap for code that reads the
    // digits first and negates afterwards, as 9223372036854775808 is one more than a signed 64-bit
    // integer can hold.
    constexpr JsonVerdict Y = JsonVerdict::Accept;
    // Several refused texts begin with a complete value, such as "[1]]" and "[1] x", so a parser
    // must check that only whitespace follows. Numbers need the JSON grammar too: strtod would
    // take "+1", ".5", "1.", "0x1F" and "NaN". In "[1,000]" the comma separates elements, and 000
    // fails for its leading zeros.
    constexpr JsonVerdict N = JsonVerdict::Refuse;
    // For numbers, Either marks the limits of the usual types: 1e400 is above the largest double,
    // about 1.8e308, and 1e-400 is below the smallest, so a parser may refuse them or settle for
    // infinity or zero.
    constexpr JsonVerdict I = JsonVerdict::Either;
    std::vector<JsonCase> cases = {
        // Structure.
        {"empty array", Y, "[]"},
        {"empty object", Y, "{}"},
        {"nested empty arrays", Y, "[[],[[]]]"},
        {"whitespace around", Y, " \t\r\n[ 1 ]\n "},
        {"whitespace between tokens", Y, "{ \"a\" : [ 1 , 2 ] , \"b\" : { } }"},
        {"object of everything", Y, R"({"s":"x","n":-1.5e3,"t":true,"f":false,"z":null,"a":[{}],"o":{"p":[]}})"},
        {"empty key", Y, R"({"":0})"},
        {"duplicated key", Y, R"({"a":"b","a":"c"})"},
        {"deep object", Y, R"({"a":{"b":{"c":[1,{"d":null}]}}})"},
        {"literals in array", Y, "[null,true,false]"},
        {"lone number", Y, "42"},
        {"lone string", Y, "\"text\""},
        {"lone null", Y, "null"},
        {"lone true", Y, " true "},
        {"lone false", Y, "false"},
        {"nothing", N, ""},
        {"only whitespace", N, " \n\t"},
        {"unclosed array", N, "[1"},
        {"unclosed empty array", N, "["},
        {"lone closing bracket", N, "]"},
        {"trailing comma in array", N, "[1,]"},
        {"leading comma in array", N, "[,1]"},
        {"double comma", N, "[1,,2]"},
        {"missing comma", N, "[1 2]"},
        {"strings without comma", N, R"(["a" "b"])"},
        {"unclosed object", N, "{"},
        {"lone closing brace", N, "}"},
        {"key without value", N, R"({"a"})"},
        {"colon without value", N, R"({"a":})"},
        {"missing colon", N, R"({"a" 1})"},
        {"trailing comma in object", N, R"({"a":1,})"},
        {"comma alone in object", N, "{,}"},
        {"number as key", N, "{1:1}"},
        {"single-quoted key", N, "{'a':1}"},
        {"unquoted key", N, "{a:1}"},
        {"members without comma", N, R"({"a":1 "b":2})"},
        {"extra closing brace", N, R"({"a":1}})"},
        {"extra closing bracket", N, "[1]]"},
        {"two values", N, "[1] [2]"},
        {"garbage after value", N, "[1] x"},
        {"hash after object", N, R"({"a":1}#)"},
        {"block comment", N, "/* note */ []"},
        {"line comment", N, "[] // note"},
        {"comment inside", N, "[1 /* two */]"},
        {"NUL after value", N, "[1]\0"s},
        {"NUL inside array", N, "[\0]"s},
        {"angle brackets", N, "<>"},
        {"mismatched brace in array", N, "[{]"},
        {"mismatched bracket in object", N, "{]"},
        {"unclosed array in object", N, R"({"a":[})"},
        {"byte order mark alone", N, "\xEF\xBB\xBF"},
        {"misspelt null", N, "[nul]"},
        {"misspelt true", N, "[tru]"},
        {"capitalised true", N, "[True]"},
        {"capitalised null", N, "[NULL]"},
        {"undefined", N, "[undefined]"},
        {"a hundred thousand open arrays", N, std::string(100000, '[')},
        {"a hundred thousand open objects", N, [] {
             // Built in a lambda called on the spot, because the std::string(count, char)
             // constructor used for the arrays repeats only one character.
             std::string text;
             // Gives 100000 * 5 = 500000 characters. The text ends where a value is due, so it
             // must be refused whatever depth a parser allows; the nested arrays that do close are
             // Either, since there only the depth limit decides.
             for (int i = 0; i < 100000; ++i) {
                 text += "{\"a\":";
             }
             return text;
         }()},
        {"byte order mark before object", I, "\xEF\xBB\xBF{}"},
        {"UTF-16 with byte order mark", I, "\xFF\xFE[\0]\0"s},
        {"ten thousand nested arrays", I, std::string(10000, '[') + std::string(10000, ']')},
        {"five hundred nested arrays", I, std::string(500, '[') + std::string(500, ']')},

        // Numbers.
        {"zero", Y, "[0]"},
        {"negative zero", Y, "[-0]"},
        {"fraction", Y, "[1.5]"},
        {"negative exponent sign", Y, "[-1.25e+3]"},
        {"capital E", Y, "[1E2]"},
        {"negative exponent", Y, "[1e-2]"},
        {"zero fraction", Y, "[0.0]"},
        {"exponent on an integer", Y, "[20e1]"},
        {"fraction and exponent", Y, "[123.456e78]"},
        {"zero with exponent", Y, "[0e1]"},
        {"large integer", Y, "[123456789]"},
        {"smallest 64-bit integer", Y, "[-9223372036854775808]"},
        {"leading zero", N, "[01]"},
        {"negative leading zero", N, "[-01]"},
        {"plus sign", N, "[+1]"},
        {"no integer part", N, "[.5]"},
        {"negative without integer part", N, "[-.5]"},
        {"no fraction digits", N, "[1.]"},
        {"no fraction digits before exponent", N, "[1.e3]"},
        {"empty exponent", N, "[1e]"},
        {"exponent sign alone", N, "[1e+]"},
        {"two exponent signs", N, "[1.5e+-2]"},
        {"two exponent letters", N, "[1eE2]"},
        {"minus alone", N, "[-]"},
        {"space after minus", N, "[- 1]"},
        {"hexadecimal", N, "[0x1F]"},
        {"digit separator", N, "[1_000]"},
        {"leading zeros after comma", N, "[1,000]"},
        {"NaN", N, "[NaN]"},
        {"Infinity", N, "[Infinity]"},
        {"negative Infinity", N, "[-Infinity]"},
        {"dot alone", N, "[.]"},
        {"Arabic-Indic digit", N, "[\xD9\xA3]"},
        {"full-width digit", N, "[\xEF\xBC\x91]"},
        {"huge exponent", I, "[1e400]"},
        {"huge negative exponent", I, "[-1e400]"},
        {"underflowing exponent", I, "[1e-400]"},
        {"integer past 64 bits", I, "[123456789012345678901234567890]"},
        {"negative integer past 64 bits", I, "[-237462374673276894279832749832423479823246327846]"},
        {"very long fraction", I, "[0." + std::string(2000, '1') + "]"},

        // Strings.
        {"empty string", Y, R"([""])"},
        {"every short escape", Y, R"(["\"\\\/\b\f\n\r\t"])"},
        {"escaped letter", Y, R"(["\u0041"])"},
        {"escaped accent", Y, R"(["\u00e9"])"},
        {"mixed-case hex escapes", Y, R"(["\u0061\u30af\u30EA\u30b9"])"},
        {"escaped surrogate pair", Y, R"(["\uD834\uDD1E"])"},
        {"escaped NUL", Y, R"(["a\u0000b"])"},
        {"escaped non-character", Y, R"(["\uFFFF"])"},
        {"two-byte UTF-8", Y, "[\"\xC3\xA9\"]"},
        {"three-byte UTF-8", Y, "[\"\xE2\x82\xAC\"]"},
        {"four-byte UTF-8", Y, "[\"\xF0\x9F\x98\x80\"]"},
        {"raw line separator", Y, "[\"\xE2\x80\xA8\"]"},
        {"raw DEL", Y, "[\"a\x7F\"]"},
        {"space and tilde", Y, R"(["a b~"])"},
        {"unclosed string", N, R"(["a])"},
        {"unknown escape", N, R"(["\x"])"},
        {"capital U escape", N, R"(["\U0041"])"},
        {"bell escape", N, R"(["\a"])"},
        {"short unicode escape", N, R"(["\u12"])"},
        {"non-hex unicode escape", N, R"(["\u12G4"])"},
        {"unicode escape without digits", N, R"(["\u"])"},
        {"escaped closing quote only", N, R"(["\"])"},
        {"backslash at the end", N, "[\"\\"},
        {"single quotes", N, "['a']"},
        {"bare word", N, "[abc]"},
        {"raw tab", N, "[\"a\tb\"]"},
        {"raw line feed", N, "[\"\n\"]"},
        {"raw control character", N, "[\"\x01\"]"},
        {"raw NUL", N, "[\"a\0b\"]"s},
        {"escape outside a string", N, "[\\n]"},
        {"ill-formed UTF-8 after a backslash", N, "[\"\\\xE5\"]"},
        {"lone high surrogate", I, R"(["\uD800"])"},
        {"lone low surrogate", I, R"(["\uDFAA"])"},
        {"two high surrogates", I, R"(["\uD800\uD800"])"},
        {"surrogate then letter", I, R"(["\uD800abc"])"},
        {"byte FF", I, "[\"\xFF\"]"},
        {"overlong slash", I, "[\"\xC0\xAF\"]"},
        {"UTF-8 encoded surrogate", I, "[\"\xED\xA0\x80\"]"},
        {"truncated UTF-8", I, "[\"\xE2\x82\"]"},
        {"code point past U+10FFFF", I, "[\"\xF4\x90\x80\x80\"]"},
        {"stray continuation byte", I, "[\"\x80\"]"},
        {"ill-formed UTF-8 as a key", I, "{\"\xC3\":1}"},
    };
    // Returning the local by name moves it or builds it in place, so the long texts are not copied
    // again here.
    return cases;
}

}  // namespace engine::testing

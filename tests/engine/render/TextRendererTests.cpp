/*
 * Checks text drawing with real fonts: glyph coverage, colours, alignment, wrapping, ellipses,
 * carets and the cache. Tests go through Measure, Render, CaretRect or CaretIndexAt, and compare
 * the returned metrics with each other or with the ink found in the texture. Limits are mostly
 * relative or a few pixels wide, since exact glyph shapes depend on the font libraries. The last
 * test compares a whole label with a stored picture.
 */
#include "engine/render/TextRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/render/PngTestFiles.h"

namespace engine {
namespace {

// The bounding box of pixels with alpha above pThreshold; empty when there are none.
RectInt InkBounds(const Texture& pTexture, uint8_t pThreshold = 40) {
    // The minimums start past the far edges and the maximums at -1, so the first inked pixel sets
    // all four, and a maxX still at -1 means no ink was found.
    int minX = pTexture.Width(), minY = pTexture.Height(), maxX = -1, maxY = -1;
    for (int y = 0; y < pTexture.Height(); ++y) {
        for (int x = 0; x < pTexture.Width(); ++x) {
            if (pTexture.Row(y)[x * 4 + 3] > pThreshold) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
        }
    }
    if (maxX < 0) {
        return {};
    }
    // Both maximums are inclusive, hence the + 1: ink in columns 3 to 7 is 5 wide.
    return {minX, minY, maxX - minX + 1, maxY - minY + 1};
}

// The common starting style: body font at the given pixel size, with everything else left at its
// default for the tests to change.
TextStyle Body(float pSize = 32) {
    TextStyle style;
    style.family = FontSet::BODY_FAMILY;
    style.sizePx = pSize;
    return style;
}

// googletest builds a new fixture for each test, so the renderer starts with an empty cache and a
// miss count of zero. CachesByTextStyleAndBox relies on that for its exact counts.
class TextRendererTest : public ::testing::Test {
protected:
    TextRenderer _renderer;
};

// Each sample must be set in a real font: a character no font has is drawn as a box with its
// code inside, which also has ink, so ink alone proves nothing.
struct ScriptCase {
    // Becomes part of the test's name, so it must be unique within the suite and hold only
    // letters, digits and underscores.
    const char* name;
    const char* text;
};

// googletest finds this by argument type and prints it when a case fails. Without it the struct
// would be shown as raw bytes.
void PrintTo(const ScriptCase& pCase, std::ostream* pOut) { *pOut << pCase.name; }

class TextRendererScriptTest : public TextRendererTest, public ::testing::WithParamInterface<ScriptCase> {};

// Measures first to rule out characters without a font, then renders to make sure that something
// was really drawn, and wider than a single thin stroke.
TEST_P(TextRendererScriptTest, SetsEveryCharacterInAnInstalledFont) {
    const ScriptCase& sample = GetParam();
    const TextMetrics metrics = _renderer.Measure(sample.text, Body());
    EXPECT_EQ(metrics.unknownGlyphs, 0) << sample.name;
    auto rendered = _renderer.Render(sample.text, Body());
    const RectInt ink = InkBounds(rendered->texture);
    EXPECT_FALSE(ink.IsEmpty()) << sample.name;
    EXPECT_GT(ink.width, 10) << sample.name;
}

INSTANTIATE_TEST_SUITE_P(Scripts, TextRendererScriptTest,
                         ::testing::Values(ScriptCase{"Latin", "Zoë Ångström"}, ScriptCase{"Cyrillic", "Привет, Юля"},
                                           ScriptCase{"Greek", "Καλημέρα"}, ScriptCase{"Arabic", "مرحبا بالعالم"},
                                           ScriptCase{"Hebrew", "שלום עולם"}, ScriptCase{"Chinese", "你好世界"},
                                           ScriptCase{"Japanese", "こんにちは"}, ScriptCase{"Korean", "안녕하세요"},
                                           ScriptCase{"Emoji", "😀🎉"}),
                         [](const ::testing::TestParamInfo<ScriptCase>& pInfo) { return std::string(pInfo.param.name); });

// The letters on both sides have a font, so exactly one glyph is unknown. \U takes exactly eight
// digits, so the b after it remains a letter of its own.
TEST_F(TextRendererTest, ReportsCharactersNoFontHas) {
    // A private-use code point of the last plane: no Debian font draws it.
    const TextMetrics metrics = _renderer.Measure("a\U0010FFFDb", Body());
    EXPECT_EQ(metrics.unknownGlyphs, 1);
}

TEST_F(TextRendererTest, DrawsDigitsInTheTextFontNotAsEmoji) {
    // Digits are emoji characters too; set in the colour emoji font they come out grey and
    // far apart. In the text font they are as tall and dark as the letters beside them.
    TextStyle style = Body(40);
    style.color = {0, 0, 0, 255};
    for (const char* family : {FontSet::TITLE_FAMILY, FontSet::BODY_FAMILY}) {
        style.family = family;
        // Ten digits against ten letters, so the two widths compare directly. The margin of one
        // half allows for ordinary differences between glyphs but not for the wide spacing of
        // emoji.
        const float digits = _renderer.Measure("0123456789", style).width;
        const float letters = _renderer.Measure("abcdefghij", style).width;
        EXPECT_LT(digits, letters * 1.5f) << family;
        const Texture& texture = _renderer.Render("9", style)->texture;
        int darkest = 255;
        for (int y = 0; y < texture.Height(); ++y) {
            for (int x = 0; x < texture.Width(); ++x) {
                const Color32 pixel = texture.GetPixel(x, y);
                // Only fully opaque pixels count, as the soft edges of a glyph say little about
                // its colour. If there were none, darkest would stay at 255 and the check would
                // fail.
                if (pixel.a == 255) {
                    darkest = std::min<int>(darkest, pixel.r);
                }
            }
        }
        EXPECT_LT(darkest, 10) << family;
    }
}

TEST_F(TextRendererTest, DrawsEmojiInTheirOwnColours) {
    TextStyle style = Body(48);
    // The style asks for black, so red found in the texture can only come from the font's own
    // colours.
    style.color = {0, 0, 0, 255};
    auto rendered = _renderer.Render("🍎", style);
    int colourful = 0;
    const Texture& texture = rendered->texture;
    for (int y = 0; y < texture.Height(); ++y) {
        for (int x = 0; x < texture.Width(); ++x) {
            const Color32 pixel = texture.GetPixel(x, y);
            // The condition adds 1 for each nearly opaque pixel that is strongly red and weak in
            // green.
            colourful += pixel.a > 200 && pixel.r > 150 && pixel.g < 100;
        }
    }
    // A red apple; black outline glyphs from a monochrome fallback would have no red at all.
    EXPECT_GT(colourful, 50);
}

TEST_F(TextRendererTest, JoinsArabicLettersIntoWords) {
    // Joined forms are narrower than the isolated letters set one by one.
    const float word = _renderer.Measure("سلام", Body()).width;
    float letters = 0;
    // Measured in separate calls, the letters have no neighbours to join and so take their
    // isolated forms.
    for (const char* letter : {"س", "ل", "ا", "م"}) {
        letters += _renderer.Measure(letter, Body()).width;
    }
    EXPECT_LT(word, letters * 0.95f);
}

// Caret indexes are bytes in reading order, while x is a place on screen. For a right-to-left
// word, index 0 therefore lies at the full width and the index after the last byte at x = 0.
TEST_F(TextRendererTest, PutsTheStartOfHebrewTextAtItsRightEnd) {
    const std::string text = "שלום";
    const TextMetrics metrics = _renderer.Measure(text, Body());
    const Rect start = _renderer.CaretRect(text, Body(), {}, 0);
    const Rect end = _renderer.CaretRect(text, Body(), {}, text.size());
    EXPECT_NEAR(start.x, metrics.width, 1.0f);
    EXPECT_NEAR(end.x, 0.0f, 1.0f);
    // Alignment stays visual: a left-aligned Hebrew name starts at the box's left edge.
    for (const TextAlignX align : {TextAlignX::Left, TextAlignX::Right}) {
        TextStyle style = Body();
        style.alignX = align;
        // Wrapped and unwrapped text must agree here. In a box 400 wide the ink has to start
        // within 6 pixels of the left edge, or end within 6 pixels of the right one.
        for (const bool wrap : {false, true}) {
            style.wrap = wrap;
            const RectInt ink = InkBounds(_renderer.Render(text, style, {400, 60})->texture);
            if (align == TextAlignX::Left) {
                EXPECT_LT(ink.x, 6) << "wrap " << wrap;
            } else {
                EXPECT_GT(ink.XMax(), 394) << "wrap " << wrap;
            }
        }
    }
}

TEST_F(TextRendererTest, ConvertsPremultipliedPixelsToStraightAlphaInRgbaOrder) {
    struct ColourCase {
        Color32 colour;
    };
    // Pure red and pure blue would change places if the channel order were wrong. The third colour
    // has three different channels, and the last is half transparent, so its colour is right only
    // after dividing by alpha.
    for (const ColourCase& sample : {ColourCase{{255, 0, 0, 255}}, ColourCase{{0, 0, 255, 255}},
                                     ColourCase{{0x2B, 0x90, 0x33, 255}}, ColourCase{{200, 100, 50, 128}}}) {
        TextStyle style = Body(40);
        style.color = sample.colour;
        auto rendered = _renderer.Render("Hello", style);
        const Texture& texture = rendered->texture;
        int maxAlpha = 0;
        int checked = 0;
        for (int y = 0; y < texture.Height(); ++y) {
            for (int x = 0; x < texture.Width(); ++x) {
                const Color32 pixel = texture.GetPixel(x, y);
                maxAlpha = std::max<int>(maxAlpha, pixel.a);
                // Fainter pixels are left out because dividing by a small alpha magnifies
                // rounding. One premultiplied step is worth 255 / 100 = 2.55 at this limit, just
                // inside the tolerance of 3, but about 5 at alpha 50.
                if (pixel.a >= 100) {
                    ++checked;
                    ASSERT_NEAR(pixel.r, sample.colour.r, 3) << x << "," << y;
                    ASSERT_NEAR(pixel.g, sample.colour.g, 3) << x << "," << y;
                    ASSERT_NEAR(pixel.b, sample.colour.b, 3) << x << "," << y;
                }
            }
        }
        // Guards against passing with no pixel compared. The highest alpha must also be the
        // style's own, so 128 stays 128 inside the strokes.
        EXPECT_GT(checked, 20);
        EXPECT_NEAR(maxAlpha, sample.colour.a, 2);
    }
}

struct AlignCase {
    TextAlignX x;
    TextAlignY y;
};

// The enum values are printed as numbers, which is enough to tell a failing pair apart.
void PrintTo(const AlignCase& pCase, std::ostream* pOut) {
    *pOut << "x" << static_cast<int>(pCase.x) << " y" << static_cast<int>(pCase.y);
}

class TextRendererAlignTest : public TextRendererTest, public ::testing::WithParamInterface<AlignCase> {};

// Works out the expected offset from the box and the measured size, then checks both the reported
// offset and the ink itself. A text 76 wide, centred in 400, should start at (400 - 76) / 2 = 162.
TEST_P(TextRendererAlignTest, PlacesTheTextInTheBox) {
    const AlignCase& sample = GetParam();
    TextStyle style = Body(30);
    style.alignX = sample.x;
    style.alignY = sample.y;
    for (const bool wrap : {false, true}) {
        style.wrap = wrap;
        const TextBox box{400, 120};
        auto rendered = _renderer.Render("Hello", style, box);
        // With both sides of the box given, the texture takes the box's size and not the text's,
        // so offsets are also texture positions.
        ASSERT_EQ(rendered->texture.Width(), 400);
        ASSERT_EQ(rendered->texture.Height(), 120);
        const TextMetrics& metrics = rendered->metrics;
        const float expectedX = sample.x == TextAlignX::Left     ? 0
                                : sample.x == TextAlignX::Center ? (400 - metrics.width) / 2
                                                                 : 400 - metrics.width;
        const float expectedY = sample.y == TextAlignY::Top      ? 0
                                : sample.y == TextAlignY::Middle ? (120 - metrics.height) / 2
                                                                 : 120 - metrics.height;
        EXPECT_NEAR(metrics.offset.x, expectedX, 1.0f) << "wrap " << wrap;
        EXPECT_NEAR(metrics.offset.y, expectedY, 1.0f) << "wrap " << wrap;
        // The ink follows the metrics: it lies inside the text's logical rectangle.
        const RectInt ink = InkBounds(rendered->texture);
        ASSERT_FALSE(ink.IsEmpty());
        // One pixel of slack on each side leaves room for fractional offsets and soft glyph edges.
        EXPECT_GE(ink.x, metrics.offset.x - 1) << "wrap " << wrap;
        EXPECT_LE(ink.XMax(), metrics.offset.x + metrics.width + 1) << "wrap " << wrap;
        EXPECT_GE(ink.y, metrics.offset.y - 1) << "wrap " << wrap;
        EXPECT_LE(ink.YMax(), metrics.offset.y + metrics.height + 1) << "wrap " << wrap;
    }
}

// The four corners and the centre: each horizontal and vertical alignment occurs at least once,
// and left and right are tried with both top and bottom.
INSTANTIATE_TEST_SUITE_P(Alignments, TextRendererAlignTest,
                         ::testing::Values(AlignCase{TextAlignX::Left, TextAlignY::Top},
                                           AlignCase{TextAlignX::Center, TextAlignY::Middle},
                                           AlignCase{TextAlignX::Right, TextAlignY::Bottom},
                                           AlignCase{TextAlignX::Left, TextAlignY::Bottom},
                                           AlignCase{TextAlignX::Right, TextAlignY::Top}));

// Splits the picture into an upper and a lower half, one line in each, and compares where their
// ink ends. A height of 0 leaves the box open downwards, so the texture is as tall as the two
// lines and the middle falls between them.
TEST_F(TextRendererTest, AlignsEachLineOnItsOwn) {
    TextStyle style = Body(30);
    style.alignX = TextAlignX::Right;
    style.wrap = false;
    auto rendered = _renderer.Render("A much longer line\nshort", style, {500, 0});
    const Texture& texture = rendered->texture;
    // Both lines end at the right edge: the short line's ink ends where the long line's does.
    const int half = texture.Height() / 2;
    // The last inked column in rows pFrom up to but not including pTo, or -1 if there is none. It
    // uses the same alpha limit as InkBounds.
    auto rightmost = [&](int pFrom, int pTo) {
        int right = -1;
        for (int y = pFrom; y < pTo; ++y) {
            for (int x = 0; x < texture.Width(); ++x) {
                if (texture.Row(y)[x * 4 + 3] > 40) {
                    right = std::max(right, x);
                }
            }
        }
        return right;
    };
    const int top = rightmost(0, half);
    const int bottom = rightmost(half, texture.Height());
    EXPECT_GT(top, 480);
    // The lines end in different letters, whose strokes stop at slightly different distances from
    // their own right edge, so a few pixels are allowed.
    EXPECT_NEAR(top, bottom, 4);
}

// A box too small for the test's long name, with the number of lines that should remain in it. A
// height of 0 sets no limit downwards.
struct EllipsisCase {
    const char* name;
    bool wrap;
    TextBox box;
    int lines;
};

void PrintTo(const EllipsisCase& pCase, std::ostream* pOut) { *pOut << pCase.name; }

class TextRendererEllipsisTest : public TextRendererTest, public ::testing::WithParamInterface<EllipsisCase> {};

// Checks the flag, the line count and the width in the metrics, and then that the ink stays inside
// the box too. The last two checks show that the ellipsis changes the picture and that short text
// does not get one.
TEST_P(TextRendererEllipsisTest, CutsTheTextAtTheBoxWithAnEllipsis) {
    const EllipsisCase& sample = GetParam();
    const std::string text = "Anastasia Konstantinopoulou-Smythe the Third of Her Name";
    TextStyle style = Body(30);
    style.wrap = sample.wrap;
    style.ellipsis = true;
    auto rendered = _renderer.Render(text, style, sample.box);
    const TextMetrics& metrics = rendered->metrics;
    EXPECT_TRUE(metrics.ellipsized);
    EXPECT_EQ(metrics.lineCount, sample.lines);
    EXPECT_LE(metrics.width, sample.box.width);
    const RectInt ink = InkBounds(rendered->texture);
    ASSERT_FALSE(ink.IsEmpty());
    EXPECT_LE(ink.XMax(), sample.box.width);
    // Without the ellipsis the same box only clips.
    TextStyle plain = style;
    plain.ellipsis = false;
    // Compares whole pixel buffers: if the setting had no effect on the drawing, both renders
    // would be equal.
    EXPECT_NE(_renderer.Render(text, plain, sample.box)->texture.Pixels(), rendered->texture.Pixels());
    // A text that fits is left alone.
    EXPECT_FALSE(_renderer.Measure("Ann", style, sample.box).ellipsized);
}

// The second case has room for more lines, but with wrapping off it must still keep to one. In the
// third, the height of 80 decides that the cut comes on the second line.
INSTANTIATE_TEST_SUITE_P(Boxes, TextRendererEllipsisTest,
                         ::testing::Values(EllipsisCase{"OneLine", false, {240, 0}, 1},
                                           EllipsisCase{"OneLineInATallBox", false, {240, 200}, 1},
                                           EllipsisCase{"TwoLinesFillTheBox", true, {240, 80}, 2}),
                         [](const ::testing::TestParamInfo<EllipsisCase>& pInfo) { return std::string(pInfo.param.name); });

TEST_F(TextRendererTest, EllipsisEndsTheLineWithDots) {
    TextStyle style = Body(30);
    style.wrap = false;
    style.ellipsis = true;
    const Texture& texture = _renderer.Render("Wwwwwwwwwwwwwwwwwwwwwwwwwwww", style, {200, 0})->texture;
    const RectInt ink = InkBounds(texture);
    ASSERT_FALSE(ink.IsEmpty());
    // The last half em of ink holds only the dots, low on the line; a letter cut by the box
    // would reach up to the x-height or above.
    int top = texture.Height();
    int bottom = -1;
    for (int y = 0; y < texture.Height(); ++y) {
        // The size is 30, so half an em is 15 columns, counted back from the last inked one. That
        // column holds ink above the same limit of 40, so top and bottom are set at least once.
        for (int x = ink.XMax() - 15; x < ink.XMax(); ++x) {
            if (texture.Row(y)[x * 4 + 3] > 40) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    EXPECT_LE(bottom - top + 1, 6);
    EXPECT_GT(top, texture.Height() / 2);
}

// A text, its box and the number of lines expected at size 24. A box width of 0 means no limit, so
// wrapping then has nothing to fit.
struct WrapCase {
    const char* name;
    const char* text;
    bool wrap;
    TextBox box;
    int lines;
};

void PrintTo(const WrapCase& pCase, std::ostream* pOut) { *pOut << pCase.name; }

class TextRendererWrapTest : public TextRendererTest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(TextRendererWrapTest, BreaksLinesToFitTheWidth) {
    const WrapCase& sample = GetParam();
    TextStyle style = Body(24);
    style.wrap = sample.wrap;
    const TextMetrics metrics = _renderer.Measure(sample.text, style, sample.box);
    EXPECT_EQ(metrics.lineCount, sample.lines);
    // The width is checked only where a limit applies. The unwrapped case is wider than its box on
    // purpose, and a width of 0 would fail for any visible text.
    if (sample.wrap && sample.box.width > 0) {
        EXPECT_LE(metrics.width, sample.box.width);
    }
}

// The same eight words appear three times, giving 4 lines when wrapped at 150 and 1 line with
// wrapping off or without a width. The last case shows that line breaks in the text count even
// when wrapping is off.
INSTANTIATE_TEST_SUITE_P(
    Texts, TextRendererWrapTest,
    ::testing::Values(WrapCase{"ShortTextStaysOnOneLine", "Save", true, {300, 0}, 1},
                      WrapCase{"WordsWrapAtSpaces", "one two three four five six seven eight", true, {150, 0}, 4},
                      WrapCase{"NoWrapKeepsOneLine", "one two three four five six seven eight", false, {150, 0}, 1},
                      WrapCase{"UnboundedNeverWraps", "one two three four five six seven eight", true, {0, 0}, 1},
                      WrapCase{"LongWordBreaksBetweenLetters", "Supercalifragilisticexpialidocious", true, {120, 0}, 4},
                      WrapCase{"LineBreaksAreKept", "first\nsecond\nthird", false, {0, 0}, 3}),
    [](const ::testing::TestParamInfo<WrapCase>& pInfo) { return std::string(pInfo.param.name); });

TEST_F(TextRendererTest, UnboundedTextTakesItsOwnSize) {
    auto rendered = _renderer.Render("Figurio", Body(40));
    const TextMetrics& metrics = rendered->metrics;
    // The texture is rounded up to whole pixels so that a fractional last column is not lost: a
    // width of 131.2 needs 132.
    EXPECT_EQ(rendered->texture.Width(), static_cast<int>(std::ceil(metrics.width)));
    EXPECT_EQ(rendered->texture.Height(), static_cast<int>(std::ceil(metrics.height)));
    // A bigger size gives a proportionally bigger text.
    const TextMetrics twice = _renderer.Measure("Figurio", Body(80));
    EXPECT_NEAR(twice.width, metrics.width * 2, metrics.width * 0.05f);
    EXPECT_NEAR(twice.height, metrics.height * 2, metrics.height * 0.05f);
    // The baseline is measured from the top of the text. It lies in the lower half, with room left
    // under it for descending strokes.
    EXPECT_GT(metrics.baseline, metrics.height * 0.5f);
    EXPECT_LT(metrics.baseline, metrics.height);
}

TEST_F(TextRendererTest, EmptyAndBrokenTextsStillGiveAPicture) {
    auto empty = _renderer.Render("", Body(), {});
    EXPECT_EQ(empty->metrics.width, 0.0f);
    EXPECT_GT(empty->metrics.height, 20.0f);  // one empty line, for a caret to stand in
    EXPECT_TRUE(InkBounds(empty->texture).IsEmpty());
    // Without any text the caret still has a place, at the start of the line.
    EXPECT_EQ(_renderer.CaretRect("", Body(), {200, 50}, 0).x, 0.0f);

    // The capture must exist before the render, or the warning would be logged unseen.
    LogCapture capture;
    // The literal is split because a \x escape takes in all the hex digits that follow, and c and
    // d are hex digits.
    auto broken = _renderer.Render("Ab\xff\xfe" "cd", Body(), {});
    EXPECT_TRUE(capture.Contains("invalid UTF-8", LogLevel::Warning));
    const float clean = _renderer.Measure("Abcd", Body()).width;
    // The invalid bytes are not silently dropped: what stands in for them takes up width, while
    // the letters around them are still drawn.
    EXPECT_GT(broken->metrics.width, clean);
    EXPECT_FALSE(InkBounds(broken->texture).IsEmpty());
}

TEST_F(TextRendererTest, CaretStopsFollowTheText) {
    const std::string text = "Zoë Kim";  // "ë" is two bytes, at 2..3
    const TextStyle style = Body(30);
    const TextBox box{400, 60};
    // Starts below zero so that the first caret, at about x = 0, also passes the strictly-greater
    // check.
    float previous = -1;
    // Byte offsets where a character starts, plus the end of the text at 8. Offset 3 is left out
    // because it lies inside the two-byte letter and is checked separately below.
    for (size_t index : {size_t{0}, size_t{1}, size_t{2}, size_t{4}, size_t{5}, text.size()}) {
        const Rect caret = _renderer.CaretRect(text, style, box, index);
        EXPECT_GT(caret.x, previous) << index;
        EXPECT_GT(caret.height, 20.0f);
        previous = caret.x;
        // Clicking just right of a caret stop puts the caret back there.
        EXPECT_EQ(_renderer.CaretIndexAt(text, style, box, {caret.x + 0.5f, caret.y + caret.height / 2}), index);
    }
    EXPECT_NEAR(_renderer.CaretRect(text, style, box, 0).x, 0, 1.0f);
    EXPECT_NEAR(previous, _renderer.Measure(text, style, box).width, 1.0f);
    // A byte inside "ë" belongs to the caret stop before it.
    EXPECT_EQ(_renderer.CaretRect(text, style, box, 3).x, _renderer.CaretRect(text, style, box, 2).x);
    // Past the end clamps to the end.
    EXPECT_EQ(_renderer.CaretRect(text, style, box, 99).x, previous);
}

// Two short lines centred in a large box. The caret has to include the offset from alignment, and
// the caret for the second line must sit directly under the first.
TEST_F(TextRendererTest, CaretFollowsAlignmentAndLines) {
    TextStyle style = Body(30);
    style.alignX = TextAlignX::Center;
    style.alignY = TextAlignY::Middle;
    const TextBox box{400, 200};
    const std::string text = "ab\ncd";
    const TextMetrics metrics = _renderer.Measure(text, style, box);
    const Rect first = _renderer.CaretRect(text, style, box, 0);
    // Byte 3 is the c: a and b are 0 and 1, and the line break is 2.
    const Rect second = _renderer.CaretRect(text, style, box, 3);
    EXPECT_GT(first.x, 150.0f);
    EXPECT_NEAR(first.y, metrics.offset.y, 1.0f);
    // A caret is as tall as its line, so the second starts where the first ends.
    EXPECT_NEAR(second.y, first.y + first.height, 1.0f);
    EXPECT_EQ(_renderer.CaretIndexAt(text, style, box, {second.x + 0.5f, second.y + 5}), 3u);
}

TEST_F(TextRendererTest, CachesByTextStyleAndBox) {
    const TextStyle style = Body();
    auto first = _renderer.Render("Save", style, {200, 50});
    // Equality here means the same object, not just the same picture, so a hit must return what
    // was stored.
    EXPECT_EQ(_renderer.Render("Save", style, {200, 50}), first);
    EXPECT_EQ(_renderer.CacheMisses(), 1u);

    TextStyle red = style;
    red.color = {255, 0, 0, 255};
    EXPECT_NE(_renderer.Render("Save", red, {200, 50}), first);
    EXPECT_NE(_renderer.Render("Save", style, {201, 50}), first);
    EXPECT_NE(_renderer.Render("Save!", style, {200, 50}), first);
    TextStyle centred = style;
    centred.alignX = TextAlignX::Center;
    EXPECT_NE(_renderer.Render("Save", centred, {200, 50}), first);
    // One miss for the first render and one each for the changed colour, box width, text and
    // alignment. The repeated render added none.
    EXPECT_EQ(_renderer.CacheMisses(), 5u);
    EXPECT_EQ(_renderer.CachedTexts(), 5u);
    EXPECT_EQ(_renderer.Render("Save", style, {200, 50}), first);
    EXPECT_EQ(_renderer.CacheMisses(), 5u);
}

// Each texture takes 100 * 20 * 4 = 8000 bytes and the limit is 16000. The third text would make
// 24000, so one entry has to leave, and the miss counter shows which one it was.
TEST(TextRendererCacheTest, DropsTheLeastRecentlyUsedTextWhenFull) {
    // Room for two 100x20 texts.
    TextRenderer renderer(FontSet::Default(), 2 * 100 * 20 * 4);
    const TextStyle style = Body(16);
    const TextBox box{100, 20};
    auto a = renderer.Render("A", style, box);
    renderer.Render("B", style, box);
    EXPECT_EQ(renderer.Render("A", style, box), a);  // A is now the most recent
    renderer.Render("C", style, box);                // evicts B
    EXPECT_EQ(renderer.CachedTexts(), 2u);
    EXPECT_EQ(renderer.CachedBytes(), 2u * 100 * 20 * 4);
    // A is asked for first, since rendering B again pushes out another entry. The count stays the
    // same for A and grows by one for B.
    const uint64_t misses = renderer.CacheMisses();
    EXPECT_EQ(renderer.Render("A", style, box), a);
    EXPECT_EQ(renderer.CacheMisses(), misses);
    renderer.Render("B", style, box);
    EXPECT_EQ(renderer.CacheMisses(), misses + 1);
    // A texture handed out stays valid after its entry is evicted.
    renderer.ClearCache();
    // The returned pointer shares ownership of the result, so clearing the cache removes only the
    // cache's own hold on it.
    EXPECT_EQ(a->texture.Width(), 100);
}

TEST_F(TextRendererTest, KnowsTheAppFonts) {
    for (const char* family : {FontSet::TITLE_FAMILY, FontSet::BODY_FAMILY, "Noto Sans", "Noto Color Emoji"}) {
        EXPECT_TRUE(_renderer.HasFamily(family)) << family;
    }
    // An invented name shows that the lookup reports missing families too, and does not answer yes
    // to everything.
    EXPECT_FALSE(_renderer.HasFamily("No Such Family 1234"));
}

// Fallbacks follow the requested families, without repeats. In the second case the spaces are
// trimmed and "noto sans" matches "Noto Sans" regardless of case, so it stays as the caller wrote
// it and only the Hebrew font is added. An empty request starts with Inter.
TEST(FontSetTest, AppendsFallbacksOnce) {
    const FontSet fonts({"Noto Sans", "Noto Sans Hebrew"});
    EXPECT_EQ(fonts.FamilyList("Quicksand"), "Quicksand,Noto Sans,Noto Sans Hebrew");
    EXPECT_EQ(fonts.FamilyList(" Inter , noto sans "), "Inter,noto sans,Noto Sans Hebrew");
    EXPECT_EQ(fonts.FamilyList(""), "Inter,Noto Sans,Noto Sans Hebrew");
}

// Renders one bold title label and compares its alpha with a stored PNG. The sizes are asserted
// first, because the pixel loop uses one index for both pictures.
TEST_F(TextRendererTest, TitleLabelMatchesItsGoldenImage) {
    TextStyle style;
    style.family = FontSet::TITLE_FAMILY;
    style.sizePx = 48;
    style.bold = true;
    style.alignX = TextAlignX::Center;
    style.alignY = TextAlignY::Middle;
    auto rendered = _renderer.Render("Figurio Ab9", style, {360, 80});
    const Texture& texture = rendered->texture;
    const std::filesystem::path golden = std::filesystem::path(FIGURIO_FIXTURES_DIR) / "text" / "title_label.png";
    // With this variable set, the stored picture is replaced by the current render before it is
    // read back. The comparison then checks the render against itself, so the new picture has to
    // be looked at by eye.
    if (std::getenv("FIGURIO_UPDATE_GOLDENS") != nullptr) {
        const testing::Bytes png = testing::LibpngEncode(texture.Pixels().data(), texture.Width(), texture.Height(), 4, 9);
        std::ofstream(golden, std::ios::binary).write(reinterpret_cast<const char*>(png.data()),
                                                      static_cast<std::streamsize>(png.size()));
    }
    auto expected = testing::LibpngDecode(testing::ReadFileBytes(golden));
    ASSERT_TRUE(expected.has_value()) << golden;
    ASSERT_EQ(expected->width, texture.Width());
    ASSERT_EQ(expected->height, texture.Height());
    // Tolerance for a slightly different FreeType or Cairo build: small per-pixel drift and
    // a few edge pixels, never a moved or different glyph.
    int differing = 0;
    int inked = 0;
    // Visits bytes 3, 7, 11 and so on, the alpha of each RGBA pixel, so glyph shape and position
    // are compared but colour is not.
    for (size_t i = 3; i < expected->pixels.size(); i += 4) {
        const int alpha = texture.Pixels()[i];
        inked += alpha > 0;
        if (std::abs(alpha - expected->pixels[i]) > 24) {
            ++differing;
        }
    }
    EXPECT_GT(inked, 1000);
    // The limit is under one percent of the inked pixels, by whole-number division: with 1250
    // inked it is 12, so at most 11 may differ. The check above keeps an almost empty picture from
    // passing.
    EXPECT_LT(differing, inked / 100);
}

}  // namespace
}  // namespace engine

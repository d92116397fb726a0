// The UI sprites: the list in tools/art/UI-ART.md (which the screens are built from) matches
// the store both ways, states of one control differ where the eye expects, and sprites that
// the app tints are white.
#include "art/ArtStore.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace figurio::arttest {
namespace {

// "a{b,c}d{,e}" -> abd, abde, acd, acde.
std::vector<std::string> ExpandBraces(const std::string& pPattern) {
    // Only the first group is expanded here. The text after its closing brace goes through the
    // same function again, so a pattern may hold several groups one after another, but a group
    // must not contain another one, because the nearest closing brace ends it.
    size_t open = pPattern.find('{');
    if (open == std::string::npos) return {pPattern};
    size_t close = pPattern.find('}', open);
    // EXPECT records the failure but does not leave the function, so the next line must return
    // before the npos value is used as a length.
    EXPECT_NE(close, std::string::npos) << pPattern;
    if (close == std::string::npos) return {};
    std::vector<std::string> out;
    // The added comma gives the last option an end mark like the others, so the loop needs no
    // special case after it. For "{,e}" the string becomes ",e,", which yields an empty option and
    // then "e".
    std::string options = pPattern.substr(open + 1, close - open - 1) + ",";
    for (size_t start = 0, comma; (comma = options.find(',', start)) != std::string::npos; start = comma + 1) {
        // When no group is left, the recursive call returns the tail itself, even if it is empty,
        // so this loop runs at least once for each option of a well-formed pattern.
        for (const std::string& rest : ExpandBraces(pPattern.substr(close + 1)))
            out.push_back(pPattern.substr(0, open) + options.substr(start, comma - start) + rest);
    }
    return out;
}

std::set<std::string> ListedSprites() {
    // The document lies outside the fixtures: two levels up from their directory, then down into
    // tools/art.
    std::filesystem::path doc =
        std::filesystem::path(FIGURIO_FIXTURES_DIR).parent_path().parent_path() / "tools" / "art" / "UI-ART.md";
    std::ifstream in(doc);
    // ASSERT cannot be used in a function that returns a value. An unreadable document gives empty
    // text and so an empty set, and the calling test stops on that.
    EXPECT_TRUE(in) << doc;
    std::stringstream text;
    text << in.rdbuf();
    std::string content = text.str();
    std::set<std::string> listed;
    // Only names in backticks that begin with Art/UI/ count as listed. The capture group leaves
    // the backticks out, and the match ends at the next backtick.
    const std::regex quoted("`(Art/UI/[^`]+)`");
    for (auto it = std::sregex_iterator(content.begin(), content.end(), quoted); it != std::sregex_iterator(); ++it)
        for (const std::string& path : ExpandBraces((*it)[1].str())) listed.insert(path);
    return listed;
}

TEST(ArtUi, TheListAndTheStoreAgree) {
    std::set<std::string> listed = ListedSprites();
    // With an empty list the loop below would pass without checking anything.
    ASSERT_FALSE(listed.empty());
    for (const std::string& path : listed) EXPECT_TRUE(SpriteExists(path)) << "listed but not built: " << path;
    std::filesystem::path root = ResourcesRoot() / "Art" / "UI";
    ASSERT_TRUE(std::filesystem::is_directory(root));
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.path().extension() != ".png") continue;
        // Brings a file to the form the list uses: relative to the resource root, no extension,
        // forward slashes on every platform. The popup panel's file becomes
        // "Art/UI/Popup/popup_panel".
        std::string path = std::filesystem::relative(entry.path(), ResourcesRoot()).replace_extension().generic_string();
        EXPECT_TRUE(listed.count(path)) << "built but not listed in UI-ART.md: " << path;
    }
}

TEST(ArtUi, BraceListsExpandToEveryCombination) {
    // The first group varies slowest, and an empty option keeps the text around it. The order
    // matters here because vectors are compared element by element.
    EXPECT_EQ(ExpandBraces("a{b,c}d{,_e}"), (std::vector<std::string>{"abd", "abd_e", "acd", "acd_e"}));
    EXPECT_EQ(ExpandBraces("plain"), std::vector<std::string>{"plain"});
}

struct Rgba {
    int r, g, b, a;
};

// Coordinates count stored pixels from the top left, without the frame offset, and are not
// range-checked, so callers must know the size first. At (80, 14) in a picture 160 wide the offset
// is (14 * 160 + 80) * 4 = 9280 bytes.
Rgba PixelAt(const Picture& pPicture, int pX, int pY) {
    const uint8_t* p = &pPicture.rgba[(size_t(pY) * size_t(pPicture.width) + size_t(pX)) * 4];
    return {p[0], p[1], p[2], p[3]};
}

std::optional<Picture> Sprite(const std::string& pPath) { return ReadPicture(ResourcesRoot() / (pPath + ".png")); }

// Near the disc's top edge, clear of the glyph: white when closed, the accent when open.
TEST(ArtUi, OpenCategoryIconsShowTheAccentDiscAndClosedOnesAWhiteDisc) {
    std::filesystem::path folder = ResourcesRoot() / "Art" / "UI" / "Categories";
    int pairs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::string stem = entry.path().stem().string();
        const std::string suffix = "_unselected";
        // Only the closed half of a pair starts a check, so each pair is counted once. The length
        // test comes first because the subtraction in compare would wrap for a shorter name, and
        // it also skips a name that is nothing but the suffix.
        if (stem.size() <= suffix.size() || stem.compare(stem.size() - suffix.size(), suffix.size(), suffix) != 0) continue;
        std::string base = "Art/UI/Categories/" + stem.substr(0, stem.size() - suffix.size());
        SCOPED_TRACE(base);
        auto closed = Sprite(base + "_unselected");
        auto open = Sprite(base + "_selected");
        ASSERT_TRUE(closed && open);
        // The fixed pixel positions below rely on this size, so a mismatch has to stop the test
        // before any pixel is read.
        ASSERT_EQ(closed->width, 160);
        ASSERT_EQ(closed->height, 160);
        ASSERT_EQ(open->width, 160);
        Rgba white = PixelAt(*closed, 80, 14), accent = PixelAt(*open, 80, 14);
        EXPECT_GE(std::min({white.r, white.g, white.b}), 250);
        EXPECT_EQ(white.a, 255);
        EXPECT_NEAR(accent.r, 0xFF, 2);
        EXPECT_NEAR(accent.g, 0x7A, 2);
        EXPECT_NEAR(accent.b, 0x6B, 2);
        // The glyph is there in both states: ink on white, white on the accent.
        bool ink = false, whiteGlyph = false;
        // The scan leaves out a border of 24 pixels on each side (24 to 135 of 0 to 159). One
        // matching pixel anywhere inside is enough for each flag.
        for (int y = 24; y < 136; ++y)
            for (int x = 24; x < 136; ++x) {
                Rgba c = PixelAt(*closed, x, y), o = PixelAt(*open, x, y);
                ink |= c.r < 80 && c.a == 255;
                whiteGlyph |= o.r > 250 && o.g > 250 && o.b > 250;
            }
        EXPECT_TRUE(ink && whiteGlyph);
        ++pairs;
    }
    // Fails when the folder holds no closed icons, where the loop would have checked nothing.
    EXPECT_GT(pairs, 0);
}

// The app tints these by multiplying: any colour in them would shift every tint.
TEST(ArtUi, SpritesTheAppTintsAreWhite) {
    for (const char* path : {"Art/UI/Colors/swatch", "Art/UI/Colors/skin_swatch"}) {
        SCOPED_TRACE(path);
        auto picture = Sprite(path);
        ASSERT_TRUE(picture);
        int visible = 0;
        for (int y = 0; y < picture->height; ++y)
            for (int x = 0; x < picture->width; ++x) {
                Rgba p = PixelAt(*picture, x, y);
                // Colour under zero alpha is never seen, so it may hold any value.
                if (p.a == 0) continue;
                ++visible;
                // ASSERT ends the test at the first coloured pixel instead of reporting thousands
                // of them.
                ASSERT_TRUE(p.r == 255 && p.g == 255 && p.b == 255) << x << "," << y;
            }
        // A fully transparent picture would pass the colour check, so more than a third of the
        // area has to be visible.
        EXPECT_GT(visible, picture->width * picture->height / 3);
    }
}

// Layouts size these elements from the sprite, so their sizes are part of the contract.
TEST(ArtUi, FeatureButtonPartsHaveTheirDocumentedSizes) {
    struct Size { const char* path; int width, height; };
    const Size table[] = {
        {"Art/UI/Highlights/highlight_four", 400, 200}, {"Art/UI/Highlights/highlight_six", 260, 260},
        {"Art/UI/Highlights/highlight_eight", 200, 200}, {"Art/UI/Checks/check_one", 72, 72},
        {"Art/UI/Arrows/arrow_left", 120, 160}, {"Art/UI/Buttons/plus", 240, 240},
        {"Art/UI/Buttons/home_button", 160, 160}, {"Art/UI/Icons/home", 120, 120},
        {"Art/UI/Popup/popup_panel", 920, 640}, {"Art/UI/Rate/rate_first", 720, 440},
    };
    for (const Size& size : table) {
        auto picture = Sprite(size.path);
        ASSERT_TRUE(picture) << size.path;
        EXPECT_EQ(picture->width, size.width) << size.path;
        EXPECT_EQ(picture->height, size.height) << size.path;
        // A trimmed sprite stores only its painted rectangle, so its width and height would not be
        // the full size that the table names.
        EXPECT_FALSE(picture->hasFrame) << size.path << " is trimmed";
    }
}

// The gender window's pictures are the template dolls themselves: each shows its doll's own
// background at the corner and a doll in the middle.
TEST(ArtUi, GenderPortraitsShowTheTemplateDolls) {
    for (const Asset& doll : LoadFolder("Dolls/Templates")) {
        SCOPED_TRACE(doll.path);
        // The value 1 selects the male portrait, and any other value the female one.
        std::string gender = doll.data.at("_dollGender").get<int>() == 1 ? "male" : "female";
        auto portrait = Sprite("Art/UI/Gender/" + gender + "_template");
        ASSERT_TRUE(portrait);
        ASSERT_EQ(portrait->width, 480);
        ASSERT_EQ(portrait->height, 480);
        std::string backgroundAsset = doll.data.at("_background").get<std::string>();
        // Keeps the part after the last slash. Without a slash, rfind gives npos, adding 1 wraps
        // to 0, and the whole string is kept.
        std::string name = backgroundAsset.substr(backgroundAsset.rfind('/') + 1);
        auto background = Sprite("Art/Backgrounds/" + name + "_bg");
        ASSERT_TRUE(background);
        Rgba corner = PixelAt(*portrait, 3, 3), expected = PixelAt(*background, 7, 7);
        EXPECT_NEAR(corner.r, expected.r, 4);
        EXPECT_NEAR(corner.g, expected.g, 4);
        EXPECT_NEAR(corner.b, expected.b, 4);
        Rgba face = PixelAt(*portrait, 240, 200);
        // The differences of the three channels are added up. The corner may differ from the
        // background by 4 per channel, 12 in all, so a sum above 40 cannot be mere background.
        EXPECT_GT(std::abs(face.r - expected.r) + std::abs(face.g - expected.g) + std::abs(face.b - expected.b), 40);
    }
}

}  // namespace
}  // namespace figurio::arttest

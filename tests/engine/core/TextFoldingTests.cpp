#include "engine/core/TextFolding.h"

#include <gtest/gtest.h>

#include <glib.h>

#include <string>

namespace engine {
namespace {

// What a search finds: the name on the card, what is typed, and whether the card stays.
TEST(TextFoldingTest, SearchFoldsCaseAccentsAndWidthInEveryScript) {
    const struct {
        const char* name;
        const char* query;
        bool found;
    } cases[] = {
        {"Zoe", "zoë", true},
        {"Zoë", "ZOE", true},
        {"émile", "ÉMILE", true},
        {"Emile", "émile", true},
        // The same letter written composed and as a letter and a combining accent.
        {"Ren\xC3\xA9", "rene\xCC\x81", true},
        {"Straße", "STRASSE", true},
        {"ΣΟΦΙΑ", "σοφία", true},
        {"Οδυσσέας", "ΟΔΥΣΣΕΑΣ", true},
        {"Алёна", "АЛЕНА", true},
        {"Йоко", "иоко", true},
        {"Ｍａｙａ", "maya", true},
        {"ﬁona", "FI", true},
        {"Łucja", "lucja", false},  // a letter of its own, not an accented one
        {"さくら", "さく", true},
        // The voicing mark makes another kana; it is no accent.
        {"ガク", "カク", false},
        {"ｶﾞｸ", "ガク", true},
        {"Maya", "  ay ", true},
        {"Maya", "", true},
        {"Maya", "Mia", false},
        {"Mia", "Maya", false},
        {"", "a", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " / " + c.query);
        EXPECT_EQ(TextFolding::Matches(c.name, c.query), c.found);
    }
}

TEST(TextFoldingTest, BrokenTextIsRepairedNotRefused) {
    const std::string broken = "Ma\xFFya";
    const std::string folded = TextFolding::Fold(broken);
    EXPECT_TRUE(g_utf8_validate(folded.c_str(), static_cast<gssize>(folded.size()), nullptr));
    EXPECT_TRUE(TextFolding::Matches(broken, "MA"));
    EXPECT_TRUE(TextFolding::Matches(broken, "ya"));
    EXPECT_EQ(TextFolding::Fold("Zoë"), "zoe");
}

}  // namespace
}  // namespace engine

/*
 * Checks generated GUIDs for their version 4 layout, for repeats and for the spread of their
 * digits, and checks the strict text test that the generated ones must also pass.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/platform/Guid.h"

namespace engine {
namespace {

// Expects a lower-case hex digit: 'b' gives 98 - 97 + 10 = 11, while an upper-case letter would
// give a negative number.
int HexValue(char pDigit) { return pDigit <= '9' ? pDigit - '0' : pDigit - 'a' + 10; }

TEST(GuidTests, NewGuidIsVersion4InTheLowerCaseHyphenatedForm) {
    for (int i = 0; i < 200; ++i) {
        const std::string guid = Guid::NewGuid();
        // The length comes first so that the fixed indexes below are in range.
        ASSERT_EQ(guid.size(), 36u);
        ASSERT_TRUE(Guid::IsWellFormed(guid)) << guid;
        EXPECT_EQ(guid[14], '4') << guid;
        // The two high bits of this digit must be 10, which allows 8, 9, a and b: for b, 1011 &
        // 1100 is 1000.
        EXPECT_EQ(HexValue(guid[19]) & 0xC, 0x8) << guid;
    }
}

TEST(GuidTests, NewGuidsDoNotRepeatAndUseEveryDigit) {
    std::set<std::string> seen;
    std::set<char> digits;
    for (int i = 0; i < 2000; ++i) {
        const std::string guid = Guid::NewGuid();
        EXPECT_TRUE(seen.insert(guid).second) << "repeated " << guid;
        for (size_t k = 0; k < guid.size(); ++k) {
            // These two places hold the version and variant digits, which are not fully random and
            // would hide a gap in the others.
            if (k != 14 && k != 19) {
                digits.insert(guid[k]);
            }
        }
    }
    digits.erase('-');
    EXPECT_EQ(digits, (std::set<char>{'0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'a',
                                      'b', 'c', 'd', 'e', 'f'}));
}

TEST(GuidTests, IsWellFormedChecksLengthHyphensAndCase) {
    struct Case {
        const char* text;
        bool wellFormed;
    };
    const Case cases[] = {
        {"0f8fad5b-d9cb-469f-a165-70867728950e", true},
        {"00000000-0000-0000-0000-000000000000", true},
        {"0F8FAD5B-D9CB-469F-A165-70867728950E", false},
        {"0f8fad5bd9cb469fa16570867728950e", false},
        {"0f8fad5b-d9cb-469f-a165-70867728950", false},
        {"0f8fad5b-d9cb-469f-a165-70867728950e0", false},
        {"0f8fad5b_d9cb-469f-a165-70867728950e", false},
        {"0f8fad5b-d9cb-469f-a165-70867728950g", false},
        {"{f8fad5b-d9cb-469f-a165-70867728950e}", false},
        {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Guid::IsWellFormed(c.text), c.wellFormed) << c.text;
    }
}

}  // namespace
}  // namespace engine

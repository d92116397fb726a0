#include <gtest/gtest.h>

#include "background_and_moles/MolesManager.h"

namespace figurio {
namespace {

TEST(MolesManagerShade, FollowsTheFirstNumberInTheSkinsName) {
    struct Case {
        const char* skin;
        Mole::MoleType shade;
    };
    const Case cases[] = {
        {"skin_001", Mole::MoleType::Light},       {"skin_002", Mole::MoleType::Light},
        {"skin_003", Mole::MoleType::Medium},      {"male_skin_010", Mole::MoleType::Medium},
        {"skin_012", Mole::MoleType::Medium},      {"skin_013", Mole::MoleType::Dark},
        {"skin_0", Mole::MoleType::Light},         {"13_tone_2", Mole::MoleType::Dark},
        // Only the first run of digits counts, not every digit of the name.
        {"skin_2_tone_40", Mole::MoleType::Light}, {"F1", Mole::MoleType::Light},
        // A name without a number is medium; a huge number is still a number (dark).
        {"plain", Mole::MoleType::Medium},         {"", Mole::MoleType::Medium},
        {"skin_99999999999999999999999", Mole::MoleType::Dark},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MolesManager::ShadeOfSkin(c.skin), c.shade) << c.skin;
    }
}

}  // namespace
}  // namespace figurio

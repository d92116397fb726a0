/*
 * Runs DesktopSettings against a private D-Bus session bus whose settings portal is played by
 * FakeSettingsPortal. The tests start a portal with a table of values, connect, and compare
 * Current() with the expected appearance. Later changes travel from the portal over the bus and
 * show up only when Poll() is called, so the tests poll against a deadline. The portal has to be
 * ready before Connect, because a reader that finds no name owner reports no portal. The last test
 * covers the defaults that hold when the portal or the bus is absent.
 */
#include "engine/platform/DesktopSettings.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/platform/FakeSettingsPortal.h"
#include "engine/platform/PrivateSessionBus.h"
#include "engine/platform/ScopedEnvironment.h"
#include "engine/platform/XvfbServer.h"

namespace engine {
namespace {

using Scheme = DesktopSettings::ColorScheme;
using testing::FakeSettingsPortal;

constexpr const char* APPEARANCE = "org.freedesktop.appearance";
constexpr const char* GNOME = "org.gnome.desktop.interface";

class DesktopSettingsTest : public ::testing::Test {
protected:
    // The skip returns from SetUp and keeps the test body from running. The bus is a fixture
    // member, so it has already been constructed by the time this check is made.
    void SetUp() override {
        if (!testing::ProgramExists("dbus-daemon")) {
            GTEST_SKIP() << "dbus-daemon is not installed (scripts/install-deps.sh installs it)";
        }
        ASSERT_FALSE(bus.Address().empty());
    }

    // Polls until the appearance changes or a second passes.
    static bool PollForChange(DesktopSettings& pSettings) {
        // The signal arrives asynchronously from the portal's thread, so a single Poll() right
        // after a change could come too early. The monotonic clock keeps a system time adjustment
        // from stretching or cutting the wait.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
        while (std::chrono::steady_clock::now() < deadline) {
            if (pSettings.Poll()) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }

    testing::PrivateSessionBus bus;
};

TEST_F(DesktopSettingsTest, ReadsTheSchemeAndMotionThePortalPublishes) {
    struct Case {
        const char* name;
        FakeSettingsPortal::Values values;
        bool onlyOldRead;
        DesktopSettings::Appearance expected;
    };
    // The enable-animations case is inverted: GNOME's "false" means reduced motion is true. In the
    // last case 7 is outside the known schemes and 'yes' is a string, and both fall back to the
    // default instead of failing the connection.
    const Case cases[] = {
        {"dark, reduced", {{{APPEARANCE, "color-scheme"}, "uint32 1"}, {{APPEARANCE, "reduced-motion"}, "uint32 1"}},
         false, {Scheme::Dark, true}},
        {"light, full motion", {{{APPEARANCE, "color-scheme"}, "uint32 2"}, {{APPEARANCE, "reduced-motion"}, "uint32 0"}},
         false, {Scheme::Light, false}},
        {"an old portal with only Read", {{{APPEARANCE, "color-scheme"}, "uint32 1"}}, true, {Scheme::Dark, false}},
        {"no reduced-motion key: GNOME's animations switch", {{{GNOME, "enable-animations"}, "false"}}, false,
         {Scheme::NoPreference, true}},
        {"a value of the wrong type or out of range is no preference",
         {{{APPEARANCE, "color-scheme"}, "uint32 7"}, {{APPEARANCE, "reduced-motion"}, "'yes'"}}, false,
         {Scheme::NoPreference, false}},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // Each case has its own portal on the shared bus. It is destroyed at the end of the pass,
        // after the settings object, which frees the bus name for the next portal to claim.
        FakeSettingsPortal portal(bus.Address(), testCase.values, testCase.onlyOldRead);
        ASSERT_TRUE(portal.IsReady());
        const auto settings = DesktopSettings::Connect(bus.Address());
        EXPECT_TRUE(settings->HasPortal());
        EXPECT_EQ(settings->Current(), testCase.expected);
    }
}

TEST_F(DesktopSettingsTest, FollowsTheUsersChangesWhileRunning) {
    FakeSettingsPortal portal(bus.Address(), {{{APPEARANCE, "color-scheme"}, "uint32 2"}});
    ASSERT_TRUE(portal.IsReady());
    const auto settings = DesktopSettings::Connect(bus.Address());
    EXPECT_EQ(settings->Current().colorScheme, Scheme::Light);
    EXPECT_FALSE(settings->Poll()) << "nothing changed yet";

    portal.Change(APPEARANCE, "color-scheme", "uint32 1");
    ASSERT_TRUE(PollForChange(*settings));
    EXPECT_EQ(settings->Current().colorScheme, Scheme::Dark);
    portal.Change(APPEARANCE, "reduced-motion", "uint32 1");
    ASSERT_TRUE(PollForChange(*settings));
    // The motion change must leave the scheme alone: Dark from the previous change is still
    // expected here.
    EXPECT_EQ(settings->Current(), (DesktopSettings::Appearance{Scheme::Dark, true}));
    // Another namespace's change is not an appearance change.
    portal.Change("org.example.other", "anything", "uint32 1");
    // When it passes, this check takes the full second, since PollForChange gives up only at its
    // deadline.
    EXPECT_FALSE(PollForChange(*settings));
}

TEST_F(DesktopSettingsTest, WithoutAPortalOrABusTheDefaultsHold) {
    // The bus is running but nobody owns the portal's name. Connect must still return an object
    // that can be used.
    const auto noPortal = DesktopSettings::Connect(bus.Address());
    EXPECT_FALSE(noPortal->HasPortal());
    EXPECT_EQ(noPortal->Current(), DesktopSettings::Appearance{});
    EXPECT_FALSE(noPortal->Poll());

    testing::ScopedEnvironment environment;
    environment.Set("DBUS_SESSION_BUS_ADDRESS", nullptr);
    const auto noBus = DesktopSettings::Connect();
    EXPECT_FALSE(noBus->HasPortal());
    EXPECT_EQ(noBus->Current(), DesktopSettings::Appearance{});
    const auto badAddress = DesktopSettings::Connect("unix:path=/nonexistent/figurio-bus");
    EXPECT_FALSE(badAddress->HasPortal());
}

}  // namespace
}  // namespace engine

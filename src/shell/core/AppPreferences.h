#pragma once

#include <string>
#include <string_view>

namespace figurio {

// Every key the app keeps in the preference store, with its type and default. Keys are
// case-sensitive and written exactly so: existing installations have them in their files.
class AppPreferences {
public:
    // Strings: "true" once the tutorial has been shown.
    static constexpr std::string_view DONE_FULL_TUTORIAL = "DoneFullTutorial";
    static constexpr std::string_view DONE_COLOR_TUTORIAL = "DoneColorTutorial";
    // Integers, 0 when absent.
    static constexpr std::string_view DONE_BACKGROUND_TUTORIAL = "DoneBackgroundTutorial";
    static constexpr std::string_view DONE_SAVE = "DoneSave";
    static constexpr std::string_view DONE_SHARE = "DoneShare";
    static constexpr std::string_view FIRST_TIME_RATE = "FirstTimeRate";
    static constexpr std::string_view SHOW_RATE_SCREEN = "ShowRateScreen";
    static constexpr std::string_view TIMES_OPENED_APP = "TimesOpenedApp";
    static constexpr std::string_view DOLL_DOWNLOAD_COUNTER = "DollDownloadCounter";
    // The home list's order (DollListOrder::Kind).
    static constexpr std::string_view DOLL_LIST_ORDER = "DollListOrder";
    // The bundle version keys are the bundle type followed by this text (its spelling is the
    // stored one).
    static constexpr std::string_view BUNDLE_VERSION_SUFFIX = "SuccesfullyDownloadedVersion";
    static constexpr int NO_BUNDLE_VERSION = -1;
    static constexpr std::string_view TUTORIAL_DONE_VALUE = "true";

    static std::string BundleVersionKey(std::string_view pBundleType);

    // Typed access to the shared store.
    static bool DoneFullTutorial();
    static void SetDoneFullTutorial();
    static bool DoneColorTutorial();
    static void SetDoneColorTutorial();
    static int GetInt(std::string_view pKey);
    static void SetInt(std::string_view pKey, int pValue);
    // The stored version of a bundle type, NO_BUNDLE_VERSION when none was stored.
    static int BundleVersion(std::string_view pBundleType);
    static void SetBundleVersion(std::string_view pBundleType, int pVersion);
};

}  // namespace figurio

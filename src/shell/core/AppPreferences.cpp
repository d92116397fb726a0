/*
 * Maps the app's named preferences onto the one shared preference store. No value is held here, so
 * each read goes to the store and each write goes straight into it. Tutorial flags are kept as
 * text, the other values as integers.
 */
#include "shell/core/AppPreferences.h"

#include "engine/resources/PreferenceStore.h"

namespace figurio {

// A bundle type of "hats" gives the key "hatsSuccesfullyDownloadedVersion"; reads and writes both
// build it here, so they cannot drift apart.
std::string AppPreferences::BundleVersionKey(std::string_view pBundleType) {
    return std::string(pBundleType) + std::string(BUNDLE_VERSION_SUFFIX);
}

// Only the exact text "true" counts as done; "True" or "1" does not.
bool AppPreferences::DoneFullTutorial() {
    return engine::PreferenceStore::Shared().GetString(DONE_FULL_TUTORIAL) == TUTORIAL_DONE_VALUE;
}

void AppPreferences::SetDoneFullTutorial() {
    engine::PreferenceStore::Shared().SetString(DONE_FULL_TUTORIAL, TUTORIAL_DONE_VALUE);
}

bool AppPreferences::DoneColorTutorial() {
    return engine::PreferenceStore::Shared().GetString(DONE_COLOR_TUTORIAL) == TUTORIAL_DONE_VALUE;
}

void AppPreferences::SetDoneColorTutorial() {
    engine::PreferenceStore::Shared().SetString(DONE_COLOR_TUTORIAL, TUTORIAL_DONE_VALUE);
}

int AppPreferences::GetInt(std::string_view pKey) { return engine::PreferenceStore::Shared().GetInt(pKey); }

void AppPreferences::SetInt(std::string_view pKey, int pValue) { engine::PreferenceStore::Shared().SetInt(pKey, pValue); }

// The explicit default of -1 keeps "none stored" distinct from a stored version 0.
int AppPreferences::BundleVersion(std::string_view pBundleType) {
    return engine::PreferenceStore::Shared().GetInt(BundleVersionKey(pBundleType), NO_BUNDLE_VERSION);
}

void AppPreferences::SetBundleVersion(std::string_view pBundleType, int pVersion) {
    engine::PreferenceStore::Shared().SetInt(BundleVersionKey(pBundleType), pVersion);
}

}  // namespace figurio

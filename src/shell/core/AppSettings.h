#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/Result.h"

namespace figurio {

// The app's settings: addresses it opens or downloads from and the frame-time display. The
// defaults ship in the read-only data folder (settings.json); a file of the same form in the
// user's config folder overrides them member by member. Unknown members are ignored, so an
// override written for a later version still loads.
class AppSettings {
public:
    static constexpr std::string_view FILE_NAME = "settings.json";
    // Settings files are a few hundred bytes; anything far larger is not one.
    static constexpr size_t MAX_FILE_BYTES = 64 * 1024;

    const std::string& ContentServerBaseUrl() const { return _contentServerBaseUrl; }
    void SetContentServerBaseUrl(std::string pValue) { _contentServerBaseUrl = std::move(pValue); }
    const std::string& StorePageUrl() const { return _storePageUrl; }
    void SetStorePageUrl(std::string pValue) { _storePageUrl = std::move(pValue); }
    const std::string& YoutubeUrl() const { return _youtubeUrl; }
    void SetYoutubeUrl(std::string pValue) { _youtubeUrl = std::move(pValue); }
    const std::string& InstagramUrl() const { return _instagramUrl; }
    void SetInstagramUrl(std::string pValue) { _instagramUrl = std::move(pValue); }
    const std::string& KorvelUrl() const { return _korvelUrl; }
    void SetKorvelUrl(std::string pValue) { _korvelUrl = std::move(pValue); }
    bool ShowFps() const { return _showFps; }
    void SetShowFps(bool pValue) { _showFps = pValue; }

    // The settings the app runs with: loaded from the two files on first use.
    static const AppSettings& Current();
    // Replaces the current settings (tests, the command line).
    static void SetCurrent(AppSettings pSettings);
    // Forgets the current settings, so the next Current() reads the files again.
    static void ResetCurrent();

    // The shipped defaults, then the override when the file exists. A defaults file that is
    // missing or malformed, or an override that is malformed, is logged as an error and left
    // out; the result is never a failure.
    static AppSettings Load(const std::filesystem::path& pDefaultsFile, const std::filesystem::path& pOverrideFile);
    // <assets root>/settings.json and <config folder>/settings.json.
    static std::filesystem::path DefaultsFile();
    static std::filesystem::path OverrideFile();

    // Applies the members present in a settings text over these settings; on failure nothing
    // changes.
    engine::Status ApplyText(std::string_view pText);

    template <class V>
    void VisitFields(V& v) {
        v("contentServerBaseUrl", _contentServerBaseUrl);
        v("storePageUrl", _storePageUrl);
        v("youtubeUrl", _youtubeUrl);
        v("instagramUrl", _instagramUrl);
        v("korvelUrl", _korvelUrl);
        v("showFps", _showFps);
    }

private:
    std::string _contentServerBaseUrl;
    std::string _storePageUrl;
    std::string _youtubeUrl;
    std::string _instagramUrl;
    std::string _korvelUrl;
    bool _showFps = false;
};

}  // namespace figurio

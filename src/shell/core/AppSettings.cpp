#include "shell/core/AppSettings.h"

#include <memory>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/DataFolders.h"
#include "engine/platform/Files.h"
#include "engine/resources/Json.h"

namespace figurio {
namespace {

std::unique_ptr<AppSettings>& CurrentSlot() {
    static std::unique_ptr<AppSettings> current;
    return current;
}

// The settings of one file over pSettings; a failure names the file and leaves pSettings be.
void ApplyFile(AppSettings& pSettings, const std::filesystem::path& pFile, bool pMustExist) {
    std::error_code error;
    if (!std::filesystem::exists(pFile, error)) {
        if (pMustExist) {
            engine::LogError("Settings file " + pFile.string() + " is missing; built-in values are used");
        }
        return;
    }
    auto text = engine::Files::ReadAll(pFile, AppSettings::MAX_FILE_BYTES);
    if (text.IsError()) {
        engine::LogError("Settings file " + pFile.string() + " not read: " + text.GetError().message);
        return;
    }
    const engine::Status applied = pSettings.ApplyText(*text);
    if (applied.IsError()) {
        engine::LogError("Settings file " + pFile.string() + " ignored: " + applied.GetError().message);
        return;
    }
    engine::Log("Settings read from " + pFile.string());
}

}  // namespace

engine::Status AppSettings::ApplyText(std::string_view pText) {
    // The reader fills a copy and assigns it only on success.
    return engine::Json::DeserializeInto(pText, *this);
}

AppSettings AppSettings::Load(const std::filesystem::path& pDefaultsFile, const std::filesystem::path& pOverrideFile) {
    AppSettings settings;
    ApplyFile(settings, pDefaultsFile, true);
    // An override that is broken falls back to the defaults as a whole, not to a mix.
    ApplyFile(settings, pOverrideFile, false);
    return settings;
}

std::filesystem::path AppSettings::DefaultsFile() { return engine::DataFolders::AssetsRoot() / FILE_NAME; }

std::filesystem::path AppSettings::OverrideFile() { return engine::DataFolders::ConfigFolder() / FILE_NAME; }

const AppSettings& AppSettings::Current() {
    std::unique_ptr<AppSettings>& slot = CurrentSlot();
    if (!slot) {
        slot = std::make_unique<AppSettings>(Load(DefaultsFile(), OverrideFile()));
    }
    return *slot;
}

void AppSettings::SetCurrent(AppSettings pSettings) { CurrentSlot() = std::make_unique<AppSettings>(std::move(pSettings)); }

void AppSettings::ResetCurrent() { CurrentSlot().reset(); }

}  // namespace figurio

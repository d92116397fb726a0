#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "data/Doll.h"
#include "data/FileManager.h"
#include "data/RecordTimes.h"
#include "engine/core/BackgroundTasks.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Gallery.h"
#include "engine/platform/ShareTargets.h"
#include "engine/platform/UrlOpener.h"
#include "engine/render/PngEncoder.h"
#include "shell/core/AppSettings.h"
#include "shell/core/ShellTestApp.h"
#include "shell/home/DollAvatarButtonLoaded.h"
#include "shell/home/DollListManager.h"
#include "shell/home/DollListPopulator.h"
#include "shell/home/HomeScenes.h"
#include "shell/saved/ShareSheet.h"

namespace figurio::testing {

// The app on a headless harness with everything the home screen reaches outside the process
// pointed into the test's own folder: records and pictures, the pictures folder the gallery
// writes to, the URL opener (a stand-in that writes the address it was given to a file) and
// the share sheet's targets and runner (fakes that record what they were asked).
class HomeTestApp {
public:
    // Called on the list scene right after it is built, before any of its objects awake.
    using SceneHook = std::function<void(engine::Scene&)>;

    explicit HomeTestApp(int pWidth = 1080, int pHeight = 1920) : _app(pWidth, pHeight) {
        engine::Gallery::SetPicturesFolder(_app.Data().Path() / "Pictures");
        const std::filesystem::path opener = _app.Data().Path() / "opener";
        _app.Data().Write("opener", "#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"" + UrlLog().string() + "\"\n");
        ::chmod(opener.c_str(), 0755);
        engine::UrlOpener::SetProgram(opener.string());
        ShareSheet::SetTargetsProvider([this] { return shareTargets; });
        engine::ShareTargets::SetRunner([this](const engine::ShareCommand& pCommand) {
            sharedCommands.push_back(pCommand);
            return engine::Status{};
        });
        AppSettings settings;
        settings.SetStorePageUrl("https://store.example/figurio");
        settings.SetYoutubeUrl("https://video.example/korvel");
        settings.SetInstagramUrl("https://photo.example/korvel");
        settings.SetKorvelUrl("https://korvel.example");
        AppSettings::SetCurrent(settings);
        engine::SceneManager::RegisterScene("DollList", [this](engine::Scene& pScene) {
            HomeScenes::BuildDollList(pScene);
            if (sceneHook) {
                sceneHook(pScene);
            }
        });
    }
    ~HomeTestApp() {
        engine::Gallery::SetPicturesFolder({});
        engine::UrlOpener::SetProgram("");
        ShareSheet::SetTargetsProvider({});
        engine::ShareTargets::SetRunner({});
        AppSettings::ResetCurrent();
    }

    engine::UiHarness& Ui() { return _app.Ui(); }
    const engine::testing::TempFolder& Data() const { return _app.Data(); }
    bool Enter(std::string_view pScene) { return _app.Enter(pScene); }
    static std::string ActiveScene() { return ShellTestApp::ActiveScene(); }

    // Enters the list and runs frames until every record has its button and the cards in view
    // show their pictures.
    bool OpenList(size_t pExpectedButtons) { return Enter("DollList") && WaitForList(pExpectedButtons); }
    // Runs frames until the list holds the buttons and the view its pictures. The pictures come
    // from worker threads: between frames it waits for them, so the next frame has them.
    bool WaitForList(size_t pExpectedButtons) {
        for (int frame = 0; frame < 40 + static_cast<int>(pExpectedButtons) * 2; ++frame) {
            Ui().RunFrame();
            DollListPopulator* populator = Populator();
            if (populator && populator->IsFilled() && populator->ButtonObjects().size() >= pExpectedButtons &&
                populator->IsViewShown()) {
                return true;
            }
            engine::BackgroundTasks::Shared().WaitUntilIdle();
        }
        return false;
    }

    static DollListManager* Manager() { return engine::FindObjectOfType<DollListManager>(true); }
    static DollListPopulator* Populator() { return engine::FindObjectOfType<DollListPopulator>(true); }
    // The active saved-doll buttons in list order.
    static std::vector<DollAvatarButtonLoaded*> ShownButtons() {
        std::vector<DollAvatarButtonLoaded*> buttons;
        engine::GameObject& list = Populator()->ButtonsContainer()->GetGameObject();
        for (size_t i = 1; i < list.ChildCount(); ++i) {
            if (list.GetChild(i)->ActiveSelf()) {
                buttons.push_back(list.GetChild(i)->GetComponent<DollAvatarButtonLoaded>());
            }
        }
        return buttons;
    }

    // A record with a picture of that size (none when 0) written the way the editor saves;
    // each one dated a minute after the one before, so the listing order is certain.
    Doll SaveDoll(const std::string& pId, const std::string& pName, int pPictureSide = 1080, int pPictureHeight = 0) {
        Doll doll;
        doll.SetId(pId);
        doll.SetDollName(pName);
        if (pPictureSide > 0) {
            const std::string picture = FileManager::PicturePath(pId);
            std::filesystem::create_directories(std::filesystem::path(picture).parent_path());
            engine::Texture texture(pPictureSide, pPictureHeight > 0 ? pPictureHeight : pPictureSide);
            for (int y = 0; y < texture.Height(); ++y) {
                for (int x = 0; x < texture.Width(); ++x) {
                    texture.SetPixel(x, y, {static_cast<uint8_t>(x * 255 / texture.Width()), 120, 200, 255});
                }
            }
            EXPECT_TRUE(engine::PngEncoder::EncodeFile(picture, texture).IsOk());
            doll.SetPicture(picture);
        }
        EXPECT_TRUE(FileManager::Instance()->SaveDoll(doll).IsOk());
        DateRecord(FileManager::DollDataFolder() / FileManager::RecordFileName(pId), 1000 - _saved++);
        return doll;
    }

    std::filesystem::path UrlLog() const { return _app.Data().Path() / "opened-urls.txt"; }
    // The addresses the stand-in opener was given, waiting until pCount arrived.
    std::vector<std::string> OpenedUrls(size_t pCount) const {
        std::vector<std::string> lines;
        for (int i = 0; i < 500; ++i) {
            lines.clear();
            if (std::filesystem::exists(UrlLog())) {
                std::istringstream in(engine::testing::TempFolder::Read(UrlLog()));
                for (std::string line; std::getline(in, line);) {
                    lines.push_back(line);
                }
            }
            if (lines.size() >= pCount) {
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return lines;
    }

    // Clicks the centre of an object's rect.
    void Click(const engine::GameObject& pObject) { Ui().Click(pObject.Transform().RectInCanvas().Center()); }

    std::vector<engine::ShareTarget> shareTargets;
    std::vector<engine::ShareCommand> sharedCommands;
    SceneHook sceneHook;

private:
    ShellTestApp _app;
    int _saved = 0;
};

}  // namespace figurio::testing

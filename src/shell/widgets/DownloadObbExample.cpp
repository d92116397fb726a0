/*
 * Shows the state of the expansion files as one or two text lines and an optional fetch button.
 * Awake builds the child objects once, hidden, and LateUpdate calls Refresh every frame. Refresh
 * turns the stored downloader report into a Screen through Describe, which touches no interface
 * objects, and then copies that onto the children. A downloader set later therefore appears at the
 * next refresh without further calls.
 */
#include "shell/widgets/DownloadObbExample.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "shell/widgets/GuiRect.h"

namespace figurio {
namespace {

constexpr float LABEL_FONT_PIXELS = 16;

// With folder "/obb", "/obb/main.obb" becomes "/main.obb". A path outside the folder is kept
// whole.
std::string WithoutPrefix(const std::string& pPath, const std::string& pFolder) {
    return pPath.starts_with(pFolder) ? pPath.substr(pFolder.size()) : pPath;
}

}  // namespace

DownloadObbExample::Downloader DownloadObbExample::PlatformDownloader() { return {}; }

// The checks run from the broadest obstacle down, and each early return leaves one label and no
// button. The folder is dereferenced only after its check. For folder "/obb", main path
// "/obb/main.obb" and no patch, the labels are "Main = .../main.obb" and "Patch = ... NOT
// AVAILABLE", and the button is offered because one file is missing.
DownloadObbExample::Screen DownloadObbExample::Describe(const Downloader& pDownloader) {
    Screen screen;
    if (!pDownloader.runningOnDevice) {
        screen.labels = {ONLY_ON_DEVICE_TEXT};
        return screen;
    }
    if (!pDownloader.expansionFolder) {
        screen.labels = {NO_STORAGE_TEXT};
        return screen;
    }
    const std::string& folder = *pDownloader.expansionFolder;
    const auto line = [&folder](const char* pName, const std::optional<std::string>& pPath) {
        return std::string(pName) + " = ..." + (pPath ? WithoutPrefix(*pPath, folder) : std::string(" NOT AVAILABLE"));
    };
    screen.labels = {line("Main", pDownloader.mainPath), line("Patch", pDownloader.patchPath)};
    screen.fetchButton = !pDownloader.mainPath || !pDownloader.patchPath;
    return screen;
}

// The width is reduced by the left margin, so the label ends at the right edge: on 800 pixels it
// runs from 10 to 800.
engine::Rect DownloadObbExample::LabelRect(int pIndex, int pScreenWidth) {
    return {10, pIndex == 0 ? 10.0f : 25.0f, static_cast<float>(pScreenWidth - 10), 20};
}

void DownloadObbExample::Awake() {
    // Two labels are enough because Describe returns at most two lines. A longer list would lose
    // its extra lines in Refresh, which loops over these objects.
    for (int i = 0; i < 2; ++i) {
        engine::GameObject* label = engine::GameObject::Create("ObbLabel" + std::to_string(i), &GetGameObject());
        engine::Text* text = label->AddComponent<engine::Text>();
        text->SetWrap(false);
        text->SetRaycastTarget(false);
        label->SetActive(false);
        _labels.push_back(text);
    }
    engine::GameObject* fetch = engine::GameObject::Create("FetchButton", &GetGameObject());
    engine::Image* background = fetch->AddComponent<engine::Image>();
    background->SetColor({0.23f, 0.70f, 0.66f, 1});
    engine::Button* button = fetch->AddComponent<engine::Button>();
    button->SetTargetGraphic(background);
    // The downloader is read at the click, not captured here, so a replacement set after Awake is
    // the one that runs. Its fetch may be empty.
    button->OnClick().AddListener([this] {
        engine::Log("Fetching expansion files");
        if (_downloader.fetch) {
            _downloader.fetch();
        }
    });
    engine::GameObject* caption = engine::GameObject::Create("Text", fetch);
    // Anchors at opposite corners with no size delta make the caption fill the button, whatever
    // size Refresh gives it.
    caption->Transform().SetAnchorMin({0, 0});
    caption->Transform().SetAnchorMax({1, 1});
    caption->Transform().SetSizeDelta({0, 0});
    engine::Text* captionText = caption->AddComponent<engine::Text>();
    captionText->SetText(FETCH_TEXT);
    captionText->SetAlignment(engine::TextAnchor::MiddleCenter);
    captionText->SetColor(engine::Color::White());
    captionText->SetRaycastTarget(false);
    fetch->SetActive(false);
    _fetchButton = button;
    Refresh();
}

void DownloadObbExample::LateUpdate() { Refresh(); }

void DownloadObbExample::Refresh() {
    _current = Describe(_downloader);
    const int width = engine::Screen::Width();
    for (size_t i = 0; i < _labels.size(); ++i) {
        engine::Text* text = _labels[i].Get();
        if (!text) {
            continue;
        }
        const bool used = i < _current.labels.size();
        text->GetGameObject().SetActive(used);
        if (used) {
            GuiRect::Place(text->Transform(), LabelRect(static_cast<int>(i), width));
            // The font size is in canvas units, so it is divided by the scale to stay 16 pixels:
            // at scale 2 it is set to 8.
            text->SetFontSize(LABEL_FONT_PIXELS / GuiRect::ScaleOf(text->Transform()));
            text->SetText(_current.labels[i]);
        }
    }
    if (engine::Button* button = _fetchButton.Get()) {
        button->GetGameObject().SetActive(_current.fetchButton);
        GuiRect::Place(button->Transform(), FETCH_BUTTON_RECT);
    }
}

}  // namespace figurio

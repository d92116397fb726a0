#include "shell/home/DollListPopulator.h"

#include <filesystem>
#include <set>
#include <span>

#include "data/FileManager.h"
#include "engine/core/Log.h"
#include "engine/core/PropertyVisitor.h"
#include "engine/platform/Files.h"
#include "engine/render/PngDecoder.h"
#include "shell/home/DollAvatarButtonLoaded.h"
#include "shell/home/DollListManager.h"
#include "shell/home/DollThumbnailCache.h"

namespace figurio {
namespace {

// A doll picture is 1080 x 1080; a file far larger than one is not a doll picture.
constexpr size_t MAX_PICTURE_BYTES = 64u << 20;
constexpr int64_t MAX_PICTURE_PIXELS = int64_t{4096} * 4096;

}  // namespace

void DollListPopulator::Start() { _fill = StartRoutine(FillList()); }

engine::Routine DollListPopulator::FillList() {
    if (!_dollListManager) {
        _dollListManager = engine::FindObjectOfType<DollListManager>(true);
    }
    if (!_fileManager) {
        _fileManager = FileManager::Instance();
    }
    const std::vector<std::string> paths = _fileManager->GetFilePaths();
    if (engine::Button* newButton = _newAvatarButton.Get()) {
        newButton->GetGameObject().SetActive(true);
        newButton->SetInteractable(true);
    }
    if (engine::Image* plus = _plusIcon.Get(); plus && _defaultPlusIcon) {
        plus->SetSprite(_defaultPlusIcon);
    }
    _canCreateDoll = true;
    if (engine::GameObject* hint = _emptyHint.Get()) {
        hint->SetActive(paths.empty());
    }

    engine::RectTransform* container = _buttonsContainerTransform.Get();
    const engine::GameObject* buttonTemplate = _buttonTemplate.Get();
    if (!container || !buttonTemplate) {
        engine::LogError("The doll list has no container or no button template");
        co_return;
    }
    std::set<std::filesystem::path> thumbnails;
    for (size_t index = 0; index < paths.size(); ++index) {
        const std::string& path = paths[index];
        engine::Result<Doll> loaded = _fileManager->LoadDoll(path);
        if (loaded.IsError()) {
            // One unreadable record must not hide the others.
            engine::LogError("Skipping unreadable doll record " + path + ": " + loaded.GetError().message);
            continue;
        }
        const Doll& doll = loaded.Value();
        engine::GameObject* copy = engine::Instantiate(*buttonTemplate, &container->GetGameObject());
        copy->SetActive(true);
        auto* button = copy->GetComponent<DollAvatarButtonLoaded>();
        if (!button) {
            engine::LogError("The doll button template has no DollAvatarButtonLoaded");
            co_return;
        }
        _buttonObjects.push_back(button);

        button->SetDoll(doll);
        engine::Text* nameText = button->DollNameText();
        if (nameText) {
            nameText->SetText(doll.DollName());
        }
        button->SetDollPath(path);
        engine::Log("Doll name in text: " + (nameText ? nameText->GetText() : std::string()));
        engine::Log("Added doll to button: " + std::to_string(index) + ", Doll ID: " + doll.Id());
        engine::Log("Doll name: " + doll.DollName());

        const std::string picture = FileManager::PictureFile(doll.Picture());
        engine::SpritePtr sprite = LoadSprite(picture);
        if (sprite) {
            thumbnails.insert(DollThumbnailCache::ThumbnailPath(picture, THUMBNAIL_SIDE));
        } else {
            engine::Log("Couldn't find texture at path " + doll.Picture());
            sprite = _missingPictureSprite;
        }
        if (engine::Image* image = button->DollImage()) {
            image->SetSprite(sprite);
        }
        if (auto* click = copy->GetComponent<engine::Button>()) {
            engine::Handle<engine::Text> text = nameText;
            click->OnClick().AddListener([this, sprite, path, text, picture] {
                OpenEditScreen(sprite, path, text.Get(), picture);
            });
        }
        co_await engine::EndOfFrame{};
    }
    // Only a fill that saw every record knows which thumbnails are still wanted.
    DollThumbnailCache::Prune(thumbnails);
}

void DollListPopulator::RefillList() {
    StopRoutine(_fill);
    if (engine::RectTransform* container = _buttonsContainerTransform.Get()) {
        engine::GameObject& list = container->GetGameObject();
        for (size_t i = 1; i < list.ChildCount(); ++i) {
            engine::GameObject* child = list.GetChild(i);
            if (auto* click = child->GetComponent<engine::Button>()) {
                click->OnClick().RemoveAllListeners();
            }
            // The hidden buttons stay, as the list expects; their thumbnails need not.
            if (auto* button = child->GetComponent<DollAvatarButtonLoaded>(); button && button->DollImage()) {
                button->DollImage()->SetSprite(nullptr);
            }
            child->SetActive(false);
            engine::Log("Removed all listeners from button: " + child->Name() + " + " + std::to_string(i - 1));
        }
    }
    _buttonObjects.clear();
    _fill = StartRoutine(FillList());
}

engine::SpritePtr DollListPopulator::LoadSprite(const std::string& pPath) const {
    return LoadPicture(pPath, THUMBNAIL_SIDE);
}

engine::SpritePtr DollListPopulator::LoadPicture(const std::string& pPath, int pMaxSide) {
    engine::Log("Loading doll picture: " + pPath);
    if (pPath.empty()) {
        engine::Log("string is null or empty");
        return nullptr;
    }
    std::error_code error;
    if (!std::filesystem::is_regular_file(pPath, error)) {
        engine::Log("Couldn't find file");
        return nullptr;
    }
    engine::Log("File exists: " + pPath);
    if (pMaxSide > 0) {
        return DollThumbnailCache::Load(pPath, pMaxSide);
    }
    auto bytes = engine::Files::ReadAll(pPath, MAX_PICTURE_BYTES);
    if (bytes.IsError()) {
        engine::LogError("Doll picture not read: " + bytes.GetError().message);
        return nullptr;
    }
    const std::string& data = bytes.Value();
    auto decoded = engine::PngDecoder::Decode(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(data.data()), data.size()), MAX_PICTURE_PIXELS);
    if (decoded.IsError()) {
        engine::LogError("Doll picture not decoded: " + pPath + ": " + decoded.GetError().message);
        return nullptr;
    }
    return engine::Sprite::FromTexture(std::make_shared<engine::Texture>(std::move(decoded.Value().texture)),
                                       std::filesystem::path(pPath).filename().string());
}

void DollListPopulator::OpenEditScreen(engine::SpritePtr pDollPicture, const std::string& pDollPath,
                                       engine::Text* pDollText, const std::string& pDollTexturePath) {
    if (DollListManager* manager = _dollListManager.Get()) {
        manager->OpenEditScreen(std::move(pDollPicture), pDollPath, pDollText, pDollTexturePath);
    }
}

void DollListPopulator::VisitProperties(engine::PropertyVisitor& pVisitor) {
    Behaviour::VisitProperties(pVisitor);
    pVisitor.Property("_buttonTemplate", _buttonTemplate);
    pVisitor.Property("_buttonsContainerTransform", _buttonsContainerTransform);
    pVisitor.Property("_newAvatarButton", _newAvatarButton);
    pVisitor.Property("_plusIcon", _plusIcon);
    pVisitor.Property("_defaultPlusIcon", _defaultPlusIcon);
    pVisitor.Property("_emptyHint", _emptyHint);
    pVisitor.Property("_missingPictureSprite", _missingPictureSprite);
}

}  // namespace figurio

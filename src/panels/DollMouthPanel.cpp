#include "panels/DollMouthPanel.h"

#include "data/DollMouthColorScriptableObject.h"
#include "data/DollScriptableObject.h"
#include "editor/DollEditButton.h"
#include "editor/ScrollingSystem.h"
#include "engine/core/Log.h"
#include "panels/DollMouthButton.h"
#include "panels/SkinVariants.h"
#include "panels/StageBinding.h"

namespace figurio {
namespace {
enum MaleLayer { DARKER, OUTLINES, HIGHLIGHTS, SHADOWS, MAIN, BLACK };
constexpr const char* MALE_LAYER_NAMES[6] = {"Darker", "Outlines", "Highlights", "Shadows", "Main", "Black"};
}  // namespace

void DollMouthPanel::Awake() {
    DollEditPanel::Awake();
    _mouthsList = LoadList<MouthScriptableObject>(RESOURCES_FOLDER_PATH);
}

engine::Status DollMouthPanel::BindStage(const engine::GameObject& pStage) {
    FIGURIO_TRY(StageBinding::BindObject(pStage, "CharacterPic/FemaleMouthLayers", _femaleMouth));
    FIGURIO_TRY(StageBinding::BindImage(pStage, "CharacterPic/FemaleMouthLayers/FemaleMouth", _femaleMouthImage));
    FIGURIO_TRY(StageBinding::BindObject(pStage, "CharacterPic/MaleMouthLayers", _maleMouth));
    for (int i = 0; i < 6; ++i) {
        FIGURIO_TRY(StageBinding::BindImage(pStage, std::string("CharacterPic/MaleMouthLayers/MaleMouth") + MALE_LAYER_NAMES[i],
                                            _maleLayers[i]));
    }
    return {};
}

void DollMouthPanel::Initialize() {
    if (DollScriptableObject* doll = CurrentDoll()) {
        _currentSelectedDollFeature = doll->Mouth().Shared();
    }
    if (ScrollingSystem* scrolling = Scrolling()) {
        scrolling->RemoveButtons();
    }
    DollEditPanel::Initialize();
}

void DollMouthPanel::SetCurrentSelectedDollFeature() {
    if (DollScriptableObject* doll = CurrentDoll()) {
        _currentSelectedDollFeature = doll->Mouth().Shared();
    }
    DollEditPanel::SetCurrentSelectedDollFeature();
}

void DollMouthPanel::AddButtons() {
    _buttonCounter = 0;
    const DollScriptableObject* doll = CurrentDoll();
    const SkinScriptableObject* skin = doll ? doll->Skin().Get() : nullptr;
    const bool male = doll && doll->DollGender() == Doll::Gender::Male;
    const DollMouthColorScriptableObject* colours = skin ? skin->MouthColor().Get() : nullptr;
    for (const auto& mouth : _mouthsList) {
        if (!FitsDollGender(*mouth)) {
            continue;
        }
        if (!mouth->CompatibleSkins().empty()) {
            for (const auto& compatible : mouth->CompatibleSkins()) {
                if (compatible.Get() != skin) {
                    continue;
                }
                AddFeatureButton(mouth, mouth->MouthIcon().Get(), _buttonCounter++, DollButtonBox::ShadowType::eight);
            }
            continue;
        }
        if (!male) {
            AddFeatureButton(mouth, mouth->MouthIcon().Get(), _buttonCounter++, DollButtonBox::ShadowType::eight);
            continue;
        }
        DollButtonBox* box = MakeButton(_buttonCounter++, _itemsPerScreen, DollButtonBox::ShadowType::eight,
                                        DollButtonBox::CheckType::Default, _detailMouthButton);
        if (!box) {
            continue;
        }
        if (DollEditButton* edit = box->EditButton()) {
            edit->SetDollEditFeature(mouth);
        }
        NameAfter(*box, mouth.get());
        if (engine::Image* picture = box->ButtonImage(); picture && colours) {
            picture->SetColor(colours->Circle());
        }
        if (auto* detail = dynamic_cast<DollMouthButton*>(box)) {
            if (engine::Image* black = detail->Black()) {
                black->SetEnabled(static_cast<bool>(mouth->DetailMouthBlack()));
                black->SetSprite(mouth->DetailMouthBlack().Get());
            }
            const std::pair<engine::Image*, const engine::SpriteRef*> parts[] = {
                {detail->Main(), &mouth->DetailMouthMain()},
                {detail->Shadows(), &mouth->DetailMouthShadows()},
                {detail->Highlights(), &mouth->DetailMouthHighlights()},
                {detail->Outlines(), &mouth->DetailMouthOutlines()},
                {detail->Darker(), &mouth->DetailMouthDarker()},
            };
            for (const auto& [image, sprite] : parts) {
                if (image) {
                    image->SetSprite(sprite->Get());
                    image->SetEnabled(static_cast<bool>(*sprite));
                }
            }
            if (colours) {
                const std::pair<engine::Image*, engine::Color> tints[] = {
                    {detail->Black(), colours->Black()},         {detail->Main(), colours->Main()},
                    {detail->Shadows(), colours->Shadows()},     {detail->Highlights(), colours->Highlights()},
                    {detail->Outlines(), colours->Outlines()},   {detail->Darker(), colours->Darker()},
                };
                for (const auto& [image, colour] : tints) {
                    if (image) {
                        image->SetColor(colour);
                    }
                }
            }
        }
        if (engine::Image* picture = box->ButtonImage()) {
            picture->SetNativeSize();
            picture->Transform().SetLocalPosition({0.5f, 0.5f, 0});
            picture->SetPreserveAspect(true);
        }
        BindClick(*box);
    }
    DollEditPanel::AddButtons();
}

void DollMouthPanel::Exit() {
    _buttonCounter = 0;
    DollEditPanel::Exit();
}

void DollMouthPanel::DoTask(FeaturePtr pButtonObject) {
    if (DollScriptableObject* doll = CurrentDoll()) {
        doll->SetMouth(std::dynamic_pointer_cast<MouthScriptableObject>(pButtonObject));
    }
    DollEditPanel::DoTask(std::move(pButtonObject));
}

void DollMouthPanel::LoadFeature(FeaturePtr pFeature) {
    auto mouth = std::dynamic_pointer_cast<MouthScriptableObject>(pFeature);
    DollScriptableObject* doll = CurrentDoll();
    if (doll && mouth) {
        doll->SetMouth(mouth);
        if (doll->DollGender() == Doll::Gender::Female) {
            StageBinding::Show(_maleMouth, false);
            StageBinding::Show(_femaleMouth, true);
            ChangeMouth(mouth->MouthSprite().Get());
            _mouthCounter = FindMouthCounter(mouth.get());
        } else if (doll->DollGender() == Doll::Gender::Male) {
            StageBinding::Show(_femaleMouth, false);
            StageBinding::Show(_maleMouth, true);
            ChangeMouthDetail(mouth->DetailMouthDarker().Get(), mouth->DetailMouthOutlines().Get(),
                              mouth->DetailMouthHighlights().Get(), mouth->DetailMouthShadows().Get(),
                              mouth->DetailMouthMain().Get(), mouth->DetailMouthBlack().Get());
        }
    }
    DollEditPanel::LoadFeature(std::move(pFeature));
}

void DollMouthPanel::ChangeMouth(const engine::SpritePtr& pMouthSprite) {
    StageBinding::SetSprite(_femaleMouthImage, pMouthSprite);
}

void DollMouthPanel::ChangeMouthDetail(const engine::SpritePtr& pMouthDarker, const engine::SpritePtr& pMouthOutlines,
                                       const engine::SpritePtr& pMouthHighlights, const engine::SpritePtr& pMouthShadows,
                                       const engine::SpritePtr& pMouthMain, const engine::SpritePtr& pMouthBlack) {
    StageBinding::SetSprite(_maleLayers[DARKER], pMouthDarker);
    StageBinding::SetSprite(_maleLayers[OUTLINES], pMouthOutlines);
    StageBinding::SetSprite(_maleLayers[HIGHLIGHTS], pMouthHighlights);
    StageBinding::SetSprite(_maleLayers[SHADOWS], pMouthShadows);
    StageBinding::SetSprite(_maleLayers[MAIN], pMouthMain);
    if (engine::Image* black = _maleLayers[BLACK].Get()) {
        black->SetSprite(pMouthBlack);
        black->SetEnabled(pMouthBlack != nullptr);
    }
    FixMouthColor();
}

int DollMouthPanel::FindMouthCounter(const MouthScriptableObject* pDollMouth) {
    const DollScriptableObject* doll = CurrentDoll();
    bool found = false;
    const int count = SkinVariants::Position(_mouthsList, pDollMouth, doll ? doll->Skin().Get() : nullptr, found);
    if (found) {
        engine::Log("Current mouth number: " + std::to_string(count));
    }
    return count;
}

void DollMouthPanel::FixMouthColor() {
    const DollScriptableObject* doll = CurrentDoll();
    if (!doll) {
        return;
    }
    const SkinScriptableObject* skin = doll->Skin().Get();
    if (doll->DollGender() == Doll::Gender::Female) {
        _mouthsList = _reloadList ? _reloadList() : LoadList<MouthScriptableObject>(RESOURCES_FOLDER_PATH);
        if (auto mouth = SkinVariants::AtPosition(_mouthsList, _mouthCounter, skin)) {
            LoadFeature(mouth);
        }
        return;
    }
    if (doll->DollGender() != Doll::Gender::Male || !skin || !skin->MouthColor()) {
        return;
    }
    const DollMouthColorScriptableObject& colours = *skin->MouthColor();
    StageBinding::SetColor(_maleLayers[DARKER], colours.Darker());
    StageBinding::SetColor(_maleLayers[OUTLINES], colours.Outlines());
    StageBinding::SetColor(_maleLayers[HIGHLIGHTS], colours.Highlights());
    StageBinding::SetColor(_maleLayers[SHADOWS], colours.Shadows());
    StageBinding::SetColor(_maleLayers[MAIN], colours.Main());
    StageBinding::SetColor(_maleLayers[BLACK], colours.Black());
}

DollEditPanel::FeaturePtr DollMouthPanel::GetFeatureFromID(const std::string& pScriptableID) {
    return FindByID(_mouthsList, pScriptableID);
}

}  // namespace figurio

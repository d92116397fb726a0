/*
 * Starts a new doll in one of two ways. A click runs DoAction, which opens the gender window
 * through the list manager. LoadDoll instead converts the assigned template, keeps the result as
 * this button's doll and hands over to the base class to open the editor.
 */
#include "shell/home/DollAvatarButtonNew.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PropertyVisitor.h"
#include "engine/ui/Button.h"
#include "shell/core/FigurioManager.h"
#include "shell/home/DollListManager.h"
#include "shell/home/DollListPopulator.h"

namespace figurio {

void DollAvatarButtonNew::SetDefaultDolls(std::shared_ptr<DollScriptableObject> pFemale,
                                          std::shared_ptr<DollScriptableObject> pMale) {
    _defaultDollFemale = std::move(pFemale);
    _defaultDollMale = std::move(pMale);
}

void DollAvatarButtonNew::Awake() {
    if (auto* button = GetComponent<engine::Button>()) {
        button->OnClick().AddListener([this] { DoAction(); });
    }
}

// The lookups pass true and run in Start, after this object's Awake has hooked up the click.
void DollAvatarButtonNew::Start() {
    _listPopulator = engine::FindObjectOfType<DollListPopulator>(true);
    _listManager = engine::FindObjectOfType<DollListManager>(true);
}

void DollAvatarButtonNew::DoAction() {
    // Searches again when the handle is empty, for instance if Start found no manager; with none
    // at all the click does nothing.
    DollListManager* manager = _listManager ? _listManager.Get() : engine::FindObjectOfType<DollListManager>(true);
    if (manager) {
        manager->OpenGenderWindow();
    }
}

void DollAvatarButtonNew::LoadDoll() {
    engine::Log("Scriptable doll: " + std::string(_scriptableDoll ? _scriptableDoll->Name() : "none"));
    auto converted = FigurioManager::ConvertDollFromScriptable(_scriptableDoll.get());
    // A failed conversion stops here, leaving the previous _doll, the selected doll and the
    // current scene as they were.
    if (converted.IsError()) {
        engine::LogError("New doll not started: " + converted.GetError().message);
        return;
    }
    // Must precede the base call, which selects whatever _doll holds.
    _doll = std::move(converted.Value());
    engine::Log("Doll on button: " + DollListManager::Describe(_doll));
    DollAvatarButton::LoadDoll();
}

void DollAvatarButtonNew::VisitProperties(engine::PropertyVisitor& pVisitor) {
    DollAvatarButton::VisitProperties(pVisitor);
    pVisitor.Property("_plusIcon", _plusIcon);
    pVisitor.Property("_plusIconSelectedSprite", _plusIconSelectedSprite);
}

}  // namespace figurio

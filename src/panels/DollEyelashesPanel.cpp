#include "panels/DollEyelashesPanel.h"

#include "editor/ScrollingSystem.h"

namespace figurio {

DollEyelashesPanel::DollEyelashesPanel()
    : FeaturePanel({.folder = RESOURCES_FOLDER_PATH,
                    .get = &DollScriptableObject::Eyelashes,
                    .set = &DollScriptableObject::SetEyelashes,
                    .recordID = &Doll::EyelashesID,
                    .buttonPicture = [](const EyelashesScriptableObject& pLashes) { return pLashes.EyelashesIcon().Get(); },
                    .shadow = DollButtonBox::ShadowType::eight,
                    // All in row one, and not counted: the pager's arrows are off for this panel.
                    .runLength = 0,
                    .countTopRow = false,
                    .stageFamilies = {StageDresser::Family::Eyelashes}}) {}

void DollEyelashesPanel::Initialize() {
    if (ScrollingSystem* scrolling = Scrolling()) {
        scrolling->RemoveButtons();
    }
    FeaturePanel::Initialize();
}

engine::Image* DollEyelashesPanel::EyelashesImage() const {
    StageDresser* dresser = Dresser();
    return dresser ? dresser->Layer(std::string("Eyelashes") + dresser->G()) : nullptr;
}

void DollEyelashesPanel::ChangeEyelashes(const EyelashesScriptableObject& pLashes) {
    if (StageDresser* dresser = Dresser()) {
        dresser->Eyelashes(pLashes);
    }
}

}  // namespace figurio

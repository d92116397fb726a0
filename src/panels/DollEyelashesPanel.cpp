/*
 * Ties the eyelash assets to the doll's eyelashes slot, their buttons and the stage, leaving the
 * choosing to the base panel and drawing through the stage dresser.
 */
#include "panels/DollEyelashesPanel.h"

#include "editor/ScrollingSystem.h"

namespace figurio {

DollEyelashesPanel::DollEyelashesPanel()
    // All in row one, and not counted: the pager's arrows are off for this panel.
    : FeaturePanel({RESOURCES_FOLDER_PATH, {&DollScriptableObject::Eyelashes, &DollScriptableObject::SetEyelashes, &Doll::EyelashesID},
                    [](const EyelashesScriptableObject& pLashes) { return pLashes.EyelashesIcon().Get(); },
                    DollButtonBox::ShadowType::eight, 0, false, {StageDresser::Family::Eyelashes}}) {}

void DollEyelashesPanel::Initialize() {
    if (ScrollingSystem* scrolling = Scrolling()) {
        scrolling->RemoveButtons();
    }
    FeaturePanel::Initialize();
}

// The name is "Eyelashes" plus the dresser's gender suffix, so the image differs between genders;
// null without a dresser.
engine::Image* DollEyelashesPanel::EyelashesImage() const {
    StageDresser* dresser = Dresser();
    return dresser ? dresser->Layer(std::string("Eyelashes") + dresser->G()) : nullptr;
}

// Changes the stage only; without a dresser nothing is drawn.
void DollEyelashesPanel::ChangeEyelashes(const EyelashesScriptableObject& pLashes) {
    if (StageDresser* dresser = Dresser()) {
        dresser->Eyelashes(pLashes);
    }
}

}  // namespace figurio

/*
 * Connects the moles category to its manager, which holds the moles and runs the editor's pages.
 * Opening the category hides the normal panel and the arrows and puts the manager into editing;
 * leaving reverses this. Loading a doll picks the silhouette mask for its gender and passes its
 * moles to the manager. A change of skin re-shades the moles and saves them on the doll.
 */
#include "panels/DollMolesPanel.h"

#include "data/DollScriptableObject.h"
#include "engine/core/Log.h"
#include "engine/core/PropertyVisitor.h"

namespace figurio {

void DollMolesPanel::Awake() {
    DollEditPanel::Awake();
    WireManager();
}

// Runs from Awake and again from SetStage, so every step here must stand being repeated.
void DollMolesPanel::WireManager() {
    MolesManager* manager = _molesManager.Get();
    if (!manager) {
        engine::LogError("The moles panel has no moles manager");
        return;
    }
    manager->SetHost(Host());
    manager->SetMoleSprites(_moleLight, _moleMedium, _moleDark);
    // The container may not have been handed in yet when Awake runs. It is then skipped, and
    // SetStage wires the manager again once there is one.
    if (engine::GameObject* container = _molesContainer.Get()) {
        manager->SetMolesContainer(container);
    }
}

void DollMolesPanel::SetStage(engine::GameObject* pMolesContainer, engine::Image* pMoleMask) {
    _molesContainer = pMolesContainer;
    _moleMask = pMoleMask;
    WireManager();
}

void DollMolesPanel::Initialize() {
    engine::SetActive(_arrowLeft, false);
    engine::SetActive(_arrowRight, false);
    engine::SetActive(_normalPanel, false);
    engine::SetActive(_molesPanel, true);
    engine::SetActive(_colorButton, false);
    if (MolesManager* manager = _molesManager.Get()) {
        // Editing is switched on before the manager is initialized, and Exit switches it off after
        // the outline is destroyed.
        manager->SetEditing(true);
        manager->Initialize();
    }
    DollEditPanel::Initialize();
}

void DollMolesPanel::Exit() {
    engine::SetActive(_arrowLeft, true);
    engine::SetActive(_arrowRight, true);
    if (MolesManager* manager = _molesManager.Get()) {
        manager->DestroyOutline();
        manager->SetEditing(false);
    }
    engine::SetActive(_normalPanel, true);
    engine::SetActive(_molesPanel, false);
    DollEditPanel::Exit();
}

// False means there was no page to return to, so the back key has not been used up here. That
// covers a missing manager, no current page and a page without a back page.
bool DollMolesPanel::GoBack() {
    MolesManager* manager = _molesManager.Get();
    MolesPage* page = manager ? manager->CurrentPanel() : nullptr;
    if (!page || !page->BackPage()) {
        return false;
    }
    manager->GoToBackPanel();
    return true;
}

void DollMolesPanel::ApplyDoll(DollScriptableObject& pDoll) { LoadMoles(pDoll.Moles()); }

void DollMolesPanel::LoadMoles(const std::vector<Mole>& pMoles) {
    engine::Log("Loading moles...");
    const DollScriptableObject* doll = CurrentDoll();
    // The gender comes from the current doll, since the mole list does not carry it. Without a
    // doll the mask keeps its present sprite.
    if (engine::Image* mask = _moleMask.Get(); mask && doll) {
        mask->SetSprite(doll->DollGender() == Doll::Gender::Male ? _moleMaskMale : _moleMaskFemale);
    }
    if (MolesManager* manager = _molesManager.Get()) {
        // The records are copied first: the manager's loading never reads the doll's array
        // while it is being replaced.
        const std::vector<Mole> moles = pMoles;
        manager->LoadMoles(moles);
    }
}

void DollMolesPanel::FixMolesColor() {
    MolesManager* manager = _molesManager.Get();
    if (!manager) {
        return;
    }
    manager->FixMolesColor();
    // The shade is part of each record, so the doll's moles follow the skin at once (the
    // saved picture draws each mole by its record's shade).
    if (!manager->MolesList().empty()) {
        manager->SaveDoll();
    }
}

void DollMolesPanel::VisitProperties(engine::PropertyVisitor& pVisitor) {
    DollEditPanel::VisitProperties(pVisitor);
    pVisitor.Property("_normalPanel", _normalPanel);
    pVisitor.Property("_molesPanel", _molesPanel);
    pVisitor.Property("_molesManager", _molesManager);
    pVisitor.Property("_arrowLeft", _arrowLeft);
    pVisitor.Property("_arrowRight", _arrowRight);
    pVisitor.Property("_moleLight", _moleLight);
    pVisitor.Property("_moleMedium", _moleMedium);
    pVisitor.Property("_moleDark", _moleDark);
    pVisitor.Property("_moleMask", _moleMask);
    pVisitor.Property("_moleMaskMale", _moleMaskMale);
    pVisitor.Property("_moleMaskFemale", _moleMaskFemale);
}

}  // namespace figurio

#include "background_and_moles/MoleDragger.h"

#include "background_and_moles/MolesManager.h"
#include "background_and_moles/MolesPage.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEventData.h"

namespace figurio {

MolesPage* MoleDragger::PositionPanel() const { return _positionPanel.Get(); }
void MoleDragger::SetPositionPanel(MolesPage* pPage) { _positionPanel = pPage; }
void MoleDragger::SetManager(MolesManager* pManager) { _manager = pManager; }

void MoleDragger::TakeFocus() {
    if (engine::EventSystem* events = engine::EventSystem::Current()) {
        events->SetSelectedGameObject(&GetGameObject());
    }
}

void MoleDragger::OnBeginDrag(engine::PointerEventData& pEvent) {
    DragHandle::OnBeginDrag(pEvent);
    engine::Log("Begin moles dragging");
    MolesManager* manager = _manager.Get();
    engine::GameObject* mole = manager ? manager->CurrentMoleObject() : nullptr;
    const engine::Vector2 moleWorld = WorldPosition(mole ? mole->Transform() : Transform());
    // Measured from where the finger came down, not where its first motion took it, so the
    // mole keeps its place under the finger for the whole drag.
    const engine::Canvas* canvas = GetGameObject().Root().GetComponent<engine::Canvas>();
    const engine::Vector2 pointer = canvas ? canvas->ScreenToCanvas(pEvent.pressPosition) : pEvent.pressPosition;
    _offset = {moleWorld.x - pointer.x, moleWorld.y - pointer.y, 0};
}

void MoleDragger::DragTo(engine::Vector2 pPointerWorld) {
    engine::Log("Moles drag");
    auto* page = dynamic_cast<MolesPositionPage*>(_positionPanel.Get());
    if (page && !page->CanDrag()) {
        return;
    }
    engine::Log("Can drag. dragging");
    if (!page) {
        engine::Log("Couldn't find position panel");
        return;
    }
    page->SetPosition({pPointerWorld.x + _offset.x, pPointerWorld.y + _offset.y, 0});
}

void MoleDragger::Release() {
    engine::Log("Moles end drag");
    auto* page = dynamic_cast<MolesPositionPage*>(_positionPanel.Get());
    if (page && page->CanDrag()) {
        page->SaveMolePosition();
    }
}

engine::Vector2 MoleDragger::NudgedPointer(engine::Vector2 pDirection) const {
    MolesManager* manager = _manager.Get();
    engine::GameObject* mole = manager ? manager->CurrentMoleObject() : nullptr;
    engine::GameObject* container = mole ? mole->Parent() : nullptr;
    if (!container) {
        return WorldPosition(Transform());
    }
    // One step in the moles container's own units, whatever the stage's scale on screen; the
    // drag adds the grip's offset, so it is taken off here.
    const engine::Vector3 local = mole->Transform().LocalPosition();
    const engine::Vector2 stepped = container->Transform().CanvasMatrix().Apply(
        {local.x + pDirection.x * KEY_STEP, local.y + pDirection.y * KEY_STEP});
    return {stepped.x - _offset.x, stepped.y - _offset.y};
}

void MoleDragger::OnKeyDown(const engine::KeyEventData& pEvent) {
    if (pEvent.key == engine::Key::Delete) {
        if (MolesManager* manager = _manager.Get()) {
            manager->DeleteMole();
        }
        return;
    }
    // The arrows move the mole from any page: they open the position page first.
    auto* page = dynamic_cast<MolesPositionPage*>(_positionPanel.Get());
    const bool arrow = pEvent.key == engine::Key::Left || pEvent.key == engine::Key::Right ||
                       pEvent.key == engine::Key::Up || pEvent.key == engine::Key::Down;
    MolesManager* manager = _manager.Get();
    if (arrow && page && !page->CanDrag() && manager) {
        manager->GoToPositionPanel();
    }
    // With Shift an arrow goes ten steps at once.
    if (arrow && pEvent.modifiers.shift) {
        const float x = pEvent.key == engine::Key::Left ? -1.0f : pEvent.key == engine::Key::Right ? 1.0f : 0.0f;
        const float y = pEvent.key == engine::Key::Down ? -1.0f : pEvent.key == engine::Key::Up ? 1.0f : 0.0f;
        Nudge({x * SHIFT_STEPS, y * SHIFT_STEPS});
        return;
    }
    DragHandle::OnKeyDown(pEvent);
}

}  // namespace figurio

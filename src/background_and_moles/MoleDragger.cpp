#include "background_and_moles/MoleDragger.h"

#include "background_and_moles/MolesManager.h"
#include "background_and_moles/MolesPage.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace figurio {

MolesPage* MoleDragger::PositionPanel() const { return _positionPanel.Get(); }
void MoleDragger::SetPositionPanel(MolesPage* pPage) { _positionPanel = pPage; }
void MoleDragger::SetManager(MolesManager* pManager) { _manager = pManager; }

engine::Vector2 MoleDragger::PointerWorld(engine::Vector2 pScreen) const {
    // Screen pixels to canvas units, then through the ring's own placement into world space.
    engine::Graphic* graphic = GetGameObject().GetComponent<engine::Graphic>();
    engine::Canvas* canvas = graphic ? graphic->GetCanvas() : nullptr;
    const engine::Vector2 canvasPoint = canvas ? canvas->ScreenToCanvas(pScreen) : pScreen;
    const engine::RectTransform& rect = Transform();
    return (rect.WorldMatrix() * rect.CanvasMatrix().Inverse()).Apply(canvasPoint);
}

void MoleDragger::TakeFocus() {
    if (engine::EventSystem* events = engine::EventSystem::Current()) {
        events->SetSelectedGameObject(&GetGameObject());
    }
}

void MoleDragger::OnBeginDrag(engine::PointerEventData& pEvent) {
    engine::Log("Begin moles dragging");
    MolesManager* manager = _manager.Get();
    engine::GameObject* mole = manager ? manager->CurrentMoleObject() : nullptr;
    const engine::Vector3 moleWorld = mole ? mole->Transform().Position() : Transform().Position();
    // Measured from where the finger came down, not where it crossed the drag's dead zone,
    // so the mole stays under the finger by the whole motion.
    const engine::Vector2 pointer = PointerWorld(pEvent.pressPosition);
    _offset = {moleWorld.x - pointer.x, moleWorld.y - pointer.y, 0};
}

void MoleDragger::OnDrag(engine::PointerEventData& pEvent) {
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
    const engine::Vector2 pointer = PointerWorld(pEvent.position);
    page->SetPosition({pointer.x + _offset.x, pointer.y + _offset.y, 0});
}

void MoleDragger::OnEndDrag(engine::PointerEventData&) {
    engine::Log("Moles end drag");
    if (auto* page = dynamic_cast<MolesPositionPage*>(_positionPanel.Get())) {
        page->SaveMolePosition();
    }
}

void MoleDragger::OnKeyDown(const engine::KeyEventData& pEvent) {
    MolesManager* manager = _manager.Get();
    if (!manager) {
        return;
    }
    const float step = pEvent.modifiers.shift ? KEY_STEP * 10 : KEY_STEP;
    switch (pEvent.key) {
        case engine::Key::Left: manager->NudgeMole({-step, 0}); break;
        case engine::Key::Right: manager->NudgeMole({step, 0}); break;
        case engine::Key::Up: manager->NudgeMole({0, step}); break;
        case engine::Key::Down: manager->NudgeMole({0, -step}); break;
        case engine::Key::Delete: manager->DeleteMole(); break;
        default: break;
    }
}

}  // namespace figurio

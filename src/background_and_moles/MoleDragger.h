#pragma once

#include "background_and_moles/DragHandle.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace figurio {

class MolesManager;
class MolesPage;

// On the selection ring: dragging the ring moves its mole through the position page, while
// that page allows it; the release stores the place. The ring takes the keyboard focus when
// its mole is selected, so the arrow keys step the mole by the same drag and release, and
// Delete deletes it as the delete page's button does.
class MoleDragger final : public DragHandle {
    FIGURIO_COMPONENT(MoleDragger)

public:
    // Canvas units an arrow key moves the mole.
    static constexpr float KEY_STEP = 4;
    // Steps an arrow takes with Shift held.
    static constexpr float SHIFT_STEPS = 10;

    MolesPage* PositionPanel() const;
    void SetPositionPanel(MolesPage* pPage);
    void SetManager(MolesManager* pManager);
    // The ring takes the keyboard focus.
    void TakeFocus();
    engine::Vector3 Offset() const { return _offset; }

    void OnBeginDrag(engine::PointerEventData& pEvent) override;
    void OnKeyDown(const engine::KeyEventData& pEvent) override;
    void DragTo(engine::Vector2 pPointerWorld) override;
    void Release() override;

protected:
    // A key steps the mole itself, not the finger's grip on the ring.
    engine::Vector2 NudgedPointer(engine::Vector2 pDirection) const override;

private:
    engine::Handle<MolesPage> _positionPanel;
    engine::Handle<MolesManager> _manager;
    engine::Vector3 _offset;
};

}  // namespace figurio

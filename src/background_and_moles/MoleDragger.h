#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/EventHandlers.h"

namespace figurio {

class MolesManager;
class MolesPage;

// On the selection ring: dragging the ring moves its mole through the position page, while
// that page allows it. The ring holds the keyboard focus while its mole is selected, so the
// arrow keys move the mole by the same path (set the position, then save it, as a drag's end
// does) and Delete deletes it as the delete page's button does.
class MoleDragger final : public engine::Behaviour,
                          public engine::BeginDragHandler,
                          public engine::DragHandler,
                          public engine::EndDragHandler,
                          public engine::SelectHandler,
                          public engine::KeyboardHandler {
    FIGURIO_COMPONENT(MoleDragger)

public:
    // Canvas units an arrow key moves the mole; with Shift, ten times as far.
    static constexpr float KEY_STEP = 4;

    MolesPage* PositionPanel() const;
    void SetPositionPanel(MolesPage* pPage);
    void SetManager(MolesManager* pManager);
    // The ring takes the keyboard focus.
    void TakeFocus();
    engine::Vector3 Offset() const { return _offset; }

    void OnBeginDrag(engine::PointerEventData& pEvent) override;
    void OnDrag(engine::PointerEventData& pEvent) override;
    void OnEndDrag(engine::PointerEventData& pEvent) override;
    void OnSelect() override {}
    void OnDeselect() override {}
    void OnKeyDown(const engine::KeyEventData& pEvent) override;
    void OnTextInput(std::string_view) override {}
    void OnTextEditing(std::string_view, int, int) override {}

    // A pointer's screen position in world units, through the canvas the ring is drawn on.
    engine::Vector2 PointerWorld(engine::Vector2 pScreen) const;

private:
    engine::Handle<MolesPage> _positionPanel;
    engine::Handle<MolesManager> _manager;
    engine::Vector3 _offset;
};

}  // namespace figurio

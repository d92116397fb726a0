/*
 * Connects the delete button to the manager's DeleteMole when the page awakes; which mole goes is
 * the manager's choice.
 */
#include "panels/MolesDeletePanel.h"

#include "engine/core/PropertyVisitor.h"

namespace figurio {

void MolesDeletePanel::Awake() {
    MolesPanel::Awake();
    // The flag keeps a second Awake from adding another listener, with which one press would
    // delete twice.
    if (engine::Button* button = _deleteButton.Get(); button && !_deleteBound) {
        _deleteBound = true;
        engine::Handle<MolesDeletePanel> self(this);
        button->OnClick().AddListener([self] {
            MolesDeletePanel* page = self.Get();
            // Does nothing if the page is gone or has no manager.
            if (MolesManager* manager = page ? page->Manager() : nullptr) {
                manager->DeleteMole();
            }
        });
    }
}

void MolesDeletePanel::VisitProperties(engine::PropertyVisitor& pVisitor) {
    MolesPanel::VisitProperties(pVisitor);
    pVisitor.Property("_deleteButton", _deleteButton);
}

}  // namespace figurio

#pragma once

#include "panels/MolesPanel.h"

namespace figurio {

// The delete page: its button deletes the current mole.
class MolesDeletePanel final : public MolesPanel {
    FIGURIO_COMPONENT(MolesDeletePanel)

public:
    void VisitProperties(engine::PropertyVisitor& pVisitor) override;

protected:
    void Awake() override;

private:
    engine::Handle<engine::Button> _deleteButton;
    bool _deleteBound = false;
};

}  // namespace figurio

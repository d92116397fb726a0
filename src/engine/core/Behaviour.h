#pragma once

#include "engine/core/Component.h"

namespace engine {

// A component that can be switched on and off without touching its object.
class Behaviour : public Component {
public:
    bool Enabled() const { return _enabled; }
    void SetEnabled(bool pEnabled);
    bool EnabledSelf() const override { return _enabled; }
    void VisitProperties(PropertyVisitor& pVisitor) override;

private:
    bool _enabled = true;
};

}  // namespace engine

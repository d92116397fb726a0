#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

class ImmediateGui;

// A behaviour that draws on the immediate overlay: OnGui runs once a frame while it is
// enabled. A subclass that overrides OnEnable or OnDisable calls these first.
class GuiBehaviour : public Behaviour {
public:
    virtual void OnGui(ImmediateGui& pGui) = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine

/*
 * Gives components their defaults and passes their routine calls on to the RoutineScheduler, with
 * the component itself as the owner.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/PropertyVisitor.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineScheduler.h"

namespace engine {

Component::Component() = default;

// A copy belongs to no object yet and has been through no lifecycle step.
Component::Component(const Component& pOther) : Object(pOther) {}

Component::~Component() = default;

// Needs an attached component, because _gameObject is dereferenced without a check.
RectTransform& Component::Transform() const { return _gameObject->Transform(); }

void Component::VisitProperties(PropertyVisitor& pVisitor) { (void)pVisitor; }

RoutineHandle Component::StartRoutine(Routine pRoutine) { return RoutineScheduler::Start(*this, std::move(pRoutine)); }

void Component::StopRoutine(RoutineHandle pRoutine) { RoutineScheduler::Stop(pRoutine); }

void Component::StopAllRoutines() {
    // The flag saves the scheduler call when it is not set; clearing it makes a repeated call do
    // nothing.
    if (_hasRoutines) {
        RoutineScheduler::StopAllOf(*this);
        _hasRoutines = false;
    }
}

}  // namespace engine

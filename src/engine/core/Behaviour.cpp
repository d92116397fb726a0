/*
 * Switches a behaviour on and off, and sends values written by a property visitor through the same
 * setter, so that they also mark the layout changed and sync the lifecycle of an attached
 * component.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/ChangeTracker.h"
#include "engine/core/LifecycleAccess.h"
#include "engine/core/PropertyVisitor.h"

namespace engine {

void Behaviour::SetEnabled(bool pEnabled) {
    if (_enabled == pEnabled) {
        return;
    }
    _enabled = pEnabled;
    ChangeTracker::MarkLayoutChanged();
    if (IsAttached()) {
        LifecycleAccess::SyncComponent(*this);
    }
}

void Behaviour::VisitProperties(PropertyVisitor& pVisitor) {
    Component::VisitProperties(pVisitor);
    bool enabled = _enabled;
    pVisitor.Property("enabled", enabled);
    if (pVisitor.IsWriting()) {
        SetEnabled(enabled);
    }
}

}  // namespace engine

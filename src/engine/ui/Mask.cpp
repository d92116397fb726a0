/*
 * Holds whether the masking image is itself drawn and looks that image up on the same object at
 * each call. Showing, enabling and disabling affect the picture without moving anything, so each
 * marks the change counter.
 */
#include "engine/ui/Mask.h"

#include "engine/core/ChangeTracker.h"
#include "engine/core/GameObject.h"
#include "engine/core/PropertyVisitor.h"
#include "engine/ui/Image.h"

namespace engine {

void Mask::SetShowMaskGraphic(bool pShow) {
    if (pShow == _showMaskGraphic) {
        return;
    }
    _showMaskGraphic = pShow;
    ChangeTracker::MarkChanged();
}

Image* Mask::MaskImage() const { return GetComponent<Image>(); }

void Mask::OnEnable() { ChangeTracker::MarkChanged(); }

void Mask::OnDisable() { ChangeTracker::MarkChanged(); }

void Mask::VisitProperties(PropertyVisitor& pVisitor) {
    Behaviour::VisitProperties(pVisitor);
    pVisitor.Property("_showMaskGraphic", _showMaskGraphic);
}

}  // namespace engine

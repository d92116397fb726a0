/*
 * Names the six detail image handles to a property visitor after the base button's own properties;
 * DollMouthPanel::DecorateButton later fills those images with sprites and colours.
 */
#include "panels/DollMouthButton.h"

#include "engine/core/PropertyVisitor.h"

namespace figurio {

void DollMouthButton::VisitProperties(engine::PropertyVisitor& pVisitor) {
    DollButtonBox::VisitProperties(pVisitor);
    pVisitor.Property("_black", _black);
    pVisitor.Property("_main", _main);
    pVisitor.Property("_shadows", _shadows);
    pVisitor.Property("_highlights", _highlights);
    pVisitor.Property("_outlines", _outlines);
    pVisitor.Property("_darker", _darker);
}

}  // namespace figurio

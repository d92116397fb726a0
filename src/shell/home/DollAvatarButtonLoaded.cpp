/*
 * Opens a saved doll through the base button's path, with the doll set beforehand by SetDoll. The
 * name text, picture and record path are exposed as properties beside the base ones.
 */
#include "shell/home/DollAvatarButtonLoaded.h"

#include "engine/core/PropertyVisitor.h"
#include "shell/core/FigurioManager.h"

namespace figurio {

void DollAvatarButtonLoaded::LoadDoll() {
    FigurioManager::Instance()->SetSelectedDoll(_doll);
    DollAvatarButton::LoadDoll();
}

void DollAvatarButtonLoaded::VisitProperties(engine::PropertyVisitor& pVisitor) {
    DollAvatarButton::VisitProperties(pVisitor);
    pVisitor.Property("_dollNameText", _dollNameText);
    pVisitor.Property("_dollImage", _dollImage);
    pVisitor.Property("_dollPath", _dollPath);
}

}  // namespace figurio

/*
 * Rebuilds the eight picture paths from one prefix that carries the name as both folder and file:
 * full gives Art/Beards/full/full_icon.
 */
#include "data/BeardScriptableObject.h"

namespace figurio {

void BeardScriptableObject::SetObjectsStrings() {
    const std::string p = "Art/Beards/" + Name() + "/" + Name();
    _beardIcon = p + "_icon";
    _beardSkin = p + "_skin";
    _beardBlur = p + "_blur";
    _beardMain = p + "_main";
    _beardShadows = p + "_shadows";
    _beardDarker = p + "_darker";
    _beardHighlights = p + "_highlights";
    _beardOutlines = p + "_outlines";
}

}  // namespace figurio

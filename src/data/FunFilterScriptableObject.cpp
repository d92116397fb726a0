/*
 * Rebuilds a filter's two picture paths from its name, replacing earlier values.
 */
#include "data/FunFilterScriptableObject.h"

namespace figurio {

void FunFilterScriptableObject::SetObjectsStrings() {
    _funFilterSprite = _assetsPath + Name();
    // Name() "dots" gives Art/Filters/icons/dots_icon.
    _funFilterIcon = _assetsPath + "icons/" + Name() + "_icon";
}

}  // namespace figurio

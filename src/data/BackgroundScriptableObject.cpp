/*
 * Rebuilds both picture paths from the name: beach gives Art/Backgrounds/beach_bg and
 * Art/Backgrounds/icons/beach_bg_icon.
 */
#include "data/BackgroundScriptableObject.h"

namespace figurio {

void BackgroundScriptableObject::SetObjectsStrings() {
    _backgroundSprite = _assetsPath + Name() + "_bg";
    _backgroundIcon = _assetsPath + "icons/" + Name() + "_bg_icon";
}

}  // namespace figurio

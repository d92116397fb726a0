/*
 * Rebuilds holiday filter paths: name Bat with suffix 1 gives Art/Holiday_Filters/Bat_1 and
 * icons/Bat_icon.
 */
#include "data/HolidayFilterScriptableObject.h"

namespace figurio {

void HolidayFilterScriptableObject::SetObjectsStrings() {
    _sprite = _assetsPath + Name() + "_" + _additionalName;
    _icon = _assetsPath + "icons/" + Name() + "_icon";
}

}  // namespace figurio

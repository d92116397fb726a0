/*
 * Rebuilds mask paths: name Cat with suffix _a gives Art/Masks/Cat_a, icon Art/Masks/Cat.
 */
#include "data/MaskScriptableObject.h"

namespace figurio {

void MaskScriptableObject::SetObjectsStrings() {
    _sprite = _assetsPath + Name() + _additionalName;
    _icon = _assetsPath + Name();
}

}  // namespace figurio

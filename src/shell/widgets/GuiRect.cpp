/*
 * Converts screen-pixel rectangles to canvas units.
 */
#include "shell/widgets/GuiRect.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace figurio {

float GuiRect::ScaleOf(const engine::RectTransform& pTransform) {
    const engine::Canvas* canvas = pTransform.GetGameObject().GetComponentInParent<engine::Canvas>();
    const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    // Place divides by this result, so a zero or negative factor must not get through.
    return scale > 0 ? scale : 1.0f;
}

void GuiRect::Place(engine::RectTransform& pTransform, engine::Rect pScreenRect) {
    const float scale = ScaleOf(pTransform);
    pTransform.SetAnchorMin({0, 1});
    pTransform.SetAnchorMax({0, 1});
    pTransform.SetPivot({0, 1});
    pTransform.SetSizeDelta({pScreenRect.width / scale, pScreenRect.height / scale});
    // Canvas y points up, hence the minus. At scale 2, a rectangle at 10, 100 lands at 5, -50.
    pTransform.SetAnchoredPosition({pScreenRect.x / scale, -pScreenRect.y / scale});
}

}  // namespace figurio

#pragma once

#include <optional>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

// The clips that ancestors put on an element, for pointer hits and for drawing.
namespace Clipping {

// False when a clipping ancestor of pObject (not pObject itself) cuts pCanvasPoint away: it
// lies outside a rect mask's rect, or outside a mask's rect or where its image is transparent.
bool PassesAncestorClips(const GameObject& pObject, Vector2 pCanvasPoint);

// The intersection of the rects of every rect mask above pObject, in canvas space; none when
// no rect mask clips it.
std::optional<Rect> AncestorClipRect(const GameObject& pObject);

Rect Intersect(const Rect& pA, const Rect& pB);

}  // namespace Clipping
}  // namespace engine

#pragma once

#include "engine/core/Math.h"
#include "engine/render/BlendModes.h"
#include "engine/render/Painter.h"

namespace engine {

class GameObject;
class Image;
class Material;

// Turns a canvas subtree into draw commands, through the same walk as the screen
// (CanvasPainter), for off-screen pictures. Objects draw in hierarchy order (a parent, then
// its children in sibling order); inactive objects and disabled graphics draw nothing. A Mask
// clips everything below its object to the alpha of the image on that object; a RectMask2D
// clips to its object's rect. Rotation and scale come from the rect transforms.
namespace CanvasRenderer {

// Records pRoot and everything below it into pPainter. pCanvasToTarget maps canvas space
// (reference units, y up, the hierarchy root's bottom-left at 0,0) to target pixels (y down)
// and is applied inside the painter's current transform.
void Record(const GameObject& pRoot, Painter& pPainter, const Matrix2D& pCanvasToTarget);

// Maps a canvas-space rect onto the whole of a pWidth x pHeight target, flipping y.
Matrix2D ViewToTarget(const Rect& pView, int pWidth, int pHeight);

// The blend mode an image's material asks for, by its shader name: a name containing
// "Multiply", "Screen", "Overlay", "SoftLight" or "LinearLight" (any case, spaces ignored)
// blends that way; no material or any other shader draws normally.
BlendMode BlendModeOf(const Material* pMaterial);

// The transform from an image's sprite frame (pixels, y down) to the image's local space.
Matrix2D FrameToLocal(const Image& pImage);

}  // namespace CanvasRenderer

}  // namespace engine

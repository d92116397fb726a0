#pragma once

#include "ArtImage.h"

namespace figurio::art {

// Morphology and filters on coverage planes. Square windows are enough at 1080 pixels: the
// results only shape derived shading and are never compared with the source renders.
Plane BoxBlur(const Plane& pPlane, int pRadius);
Plane Shift(const Plane& pPlane, int pDx, int pDy);
Plane MaxFilter(const Plane& pPlane, int pRadius);
Plane MinFilter(const Plane& pPlane, int pRadius);
// 1 where a pixel cannot reach the border through pixels below pThreshold: the plane with its
// enclosed holes filled.
Plane FillHoles(const Plane& pPlane, float pThreshold);
// Keeps one side of the widest empty column gap (the two eyes, the two brows).
Plane Side(const Plane& pPlane, bool pLeft);
// An antialiased disc at the plane's centroid, radius pScale times the equal-area radius.
Plane Disc(const Plane& pPlane, float pScale, float pDx, float pDy);
// 0 to 1 across the plane's visible bounds in one direction, between two fractions.
Plane Ramp(const Plane& pPlane, char pDirection, float pFrom, float pTo);
Plane Stripes(int pWidth, int pHeight, float pPeriod, float pLineWidth, float pAngleDegrees);

}  // namespace figurio::art

/*
 * Computes new coverage planes by blurring, shifting, taking window maxima and minima, filling
 * holes, splitting, and drawing discs, ramps and stripes. The functions share no state and leave
 * their input unchanged, so calls can be nested. The blur and window filters handle one axis per
 * pass, rows first and then columns. Side and Ramp place themselves by the box of pixels above
 * 0.02, while Disc weighs the coverage of the whole plane.
 */
#include "PlaneOps.h"

#include <algorithm>
#include <cmath>
#include <deque>

namespace figurio::art {
namespace {

// Averages 2 * pRadius + 1 pixels along one axis with a running sum, so the cost per pixel does
// not grow with the radius. Indices past either end repeat the edge pixel, which keeps borders
// from darkening.
Plane BlurPass(const Plane& pPlane, int pRadius, bool pHorizontal) {
    Plane out(pPlane.width, pPlane.height);
    int length = pHorizontal ? pPlane.width : pPlane.height;
    int lines = pHorizontal ? pPlane.height : pPlane.width;
    float scale = 1.0f / float(2 * pRadius + 1);
    for (int line = 0; line < lines; ++line) {
        auto at = [&](int i) {
            i = std::clamp(i, 0, length - 1);
            return pHorizontal ? pPlane.At(i, line) : pPlane.At(line, i);
        };
        float sum = 0.0f;
        for (int i = -pRadius; i <= pRadius; ++i) sum += at(i);
        for (int i = 0; i < length; ++i) {
            (pHorizontal ? out.At(i, line) : out.At(line, i)) = sum * scale;
            sum += at(i + pRadius + 1) - at(i - pRadius);
        }
    }
    return out;
}

// Sliding window extreme along one axis. pPick says whether a kept value still beats a new one;
// pOutside stands in for pixels beyond the line's ends.
template <class Pick>
Plane WindowPass(const Plane& pPlane, int pRadius, bool pHorizontal, Pick pPick, float pOutside) {
    Plane out(pPlane.width, pPlane.height);
    int length = pHorizontal ? pPlane.width : pPlane.height;
    int lines = pHorizontal ? pPlane.height : pPlane.width;
    std::deque<int> window;
    for (int line = 0; line < lines; ++line) {
        auto at = [&](int i) {
            if (i < 0 || i >= length) return pOutside;
            return pHorizontal ? pPlane.At(i, line) : pPlane.At(line, i);
        };
        window.clear();
        // Monotonic queue over indices -radius .. length+radius.
        int next = -pRadius;
        for (int i = 0; i < length; ++i) {
            // Values in the queue run from best to worst, so the front is the answer once expired
            // indices are dropped. For a maximum with radius 1 over 0.2, 0.9, 0.5, the 0.9 evicts
            // what came before it and stays in front for all three outputs.
            while (next <= i + pRadius) {
                float value = at(next);
                while (!window.empty() && !pPick(at(window.back()), value)) window.pop_back();
                window.push_back(next);
                ++next;
            }
            while (window.front() < i - pRadius) window.pop_front();
            (pHorizontal ? out.At(i, line) : out.At(line, i)) = at(window.front());
        }
    }
    return out;
}

struct Bounds {
    int left, top, right, bottom;
    bool empty;
};

// The box is inclusive on all four sides. With no pixel above 0.02 it keeps its inverted start
// values, so callers test empty before using it.
Bounds VisibleBounds(const Plane& pPlane) {
    Bounds bounds{pPlane.width, pPlane.height, -1, -1, true};
    for (int y = 0; y < pPlane.height; ++y)
        for (int x = 0; x < pPlane.width; ++x)
            if (pPlane.At(x, y) > 0.02f) {
                bounds.left = std::min(bounds.left, x);
                bounds.right = std::max(bounds.right, x);
                bounds.top = std::min(bounds.top, y);
                bounds.bottom = std::max(bounds.bottom, y);
                bounds.empty = false;
            }
    return bounds;
}

}  // namespace

Plane BoxBlur(const Plane& pPlane, int pRadius) {
    if (pRadius <= 0) return pPlane;
    Plane out = pPlane;
    // Three box passes come close to a Gaussian and spread a pixel up to 3 * pRadius along each
    // axis.
    for (int pass = 0; pass < 3; ++pass) out = BlurPass(BlurPass(out, pRadius, true), pRadius, false);
    return out;
}

Plane Shift(const Plane& pPlane, int pDx, int pDy) {
    // Each output pixel looks back by the offset, so positive values move the picture right and
    // down.
    Plane out(pPlane.width, pPlane.height);
    for (int y = 0; y < pPlane.height; ++y)
        for (int x = 0; x < pPlane.width; ++x) out.At(x, y) = pPlane.Sample(x - pDx, y - pDy);
    return out;
}

Plane MaxFilter(const Plane& pPlane, int pRadius) {
    auto pick = [](float pKept, float pNew) { return pKept > pNew; };
    return WindowPass(WindowPass(pPlane, pRadius, true, pick, 0.0f), pRadius, false, pick, 0.0f);
}

// Outside counts as 0, so shapes touching the plane's border are eroded there too.
Plane MinFilter(const Plane& pPlane, int pRadius) {
    auto pick = [](float pKept, float pNew) { return pKept < pNew; };
    return WindowPass(WindowPass(pPlane, pRadius, true, pick, 0.0f), pRadius, false, pick, 0.0f);
}

// Floods inwards from the border and sets whatever the flood did not reach to 1. This includes the
// shape's own pixels: with threshold 0.5 a rim pixel of 0.7 becomes 1, while a 0.3 reached from
// outside stays 0.3.
Plane FillHoles(const Plane& pPlane, float pThreshold) {
    int width = pPlane.width, height = pPlane.height;
    std::vector<uint8_t> outside(size_t(width) * size_t(height), 0);
    std::vector<int> stack;
    auto push = [&](int pX, int pY) {
        if (pX < 0 || pY < 0 || pX >= width || pY >= height) return;
        size_t index = size_t(pY) * size_t(width) + size_t(pX);
        if (outside[index] || pPlane.values[index] >= pThreshold) return;
        // Marking before stacking means a pixel is stacked at most once.
        outside[index] = 1;
        stack.push_back(int(index));
    };
    for (int x = 0; x < width; ++x) { push(x, 0); push(x, height - 1); }
    for (int y = 0; y < height; ++y) { push(0, y); push(width - 1, y); }
    while (!stack.empty()) {
        int index = stack.back();
        stack.pop_back();
        int x = index % width, y = index / width;
        // Only the four direct neighbours are followed, so an outline joined just at its corners
        // still holds the flood back.
        push(x + 1, y); push(x - 1, y); push(x, y + 1); push(x, y - 1);
    }
    Plane out(width, height);
    for (size_t i = 0; i < out.values.size(); ++i)
        out.values[i] = outside[i] ? pPlane.values[i] : 1.0f;
    return out;
}

Plane Side(const Plane& pPlane, bool pLeft) {
    Bounds bounds = VisibleBounds(pPlane);
    Plane out(pPlane.width, pPlane.height);
    if (bounds.empty) return out;
    std::vector<bool> used(size_t(pPlane.width), false);
    for (int x = bounds.left; x <= bounds.right; ++x)
        for (int y = bounds.top; y <= bounds.bottom; ++y)
            if (pPlane.At(x, y) > 0.02f) { used[size_t(x)] = true; break; }
    // Without an empty column the split falls in the middle of the box. Of equally wide gaps the
    // leftmost wins.
    int bestStart = (bounds.left + bounds.right) / 2, bestLength = 0;
    for (int x = bounds.left; x <= bounds.right;) {
        if (used[size_t(x)]) { ++x; continue; }
        int start = x;
        while (x <= bounds.right && !used[size_t(x)]) ++x;
        if (x - start > bestLength) { bestLength = x - start; bestStart = start; }
    }
    // A gap over columns 16 to 21 has length 6 and splits at 19: the left side keeps x below 19,
    // the right side the rest, so the two sides never overlap.
    int split = bestStart + bestLength / 2;
    for (int y = 0; y < pPlane.height; ++y)
        for (int x = 0; x < pPlane.width; ++x)
            if ((x < split) == pLeft) out.At(x, y) = pPlane.At(x, y);
    return out;
}

Plane Disc(const Plane& pPlane, float pScale, float pDx, float pDy) {
    double sum = 0, sumX = 0, sumY = 0;
    for (int y = 0; y < pPlane.height; ++y)
        for (int x = 0; x < pPlane.width; ++x) {
            float value = pPlane.At(x, y);
            sum += value; sumX += value * (x + 0.5); sumY += value * (y + 0.5);
        }
    Plane out(pPlane.width, pPlane.height);
    if (sum <= 0) return out;
    // The coverage sum is taken as a circle's area: a sum of about 314 gives radius 10. pDx and
    // pDy are fractions of this radius, not pixels.
    float radius = float(std::sqrt(sum / M_PI));
    float centreX = float(sumX / sum) + pDx * radius, centreY = float(sumY / sum) + pDy * radius;
    float discRadius = radius * pScale;
    for (int y = 0; y < pPlane.height; ++y)
        for (int x = 0; x < pPlane.width; ++x) {
            float distance = std::hypot(x + 0.5f - centreX, y + 0.5f - centreY);
            // Coverage falls from 1 to 0 across one pixel and is 0.5 exactly on the edge.
            out.At(x, y) = std::clamp(discRadius - distance + 0.5f, 0.0f, 1.0f);
        }
    return out;
}

Plane Ramp(const Plane& pPlane, char pDirection, float pFrom, float pTo) {
    Bounds bounds = VisibleBounds(pPlane);
    Plane out(pPlane.width, pPlane.height);
    if (bounds.empty) return out;
    for (int y = 0; y < pPlane.height; ++y)
        for (int x = 0; x < pPlane.width; ++x) {
            float t = 0.0f;
            // At least 1, so a shape one pixel wide or high does not divide by zero.
            float w = float(std::max(1, bounds.right - bounds.left));
            float h = float(std::max(1, bounds.bottom - bounds.top));
            switch (pDirection) {
                case 'd': t = (y - bounds.top) / h; break;
                case 'u': t = (bounds.bottom - y) / h; break;
                case 'r': t = (x - bounds.left) / w; break;
                default: t = (bounds.right - x) / w; break;
            }
            float span = pTo - pFrom;
            // The ramp covers the whole plane, not just the shape. From 0.25 to 0.75, a pixel
            // halfway gets 0.5; pFrom above pTo reverses the ramp, and equal values give 1
            // everywhere.
            out.At(x, y) = std::clamp(span == 0.0f ? 1.0f : (t - pFrom) / span, 0.0f, 1.0f);
        }
    return out;
}

Plane Stripes(int pWidth, int pHeight, float pPeriod, float pLineWidth, float pAngleDegrees) {
    Plane out(pWidth, pHeight);
    float angle = pAngleDegrees * float(M_PI) / 180.0f;
    float nx = std::cos(angle), ny = std::sin(angle);
    for (int y = 0; y < pHeight; ++y)
        for (int x = 0; x < pWidth; ++x) {
            float d = std::fmod(std::fabs(x * nx + y * ny), pPeriod);
            // Distance to the nearest line centre, before or after: with period 10, d = 8 is 2
            // away.
            float distance = std::min(d, pPeriod - d);
            out.At(x, y) = std::clamp(pLineWidth * 0.5f - distance + 0.5f, 0.0f, 1.0f);
        }
    return out;
}

}  // namespace figurio::art

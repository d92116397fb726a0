/*
 * Turns the measures of a focus ring into a white outline sprite and draws it tinted with the
 * focus colour. Paint snaps the rectangle to whole pixels and asks MakeSprite for the picture,
 * which computes each pixel's opacity from its distance to a rounded rectangle. The finished
 * sprites sit in one small static list shared by all calls, so a ring that only moves needs no new
 * texture.
 */
#include "engine/ui/FocusRing.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/Painter.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

constexpr int MAX_SIDE = 8192;

// One kept sprite with the measures it was made for. A null sprite marks an unused slot.
struct Made {
    int width = 0;
    int height = 0;
    float radius = -1;
    float ringWidth = -1;
    SpritePtr sprite;
};

// The focus moves between a few sizes (a strip's buttons are alike), so a few are kept.
std::array<Made, 4>& Recent() {
    static std::array<Made, 4> recent;
    return recent;
}

// Signed distance from a point to a rounded rectangle centred at the origin (negative inside).
float RoundedRectDistance(float pX, float pY, float pHalfWidth, float pHalfHeight, float pRadius) {
    // Symmetry folds the point into one quadrant, and q is its offset from the corner circle's
    // centre. With half sizes 50 and 20 and radius 10, the point (50, 0) gives 10 + 0 - 10 = 0, on
    // the edge; the centre gives 0 - 10 - 10 = -20, the depth to the nearest side.
    const float qx = std::abs(pX) - (pHalfWidth - pRadius);
    const float qy = std::abs(pY) - (pHalfHeight - pRadius);
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - pRadius;
}

}  // namespace

SpritePtr FocusRing::MakeSprite(Vector2 pSize, float pRadius, float pWidth) {
    const int width = std::clamp(static_cast<int>(std::ceil(pSize.x)), 1, MAX_SIDE);
    const int height = std::clamp(static_cast<int>(std::ceil(pSize.y)), 1, MAX_SIDE);
    // A radius above half the shorter side would push the corner centres past the middle. The
    // clamped value is also the one compared and stored below.
    const float radius = std::clamp(pRadius, 0.0f, std::min(width, height) * 0.5f);
    auto& recent = Recent();
    for (const Made& made : recent) {
        if (made.sprite && made.width == width && made.height == height && made.radius == radius &&
            made.ringWidth == pWidth) {
            return made.sprite;
        }
    }
    auto texture = std::make_shared<Texture>(width, height);
    std::vector<uint8_t>& pixels = texture->MutablePixels();
    const float halfWidth = static_cast<float>(width) / 2;
    const float halfHeight = static_cast<float>(height) / 2;
    for (int y = 0; y < height; ++y) {
        uint8_t* row = pixels.data() + static_cast<size_t>(y) * width * 4;
        for (int x = 0; x < width; ++x) {
            // Measured at the pixel's centre, hence the half.
            const float distance = RoundedRectDistance(static_cast<float>(x) + 0.5f - halfWidth,
                                                       static_cast<float>(y) + 0.5f - halfHeight, halfWidth,
                                                       halfHeight, radius);
            // Each factor fades over one pixel, at the outer and at the inner edge. For a width of
            // 3, distance -0.5 gives full opacity, -3 gives 0.5 or 128, and -3.5 gives 0.
            const float inOuter = std::clamp(0.5f - distance, 0.0f, 1.0f);
            const float outInner = std::clamp(distance + pWidth + 0.5f, 0.0f, 1.0f);
            row[x * 4 + 0] = 255;
            row[x * 4 + 1] = 255;
            row[x * 4 + 2] = 255;
            row[x * 4 + 3] = static_cast<uint8_t>(std::lround(inOuter * outInner * 255));
        }
    }
    SpritePtr sprite = Sprite::FromTexture(std::move(texture), "focus-ring");
    // Moves the last slot to the front, where it is overwritten, so the sprite made longest ago
    // drops out. Reusing a sprite does not change its place.
    std::rotate(recent.rbegin(), recent.rbegin() + 1, recent.rend());
    recent.front() = {width, height, radius, pWidth, sprite};
    return sprite;
}

void FocusRing::Paint(Painter& pPainter, const FocusNavigator::Ring& pRing) {
    // Whole pixels, so the outline stays crisp and a moved ring is the same picture.
    const Rect outer{std::floor(pRing.outer.x), std::floor(pRing.outer.y), std::ceil(pRing.outer.width),
                     std::ceil(pRing.outer.height)};
    const SpritePtr sprite = MakeSprite(outer.Size(), pRing.radius, pRing.width);
    // Drawn at the sprite's own size, so texture pixels match target pixels even where MakeSprite
    // clamped it.
    pPainter.Draw(*sprite, Rect{outer.x, outer.y, static_cast<float>(sprite->Width()), static_cast<float>(sprite->Height())},
                  COLOR.ToColor());
}

}  // namespace engine

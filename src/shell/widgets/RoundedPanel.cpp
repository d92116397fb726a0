/*
 * Draws rounded white rectangles pixel by pixel and keeps an image supplied with one that matches
 * its size on screen. Refresh runs on enabling, on a radius change and in every LateUpdate, but
 * asks MakeSprite for a picture only when the pixel size or radius differs from the last one.
 * MakeSprite looks in a cache shared by all panels before it draws. The cache holds weak
 * references, so a picture lives only as long as something uses it.
 */
#include "shell/widgets/RoundedPanel.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/core/PropertyVisitor.h"
#include "engine/ui/Image.h"
#include "shell/widgets/GuiRect.h"

namespace figurio {
namespace {

// Big enough for any panel on a 4K screen, and far from what a bad size could ask for.
constexpr int MAX_SIDE = 4096;

using SpriteKey = std::tuple<int, int, int>;

std::map<SpriteKey, std::weak_ptr<engine::Sprite>>& Cache() {
    static std::map<SpriteKey, std::weak_ptr<engine::Sprite>> cache;
    return cache;
}

}  // namespace

void RoundedPanel::SetRadius(float pRadius) {
    if (pRadius == _radius) {
        return;
    }
    _radius = pRadius;
    Refresh();
}

engine::SpritePtr RoundedPanel::MakeSprite(int pWidth, int pHeight, float pRadius) {
    pWidth = std::clamp(pWidth, 1, MAX_SIDE);
    pHeight = std::clamp(pHeight, 1, MAX_SIDE);
    // The radius is at most half the shorter side, so opposite corners cannot overlap: a 100 by 40
    // panel asking for 36 gets 20.
    const float radius = std::clamp(pRadius, 0.0f, std::min(pWidth, pHeight) * 0.5f);
    // The radius is keyed in quarter pixels, so tiny differences share a picture: 36.0 and 36.1
    // both give 144.
    const SpriteKey key{pWidth, pHeight, static_cast<int>(std::lround(radius * 4))};
    if (engine::SpritePtr cached = Cache()[key].lock()) {
        return cached;
    }
    auto texture = std::make_shared<engine::Texture>(pWidth, pHeight);
    std::vector<uint8_t>& pixels = texture->MutablePixels();
    for (int y = 0; y < pHeight; ++y) {
        // Distance into the corner square along y, from the centre of the corner circle.
        const float py = static_cast<float>(y) + 0.5f;
        const float dy = std::max({radius - py, py - (static_cast<float>(pHeight) - radius), 0.0f});
        uint8_t* row = pixels.data() + static_cast<size_t>(y) * pWidth * 4;
        for (int x = 0; x < pWidth; ++x) {
            const float px = static_cast<float>(x) + 0.5f;
            const float dx = std::max({radius - px, px - (static_cast<float>(pWidth) - radius), 0.0f});
            float coverage = 1;
            // Only pixels inside a corner square have both distances above zero; everything else
            // stays fully opaque. A pixel centre exactly on the arc gets coverage 0.5, and the
            // value falls from 1 to 0 across one pixel around it.
            if (dx > 0 && dy > 0) {
                coverage = std::clamp(radius - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.0f, 1.0f);
            }
            // Colour stays white even where alpha is 0, so blending between neighbouring pixels
            // does not darken the edge.
            row[x * 4 + 0] = 255;
            row[x * 4 + 1] = 255;
            row[x * 4 + 2] = 255;
            row[x * 4 + 3] = static_cast<uint8_t>(std::lround(coverage * 255));
        }
    }
    engine::SpritePtr sprite = engine::Sprite::FromTexture(std::move(texture), "rounded");
    Cache()[key] = sprite;
    // Entries of released pictures are dropped whenever a new one is made, which keeps the map
    // from growing. The new entry survives because the local sprite still holds it.
    std::erase_if(Cache(), [](const auto& pEntry) { return pEntry.second.expired(); });
    return sprite;
}

void RoundedPanel::OnEnable() { Refresh(); }

void RoundedPanel::LateUpdate() { Refresh(); }

void RoundedPanel::Refresh() {
    auto* image = GetComponent<engine::Image>();
    if (!image || !IsAttached()) {
        return;
    }
    const float scale = GuiRect::ScaleOf(Transform());
    const engine::Vector2 size = Transform().Size();
    const int width = static_cast<int>(std::lround(size.x * scale));
    const int height = static_cast<int>(std::lround(size.y * scale));
    const float radius = _radius * scale;
    // A rect with no size yet is left alone, and a later LateUpdate tries again.
    if (width <= 0 || height <= 0) {
        return;
    }
    // The sprite check makes the picture again if the image has lost it, even at an unchanged
    // size.
    if (width == _madeWidth && height == _madeHeight && radius == _madeRadius && image->GetSprite()) {
        return;
    }
    _madeWidth = width;
    _madeHeight = height;
    _madeRadius = radius;
    image->SetSprite(MakeSprite(width, height, radius));
}

void RoundedPanel::VisitProperties(engine::PropertyVisitor& pVisitor) {
    Behaviour::VisitProperties(pVisitor);
    pVisitor.Property("_radius", _radius);
}

}  // namespace figurio

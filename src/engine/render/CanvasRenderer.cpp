/*
 * Supplies the geometry and blend choices for drawing a canvas off screen. Recording hands the
 * subtree to CanvasPainter with a combined matrix, while the other functions derive matrices and a
 * blend mode from views, images and materials.
 */
#include "engine/render/CanvasRenderer.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasPainter.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"

namespace engine::CanvasRenderer {

void Record(const GameObject& pRoot, Painter& pPainter, const Matrix2D& pCanvasToTarget) {
    if (!pRoot.ActiveInHierarchy()) {
        return;
    }
    CanvasPainter::Paint(pRoot, pPainter, pPainter.Transform() * pCanvasToTarget);
}

Matrix2D ViewToTarget(const Rect& pView, int pWidth, int pHeight) {
    // An empty view yields the all-zero matrix instead of a division by zero.
    if (pView.width <= 0 || pView.height <= 0) {
        return Matrix2D{0, 0, 0, 0, 0, 0};
    }
    const float scaleX = static_cast<float>(pWidth) / pView.width;
    const float scaleY = static_cast<float>(pHeight) / pView.height;
    // A view at 10,20 sized 100 x 50 on a 200 x 100 target scales by 2 with offsets -20 and 140,
    // so its top-left 10,70 lands on 0,0 and its bottom-left 10,20 on 0,100.
    return Matrix2D{scaleX, 0, 0, -scaleY, -pView.x * scaleX, pView.YMax() * scaleY};
}

BlendMode BlendModeOf(const Material* pMaterial) {
    if (pMaterial == nullptr) {
        return BlendMode::Normal;
    }
    // Lower case without spaces, underscores or hyphens, so "Soft_Light" is matched as
    // "softlight".
    std::string name;
    for (char c : pMaterial->ShaderName()) {
        if (c != ' ' && c != '_' && c != '-') {
            name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    struct Entry {
        const char* key;
        BlendMode mode;
    };
    // Soft and linear light first: "softlight" must not be read as plain "light" of another.
    static constexpr Entry ENTRIES[] = {{"softlight", BlendMode::SoftLight}, {"linearlight", BlendMode::LinearLight},
                                        {"multiply", BlendMode::Multiply},   {"screen", BlendMode::Screen},
                                        {"overlay", BlendMode::Overlay}};
    // The first key found wins, so a name holding both "multiply" and "screen" gives Multiply.
    for (const Entry& entry : ENTRIES) {
        if (name.find(entry.key) != std::string::npos) {
            return entry.mode;
        }
    }
    return BlendMode::Normal;
}

Matrix2D FrameToLocal(const Image& pImage) {
    const Rect draw = pImage.DrawRect();
    const SpritePtr& sprite = pImage.GetSprite();
    // Each axis falls back on its own: full size if positive, else the sprite's rect, or 1 without
    // a sprite.
    const float frameWidth = sprite && sprite->fullSize.x > 0 ? sprite->fullSize.x : (sprite ? sprite->rect.width : 1.0f);
    const float frameHeight =
        sprite && sprite->fullSize.y > 0 ? sprite->fullSize.y : (sprite ? sprite->rect.height : 1.0f);
    if (frameWidth <= 0 || frameHeight <= 0) {
        return Matrix2D{0, 0, 0, 0, 0, 0};
    }
    // Frame rows run down from the top of the drawn rect; local space runs up.
    return Matrix2D{draw.width / frameWidth, 0, 0, -draw.height / frameHeight, draw.x, draw.YMax()};
}

}  // namespace engine::CanvasRenderer

#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Compositor.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Texture.h"

namespace engine {
class GameObject;
}

namespace figurio {

// Draws a doll stage (any object of a layer tree; its own rect fills the picture) off screen
// into a square picture. The editor's stage, the picture stage and tests all go through it,
// so every doll picture is made the same way.
class PictureRenderer {
public:
    // pThreadCount 0 means one thread per core.
    explicit PictureRenderer(int pThreadCount = 0);

    engine::Compositor& GetCompositor() { return _compositor; }

    // Clears the picture to pClear and draws the stage over it. The texture is what a read-back
    // of the render target gives: straight alpha, opaque wherever pClear is.
    engine::Texture Render(const engine::GameObject& pStage, int pSize, engine::Color32 pClear);

    // The doll picture: with pTransparent false, one render over white with every pixel opaque
    // (what an RGB picture holds); with it true, a render over white and one over black, and the
    // transparency recovered from the two (RecoverTransparency).
    engine::Texture RenderPicture(const engine::GameObject& pStage, int pSize, bool pTransparent);

    // Per pixel, from the render over white A and over black B (red decides):
    // alpha = 1 - (A.red - B.red); colour = B / alpha; fully transparent where alpha is 0.
    // Bytes throughout, the division rounded to the nearest.
    static engine::Texture RecoverTransparency(const engine::Texture& pOverWhite, const engine::Texture& pOverBlack);

private:
    engine::Compositor _compositor;
    engine::RenderTarget _target;
};

}  // namespace figurio

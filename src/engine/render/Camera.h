#pragma once

#include <filesystem>
#include <optional>

#include "engine/core/Math.h"
#include "engine/core/Result.h"
#include "engine/render/Compositor.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Texture.h"

namespace engine {

class GameObject;

// Renders a canvas subtree off screen into a target of any size: a view rect of canvas space
// (by default the whole rect of the hierarchy's root) is stretched over the target.
class Camera {
public:
    explicit Camera(Compositor& pCompositor) : _compositor(pCompositor) {}

    Color32 BackgroundColor() const { return _backgroundColor; }
    void SetBackgroundColor(Color32 pColor) { _backgroundColor = pColor; }
    // The canvas-space rect shown; none means the root's whole rect.
    const std::optional<Rect>& View() const { return _view; }
    void SetView(std::optional<Rect> pView) { _view = pView; }

    // Clears the target to the background colour and draws pRoot's subtree over it.
    void Render(const GameObject& pRoot, RenderTarget& pTarget) const;
    Texture RenderToTexture(const GameObject& pRoot, int pWidth, int pHeight) const;
    // Renders and writes an RGBA PNG file, replacing it atomically.
    Status RenderToPng(const GameObject& pRoot, int pWidth, int pHeight, const std::filesystem::path& pPath) const;

    // The view used for pRoot: the set view, or the rect of pRoot's hierarchy root.
    Rect ViewFor(const GameObject& pRoot) const;

private:
    Compositor& _compositor;
    Color32 _backgroundColor{0, 0, 0, 0};
    std::optional<Rect> _view;
};

}  // namespace engine

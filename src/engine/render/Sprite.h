#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

// A region of a texture drawn as one picture. A trimmed sprite keeps only its visible pixels
// (`rect`) and remembers where they sat in the untrimmed frame (`fullSize`, `trimOffset`), so
// a layer drawn at the frame's size lands exactly where the artist put it.
struct Sprite {
    std::string name;
    TexturePtr texture;
    RectInt rect;            // the pixels used, in the texture, y-down
    Vector2 fullSize;        // the untrimmed frame in pixels
    Vector2 trimOffset;      // top-left of `rect` inside the untrimmed frame, pixels, y-down
    Vector2 pivot{0.5f, 0.5f};  // in the untrimmed frame, normalised, y-up (0,0 bottom-left)

    // A sprite covering a whole texture, untrimmed.
    static std::shared_ptr<Sprite> FromTexture(TexturePtr pTexture, std::string pName = {});

    int Width() const { return rect.width; }
    int Height() const { return rect.height; }
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace engine

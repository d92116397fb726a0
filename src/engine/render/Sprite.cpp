/*
 * Builds a sprite spanning a whole texture; a null texture yields a zero-sized rect and frame.
 */
#include "engine/render/Sprite.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::FromTexture(TexturePtr pTexture, std::string pName) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::move(pName);
    // The size is read first, since the move below empties pTexture.
    const int width = pTexture ? pTexture->Width() : 0;
    const int height = pTexture ? pTexture->Height() : 0;
    sprite->texture = std::move(pTexture);
    sprite->rect = RectInt{0, 0, width, height};
    sprite->fullSize = Vector2(static_cast<float>(width), static_cast<float>(height));
    return sprite;
}

}  // namespace engine

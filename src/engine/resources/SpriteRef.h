#pragma once

#include <string>
#include <string_view>

#include "engine/core/Result.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Json.h"

namespace engine {

// A data-asset field naming a sprite of the resource store by path ("Art/Skin/skin_001").
// In the file it is that path as a string (empty or null for none); the store loads the
// sprite while it reads the asset.
class SpriteRef {
public:
    SpriteRef() = default;
    explicit SpriteRef(std::string pPath, SpritePtr pSprite = nullptr)
        : _path(std::move(pPath)), _sprite(std::move(pSprite)) {}

    const std::string& Path() const { return _path; }
    const SpritePtr& Get() const { return _sprite; }
    Sprite* operator->() const { return _sprite.get(); }
    bool IsEmpty() const { return _path.empty(); }
    explicit operator bool() const { return _sprite != nullptr; }

    void Set(std::string pPath, SpritePtr pSprite) {
        _path = std::move(pPath);
        _sprite = std::move(pSprite);
    }
    // Drops the loaded sprite, keeping the path.
    void Release() { _sprite.reset(); }

    bool operator==(const SpriteRef& pOther) const {
        return _path == pOther._path && _sprite == pOther._sprite;
    }

    void WriteJson(Json::Writer& pWriter) const;
    Status ReadJson(Json::Reader& pReader, Json::Node pNode);

private:
    std::string _path;
    SpritePtr _sprite;
};

}  // namespace engine

/*
 * Turns a sprite field into its path string in JSON and back, loading the sprite through the
 * reader's resolver; on an error the field keeps its old value, since Set comes last.
 */
#include "engine/resources/SpriteRef.h"

#include "engine/resources/ReferenceResolver.h"

namespace engine {

void SpriteRef::WriteJson(Json::Writer& pWriter) const { pWriter.String(_path); }

Status SpriteRef::ReadJson(Json::Reader& pReader, Json::Node pNode) {
    std::string path;
    if (pNode.GetType() != Json::Node::Type::Null) {
        FIGURIO_TRY(pReader.ReadString(pNode, path));
    }
    SpritePtr sprite;
    // Without a resolver the path is still stored, with a null sprite.
    if (!path.empty() && pReader.Resolver() != nullptr) {
        Result<SpritePtr> resolved = pReader.Resolver()->ResolveSprite(path);
        if (resolved.IsError()) {
            return pReader.Fail(resolved.GetError().message);
        }
        sprite = std::move(resolved).Value();
    }
    Set(std::move(path), std::move(sprite));
    return {};
}

}  // namespace engine

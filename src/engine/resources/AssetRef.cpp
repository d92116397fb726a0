/*
 * Writes an asset reference as its path string and reads one back, resolving the path and checking
 * the class of the asset it names.
 */
#include "engine/resources/AssetRef.h"

#include "engine/resources/ReferenceResolver.h"

namespace engine {

void AssetRefBase::WriteJson(Json::Writer& pWriter) const { pWriter.String(_path); }

Status AssetRefBase::ReadPath(Json::Reader& pReader, Json::Node pNode,
                              bool (*pAccepts)(const DataAsset&)) {
    std::string path;
    if (pNode.GetType() != Json::Node::Type::Null) {
        FIGURIO_TRY(pReader.ReadString(pNode, path));
    }
    std::shared_ptr<DataAsset> asset;
    if (!path.empty() && pReader.Resolver() != nullptr) {
        Result<std::shared_ptr<DataAsset>> resolved = pReader.Resolver()->ResolveAsset(path);
        if (resolved.IsError()) {
            return pReader.Fail(resolved.GetError().message);
        }
        asset = std::move(resolved).Value();
        if (!pAccepts(*asset)) {
            return pReader.Fail("\"" + path + "\" is a " + asset->TypeName() +
                                ", which this field cannot hold");
        }
    }
    // Both fields change only after every check has passed, so a failed read keeps the old path
    // and asset; null or an empty string clears both.
    _path = std::move(path);
    _asset = std::move(asset);
    return {};
}

}  // namespace engine

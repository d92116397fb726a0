#pragma once

#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/Result.h"
#include "engine/resources/DataAsset.h"
#include "engine/resources/Json.h"

namespace engine {

// The untyped part of AssetRef: a resource path and the asset it resolved to.
class AssetRefBase {
public:
    const std::string& Path() const { return _path; }
    bool IsEmpty() const { return _path.empty(); }
    const std::shared_ptr<DataAsset>& Base() const { return _asset; }
    // Drops the loaded asset, keeping the path.
    void Release() { _asset.reset(); }

    void WriteJson(Json::Writer& pWriter) const;

protected:
    AssetRefBase() = default;
    AssetRefBase(std::string pPath, std::shared_ptr<DataAsset> pAsset)
        : _path(std::move(pPath)), _asset(std::move(pAsset)) {}
    // Reads the path and, with a resolver, the asset; pAccepts checks the asset's class.
    Status ReadPath(Json::Reader& pReader, Json::Node pNode, bool (*pAccepts)(const DataAsset&));

    std::string _path;
    std::shared_ptr<DataAsset> _asset;
};

// A data-asset field naming another data asset by resource path ("MouthColors/mouth_color_01").
// In the file it is that path as a string (empty or null for none); the store resolves it
// while reading, and one path always resolves to the same object.
template <class T>
class AssetRef : public AssetRefBase {
public:
    // T may be incomplete where the field is declared, so an asset class can refer to itself.
    AssetRef() = default;
    // Refers to an asset held in code; the path is the asset's own.
    AssetRef(std::shared_ptr<T> pAsset)  // NOLINT: implicit, as a plain pointer field would be
        : AssetRefBase(pAsset ? pAsset->ResourcePath() : std::string(), pAsset) {}
    AssetRef(std::string pPath, std::shared_ptr<T> pAsset) : AssetRefBase(std::move(pPath), std::move(pAsset)) {}

    T* Get() const { return static_cast<T*>(_asset.get()); }
    std::shared_ptr<T> Shared() const { return std::static_pointer_cast<T>(_asset); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return _asset != nullptr; }

    bool operator==(const AssetRef& pOther) const {
        return _path == pOther._path && _asset == pOther._asset;
    }

    Status ReadJson(Json::Reader& pReader, Json::Node pNode) {
        static_assert(std::is_base_of_v<DataAsset, T>, "AssetRef refers to data assets");
        return ReadPath(pReader, pNode, [](const DataAsset& pAsset) {
            return dynamic_cast<const T*>(&pAsset) != nullptr;
        });
    }
};

}  // namespace engine

#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Result.h"
#include "engine/resources/DataAsset.h"
#include "engine/resources/Json.h"
#include "engine/resources/ReferenceWalker.h"

namespace engine {

// The classes a data-asset file may name in its "type" member.
//
// Register each class once at start-up, before the first load:
//     DataAssetTypes::Register<SkinScriptableObject>("SkinScriptableObject");
// Registration is an explicit call rather than a static initialiser because the app's
// classes live in a static library, whose unreferenced objects the linker leaves out.
class DataAssetTypes {
public:
    struct Entry {
        std::string name;
        std::function<std::shared_ptr<DataAsset>()> create;
        std::function<Status(Json::Reader&, Json::Node, DataAsset&)> read;
        std::function<void(DataAsset&, ReferenceWalker&)> walk;
    };

    // A second registration of a name replaces the first.
    template <class T>
    static void Register(std::string pName);

    static const Entry* Find(std::string_view pName);
    static void Unregister(std::string_view pName);

private:
    static void Add(Entry pEntry);
};

template <class T>
void DataAssetTypes::Register(std::string pName) {
    static_assert(std::is_base_of_v<DataAsset, T>, "data assets derive from DataAsset");
    Entry entry;
    entry.name = std::move(pName);
    entry.create = [] { return std::static_pointer_cast<DataAsset>(std::make_shared<T>()); };
    entry.read = [](Json::Reader& pReader, Json::Node pNode, DataAsset& pAsset) {
        return Json::ReadValue(pReader, pNode, static_cast<T&>(pAsset));
    };
    entry.walk = [](DataAsset& pAsset, ReferenceWalker& pWalker) {
        pWalker.Walk(static_cast<T&>(pAsset));
    };
    Add(std::move(entry));
}

}  // namespace engine

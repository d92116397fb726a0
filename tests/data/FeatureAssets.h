#pragma once

#include <memory>
#include <string>
#include <utility>

#include "engine/resources/DataAsset.h"

namespace figurio {

// A feature asset made in code with the id a record would store; the object name, the id
// unless given, tells apart assets that share an id.
template <class T>
std::shared_ptr<T> FeatureAsset(std::string pId, std::string pObjectName = {}) {
    auto asset = std::make_shared<T>();
    asset->SetScriptableID(std::move(pId));
    asset->engine::DataAsset::SetName(pObjectName.empty() ? asset->ScriptableID() : std::move(pObjectName));
    return asset;
}

}  // namespace figurio

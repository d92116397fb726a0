#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Result.h"

namespace engine {

class DataAsset;
struct Sprite;

// Turns resource paths met while reading a data asset into loaded objects. The resource store
// passes one to the JSON reader; without one, reference fields keep only their paths.
class ReferenceResolver {
public:
    virtual ~ReferenceResolver() = default;
    virtual Result<std::shared_ptr<Sprite>> ResolveSprite(std::string_view pPath) = 0;
    virtual Result<std::shared_ptr<DataAsset>> ResolveAsset(std::string_view pPath) = 0;
};

}  // namespace engine

#pragma once

#include <type_traits>

#include "engine/resources/AssetRef.h"
#include "engine/resources/Json.h"
#include "engine/resources/SpriteRef.h"

namespace engine {

// Meets every SpriteRef and AssetRef inside an object, through its VisitFields, nested
// classes and vectors. The resource store uses it to find what its assets keep alive.
class ReferenceWalker {
public:
    virtual ~ReferenceWalker() = default;
    virtual void OnSprite(SpriteRef& pReference) = 0;
    virtual void OnAsset(AssetRefBase& pReference) = 0;

    template <class F>
    void Walk(F& pField);

private:
    struct FieldVisitor {
        ReferenceWalker& walker;
        template <class F>
        void operator()(std::string_view, F& pField) {
            walker.Walk(pField);
        }
    };
};

template <class F>
void ReferenceWalker::Walk(F& pField) {
    if constexpr (std::is_same_v<F, SpriteRef>) {
        OnSprite(pField);
    } else if constexpr (std::is_base_of_v<AssetRefBase, F>) {
        OnAsset(pField);
    } else if constexpr (Json::IsVector<F>::value) {
        for (auto& element : pField) {
            Walk(element);
        }
    } else if constexpr (Json::Visitable<F>) {
        FieldVisitor visitor{*this};
        pField.VisitFields(visitor);
    }
}

}  // namespace engine

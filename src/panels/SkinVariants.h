#pragma once

#include <memory>
#include <vector>

#include "data/SkinScriptableObject.h"
#include "engine/core/Log.h"
#include "engine/resources/AssetRef.h"

namespace figurio {

// The position of a feature among the variants that fit a skin, and the way back from a
// position to a variant after the skin changed. Eyebrow colours and mouths use the same walk.
class SkinVariants {
public:
    using SkinList = std::vector<engine::AssetRef<SkinScriptableObject>>;

    // Whether the list holds the very skin asset; an empty list or no skin gives false.
    static bool CheckColorSkinCompatibility(const SkinList& pCompatibleSkins, const SkinScriptableObject* pSkin) {
        for (const auto& skin : pCompatibleSkins) {
            if (pSkin && skin.Get() == pSkin) {
                return true;
            }
        }
        return false;
    }

    // Counts, in list order, the entries of non-empty skin lists that are pSkin, up to the
    // first such entry of pAsked; the final count when pAsked is not met.
    template <class T>
    static int Position(const std::vector<std::shared_ptr<T>>& pList, const T* pAsked, const SkinScriptableObject* pSkin,
                        bool& pFound) {
        int count = 0;
        pFound = false;
        for (const auto& asset : pList) {
            for (const auto& skin : asset->CompatibleSkins()) {
                if (skin.Get() != pSkin) {
                    continue;
                }
                if (asset.get() == pAsked) {
                    pFound = true;
                    return count;
                }
                ++count;
            }
        }
        return count;
    }

    // The same position, logged with pLabel when the feature fits the skin.
    template <class T>
    static int Position(const std::vector<std::shared_ptr<T>>& pList, const T* pAsked, const SkinScriptableObject* pSkin,
                        std::string_view pLabel) {
        bool found = false;
        const int position = Position(pList, pAsked, pSkin, found);
        if (found) {
            engine::Log(std::string(pLabel) + std::to_string(position));
        }
        return position;
    }

    // The asset for pPosition among those that fit pSkin; an asset that fits every skin (empty
    // list) met first is taken instead; none when nothing matches.
    template <class T>
    static std::shared_ptr<T> AtPosition(const std::vector<std::shared_ptr<T>>& pList, int pPosition,
                                         const SkinScriptableObject* pSkin) {
        int counter = 0;
        for (const auto& asset : pList) {
            if (asset->CompatibleSkins().empty()) {
                return asset;
            }
            for (const auto& skin : asset->CompatibleSkins()) {
                if (skin.Get() != pSkin) {
                    continue;
                }
                if (counter == pPosition) {
                    return asset;
                }
                ++counter;
            }
        }
        return nullptr;
    }
};

}  // namespace figurio

#pragma once

#include <memory>
#include <string_view>
#include <utility>

namespace figurio {

// The ways a panel turns a stored feature id into one of its loaded assets. Ids are compared
// as exact, case-sensitive strings; a list holds shared pointers (or AssetRefs) to assets
// with ScriptableID(), and empty entries are passed over.
class FeatureLookup {
public:
    // The shared pointer behind a list entry.
    template <class T>
    static std::shared_ptr<T> Shared(const std::shared_ptr<T>& pEntry) {
        return pEntry;
    }
    template <class Ref>
    static auto Shared(const Ref& pEntry) -> decltype(pEntry.Shared()) {
        return pEntry.Shared();
    }

    // The first asset of the list whose id equals pId; none when nothing matches.
    template <class List>
    static auto FindFirst(const List& pList, std::string_view pId) -> decltype(Shared(*std::begin(pList))) {
        for (const auto& entry : pList) {
            if (entry && entry->ScriptableID() == pId) {
                return Shared(entry);
            }
        }
        return nullptr;
    }

    // The last matching asset: the list is walked to its end.
    template <class List>
    static auto FindLast(const List& pList, std::string_view pId) -> decltype(Shared(*std::begin(pList))) {
        decltype(Shared(*std::begin(pList))) found;
        for (const auto& entry : pList) {
            if (entry && entry->ScriptableID() == pId) {
                found = Shared(entry);
            }
        }
        return found;
    }

    // Types with variants (glasses, necklaces, earrings): type by type in list order and,
    // within a type, variant by variant; the first matching variant. pVariants gives a type's
    // list of variants.
    template <class TypeList, class Variants>
    static auto FindVariant(const TypeList& pTypes, std::string_view pId, Variants pVariants)
        -> decltype(Shared(*std::begin(pVariants(**std::begin(pTypes))))) {
        for (const auto& type : pTypes) {
            if (!type) {
                continue;
            }
            if (auto found = FindFirst(pVariants(*type), pId)) {
                return found;
            }
        }
        return nullptr;
    }

    // The first match, else the fallback.
    template <class List, class Fallback>
    static auto FindFirstOr(const List& pList, std::string_view pId, const Fallback& pFallback)
        -> decltype(Shared(*std::begin(pList))) {
        if (auto found = FindFirst(pList, pId)) {
            return found;
        }
        return Shared(pFallback);
    }

    // For the slots that keep their previous value when nothing matches: stores the match
    // into pSlot and says whether there was one.
    template <class List, class Slot>
    static bool SetIfFound(const List& pList, std::string_view pId, Slot& pSlot) {
        if (auto found = FindFirst(pList, pId)) {
            pSlot = std::move(found);
            return true;
        }
        return false;
    }
};

}  // namespace figurio

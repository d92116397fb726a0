#pragma once

#include <span>

#include "content/StageDresser.h"
#include "data/Doll.h"

namespace engine {
class ResourceStore;
}

namespace figurio {

class DollScriptableObject;

// The slots of the families that have no editor panel yet, filled from a record by the same
// lookup rules a panel would use (the id's asset, searched in the family's folders), so that a
// record opened and saved again keeps them, and the stage and the picture show them. A slot
// whose id names nothing is left empty for the editor's default fill. The assets of pDefaults
// (the default doll, which most records start from) are found without a search.
class KeptSlots {
public:
    static void Fill(engine::ResourceStore& pStore, const DollScriptableObject* pDefaults, const Doll& pRecord,
                     DollScriptableObject& pDoll, std::span<const StageDresser::Family> pFamilies);
};

}  // namespace figurio

/*
 * Stores named integers for a shader. A real change raises both the material's own version and the
 * global change counter, while writing an equal value raises neither.
 */
#include "engine/ui/Material.h"

#include "engine/core/ChangeTracker.h"
#include "engine/core/Log.h"

namespace engine {

bool Material::HasProperty(std::string_view pName) const { return _ints.find(pName) != _ints.end(); }

int Material::GetInt(std::string_view pName) const {
    const auto found = _ints.find(pName);
    if (found == _ints.end()) {
        LogWarning("Material " + _shaderName + " has no property " + std::string(pName));
        return 0;
    }
    return found->second;
}

void Material::SetInt(std::string_view pName, int pValue) {
    const auto found = _ints.find(pName);
    // A first write counts as a change even when the value is 0, since HasProperty turns true with
    // it.
    if (found != _ints.end() && found->second == pValue) {
        return;
    }
    _ints[std::string(pName)] = pValue;
    ++_version;
    ChangeTracker::MarkChanged();
}

}  // namespace engine

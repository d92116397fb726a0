/*
 * Keeps a bundle once an existing manager returns one, and hands it to each non-null dresser,
 * leaving duplicates to UseBundle.
 */
#include "content/PanelBundle.h"

#include "content/StageDresser.h"

namespace figurio {

bool PanelBundle::Hold(StageDresser* pDresser) {
    if (!_bundle) {
        if (AssetBundleManager* manager = AssetBundleManager::ExistingInstance()) {
            _bundle = manager->GetAssetBundle(_type);
        }
    }
    if (_bundle && pDresser) {
        pDresser->UseBundle(_bundle);
    }
    return _bundle != nullptr;
}

}  // namespace figurio

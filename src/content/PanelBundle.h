#pragma once

#include "content/AssetBundleManager.h"
#include "engine/platform/ContentBundle.h"

namespace figurio {

class StageDresser;

// A feature panel's hold on its family's bundle. A panel calls Hold when it puts a feature on:
// the first call that finds a loaded bundle keeps it (later calls do not ask the manager
// again), and the dresser is told to draw the family's pictures from it before the resource
// store. While none is held, every call asks the manager again, and the pictures come from the
// store alone.
//
//   PanelBundle _sweatersAssetBundle{AssetBundleManager::AssetBundleType::Sweaters};
//   ...
//   _sweatersAssetBundle.Hold(Dresser());   // at the top of the panel's LoadFeature
class PanelBundle {
public:
    explicit PanelBundle(AssetBundleManager::AssetBundleType pType) : _type(pType) {}

    // True when a bundle is held after the call.
    bool Hold(StageDresser* pDresser);
    const engine::ContentBundlePtr& Bundle() const { return _bundle; }

private:
    AssetBundleManager::AssetBundleType _type;
    engine::ContentBundlePtr _bundle;
};

}  // namespace figurio

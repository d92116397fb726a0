/*
 * Runs the fun filter choice through the base panel and keeps the filter strip's layout open for
 * as long as the panel is in use.
 */
#include "panels/DollFunFilterPanel.h"

#include "engine/core/PropertyVisitor.h"

namespace figurio {

DollFunFilterPanel::DollFunFilterPanel()
    : FeaturePanel({RESOURCES_FOLDER_PATH, {&DollScriptableObject::FunFilter, &DollScriptableObject::SetFunFilter, &Doll::FunFilterID},
                    [](const FunFilterScriptableObject& pFilter) {
                        // The asset holds a path, not a sprite, so the picture is fetched from the
                        // resource store here.
                        return engine::ResourceStore::Shared().LoadSprite(pFilter.FunFilterIcon());
                    },
                    DollButtonBox::ShadowType::eight, -1, true, {StageDresser::Family::FunFilter}, OPEN_ROWS}) {}

void DollFunFilterPanel::Initialize() {
    _strip.Open();
    FeaturePanel::Initialize();
}

void DollFunFilterPanel::AddButtons() {
    // Opened here as well as in Initialize, so the strip's layout is in place whichever of the two
    // runs; Exit closes it.
    _strip.Open();
    FeaturePanel::AddButtons();
}

void DollFunFilterPanel::Exit() {
    _strip.Close();
    FeaturePanel::Exit();
}

engine::Image* DollFunFilterPanel::FunFilterImage() const {
    StageDresser* dresser = Dresser();
    // The name has no gender suffix, unlike the eyebrow or eyelash layers: one layer serves every
    // doll.
    return dresser ? dresser->Layer("FunFilterImage") : nullptr;
}

void DollFunFilterPanel::ChangeFunFilter(FunFilterScriptableObject& pFilter) {
    if (StageDresser* dresser = Dresser()) {
        dresser->FunFilter(pFilter);
    }
}

void DollFunFilterPanel::VisitProperties(engine::PropertyVisitor& pVisitor) {
    FeaturePanel::VisitProperties(pVisitor);
    _strip.VisitProperties(pVisitor);
}

}  // namespace figurio

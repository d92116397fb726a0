/*
 * Binds the shared outfit logic to the doll's sweater fields and brings a chosen or stored sweater
 * onto the stage. LoadFeature converts, stores and then draws a garment, and ApplyFeature sends
 * the doll's own sweater down that same path. The colour methods differ only in the setter, zone,
 * flag and log text they hand to ChangeZoneColor.
 */
#include "panels/DollSweaterPanel.h"

namespace figurio {

DollSweaterPanel::DollSweaterPanel()
    : DollOutfitPanel({&DollScriptableObject::Sweater, &DollScriptableObject::SetSweater, &Doll::SweaterID},
                      StageDresser::Family::Sweater) {
    _layerSet = "Sweater";
}

void DollSweaterPanel::LoadFeature(FeaturePtr pFeature) {
    // The engine has no feature bundles: every picture comes from the resource store.
    engine::Log("Sweaters asset bundle null? True");
    auto sweater = GarmentOf(pFeature);
    // A feature that yields no garment ends here, so the stored sweater and the stage both stay as
    // they were.
    if (!sweater) {
        return;
    }
    engine::Log("Loading Sweater. Received Sweater: " + FeatureLabel(pFeature.get()));
    engine::Log("Converted Sweater: " + FeatureLabel(sweater.get()));
    // Stored before the log line below, which reads the sweater back through Current().
    Store(sweater);
    engine::Log("Sweater set to current doll: " + FeatureLabel(Current().get()));
    Draw(*sweater);
}

void DollSweaterPanel::ChangeOutfitColor(const FeaturePtr& pColor) {
    ChangeZoneColor(pColor, &DollScriptableObject::SetSweaterColor, Zone::Primary, true, "Loading sweater color: ");
}

void DollSweaterPanel::ChangeOutfitColorPrimary(const FeaturePtr& pColor) {
    ChangeZoneColor(pColor, &DollScriptableObject::SetSweaterColor, Zone::Primary, false, "Loading outfit color: ");
}

void DollSweaterPanel::ChangeOutfitColorSecondary(const FeaturePtr& pColor) {
    ChangeZoneColor(pColor, &DollScriptableObject::SetSecondarySweaterColor, Zone::Secondary, false,
                    "Loading outfit color: ");
}

void DollSweaterPanel::FillColorsFromRecord(const Doll& pRecord, DollScriptableObject& pDoll) {
    pDoll.SetSweaterColor(ColorFromID(pRecord.SweaterColorID()));
    pDoll.SetSecondarySweaterColor(ColorFromID(pRecord.SecondarySweaterColorID()));
}

void DollSweaterPanel::ApplyFeature(DollScriptableObject& pDoll) {
    if (pDoll.Sweater()) {
        LoadFeature(pDoll.Sweater().Shared());
    }
}

void DollSweaterPanel::ApplyColors(DollScriptableObject& pDoll) {
    // Only the primary colour decides whether anything is applied; past this point the secondary
    // is handed on even if it is empty.
    if (!pDoll.SweaterColor()) {
        return;
    }
    // The local copy keeps the colour alive through both calls, which are given the setter of the
    // very field it was read from.
    const FeaturePtr primary = pDoll.SweaterColor().Shared();
    ChangeOutfitColor(primary);
    ChangeOutfitColorPrimary(primary);
    ChangeOutfitColorSecondary(pDoll.SecondarySweaterColor().Shared());
}

const DollFeatureScriptableObject* DollSweaterPanel::WornColor(Zone pZone) const {
    const DollScriptableObject* doll = CurrentDoll();
    if (!doll) {
        return nullptr;
    }
    return pZone == Zone::Primary ? doll->SweaterColor().Get() : doll->SecondarySweaterColor().Get();
}

}  // namespace figurio

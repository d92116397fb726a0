#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/PanelBundle.h"
#include "data/BeardScriptableObject.h"
#include "data/HairstyleColorScriptableObject.h"
#include "editor/FeaturePanel.h"

namespace figurio {

// Beards, for male dolls, in a colour of the hair colours. A female doll's beard slot holds the
// default beard and the default beard colour, and her stage shows no beard layer.
class DollBeardsPanel final : public FeaturePanel<BeardScriptableObject> {
    FIGURIO_COMPONENT(DollBeardsPanel)

public:
    static constexpr std::string_view RESOURCES_FOLDER_PATH = "Beards";
    static constexpr std::string_view COLOR_RESOURCES_FOLDER_PATH = "HairstylesColors";
    // The rows while the panel is open, on tall screens, and after it closes.
    static constexpr Family::OpenRows OPEN_ROWS{160, 110, -20, 55};

    using BeardColors = std::vector<std::shared_ptr<HairstyleColorScriptableObject>>;

    DollBeardsPanel();

    // For a doll that is not male: the default beard, with the panel's object hidden.
    FeaturePtr GetFeatureFromID(const std::string& pScriptableID) override;
    ColorOffer OfferColors() override;

    void ChangeBeardColor(const FeaturePtr& pColor);
    // The beard colour of the id for a male doll; the default beard colour otherwise, and
    // when none has the id.
    FeaturePtr GetBeardColorFromID(const std::string& pScriptableID);

    const List& BeardList() const { return Assets(); }
    void SetBeardList(List pList) { SetAssets(std::move(pList)); }
    const BeardColors& BeardColorsList() const { return _beardColorsList; }
    void SetBeardColorsList(BeardColors pList) { _beardColorsList = std::move(pList); }
    const std::shared_ptr<BeardScriptableObject>& DefaultBeard() const { return _defaultBeard; }
    void SetDefaultBeard(std::shared_ptr<BeardScriptableObject> pBeard) { _defaultBeard = std::move(pBeard); }
    const std::shared_ptr<HairstyleColorScriptableObject>& DefaultBeardColor() const { return _defaultBeardColor; }
    void SetDefaultBeardColor(std::shared_ptr<HairstyleColorScriptableObject> pColor) {
        _defaultBeardColor = std::move(pColor);
    }

    void VisitProperties(engine::PropertyVisitor& pVisitor) override;

protected:
    void FillColorsFromRecord(const Doll& pRecord, DollScriptableObject& pDoll) override;
    void ApplyColors(DollScriptableObject& pDoll) override { ChangeBeardColor(pDoll.BeardColor().Shared()); }
    void Awake() override;
    void Start() override;
    void Draw(BeardScriptableObject& pBeard) override;

private:
    bool DollIsMale() const;

    BeardColors _beardColorsList;
    // Named in the scene by their resource paths.
    std::string _defaultBeardPath;
    std::string _defaultBeardColorPath;
    std::shared_ptr<BeardScriptableObject> _defaultBeard;
    std::shared_ptr<HairstyleColorScriptableObject> _defaultBeardColor;
    PanelBundle _beardsAssetBundle{AssetBundleManager::AssetBundleType::Beards};
};

}  // namespace figurio

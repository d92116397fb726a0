#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/EarringsScriptableObject.h"
#include "data/EarringsTypeScriptableObject.h"
#include "data/OutfitColorScriptableObject.h"
#include "data/OutfitScriptableObject.h"
#include "panels/AccessoryPanel.h"

namespace figurio {

// Earrings: a normal pair (one picture on each ear) chosen by type and variant, or the special
// earring of the doll's gender, a five-layer piece on each ear in an outfit colour. The button
// after the type buttons puts the special earring on; any type button goes back to normal ones.
// The hairstyle says which ears show and where the earrings' group sits.
class DollEarringsPanel final : public AccessoryPanel<EarringsTypeScriptableObject, EarringsScriptableObject> {
    FIGURIO_COMPONENT(DollEarringsPanel)

public:
    static constexpr std::string_view RESOURCES_FOLDER_PATH = EarringsTypeScriptableObject::RESOURCES_FOLDER_PATH;
    static constexpr std::string_view COLOR_RESOURCES_FOLDER = "OutfitsColors";

    using SpecialEarrings = std::vector<std::shared_ptr<OutfitScriptableObject>>;
    using SpecialColors = std::vector<std::shared_ptr<OutfitColorScriptableObject>>;

    DollEarringsPanel();

    void SetCurrentSelectedDollFeature() override;
    void DoTask(FeaturePtr pButtonObject) override;
    void LoadFeature(FeaturePtr pFeature) override;
    ColorOffer OfferColors() override;
    void FollowHairstyle() override { FixEarrings(); }

    // Shows each ear's earring (normal or special) where the hairstyle leaves that ear on, and
    // puts the earrings' group where the hairstyle's glasses place asks.
    void FixEarrings();
    // Tints the special earring; a colour of another kind is refused.
    void ChangeSpecialEarringsColor(const FeaturePtr& pColor);
    // The last entry of the list with the id, or none.
    FeaturePtr GetSpecialEarringFromID(const std::string& pScriptableID) const;
    FeaturePtr GetSpecialEarringColorFromID(const std::string& pScriptableID) const;

    const TypePtr& CurrentEarringsType() const { return CurrentType(); }
    bool UsingSpecialEarring() const { return _usingSpecialEarring; }
    const SpecialEarrings& SpecialEarringsList() const { return _specialEarringsList; }
    const SpecialColors& SpecialEarringsColorList() const { return _specialEarringsColorList; }
    void SetSpecialEarringsColorList(SpecialColors pList) { _specialEarringsColorList = std::move(pList); }
    // The special earring the button offers a doll of pGender.
    std::shared_ptr<OutfitScriptableObject> SpecialEarringFor(Doll::Gender pGender) const;

    void VisitProperties(engine::PropertyVisitor& pVisitor) override;

protected:
    void Awake() override;
    void Draw(EarringsScriptableObject& pEarrings) override;
    void AddButtonsAfter(int pNextIndex) override;
    void FillColorsFromRecord(const Doll& pRecord, DollScriptableObject& pDoll) override;
    void ApplyFeature(DollScriptableObject& pDoll) override;

private:
    void PutOnSpecialEarring(const std::shared_ptr<OutfitScriptableObject>& pEarring);

    std::string _colorResourcesFolder{COLOR_RESOURCES_FOLDER};
    // The special earring each gender's button holds, named in the scene by resource path.
    std::string _specialEarringFemalePath;
    std::string _specialEarringMalePath;
    std::shared_ptr<OutfitScriptableObject> _specialEarringFemale;
    std::shared_ptr<OutfitScriptableObject> _specialEarringMale;
    SpecialEarrings _specialEarringsList;
    SpecialColors _specialEarringsColorList;
    bool _usingSpecialEarring = false;
};

}  // namespace figurio

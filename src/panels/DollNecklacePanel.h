#pragma once

#include <string_view>

#include "data/NecklaceScriptableObject.h"
#include "data/NecklaceTypeScriptableObject.h"
#include "panels/AccessoryPanel.h"

namespace figurio {

// Necklaces and their shadows, worn over or under the clothes. While the panel is open a
// position button on the stage swaps the two placements and stores the new one at once.
//
//   operation        placed below   sibling index of the necklace group   button shows   below after
//   LoadPosition     (the doll's)   12 when below, 4 when above           that place     the doll's
//   TogglePosition   true           4                                     above          false
//   TogglePosition   false          14                                    below          true
class DollNecklacePanel final : public AccessoryPanel<NecklaceTypeScriptableObject, NecklaceScriptableObject> {
    FIGURIO_COMPONENT(DollNecklacePanel)

public:
    static constexpr std::string_view RESOURCES_FOLDER_PATH = NecklaceTypeScriptableObject::RESOURCES_FOLDER_PATH;
    static constexpr int COLUMNS_PER_SCREEN = 4;
    static constexpr int ABOVE_INDEX = 4;
    static constexpr int LOADED_BELOW_INDEX = 12;
    static constexpr int TOGGLED_BELOW_INDEX = 14;

    DollNecklacePanel();

    void Initialize() override;
    void Exit() override;
    ColorOffer OfferColors() override;

    // Swaps above and below and stores the new placement in the doll.
    void TogglePosition();
    // Applies the doll's stored placement.
    void LoadPosition();
    bool PlacedBelow() const { return _placedBelow; }
    const TypePtr& CurrentNecklaceType() const { return CurrentType(); }
    const List& NecklaceVariants() const { return Assets(); }
    engine::GameObject* PositionButtonObject() const { return _positionButtonObject.Get(); }
    engine::Image* PositionButtonImage() const { return _positionButtonImage.Get(); }

    void VisitProperties(engine::PropertyVisitor& pVisitor) override;

protected:
    void Draw(NecklaceScriptableObject& pNecklace) override;

private:
    void Place(bool pBelow, int pSiblingIndex);

    engine::SpritePtr _aboveSprite;
    engine::SpritePtr _belowSprite;
    engine::Handle<engine::GameObject> _positionButtonObject;
    engine::Handle<engine::Image> _positionButtonImage;
    bool _placedBelow = true;
};

}  // namespace figurio

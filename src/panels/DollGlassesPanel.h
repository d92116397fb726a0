#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "background_and_moles/ShadeTransparencyTarget.h"
#include "data/GlassesScriptableObject.h"
#include "data/GlassesTypeScriptableObject.h"
#include "data/ShadeColorScriptableObject.h"
#include "panels/AccessoryPanel.h"

namespace figurio {

class ShadeTransparencyDragger;

// Glasses: a frame picture over its softlight, linearlight and multiply lights and a lens shade
// in a colour and a transparency the user chooses. The shade layer itself holds the shade's
// alpha while the slider moves; the doll gets it when the slider is let go.
class DollGlassesPanel final : public AccessoryPanel<GlassesTypeScriptableObject, GlassesScriptableObject>,
                               public ShadeTransparencyTarget {
    FIGURIO_COMPONENT(DollGlassesPanel)

public:
    static constexpr std::string_view RESOURCES_FOLDER_PATH = GlassesTypeScriptableObject::RESOURCES_FOLDER_PATH;
    static constexpr std::string_view SHADE_COLOR_FOLDER_PATH = "Glasses/GlassesShadeColors";
    // The rows while the panel is open, on tall screens, and after it closes.
    static constexpr Family::OpenRows OPEN_ROWS{160, 44, -20, 55};
    static constexpr engine::Vector2 BUTTON_SIZE{400, 200};
    // A boy's frames are drawn larger on their buttons, but for the first type (no glasses).
    static constexpr float MALE_PICTURE_SCALE = 1.5f;
    // The transparency a shade takes when its first colour is chosen while it is invisible.
    static constexpr float FIRST_SHADE_TRANSPARENCY = 0.5f;

    using ShadeColors = std::vector<std::shared_ptr<ShadeColorScriptableObject>>;

    DollGlassesPanel();

    void FixButtonsForSuperTall() override;
    ColorOffer OfferColors() override;

    void ChangeShadeColor(const FeaturePtr& pColor);
    FeaturePtr GetShadeColorFromID(const std::string& pScriptableID) const;
    const engine::Image* ShadeImage() const override;
    void ChangeShadeTransparency(float pT) override;
    void SaveShadeTransparency() override;

    const TypePtr& CurrentGlassesType() const { return CurrentType(); }
    const ShadeColors& ShadeColorsList() const { return _shadeColorsList; }
    const engine::SpritePtr& ColorIcon() const { return _colorIcon; }
    ShadeTransparencyDragger* ShadeSlider() const { return _shadeTransparencyDragger.Get(); }
    void SetShadeSlider(ShadeTransparencyDragger* pDragger);

    void VisitProperties(engine::PropertyVisitor& pVisitor) override;

protected:
    void Awake() override;
    void Draw(GlassesScriptableObject& pGlasses) override;
    void DecorateButton(DollButtonBox& pBox, const GlassesScriptableObject& pGlasses, int pIndex) override;
    void FillColorsFromRecord(const Doll& pRecord, DollScriptableObject& pDoll) override;
    void ApplyColors(DollScriptableObject& pDoll) override;

private:
    engine::Image* Shade() const;
    ColorOffer FrameOffer();
    ColorOffer ShadeOffer();

    engine::SpritePtr _colorIcon;
    engine::Handle<ShadeTransparencyDragger> _shadeTransparencyDragger;
    // The colours panel's step that holds the slider.
    engine::Handle<engine::GameObject> _shadeSliderPanel;
    ShadeColors _shadeColorsList;
};

}  // namespace figurio

#pragma once

#include <memory>
#include <vector>

#include "data/EyelashesScriptableObject.h"
#include "editor/DollEditPanel.h"
#include "engine/core/Result.h"

namespace figurio {

// Eyelashes, in one row; "none" is an asset without a picture, which hides the layer.
class DollEyelashesPanel final : public DollEditPanel {
    FIGURIO_COMPONENT(DollEyelashesPanel)

public:
    static constexpr std::string_view RESOURCES_FOLDER_PATH = "Eyelashes";

    void Initialize() override;
    void SetCurrentSelectedDollFeature() override;
    void AddButtons() override;
    void DoTask(FeaturePtr pButtonObject) override;
    void LoadFeature(FeaturePtr pFeature) override;
    FeaturePtr GetFeatureFromID(const std::string& pScriptableID) override;

    const std::vector<std::shared_ptr<EyelashesScriptableObject>>& EyelashesList() const { return _eyelashesList; }
    void SetEyelashesList(std::vector<std::shared_ptr<EyelashesScriptableObject>> pList) { _eyelashesList = std::move(pList); }
    engine::Status BindStage(const engine::GameObject& pStage);
    engine::Image* EyelashesImage() const { return _eyelashesImage.Get(); }

protected:
    void Awake() override;

private:
    void ChangeEyelashes(const engine::SpritePtr& pEyelashesSprite);

    engine::Handle<engine::Image> _eyelashesImageFemale;
    engine::Handle<engine::Image> _eyelashesImageMale;
    engine::Handle<engine::Image> _eyelashesImage;
    std::vector<std::shared_ptr<EyelashesScriptableObject>> _eyelashesList;
};

}  // namespace figurio

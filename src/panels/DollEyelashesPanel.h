#pragma once

#include <memory>
#include <vector>

#include "data/EyelashesScriptableObject.h"
#include "editor/FeaturePanel.h"

namespace figurio {

// Eyelashes, in one row; "none" is an asset without a picture, which hides the layer.
class DollEyelashesPanel final : public FeaturePanel<EyelashesScriptableObject> {
    FIGURIO_COMPONENT(DollEyelashesPanel)

public:
    static constexpr std::string_view RESOURCES_FOLDER_PATH = "Eyelashes";

    DollEyelashesPanel();

    void Initialize() override;

    const List& EyelashesList() const { return Assets(); }
    void SetEyelashesList(List pList) { SetAssets(std::move(pList)); }
    // The eyelashes layer of the doll's gender.
    engine::Image* EyelashesImage() const;

protected:
    void Draw(EyelashesScriptableObject& pLashes) override { ChangeEyelashes(pLashes); }

private:
    void ChangeEyelashes(const EyelashesScriptableObject& pLashes);
};

}  // namespace figurio

#pragma once

#include "data/FunFilterScriptableObject.h"
#include "editor/FeaturePanel.h"
#include "panels/FilterStripLayout.h"

namespace figurio {

// Fun filters, drawn over the whole doll. The assets name their pictures by resource path;
// a picture is loaded when its filter is put on or its button is built.
class DollFunFilterPanel final : public FeaturePanel<FunFilterScriptableObject> {
    FIGURIO_COMPONENT(DollFunFilterPanel)

public:
    static constexpr std::string_view RESOURCES_FOLDER_PATH = "Filters";
    static constexpr Family::OpenRows OPEN_ROWS{190, 110, -20, 55};

    DollFunFilterPanel();

    void Initialize() override;
    void AddButtons() override;
    void Exit() override;
    void VisitProperties(engine::PropertyVisitor& pVisitor) override;
    FilterStripLayout& Strip() { return _strip; }

    const List& FunFilterList() const { return Assets(); }
    void SetFunFilterList(List pList) { SetAssets(std::move(pList)); }
    // The stage's filter layer.
    engine::Image* FunFilterImage() const;

protected:
    void Draw(FunFilterScriptableObject& pFilter) override { ChangeFunFilter(pFilter); }
    void DecorateButton(DollButtonBox& pBox, const FunFilterScriptableObject&, int) override {
        FilterStripLayout::SizeButton(pBox);
    }

private:
    void ChangeFunFilter(FunFilterScriptableObject& pFilter);

    FilterStripLayout _strip{50, 15};
};

}  // namespace figurio

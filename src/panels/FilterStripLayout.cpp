/*
 * Applies one spacing, and for strips that set one a top padding, to an optional content column,
 * and gives strip buttons their fixed size.
 */
#include "panels/FilterStripLayout.h"

#include "editor/DollButtonBox.h"
#include "engine/core/GameObject.h"
#include "engine/core/PropertyVisitor.h"
#include "engine/core/RectTransform.h"

namespace figurio {

void FilterStripLayout::Apply(float pSpacing, int pTopPadding) const {
    engine::VerticalLayoutGroup* content = _content.Get();
    if (!content) {
        return;
    }
    content->SetSpacing(pSpacing);
    // Without an open padding the column's own top padding is left alone, on closing as well.
    if (_openTopPadding) {
        // Only top changes in this copy, so the other three sides go back unaltered.
        engine::RectOffset padding = content->Padding();
        padding.top = pTopPadding;
        content->SetPadding(padding);
    }
}

void FilterStripLayout::SizeButton(DollButtonBox& pBox) {
    pBox.GetGameObject().Transform().SetSizeDelta({BUTTON_SIZE, BUTTON_SIZE});
}

void FilterStripLayout::VisitProperties(engine::PropertyVisitor& pVisitor) { pVisitor.Property("_content", _content); }

}  // namespace figurio

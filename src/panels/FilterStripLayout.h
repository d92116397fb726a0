#pragma once

#include <optional>

#include "engine/core/Handle.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {
class PropertyVisitor;
}

namespace figurio {

class DollButtonBox;

// What the three filter strips share: square buttons, and the panel content's column pulled
// together (or apart) while the strip is open and put back when it closes. The column is
// optional: a strip whose rows have fixed places has none to adjust.
class FilterStripLayout {
public:
    static constexpr float BUTTON_SIZE = 200;

    // The content's spacing while open, and its top padding when the strip sets one.
    FilterStripLayout(float pOpenSpacing, std::optional<int> pOpenTopPadding)
        : _openSpacing(pOpenSpacing), _openTopPadding(pOpenTopPadding) {}

    void Open() const { Apply(_openSpacing, _openTopPadding.value_or(0)); }
    // Spacing 0, and the top padding 0 where the strip set one.
    void Close() const { Apply(0, 0); }
    static void SizeButton(DollButtonBox& pBox);

    engine::VerticalLayoutGroup* Content() const { return _content.Get(); }
    void SetContent(engine::VerticalLayoutGroup* pContent) { _content = pContent; }
    // The content column as the panel's property "_content".
    void VisitProperties(engine::PropertyVisitor& pVisitor);

private:
    void Apply(float pSpacing, int pTopPadding) const;

    float _openSpacing;
    std::optional<int> _openTopPadding;
    engine::Handle<engine::VerticalLayoutGroup> _content;
};

}  // namespace figurio

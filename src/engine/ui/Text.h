#pragma once

#include <optional>
#include <string>

#include "engine/render/TextStyle.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

class Painter;

// A label: text set by the shared text renderer (any script, with font fallback) in the
// rect, tinted by the colour. It is set at the screen's pixel size, so it stays crisp on any
// canvas scale.
class Text final : public Graphic {
    FIGURIO_COMPONENT(Text)

public:
    const std::string& GetText() const { return _text; }
    void SetText(std::string pText);
    // Font size in reference units.
    float FontSize() const { return _fontSize; }
    void SetFontSize(float pSize);
    const std::string& FontFamily() const { return _fontFamily; }
    void SetFontFamily(std::string pFamily);
    bool Bold() const { return _bold; }
    void SetBold(bool pBold);
    TextAnchor Alignment() const { return _alignment; }
    void SetAlignment(TextAnchor pAlignment);
    bool Wrap() const { return _wrap; }
    void SetWrap(bool pWrap);
    bool Ellipsis() const { return _ellipsis; }
    void SetEllipsis(bool pEllipsis);

    // A one-line text wider than its rect shows the part that starts this many reference
    // units after its left end; unset, it overflows as its alignment says (TextStyle::scrollX).
    std::optional<float> ScrollX() const { return _scrollX; }
    void SetScrollX(std::optional<float> pUnits);

    // The style the text is set in at a scale (screen pixels per reference unit). It is set
    // in its colour, opaque, so colour glyphs (emoji) keep their own colours; the colour's
    // alpha is applied as a fade when drawn.
    TextStyle StyleAt(float pScale) const;
    // The text's own size in reference units when set in the rect's width (or unbounded).
    Vector2 PreferredSize(bool pBoundedWidth = true) const;

    void Paint(Painter& pPainter) const override;
    void VisitProperties(PropertyVisitor& pVisitor) override;

private:
    std::string _text;
    float _fontSize = 40;
    std::string _fontFamily;
    bool _bold = false;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    bool _wrap = true;
    bool _ellipsis = false;
    std::optional<float> _scrollX;
};

}  // namespace engine

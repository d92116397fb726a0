/*
 * Turns a string and its style settings into a picture from the shared text renderer and draws it
 * over the rect. Setters call SetDirty only when a value really changes. Measuring and painting
 * both go through StyleAt and PixelBox, so they work in screen pixels and convert back to
 * reference units by dividing by the scale they used.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/PropertyVisitor.h"
#include "engine/render/Painter.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

// Rounds to whole pixels but never below 1: 100.4 units at scale 1.5 give 151, and an empty rect
// still gives 1.
int PixelBox(float pUnits, float pScale) { return std::max(1, static_cast<int>(std::lround(pUnits * pScale))); }

}  // namespace

void Text::SetText(std::string pText) {
    if (pText == _text) {
        return;
    }
    _text = std::move(pText);
    SetDirty();
}

void Text::SetFontSize(float pSize) {
    if (pSize == _fontSize) {
        return;
    }
    _fontSize = pSize;
    SetDirty();
}

void Text::SetFontFamily(std::string pFamily) {
    if (pFamily == _fontFamily) {
        return;
    }
    _fontFamily = std::move(pFamily);
    SetDirty();
}

void Text::SetBold(bool pBold) {
    if (pBold == _bold) {
        return;
    }
    _bold = pBold;
    SetDirty();
}

void Text::SetAlignment(TextAnchor pAlignment) {
    if (pAlignment == _alignment) {
        return;
    }
    _alignment = pAlignment;
    SetDirty();
}

void Text::SetWrap(bool pWrap) {
    if (pWrap == _wrap) {
        return;
    }
    _wrap = pWrap;
    SetDirty();
}

void Text::SetEllipsis(bool pEllipsis) {
    if (pEllipsis == _ellipsis) {
        return;
    }
    _ellipsis = pEllipsis;
    SetDirty();
}

void Text::SetScrollX(std::optional<float> pUnits) {
    // Unset and 0 compare as different, so switching between them marks the text dirty.
    if (pUnits == _scrollX) {
        return;
    }
    _scrollX = pUnits;
    SetDirty();
}

TextStyle Text::StyleAt(float pScale) const {
    TextStyle style;
    style.family = _fontFamily;
    style.sizePx = _fontSize * pScale;
    style.bold = _bold;
    const Color ink = DrawColor();
    // Clamped before scaling, since a channel outside 0..1 would not fit the byte.
    const auto byte = [](float pChannel) { return static_cast<uint8_t>(std::lround(Clamp01(pChannel) * 255)); };
    style.color = Color32{byte(ink.r), byte(ink.g), byte(ink.b), 255};
    const int index = static_cast<int>(_alignment);
    // The enum is read as a grid of three columns, so its order matters: index 5 gives column 2,
    // row 1.
    style.alignX = static_cast<TextAlignX>(index % 3);
    style.alignY = static_cast<TextAlignY>(index / 3);
    style.wrap = _wrap;
    style.ellipsis = _ellipsis;
    if (_scrollX) {
        style.scrollX = *_scrollX * pScale;
    }
    return style;
}

Vector2 Text::PreferredSize(bool pBoundedWidth) const {
    const Canvas* canvas = GetCanvas();
    const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    TextBox box;
    if (pBoundedWidth) {
        box.width = PixelBox(Transform().Size().x, scale);
    }
    // Without a bounded width the box keeps its defaults; its height is left unset in both cases.
    const TextMetrics metrics = TextRenderer::Shared().Measure(_text, StyleAt(scale), box);
    return Vector2{metrics.width, metrics.height} / scale;
}

void Text::Paint(Painter& pPainter) const {
    if (_text.empty()) {
        return;
    }
    const Matrix2D& transform = pPainter.Transform();
    // The length of (a, b) ignores rotation: a = 0, b = 2 still gives 2. A zero scale has to leave
    // here, because boxToLocal divides by it.
    const float scale = std::sqrt(transform.a * transform.a + transform.b * transform.b);
    if (scale <= 0) {
        return;
    }
    const Rect rect = Transform().GetRect();
    const TextBox box{PixelBox(rect.width, scale), PixelBox(rect.height, scale)};
    const auto rendered = TextRenderer::Shared().Render(_text, StyleAt(scale), box);
    if (!rendered || rendered->texture.IsEmpty()) {
        return;
    }
    // The sprite shares the cached picture; the renderer never changes a texture it handed out.
    const TexturePtr texture(rendered, const_cast<Texture*>(&rendered->texture));
    Sprite sprite;
    sprite.texture = texture;
    sprite.rect = {0, 0, texture->Width(), texture->Height()};
    sprite.fullSize = {static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    // Box pixels (y down from the rect's top-left) to the rect's local space (y up).
    const Matrix2D boxToLocal{1 / scale, 0, 0, -1 / scale, rect.x, rect.YMax()};
    // The ink is already in the picture, so the tint is white and carries only the alpha; StyleAt
    // made the text opaque.
    pPainter.Draw(sprite, boxToLocal, Color{1, 1, 1, DrawColor().a});
}

// The scroll offset is not visited here; it changes only through SetScrollX.
void Text::VisitProperties(PropertyVisitor& pVisitor) {
    Graphic::VisitProperties(pVisitor);
    pVisitor.Property("_text", _text);
    pVisitor.Property("_fontSize", _fontSize);
    pVisitor.Property("_fontFamily", _fontFamily);
    pVisitor.Property("_bold", _bold);
    pVisitor.Property("_alignment", _alignment);
    pVisitor.Property("_wrap", _wrap);
    pVisitor.Property("_ellipsis", _ellipsis);
}

}  // namespace engine

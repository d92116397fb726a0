/*
 * Turns text into straight-alpha pictures, laying it out with Pango and painting it with Cairo,
 * and keeps the results in a cache that drops the least recently used. Render looks up a key and,
 * on a miss, goes through Draw and Store; Measure and the two caret methods bypass the cache and
 * lay the text out anew. MakeLayout decides the line breaks, then MetricsOf places the layout in
 * the box, and drawing and carets share that origin, so they agree.
 */
#include "engine/render/TextRenderer.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Bigger texts are clipped: a box this size is already a screenful at any density.
constexpr int MAX_TEXTURE_SIDE = 8192;

struct LayoutDeleter {
    void operator()(PangoLayout* pLayout) const { g_object_unref(pLayout); }
};
using LayoutPtr = std::unique_ptr<PangoLayout, LayoutDeleter>;

// Pango measures in 1/PANGO_SCALE of a pixel, 1024 units to the pixel, so 1536 units give 1.5.
float FromPango(int pUnits) { return static_cast<float>(pUnits) / PANGO_SCALE; }

// Steps back over UTF-8 continuation bytes, which have the form 10xxxxxx, hence the 0xC0 mask. In
// "é" (C3 A9) index 1 goes back to 0. An index at or past the end becomes the text's size, itself
// a caret place.
size_t PreviousCharStart(std::string_view pText, size_t pIndex) {
    pIndex = std::min(pIndex, pText.size());
    while (pIndex > 0 && pIndex < pText.size() && (static_cast<unsigned char>(pText[pIndex]) & 0xC0) == 0x80) {
        --pIndex;
    }
    return pIndex;
}

// From 0 in "é" (C3 A9) this gives 2; at the end it stays put, so repeated steps cannot leave the
// text.
size_t NextCharStart(std::string_view pText, size_t pIndex) {
    if (pIndex >= pText.size()) {
        return pText.size();
    }
    ++pIndex;
    while (pIndex < pText.size() && (static_cast<unsigned char>(pText[pIndex]) & 0xC0) == 0x80) {
        ++pIndex;
    }
    return pIndex;
}

// Cairo's ARGB32 is premultiplied, one native-endian 32-bit word a pixel; a Texture is
// straight-alpha bytes R, G, B, A.
void UnpremultiplyInto(const uint8_t* pData, int pStride, Texture& pTexture) {
    for (int y = 0; y < pTexture.Height(); ++y) {
        // Cairo's stride is in bytes and may exceed width * 4, so source rows are found by it,
        // while the texture's rows are packed.
        const auto* source = reinterpret_cast<const uint32_t*>(pData + static_cast<size_t>(y) * pStride);
        uint8_t* target = pTexture.Row(y);
        for (int x = 0; x < pTexture.Width(); ++x) {
            const uint32_t pixel = source[x];
            const uint32_t alpha = pixel >> 24;
            uint8_t* out = target + static_cast<size_t>(x) * 4;
            if (alpha == 0) {
                out[0] = out[1] = out[2] = out[3] = 0;
                continue;
            }
            // Adding alpha / 2 rounds to nearest: alpha 128 and channel 64 give (16320 + 64) / 128
            // = 128. The limit of 255 keeps a channel larger than its alpha from wrapping round in
            // the byte. Alpha 0 was handled above, so the division is defined.
            const auto unpremultiply = [alpha](uint32_t pChannel) {
                return static_cast<uint8_t>(std::min<uint32_t>(255, (pChannel * 255 + alpha / 2) / alpha));
            };
            out[0] = unpremultiply((pixel >> 16) & 0xFF);
            out[1] = unpremultiply((pixel >> 8) & 0xFF);
            out[2] = unpremultiply(pixel & 0xFF);
            out[3] = static_cast<uint8_t>(alpha);
        }
    }
}

}  // namespace

// Covers the fields that Key's defaulted equality compares. A field added to TextStyle but not
// mixed in here would still be told apart by operator==, only with more collisions.
size_t TextRenderer::KeyHash::operator()(const Key& pKey) const {
    size_t hash = std::hash<std::string>()(pKey.text);
    const auto mix = [&hash](size_t pValue) { hash ^= pValue + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2); };
    const TextStyle& style = pKey.style;
    mix(std::hash<std::string>()(style.family));
    mix(std::hash<float>()(style.sizePx));
    mix(std::hash<float>()(style.lineSpacing));
    mix(style.scrollX ? std::hash<float>()(*style.scrollX) + 1 : 0);
    mix((static_cast<size_t>(style.color.r) << 24) | (static_cast<size_t>(style.color.g) << 16) |
        (static_cast<size_t>(style.color.b) << 8) | style.color.a);
    mix((static_cast<size_t>(style.alignX) << 8) | (static_cast<size_t>(style.alignY) << 4) |
        (static_cast<size_t>(style.wrap) << 3) | (static_cast<size_t>(style.ellipsis) << 2) |
        (static_cast<size_t>(style.bold) << 1) | static_cast<size_t>(style.italic));
    mix((static_cast<size_t>(static_cast<uint32_t>(pKey.box.width)) << 32) ^ static_cast<uint32_t>(pKey.box.height));
    return hash;
}

TextRenderer::TextRenderer(FontSet pFonts, size_t pCacheBytes) : _fonts(std::move(pFonts)), _cacheLimit(pCacheBytes) {
    _fontMap = pango_cairo_font_map_new();
    _context = pango_font_map_create_context(_fontMap);
    // Grey antialiasing without hinting: the pictures are composited and scaled afterwards,
    // where subpixel colour fringes and grid-fitted shapes would both look wrong, and the
    // same text then gives the same pixels at any position.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(_context, options);
    cairo_font_options_destroy(options);
    // The resolution only converts sizes given in points; MakeLayout sets absolute sizes, so a
    // sizePx of 32 stays 32 pixels.
    pango_cairo_context_set_resolution(_context, 96);
    pango_context_set_language(_context, pango_language_from_string("en"));
    pango_context_set_round_glyph_positions(_context, FALSE);
}

TextRenderer::~TextRenderer() {
    g_object_unref(_context);
    g_object_unref(_fontMap);
}

TextRenderer& TextRenderer::Shared() {
    static TextRenderer renderer;
    return renderer;
}

bool TextRenderer::HasFamily(std::string_view pFamily) const {
    PangoFontFamily** families = nullptr;
    int count = 0;
    pango_font_map_list_families(_fontMap, &families, &count);
    bool found = false;
    for (int i = 0; i < count && !found; ++i) {
        found = g_ascii_strcasecmp(pango_font_family_get_name(families[i]), std::string(pFamily).c_str()) == 0;
    }
    g_free(families);
    return found;
}

// Returns a new reference that the caller must release, which the methods here do through
// LayoutPtr. Pango copies the text, so pText need not outlive the call.
PangoLayout* TextRenderer::MakeLayout(std::string_view pText, const TextStyle& pStyle, TextBox pBox) const {
    PangoLayout* layout = pango_layout_new(_context);
    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, _fonts.FamilyList(pStyle.family).c_str());
    pango_font_description_set_absolute_size(font, std::max(1.0f, pStyle.sizePx) * PANGO_SCALE);
    pango_font_description_set_weight(font, pStyle.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(font, pStyle.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);

    if (pStyle.lineSpacing > 0 && pStyle.lineSpacing != 1) {
        pango_layout_set_line_spacing(layout, pStyle.lineSpacing);
    }
    // Pango wraps whenever it has a width, so a text that must not wrap is laid out unbounded
    // and placed in the box afterwards; an ellipsis needs the width and implies no wrapping
    // unless a height limit says how many lines may fill.
    const bool bounded = pBox.width > 0;
    if (bounded && pStyle.ellipsis) {
        pango_layout_set_width(layout, pBox.width * PANGO_SCALE);
        pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
        if (pStyle.wrap) {
            pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
            // A positive height lets lines fill the box before the ellipsis. A negative one counts
            // lines per paragraph, so -1, used for an unbounded height, ends each paragraph after
            // one line.
            pango_layout_set_height(layout, pBox.height > 0 ? pBox.height * PANGO_SCALE : -1);
        }
    } else if (bounded && pStyle.wrap) {
        pango_layout_set_width(layout, pBox.width * PANGO_SCALE);
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    }
    if (g_utf8_validate(pText.data(), static_cast<gssize>(pText.size()), nullptr)) {
        pango_layout_set_text(layout, pText.data(), static_cast<int>(pText.size()));
    } else {
        // A name read from a damaged file: each bad byte shows as a replacement character
        // instead of the whole text being refused.
        LogWarning("TextRenderer: text with invalid UTF-8 shown with replacement characters");
        gchar* valid = g_utf8_make_valid(pText.data(), static_cast<gssize>(pText.size()));
        pango_layout_set_text(layout, valid, -1);
        g_free(valid);
    }

    // Each paragraph takes the direction of its first strong character, so the caret of a
    // Hebrew name starts at its right end; alignment, though, is visual, as in a game engine's
    // text element: "left" stays left. Pango mirrors alignment in right-to-left paragraphs,
    // so it is mirrored back here, judged by the first paragraph.
    TextAlignX align = pStyle.alignX;
    // Reading a line makes Pango lay the text out, so this has to come after the text is set; the
    // resolved direction is not known before.
    const PangoLayoutLine* first = pango_layout_get_line_readonly(layout, 0);
    if (first != nullptr && first->resolved_dir == PANGO_DIRECTION_RTL && align != TextAlignX::Center) {
        align = align == TextAlignX::Left ? TextAlignX::Right : TextAlignX::Left;
    }
    pango_layout_set_alignment(layout, align == TextAlignX::Center  ? PANGO_ALIGN_CENTER
                                       : align == TextAlignX::Right ? PANGO_ALIGN_RIGHT
                                                                    : PANGO_ALIGN_LEFT);
    return layout;
}

TextMetrics TextRenderer::MetricsOf(PangoLayout* pLayout, const TextStyle& pStyle, TextBox pBox,
                                    Vector2* pOrigin) const {
    PangoRectangle logical{};
    pango_layout_get_extents(pLayout, nullptr, &logical);
    TextMetrics metrics;
    metrics.width = FromPango(logical.width);
    metrics.height = FromPango(logical.height);
    metrics.lineCount = pango_layout_get_line_count(pLayout);
    metrics.ellipsized = pango_layout_is_ellipsized(pLayout);
    metrics.unknownGlyphs = pango_layout_get_unknown_glyphs_count(pLayout);

    // With a width, Pango places the lines inside it and the layout's origin is the box's
    // left edge; without one, the layout is as wide as its longest line and is moved here.
    float originX = 0;
    // The width is negative when MakeLayout set none: for an unbounded box, or for a bounded one
    // with neither wrap nor ellipsis.
    if (pango_layout_get_width(pLayout) < 0) {
        // Negative when the text is wider than the box. A 160 pixel text in a 100 pixel box has
        // -60 to spare: centred it starts at -30, right-aligned at -60, and a scrollX of 25
        // replaces either with -25.
        const float spare = pBox.width > 0 ? pBox.width - metrics.width : 0;
        float shift = pStyle.alignX == TextAlignX::Center ? spare / 2 : pStyle.alignX == TextAlignX::Right ? spare : 0;
        if (spare < 0 && pStyle.scrollX) {
            shift = -*pStyle.scrollX;
        }
        originX = shift - FromPango(logical.x);
    }
    float originY = -FromPango(logical.y);
    if (pBox.height > 0) {
        // A text taller than the box spills over: 50 pixels in a box of 40 start at -5 for Middle
        // and at -10 for Bottom.
        const float spare = pBox.height - metrics.height;
        originY += pStyle.alignY == TextAlignY::Middle ? spare / 2 : pStyle.alignY == TextAlignY::Bottom ? spare : 0;
    }
    // Whole pixels keep the same text crisp and identical wherever its box is.
    const Vector2 origin{std::round(originX), std::round(originY)};
    metrics.offset = {origin.x + FromPango(logical.x), origin.y + FromPango(logical.y)};
    metrics.baseline = origin.y + FromPango(pango_layout_get_baseline(pLayout));
    if (pOrigin != nullptr) {
        *pOrigin = origin;
    }
    return metrics;
}

TextMetrics TextRenderer::Measure(std::string_view pText, const TextStyle& pStyle, TextBox pBox) {
    LayoutPtr layout(MakeLayout(pText, pStyle, pBox));
    return MetricsOf(layout.get(), pStyle, pBox);
}

RenderedText TextRenderer::Draw(std::string_view pText, const TextStyle& pStyle, TextBox pBox) const {
    LayoutPtr layout(MakeLayout(pText, pStyle, pBox));
    RenderedText rendered;
    Vector2 origin;
    rendered.metrics = MetricsOf(layout.get(), pStyle, pBox, &origin);
    const TextMetrics& metrics = rendered.metrics;
    int width = pBox.width > 0 ? pBox.width : static_cast<int>(std::ceil(metrics.width));
    int height = pBox.height > 0 ? pBox.height : static_cast<int>(std::ceil(metrics.height));
    if (width > MAX_TEXTURE_SIDE || height > MAX_TEXTURE_SIDE) {
        LogWarning("TextRenderer: a " + std::to_string(width) + "x" + std::to_string(height) +
                   " text is clipped to " + std::to_string(MAX_TEXTURE_SIDE) + " pixels a side");
    }
    // An empty text in a box of unbounded width measures 0 wide, so the lower limit keeps the
    // picture at least one pixel a side.
    width = std::clamp(width, 1, MAX_TEXTURE_SIDE);
    height = std::clamp(height, 1, MAX_TEXTURE_SIDE);
    rendered.texture = Texture(width, height);

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cairo = cairo_create(surface);
    // Fits the context to this Cairo target; the font options set in the constructor take
    // precedence over the surface's. The layout already exists and caches its result, so it must
    // be told of the change before it is shown. The shared _context is altered here although Draw
    // is const.
    pango_cairo_update_context(cairo, _context);
    pango_layout_context_changed(layout.get());
    const Color color = pStyle.color.ToColor();
    cairo_set_source_rgba(cairo, color.r, color.g, color.b, color.a);
    cairo_move_to(cairo, origin.x, origin.y);
    pango_cairo_show_layout(cairo, layout.get());
    cairo_destroy(cairo);
    // Pending drawing has to reach memory before the pixels are read, and the data belongs to the
    // surface, so the copy comes before its destruction.
    cairo_surface_flush(surface);
    UnpremultiplyInto(cairo_image_surface_get_data(surface), cairo_image_surface_get_stride(surface), rendered.texture);
    cairo_surface_destroy(surface);
    // The pixels were written through Row, which does not bump the version.
    rendered.texture.MarkChanged();
    return rendered;
}

std::shared_ptr<const RenderedText> TextRenderer::Render(std::string_view pText, const TextStyle& pStyle, TextBox pBox) {
    Key key{std::string(pText), pStyle, pBox};
    if (auto found = _entries.find(key); found != _entries.end()) {
        // Splicing moves the node to the front without copying it, and the iterator kept in the
        // entry stays valid.
        _order.splice(_order.begin(), _order, found->second.order);
        return found->second.rendered;
    }
    ++_misses;
    auto rendered = std::make_shared<const RenderedText>(Draw(pText, pStyle, pBox));
    Store(std::move(key), rendered);
    return rendered;
}

// Expects a key that is not cached yet, which Render ensures by looking it up first: for a present
// key, emplace would insert nothing while the list and byte count still grew. Only pixel bytes
// count towards the limit, so a 200 x 50 text adds 40000.
void TextRenderer::Store(Key pKey, std::shared_ptr<const RenderedText> pRendered) {
    const size_t bytes = pRendered->texture.Pixels().size();
    _order.push_front(pKey);
    _entries.emplace(std::move(pKey), Entry{std::move(pRendered), _order.begin()});
    _cachedBytes += bytes;
    // The newest text always stays, even when it alone is over the limit.
    while (_cachedBytes > _cacheLimit && _order.size() > 1) {
        // Used without a check because the list and the map hold the same keys. The size is read
        // before erase, which may free the picture; a caller still holding it keeps it alive.
        auto oldest = _entries.find(_order.back());
        _cachedBytes -= oldest->second.rendered->texture.Pixels().size();
        _entries.erase(oldest);
        _order.pop_back();
    }
}

// The miss count carries on, and pictures already handed out stay valid through their shared
// pointers.
void TextRenderer::ClearCache() {
    _entries.clear();
    _order.clear();
    _cachedBytes = 0;
}

Rect TextRenderer::CaretRect(std::string_view pText, const TextStyle& pStyle, TextBox pBox, size_t pByteIndex) {
    LayoutPtr layout(MakeLayout(pText, pStyle, pBox));
    Vector2 origin;
    MetricsOf(layout.get(), pStyle, pBox, &origin);
    PangoRectangle strong{};
    // The strong cursor is where text of the paragraph's own direction would be inserted; the weak
    // one, for the opposite direction, is not asked for.
    pango_layout_get_cursor_pos(layout.get(), static_cast<int>(PreviousCharStart(pText, pByteIndex)), &strong, nullptr);
    return {origin.x + FromPango(strong.x), origin.y + FromPango(strong.y), 0, FromPango(strong.height)};
}

size_t TextRenderer::CaretIndexAt(std::string_view pText, const TextStyle& pStyle, TextBox pBox, Vector2 pPoint) {
    LayoutPtr layout(MakeLayout(pText, pStyle, pBox));
    Vector2 origin;
    MetricsOf(layout.get(), pStyle, pBox, &origin);
    int index = 0;
    int trailing = 0;
    // Undoes the placement that CaretRect adds: with the origin at x 10, a point at 30 becomes 20
    // * 1024 = 20480 units. For a point outside the text Pango still gives the nearest position,
    // so the return value is not needed.
    pango_layout_xy_to_index(layout.get(), static_cast<int>((pPoint.x - origin.x) * PANGO_SCALE),
                             static_cast<int>((pPoint.y - origin.y) * PANGO_SCALE), &index, &trailing);
    // MakeLayout may have replaced a bad byte with a three-byte character, so an index into the
    // layout's text can run past pText.
    size_t result = std::min(static_cast<size_t>(std::max(index, 0)), pText.size());
    // trailing is 0 on the leading side of a cluster, otherwise the number of characters to step
    // over. For "e" plus a combining accent (1 + 2 bytes) it is 2, and the result goes from 0 to 1
    // to 3.
    for (int i = 0; i < trailing; ++i) {
        result = NextCharStart(pText, result);
    }
    return result;
}

}  // namespace engine

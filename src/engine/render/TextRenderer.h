#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Math.h"
#include "engine/render/FontSet.h"
#include "engine/render/TextStyle.h"
#include "engine/render/Texture.h"

typedef struct _PangoFontMap PangoFontMap;
typedef struct _PangoContext PangoContext;
typedef struct _PangoLayout PangoLayout;

namespace engine {

// What laying out a text found. Sizes and positions are in pixels, y down, relative to the
// top-left of the box (or of the text, in an unbounded direction).
struct TextMetrics {
    // The laid-out text's logical extent (line heights, advances), before alignment.
    float width = 0;
    float height = 0;
    // Where the laid-out text's logical rectangle sits in the box after alignment.
    Vector2 offset;
    int lineCount = 0;
    // The first line's baseline, from the box's top.
    float baseline = 0;
    bool ellipsized = false;
    // Characters that no installed font has; they show as boxes.
    int unknownGlyphs = 0;
};

struct RenderedText {
    // The box-sized picture (the text's own size on an unbounded side), straight alpha.
    Texture texture;
    TextMetrics metrics;
};

// Shapes and rasterises text with Pango and Cairo, any script, with font fallback. Rendered
// texts are cached by text, style and box, so a label drawn every frame is set only once.
// Not thread-safe: one renderer belongs to one thread (the main thread, for the UI).
class TextRenderer {
public:
    static constexpr size_t DEFAULT_CACHE_BYTES = 64u << 20;

    explicit TextRenderer(FontSet pFonts = FontSet::Default(), size_t pCacheBytes = DEFAULT_CACHE_BYTES);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // The renderer the UI shares, made on first use.
    static TextRenderer& Shared();

    const FontSet& Fonts() const { return _fonts; }

    // The text set in the box, from the cache when it was set before.
    std::shared_ptr<const RenderedText> Render(std::string_view pText, const TextStyle& pStyle, TextBox pBox = {});
    // Lays the text out without drawing it.
    TextMetrics Measure(std::string_view pText, const TextStyle& pStyle, TextBox pBox = {});
    // The caret before the byte at pByteIndex (clamped, moved back to a character start):
    // x of the caret, top and height of its line, in box pixels.
    Rect CaretRect(std::string_view pText, const TextStyle& pStyle, TextBox pBox, size_t pByteIndex);
    // The byte index of the caret stop nearest to pPoint (box pixels, y down).
    size_t CaretIndexAt(std::string_view pText, const TextStyle& pStyle, TextBox pBox, Vector2 pPoint);

    // Whether a family (not a list) is installed.
    bool HasFamily(std::string_view pFamily) const;

    size_t CachedTexts() const { return _entries.size(); }
    size_t CachedBytes() const { return _cachedBytes; }
    // Texts set and drawn, from the cache or not; misses were drawn afresh.
    uint64_t CacheMisses() const { return _misses; }
    void ClearCache();

private:
    struct Key {
        std::string text;
        TextStyle style;
        TextBox box;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& pKey) const;
    };
    struct Entry {
        std::shared_ptr<const RenderedText> rendered;
        std::list<Key>::iterator order;
    };

    // A layout of the text in the box with everything but the vertical placement applied.
    PangoLayout* MakeLayout(std::string_view pText, const TextStyle& pStyle, TextBox pBox) const;
    // pOrigin receives where the layout's origin goes in the box.
    TextMetrics MetricsOf(PangoLayout* pLayout, const TextStyle& pStyle, TextBox pBox, Vector2* pOrigin = nullptr) const;
    RenderedText Draw(std::string_view pText, const TextStyle& pStyle, TextBox pBox) const;
    void Store(Key pKey, std::shared_ptr<const RenderedText> pRendered);

    FontSet _fonts;
    PangoFontMap* _fontMap = nullptr;
    PangoContext* _context = nullptr;
    size_t _cacheLimit;
    size_t _cachedBytes = 0;
    uint64_t _misses = 0;
    std::list<Key> _order;  // most recently used first
    std::unordered_map<Key, Entry, KeyHash> _entries;
};

}  // namespace engine

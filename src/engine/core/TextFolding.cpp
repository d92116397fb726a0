/*
 * Turns text into a search key and tests whether one key contains another. A name passes through
 * repair, case folding, decomposition, removal of accents and composition, in that order. A query
 * is trimmed and then takes the same path, so both sides of a match are always folded alike.
 */
#include "engine/core/TextFolding.h"

#include <glib.h>

#include <memory>

namespace engine {
namespace {

// GLib allocates the strings it returns, and they must go back through g_free, not delete.
struct GFreeDeleter {
    void operator()(gchar* pText) const { g_free(pText); }
};
using GText = std::unique_ptr<gchar, GFreeDeleter>;

bool IsMark(gunichar pCharacter) {
    switch (g_unichar_type(pCharacter)) {
        case G_UNICODE_NON_SPACING_MARK:
        case G_UNICODE_SPACING_MARK:
        case G_UNICODE_ENCLOSING_MARK:
            return true;
        default:
            return false;
    }
}

// The scripts whose marks are accents a person leaves out when typing a name.
bool DropsAccents(GUnicodeScript pScript) {
    return pScript == G_UNICODE_SCRIPT_LATIN || pScript == G_UNICODE_SCRIPT_GREEK ||
           pScript == G_UNICODE_SCRIPT_CYRILLIC;
}

std::string_view Trimmed(std::string_view pText) {
    const auto blank = [](char pByte) { return pByte == ' ' || pByte == '\t' || pByte == '\n' || pByte == '\r'; };
    while (!pText.empty() && blank(pText.front())) {
        pText.remove_prefix(1);
    }
    while (!pText.empty() && blank(pText.back())) {
        pText.remove_suffix(1);
    }
    return pText;
}

}  // namespace

std::string TextFolding::Fold(std::string_view pText) {
    // The later GLib calls need valid UTF-8, so broken bytes are replaced here first.
    const GText valid(g_utf8_make_valid(pText.data(), static_cast<gssize>(pText.size())));
    // Case first: some folds (İ) bring a mark of their own, which the decomposition then exposes.
    const GText folded(g_utf8_casefold(valid.get(), -1));
    const GText decomposed(g_utf8_normalize(folded.get(), -1, G_NORMALIZE_NFKD));
    if (!decomposed) {
        return folded.get();
    }
    std::string kept;
    kept.reserve(std::char_traits<char>::length(decomposed.get()));
    // Script of the last character that was not a mark. It starts as common, so a mark at the very
    // beginning of the text is kept.
    GUnicodeScript baseScript = G_UNICODE_SCRIPT_COMMON;
    for (const gchar* at = decomposed.get(); *at; at = g_utf8_next_char(at)) {
        const gunichar character = g_utf8_get_char(at);
        if (IsMark(character)) {
            // "é" arrives as "e" and U+0301: the base is Latin, so the mark is skipped. "が"
            // arrives as "か" and U+3099: the base is Hiragana, so the mark is kept.
            if (DropsAccents(baseScript)) {
                continue;
            }
        } else {
            baseScript = g_unichar_get_script(character);
        }
        kept.append(at, static_cast<size_t>(g_utf8_next_char(at) - at));
    }
    // Composed again, so a kept mark and its letter compare as one character.
    const GText composed(g_utf8_normalize(kept.c_str(), -1, G_NORMALIZE_NFC));
    return composed ? std::string(composed.get()) : kept;
}

std::string TextFolding::FoldQuery(std::string_view pQuery) {
    const std::string_view query = Trimmed(pQuery);
    return query.empty() ? std::string() : Fold(query);
}

bool TextFolding::Matches(std::string_view pName, std::string_view pQuery) {
    // A blank query folds to an empty string, which find locates at position 0 of any name.
    return Fold(pName).find(FoldQuery(pQuery)) != std::string::npos;
}

}  // namespace engine

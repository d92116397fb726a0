#include "engine/render/FontSet.h"

#include <algorithm>

namespace engine {

namespace {

std::string Trim(std::string_view pText) {
    const size_t first = pText.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    const size_t last = pText.find_last_not_of(" \t");
    return std::string(pText.substr(first, last - first + 1));
}

std::string Lower(std::string pText) {
    std::transform(pText.begin(), pText.end(), pText.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
    return pText;
}

}  // namespace

FontSet FontSet::Default() {
    // Latin, Greek and Cyrillic come from Noto Sans; the others have families of their own.
    // Han characters get the simplified Chinese forms, the widest coverage of the CJK set.
    // The colour emoji font is left to fontconfig's own fallback: named in the list, it would
    // also take the digits and the spaces around them, which Unicode counts as emoji too.
    return FontSet({"Noto Sans", "Noto Sans Arabic", "Noto Sans Hebrew", "Noto Sans CJK SC", "Noto Sans Devanagari",
                    "Noto Sans Thai", "DejaVu Sans"});
}

std::string FontSet::FamilyList(std::string_view pFamily) const {
    std::vector<std::string> names;
    std::string_view rest = pFamily;
    while (!rest.empty()) {
        const size_t comma = rest.find(',');
        std::string name = Trim(rest.substr(0, comma));
        if (!name.empty()) {
            names.push_back(std::move(name));
        }
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    }
    if (names.empty()) {
        names.emplace_back(BODY_FAMILY);
    }
    for (const std::string& fallback : _fallbacks) {
        const bool present = std::any_of(names.begin(), names.end(),
                                         [&](const std::string& pName) { return Lower(pName) == Lower(fallback); });
        if (!present) {
            names.push_back(fallback);
        }
    }
    std::string list;
    for (const std::string& name : names) {
        if (!list.empty()) {
            list += ",";
        }
        list += name;
    }
    return list;
}

}  // namespace engine

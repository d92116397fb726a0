#pragma once

#include <string>
#include <string_view>

namespace engine {

// Text folded for search, so that what a person types finds a name however it was written:
// case is folded the Unicode way (ß is ss, Σ and ς are σ), compatibility forms are unified
// (full-width letters, ligatures) and the accents of Latin, Greek and Cyrillic letters are
// dropped ("Zoë" is "zoe"). Marks of other scripts are letters of their own (the voicing mark
// of kana, Indic vowel signs) and stay. Text that is not UTF-8 is repaired first, never refused.
class TextFolding {
public:
    static std::string Fold(std::string_view pText);
    // What was typed, without the blanks around it, folded; empty for a blank query.
    static std::string FoldQuery(std::string_view pQuery);
    // True when the folded name holds the folded query; a blank query finds every name.
    static bool Matches(std::string_view pName, std::string_view pQuery);
};

}  // namespace engine

#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The families text is set in, and the fallbacks tried, in order, for characters the chosen
// family lacks, so that any name a user types shows in some font rather than as boxes.
class FontSet {
public:
    // Titles and buttons.
    static constexpr const char* TITLE_FAMILY = "Quicksand";
    // Body text.
    static constexpr const char* BODY_FAMILY = "Inter";

    // The app's fonts with the Noto families as fallback for other scripts and emoji.
    static FontSet Default();

    FontSet() = default;
    explicit FontSet(std::vector<std::string> pFallbacks) : _fallbacks(std::move(pFallbacks)) {}

    const std::vector<std::string>& Fallbacks() const { return _fallbacks; }
    // pFamily followed by the fallbacks, as a font description's family list. An empty family
    // means the body family. Families already named in pFamily are not repeated.
    std::string FamilyList(std::string_view pFamily) const;

private:
    std::vector<std::string> _fallbacks;
};

}  // namespace engine

#pragma once

#include <string>
#include <string_view>

namespace engine {

// Random (version 4) GUIDs in the 36-character form: 32 lower-case hexadecimal digits in
// groups of 8-4-4-4-12 joined by hyphens.
class Guid {
public:
    static constexpr size_t TEXT_LENGTH = 36;

    // Draws 122 random bits from the kernel's random source.
    static std::string NewGuid();
    // True for the 36-character lower-case hyphenated form (any version).
    static bool IsWellFormed(std::string_view pText);
};

}  // namespace engine

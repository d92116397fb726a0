/*
 * Builds a skin's two picture paths from its name, sending a fixed set of skins to a shared
 * eyes-white picture.
 */
#include "data/SkinScriptableObject.h"

#include <array>
#include <string_view>

namespace figurio {
namespace {

// Skins 006 to 009 (and their "_b" variants) share one eyes-white picture per gender.
constexpr std::array<std::string_view, 8> SHARED_WHITE_SKINS = {
    "skin_006", "skin_007", "skin_008", "skin_009",
    "skin_006_b", "skin_007_b", "skin_008_b", "skin_009_b"};
constexpr std::array<std::string_view, 8> SHARED_WHITE_MALE_SKINS = {
    "male_skin_006", "male_skin_007", "male_skin_008", "male_skin_009",
    "male_skin_006_b", "male_skin_007_b", "male_skin_008_b", "male_skin_009_b"};

// Compares whole names, case included, so "skin_006_c" does not match "skin_006".
template <size_t N>
bool IsOneOf(const std::string& pName, const std::array<std::string_view, N>& pNames) {
    for (std::string_view name : pNames) {
        if (pName == name) {
            return true;
        }
    }
    return false;
}

}  // namespace

// Overwrites both paths on each call, so the name and the override must be set beforehand.
// "skin_007_b" gets the shared white picture.
void SkinScriptableObject::SetObjectsStrings() {
    _dollSprite = _assetsPath + Name();
    if (IsOneOf(Name(), SHARED_WHITE_SKINS)) {
        _dollEyesWhiteSprite = _assetsPath + "White/skin_006_007_008_009_white";
    } else if (IsOneOf(Name(), SHARED_WHITE_MALE_SKINS)) {
        _dollEyesWhiteSprite = _assetsPath + "White/male_skin_006_007_008_009_white";
    } else {
        // Only skins outside both tables use the override. With none set, "skin_003" gives
        // "Art/Skin/White/skin_003_white".
        const std::string& white = _dollEyesWhiteOverride.empty() ? Name() : _dollEyesWhiteOverride;
        _dollEyesWhiteSprite = _assetsPath + "White/" + white + "_white";
    }
}

}  // namespace figurio

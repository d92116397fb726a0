/*
 * Describes one hairstyle as a set of picture paths, one per drawing layer, plus two override
 * names and five placement flags. SetObjectsStrings turns the name and the overrides into the
 * paths, so the overrides must be in place before it runs. VisitFields hands the paths, overrides
 * and flags to a visitor under fixed keys, after the base class's fields. The setters only store
 * their value and trigger no rebuild.
 */
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "data/DollFeatureScriptableObject.h"

namespace figurio {

// A hairstyle with its hat; a hairstyle may wear another hairstyle's hat.
class HairstyleScriptableObject : public DollFeatureScriptableObject {
public:
    static constexpr std::string_view TYPE_NAME = "HairstyleScriptableObject";
    // A different root from Art/Hairstyles/, which the picture paths start with.
    static constexpr std::string_view RESOURCES_FOLDER_PATH = "Hairstyles";

    const std::string& HairstyleIcon() const { return _hairstyleIcon; }
    // A value set here lasts until the next SetObjectsStrings, which rewrites every hair and hat
    // path.
    void SetHairstyleIcon(std::string pValue) { _hairstyleIcon = std::move(pValue); }
    const std::string& HairstyleBack() const { return _hairstyleBack; }
    void SetHairstyleBack(std::string pValue) { _hairstyleBack = std::move(pValue); }
    const std::string& HairstyleSkin() const { return _hairstyleSkin; }
    void SetHairstyleSkin(std::string pValue) { _hairstyleSkin = std::move(pValue); }
    const std::string& HairstyleBlur() const { return _hairstyleBlur; }
    void SetHairstyleBlur(std::string pValue) { _hairstyleBlur = std::move(pValue); }
    const std::string& HairstyleMain() const { return _hairstyleMain; }
    void SetHairstyleMain(std::string pValue) { _hairstyleMain = std::move(pValue); }
    const std::string& HairstyleShadows() const { return _hairstyleShadows; }
    void SetHairstyleShadows(std::string pValue) { _hairstyleShadows = std::move(pValue); }
    const std::string& HairstyleDarker() const { return _hairstyleDarker; }
    void SetHairstyleDarker(std::string pValue) { _hairstyleDarker = std::move(pValue); }
    const std::string& HairstyleHighlights() const { return _hairstyleHighlights; }
    void SetHairstyleHighlights(std::string pValue) { _hairstyleHighlights = std::move(pValue); }
    const std::string& HairstyleOutlines() const { return _hairstyleOutlines; }
    void SetHairstyleOutlines(std::string pValue) { _hairstyleOutlines = std::move(pValue); }
    const std::string& HairstyleStill() const { return _hairstyleStill; }
    void SetHairstyleStill(std::string pValue) { _hairstyleStill = std::move(pValue); }
    const std::string& HatDarker() const { return _hatDarker; }
    void SetHatDarker(std::string pValue) { _hatDarker = std::move(pValue); }
    const std::string& HatHighlights() const { return _hatHighlights; }
    void SetHatHighlights(std::string pValue) { _hatHighlights = std::move(pValue); }
    const std::string& HatMain() const { return _hatMain; }
    void SetHatMain(std::string pValue) { _hatMain = std::move(pValue); }
    const std::string& HatMultiply() const { return _hatMultiply; }
    void SetHatMultiply(std::string pValue) { _hatMultiply = std::move(pValue); }
    const std::string& HatOutlines() const { return _hatOutlines; }
    void SetHatOutlines(std::string pValue) { _hatOutlines = std::move(pValue); }
    const std::string& HatShadows() const { return _hatShadows; }
    void SetHatShadows(std::string pValue) { _hatShadows = std::move(pValue); }
    const std::string& HatSoftlight() const { return _hatSoftlight; }
    void SetHatSoftlight(std::string pValue) { _hatSoftlight = std::move(pValue); }
    const std::string& OverrideHat() const { return _overrideHat; }
    // Takes the name of another hairstyle, not a path; an empty string means this hairstyle's own
    // hat. The hat paths change only when SetObjectsStrings is next called.
    void SetOverrideHat(std::string pValue) { _overrideHat = std::move(pValue); }
    const std::string& OverrideIcon() const { return _overrideIcon; }
    // Also a hairstyle name, and it affects the icon alone: "curly" leads to
    // Art/Hairstyles/curly/curly_icon, while the other layers keep this hairstyle's folder.
    void SetOverrideIcon(std::string pValue) { _overrideIcon = std::move(pValue); }
    bool HideEars() const { return _hideEars; }
    void SetHideEars(bool pValue) { _hideEars = pValue; }
    bool PlaceGlassesBehindStill() const { return _placeGlassesBehindStill; }
    void SetPlaceGlassesBehindStill(bool pValue) { _placeGlassesBehindStill = pValue; }
    bool EarringsUnderHairMain() const { return _earringsUnderHairMain; }
    void SetEarringsUnderHairMain(bool pValue) { _earringsUnderHairMain = pValue; }
    bool LeftEarringOn() const { return _leftEarringOn; }
    void SetLeftEarringOn(bool pValue) { _leftEarringOn = pValue; }
    bool RightEarringOn() const { return _rightEarringOn; }
    void SetRightEarringOn(bool pValue) { _rightEarringOn = pValue; }
    // The folder the path rules start from; not part of the asset file.
    const std::string& AssetsPath() const { return _assetsPath; }

    // Reads the name and both overrides and writes all the path strings; the flags play no part.
    // It only joins text and does not check that a picture exists, so a layer that a hairstyle
    // lacks still gets a path.
    void SetObjectsStrings() override;

    // A new stored field needs its own line here as well as a member, or visitors will not see it.
    template <class V>
    void VisitFields(V& v) {
        DollFeatureScriptableObject::VisitFields(v);
        // Derived paths are visited like any other field, so a visitor can supply them without
        // SetObjectsStrings having run.
        v("_hairstyleIcon", _hairstyleIcon);
        v("_hairstyleBack", _hairstyleBack);
        v("_hairstyleSkin", _hairstyleSkin);
        v("_hairstyleBlur", _hairstyleBlur);
        v("_hairstyleMain", _hairstyleMain);
        v("_hairstyleShadows", _hairstyleShadows);
        v("_hairstyleDarker", _hairstyleDarker);
        v("_hairstyleHighlights", _hairstyleHighlights);
        v("_hairstyleOutlines", _hairstyleOutlines);
        v("_hairstyleStill", _hairstyleStill);
        v("_hatDarker", _hatDarker);
        v("_hatHighlights", _hatHighlights);
        v("_hatMain", _hatMain);
        v("_hatMultiply", _hatMultiply);
        v("_hatOutlines", _hatOutlines);
        v("_hatShadows", _hatShadows);
        v("_hatSoftlight", _hatSoftlight);
        // Visited after the paths they influence. Filling the fields in this order does not apply
        // the overrides; that takes a call to SetObjectsStrings.
        v("_overrideHat", _overrideHat);
        v("_overrideIcon", _overrideIcon);
        v("_hideEars", _hideEars);
        v("_placeGlassesBehindStill", _placeGlassesBehindStill);
        v("_earringsUnderHairMain", _earringsUnderHairMain);
        v("_leftEarringOn", _leftEarringOn);
        v("_rightEarringOn", _rightEarringOn);
    }

private:
    // The ten hair layers share the stem folder/name, so for "bob" the back layer is
    // Art/Hairstyles/bob/bob_back.
    std::string _hairstyleIcon;
    std::string _hairstyleBack;
    std::string _hairstyleSkin;
    std::string _hairstyleBlur;
    std::string _hairstyleMain;
    std::string _hairstyleShadows;
    std::string _hairstyleDarker;
    std::string _hairstyleHighlights;
    std::string _hairstyleOutlines;
    std::string _hairstyleStill;
    // The seven hat layers share the stem folder/name_hat and switch to another hairstyle
    // together, never one by one, when SetObjectsStrings applies the hat override.
    std::string _hatDarker;
    std::string _hatHighlights;
    std::string _hatMain;
    std::string _hatMultiply;
    std::string _hatOutlines;
    std::string _hatShadows;
    std::string _hatSoftlight;
    // Followed one step only: the named hairstyle's own override is not consulted, as the text is
    // used directly as folder and file name.
    std::string _overrideHat;
    std::string _overrideIcon;
    // The flags start out false, so a field that neither a setter nor a visitor touches leaves its
    // option off.
    bool _hideEars = false;
    bool _placeGlassesBehindStill = false;
    bool _earringsUnderHairMain = false;
    // Left and right are separate, so a hairstyle can turn on one side alone.
    bool _leftEarringOn = false;
    bool _rightEarringOn = false;
    // This hairstyle's own folder, even when the hat or icon is borrowed from another one. It is
    // empty until SetObjectsStrings runs.
    std::string _assetsPath;
};

}  // namespace figurio

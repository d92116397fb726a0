/*
 * Holds a beard's eight picture paths, one for the icon and seven for its layers. They are plain
 * stored strings: a setter or a field visitor can replace them singly, and SetObjectsStrings
 * replaces them together from the name. The getters only read what was stored last and check
 * nothing.
 */
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "data/DollFeatureScriptableObject.h"

namespace figurio {

// A beard; its pictures follow from its name.
class BeardScriptableObject : public DollFeatureScriptableObject {
public:
    static constexpr std::string_view TYPE_NAME = "BeardScriptableObject";
    static constexpr std::string_view RESOURCES_FOLDER_PATH = "Beards";

    // This getter and those below return references into the object, so a later setter call or
    // SetObjectsStrings changes the text seen through them; copy the string to keep the old path.
    const std::string& BeardIcon() const { return _beardIcon; }
    void SetBeardIcon(std::string pValue) { _beardIcon = std::move(pValue); }
    const std::string& BeardSkin() const { return _beardSkin; }
    void SetBeardSkin(std::string pValue) { _beardSkin = std::move(pValue); }
    const std::string& BeardBlur() const { return _beardBlur; }
    void SetBeardBlur(std::string pValue) { _beardBlur = std::move(pValue); }
    const std::string& BeardMain() const { return _beardMain; }
    void SetBeardMain(std::string pValue) { _beardMain = std::move(pValue); }
    const std::string& BeardShadows() const { return _beardShadows; }
    void SetBeardShadows(std::string pValue) { _beardShadows = std::move(pValue); }
    const std::string& BeardDarker() const { return _beardDarker; }
    void SetBeardDarker(std::string pValue) { _beardDarker = std::move(pValue); }
    const std::string& BeardHighlights() const { return _beardHighlights; }
    void SetBeardHighlights(std::string pValue) { _beardHighlights = std::move(pValue); }
    const std::string& BeardOutlines() const { return _beardOutlines; }
    void SetBeardOutlines(std::string pValue) { _beardOutlines = std::move(pValue); }
    // The folder the path rules start from; not part of the asset file.
    const std::string& AssetsPath() const { return _assetsPath; }

    // The paths are not recomputed on reading, so the name must be in place before this call, and
    // custom paths must be set after it or they are lost.
    void SetObjectsStrings() override;

    // Members are passed as lvalues under their quoted keys, so a visitor can read them or assign
    // to them. A new path member needs a line here to be visited.
    template <class V>
    void VisitFields(V& v) {
        DollFeatureScriptableObject::VisitFields(v);
        v("_beardIcon", _beardIcon);
        v("_beardSkin", _beardSkin);
        v("_beardBlur", _beardBlur);
        v("_beardMain", _beardMain);
        v("_beardShadows", _beardShadows);
        v("_beardDarker", _beardDarker);
        v("_beardHighlights", _beardHighlights);
        v("_beardOutlines", _beardOutlines);
    }

private:
    std::string _beardIcon;
    std::string _beardSkin;
    std::string _beardBlur;
    std::string _beardMain;
    std::string _beardShadows;
    std::string _beardDarker;
    std::string _beardHighlights;
    std::string _beardOutlines;
    std::string _assetsPath;
};

}  // namespace figurio

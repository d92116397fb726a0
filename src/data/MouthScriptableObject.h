/*
 * Gathers what a mouth choice needs: the mouth sprite and its icon, six detail sprites, and a list
 * of skins held as asset references. It stores and hands out these values without deriving any of
 * them; unlike features whose resources are path strings, it has no SetObjectsStrings of its own.
 * Getters return references into the object, so a later set call changes what a held reference
 * shows. VisitFields passes the same nine members to a visitor after the base fields.
 */
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/DollFeatureScriptableObject.h"
#include "data/SkinScriptableObject.h"
#include "engine/resources/AssetRef.h"
#include "engine/resources/SpriteRef.h"

namespace figurio {

// A mouth shape with its detail layers and the skins it suits.
class MouthScriptableObject : public DollFeatureScriptableObject {
public:
    static constexpr std::string_view TYPE_NAME = "MouthScriptableObject";
    static constexpr std::string_view RESOURCES_FOLDER_PATH = "Mouths";

    const engine::SpriteRef& MouthSprite() const { return _mouthSprite; }
    void SetMouthSprite(engine::SpriteRef pValue) { _mouthSprite = std::move(pValue); }
    const engine::SpriteRef& MouthIcon() const { return _mouthIcon; }
    void SetMouthIcon(engine::SpriteRef pValue) { _mouthIcon = std::move(pValue); }
    const std::vector<engine::AssetRef<SkinScriptableObject>>& CompatibleSkins() const { return _compatibleSkins; }
    // Replaces the whole list rather than adding to it; iterators into the old one must not be
    // used afterwards.
    void SetCompatibleSkins(std::vector<engine::AssetRef<SkinScriptableObject>> pValue) { _compatibleSkins = std::move(pValue); }
    const engine::SpriteRef& DetailMouthDarker() const { return _detailMouthDarker; }
    void SetDetailMouthDarker(engine::SpriteRef pValue) { _detailMouthDarker = std::move(pValue); }
    const engine::SpriteRef& DetailMouthOutlines() const { return _detailMouthOutlines; }
    void SetDetailMouthOutlines(engine::SpriteRef pValue) { _detailMouthOutlines = std::move(pValue); }
    const engine::SpriteRef& DetailMouthHighlights() const { return _detailMouthHighlights; }
    void SetDetailMouthHighlights(engine::SpriteRef pValue) { _detailMouthHighlights = std::move(pValue); }
    const engine::SpriteRef& DetailMouthShadows() const { return _detailMouthShadows; }
    void SetDetailMouthShadows(engine::SpriteRef pValue) { _detailMouthShadows = std::move(pValue); }
    const engine::SpriteRef& DetailMouthMain() const { return _detailMouthMain; }
    void SetDetailMouthMain(engine::SpriteRef pValue) { _detailMouthMain = std::move(pValue); }
    const engine::SpriteRef& DetailMouthBlack() const { return _detailMouthBlack; }
    void SetDetailMouthBlack(engine::SpriteRef pValue) { _detailMouthBlack = std::move(pValue); }

    // The keys match the member names. A new layer needs its own line here as well as a field and
    // accessors, or visitors pass over it.
    template <class V>
    void VisitFields(V& v) {
        DollFeatureScriptableObject::VisitFields(v);
        v("_mouthSprite", _mouthSprite);
        v("_mouthIcon", _mouthIcon);
        v("_compatibleSkins", _compatibleSkins);
        v("_detailMouthDarker", _detailMouthDarker);
        v("_detailMouthOutlines", _detailMouthOutlines);
        v("_detailMouthHighlights", _detailMouthHighlights);
        v("_detailMouthShadows", _detailMouthShadows);
        v("_detailMouthMain", _detailMouthMain);
        v("_detailMouthBlack", _detailMouthBlack);
    }

private:
    engine::SpriteRef _mouthSprite;
    engine::SpriteRef _mouthIcon;
    // No check for duplicates or order is made; an empty list is kept as it is, and what it means
    // is up to the caller.
    std::vector<engine::AssetRef<SkinScriptableObject>> _compatibleSkins;
    engine::SpriteRef _detailMouthDarker;
    engine::SpriteRef _detailMouthOutlines;
    engine::SpriteRef _detailMouthHighlights;
    engine::SpriteRef _detailMouthShadows;
    engine::SpriteRef _detailMouthMain;
    engine::SpriteRef _detailMouthBlack;
};

}  // namespace figurio

/*
 * Declares the component that holds one handle per list of feature assets and fills in the ids
 * missing from those lists. The handles are set through the setters or through VisitProperties,
 * and GenerateIDs later reads them to reach the assets. Start makes that pass on its own, so a
 * list has to be set before then to be part of it; a list set later needs a direct call to
 * GenerateIDs. A new kind of list needs a handle, an entry in VisitProperties and a visit in
 * GenerateIDs, since nothing ties the three together.
 */
#pragma once

#include <string_view>

#include "data/BackgroundObjectsList.h"
#include "data/BeardsObjectsList.h"
#include "data/EarringsTypeObjectsList.h"
#include "data/EyebrowsColorObjectList.h"
#include "data/EyebrowsStyleObjectList.h"
#include "data/EyelashesObjectsList.h"
#include "data/EyesObjectsList.h"
#include "data/FrecklesObjectsList.h"
#include "data/FunFilterObjectsList.h"
#include "data/GlassesObjectsList.h"
#include "data/HairstyleColorsObjectsList.h"
#include "data/HairstylesObjectsList.h"
#include "data/HolidayFilterObjectsList.h"
#include "data/MaskObjectsList.h"
#include "data/MouthObjectsList.h"
#include "data/NecklaceTypeObjectsList.h"
#include "data/OutfitColorsObjectsList.h"
#include "data/OutfitsObjectsList.h"
#include "data/ShadeColorsObjectsList.h"
#include "data/SkinObjectsList.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace figurio {

class DollFeatureScriptableObject;

// A tool placed in an authoring scene: gives a new id to every listed feature asset that has
// none, once, before its first frame update. Assets that have an id keep it.
class ScriptableIDMaker : public engine::Component {
    FIGURIO_COMPONENT(ScriptableIDMaker)

public:
    // The getters hand out the plain pointer behind the handle, which can be null when no list was
    // set, so callers should test it as GenerateIDs does. The setters only change the handle; no
    // id is made until the next GenerateIDs.
    figurio::SkinObjectsList* SkinList() const { return _skinList.Get(); }
    void SetSkinList(figurio::SkinObjectsList* pValue) { _skinList = pValue; }
    figurio::EyesObjectsList* EyesList() const { return _eyesList.Get(); }
    void SetEyesList(figurio::EyesObjectsList* pValue) { _eyesList = pValue; }
    figurio::EyelashesObjectsList* EyelashesList() const { return _eyelashesList.Get(); }
    void SetEyelashesList(figurio::EyelashesObjectsList* pValue) { _eyelashesList = pValue; }
    figurio::EyebrowsStyleObjectList* EyebrowsStyleList() const { return _eyebrowsStyleList.Get(); }
    void SetEyebrowsStyleList(figurio::EyebrowsStyleObjectList* pValue) { _eyebrowsStyleList = pValue; }
    figurio::EyebrowsColorObjectList* EyebrowsColorList() const { return _eyebrowsColorList.Get(); }
    void SetEyebrowsColorList(figurio::EyebrowsColorObjectList* pValue) { _eyebrowsColorList = pValue; }
    figurio::MouthObjectsList* MouthsList() const { return _mouthsList.Get(); }
    void SetMouthsList(figurio::MouthObjectsList* pValue) { _mouthsList = pValue; }
    figurio::FrecklesObjectsList* FrecklesList() const { return _frecklesList.Get(); }
    void SetFrecklesList(figurio::FrecklesObjectsList* pValue) { _frecklesList = pValue; }
    figurio::BackgroundObjectsList* BackgroundsList() const { return _backgroundsList.Get(); }
    void SetBackgroundsList(figurio::BackgroundObjectsList* pValue) { _backgroundsList = pValue; }
    // This list holds glasses types, and the glasses themselves sit inside each type. GenerateIDs
    // gives ids on both levels, as it does for the necklaces and earrings below.
    figurio::GlassesObjectsList* GlassesList() const { return _glassesList.Get(); }
    void SetGlassesList(figurio::GlassesObjectsList* pValue) { _glassesList = pValue; }
    figurio::NecklaceTypeObjectsList* NecklacesList() const { return _necklacesList.Get(); }
    void SetNecklacesList(figurio::NecklaceTypeObjectsList* pValue) { _necklacesList = pValue; }
    figurio::EarringsTypeObjectsList* EarringsList() const { return _earringsList.Get(); }
    void SetEarringsList(figurio::EarringsTypeObjectsList* pValue) { _earringsList = pValue; }
    figurio::OutfitsObjectsList* OutfitsList() const { return _outfitsList.Get(); }
    void SetOutfitsList(figurio::OutfitsObjectsList* pValue) { _outfitsList = pValue; }
    figurio::FunFilterObjectsList* FunFiltersList() const { return _funFiltersList.Get(); }
    void SetFunFiltersList(figurio::FunFilterObjectsList* pValue) { _funFiltersList = pValue; }
    figurio::HairstylesObjectsList* HairstylesList() const { return _hairstylesList.Get(); }
    void SetHairstylesList(figurio::HairstylesObjectsList* pValue) { _hairstylesList = pValue; }
    figurio::HairstyleColorsObjectsList* HairstyleColorsList() const { return _hairstyleColorsList.Get(); }
    void SetHairstyleColorsList(figurio::HairstyleColorsObjectsList* pValue) { _hairstyleColorsList = pValue; }
    figurio::OutfitColorsObjectsList* OutfitColorsList() const { return _outfitColorsList.Get(); }
    void SetOutfitColorsList(figurio::OutfitColorsObjectsList* pValue) { _outfitColorsList = pValue; }
    // The accessor has the same name as the type it returns and hides it inside the class. That is
    // why the type is written with its namespace here, in the setter, in the handle and in the
    // source file.
    figurio::BeardsObjectsList* BeardsObjectsList() const { return _beardsObjectsList.Get(); }
    void SetBeardsObjectsList(figurio::BeardsObjectsList* pValue) { _beardsObjectsList = pValue; }
    figurio::ShadeColorsObjectsList* ShadeColorsList() const { return _shadeColorsList.Get(); }
    void SetShadeColorsList(figurio::ShadeColorsObjectsList* pValue) { _shadeColorsList = pValue; }
    // Setting this list has no effect on GenerateIDs, which does not read it.
    figurio::HolidayFilterObjectsList* HolidayFiltersList() const { return _holidayFiltersList.Get(); }
    void SetHolidayFiltersList(figurio::HolidayFilterObjectsList* pValue) { _holidayFiltersList = pValue; }
    figurio::MaskObjectsList* MaskList() const { return _maskList.Get(); }
    void SetMaskList(figurio::MaskObjectsList* pValue) { _maskList = pValue; }

    // Can be called again at any time, for example after a setter changed a list: assets that
    // received an id in an earlier pass are skipped, and only those with an empty id are filled.
    void GenerateIDs();
    // Shows the visitor the base component's properties first, then every handle below, the
    // holiday filters included.
    void VisitProperties(engine::PropertyVisitor& pVisitor) override;

protected:
    // Logs a line and calls GenerateIDs, with no work of its own beyond that.
    void Start() override;

private:
    // A handle may stay empty: GenerateIDs then passes over that list, so a scene needs only the
    // lists it wants to process.
    engine::Handle<figurio::SkinObjectsList> _skinList;
    engine::Handle<figurio::EyesObjectsList> _eyesList;
    engine::Handle<figurio::EyelashesObjectsList> _eyelashesList;
    engine::Handle<figurio::EyebrowsStyleObjectList> _eyebrowsStyleList;
    engine::Handle<figurio::EyebrowsColorObjectList> _eyebrowsColorList;
    engine::Handle<figurio::MouthObjectsList> _mouthsList;
    engine::Handle<figurio::FrecklesObjectsList> _frecklesList;
    engine::Handle<figurio::BackgroundObjectsList> _backgroundsList;
    // This handle and the next two go through the two-level visit, type first and then its
    // variants.
    engine::Handle<figurio::GlassesObjectsList> _glassesList;
    engine::Handle<figurio::NecklaceTypeObjectsList> _necklacesList;
    engine::Handle<figurio::EarringsTypeObjectsList> _earringsList;
    engine::Handle<figurio::OutfitsObjectsList> _outfitsList;
    // The only list whose entries are logged by name while they are visited.
    engine::Handle<figurio::FunFilterObjectsList> _funFiltersList;
    engine::Handle<figurio::HairstylesObjectsList> _hairstylesList;
    engine::Handle<figurio::HairstyleColorsObjectsList> _hairstyleColorsList;
    engine::Handle<figurio::OutfitColorsObjectsList> _outfitColorsList;
    engine::Handle<figurio::BeardsObjectsList> _beardsObjectsList;
    engine::Handle<figurio::ShadeColorsObjectsList> _shadeColorsList;
    // Kept and shown to the property visitor like the others, so its value is not lost although no
    // ids are made from it.
    engine::Handle<figurio::HolidayFilterObjectsList> _holidayFiltersList;
    engine::Handle<figurio::MaskObjectsList> _maskList;
};

}  // namespace figurio

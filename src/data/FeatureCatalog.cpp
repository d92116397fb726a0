/*
 * Binds each data-asset class to the name it carries in its own TYPE_NAME, by one call per class
 * to the engine's type table. A small template in the unnamed namespace takes the name from the
 * class itself, so the two cannot be mismatched in the list. The table has to be filled before
 * assets are loaded, since a class missing from it is not known by name.
 */
#include "data/FeatureCatalog.h"

#include "data/BackgroundScriptableObject.h"
#include "data/BeardColorScriptableObject.h"
#include "data/BeardScriptableObject.h"
#include "data/DollMouthColorScriptableObject.h"
#include "data/DollScriptableObject.h"
#include "data/EarringsScriptableObject.h"
#include "data/EarringsTypeScriptableObject.h"
#include "data/EyebrowsColorScriptableObject.h"
#include "data/EyebrowsStyleScriptableObject.h"
#include "data/EyelashesScriptableObject.h"
#include "data/EyesScriptableObject.h"
#include "data/FrecklesScriptableObject.h"
#include "data/FunFilterScriptableObject.h"
#include "data/GlassesScriptableObject.h"
#include "data/GlassesTypeScriptableObject.h"
#include "data/HairstyleColorScriptableObject.h"
#include "data/HairstyleScriptableObject.h"
#include "data/HolidayFilterScriptableObject.h"
#include "data/MaskScriptableObject.h"
#include "data/MouthScriptableObject.h"
#include "data/NecklaceScriptableObject.h"
#include "data/NecklaceTypeScriptableObject.h"
#include "data/OutfitColorScriptableObject.h"
#include "data/OutfitScriptableObject.h"
#include "data/ShadeColorScriptableObject.h"
#include "data/SkinScriptableObject.h"
#include "engine/resources/DataAssetTypes.h"

namespace figurio {
namespace {

template <class T>
void Register() {
    // TYPE_NAME is a string_view in the feature classes, and std::string has no implicit
    // conversion from it, hence the explicit one. The qualified call reaches the engine's template
    // rather than this one.
    engine::DataAssetTypes::Register<T>(std::string(T::TYPE_NAME));
}

}  // namespace

void FeatureCatalog::RegisterTypes() {
    Register<SkinScriptableObject>();
    Register<EyesScriptableObject>();
    Register<EyelashesScriptableObject>();
    Register<EyebrowsStyleScriptableObject>();
    Register<EyebrowsColorScriptableObject>();
    Register<MouthScriptableObject>();
    Register<DollMouthColorScriptableObject>();
    Register<HairstyleScriptableObject>();
    Register<HairstyleColorScriptableObject>();
    Register<BeardScriptableObject>();
    Register<BeardColorScriptableObject>();
    Register<OutfitScriptableObject>();
    Register<OutfitColorScriptableObject>();
    Register<FrecklesScriptableObject>();
    Register<GlassesTypeScriptableObject>();
    Register<GlassesScriptableObject>();
    Register<ShadeColorScriptableObject>();
    Register<NecklaceTypeScriptableObject>();
    Register<NecklaceScriptableObject>();
    // The shape and its variants are separate assets, so both classes are listed:
    // EarringsTypeScriptableObject only holds references to EarringsScriptableObject assets.
    Register<EarringsTypeScriptableObject>();
    Register<EarringsScriptableObject>();
    Register<FunFilterScriptableObject>();
    Register<HolidayFilterScriptableObject>();
    Register<MaskScriptableObject>();
    Register<BackgroundScriptableObject>();
    Register<DollScriptableObject>();
}

}  // namespace figurio

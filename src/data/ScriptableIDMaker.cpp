/*
 * Walks the scene's lists of feature assets and gives a fresh GUID to each asset it visits whose
 * id is empty. Start runs GenerateIDs, which takes the list handles one after another and passes
 * each list to VisitAll, or to VisitTypes where the list holds types with variants of their own.
 * Both helpers end in EnsureId, the one place that writes an id, and it leaves an existing id
 * alone. A second run therefore only fills ids that are still empty, and the order of the lists
 * does not matter.
 */
#include "data/ScriptableIDMaker.h"

#include "engine/core/Log.h"
#include "engine/core/PropertyVisitor.h"
#include "engine/platform/Guid.h"

namespace figurio {
namespace {

// Gives the asset a new id when it has none; true when it did.
bool EnsureId(DollFeatureScriptableObject* pAsset) {
    // A null entry counts as nothing to do, so callers may pass a list slot unchecked. Only the
    // empty string marks a missing id; any other text is kept, whatever its form.
    if (pAsset == nullptr || !pAsset->ScriptableID().empty()) {
        return false;
    }
    pAsset->SetScriptableID(engine::Guid::NewGuid());
    return true;
}

// The getter is a parameter because the holders name their list accessors differently.
template <class Holder, class Get>
void VisitAll(Holder* pHolder, Get pGet) {
    // A null holder skips its whole list and lets the remaining lists go on.
    if (pHolder == nullptr) {
        return;
    }
    for (const auto& asset : pGet(*pHolder)) {
        EnsureId(asset.get());
    }
}

// A type, then each of its variants, for every type of the holder.
template <class Holder, class Get, class Variants>
void VisitTypes(Holder* pHolder, Get pGet, Variants pVariants) {
    if (pHolder == nullptr) {
        return;
    }
    for (const auto& type : pGet(*pHolder)) {
        // This test must come before pVariants, whose argument dereferences the type; EnsureId
        // alone would have coped with null.
        if (!type) {
            continue;
        }
        // The result is ignored on purpose: a type that already has an id may still hold variants
        // without one, so the loop below runs either way.
        EnsureId(type.get());
        for (const auto& variant : pVariants(*type)) {
            EnsureId(variant.Get());
        }
    }
}

}  // namespace

void ScriptableIDMaker::Start() {
    engine::Log("Starting ID generator");
    GenerateIDs();
}

void ScriptableIDMaker::GenerateIDs() {
    engine::Log("Generating IDs...");
    // The const auto& return type hands back the holder's own vector; without it the lambda would
    // deduce a value and copy the vector.
    VisitAll(_skinList.Get(), [](const SkinObjectsList& p) -> const auto& { return p.SkinObjects(); });
    VisitAll(_eyesList.Get(), [](const EyesObjectsList& p) -> const auto& { return p.EyesObject(); });
    VisitAll(_eyelashesList.Get(), [](const EyelashesObjectsList& p) -> const auto& { return p.EyelashesObject(); });
    VisitAll(_eyebrowsStyleList.Get(),
             [](const EyebrowsStyleObjectList& p) -> const auto& { return p.EyebrowsStyleObject(); });
    VisitAll(_eyebrowsColorList.Get(),
             [](const EyebrowsColorObjectList& p) -> const auto& { return p.EyebrowsColorObject(); });
    VisitAll(_mouthsList.Get(), [](const MouthObjectsList& p) -> const auto& { return p.MouthObjects(); });
    VisitAll(_frecklesList.Get(), [](const FrecklesObjectsList& p) -> const auto& { return p.FrecklesObject(); });
    VisitAll(_backgroundsList.Get(),
             [](const BackgroundObjectsList& p) -> const auto& { return p.BackgroundObject(); });
    // The first getter finds the types, the second the variants of one type. A type with three
    // variants, none of the four having an id, receives four new ids.
    VisitTypes(
        _glassesList.Get(), [](const GlassesObjectsList& p) -> const auto& { return p.GlassesTypeObject(); },
        [](const GlassesTypeScriptableObject& t) -> const auto& { return t.Glasses(); });
    VisitTypes(
        _necklacesList.Get(),
        [](const NecklaceTypeObjectsList& p) -> const auto& { return p.NecklaceTypeObject(); },
        [](const NecklaceTypeScriptableObject& t) -> const auto& { return t.Necklaces(); });
    VisitTypes(
        _earringsList.Get(),
        [](const EarringsTypeObjectsList& p) -> const auto& { return p.EarringsTypeObject(); },
        [](const EarringsTypeScriptableObject& t) -> const auto& { return t.Earrings(); });
    VisitAll(_outfitsList.Get(), [](const OutfitsObjectsList& p) -> const auto& { return p.OutfitObjects(); });
    // Written out because VisitAll drops the result of EnsureId, which here decides whether the
    // second log line appears.
    if (FunFilterObjectsList* filters = _funFiltersList.Get()) {
        for (const auto& filter : filters->FunFilterObject()) {
            // The name is logged before EnsureId gets to test the pointer, so a null filter has to
            // be skipped first.
            if (!filter) {
                continue;
            }
            engine::Log("Doing filter: " + filter->ObjectName());
            if (EnsureId(filter.get())) {
                engine::Log("fixing: " + filter->ObjectName());
            }
        }
    }
    VisitAll(_hairstylesList.Get(),
             [](const HairstylesObjectsList& p) -> const auto& { return p.HairstyleObjects(); });
    // The type needs its namespace here: inside this class the bare name finds the accessor
    // BeardsObjectsList() instead.
    VisitAll(_beardsObjectsList.Get(), [](const figurio::BeardsObjectsList& p) -> const auto& { return p.BeardObjects(); });
    VisitAll(_hairstyleColorsList.Get(),
             [](const HairstyleColorsObjectsList& p) -> const auto& { return p.HairstyleColorObject(); });
    VisitAll(_outfitColorsList.Get(),
             [](const OutfitColorsObjectsList& p) -> const auto& { return p.OutfitColorsList(); });
    VisitAll(_shadeColorsList.Get(),
             [](const ShadeColorsObjectsList& p) -> const auto& { return p.ShadeColorsObjects(); });
    // The holiday filters are held but, as in the authoring tool this follows, not visited.
    VisitAll(_maskList.Get(), [](const MaskObjectsList& p) -> const auto& { return p.MaskList(); });
    engine::Log("Finished generating IDs!");
}

void ScriptableIDMaker::VisitProperties(engine::PropertyVisitor& pVisitor) {
    engine::Component::VisitProperties(pVisitor);
    // Each string is the key the visitor meets for that handle, so renaming one changes the key
    // even if the field stays the same.
    pVisitor.Property("_skinList", _skinList);
    pVisitor.Property("_eyesList", _eyesList);
    pVisitor.Property("_eyelashesList", _eyelashesList);
    pVisitor.Property("_eyebrowsStyleList", _eyebrowsStyleList);
    pVisitor.Property("_eyebrowsColorList", _eyebrowsColorList);
    pVisitor.Property("_mouthsList", _mouthsList);
    pVisitor.Property("_frecklesList", _frecklesList);
    pVisitor.Property("_backgroundsList", _backgroundsList);
    pVisitor.Property("_glassesList", _glassesList);
    pVisitor.Property("_necklacesList", _necklacesList);
    pVisitor.Property("_earringsList", _earringsList);
    pVisitor.Property("_outfitsList", _outfitsList);
    pVisitor.Property("_funFiltersList", _funFiltersList);
    pVisitor.Property("_hairstylesList", _hairstylesList);
    pVisitor.Property("_hairstyleColorsList", _hairstyleColorsList);
    pVisitor.Property("_outfitColorsList", _outfitColorsList);
    pVisitor.Property("_beardsObjectsList", _beardsObjectsList);
    pVisitor.Property("_shadeColorsList", _shadeColorsList);
    pVisitor.Property("_holidayFiltersList", _holidayFiltersList);
    pVisitor.Property("_maskList", _maskList);
}

}  // namespace figurio

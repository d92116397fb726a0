/*
 * Builds doll records for tests from two tables of asset paths, one for each gender. Each path is
 * loaded from the store and exchanged for the asset's scriptable id, which is then written to the
 * record field of the same name, found by visiting the record's fields. Field names are plain
 * strings, so a misspelt name or a path that loads nothing shows up as a failure of the running
 * test, not of the build.
 */
#include "editor/DressedRecord.h"

#include <gtest/gtest.h>

#include <type_traits>

#include "data/DollFeatureScriptableObject.h"
#include "data/DollScriptableObject.h"
#include "engine/resources/ResourceStore.h"

namespace figurio::test {
namespace {

// Reads or writes one string field of a record by its name.
struct FieldAccess {
    // Only a view: the text it was made from must outlive the visit.
    std::string_view name;
    // Points into the visited record itself, so it is usable only while that record lives. It
    // stays null when no string field has the name.
    std::string* found = nullptr;
    template <class F>
    void operator()(std::string_view pName, F& pField) {
        // The visit also hands over fields of other types, whose address could not be stored in
        // found. For those the body compiles to nothing, so asking for a non-string field ends
        // like asking for an unknown one.
        if constexpr (std::is_same_v<F, std::string>) {
            if (pName == name) {
                found = &pField;
            }
        }
    }
};

// Assets the defaults do not wear. A dark skin with the dark mouth and a dark-skin brow colour
// for her; a light skin with a light-skin brow colour for him (male mouths fit every skin).
const DressedRecord::Slots FEMALE = {
    {"_skinID", "Skins/skin_007"},
    {"_eyesID", "Eyes/eyes_green"},
    {"_leftEyeID", "Eyes/eyes_teal"},
    {"_rightEyeID", "Eyes/eyes_amber"},
    {"_eyelashesID", "Eyelashes/lashes_04"},
    {"_eyebrowsStyleID", "Eyebrows/EyebrowsStyles/brows_08"},
    {"_eyebrowsColorID", "Eyebrows/EyebrowsColors/brow_color_04_chestnut_dark"},
    {"_mouthID", "Mouths/female/mouth_happy03_dark"},
    {"_hairstyleID", "Hairstyles/hat_cowboy"},
    {"_hairstyleColorID", "HairstylesColors/hair_color_06_copper"},
    {"_hatColorID", "OutfitsColors/outfit_color_17_burgundy"},
    {"_beardID", "Beards/beard_goatee"},
    {"_beardColorID", "HairstylesColors/hair_color_09_blonde"},
    {"_outfitID", "Outfits/outfit_sailor"},
    {"_outfitColorID", "OutfitsColors/outfit_color_09_sky"},
    {"_secondaryOutfitColorID", "OutfitsColors/outfit_color_23_lemon"},
    {"_sweaterID", "Sweaters/sweater_cardigan"},
    {"_sweaterColorID", "OutfitsColors/outfit_color_15_olive"},
    {"_secondarySweaterColorID", "OutfitsColors/outfit_color_21_peach"},
    {"_frecklesID", "Freckles/freckles_03_dense"},
    {"_glassesID", "Glasses/GlassesVariants/glasses_07_cateye_gold"},
    {"_glassesShadeColorID", "Glasses/GlassesShadeColors/shade_color_05_pink"},
    {"_necklaceID", "Necklaces/NecklaceVariants/necklace_02_pearls_white"},
    {"_earringsID", "Earrings/EarringsVariants/earrings_02_hoop_gold"},
    {"_specialEarringID", "Earrings/EarringTypes/special_earring_03_feather"},
    {"_specialEarringColorID", "OutfitsColors/outfit_color_10_purple"},
    {"_funFilterID", "Filters/filter_01_sparkles"},
    {"_holidayFilterID", "Holiday_Filters/halloween_05_cat_ears"},
    {"_maskID", "Masks/mask_04_bandana"},
    {"_backgroundID", "Backgrounds/stripes"},
};

// Names the same fields as the female table, with a different asset in each. A field added to one
// table belongs in the other too.
const DressedRecord::Slots MALE = {
    {"_skinID", "Skins/male_skin_002"},
    {"_eyesID", "Eyes/eyes_hazel"},
    {"_leftEyeID", "Eyes/eyes_grey"},
    {"_rightEyeID", "Eyes/eyes_violet"},
    {"_eyelashesID", "Eyelashes/lashes_01"},
    {"_eyebrowsStyleID", "Eyebrows/EyebrowsStyles/brows_03"},
    {"_eyebrowsColorID", "Eyebrows/EyebrowsColors/brow_color_06_ginger_light"},
    {"_mouthID", "Mouths/male/male_mouth_happy13"},
    {"_hairstyleID", "Hairstyles/hat_beanie"},
    {"_hairstyleColorID", "HairstylesColors/hair_color_04_chestnut"},
    {"_hatColorID", "OutfitsColors/outfit_color_01_red"},
    {"_beardID", "Beards/beard_full"},
    {"_beardColorID", "HairstylesColors/hair_color_11_ash"},
    {"_outfitID", "Outfits/male_outfit_henley"},
    {"_outfitColorID", "OutfitsColors/outfit_color_06_forest"},
    {"_secondaryOutfitColorID", "OutfitsColors/outfit_color_04_cream"},
    {"_sweaterID", "Sweaters/sweater_male_denim"},
    {"_sweaterColorID", "OutfitsColors/outfit_color_18_denim"},
    {"_secondarySweaterColorID", "OutfitsColors/outfit_color_20_charcoal"},
    {"_frecklesID", "Freckles/freckles_04_nose"},
    {"_glassesID", "Glasses/GlassesVariants/glasses_04_bold_black"},
    {"_glassesShadeColorID", "Glasses/GlassesShadeColors/shade_color_03_blue"},
    {"_necklaceID", "Necklaces/NecklaceVariants/necklace_05_bar_silver"},
    {"_earringsID", "Earrings/EarringsVariants/earrings_01_stud_silver"},
    {"_specialEarringID", "Earrings/EarringTypes/special_earring_02_pompom"},
    {"_specialEarringColorID", "OutfitsColors/outfit_color_14_teal"},
    {"_funFilterID", "Filters/filter_03_bubbles"},
    {"_holidayFilterID", "Holiday_Filters/halloween_02_bats"},
    {"_maskID", "Masks/mask_03_medical"},
    {"_backgroundID", "Backgrounds/dots"},
};

}  // namespace

// Hands out a copy, so a test can replace single slots without touching the table.
DressedRecord::Slots DressedRecord::SlotsOf(Doll::Gender pGender) {
    return pGender == Doll::Gender::Male ? MALE : FEMALE;
}

// Uses a non-fatal check because a fatal one returns without a value. A missing asset therefore
// gives an empty id, and the caller carries on with it after the failure is noted.
std::string DressedRecord::IdOf(engine::ResourceStore& pStore, std::string_view pPath) {
    auto asset = pStore.Load<DollFeatureScriptableObject>(pPath);
    EXPECT_NE(asset, nullptr) << "no shipped asset " << pPath;
    return asset ? asset->ScriptableID() : std::string();
}

void DressedRecord::SetSlot(Doll& pRecord, std::string_view pField, const std::string& pId) {
    FieldAccess access{pField};
    pRecord.VisitFields(access);
    // Leaves this method only: the caller goes on. When called from Make, the remaining slots are
    // still filled.
    ASSERT_NE(access.found, nullptr) << "a record has no field " << pField;
    *access.found = pId;
}

// Works on a copy because FieldAccess matches plain std::string only: the fields of a const record
// could be seen as const std::string and be passed over. The result is returned by value, since
// the pointer dies with the copy.
std::string DressedRecord::Slot(const Doll& pRecord, std::string_view pField) {
    Doll copy = pRecord;
    FieldAccess access{pField};
    copy.VisitFields(access);
    EXPECT_NE(access.found, nullptr) << "a record has no field " << pField;
    return access.found ? *access.found : std::string();
}

// The id and the name are fixed for each gender, so two records of one gender share an id. A test
// that needs both side by side has to give one of them another id.
Doll DressedRecord::Make(Doll::Gender pGender, const Slots& pSlots, engine::ResourceStore& pStore) {
    Doll record;
    record.SetDollGender(pGender);
    record.SetId(pGender == Doll::Gender::Male ? "5d0e7c41-8a2b-4f19-9c3d-0000000000b1" : "5d0e7c41-8a2b-4f19-9c3d-0000000000a1");
    record.SetDollName(pGender == Doll::Gender::Male ? "Dressed Ivo" : "Dressed Nora");
    for (const auto& [field, path] : pSlots) {
        SetSlot(record, field, IdOf(pStore, path));
    }
    record.SetNecklaceBelow(true);
    record.SetFrecklesTransparency(0.7f);
    record.SetFrecklesMaskTransparency(0.4f);
    record.SetGlassesShadeTransparency(0.3f);
    record.SetBackgroundBlur(2);
    return record;
}

}  // namespace figurio::test

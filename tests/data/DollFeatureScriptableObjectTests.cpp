/*
 * Checks how the doll's feature assets turn their names into resource paths under "Art/". In the
 * path tests an asset first gets its name and any overrides, then SetObjectsStrings builds the
 * strings, and then the getters are compared with the expected paths. The first test skips the
 * building step and looks at freshly constructed objects. Rules with several branches are driven
 * from tables, with a new object for each row, so that no row depends on the one before it.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/BackgroundScriptableObject.h"
#include "data/BeardScriptableObject.h"
#include "data/FunFilterScriptableObject.h"
#include "data/GlassesScriptableObject.h"
#include "data/HairstyleScriptableObject.h"
#include "data/HolidayFilterScriptableObject.h"
#include "data/MaskScriptableObject.h"
#include "data/OutfitScriptableObject.h"
#include "data/SkinScriptableObject.h"

namespace figurio {
namespace {

// Reads the objects straight after construction, with no name set and no call to
// SetObjectsStrings. These are the values an asset holds for a field that nobody sets, such as
// female rather than male.
TEST(DollFeatureScriptableObjectTests, CreationValuesOfTheBase) {
    SkinScriptableObject skin;
    EXPECT_TRUE(skin.ScriptableID().empty());
    EXPECT_TRUE(skin.FemaleObject());
    EXPECT_FALSE(skin.MaleObject());
    EXPECT_FALSE(skin.Coloreable());
    EXPECT_FALSE(skin.DontShow());
    EXPECT_FALSE(skin.UseLegacyNaming());
    OutfitScriptableObject outfit;
    EXPECT_EQ(outfit.OutfitOrder(), 1);
    EXPECT_EQ(outfit.AssetsFolder(), "Outfits");
    EXPECT_TRUE(outfit.Show());
    // With no name, the path stops at the assets folder: "Art/" + "Outfits" + "/". Once a name is
    // set and the strings are built, the name adds one more folder, as in "Art/Outfits/tee/".
    EXPECT_EQ(outfit.AssetsPath(), "Art/Outfits/");
    HolidayFilterScriptableObject holiday;
    EXPECT_EQ(holiday.Position(), 2);
    EXPECT_EQ(holiday.Holiday(), HolidayFilterScriptableObject::Holidays::Halloween);
}

// Skins 006 to 009 share one eyes' white sprite, one for plain names and one for the "male_" ones,
// and for them the override is ignored. Other skins use the override if it is not empty, else
// their own name. The number must match as a whole: "skin_007_b" belongs to the group, "skin_0060"
// does not. Case counts too, so "Skin_006" gets a sprite of its own. An empty name is no error and
// gives just "_white".
TEST(DollFeatureScriptableObjectTests, SkinEyesWhitePaths) {
    const struct {
        const char* name;
        const char* override;
        const char* white;
    } cases[] = {
        {"skin_006", "", "Art/Skin/White/skin_006_007_008_009_white"},
        {"skin_007_b", "", "Art/Skin/White/skin_006_007_008_009_white"},
        {"skin_009", "skin_001", "Art/Skin/White/skin_006_007_008_009_white"},
        {"male_skin_008", "", "Art/Skin/White/male_skin_006_007_008_009_white"},
        {"male_skin_006_b", "x", "Art/Skin/White/male_skin_006_007_008_009_white"},
        {"skin_010", "skin_002", "Art/Skin/White/skin_002_white"},
        {"skin_010", "", "Art/Skin/White/skin_010_white"},
        {"skin_005", "", "Art/Skin/White/skin_005_white"},
        {"skin_0060", "", "Art/Skin/White/skin_0060_white"},
        {"Skin_006", "", "Art/Skin/White/Skin_006_white"},
        {"male_skin_010", "male_skin_001", "Art/Skin/White/male_skin_001_white"},
        {"", "", "Art/Skin/White/_white"},
    };
    for (const auto& c : cases) {
        SkinScriptableObject skin;
        skin.SetName(c.name);
        skin.SetDollEyesWhiteOverride(c.override);
        skin.SetObjectsStrings();
        // The body sprite follows the name in each row, so neither the override nor the shared
        // group may affect it: skin_009 with override skin_001 stays "Art/Skin/skin_009".
        EXPECT_EQ(skin.DollSprite(), std::string("Art/Skin/") + c.name) << c.name;
        EXPECT_EQ(skin.DollEyesWhiteSprite(), c.white) << c.name << " / " << c.override;
    }
}

// A hairstyle's name is used twice in a path, as the folder and as the start of the file name:
// "bob" gives "Art/Hairstyles/bob/" and then "bob_main". Without overrides, the hat layers and the
// icon follow the same pattern.
TEST(DollFeatureScriptableObjectTests, HairstylePathsWithHatAndIconOverrides) {
    HairstyleScriptableObject bob;
    bob.SetName("bob");
    bob.SetObjectsStrings();
    EXPECT_EQ(bob.AssetsPath(), "Art/Hairstyles/bob/");
    // The initializer calls the getters and copies their results, with the built path first and
    // the expected one second.
    const std::string expected[][2] = {
        {bob.HairstyleIcon(), "Art/Hairstyles/bob/bob_icon"},
        {bob.HairstyleBack(), "Art/Hairstyles/bob/bob_back"},
        {bob.HairstyleSkin(), "Art/Hairstyles/bob/bob_skin"},
        {bob.HairstyleBlur(), "Art/Hairstyles/bob/bob_blur"},
        {bob.HairstyleMain(), "Art/Hairstyles/bob/bob_main"},
        {bob.HairstyleShadows(), "Art/Hairstyles/bob/bob_shadows"},
        {bob.HairstyleDarker(), "Art/Hairstyles/bob/bob_darker"},
        {bob.HairstyleHighlights(), "Art/Hairstyles/bob/bob_highlights"},
        {bob.HairstyleOutlines(), "Art/Hairstyles/bob/bob_outlines"},
        {bob.HairstyleStill(), "Art/Hairstyles/bob/bob_still"},
        {bob.HatDarker(), "Art/Hairstyles/bob/bob_hat_darker"},
        {bob.HatHighlights(), "Art/Hairstyles/bob/bob_hat_highlights"},
        {bob.HatMain(), "Art/Hairstyles/bob/bob_hat_main"},
        {bob.HatMultiply(), "Art/Hairstyles/bob/bob_hat_multiply"},
        {bob.HatOutlines(), "Art/Hairstyles/bob/bob_hat_outlines"},
        {bob.HatShadows(), "Art/Hairstyles/bob/bob_hat_shadows"},
        {bob.HatSoftlight(), "Art/Hairstyles/bob/bob_hat_softlight"},
    };
    for (const auto& pair : expected) {
        EXPECT_EQ(pair[0], pair[1]);
    }

    HairstyleScriptableObject capped;
    capped.SetName("bob");
    // The two overrides differ from each other and from the name, so that a mix-up shows. Hat
    // layers take both folder and file name from "cap", the icon takes both from "curly", and the
    // hair layers stay with "bob".
    capped.SetOverrideHat("cap");
    capped.SetOverrideIcon("curly");
    capped.SetObjectsStrings();
    EXPECT_EQ(capped.HatMain(), "Art/Hairstyles/cap/cap_hat_main");
    EXPECT_EQ(capped.HatSoftlight(), "Art/Hairstyles/cap/cap_hat_softlight");
    EXPECT_EQ(capped.HairstyleMain(), "Art/Hairstyles/bob/bob_main");
    EXPECT_EQ(capped.HairstyleIcon(), "Art/Hairstyles/curly/curly_icon");

    // Running the rules again gives the same paths.
    capped.SetObjectsStrings();
    EXPECT_EQ(capped.HatMain(), "Art/Hairstyles/cap/cap_hat_main");
    // The asset's own folder stays "bob" although the hat and the icon come from other folders. A
    // second run that appended to the first run's result would fail here.
    EXPECT_EQ(capped.AssetsPath(), "Art/Hairstyles/bob/");
}

// A custom skin wins over the multiply flag; the flag swaps "_skin" for "_multiply" just when the
// custom skin is empty. Custom files are looked for directly in "Art/Outfits/", whatever the
// assets folder is: "hoop" in "Sweaters" with custom icon "ring" gives "Art/Outfits/ring_icon".
TEST(DollFeatureScriptableObjectTests, OutfitPaths) {
    struct Case {
        const char* name;
        const char* folder;
        // An empty custom name means no override. Each of the three acts on its own path alone, so
        // a custom skin leaves the icon and the still as they were.
        const char* customSkin;
        const char* customIcon;
        const char* customStill;
        bool multiply;
        const char* skin;
        const char* icon;
        const char* still;
    };
    const Case cases[] = {
        {"tee", "Outfits", "", "", "", false, "Art/Outfits/tee/tee_skin", "Art/Outfits/tee/tee_icon",
         "Art/Outfits/tee/tee_still"},
        {"tee", "Outfits", "", "", "", true, "Art/Outfits/tee/tee_multiply",
         "Art/Outfits/tee/tee_icon", "Art/Outfits/tee/tee_still"},
        {"tee", "Outfits", "base", "", "", false, "Art/Outfits/base_skin", "Art/Outfits/tee/tee_icon",
         "Art/Outfits/tee/tee_still"},
        {"tee", "Outfits", "base", "", "", true, "Art/Outfits/base_skin", "Art/Outfits/tee/tee_icon",
         "Art/Outfits/tee/tee_still"},
        {"hoop", "Sweaters", "", "ring", "pose", false, "Art/Sweaters/hoop/hoop_skin",
         "Art/Outfits/ring_icon", "Art/Outfits/pose_still"},
        {"hoop", "Sweaters", "cs", "", "", true, "Art/Outfits/cs_skin", "Art/Sweaters/hoop/hoop_icon",
         "Art/Sweaters/hoop/hoop_still"},
    };
    for (const Case& c : cases) {
        OutfitScriptableObject outfit;
        outfit.SetName(c.name);
        outfit.SetAssetsFolder(c.folder);
        outfit.SetCustomSkin(c.customSkin);
        outfit.SetCustomIcon(c.customIcon);
        outfit.SetCustomStill(c.customStill);
        outfit.SetMultiplyInsteadOfSkin(c.multiply);
        // Names that take part in no rule.
        outfit.SetCustomSecondarySkin("ignored");
        outfit.SetCustomSecondaryStill("ignored");
        outfit.SetObjectsStrings();
        const std::string n = c.name;
        // The layers below have no custom name, so their paths follow from folder and name: "hoop"
        // in "Sweaters" gives "Art/Sweaters/hoop/".
        const std::string root = std::string("Art/") + c.folder + "/" + n + "/";
        EXPECT_EQ(outfit.AssetsPath(), root) << n;
        EXPECT_EQ(outfit.OutfitSkin(), c.skin) << n;
        EXPECT_EQ(outfit.OutfitIcon(), c.icon) << n;
        EXPECT_EQ(outfit.OutfitStill(), c.still) << n;
        EXPECT_EQ(outfit.OutfitSoftlight(), root + n + "_softlight");
        // Primary layers sit one folder deeper, and that folder's name is repeated in the file
        // name: "tee_primary/tee_primary_main". The softlight layer stays in the root folder.
        const std::string a = root + n + "_primary/" + n + "_primary";
        EXPECT_EQ(outfit.OutfitMain(), a + "_main");
        EXPECT_EQ(outfit.OutfitShadows(), a + "_shadows");
        EXPECT_EQ(outfit.OutfitDarker(), a + "_darker");
        EXPECT_EQ(outfit.OutfitHighlights(), a + "_highlights");
        EXPECT_EQ(outfit.OutfitOutlines(), a + "_outlines");
        EXPECT_EQ(outfit.OutfitTextures(), a + "_texture");
        EXPECT_EQ(outfit.OutfitMultiplyTexture(), a + "_multiply_texture");
        // The secondary part has a skin and a still of its own, built from the name alone. The
        // "ignored" names set above must not turn up in them.
        const std::string b = root + n + "_secondary/" + n + "_secondary";
        EXPECT_EQ(outfit.SecondaryOutfitSkin(), b + "_skin");
        EXPECT_EQ(outfit.SecondaryOutfitMain(), b + "_main");
        EXPECT_EQ(outfit.SecondaryOutfitShadows(), b + "_shadows");
        EXPECT_EQ(outfit.SecondaryOutfitDarker(), b + "_darker");
        EXPECT_EQ(outfit.SecondaryOutfitHighlights(), b + "_highlights");
        EXPECT_EQ(outfit.SecondaryOutfitOutlines(), b + "_outlines");
        EXPECT_EQ(outfit.SecondaryOutfitTextures(), b + "_texture");
        EXPECT_EQ(outfit.SecondaryOutfitMultiplyTexture(), b + "_multiply_texture");
        EXPECT_EQ(outfit.SecondaryOutfitStill(), b + "_still");
    }
    // Two long paths are spelled out in full, because the loop builds its expectations by joining
    // pieces, just as the code under test has to. No folder is set, so this also covers the
    // "Outfits" folder held on creation.
    OutfitScriptableObject tee;
    tee.SetName("tee");
    tee.SetObjectsStrings();
    EXPECT_EQ(tee.OutfitMain(), "Art/Outfits/tee/tee_primary/tee_primary_main");
    EXPECT_EQ(tee.SecondaryOutfitStill(), "Art/Outfits/tee/tee_secondary/tee_secondary_still");
}

TEST(DollFeatureScriptableObjectTests, BeardGlassesFiltersMasksAndBackgrounds) {
    BeardScriptableObject beard;
    beard.SetName("goatee");
    beard.SetObjectsStrings();
    const std::string b = "Art/Beards/goatee/goatee";
    EXPECT_EQ(beard.BeardIcon(), b + "_icon");
    EXPECT_EQ(beard.BeardSkin(), b + "_skin");
    EXPECT_EQ(beard.BeardBlur(), b + "_blur");
    EXPECT_EQ(beard.BeardMain(), b + "_main");
    EXPECT_EQ(beard.BeardShadows(), b + "_shadows");
    EXPECT_EQ(beard.BeardDarker(), b + "_darker");
    EXPECT_EQ(beard.BeardHighlights(), b + "_highlights");
    EXPECT_EQ(beard.BeardOutlines(), b + "_outlines");

    GlassesScriptableObject glasses;
    glasses.SetName("round");
    // Name and object name differ here to show which one each path uses. The folder and the
    // overlay layers follow "round", and just the glasses sprite follows "round_red".
    glasses.SetObjectName("round_red");
    glasses.SetObjectsStrings();
    EXPECT_EQ(glasses.AssetsPath(), "Art/Glasses/round/");
    EXPECT_EQ(glasses.GlassesSprite(), "Art/Glasses/round/round_red");
    EXPECT_EQ(glasses.SoftlightSprite(), "Art/Glasses/round/round_softlight");
    EXPECT_EQ(glasses.LinearlightSprite(), "Art/Glasses/round/round_linearlight");
    EXPECT_EQ(glasses.MultiplySprite(), "Art/Glasses/round/round_multiply");
    EXPECT_EQ(glasses.ShadeSprite(), "Art/Glasses/round/round_shade");

    FunFilterScriptableObject fun;
    fun.SetName("hearts");
    fun.SetObjectsStrings();
    EXPECT_EQ(fun.FunFilterSprite(), "Art/Filters/hearts");
    EXPECT_EQ(fun.FunFilterIcon(), "Art/Filters/icons/hearts_icon");

    HolidayFilterScriptableObject holiday;
    holiday.SetName("pumpkin");
    holiday.SetAdditionalName("big");
    holiday.SetObjectsStrings();
    EXPECT_EQ(holiday.Sprite(), "Art/Holiday_Filters/pumpkin_big");
    EXPECT_EQ(holiday.Icon(), "Art/Holiday_Filters/icons/pumpkin_icon");
    // The underscore before the additional name is written even when that name is empty, so the
    // sprite path ends in "bat_". Files for such filters need the trailing underscore.
    HolidayFilterScriptableObject plain;
    plain.SetName("bat");
    plain.SetObjectsStrings();
    EXPECT_EQ(plain.Sprite(), "Art/Holiday_Filters/bat_");

    MaskScriptableObject mask;
    mask.SetName("m1");
    // Unlike the holiday filter, a mask joins its additional name with no separator, so the caller
    // supplies the underscore: "m1" + "_big". The icon leaves the additional name out.
    mask.SetAdditionalName("_big");
    mask.SetObjectsStrings();
    EXPECT_EQ(mask.Sprite(), "Art/Masks/m1_big");
    EXPECT_EQ(mask.Icon(), "Art/Masks/m1");

    BackgroundScriptableObject background;
    background.SetName("beach");
    background.SetObjectsStrings();
    EXPECT_EQ(background.BackgroundSprite(), "Art/Backgrounds/beach_bg");
    // The icon keeps the "_bg" suffix and adds "_icon" after it, inside a separate "icons" folder.
    EXPECT_EQ(background.BackgroundIcon(), "Art/Backgrounds/icons/beach_bg_icon");
}

}  // namespace
}  // namespace figurio

// Checks the built resource store: every data asset parses, carries a unique id, and every
// picture that the path rules or sprite fields name is there.
#include "art/ArtStore.h"

#include <gtest/gtest.h>

#include <cmath>

#include <regex>
#include <set>

namespace figurio::arttest {
namespace {

using nlohmann::json;

// A folder of the store, the type its assets must carry, and the fewest assets it must offer to
// each gender.
struct Family {
    const char* folder;
    const char* type;
    int minimumFemale;
    int minimumMale;
};

// Minimum offers per gender; the per-skin families are checked per skin below.
const Family FAMILIES[] = {
    {"Skins", "SkinScriptableObject", 8, 8},
    {"MouthColors", "DollMouthColorScriptableObject", 8, 8},
    {"Eyes", "EyesScriptableObject", 12, 12},
    {"Eyelashes", "EyelashesScriptableObject", 6, 6},
    {"Eyebrows/EyebrowsStyles", "EyebrowsStyleScriptableObject", 10, 10},
    {"Eyebrows/EyebrowsColors", "EyebrowsColorScriptableObject", 10, 10},
    {"Mouths", "MouthScriptableObject", 15, 10},
    {"Hairstyles", "HairstyleScriptableObject", 28, 16},
    {"HairstylesColors", "HairstyleColorScriptableObject", 16, 16},
    {"OutfitsColors", "OutfitColorScriptableObject", 8, 8},
    {"Beards", "BeardScriptableObject", 0, 9},
    {"Backgrounds", "BackgroundScriptableObject", 12, 12},
};

// A missing name gives an empty string, not an exception, and then fails the comparison with the
// file name.
std::string Name(const Asset& pAsset) { return pAsset.data.value("_name", ""); }

TEST(ArtAssets, EveryAssetHasItsKindAUniqueLowerCaseGuidAndItsFileName) {
    // Only lower-case hex digits are listed and case is not ignored, so an id with capitals fails.
    const std::regex guid("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$");
    // Filled across all families, so an id must be unique in the whole list and not just in its
    // own folder.
    std::set<std::string> ids;
    for (const Family& family : FAMILIES) {
        std::vector<Asset> assets = LoadFolder(family.folder);
        // Without this check an empty folder would pass, as the loop would have nothing to look
        // at.
        ASSERT_FALSE(assets.empty()) << family.folder;
        for (const Asset& asset : assets) {
            SCOPED_TRACE(asset.path);
            EXPECT_EQ(asset.data.value("type", ""), family.type);
            std::string id = asset.data.value("_scriptableID", "");
            EXPECT_TRUE(std::regex_match(id, guid)) << id;
            EXPECT_TRUE(ids.insert(id).second) << "duplicate id " << id;
            // Path rules build from _name; ours equals the object name (the file stem).
            EXPECT_EQ(Name(asset), asset.path.substr(asset.path.rfind('/') + 1));
            // at() throws when the field is missing. The other tests read both flags with
            // get<bool>(), which throws on a value that is not a boolean, so the type is settled
            // here.
            EXPECT_TRUE(asset.data.at("_femaleObject").is_boolean());
            EXPECT_TRUE(asset.data.at("_maleObject").is_boolean());
        }
    }
}

TEST(ArtAssets, EveryFamilyOffersEnoughToEachGender) {
    for (const Family& family : FAMILIES) {
        int female = 0, male = 0;
        for (const Asset& asset : LoadFolder(family.folder)) {
            // The flag adds 0 or 1. An asset meant for both genders counts in both sums.
            female += asset.data.at("_femaleObject").get<bool>();
            male += asset.data.at("_maleObject").get<bool>();
        }
        EXPECT_GE(female, family.minimumFemale) << family.folder;
        EXPECT_GE(male, family.minimumMale) << family.folder;
    }
}

TEST(ArtAssets, HairstylesHaveTheirLayersAndHatsResolveThroughTheOverride) {
    int hats = 0, shared = 0;
    std::set<std::string> names;
    // All names are gathered first, so an override may point to a style that comes later in the
    // folder.
    for (const Asset& style : LoadFolder("Hairstyles")) names.insert(Name(style));
    for (const Asset& style : LoadFolder("Hairstyles")) {
        SCOPED_TRACE(style.path);
        // The name is both folder and file prefix: a style named "bob" has its icon at
        // Art/Hairstyles/bob/bob_icon.
        std::string n = Name(style), p = "Art/Hairstyles/" + n + "/" + n;
        for (const char* role : {"_icon", "_main", "_shadows", "_highlights", "_outlines"})
            EXPECT_TRUE(SpriteExists(p + role)) << role;
        std::string overrideHat = style.data.value("_overrideHat", "");
        // The hat is looked up under the overriding style if there is one, else under the style
        // itself. Only one step is followed: an override set on that other style is not
        // considered.
        std::string h = overrideHat.empty() ? n : overrideHat, q = "Art/Hairstyles/" + h + "/" + h;
        if (!overrideHat.empty()) {
            ++shared;
            EXPECT_TRUE(names.count(overrideHat)) << "override names no hairstyle: " << overrideHat;
            EXPECT_TRUE(SpriteExists(q + "_hat_main")) << "a shared hat must exist: " << q;
        }
        // A style without a main hat picture simply has no hat. Once that picture exists, the
        // other six layers must be there too.
        if (SpriteExists(q + "_hat_main")) {
            // A borrowed hat is left out, so that each hat is counted only for the style that owns
            // it.
            if (overrideHat.empty()) ++hats;
            for (const char* role : {"_hat_darker", "_hat_highlights", "_hat_multiply", "_hat_outlines", "_hat_shadows",
                                     "_hat_softlight"})
                EXPECT_TRUE(SpriteExists(q + role)) << role;
        }
        EXPECT_FALSE(style.data.at("_hideEars").get<bool>() && style.data.at("_leftEarringOn").get<bool>())
            << "an earring cannot show on an ear the hair hides";
    }
    EXPECT_GE(hats, 8);
    EXPECT_GE(shared, 1);
}

TEST(ArtAssets, BeardsAndBackgroundsHaveTheirPictures) {
    int noBeard = 0;
    for (const Asset& beard : LoadFolder("Beards")) {
        std::string n = Name(beard), p = "Art/Beards/" + n + "/" + n;
        EXPECT_TRUE(SpriteExists(p + "_icon")) << p;
        // The choice that draws nothing has only its button picture, and no colour to pick.
        if (!SpriteExists(p + "_main")) {
            ++noBeard;
            EXPECT_FALSE(beard.data.at("_coloreable").get<bool>()) << beard.path;
            // Any layer left behind would contradict a choice that draws nothing. The last three
            // names are not demanded of other beards either, as the branch below asks for three
            // layers only.
            for (const char* role : {"_shadows", "_highlights", "_outlines", "_skin", "_blur", "_darker"})
                EXPECT_FALSE(SpriteExists(p + role)) << p << role;
        } else {
            for (const char* role : {"_shadows", "_highlights", "_outlines"}) EXPECT_TRUE(SpriteExists(p + role)) << p << role;
        }
        EXPECT_FALSE(beard.data.at("_femaleObject").get<bool>()) << beard.path;
    }
    // This also catches a beard that has lost its main picture, which would otherwise pass for a
    // second empty choice if its other layers were gone as well.
    EXPECT_EQ(noBeard, 1) << "exactly one beard choice draws nothing";
    bool transparent = false;
    for (const Asset& background : LoadFolder("Backgrounds")) {
        std::string n = Name(background);
        EXPECT_TRUE(SpriteExists("Art/Backgrounds/" + n + "_bg")) << n;
        EXPECT_TRUE(SpriteExists("Art/Backgrounds/icons/" + n + "_bg_icon")) << n;
        // One background has to carry this name and both flags together. The name is compared
        // first, so the flags are read only for that one.
        transparent |= n == "transparent" && background.data.at("_femaleObject").get<bool>() &&
                       background.data.at("_maleObject").get<bool>();
    }
    EXPECT_TRUE(transparent) << "both genders need the transparent background";
}

TEST(ArtAssets, SpriteFieldsNameExistingPictures) {
    // Required fields must name a picture that exists; optional ones may be empty or absent, but a
    // name that is given must lead to a picture.
    struct Fields { const char* folder; std::vector<const char*> required, optional; };
    const Fields table[] = {
        {"Eyelashes", {"_eyelashesIcon"}, {"_eyelashesSprite"}},
        {"Eyebrows/EyebrowsStyles", {"_eyebrowsIcon", "_eyebrowsHairs", "_eyebrowsHairsHighlight", "_eyebrowsHairsShadow",
                                     "_eyebrowsShape", "_eyebrowsShapeHighlight", "_eyebrowsShapeShadow"}, {}},
        {"Mouths", {"_mouthSprite", "_mouthIcon", "_detailMouthDarker", "_detailMouthOutlines", "_detailMouthHighlights",
                    "_detailMouthShadows", "_detailMouthMain"}, {"_detailMouthBlack"}},
    };
    int noLashes = 0;
    for (const Fields& fields : table)
        for (const Asset& asset : LoadFolder(fields.folder)) {
            SCOPED_TRACE(asset.path);
            for (const char* field : fields.required) EXPECT_TRUE(SpriteExists(asset.data.value(field, ""))) << field;
            for (const char* field : fields.optional) {
                std::string value = asset.data.value(field, "");
                if (!value.empty()) {
                    EXPECT_TRUE(SpriteExists(value)) << field;
                } else if (std::string(field) == "_eyelashesSprite") {
                    // Only the lashes are counted when empty, because the other optional field may
                    // be empty for any number of mouths.
                    ++noLashes;
                }
            }
        }
    EXPECT_EQ(noLashes, 1) << "exactly one eyelashes choice draws nothing";
}

// Per-skin variants keep their position across skins only if every skin of a gender is
// offered the same number of them.
TEST(ArtAssets, PerSkinVariantsResolveAndCoverEverySkinEvenly) {
    std::set<std::string> skins;
    std::map<std::string, bool> female;
    for (const Asset& skin : LoadFolder("Skins")) {
        // Skins are identified by their path, which is what the assets list under
        // _compatibleSkins.
        skins.insert(skin.path);
        female[skin.path] = skin.data.at("_femaleObject").get<bool>();
    }
    struct Variant { const char* folder; int minimum; bool femaleOnly; };
    // Mouths are checked for female skins only, since male mouths list no skins at all, as a later
    // test makes sure.
    for (const Variant variant : {Variant{"Eyebrows/EyebrowsColors", 10, false}, Variant{"Mouths", 15, true}}) {
        std::map<std::string, int> offered;
        for (const Asset& asset : LoadFolder(variant.folder)) {
            for (const json& skin : asset.data.at("_compatibleSkins")) {
                EXPECT_TRUE(skins.count(skin.get<std::string>())) << asset.path << " lists " << skin;
                // Counts how many assets list each skin. A skin that none lists reads as 0 below
                // and fails the minimum.
                ++offered[skin.get<std::string>()];
            }
        }
        // Sets of the different counts found, so one entry means that all skins agree. Counts of
        // 10, 10 and 12 would leave two entries and fail.
        std::set<int> femaleCounts, maleCounts;
        for (const std::string& skin : skins) {
            if (variant.femaleOnly && !female[skin]) continue;
            EXPECT_GE(offered[skin], variant.minimum) << variant.folder << " for " << skin;
            (female[skin] ? femaleCounts : maleCounts).insert(offered[skin]);
        }
        EXPECT_EQ(femaleCounts.size(), 1u) << variant.folder;
        if (!variant.femaleOnly) {
            EXPECT_EQ(maleCounts.size(), 1u) << variant.folder;
        }
    }
}

double Luminance(const json& pColour) {
    double sum = 0;
    const char* channels[] = {"r", "g", "b"};
    const double weights[] = {0.2126, 0.7152, 0.0722};
    for (int i = 0; i < 3; ++i) {
        const double v = pColour.at(channels[i]).get<double>() / 255.0;
        sum += weights[i] * (v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4));
    }
    return sum;
}
// The order of the arguments does not matter. Equal luminances give 1, black against white gives
// 1.05 / 0.05 = 21, and the added 0.05 keeps the divisor above zero.
double Contrast(double pA, double pB) { return (std::max(pA, pB) + 0.05) / (std::min(pA, pB) + 0.05); }

// Brown brows stay apart from a skin of their own tone: the dark brow colours (black and the
// browns) stand out from every skin they are offered to, the dark skins included.
TEST(ArtAssets, DarkBrowColoursStandOutFromEverySkinTheyAreOfferedTo) {
    std::map<std::string, double> skinLuminance;
    for (const Asset& skin : LoadFolder("Skins")) skinLuminance[skin.path] = Luminance(skin.data.at("_skinColor"));
    size_t checked = 0;
    for (const Asset& colour : LoadFolder("Eyebrows/EyebrowsColors")) {
        const json& skins = colour.data.at("_compatibleSkins");
        const std::string name = colour.data.value("_name", "");
        // The words may stand anywhere in the name, so the choice of colours to check depends on
        // how the assets are named.
        const bool dark = std::regex_search(name, std::regex("black|brown|chestnut|auburn"));
        if (skins.empty() || !dark) continue;
        const double shape = Luminance(colour.data.at("_eyebrowsShapeColor"));
        ++checked;
        for (const json& skin : skins) {
            // A path that is no skin would read as luminance 0 here; the test of per-skin variants
            // is the one that reports such paths.
            const double ratio = Contrast(shape, skinLuminance[skin.get<std::string>()]);
            // For example, a brow of 0.01 on a skin of 0.04 gives 0.09 / 0.06 = 1.5 and passes.
            EXPECT_GE(ratio, 1.4) << colour.path << " on " << skin.get<std::string>() << ": " << ratio;
        }
    }
    // Keeps the test from passing on nothing if the colours were renamed or listed no skins.
    EXPECT_GE(checked, 10u);
}

// Depends on the order in which LoadFolder returns the mouths. Once one male mouth has been seen,
// each later mouth must be male too.
TEST(ArtAssets, MaleMouthsListNoSkinsSoTheyAreRecolouredAndSortAfterFemaleOnes) {
    bool seenMale = false;
    for (const Asset& mouth : LoadFolder("Mouths")) {
        bool male = mouth.data.at("_maleObject").get<bool>();
        // A female skin change takes the first mouth that lists no skins, so none may come first.
        if (!male) {
            EXPECT_FALSE(seenMale) << mouth.path << " comes after a mouth that lists no skins";
        }
        if (male) {
            // A mouth flagged for both genders counts as male here and must list no skins either.
            EXPECT_TRUE(mouth.data.at("_compatibleSkins").empty()) << mouth.path;
        }
        seenMale |= male;
    }
}

}  // namespace
}  // namespace figurio::arttest

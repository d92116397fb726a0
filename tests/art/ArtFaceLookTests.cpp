// What a user sees on a face at once: irises that stay inside their eye whites, teeth that are
// white, hair and brows that stand out from every skin, and button pictures inside their frames.
#include "art/ArtStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

namespace figurio::arttest {
namespace {

constexpr int FRAME = 1080;
// The least contrast ratio (as in WCAG) of a template's hair colour against a skin, and of a
// brow colour against a skin it is offered with: brows are thin strokes and need more.
constexpr double HAIR_CONTRAST = 1.5;
constexpr double BROW_CONTRAST = 1.8;

// A sprite's alpha placed in the doll frame.
std::vector<float> Placed(const std::string& pSprite) {
    std::vector<float> out(size_t(FRAME) * FRAME, 0.0f);
    auto picture = ReadPicture(ResourcesRoot() / (pSprite + ".png"));
    if (!picture) {
        ADD_FAILURE() << pSprite << " is missing";
        return out;
    }
    int left = picture->hasFrame ? picture->frameX : 0, top = picture->hasFrame ? picture->frameY : 0;
    for (int y = 0; y < picture->height; ++y)
        for (int x = 0; x < picture->width; ++x) {
            int fx = left + x, fy = top + y;
            if (fx < 0 || fy < 0 || fx >= FRAME || fy >= FRAME) continue;
            out[size_t(fy) * FRAME + size_t(fx)] = picture->rgba[(size_t(y) * size_t(picture->width) + size_t(x)) * 4 + 3] / 255.0f;
        }
    return out;
}

double Luminance(const nlohmann::json& pColor) {
    auto channel = [](double pValue) {
        double v = pValue / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(pColor.at("r")) + 0.7152 * channel(pColor.at("g")) + 0.0722 * channel(pColor.at("b"));
}

double Contrast(const nlohmann::json& pA, const nlohmann::json& pB) {
    double a = Luminance(pA), b = Luminance(pB);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

nlohmann::json Load(const std::string& pPath) {
    const std::string folder = pPath.substr(0, pPath.rfind('/'));
    for (const Asset& asset : LoadFolder(folder))
        if (asset.path == pPath) return asset.data;
    ADD_FAILURE() << pPath << " is not in the store";
    return nlohmann::json::object();
}

// Every eye white of a gender holds both irises: no iris pixel shows where the white does not.
TEST(ArtFaceLook, EachIrisLiesInsideItsEyeWhite) {
    size_t whitesChecked = 0;
    for (const Asset& skin : LoadFolder("Skins")) {
        const bool male = skin.data.value("_maleObject", false);
        const std::string name = skin.data.value("_dollEyesWhiteOverride", "").empty() ? skin.data.value("_name", "")
                                                                                       : skin.data.value("_dollEyesWhiteOverride", "");
        std::string white = "Art/Skin/White/" + name + "_white";
        if (!SpriteExists(white)) continue;  // the shared white of the dark skins is checked by its own name
        SCOPED_TRACE(white);
        auto whites = Placed(white);
        for (const char* side : {"left", "right"}) {
            auto iris = Placed(std::string("Art/Eyes/") + (male ? "Male" : "Female") + "/eyes_base_" + side);
            int pixels = 0, outside = 0;
            for (size_t i = 0; i < iris.size(); ++i) {
                pixels += iris[i] > 0.5f;
                outside += iris[i] > whites[i] + 0.04f;
            }
            EXPECT_GT(pixels, 800) << side;
            EXPECT_EQ(outside, 0) << side << ": " << outside << " of " << pixels << " iris pixels lie outside the white";
        }
        ++whitesChecked;
    }
    for (const char* white : {"Art/Skin/White/skin_006_007_008_009_white", "Art/Skin/White/male_skin_006_007_008_009_white"})
        EXPECT_TRUE(SpriteExists(white)) << white;
    EXPECT_GE(whitesChecked, 10u);
}

// Where an iris ends inside its white (not at the white's edge under a lid), its edge is a
// circle: a least-squares circle through those edge pixels fits every one of them closely. An
// iris cut from the design's ink by square windows has straight edges that no circle fits.
TEST(ArtFaceLook, AnIrisEdgeInsideItsWhiteIsRound) {
    for (const auto& [folder, white] : {std::pair{"Female", "skin_001_white"}, std::pair{"Male", "male_skin_001_white"}}) {
        auto whites = Placed(std::string("Art/Skin/White/") + white);
        for (const char* side : {"left", "right"}) {
            SCOPED_TRACE(std::string(folder) + " " + side);
            auto iris = Placed(std::string("Art/Eyes/") + folder + "/eyes_base_" + side);
            auto at = [&](const std::vector<float>& pPlane, int pX, int pY) { return pPlane[size_t(pY) * FRAME + size_t(pX)]; };
            std::vector<std::pair<double, double>> edge;
            for (int y = 1; y + 1 < FRAME; ++y)
                for (int x = 1; x + 1 < FRAME; ++x) {
                    if (at(iris, x, y) <= 0.5f) continue;
                    for (auto [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
                        // A neighbour outside the iris but well inside the white: the iris's own edge.
                        if (at(iris, x + dx, y + dy) <= 0.5f && at(whites, x + dx, y + dy) > 0.95f &&
                            at(whites, x + 2 * dx, y + 2 * dy) > 0.95f) {
                            edge.emplace_back(x + 0.5 + dx * 0.5, y + 0.5 + dy * 0.5);
                            break;
                        }
                    }
                }
            ASSERT_GE(edge.size(), 30u);
            // Kasa's fit: x^2 + y^2 + D x + E y + F = 0, by the normal equations.
            double m[3][4] = {};
            for (auto [x, y] : edge) {
                const double row[3] = {x, y, 1.0}, rhs = -(x * x + y * y);
                for (int i = 0; i < 3; ++i) {
                    for (int j = 0; j < 3; ++j) m[i][j] += row[i] * row[j];
                    m[i][3] += row[i] * rhs;
                }
            }
            for (int i = 0; i < 3; ++i)
                for (int k = i + 1; k < 3; ++k) {
                    const double f = m[k][i] / m[i][i];
                    for (int j = i; j < 4; ++j) m[k][j] -= f * m[i][j];
                }
            double s[3];
            for (int i = 2; i >= 0; --i) {
                s[i] = m[i][3];
                for (int j = i + 1; j < 3; ++j) s[i] -= m[i][j] * s[j];
                s[i] /= m[i][i];
            }
            const double cx = -s[0] / 2, cy = -s[1] / 2, r = std::sqrt(cx * cx + cy * cy - s[2]);
            double worst = 0;
            for (auto [x, y] : edge) worst = std::max(worst, std::abs(std::hypot(x - cx, y - cy) - r));
            EXPECT_GT(r, 12.0);
            EXPECT_LT(worst, 2.0) << "an edge pixel lies " << worst << " off the circle of radius " << r;
        }
    }
}

// The eye whites stay inside the face, and the far cheek's line beside the eyes is unbroken:
// in every row the eyes span, the face's outermost pixel on the far side is ink.
TEST(ArtFaceLook, EyeWhitesStayInsideTheFaceAndTheFarCheekLineIsWhole) {
    for (const auto& [skin, white] : {std::pair{"skin_001", "skin_001_white"}, std::pair{"male_skin_001", "male_skin_001_white"}}) {
        SCOPED_TRACE(skin);
        auto picture = ReadPicture(ResourcesRoot() / (std::string("Art/Skin/") + skin + ".png"));
        ASSERT_TRUE(picture && picture->hasFrame);
        auto pixel = [&](int pX, int pY) -> const uint8_t* {
            int x = pX - picture->frameX, y = pY - picture->frameY;
            static const uint8_t none[4] = {0, 0, 0, 0};
            if (x < 0 || y < 0 || x >= picture->width || y >= picture->height) return none;
            return &picture->rgba[(size_t(y) * size_t(picture->width) + size_t(x)) * 4];
        };
        auto dark = [](const uint8_t* pP) { return pP[0] + pP[1] + pP[2] < 3 * 90; };
        auto whites = Placed(std::string("Art/Skin/White/") + white);
        int top = FRAME, bottom = -1, right = -1, onInk = 0;
        for (int y = 0; y < FRAME; ++y)
            for (int x = 0; x < FRAME; ++x)
                if (whites[size_t(y) * FRAME + size_t(x)] > 0.5f) {
                    top = std::min(top, y), bottom = std::max(bottom, y), right = std::max(right, x);
                    const uint8_t* p = pixel(x, y);
                    onInk += p[3] < 128 || dark(p);
                }
        ASSERT_LT(top, bottom);
        EXPECT_EQ(onInk, 0) << onInk << " white pixels lie on the face's ink or outside the face";
        int broken = 0;
        for (int y = top; y <= bottom; ++y) {
            int x = std::min(FRAME - 1, right + 120);
            while (x > right && pixel(x, y)[3] < 128) --x;
            broken += x > right && !dark(pixel(x, y));
        }
        EXPECT_EQ(broken, 0) << broken << " rows beside the eyes end in skin instead of the cheek's line";
    }
}

// A grin's teeth are drawn in the highlights role, whole, and that role is a tooth white on
// every skin's mouth colours: never the lips' pink or the skin's tone.
TEST(ArtFaceLook, TeethAreDrawnInTheirOwnWhiteRole) {
    for (const char* design : {"happy16", "sad06"}) {
        SCOPED_TRACE(design);
        const std::string base = std::string("Art/Mouths/") + design + "/" + design;
        auto main = Placed(base + "_main"), teeth = Placed(base + "_highlights");
        int inside = 0, covered = 0;
        for (size_t i = 0; i < main.size(); ++i)
            if (main[i] > 0.5f) {
                ++inside;
                covered += teeth[i] >= main[i] - 0.02f;
            }
        ASSERT_GT(inside, 300);
        EXPECT_GE(covered * 100, inside * 95) << covered << " of " << inside;
    }
    for (const Asset& colours : LoadFolder("MouthColors")) {
        SCOPED_TRACE(colours.path);
        const auto& white = colours.data.at("_highlights");
        const double r = white.at("r"), g = white.at("g"), b = white.at("b");
        EXPECT_GT(std::min({r, g, b}), 0.85);
        EXPECT_LT(std::max({r, g, b}) - std::min({r, g, b}), 0.06);
    }
}

// The template dolls' hair colour stands out from every skin of their gender, and their brow
// colour, in the variant of each skin group, from every skin it is offered with.
TEST(ArtFaceLook, DefaultHairAndBrowColoursStandOutFromEverySkin) {
    for (const char* gender : {"female", "male"}) {
        SCOPED_TRACE(gender);
        const auto doll = Load(std::string("Dolls/Templates/") + gender + "_template");
        const auto hair = Load(doll.value("_hairstyleColor", ""));
        const std::string brow = doll.value("_eyebrowsColor", "");
        const std::string stem = brow.substr(0, brow.rfind('_'));
        for (const Asset& skin : LoadFolder("Skins")) {
            if (!skin.data.value(std::string(gender) == "male" ? "_maleObject" : "_femaleObject", false)) continue;
            SCOPED_TRACE(skin.path);
            EXPECT_GE(Contrast(hair.at("_main"), skin.data.at("_skinColor")), HAIR_CONTRAST);
        }
        size_t offered = 0;
        for (const char* group : {"_light", "_dark"}) {
            const auto colour = Load(stem + group);
            for (const auto& skin : colour.at("_compatibleSkins")) {
                SCOPED_TRACE(stem + group + " on " + skin.get<std::string>());
                const auto skinData = Load(skin.get<std::string>());
                EXPECT_GE(Contrast(colour.at("_eyebrowsShapeColor"), skinData.at("_skinColor")), BROW_CONTRAST);
                ++offered;
            }
        }
        EXPECT_GE(offered, 10u);
    }
}

// Button pictures of the face stay inside their frame: whatever they draw lies within the
// circle the button's frame holds, and the picture is centred.
TEST(ArtFaceLook, FaceButtonPicturesLieInsideTheirFrames) {
    std::vector<std::string> icons;
    for (const Asset& style : LoadFolder("Eyebrows/EyebrowsStyles")) icons.push_back(style.data.value("_eyebrowsIcon", ""));
    // The "none" entry's picture is the app's no sign, not a face.
    for (const Asset& lash : LoadFolder("Eyelashes"))
        if (!lash.data.value("_eyelashesSprite", "").empty()) icons.push_back(lash.data.value("_eyelashesIcon", ""));
    // A boy's mouth button is drawn from the mouth's detail pictures, not from its icon.
    for (const Asset& mouth : LoadFolder("Mouths/female")) icons.push_back(mouth.data.value("_mouthIcon", ""));
    ASSERT_GE(icons.size(), 40u);
    for (const std::string& icon : icons) {
        SCOPED_TRACE(icon);
        auto picture = ReadPicture(ResourcesRoot() / (icon + ".png"));
        ASSERT_TRUE(picture);
        const double half = picture->width / 2.0, limit = half * 0.98;
        int outside = 0;
        double sumX = 0, sumY = 0, ink = 0;
        for (int y = 0; y < picture->height; ++y)
            for (int x = 0; x < picture->width; ++x) {
                const uint8_t* p = &picture->rgba[(size_t(y) * size_t(picture->width) + size_t(x)) * 4];
                if (p[3] < 128) continue;
                outside += std::hypot(x + 0.5 - half, y + 0.5 - picture->height / 2.0) > limit;
                // The strokes: the dark pixels over the disc.
                if (p[0] + p[1] + p[2] < 3 * 110) {
                    sumX += x, sumY += y, ink += 1;
                }
            }
        EXPECT_EQ(outside, 0) << outside << " pixels outside the frame's circle";
        ASSERT_GT(ink, 10);
        EXPECT_LT(std::abs(sumX / ink - half), picture->width * 0.16) << "off centre sideways";
        EXPECT_LT(std::abs(sumY / ink - picture->height / 2.0), picture->height * 0.16) << "off centre upright";
    }
}

// A boy's mouth button draws the mouth's detail pictures, whole frames scaled into the
// button's detail rectangles: the mouths land on the middle of the button's disc, and none
// leaves the button.
TEST(ArtFaceLook, BoysMouthButtonsCentreTheMouthOnTheirDisc) {
    std::ifstream input(ResourcesRoot() / "Prefabs/Editor/MouthButton.prefab.json");
    const auto prefab = nlohmann::json::parse(input, nullptr, false);
    ASSERT_FALSE(prefab.is_discarded());
    const auto& root = prefab.at("root");
    const double button = root.at("rect").at("sizeDelta").at("x");
    nlohmann::json picture, outlines;
    for (const auto& child : root.at("children"))
        if (child.value("name", "") == "Button")
            for (const auto& part : child.at("children")) {
                if (part.value("name", "") == "Picture") picture = part.at("rect");
                if (part.value("name", "") == "Outlines") outlines = part.at("rect");
            }
    ASSERT_TRUE(picture.is_object() && outlines.is_object());
    const double size = outlines.at("sizeDelta").at("x"), scale = size / FRAME;
    const double offsetX = double(outlines.at("anchoredPosition").at("x")) - double(picture.at("anchoredPosition").at("x"));
    const double offsetY = double(outlines.at("anchoredPosition").at("y")) - double(picture.at("anchoredPosition").at("y"));
    double sumX = 0, sumY = 0;
    int mouths = 0;
    for (const Asset& mouth : LoadFolder("Mouths/male")) {
        SCOPED_TRACE(mouth.path);
        auto ink = Placed(mouth.data.value("_detailMouthOutlines", ""));
        int left = FRAME, right = -1, top = FRAME, bottom = -1;
        for (int y = 0; y < FRAME; ++y)
            for (int x = 0; x < FRAME; ++x)
                if (ink[size_t(y) * FRAME + size_t(x)] > 0.5f)
                    left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
        ASSERT_LT(left, right);
        // Button coordinates from the disc's middle, y upwards, as the UI lays them out.
        auto bx = [&](double pX) { return (pX - FRAME / 2.0) * scale + offsetX; };
        auto by = [&](double pY) { return (FRAME / 2.0 - pY) * scale + offsetY; };
        EXPECT_LT(std::max(std::abs(bx(left)), std::abs(bx(right))), button / 2) << "leaves the button sideways";
        EXPECT_LT(std::max(std::abs(by(top)), std::abs(by(bottom))), button / 2) << "leaves the button upright";
        sumX += bx((left + right) / 2.0), sumY += by((top + bottom) / 2.0);
        ++mouths;
    }
    ASSERT_GE(mouths, 10);
    EXPECT_LT(std::abs(sumX / mouths), 8.0) << "the mouths sit " << sumX / mouths << " off the middle sideways";
    EXPECT_LT(std::abs(sumY / mouths), 8.0) << "the mouths sit " << sumY / mouths << " off the middle upright";
}

}  // namespace
}  // namespace figurio::arttest

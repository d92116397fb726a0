// Faults of the face and hair art that one can see on a doll: the ears mask must be the ear,
// hair may not poke out above a hat, and the male eyes need whites that read.
#include "art/ArtStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

namespace figurio::arttest {
namespace {

constexpr int FRAME = 1080;

// A sprite's alpha placed in the doll frame (0 where the sprite has no pixels).
struct FrameAlpha {
    std::vector<float> values = std::vector<float>(size_t(FRAME) * FRAME, 0.0f);
    float At(int pX, int pY) const { return values[size_t(pY) * FRAME + size_t(pX)]; }
};

std::optional<FrameAlpha> Placed(const std::string& pSprite) {
    auto picture = ReadPicture(ResourcesRoot() / (pSprite + ".png"));
    if (!picture) return std::nullopt;
    FrameAlpha out;
    int left = picture->hasFrame ? picture->frameX : 0, top = picture->hasFrame ? picture->frameY : 0;
    for (int y = 0; y < picture->height; ++y)
        for (int x = 0; x < picture->width; ++x) {
            int fx = left + x, fy = top + y;
            if (fx < 0 || fy < 0 || fx >= FRAME || fy >= FRAME) continue;
            out.values[size_t(fy) * FRAME + size_t(fx)] = picture->rgba[(size_t(y) * size_t(picture->width) + size_t(x)) * 4 + 3] / 255.0f;
        }
    return out;
}

struct Box {
    int left = FRAME, top = FRAME, right = -1, bottom = -1;
};

Box Bounds(const FrameAlpha& pAlpha, float pThreshold) {
    Box box;
    for (int y = 0; y < FRAME; ++y)
        for (int x = 0; x < FRAME; ++x)
            if (pAlpha.At(x, y) > pThreshold) {
                box.left = std::min(box.left, x), box.right = std::max(box.right, x);
                box.top = std::min(box.top, y), box.bottom = std::max(box.bottom, y);
            }
    return box;
}

TEST(ArtFace, TheEarsMaskIsTheEarInsideTheDoll) {
    for (const std::string gender : {"female", "male"}) {
        SCOPED_TRACE(gender);
        auto ear = Placed("Art/Skin/Masks/" + gender + "_ears_mask");
        auto doll = Placed("Art/Skin/Masks/" + gender + "_mask");
        ASSERT_TRUE(ear && doll);
        Box box = Bounds(*ear, 0.5f);
        ASSERT_GT(box.right - box.left, 40);
        ASSERT_GT(box.bottom - box.top, 80);
        // Sealing the outline's seams may round a notch of the outline off by a pixel or two.
        auto nearDoll = [&](int pX, int pY) {
            for (int dy = -3; dy <= 3; ++dy)
                for (int dx = -3; dx <= 3; ++dx)
                    if (doll->At(std::clamp(pX + dx, 0, FRAME - 1), std::clamp(pY + dy, 0, FRAME - 1)) > 0.5f) return true;
            return false;
        };
        int inside = 0, covered = 0;
        for (int y = box.top; y <= box.bottom; ++y)
            for (int x = box.left; x <= box.right; ++x) {
                ++inside;
                if (ear->At(x, y) > 0.5f) {
                    ++covered;
                    EXPECT_TRUE(nearDoll(x, y)) << x << "," << y << " lies outside the doll";
                }
            }
        // A rounded ear leaves its bounding box's corners empty; a rectangle fills them.
        EXPECT_LT(covered, inside * 85 / 100);
        EXPECT_LT(ear->At(box.left + 2, box.top + 2), 0.5f);
        // The face beside the ear is not the ear: a box cut from the head keeps it.
        EXPECT_LT(ear->At(box.right - 2, box.top + 2), 0.5f);
        EXPECT_LT(ear->At(box.left + 2, box.bottom - 2), 0.5f);
        EXPECT_GT(ear->At((box.left + box.right) / 2, (box.top + box.bottom) / 2), 0.5f);
    }
}

// The hat's lowest row with coverage over half in each column (-1 where it has none), from
// the union of its pictures.
std::vector<int> BrimRows(std::initializer_list<const FrameAlpha*> pHat) {
    std::vector<int> brim(FRAME, -1);
    for (int x = 0; x < FRAME; ++x)
        for (int y = FRAME - 1; y >= 0 && brim[size_t(x)] < 0; --y)
            for (const FrameAlpha* layer : pHat)
                if (layer->At(x, y) > 0.5f) brim[size_t(x)] = y;
    return brim;
}

// The hairstyles that wear a hat (their own or, by the override, another's): each one's name
// and the path its hat's pictures start with.
struct HatStyle {
    std::string name;
    std::string hat;
};
std::vector<HatStyle> HatStyles() {
    std::vector<HatStyle> styles;
    for (const Asset& style : LoadFolder("Hairstyles")) {
        std::string name = style.data.value("_name", ""), overrideHat = style.data.value("_overrideHat", "");
        std::string hat = overrideHat.empty() ? name : overrideHat;
        if (SpriteExists("Art/Hairstyles/" + hat + "/" + hat + "_hat_main")) {
            styles.push_back({name, "Art/Hairstyles/" + hat + "/" + hat + "_hat"});
        }
    }
    return styles;
}

// Under a hat, no hair shows above the hat's lowest edge in the columns the hat spans.
TEST(ArtFace, HairUnderAHatStaysBelowItsBrim) {
    std::vector<std::string> checked;
    for (const auto& [name, hat] : HatStyles()) {
        SCOPED_TRACE(name);
        auto hatAlpha = Placed(hat + "_main");
        ASSERT_TRUE(hatAlpha);
        const std::vector<int> brim = BrimRows({&*hatAlpha});
        for (const char* layer : {"_main", "_back"}) {
            std::string sprite = "Art/Hairstyles/" + name + "/" + name + layer;
            if (!SpriteExists(sprite)) continue;
            auto hair = Placed(sprite);
            ASSERT_TRUE(hair);
            int poking = 0;
            for (int x = 0; x < FRAME; ++x)
                for (int y = 0; y < brim[size_t(x)]; ++y) poking += hair->At(x, y) > 0.25f;
            EXPECT_EQ(poking, 0) << layer << " shows above the hat";
        }
        checked.push_back(name);
    }
    EXPECT_GE(checked.size(), 8u);
}

// Under a hat the hair reaches up to the hat: where hair lies just under the brim, it goes on
// up to the brim's lowest pixel, so no strip of skin or background shows between them.
TEST(ArtFace, HairUnderAHatReachesUpToItsBrim) {
    size_t hats = 0;
    for (const auto& [name, hat] : HatStyles()) {
        SCOPED_TRACE(name);
        // The hat's ink runs round its fill: both make its silhouette.
        auto hatFill = Placed(hat + "_main");
        auto hatInk = Placed(hat + "_outlines");
        auto hair = Placed("Art/Hairstyles/" + name + "/" + name + "_main");
        ASSERT_TRUE(hatFill && hatInk && hair);
        const std::vector<int> brims = BrimRows({&*hatFill, &*hatInk});
        int underBrim = 0, gaps = 0;
        for (int x = 0; x < FRAME; ++x) {
            const int brim = brims[size_t(x)];
            if (brim < 0 || brim + 12 >= FRAME) continue;
            bool hairBelow = false;
            for (int y = brim + 1; y <= brim + 12; ++y) hairBelow = hairBelow || hair->At(x, y) > 0.5f;
            if (!hairBelow) continue;
            ++underBrim;
            gaps += hair->At(x, brim) <= 0.5f;
        }
        ++hats;
        // The notches between locks leave a few columns short of the brim, as they would
        // without a hat; a cut below the brim leaves them all.
        EXPECT_LE(gaps * 12, underBrim) << gaps << " of " << underBrim << " columns under the brim leave a gap";
    }
    EXPECT_GE(hats, 8u);
}

// Hair lines are as strong as the face's ink: the front's outline is a band several pixels
// wide, and the back's picture carries a dark band along its edge that its tint turns to ink.
TEST(ArtFace, HairOutlinesAreBandsAsStrongAsTheFacesInk) {
    size_t checked = 0;
    for (const Asset& style : LoadFolder("Hairstyles")) {
        std::string name = style.data.value("_name", "");
        SCOPED_TRACE(name);
        const std::string base = "Art/Hairstyles/" + name + "/" + name;
        auto main = Placed(base + "_main");
        auto outlines = Placed(base + "_outlines");
        ASSERT_TRUE(main && outlines);
        // Along each row, the band runs in from the hair's left edge.
        std::vector<int> runs;
        for (int y = 0; y < FRAME; y += 4) {
            int x = 0;
            while (x < FRAME && main->At(x, y) <= 0.5f) ++x;
            int width = 0;
            while (x + width < FRAME && main->At(x + width, y) > 0.5f) ++width;
            if (width < 24) continue;
            int run = 0;
            while (run < width && outlines->At(x + run, y) > 0.5f) ++run;
            runs.push_back(run);
        }
        ASSERT_FALSE(runs.empty());
        std::nth_element(runs.begin(), runs.begin() + long(runs.size() / 2), runs.end());
        // The face's ink strokes are eight to ten pixels wide; a row crosses the band at a slant,
        // so an eight-pixel band measures ten or more along it.
        EXPECT_GE(runs[runs.size() / 2], 10) << "the outline band is " << runs[runs.size() / 2] << " pixels";
        if (auto back = ReadPicture(ResourcesRoot() / (base + "_back.png"))) {
            int edge = 0, dark = 0;
            for (int y = 0; y < back->height; ++y)
                for (int x = 0; x + 3 < back->width; ++x) {
                    const auto at = [&](int pX) { return (size_t(y) * size_t(back->width) + size_t(pX)) * 4; };
                    // Where the back's left edge is crossed, two pixels in lie inside its band.
                    if (back->rgba[at(x) + 3] < 128 && back->rgba[at(x + 1) + 3] >= 128 && back->rgba[at(x + 3) + 3] >= 200) {
                        ++edge;
                        dark += back->rgba[at(x + 3)] < 80;
                    }
                }
            ASSERT_GT(edge, 0);
            EXPECT_GE(dark * 10, edge * 9) << dark << " of " << edge << " edge pixels of the back are dark";
        }
        ++checked;
    }
    EXPECT_GE(checked, 60u);
}

// Stubble has no outline band: its dots themselves take the dark outline tint over the main
// one, so they show on a dark skin as well as on a light one.
TEST(ArtFace, StubbleDotsTakeTheDarkOutlineTint) {
    for (const char* name : {"beard_stubble", "beard_shadow"}) {
        SCOPED_TRACE(name);
        const std::string base = std::string("Art/Beards/") + name + "/" + name;
        auto main = Placed(base + "_main");
        auto outlines = Placed(base + "_outlines");
        ASSERT_TRUE(main && outlines);
        double sum = 0;
        int dots = 0;
        for (int y = 0; y < FRAME; ++y)
            for (int x = 0; x < FRAME; ++x)
                if (main->At(x, y) > 0.5f) {
                    sum += outlines->At(x, y);
                    ++dots;
                }
        ASSERT_GT(dots, 1000);
        EXPECT_GE(sum / dots, 0.4) << "the outline tint covers the dots by " << sum / dots;
    }
}

// The male eye design has no whites of its own; ours must read beside the iris and may not
// show above the lid line.
TEST(ArtFace, MaleEyeWhitesShowBesideTheIrisAndNeverAboveTheLid) {
    auto whites = Placed("Art/Skin/White/male_skin_004_white");
    auto left = Placed("Art/Eyes/Male/eyes_base_left"), right = Placed("Art/Eyes/Male/eyes_base_right");
    auto ink = Placed("Art/Eyes/Male/eyes_pupils");
    ASSERT_TRUE(whites && left && right && ink);
    int iris = 0, visible = 0;
    std::vector<int> lidTop(FRAME, FRAME);
    for (int y = 0; y < FRAME; ++y)
        for (int x = 0; x < FRAME; ++x) {
            float irisAlpha = std::max(left->At(x, y), right->At(x, y));
            iris += irisAlpha > 0.5f;
            bool covered = irisAlpha > 0.5f || ink->At(x, y) > 0.5f;
            visible += whites->At(x, y) > 0.5f && !covered;
            if (covered) lidTop[size_t(x)] = std::min(lidTop[size_t(x)], y);
        }
    ASSERT_GT(iris, 1000);
    // The iris is a round disc as wide as the design's blob, so it covers more of the white
    // than the blob did; a fifth of its size still reads beside it.
    EXPECT_GE(visible * 100, iris * 20) << "visible white " << visible << " beside an iris of " << iris;
    int above = 0;
    for (int x = 0; x < FRAME; ++x)
        // Two pixels of leeway for the lid's soft edge.
        for (int y = 0; y < std::min(lidTop[size_t(x)] - 2, FRAME); ++y) above += whites->At(x, y) > 0.25f;
    EXPECT_EQ(above, 0);
}

// Stubble grows on the jaw and chin; the design's shapes it is cut from reach up beside the
// mouth onto the cheeks, where a patch of dots reads as dirt.
TEST(ArtFace, StubbleFadesOutUpTheCheeks) {
    auto mouth = Placed("Art/Mouths/happy01/happy01_outlines");
    ASSERT_TRUE(mouth);
    Box lips = Bounds(*mouth, 0.5f);
    ASSERT_GT(lips.bottom, lips.top);
    for (const char* name : {"beard_stubble", "beard_shadow"}) {
        std::string base = std::string("Art/Beards/") + name + "/" + name;
        for (const char* layer : {"_main", "_skin"}) {
            SCOPED_TRACE(base + layer);
            auto alpha = Placed(base + layer);
            ASSERT_TRUE(alpha);
            Box box = Bounds(*alpha, 0.02f);
            auto mean = [&](int pTop, int pBottom) {
                double sum = 0;
                int count = 0;
                for (int y = pTop; y < pBottom; ++y)
                    for (int x = box.left; x <= box.right; ++x, ++count) sum += alpha->At(x, y);
                return sum / std::max(1, count);
            };
            double cheek = mean(lips.top - 20, lips.top + 5), chin = mean(lips.bottom + 20, lips.bottom + 60);
            ASSERT_GT(chin, 0.01);
            EXPECT_LT(cheek, chin * 0.6) << "beside the mouth " << cheek << ", on the chin " << chin;
        }
    }
}

}  // namespace
}  // namespace figurio::arttest

/*
 * Checks that a palette swaps listed light colours for their dark partners and back, while
 * pictures and protected objects keep theirs. The fixture builds one graphic for each rule: flat
 * surface, listed sprite, ink, unlisted colour, icon, protected subtree, mask and empty image. The
 * test applies dark, adds and changes objects while dark, applies dark again, and then goes back
 * to light.
 */
#include "engine/ui/ColorSchemePalette.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "harness/UiHarness.h"

namespace engine {
namespace {

// PAPER and NIGHT, white and CARD_DARK, INK and INK_DARK are the light and dark pairs given to the
// palette. CORAL is in no pair, so it must never change.
constexpr Color PAPER{0.98f, 0.965f, 0.945f, 1};
constexpr Color NIGHT{0.12f, 0.11f, 0.13f, 1};
constexpr Color CARD_DARK{0.16f, 0.16f, 0.19f, 1};
constexpr Color INK{0.169f, 0.169f, 0.2f, 1};
constexpr Color INK_DARK{0.95f, 0.93f, 0.91f, 1};
constexpr Color CORAL{1, 0.478f, 0.42f, 1};

SpritePtr Picture(std::string pName) {
    auto sprite = Sprite::FromTexture(std::make_shared<Texture>(4, 4), std::move(pName));
    return sprite;
}

class ColorSchemePaletteTest : public ::testing::Test {
protected:
    void SetUp() override {
        canvas = ui.CreateCanvas();
        GameObject* root = &canvas->GetGameObject();
        background = Make<Image>("Background", root, PAPER);
        card = Make<Image>("Card", root, Color::White());
        // Card and icon are both white with a sprite of the same size; the sprite's name is what
        // makes one a surface and the other a picture.
        card->SetSprite(Picture("Art/UI/Popup/popup_panel"));
        title = Make<Text>("Title", &card->GetGameObject(), INK);
        accent = Make<Image>("Accent", root, CORAL);
        icon = Make<Image>("Icon", root, Color::White());
        icon->SetSprite(Picture("Art/UI/Icons/home"));
        GameObject* stage = UiHarness::CreateRect("Stage", root, {0, 0, 100, 100});
        // StageBackground has the same colour as Background, so this component on its parent is
        // the one thing that keeps it from being recoloured.
        stage->AddComponent<KeepsOwnColors>();
        stageBackground = Make<Image>("StageBackground", stage, PAPER);
        frame = Make<Image>("PictureFrame", root, Color::White());
        // Without the mask this white image with no sprite would count as a surface, as Picture
        // does.
        frame->GetGameObject().AddComponent<Mask>();
        picture = Make<Image>("Picture", root, Color::White());
        ui.RunFrame();
    }

    template <class T>
    T* Make(std::string pName, GameObject* pParent, Color pColor) {
        T* graphic = UiHarness::CreateRect(std::move(pName), pParent, {0, 0, 100, 100})->AddComponent<T>();
        graphic->SetColor(pColor);
        return graphic;
    }

    UiHarness ui;
    Canvas* canvas = nullptr;
    Image* background = nullptr;
    Image* card = nullptr;
    Text* title = nullptr;
    Image* accent = nullptr;
    Image* icon = nullptr;
    Image* stageBackground = nullptr;
    Image* frame = nullptr;
    Image* picture = nullptr;
    // In order: surface pairs, ink pairs, and the sprite names that count as surfaces. The card's
    // longer sprite path ends in the listed name.
    ColorSchemePalette palette{{{PAPER, NIGHT}, {Color::White(), CARD_DARK}}, {{INK, INK_DARK}}, {"popup_panel"}};
};

TEST_F(ColorSchemePaletteTest, DarkRecoloursSurfacesAndInkButNoPictureAndLightGivesAllBack) {
    palette.Apply(true);
    struct Case {
        const char* what;
        const Graphic* graphic;
        Color expected;
    };
    const Case dark[] = {
        {"a flat background", background, NIGHT},
        {"a card drawn from a plain white picture", card, CARD_DARK},
        {"ink on it", title, INK_DARK},
        {"an accent the palette does not name", accent, CORAL},
        {"an icon (a picture)", icon, Color::White()},
        {"under an object that keeps its colours", stageBackground, PAPER},
        {"a picture frame (a mask)", frame, Color::White()},
        {"an empty image, a surface for now", picture, CARD_DARK},
    };
    for (const Case& testCase : dark) {
        EXPECT_EQ(testCase.graphic->GetColor(), testCase.expected) << testCase.what;
    }
    // Made while dark, a surface is recoloured in its first frame; a picture given to an empty
    // image shows in its own colours again.
    Text* later = Make<Text>("Later", &canvas->GetGameObject(), INK);
    picture->SetSprite(Picture("doll-thumbnail"));
    // Applying the scheme that is already set is not a no-op: it picks up Later, made since the
    // last call, and gives Picture its white back now that it has a sprite.
    palette.Apply(true);
    EXPECT_EQ(later->GetColor(), INK_DARK);
    EXPECT_EQ(picture->GetColor(), Color::White());

    palette.Apply(false);
    EXPECT_EQ(background->GetColor(), PAPER);
    EXPECT_EQ(card->GetColor(), Color::White());
    EXPECT_EQ(title->GetColor(), INK);
    // Later was made while dark, yet it returns to the colour it was created with.
    EXPECT_EQ(later->GetColor(), INK);
    EXPECT_EQ(picture->GetColor(), Color::White());
    EXPECT_FALSE(palette.IsDark());
}

}  // namespace
}  // namespace engine

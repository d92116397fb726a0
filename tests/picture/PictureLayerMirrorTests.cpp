// Layer mirroring with stage layers set by hand: the gender step, each family's copy rule,
// the earring containers and the trace lines.
#include <optional>

#include "PictureTestStage.h"

#include "engine/core/Log.h"
#include "engine/ui/BlendModeEffect.h"
#include "engine/ui/Mask.h"

namespace figurio::testing {
namespace {

using Gender = Doll::Gender;
constexpr Gender F = Gender::Female;
constexpr Gender M = Gender::Male;

// Each test gives stage layers a known state, runs one mirror pass for a gender and an earring
// kind, then reads the picture twins. The fixture's two sprites and two tints exist so that a
// value copied from the stage can be told from one the mirror left alone.
class PictureLayerMirrorTest : public PictureStageTest {
protected:
    // The base step has to come first: it registers the catalog types and builds both layer trees.
    // The two sprites must stay different assets, or the comparisons for copied and untouched
    // sprites would both hold at once.
    void SetUp() override {
        PictureStageTest::SetUp();
        _stageSprite = Sprite("Art/Backgrounds/sky_bg");
        _pictureSprite = Sprite("Art/Backgrounds/mint_bg");
    }
    // A layer without the effect records a failure and then reads as off, so a test that expects
    // the effect to be off still fails when the component is missing.
    bool BlendOn(engine::Image* pImage) const {
        auto* effect = pImage->GetComponent<engine::BlendModeEffect>();
        EXPECT_NE(effect, nullptr) << pImage->GetGameObject().Name() << " has no blend effect";
        return effect && effect->Enabled();
    }
    // Puts a known state on a stage layer and a different one on its picture twin.
    void Prepare(const std::string& pName, bool pStageEnabled) {
        engine::Image* stage = StageLayer(pName);
        engine::Image* picture = PictureLayer(pName);
        stage->SetSprite(_stageSprite);
        stage->SetColor(STAGE_TINT);
        stage->SetEnabled(pStageEnabled);
        picture->SetSprite(_pictureSprite);
        picture->SetColor(PICTURE_TINT);
        // The picture starts enabled and active, so a false expected in the tests can only come
        // from the mirror.
        picture->SetEnabled(true);
        picture->GetGameObject().SetActive(true);
        // The blend effect starts opposite to the stage's enabled flag. A layer whose effect
        // follows that flag therefore has to be changed by the pass: a stage layer prepared as
        // shown begins with the effect off on its twin.
        PictureLayerMirror::SetBlendEffectStatus(picture, !pStageEnabled);
    }

    // The tints differ in all four channels, alpha included, so a copy that missed one channel
    // would match neither of them.
    static constexpr engine::Color STAGE_TINT{0.2f, 0.4f, 0.6f, 0.8f};
    static constexpr engine::Color PICTURE_TINT{0.9f, 0.9f, 0.1f, 1.0f};
    engine::SpritePtr _stageSprite;
    engine::SpritePtr _pictureSprite;
};

// Both genders run on the same trees, male first, so the female pass has to hide what the male
// pass showed as well as show its own groups.
TEST_F(PictureLayerMirrorTest, GenderStepShowsTheGendersGroupsAndPointsTheNeutralPairs) {
    // These are stems that take the gender at the end: "Eyes" gives "EyesMale" and "EyesFemale".
    // The mouth groups carry the gender in front and the beard has no female counterpart, so those
    // are checked by themselves further down.
    const char* groups[] = {"EyesWhite", "Eyes", "Eyelashes", "Eyebrows", "OutfitLayers", "SweaterLayers",
                            "FrecklesLayers", "Earrings", "NecklaceLayers", "GlassesLayers"};
    for (Gender gender : {M, F}) {
        const std::string g = gender == F ? "Female" : "Male";
        const std::string other = gender == F ? "Male" : "Female";
        _capture->Mirror().Mirror(gender, false);
        for (const char* group : groups) {
            EXPECT_TRUE(PictureObject(group + g)->ActiveSelf()) << group << g;
            EXPECT_FALSE(PictureObject(group + other)->ActiveSelf()) << group << other;
        }
        EXPECT_EQ(PictureObject("FemaleMouthLayers")->ActiveSelf(), gender == F);
        EXPECT_EQ(PictureObject("MaleMouthLayers")->ActiveSelf(), gender == M);
        EXPECT_EQ(PictureObject("BeardLayers")->ActiveSelf(), gender == M);
        // A neutral pair is looked up by a name without gender, and the last pass decides which
        // layers it points to. After a male pass "EyesShadowsRight" has to give the stage's and
        // the picture's "EyesShadowsRightMale".
        for (const std::string& neutral : PictureLayerMirror::NeutralPairNames()) {
            const PictureLayerMirror::Pair pair = _capture->Mirror().GetPair(neutral);
            // One shadows layer for a female doll's eyes, one per side for a male doll's.
            const bool perSideShadows = neutral.starts_with("EyesShadows") && neutral != "EyesShadows";
            // With a female doll "EyesShadows" is set and "EyesShadowsRight" is not; with a male
            // doll it is the other way round. The pair that does not apply must be unset, not left
            // pointing at the layers of the pass before.
            if ((neutral == "EyesShadows" && gender == M) || (perSideShadows && gender == F)) {
                EXPECT_FALSE(pair.IsSet()) << neutral;
                continue;
            }
            // The assertion ends the test on an unset pair, so the two reads below happen on a
            // bound one.
            ASSERT_TRUE(pair.IsSet()) << neutral << g;
            EXPECT_EQ(pair.current.Get(), StageLayer(neutral + g)) << neutral;
            EXPECT_EQ(pair.screenshot.Get(), PictureLayer(neutral + g)) << neutral;
        }
    }
}

// Every row prepares one layer, runs a full pass and compares the twin's sprite, tint and enabled
// flag, plus blend effect and object state where the row names them. A new layer rule is covered
// by adding a row.
TEST_F(PictureLayerMirrorTest, EachFamilyCopiesByItsRule) {
    struct Case {
        // The full layer name, with its gender where it has one. The row's gender must agree with
        // it, because the pass works on the layers of the gender it is given.
        const char* layer;
        Gender gender;
        bool stageEnabled;
        // False means the picture must still hold the sprite that Prepare gave it, so an unwanted
        // copy fails the row as surely as a missing one. The tint flag below works the same way.
        bool spriteCopied;
        bool tintCopied;
        std::optional<bool> enabled;  // none: left as it was (true)
        // An empty value here, or in the object state below, means the row does not check it. That
        // differs from the enabled flag, where an empty value is still compared, with true.
        std::optional<bool> blend;
        std::optional<bool> active;
        // Picks the earring kind of the pass; the special earring row has to set it, since a pass
        // for normal earrings leaves the special layers alone.
        bool specialEarring = false;
    };
    // Take "PrimaryOutfitSkinFemale" with its stage layer hidden: the sprite is copied, the tint
    // stays at PICTURE_TINT, and the layer and its blend effect go off.
    // "SecondaryOutfitMainFemale", hidden as well, is switched off without its sprite being
    // copied. The eye rows split by layer: "EyesShadowsFemale" takes the sprite and keeps its
    // tint, while "EyesShadowsRightMale" takes the tint and keeps its sprite.
    const Case cases[] = {
        {"PrimaryOutfitMainFemale", F, false, true, true, false, {}, {}},
        {"PrimaryOutfitSkinFemale", F, false, true, false, false, false, {}},
        {"PrimaryOutfitMultiplyTextureFemale", F, true, true, false, true, true, {}},
        {"PrimaryOutfitStillFemale", F, true, true, false, true, {}, {}},
        {"SecondaryOutfitMainFemale", F, false, false, false, false, {}, {}},
        {"SecondaryOutfitTexturesFemale", F, false, false, false, false, false, {}},
        {"SecondaryOutfitShadowFemale", F, true, true, true, true, {}, {}},
        {"PrimaryOutfitSkinMale", M, true, true, true, true, true, {}},
        {"SecondaryOutfitDarkerMale", M, false, false, false, false, {}, {}},
        {"PrimarySweaterTexturesFemale", F, true, true, true, true, true, {}},
        {"SecondarySweaterSkinMale", M, false, false, false, false, false, {}},
        {"FemaleMouth", F, false, true, false, {}, {}, {}},
        {"MaleMouthBlack", M, false, false, true, false, {}, {}},
        {"MaleMouthBlack", M, true, true, true, {}, {}, {}},
        {"MaleMouthHighlights", M, false, true, true, {}, {}, {}},
        {"BeardSkin", M, true, true, true, true, true, {}},
        {"BeardSkin", M, false, false, false, false, false, {}},
        {"BeardMain", M, false, false, false, false, {}, {}},
        {"BeardOutlines", M, true, true, true, true, {}, {}},
        {"GlassesMultiplyFemale", F, true, true, false, true, true, true},
        {"GlassesSoftlightMale", M, false, false, false, false, false, false},
        {"GlassesShadeMale", M, false, false, false, false, {}, false},
        {"GlassesShadeFemale", F, true, true, true, true, {}, true},
        {"GlassesFemale", F, true, true, false, true, {}, true},
        {"GlassesMale", M, false, false, false, false, {}, false},
        {"EarringsLFemale", F, false, true, false, false, {}, {}},
        {"EarringsRMale", M, true, true, false, true, {}, {}},
        {"SpecialEarringsOutlineMaleRight", M, false, true, true, {}, {}, {}, true},
        {"EyesWhiteMale", M, true, true, false, {}, {}, {}},
        {"EyesShadowsFemale", F, true, true, false, {}, {}, {}},
        {"EyesBaseLeftFemale", F, true, false, true, {}, {}, {}},
        {"EyesShadowsRightMale", M, true, false, true, {}, {}, {}},
        {"EyesReflectionRightMale", M, true, false, true, {}, {}, {}},
        {"Skin", M, true, true, false, {}, {}, {}},
        {"EyebrowsShapeHighlightMale", M, false, true, true, {}, {}, {}},
        {"HairsShadow", F, true, true, true, {}, {}, {}},
        {"HairstyleOutlines", F, false, true, true, true, {}, {}},
        {"HatSoftlight", F, true, true, true, true, true, true},
        {"HatMain", M, false, false, false, false, {}, false},
    };
    // The rows share one pair of trees that is not reset in between, so each has to prepare its
    // layer anew. "MaleMouthBlack" and "BeardSkin" come twice, once hidden and once shown, and
    // depend on that.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layer);
        Prepare(c.layer, c.stageEnabled);
        _capture->Mirror().Mirror(c.gender, c.specialEarring);
        engine::Image* picture = PictureLayer(c.layer);
        EXPECT_EQ(picture->GetSprite(), c.spriteCopied ? _stageSprite : _pictureSprite);
        EXPECT_EQ(picture->GetColor(), c.tintCopied ? STAGE_TINT : PICTURE_TINT);
        EXPECT_EQ(picture->Enabled(), c.enabled.value_or(true));
        if (c.blend) {
            EXPECT_EQ(BlendOn(picture), *c.blend);
        }
        if (c.active) {
            EXPECT_EQ(picture->GetGameObject().ActiveSelf(), *c.active);
        }
    }
}

// Three combinations are tried: sprite and shown, shown without a sprite, and sprite but hidden.
// The first alone may enable the picture's layer.
TEST_F(PictureLayerMirrorTest, EyelashesShowOnlyWithAPictureOnAShownStageLayer) {
    struct Case {
        bool hasSprite, stageEnabled, expectEnabled;
    };
    for (const Case c : {Case{true, true, true}, Case{false, true, false}, Case{true, false, false}}) {
        Prepare("EyelashesFemale", c.stageEnabled);
        // The flag starts at the opposite of what is expected, replacing the true set by Prepare,
        // so the mirror has to write it in both directions.
        PictureLayer("EyelashesFemale")->SetEnabled(!c.expectEnabled);
        // Prepare always puts a sprite on the stage layer, so it has to be taken away afterwards.
        if (!c.hasSprite) StageLayer("EyelashesFemale")->SetSprite(nullptr);
        _capture->Mirror().Mirror(F, false);
        EXPECT_EQ(PictureLayer("EyelashesFemale")->Enabled(), c.expectEnabled) << c.hasSprite << c.stageEnabled;
        if (c.expectEnabled) {
            EXPECT_EQ(PictureLayer("EyelashesFemale")->GetSprite(), _stageSprite);
        }
    }
}

// The two layers have flag and sprite crossed: the back is enabled without a sprite, the skin is
// disabled with one. A rule that read the flag would get both wrong.
TEST_F(PictureLayerMirrorTest, HairstyleLayersShowExactlyWhenTheStageHasAPicture) {
    Prepare("HairstyleBack", true);
    StageLayer("HairstyleBack")->SetSprite(nullptr);
    Prepare("HairstyleSkin", false);
    _capture->Mirror().Mirror(F, false);
    EXPECT_FALSE(PictureLayer("HairstyleBack")->Enabled());
    // The missing sprite is copied too, so the twin does not keep the one it had.
    EXPECT_EQ(PictureLayer("HairstyleBack")->GetSprite(), nullptr);
    // A stage layer's own enabled flag does not matter here, only its picture.
    EXPECT_TRUE(PictureLayer("HairstyleSkin")->Enabled());
    EXPECT_TRUE(BlendOn(PictureLayer("HairstyleSkin")));
    // Prepare left the blend effect on for this layer, so this second pass is the one in which the
    // mirror has to change it.
    StageLayer("HairstyleSkin")->SetSprite(nullptr);
    _capture->Mirror().Mirror(F, false);
    EXPECT_FALSE(PictureLayer("HairstyleSkin")->Enabled());
    EXPECT_FALSE(BlendOn(PictureLayer("HairstyleSkin")));
}

// The layer's object decides here, not its Image component: the mask has an enabled image on an
// inactive object, the freckles a disabled image on an active one.
TEST_F(PictureLayerMirrorTest, FrecklesFollowTheStageObjectsOwnFlag) {
    Prepare("FrecklesMaskMale", true);
    // Prepare does not touch the stage object's own state, so it is switched off by hand.
    StageLayer("FrecklesMaskMale")->GetGameObject().SetActive(false);
    Prepare("FrecklesMale", false);
    _capture->Mirror().Mirror(M, false);
    EXPECT_FALSE(PictureObject("FrecklesMaskMale")->ActiveSelf());
    // Hiding the object does not stop the copy; the sprite arrives all the same.
    EXPECT_EQ(PictureLayer("FrecklesMaskMale")->GetSprite(), _stageSprite);
    // The freckles layer's enabled flag is not what decides; its object is shown.
    EXPECT_TRUE(PictureObject("FrecklesMale")->ActiveSelf());
    EXPECT_EQ(PictureLayer("FrecklesMale")->GetColor(), STAGE_TINT);
}

TEST_F(PictureLayerMirrorTest, NecklaceAndItsShadowFollowTheStageNecklace) {
    for (bool shown : {true, false}) {
        Prepare("NecklaceFemale", shown);
        // The stage shadow gets the opposite flag of the necklace. With the necklace shown and the
        // stage shadow hidden, the picture's shadow must be shown, so its own stage flag cannot be
        // what it follows.
        Prepare("NecklaceShadowFemale", !shown);
        // A new capture for each round keeps the lines of the shown round out of the hidden one,
        // and it has to exist before the pass that writes them.
        engine::LogCapture log;
        _capture->Mirror().Mirror(F, false);
        EXPECT_EQ(PictureLayer("NecklaceFemale")->Enabled(), shown);
        EXPECT_EQ(PictureLayer("NecklaceShadowFemale")->Enabled(), shown);
        EXPECT_EQ(BlendOn(PictureLayer("NecklaceShadowFemale")), shown);
        EXPECT_EQ(PictureLayer("NecklaceShadowFemale")->GetSprite(), _stageSprite);
        EXPECT_EQ(log.Contains("NECKLACE DISABLED: true"), !shown);
        EXPECT_EQ(log.Contains("NECKLACE SHADOW DISABLED: true"), !shown);
    }
}

TEST_F(PictureLayerMirrorTest, EarsMaskTakesTheStageMaskPictureOnlyWhileItMasks) {
    engine::Image* stage = StageLayer("EarsMask");
    engine::Image* picture = PictureLayer("EarsMask");
    const engine::SpritePtr ears = Sprite("Art/Skin/Masks/male_ears_mask");
    stage->SetSprite(ears);
    // The flag of the Mask component is what changes between the two passes; the stage sprite
    // stays in place. With it off, the picture's image has to go off along with its mask.
    stage->GetComponent<engine::Mask>()->SetEnabled(true);
    _capture->Mirror().Mirror(M, false);
    EXPECT_EQ(picture->GetSprite(), ears);
    EXPECT_TRUE(picture->Enabled());
    EXPECT_TRUE(picture->GetComponent<engine::Mask>()->Enabled());
    stage->GetComponent<engine::Mask>()->SetEnabled(false);
    _capture->Mirror().Mirror(M, false);
    EXPECT_FALSE(picture->Enabled());
    EXPECT_FALSE(picture->GetComponent<engine::Mask>()->Enabled());
}

// The back hair drawn inside the ears mask reaches the picture in its tint, shown exactly when
// the stage shows it.
TEST_F(PictureLayerMirrorTest, TheHairInsideTheEarsMaskIsMirroredWithItsTint) {
    engine::Image* stage = StageLayer("EarsMaskHair");
    engine::Image* picture = PictureLayer("EarsMaskHair");
    ASSERT_TRUE(stage && picture);
    const engine::SpritePtr back = Sprite("Art/Hairstyles/hair_13/hair_13_back");
    const engine::Color tint{0.3f, 0.2f, 0.1f, 1};
    for (bool shown : {true, false}) {
        SCOPED_TRACE(shown);
        stage->SetSprite(back);
        stage->SetColor(tint);
        stage->SetEnabled(shown);
        _capture->Mirror().Mirror(F, false);
        EXPECT_EQ(picture->GetSprite(), back);
        EXPECT_EQ(picture->GetColor(), tint);
        EXPECT_EQ(picture->Enabled(), shown);
    }
}

TEST_F(PictureLayerMirrorTest, EarringContainersFollowTheEarringKind) {
    // One pass for each kind on the same trees, so the second has to undo the first. The normal
    // containers of both genders switch together even though the doll is male, while the special
    // container of the other gender stays off in both rounds.
    for (bool special : {true, false}) {
        _capture->Mirror().Mirror(M, special);
        EXPECT_TRUE(PictureObject("EarringsMale")->ActiveSelf());
        EXPECT_FALSE(PictureObject("EarringsFemale")->ActiveSelf());
        for (const char* gender : {"Female", "Male"}) {
            EXPECT_EQ(PictureObject(std::string("NormalEarringsContainer") + gender)->ActiveSelf(), !special) << gender;
        }
        EXPECT_EQ(PictureObject("SpecialEarringsContainerMale")->ActiveSelf(), special);
        EXPECT_FALSE(PictureObject("SpecialEarringsContainerFemale")->ActiveSelf());
    }
}

// The exclusion is checked both ways: a pass for normal earrings must not touch a special layer,
// and a pass for special earrings must not touch a normal one. In each case the sprite set by
// Prepare has to survive.
TEST_F(PictureLayerMirrorTest, SpecialEarringLayersAreLeftAloneForNormalEarrings) {
    Prepare("SpecialEarringsMainFemaleLeft", true);
    _capture->Mirror().Mirror(F, false);
    EXPECT_EQ(PictureLayer("SpecialEarringsMainFemaleLeft")->GetSprite(), _pictureSprite);
    Prepare("EarringsRFemale", true);
    _capture->Mirror().Mirror(F, true);
    EXPECT_EQ(PictureLayer("EarringsRFemale")->GetSprite(), _pictureSprite);
}

TEST_F(PictureLayerMirrorTest, TraceLinesNameTheGenderAndTheOutfitLayers) {
    engine::LogCapture male;
    _capture->Mirror().Mirror(M, false);
    EXPECT_TRUE(male.Contains("SCREENSHOT: CURRENT DOLL IS MALE"));
    EXPECT_TRUE(male.Contains("Screenshot eyes white: EyesWhiteMale"));
    EXPECT_TRUE(male.Contains("Current eyes white null: false"));
    // Once for the primary outfit, once for the primary sweater.
    EXPECT_EQ(male.Count("Primary skin different from null!"), 2u);
    EXPECT_EQ(male.Count("Primary Main different from null!"), 2u);
    // Created after the male pass, so the male lines are not in it.
    engine::LogCapture female;
    _capture->Mirror().Mirror(F, false);
    EXPECT_TRUE(female.Contains("SCREENSHOT: CURRENT DOLL IS FEMALE"));
    // The search text does not match the female line by accident: that line reads "IS FEMALE",
    // which does not contain "IS MALE".
    EXPECT_FALSE(female.Contains("CURRENT DOLL IS MALE"));
    // A female pass writes this line once where a male pass writes it twice.
    EXPECT_EQ(female.Count("Primary skin different from null!"), 1u);
}

}  // namespace
}  // namespace figurio::testing

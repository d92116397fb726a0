// The compose step's placements (glasses, earrings, holiday overlay, mask, background, fun
// filter, moles) and the capture routine: its waits, the file it writes and the callback.
#include <filesystem>
#include <memory>

#include "PictureTestStage.h"

#include "data/DollThumbnailCache.h"
#include "data/FileManager.h"
#include "engine/core/Log.h"
#include "engine/render/PngDecoder.h"
#include "engine/ui/Mask.h"

namespace figurio::testing {
namespace {

// The hair front group: the ears mask and the eight hair layers.
constexpr int HAIR_LAYERS = 9;

// The colour type of a PNG file's header: 2 for RGB, 6 for RGBA.
int PngColourType(const std::filesystem::path& pPath) {
    // A PNG starts with an 8-byte signature, then the header chunk's length and type, 4 bytes
    // each, which puts its data at offset 16. Width and height take 4 bytes each and the bit depth
    // one, so the colour type is at 16 + 4 + 4 + 1 = 25.
    const std::string bytes = engine::testing::TempFolder::Read(pPath);
    // The cast keeps a byte above 127 from turning negative, so -1 stands for a file too short to
    // hold the field.
    return bytes.size() > 25 ? static_cast<unsigned char>(bytes[25]) : -1;
}

// The doll gets a hairstyle with both earrings on. The test keeps the same object, so it can
// change a setting in place and compose again.
class ScreenCaptureTest : public PictureStageTest {
protected:
    void SetUp() override {
        PictureStageTest::SetUp();
        _hairstyle = std::make_shared<HairstyleScriptableObject>();
        _hairstyle->SetLeftEarringOn(true);
        _hairstyle->SetRightEarringOn(true);
        _doll.SetHairstyle(_hairstyle);
    }
    // Zero means the object is the last child. With ten children and index 6 the result is 10 - 1
    // - 6 = 3. The object must have a parent.
    int SiblingsAfter(const engine::GameObject& pObject) const {
        return static_cast<int>(pObject.Parent()->ChildCount()) - 1 - pObject.GetSiblingIndex();
    }
    std::shared_ptr<HairstyleScriptableObject> _hairstyle;
};

TEST_F(ScreenCaptureTest, GlassesGoUnderTheHairOrThePictureGroup) {
    engine::GameObject* glasses = PictureObject("Glasses");
    // With true the glasses move into the hair's front group. Its nine layers become ten children,
    // and three after the glasses put them at index 6.
    _capture->Compose(true);
    EXPECT_EQ(glasses->Parent(), PictureObject("HairstyleFront"));
    EXPECT_EQ(SiblingsAfter(*glasses), 3);
    EXPECT_EQ(glasses->Parent()->ChildCount(), size_t(HAIR_LAYERS + 1));
    // In front of the hair the glasses go just under the hair's front group, the hair and the
    // hat drawing over them, however often the picture is composed: the earrings' group, which
    // the compose moves to the end, does not shift them over the hair.
    for (int compose = 0; compose < 2; ++compose) {
        SCOPED_TRACE(compose);
        _capture->Compose(false);
        EXPECT_EQ(glasses->Parent(), PictureObject("CharacterPic"));
        const engine::GameObject* front = PictureObject("HairstyleFront");
        EXPECT_EQ(glasses->GetSiblingIndex() + 1, front->GetSiblingIndex());
        EXPECT_LT(front->GetSiblingIndex(), PictureObject("Hat")->GetSiblingIndex());
        // Back to nine: the glasses have left the group that the first compose put them in.
        EXPECT_EQ(front->ChildCount(), size_t(HAIR_LAYERS));
    }
}

// The picture's necklace group takes the stage's place among the doll's groups, whether the
// place was loaded (under the clothes, or over them) or toggled over them one place further up.
TEST_F(ScreenCaptureTest, TheNecklaceSitsWhereTheStagesDoes) {
    engine::GameObject* stage = StageObject("NecklaceContainer");
    engine::GameObject* picture = PictureObject("NecklaceContainer");
    ASSERT_TRUE(stage && picture);
    // Nothing is rebuilt between rounds, so each starts from the place the one before left. Index
    // 4 is reached from 12 and again from 14, which makes the picture's group move down as well as
    // up.
    for (const int index : {12, 4, 14, 4}) {
        SCOPED_TRACE(index);
        stage->SetSiblingIndex(index);
        // The doll's flag says the other place; the stage is what the picture shows.
        _doll.SetNecklaceBelow(index == 4);
        _capture->Compose(false);
        EXPECT_EQ(picture->GetSiblingIndex(), index);
    }
}

TEST_F(ScreenCaptureTest, EarringsFollowTheHairstyle) {
    engine::GameObject* earrings = PictureObject("Earrings");
    // This setting decides the place of the earrings' group as well: with it on, three siblings
    // stay after the group; with it off, as in the second half, the group goes last.
    _hairstyle->SetPlaceGlassesBehindStill(true);
    _hairstyle->SetLeftEarringOn(false);
    _capture->Compose(false);
    EXPECT_EQ(SiblingsAfter(*earrings), 3);
    // Each side has its own switch, so turning the left one off must leave the right one showing.
    EXPECT_FALSE(PictureObject("EarringsLFemale")->ActiveSelf());
    EXPECT_TRUE(PictureObject("EarringsRFemale")->ActiveSelf());

    // The second half turns every choice around: place, side, gender and earring kind. The special
    // earrings then have to obey the same left and right switches as the normal ones.
    _hairstyle->SetPlaceGlassesBehindStill(false);
    _hairstyle->SetLeftEarringOn(true);
    _hairstyle->SetRightEarringOn(false);
    _doll.SetDollGender(Doll::Gender::Male);
    _doll.SetUsingSpecialEarring(true);
    _capture->Compose(false);
    EXPECT_EQ(SiblingsAfter(*earrings), 0);
    EXPECT_TRUE(PictureObject("SpecialEarringsLeftMale")->ActiveSelf());
    EXPECT_FALSE(PictureObject("SpecialEarringsRightMale")->ActiveSelf());
    EXPECT_TRUE(PictureObject("SpecialEarringsContainerMale")->ActiveSelf());
}

// Three sources are tried in turn: the doll's own filter, the scene queries that outrank it, and a
// hidden stage overlay, which outranks a request to hide the hair.
TEST_F(ScreenCaptureTest, HolidayOverlayMovesToItsAnchorAndCanHideTheHair) {
    engine::Image* stageHoliday = StageLayer("HolidayFilterImage");
    engine::Image* pictureHoliday = PictureLayer("HolidayFilterImage");
    const engine::SpritePtr overlay = Sprite("Art/Backgrounds/stars_bg");
    stageHoliday->SetSprite(overlay);
    auto holiday = std::make_shared<HolidayFilterScriptableObject>();
    holiday->SetPosition(0);
    holiday->SetHideHair(true);
    _doll.SetHolidayFilter(holiday);
    _capture->Compose(false);
    EXPECT_TRUE(pictureHoliday->GetGameObject().ActiveSelf());
    EXPECT_EQ(pictureHoliday->GetSprite(), overlay);
    // The position number picks the anchor by name: 0 gives "HolidayPosition0", and the query's 3
    // further down gives "HolidayPosition3".
    EXPECT_EQ(pictureHoliday->GetGameObject().Parent(), PictureObject("HolidayPosition0"));
    EXPECT_FALSE(PictureObject("HairstyleFront")->ActiveSelf());
    EXPECT_FALSE(PictureObject("HairstyleBack")->ActiveSelf());

    // The panel's state, when the editor wires it, is what counts.
    _capture->SetSceneQueries({.holidayHidingHair = [] { return false; }, .holidayCurrentPosition = [] { return 3; }});
    _capture->Compose(false);
    EXPECT_EQ(pictureHoliday->GetGameObject().Parent(), PictureObject("HolidayPosition3"));
    EXPECT_TRUE(PictureObject("HairstyleFront")->ActiveSelf());

    // The query asks for hidden hair while the overlay itself is off. Hair may only be hidden
    // beneath an overlay that shows, so both hair groups have to come back.
    _capture->SetSceneQueries({.holidayHidingHair = [] { return true; }});
    stageHoliday->GetGameObject().SetActive(false);
    _capture->Compose(false);
    EXPECT_FALSE(pictureHoliday->GetGameObject().ActiveSelf());
    EXPECT_TRUE(PictureObject("HairstyleFront")->ActiveSelf());
    EXPECT_TRUE(PictureObject("HairstyleBack")->ActiveSelf());
}

TEST_F(ScreenCaptureTest, MaskShowsOnlyWithAPictureOnAShownStageMask) {
    engine::Image* stageMask = StageLayer("MaskImage");
    engine::GameObject& pictureMask = PictureLayer("MaskImage")->GetGameObject();
    _capture->Compose(false);
    EXPECT_FALSE(pictureMask.ActiveSelf());
    stageMask->SetSprite(Sprite("Art/Backgrounds/dots_bg"));
    _capture->Compose(false);
    EXPECT_TRUE(pictureMask.ActiveSelf());
    EXPECT_EQ(PictureLayer("MaskImage")->GetSprite(), stageMask->GetSprite());
    // The parent goes off and the mask object keeps its own flag, so the compose has to look at
    // whether the mask is shown in the tree, not just at that flag.
    stageMask->GetGameObject().Parent()->SetActive(false);
    _capture->Compose(false);
    EXPECT_FALSE(pictureMask.ActiveSelf());
}

// The stage's filter layer is enabled or not by its sprite: none at first, so the picture's layer
// stays off, then one is set and it comes on.
TEST_F(ScreenCaptureTest, FunFilterDrawsOverEverythingWhenItHasAPicture) {
    engine::Image* picture = PictureLayer("FunFilterImage");
    _capture->Compose(false);
    EXPECT_FALSE(picture->Enabled());
    StageLayer("FunFilterImage")->SetSprite(Sprite("Art/Backgrounds/confetti_bg"));
    _capture->Compose(false);
    EXPECT_TRUE(picture->Enabled());
    // It is the image's parent group that is moved to the end of its siblings, so the order is
    // checked on the group.
    engine::GameObject* group = picture->GetGameObject().Parent();
    EXPECT_EQ(SiblingsAfter(*group), 0);
}

TEST_F(ScreenCaptureTest, BackgroundIsWhiteOrClearAndTakesTheCustomPlacementOnlyWhenCustom) {
    engine::Image* background = PictureLayer("Background");
    // Read before the first compose, as the reference for a background that must not be moved.
    const engine::Vector3 scenePosition = background->Transform().LocalPosition();
    const engine::Vector2 sceneSize = background->Transform().SizeDelta();
    // Placement values left over from an earlier custom picture.
    _doll.SetCustomBackgroundPosition({120, -40, 0});
    _doll.SetCustomBackgroundScale({1.5f, 1.5f, 1});
    _doll.SetCustomBackgroundSizeDelta({400, 300, 0});
    StageLayer("Background")->SetSprite(Sprite("Art/Backgrounds/sunset_bg"));
    _capture->Compose(false);
    EXPECT_EQ(background->GetSprite(), StageLayer("Background")->GetSprite());
    EXPECT_EQ(background->GetColor(), engine::Color::White());
    EXPECT_FALSE(_capture->UsingTransparentBackground());
    EXPECT_EQ(background->Transform().LocalPosition(), scenePosition);
    EXPECT_EQ(background->Transform().SizeDelta(), sceneSize);

    _doll.SetUsingCustomBackground(true);
    // The rotation is taken from the stage's layer, unlike position, scale and size, which come
    // from the doll.
    StageLayer("Background")->Transform().SetRotation(90);
    _capture->Compose(false);
    EXPECT_EQ(background->Transform().LocalPosition(), (engine::Vector3{120, -40, 0}));
    EXPECT_EQ(background->Transform().LocalScale(), (engine::Vector3{1.5f, 1.5f, 1}));
    // The doll stores the size as a three-part vector; x and y are what reach the layer.
    EXPECT_EQ(background->Transform().SizeDelta(), (engine::Vector2{400, 300}));
    EXPECT_NEAR(background->Transform().Rotation(), 90, 1e-3);

    // The custom background is still on at this point, so this also shows that transparency wins
    // over it. The layer stays active and is made invisible by its clear colour.
    _capture->SetSceneQueries({.transparentBackground = [] { return true; }});
    _capture->Compose(false);
    EXPECT_TRUE(_capture->UsingTransparentBackground());
    EXPECT_EQ(background->GetColor(), (engine::Color{0, 0, 0, 0}));
    EXPECT_TRUE(background->GetGameObject().ActiveSelf());
}

// No scene query is wired here, so the doll's background asset alone decides.
TEST_F(ScreenCaptureTest, TheBackgroundNamedTransparentMakesATransparentPicture) {
    _doll.SetBackground(Asset<BackgroundScriptableObject>("Backgrounds/transparent"));
    _capture->Compose(false);
    EXPECT_TRUE(_capture->UsingTransparentBackground());
    EXPECT_TRUE(_capture->PictureEncoding().withAlpha);
    _doll.SetBackground(Asset<BackgroundScriptableObject>("Backgrounds/mint"));
    _capture->Compose(false);
    EXPECT_FALSE(_capture->UsingTransparentBackground());
    // The encoding follows the latest compose: going from the transparent background to an
    // ordinary one has to drop the alpha channel again.
    EXPECT_FALSE(_capture->PictureEncoding().withAlpha);
}

TEST_F(ScreenCaptureTest, MolesAreBuiltFromTheDollUnderTheGendersMask) {
    _doll.SetDollGender(Doll::Gender::Male);
    // For the first mole 30 and -12 are the position, 0.5 and 0.7 the scale, and 45 the rotation.
    // 200.9 becomes alpha 200 on its image, where rounding would give 201, and 99.6 becomes 99 on
    // the image's child, which the true flag shows. The second mole's 255 gives plain white, and
    // its false hides that child.
    _doll.SetMoles({Mole(Mole::MoleType::Dark, 30, -12, 0.5f, 0.7f, 200.9f, 99.6f, true, 45),
                    Mole(Mole::MoleType::Light, -80, 60, 1, 1, 255, 0, false, 0)});
    _capture->Compose(false);
    engine::GameObject* mask = PictureObject("MolesMaskMale");
    EXPECT_TRUE(mask->ActiveSelf());
    EXPECT_FALSE(PictureObject("MolesMaskFemale")->ActiveSelf());
    EXPECT_NE(mask->GetComponent<engine::Mask>(), nullptr);
    EXPECT_EQ(mask->GetComponent<engine::Image>()->GetSprite(), StageLayer("MolesMaskMale")->GetSprite());
    // The male and female masks have different sprites, so the check above cannot pass with the
    // wrong gender's mask.
    EXPECT_NE(mask->GetComponent<engine::Image>()->GetSprite(), StageLayer("MolesMaskFemale")->GetSprite());
    // The mask keeps its moles container first; the moles follow in the doll's order.
    ASSERT_EQ(mask->ChildCount(), 3u);
    // Index 0 is the container, so the doll's first mole is child 1 and its second is child 2.
    // Position, scale and rotation sit on the mole's object, the colours on the image below it and
    // on that image's own child.
    engine::GameObject* first = mask->GetChild(1);
    EXPECT_EQ(first->Transform().LocalPosition(), (engine::Vector3{30, -12, 0}));
    EXPECT_EQ(first->Transform().LocalScale(), (engine::Vector3{0.5f, 0.7f, 1}));
    EXPECT_NEAR(first->Transform().Rotation(), 45, 1e-3);
    engine::GameObject* image = first->GetChild(0);
    // Stored transparencies become alpha bytes by truncation.
    EXPECT_FLOAT_EQ(image->GetComponent<engine::Image>()->GetColor().a, 200 / 255.0f);
    EXPECT_TRUE(image->GetChild(0)->ActiveSelf());
    EXPECT_FLOAT_EQ(image->GetChild(0)->GetComponent<engine::Image>()->GetColor().a, 99 / 255.0f);
    engine::GameObject* second = mask->GetChild(2);
    EXPECT_FALSE(second->GetChild(0)->GetChild(0)->ActiveSelf());
    EXPECT_EQ(second->GetChild(0)->GetComponent<engine::Image>()->GetColor(), engine::Color::White());
}

TEST_F(ScreenCaptureTest, ADollWithoutMolesGetsNone) {
    _capture->Compose(false);
    // The one child left is the mask's container.
    EXPECT_EQ(PictureObject("MolesMaskFemale")->ChildCount(), 1u);
}

TEST_F(ScreenCaptureTest, SkinMaskShowsTheGendersSilhouette) {
    _capture->Compose(false);
    // The expected sprite is loaded by its path instead of being read from a stage layer, so the
    // silhouette has to match the doll's gender whatever the stage shows.
    EXPECT_EQ(PictureLayer("SkinMask")->GetSprite(), Sprite("Art/Skin/Masks/female_mask"));
    _doll.SetDollGender(Doll::Gender::Male);
    _capture->Compose(false);
    EXPECT_EQ(PictureLayer("SkinMask")->GetSprite(), Sprite("Art/Skin/Masks/male_mask"));
}

TEST_F(ScreenCaptureTest, PictureLayersLeftWithoutAPictureDrawNothing) {
    // A stage layer shown without a picture would otherwise fill the whole frame.
    StageLayer("PrimaryOutfitMainFemale")->SetSprite(nullptr);
    // Enabled by hand, so the missing sprite is the only reason left for the picture's layer to be
    // off.
    StageLayer("PrimaryOutfitMainFemale")->SetEnabled(true);
    _capture->Compose(false);
    EXPECT_FALSE(PictureLayer("PrimaryOutfitMainFemale")->Enabled());
    // The skin has a sprite and stays on, so the step does not switch off more than the empty
    // layers.
    EXPECT_TRUE(PictureLayer("Skin")->Enabled());
}

TEST_F(ScreenCaptureTest, CaptureRoutineWaitsThenSavesAndCallsBack) {
    std::string calledWith;
    int calls = 0;
    _capture->SetDollScreenshotCallback([&](const std::string& pPath) {
        calledWith = pPath;
        ++calls;
    });
    // Started before the request, because the mirror's trace line is how the test tells whether
    // the compose has run yet.
    engine::LogCapture log;
    _capture->TakeScreenshot("1b2c3d4e-0000-4000-8000-00000000abcd", 0, false);
    // The canvas comes on with the request itself, before any frame has run.
    EXPECT_TRUE(_capture->ScreenCanvasObject()->ActiveSelf());
    _harness.RunFrame();
    // Nothing is composed before the layer changes have had frames and fixed steps to settle.
    EXPECT_FALSE(log.Contains("SCREENSHOT: CURRENT DOLL IS FEMALE"));
    EXPECT_EQ(calls, 0);
    // The limit turns a callback that never comes into a failure instead of an endless wait.
    ASSERT_TRUE(_harness.RunUntil([&] { return calls > 0; }, 30));
    const std::string expected =
        (_dataRoot.Path() / "DollScreenshots" / "DollPicture-1b2c3d4e-0000-4000-8000-00000000abcd.png").string();
    EXPECT_EQ(calledWith, expected);
    EXPECT_TRUE(log.Contains("Saved doll picture on path: " + expected));
    EXPECT_FALSE(_capture->IsCapturing());
    // The extra frames would expose a routine that runs on and calls back a second time.
    _harness.RunFrames(10);
    EXPECT_EQ(calls, 1);
}

TEST_F(ScreenCaptureTest, OpaquePictureIsRgbAndSavingAgainOverwritesIt) {
    _capture->Compose(false);
    auto first = _capture->CaptureAndSave("doll-a");
    ASSERT_TRUE(first.IsOk()) << first.GetError().message;
    EXPECT_EQ(first.Value(), FileManager::PicturePath("doll-a"));
    auto decoded = engine::PngDecoder::DecodeFile(first.Value());
    ASSERT_TRUE(decoded.IsOk());
    EXPECT_EQ(decoded.Value().texture.Width(), 1080);
    EXPECT_EQ(decoded.Value().texture.Height(), 1080);
    EXPECT_EQ(PngColourType(first.Value()), 2);
    // A pixel close to the corner shows the background, not the doll, so it has to change once the
    // background sprite does.
    const engine::Color32 corner = decoded.Value().texture.GetPixel(2, 2);

    StageLayer("Background")->SetSprite(Sprite("Art/Backgrounds/coral_bg"));
    _capture->Compose(false);
    auto second = _capture->CaptureAndSave("doll-a");
    ASSERT_TRUE(second.IsOk());
    EXPECT_EQ(second.Value(), first.Value());
    auto reread = engine::PngDecoder::DecodeFile(second.Value());
    ASSERT_TRUE(reread.IsOk());
    EXPECT_NE(reread.Value().texture.GetPixel(2, 2), corner);
    // The iterator does not enter subfolders but counts them as entries, so one entry means the
    // second save replaced the first picture and nothing else was put beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(_dataRoot.Path() / "DollScreenshots"),
                            std::filesystem::directory_iterator()),
              1);
}

// The list shows a thumbnail of every picture; made here from the pixels at hand, it costs no
// list a decode of the 1080 picture.
TEST_F(ScreenCaptureTest, SavingAPictureStoresItsListThumbnail) {
    _capture->Compose(false);
    auto saved = _capture->CaptureAndSave("doll-thumb");
    ASSERT_TRUE(saved.IsOk()) << saved.GetError().message;
    // The thumbnail's path is worked out from the saved picture's path and the side length, so the
    // picture has to be saved first.
    const auto thumbnail = DollThumbnailCache::ThumbnailPath(saved.Value(), DollThumbnailCache::LIST_SIDE);
    ASSERT_TRUE(std::filesystem::is_regular_file(thumbnail)) << thumbnail;
    auto stored = engine::PngDecoder::DecodeFile(thumbnail);
    ASSERT_TRUE(stored.IsOk());
    const engine::Texture& small = stored.Value().texture;
    ASSERT_EQ(small.Width(), DollThumbnailCache::LIST_SIDE);
    ASSERT_EQ(small.Height(), DollThumbnailCache::LIST_SIDE);
    // It is the saved picture shrunk: the face's colour in its middle.
    auto picture = engine::PngDecoder::DecodeFile(saved.Value());
    ASSERT_TRUE(picture.IsOk());
    const engine::Color32 big = picture.Value().texture.GetPixel(540, 560);
    // The same spot at a third of the size: 540 / 3 = 180, and 560 / 3 = 186.7, rounded to 187.
    const engine::Color32 shrunk = small.GetPixel(180, 187);
    // One small pixel stands for several large ones, so the colours are compared with a margin of
    // 6 levels.
    EXPECT_NEAR(big.r, shrunk.r, 6);
    EXPECT_NEAR(big.g, shrunk.g, 6);
    EXPECT_NEAR(big.b, shrunk.b, 6);
}

TEST_F(ScreenCaptureTest, TransparentPictureHasAlphaClearAroundAnOpaqueDoll) {
    _capture->SetSceneQueries({.transparentBackground = [] { return true; }});
    _capture->Compose(false);
    auto saved = _capture->CaptureAndSave("doll-clear");
    ASSERT_TRUE(saved.IsOk());
    auto decoded = engine::PngDecoder::DecodeFile(saved.Value());
    ASSERT_TRUE(decoded.IsOk());
    EXPECT_EQ(PngColourType(saved.Value()), 6);
    const engine::Texture& picture = decoded.Value().texture;
    EXPECT_EQ(picture.GetPixel(2, 2), (engine::Color32{0, 0, 0, 0}));
    // The middle of the face is skin, fully opaque, in the skin's colour.
    const engine::Color32 face = picture.GetPixel(540, 560);
    EXPECT_EQ(face.a, 255);
    // Renders the same composed stage again without transparency and without saving. Where the
    // doll is opaque, both ways must give exactly the same pixel, alpha included.
    const engine::Color32 opaque = _capture->RenderPicture(false, 1080).GetPixel(540, 560);
    EXPECT_EQ(face, opaque);
}

TEST_F(ScreenCaptureTest, AFailedWriteStopsBeforeTheCallback) {
    // A file where the pictures folder should be.
    engine::testing::TempFolder other;
    // The file takes the name of the folder the capture needs, so the folder cannot be created and
    // the write has to fail.
    other.Write("DollScreenshots", "not a folder");
    // Replaces the root chosen in SetUp and must come before the request; TearDown clears it as
    // usual.
    engine::DataFolders::SetDataRoot(other.Path());
    int calls = 0;
    _capture->SetDollScreenshotCallback([&](const std::string&) { ++calls; });
    engine::LogCapture log;
    _capture->TakeScreenshot("doll-b", 0, false);
    // There is no callback to wait for, so a fixed number of frames gives the routine time to
    // reach the failing write.
    _harness.RunFrames(30);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(log.Contains("Doll picture not saved", engine::LogLevel::Error));
    // The failure has to end the capture as well, not just skip the callback.
    EXPECT_FALSE(_capture->IsCapturing());
}

TEST_F(ScreenCaptureTest, AnIdThatIsNotAFileNameIsRefused) {
    _capture->Compose(false);
    // An empty id, one that climbs out of the folder and one with a separator: each would give a
    // path that is not a plain file in the pictures folder.
    for (const char* id : {"", "../escape", "a/b"}) {
        EXPECT_TRUE(_capture->CaptureAndSave(id).IsError()) << id;
    }
    // The folder was never created, so the ids are refused before anything touches the disk.
    EXPECT_FALSE(std::filesystem::exists(_dataRoot.Path() / "DollScreenshots"));
}

}  // namespace
}  // namespace figurio::testing

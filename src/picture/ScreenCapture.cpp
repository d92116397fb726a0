/*
 * Builds a doll's picture on a second copy of the stage's layer tree and saves it as a PNG. Setup
 * creates that copy and looks up the layers by name, and has to succeed before anything is
 * composed. Compose then mirrors the live stage, applies the picture's own adjustments on top and
 * records whether the background is transparent. That flag later picks both the way of rendering
 * and the PNG format, so rendering and encoding have to follow the Compose they belong to.
 * TakeScreenshot runs the steps as a routine spread over frames, while RenderPicture composes and
 * renders at once without saving. The copy is reused from picture to picture, so each step also
 * has to undo what an earlier doll left behind.
 */
#include "picture/ScreenCapture.h"

#include <filesystem>
#include <system_error>

#include "data/DollThumbnailCache.h"
#include "data/FileManager.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/platform/Files.h"
#include "engine/render/PngEncoder.h"
#include "engine/ui/Mask.h"

namespace figurio {

namespace {

std::string Text(bool pValue) { return pValue ? "True" : "False"; }

std::string Text(engine::Vector3 pValue) {
    return "(" + std::to_string(pValue.x) + ", " + std::to_string(pValue.y) + ", " + std::to_string(pValue.z) + ")";
}

std::string SpriteName(const engine::Image& pImage) {
    return pImage.GetSprite() ? pImage.GetSprite()->name : std::string("none");
}

// A stored 0..255 transparency as an alpha byte: truncated, as the stored value is a float.
float AlphaOf(float pStored) {
    // Clamping first keeps the integer conversion within 0..255. Example: 127.9 becomes 127 and
    // then 127 / 255, about 0.498, while 300 becomes 1.
    const float clamped = pStored < 0 ? 0 : (pStored > 255 ? 255 : pStored);
    return static_cast<float>(static_cast<int>(clamped)) / 255.0f;
}

// The order has to match the moleSprites array in Setup: light, medium, dark.
const char* const MOLE_SPRITE_PATHS[] = {"Art/Moles/mole_light", "Art/Moles/mole_medium", "Art/Moles/mole_dark"};
const char* const FEMALE_MASK_PATH = "Art/Skin/Masks/female_mask";
const char* const MALE_MASK_PATH = "Art/Skin/Masks/male_mask";

}  // namespace

// Replaces the whole renderer, so it works before or after Setup, which makes a default one only
// when none exists yet.
void ScreenCapture::SetRenderThreads(int pThreadCount) { _renderer = std::make_shared<PictureRenderer>(pThreadCount); }

// Creates the picture stage, pairs it with the live one, then resolves the layers and sprites that
// Compose works on. The compose steps use the image handles and the mole template without testing
// them, so the checks here are what they rely on. Any layer a new compose step dereferences should
// be added to those checks.
engine::Status ScreenCapture::Setup(engine::GameObject& pStage, const engine::Prefab& pStagePrefab,
                                    engine::ResourceStore& pStore) {
    if (!_renderer) {
        _renderer = std::make_shared<PictureRenderer>();
    }
    // A root of its own, under no canvas, so only the off-screen camera draws it.
    engine::GameObject* canvas = engine::GameObject::Create("ScreenshotCanvas");
    // The compose and capture steps switch it on, and it stays on between pictures.
    canvas->SetActive(false);
    engine::GameObject* picture = pStagePrefab.Instantiate(canvas);
    _screenCanvasObject = canvas;
    _pictureStage = picture;
    _pictureDresser = std::make_shared<StageDresser>(*picture, pStore);
    // Binding comes before the lookups below, since they find objects by name through the mirror.
    FIGURIO_TRY(_mirror.Bind(pStage, *picture));

    // Null stands for two cases here, a missing object and an object without an image. The two
    // checks further down tell them apart, so that each gets its own error message.
    auto stageImage = [&](std::string_view pName) -> engine::Image* {
        engine::GameObject* object = _mirror.StageObject(pName);
        return object ? object->GetComponent<engine::Image>() : nullptr;
    };
    auto pictureImage = [&](std::string_view pName) -> engine::Image* {
        engine::GameObject* object = _mirror.PictureObject(pName);
        return object ? object->GetComponent<engine::Image>() : nullptr;
    };
    _currentBackground = stageImage("Background");
    _screenshotBackground = pictureImage("Background");
    _currentFunFilter = stageImage("FunFilterImage");
    _screenshotFunFilter = pictureImage("FunFilterImage");
    _currentHolidayFilterImage = stageImage("HolidayFilterImage");
    _screenshotHolidayImage = pictureImage("HolidayFilterImage");
    _currentMaskImage = stageImage("MaskImage");
    _screenshotMaskImage = pictureImage("MaskImage");
    _skinMask = pictureImage("SkinMask");
    // Several of these names have no handle stored above. They are still required in both trees:
    // GenerateMoles, for one, looks up the two mole masks again and uses them without a null test.
    for (const char* name : {"Background", "FunFilterImage", "HolidayFilterImage", "MaskImage", "SkinMask", "Glasses",
                             "HairstyleFront", "CharacterPic", "Earrings", "MolesMaskFemale", "MolesMaskMale"}) {
        if (!_mirror.PictureObject(name) || !_mirror.StageObject(name)) {
            return engine::MakeError("The stage layer tree has no object '" + std::string(name) + "'");
        }
    }
    if (!_currentBackground || !_screenshotBackground || !_currentFunFilter || !_screenshotFunFilter ||
        !_currentHolidayFilterImage || !_screenshotHolidayImage || !_currentMaskImage || !_screenshotMaskImage || !_skinMask) {
        return engine::MakeError("A filter, background or mask object of the stage layer tree has no image");
    }
    // The picture shows the hat by its layers' objects, so its group stays shown.
    if (engine::GameObject* hat = _mirror.PictureObject("Hat")) {
        hat->SetActive(true);
    }

    _maskSpriteFemale = pStore.LoadSprite(FEMALE_MASK_PATH);
    _maskSpriteMale = pStore.LoadSprite(MALE_MASK_PATH);
    // Each gender's moles clip to the silhouette the layer tree gives that gender's mask.
    _molesMaskFemale = stageImage("MolesMaskFemale") ? stageImage("MolesMaskFemale")->GetSprite() : nullptr;
    _molesMaskMale = stageImage("MolesMaskMale") ? stageImage("MolesMaskMale")->GetSprite() : nullptr;
    // Mole sprites are optional: one that fails to load stays null and Setup goes on. A mole left
    // without a sprite is later switched off by HideEmptyLayers instead of being drawn as a filled
    // square. Only a missing medium sprite is reported.
    engine::SpritePtr* moleSprites[] = {&_moleLight, &_moleMedium, &_moleDark};
    for (int type = 0; type < 3; ++type) {
        auto loaded = pStore.TryLoadSprite(MOLE_SPRITE_PATHS[type]);
        *moleSprites[type] = loaded.IsOk() ? loaded.Value() : nullptr;
    }
    if (!_moleMedium) {
        engine::LogWarning("No mole pictures in the resource store; the picture shows no moles");
    }
    // The picture's moles are copies of the art's mole template, as the stage's are.
    auto moleTemplate = pStore.LoadPrefab(MOLE_TEMPLATE_PATH);
    // The template is required, unlike the sprites, because GenerateMoles instantiates it without
    // a test.
    if (moleTemplate.IsError()) {
        return engine::MakeError("No mole template at " + std::string(MOLE_TEMPLATE_PATH) + ": " +
                                 moleTemplate.GetError().message);
    }
    _moleTemplatePrefab = moleTemplate.Value();
    return {};
}

// Asks the source afresh on each call, so the next picture follows a change of doll without
// another Setup. Null when no source is wired or the source has no doll.
DollScriptableObject* ScreenCapture::CurrentDoll() const { return _currentDoll ? _currentDoll() : nullptr; }

// A wired panel state wins over the doll's data. In the fallback a custom background counts as not
// transparent, whatever the name of the doll's stored background.
bool ScreenCapture::QueryTransparentBackground(const DollScriptableObject& pDoll) const {
    if (_queries.transparentBackground) {
        return _queries.transparentBackground();
    }
    return !pDoll.UsingCustomBackground() && pDoll.Background() &&
           pDoll.Background()->Name() == TRANSPARENT_BACKGROUND_NAME;
}

bool ScreenCapture::QueryUsingSpecialEarring(const DollScriptableObject& pDoll) const {
    return _queries.usingSpecialEarring ? _queries.usingSpecialEarring() : pDoll.UsingSpecialEarring();
}

// A request made during a capture is dropped, not queued, and the callback is not called for it.
// Callers that need the picture can test IsCapturing first.
void ScreenCapture::TakeScreenshot(std::string pId, int pOutfitOrder, bool pPlacingGlassesBehindStill) {
    (void)pOutfitOrder;
    if (_capturing) {
        engine::LogWarning("A doll picture is already being captured; this request is ignored");
        return;
    }
    StartRoutine(CaptureRoutine(std::move(pId), pPlacingGlassesBehindStill));
}

// Waits, composes, waits again, then saves. The id is taken by value because the routine outlives
// the call that started it, and a reference to the caller's string could dangle after the first
// wait.
engine::Routine ScreenCapture::CaptureRoutine(std::string pId, bool pPlacingGlassesBehindStill) {
    _capturing = true;
    engine::Log("Taking doll screenshot: " + pId);
    if (_screenCanvasObject) _screenCanvasObject->SetActive(true);
    co_await engine::EndOfFrame{};
    co_await engine::FixedStep{};
    co_await engine::EndOfFrame{};
    co_await engine::FixedStep{};
    // The stage and the doll are read here and not when the capture was requested, so changes made
    // during the waits above are still in the picture.
    Compose(pPlacingGlassesBehindStill);
    co_await engine::EndOfFrame{};
    co_await engine::FixedStep{};
    co_await engine::EndOfFrame{};
    co_await engine::FixedStep{};
    engine::Result<std::string> saved = CaptureAndSave(pId);
    // Cleared before the result is looked at, so a failed save does not block later captures and
    // the callback may itself ask for a new one.
    _capturing = false;
    if (saved.IsError()) {
        engine::LogError("Doll picture not saved: " + saved.GetError().message);
        co_return;
    }
    // Called only after a successful save, with the path of the written PNG.
    if (_setDollScreenshot) {
        _setDollScreenshot(saved.Value());
    }
}

// The order matters. Mirroring comes first because it copies the stage's layers, and the steps
// after it override parts of that copy. Hiding empty layers comes last, once each step has set its
// sprites and the moles exist. Without a doll or a picture stage it logs an error and leaves the
// picture stage and the transparency flag as they were.
void ScreenCapture::Compose(bool pPlacingGlassesBehindStill) {
    DollScriptableObject* doll = CurrentDoll();
    if (!doll || !_pictureStage) {
        engine::LogError("Cannot compose the doll picture: " + std::string(doll ? "no picture stage" : "no current doll"));
        return;
    }
    if (_screenCanvasObject) _screenCanvasObject->SetActive(true);
    // ComposeBackground only ever sets this flag to true, so it has to be reset here, or an opaque
    // picture after a transparent one would be saved with alpha.
    _usingTransparentBackground = false;
    const bool female = doll->DollGender() == Doll::Gender::Female;
    const bool usingSpecialEarring = QueryUsingSpecialEarring(*doll);
    _mirror.Mirror(doll->DollGender(), usingSpecialEarring);
    _skinMask->SetSprite(female ? _maskSpriteFemale : _maskSpriteMale);
    _pictureDresser->SetGender(doll->DollGender());
    _pictureDresser->PlaceGlasses(pPlacingGlassesBehindStill);
    // The necklace sits where the stage's does: a placement toggled below lands one place
    // further up than a stored one.
    engine::GameObject* stageNecklace = _mirror.StageObject("NecklaceContainer");
    if (stageNecklace) {
        _pictureDresser->PlaceNecklaceAt(stageNecklace->GetSiblingIndex());
    } else {
        // The doll's stored placement decides only when the stage has no necklace container to
        // read the place from.
        _pictureDresser->PlaceNecklace(doll->NecklaceBelow());
    }
    ComposeHolidayFilter(*doll);
    ComposeMask();
    ComposeBackground(*doll);
    ComposeFunFilter();
    FixEarrings(*doll);
    GenerateMoles(*doll);
    HideEmptyLayers();
}

// Whether there is a filter at all is decided by the live stage's object, not by the doll. Its
// place and the hiding of the hair come from the panel if wired, and otherwise from the doll's
// overlay.
void ScreenCapture::ComposeHolidayFilter(const DollScriptableObject& pDoll) {
    if (!_currentHolidayFilterImage->GetGameObject().ActiveInHierarchy()) {
        _screenshotHolidayImage->GetGameObject().SetActive(false);
        // The picture stage is reused, so hair hidden for an earlier filter has to be released
        // when there is none.
        _pictureDresser->HideHair(false);
        return;
    }
    _screenshotHolidayImage->GetGameObject().SetActive(true);
    _screenshotHolidayImage->SetSprite(_currentHolidayFilterImage->GetSprite());
    const HolidayFilterScriptableObject* holiday = pDoll.HolidayFilter().Get();
    const bool hidingHair =
        _queries.holidayHidingHair ? _queries.holidayHidingHair() : (holiday != nullptr && holiday->HideHair());
    // With neither a wired panel nor an overlay on the doll, the position is 2 and the hair stays
    // visible.
    const int position = _queries.holidayCurrentPosition ? _queries.holidayCurrentPosition()
                                                         : (holiday != nullptr ? holiday->Position() : 2);
    engine::Log("Current position: " + std::to_string(position));
    _pictureDresser->PlaceHolidayFilter(position, hidingHair);
}

// The mask needs both a sprite and an active object on the live stage. Otherwise the picture's
// mask object is switched off, and the sprite it may still hold from an earlier picture does not
// show.
void ScreenCapture::ComposeMask() {
    const bool shown = _currentMaskImage->GetSprite() && _currentMaskImage->GetGameObject().ActiveInHierarchy();
    if (shown) {
        _screenshotMaskImage->SetSprite(_currentMaskImage->GetSprite());
    }
    _screenshotMaskImage->GetGameObject().SetActive(shown);
}

// Takes sprite and material from the live stage, then settles transparency, and only for a custom
// background also the placement. Size, position and scale of a custom background come from the
// doll's stored values, while its rotation is read from the live stage.
void ScreenCapture::ComposeBackground(const DollScriptableObject& pDoll) {
    engine::Image& background = *_screenshotBackground;
    background.SetSprite(_currentBackground->GetSprite());
    // Sharing the stage background's material carries its blur into the picture.
    background.SetMaterial(_currentBackground->GetMaterial());
    const bool transparent = QueryTransparentBackground(pDoll);
    engine::Log("Using transparent background: " + Text(transparent));
    if (transparent) {
        engine::Log("Deactivating background");
        // The object stays active and is tinted to alpha 0 instead. The flag set with it makes
        // RenderComposed recover real transparency, where a single pass would show the white clear
        // colour.
        background.SetColor(engine::Color{0, 0, 0, 0});
        _usingTransparentBackground = true;
    } else {
        // Restores the tint that a transparent picture before this one may have set to zero.
        background.SetColor(engine::Color::White());
    }
    background.GetGameObject().SetActive(true);
    engine::RectTransform& stageRect = _currentBackground->Transform();
    engine::Log("Capturing screenshot background values:");
    engine::Log("current sprite: " + SpriteName(*_currentBackground));
    engine::Log("screenshot sprite: " + SpriteName(background));
    engine::Log("Original image local position: " + Text(stageRect.LocalPosition()));
    engine::Log("Original image local scale: " + Text(stageRect.LocalScale()));
    // An ordinary background keeps the placement it has after mirroring.
    if (!pDoll.UsingCustomBackground()) {
        return;
    }
    engine::RectTransform& rect = background.Transform();
    const engine::Vector3 sizeDelta = pDoll.CustomBackgroundSizeDelta();
    rect.SetSizeDelta({sizeDelta.x, sizeDelta.y});
    rect.SetLocalPosition(pDoll.CustomBackgroundPosition());
    rect.SetLocalScale(pDoll.CustomBackgroundScale());
    rect.SetRotation(stageRect.Rotation());
    engine::Log("Screenshot image local position: " + Text(rect.LocalPosition()));
    engine::Log("Screenshot image local scale: " + Text(rect.LocalScale()));
}

void ScreenCapture::ComposeFunFilter() {
    _screenshotFunFilter->SetSprite(_currentFunFilter->GetSprite());
    // An enabled image without a sprite would cover its whole rect with its colour, so the filter
    // is enabled only while it has one.
    _screenshotFunFilter->SetEnabled(_screenshotFunFilter->GetSprite() != nullptr);
    // The filter's parent is moved, not the image, so the whole group goes to the end of its
    // siblings while the order inside the group is kept.
    if (engine::GameObject* parent = _screenshotFunFilter->GetGameObject().Parent()) {
        parent->SetAsLastSibling();
    }
}

void ScreenCapture::FixEarrings(const DollScriptableObject& pDoll) {
    if (!pDoll.Hairstyle()) {
        engine::LogWarning("The doll has no hairstyle; its earrings draw over everything, on both ears");
    }
    // A missing hairstyle is passed on as null and does not stop the picture; the warning above
    // tells what the earrings then look like.
    _pictureDresser->FitEarrings(pDoll.Hairstyle().Get());
}

// Rebuilds the moles from the doll's data rather than copying the stage's mole objects. Each mole
// is a template instance placed under the mask of the doll's gender, so its stored position and
// scale are relative to that mask. The new objects are remembered, so that the next call can
// remove them.
void ScreenCapture::GenerateMoles(const DollScriptableObject& pDoll) {
    const bool female = pDoll.DollGender() == Doll::Gender::Female;
    // Each gender's moles sit under that gender's clipping silhouette.
    engine::GameObject* shown = _mirror.PictureObject(female ? "MolesMaskFemale" : "MolesMaskMale");
    engine::GameObject* hidden = _mirror.PictureObject(female ? "MolesMaskMale" : "MolesMaskFemale");
    // Both masks are set on each call, because the doll before this one may have had the other
    // gender. Setup has checked that both objects exist.
    hidden->SetActive(false);
    shown->SetActive(true);
    _molesMask = shown;
    if (auto* maskImage = shown->GetComponent<engine::Image>()) {
        maskImage->SetSprite(female ? _molesMaskFemale : _molesMaskMale);
    }
    // A picture composed again (a save retried after a failed write) starts without the moles
    // of the last one; they go at once, so the stage holds only the doll's own moles.
    for (const engine::Handle<engine::GameObject>& old : _generatedMoles) {
        // A handle whose object is already gone gives null and is skipped.
        if (engine::GameObject* mole = old.Get()) {
            engine::DestroyImmediate(mole);
        }
    }
    _generatedMoles.clear();
    const std::vector<Mole>& moles = pDoll.Moles();
    for (size_t index = 0; index < moles.size(); ++index) {
        const Mole& mole = moles[index];
        engine::Log("Generating mole " + std::to_string(index) + "...");
        engine::Log("Type: " + std::to_string(static_cast<int>(mole.Type())) + ", position: " + std::to_string(mole.PositionX()) +
                    ", " + std::to_string(mole.PositionY()) + ", scale: " + std::to_string(mole.ScaleX()) + ", " +
                    std::to_string(mole.ScaleY()) + ", transparency: " + std::to_string(mole.Transparency()) +
                    ", dark: " + Text(mole.MoleDark()) + ", dark transparency: " + std::to_string(mole.MoleDarkTransparency()) +
                    ", rotation: " + std::to_string(mole.Rotation()));
        engine::GameObject* object = engine::Instantiate(_moleTemplatePrefab->Root(), shown);
        _generatedMoles.emplace_back(object);
        engine::RectTransform& rect = object->Transform();
        rect.SetLocalPosition({mole.PositionX(), mole.PositionY(), 0});
        rect.SetLocalScale({mole.ScaleX(), mole.ScaleY(), 1});
        rect.SetRotation(mole.Rotation());
        // The code depends on the template's shape: the root's first child carries the mole image,
        // and that image's first child carries the dark overlay. Reordering these children in the
        // prefab would break this lookup.
        engine::GameObject* imageObject = object->GetChild(0);
        auto* image = imageObject->GetComponent<engine::Image>();
        image->SetColor(engine::Color{1, 1, 1, AlphaOf(mole.Transparency())});
        const int type = static_cast<int>(mole.Type());
        // Type 0 is light and 2 is dark; 1 and any other value fall back to medium.
        image->SetSprite(type == 0 ? _moleLight : type == 2 ? _moleDark : _moleMedium);
        engine::GameObject* darkObject = imageObject->GetChild(0);
        darkObject->SetActive(mole.MoleDark());
        auto* dark = darkObject->GetComponent<engine::Image>();
        // Only the alpha is replaced, so the overlay keeps the colour it has in the template. The
        // mole image above is instead reset to white, which leaves its sprite's colours unchanged.
        engine::Color tint = dark->GetColor();
        tint.a = AlphaOf(mole.MoleDarkTransparency());
        dark->SetColor(tint);
    }
}

void ScreenCapture::HideEmptyLayers() {
    // An image without a sprite fills its whole rect with its colour; no doll layer is meant
    // to, so a picture layer left without a picture (a family the doll does not wear) draws
    // nothing rather than a coloured square. The background (a fill when it has no picture)
    // and the masks' own images are left alone.
    for (engine::Image* image : _pictureStage->GetComponentsInChildren<engine::Image>(true)) {
        if (image == _screenshotBackground.Get() || image->GetComponent<engine::Mask>() != nullptr) {
            continue;
        }
        if (!image->GetSprite() && image->Enabled()) {
            // Switches off the image component and not its object, so the active state set by the
            // earlier steps stays as it is.
            image->SetEnabled(false);
        }
    }
}

// Renders whatever Compose last left on the picture stage, in one pass or two depending on the
// flag it set. Without a picture stage the texture is empty, which CaptureAndSave reports as an
// error.
engine::Texture ScreenCapture::RenderComposed(int pSize) {
    if (!_pictureStage) {
        return {};
    }
    return _renderer->RenderPicture(*_pictureStage, pSize, _usingTransparentBackground);
}

// Reads the same flag as RenderComposed, so the file has an alpha channel exactly when the render
// recovered one.
engine::PngEncodeOptions ScreenCapture::PictureEncoding() const {
    engine::PngEncodeOptions options;
    options.withAlpha = _usingTransparentBackground;
    return options;
}

// Runs without the routine's waits and writes no file; the texture kept for Screenshot() is not
// touched.
engine::Texture ScreenCapture::RenderPicture(bool pPlacingGlassesBehindStill, int pSize) {
    Compose(pPlacingGlassesBehindStill);
    return RenderComposed(pSize);
}

// Checks the id before any rendering, since it becomes part of the file name. Each step that fails
// returns its error and ends the save, apart from the thumbnail. The rendered texture is stored
// before encoding, so Screenshot() holds the new picture even if writing it fails.
engine::Result<std::string> ScreenCapture::CaptureAndSave(const std::string& pId) {
    if (pId.empty() || !FileManager::IsPlainId(pId)) {
        return engine::MakeError("Doll id \"" + pId + "\" is not a plain file name");
    }
    _screenshot = RenderComposed(PICTURE_SIZE);
    if (_screenshot.IsEmpty()) {
        return engine::MakeError("No picture stage to capture");
    }
    FIGURIO_TRY_ASSIGN(bytes, engine::PngEncoder::Encode(_screenshot, PictureEncoding()));
    const std::filesystem::path folder = FileManager::ScreenshotsFolder();
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // The error code is tested and not the return value, which is also false when the folder
    // already exists.
    if (error) {
        return engine::MakeError("Cannot create " + folder.string() + ": " + error.message());
    }
    engine::Log("Saving picture on path: " + folder.string());
    const std::string path = FileManager::PicturePath(pId);
    // The picture is written before its thumbnail, so a failed write returns here without storing
    // a thumbnail for a picture that was not saved.
    FIGURIO_TRY(engine::Files::WriteAtomically(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
    // The list's thumbnail is made from the pixels at hand, so no list decodes this picture.
    if (engine::Status thumbnail = DollThumbnailCache::Store(path, _screenshot, DollThumbnailCache::LIST_SIDE);
        thumbnail.IsError()) {
        // Only a warning: the picture itself is already written, so its path is still returned.
        engine::LogWarning("List thumbnail not stored: " + thumbnail.GetError().message);
    }
    engine::Log("Finished saving doll screenshot!");
    engine::Log("Saved doll picture on path: " + path);
    return path;
}

void ScreenCapture::OnDestroy() {
    // The picture stage is a root of the scene of its own; it goes with its renderer.
    if (_screenCanvasObject) {
        // The picture stage and its generated moles sit below this canvas and go with it.
        engine::Destroy(_screenCanvasObject.Get());
    }
}

}  // namespace figurio

#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/DollScriptableObject.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Result.h"
#include "engine/render/PngEncoder.h"
#include "engine/render/Texture.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/ResourceStore.h"
#include "engine/ui/Image.h"
#include "content/StageDresser.h"
#include "picture/PictureLayerMirror.h"
#include "picture/PictureRenderer.h"

namespace figurio {

// Renders the doll's 1080 x 1080 picture. It keeps a second copy of the stage's layer tree
// (the picture stage, a root object that no screen canvas draws), copies every stage layer
// onto it, adds what only the picture needs (stored custom background placement, moles built
// from the run-time doll, filter placement, glasses, necklace and earrings order), renders it
// off screen, writes the PNG under "DollScreenshots" and hands the path back to the editor.
//
// The editor wires it: Setup with its stage and the layer-tree prefab, the current doll and
// the SetDollScreenshot callback, and the panel states it reads at capture time. A panel
// state that is not wired is taken from the run-time doll instead (its background named
// "transparent", its special-earring flag, its holiday overlay's position and hair hiding,
// its necklace placement), which is what those panels hold after loading the doll.
class ScreenCapture : public engine::Behaviour {
    FIGURIO_COMPONENT(ScreenCapture)

public:
    static constexpr int PICTURE_SIZE = 1080;
    static constexpr std::string_view STAGE_PREFAB_PATH = "Prefabs/DollStage";
    static constexpr std::string_view MOLE_TEMPLATE_PATH = "Prefabs/MoleTemplate";
    static constexpr std::string_view TRANSPARENT_BACKGROUND_NAME = "transparent";

    // Panel states read at capture time (the background, earrings and holiday filter panels).
    struct SceneQueries {
        std::function<bool()> transparentBackground;
        std::function<bool()> usingSpecialEarring;
        std::function<bool()> holidayHidingHair;
        std::function<int()> holidayCurrentPosition;
    };

    // Makes the picture stage from pStagePrefab (inactive until the first capture) and binds
    // every pair between pStage and it. Sprites the scene would hold (masks, moles) and the mole
    // template come from pStore. Fails naming a layer either tree lacks, or without the template.
    engine::Status Setup(engine::GameObject& pStage, const engine::Prefab& pStagePrefab, engine::ResourceStore& pStore);

    void SetCurrentDollSource(std::function<DollScriptableObject*()> pSource) { _currentDoll = std::move(pSource); }
    void SetDollScreenshotCallback(std::function<void(const std::string&)> pCallback) {
        _setDollScreenshot = std::move(pCallback);
    }
    void SetSceneQueries(SceneQueries pQueries) { _queries = std::move(pQueries); }
    // Threads the renderer draws with (0: one per core).
    void SetRenderThreads(int pThreadCount);

    // Starts the capture routine and returns at once. The outfit order has no effect on the
    // picture: the picture's outfit layers keep their order in the layer tree.
    void TakeScreenshot(std::string pId, int pOutfitOrder, bool pPlacingGlassesBehindStill);
    bool IsCapturing() const { return _capturing; }
    // Kept for the doll list, which calls it; it does nothing.
    static void PrintFileNamesInFolder(const std::string& pPath) { (void)pPath; }

    // The steps of the routine, also usable without its waits (the command line renders a
    // record this way; tests check each step).
    void Compose(bool pPlacingGlassesBehindStill);
    // Renders the composed picture stage: RGB (opaque) or with alpha for a transparent background.
    engine::Texture RenderComposed(int pSize = PICTURE_SIZE);
    // Renders, encodes and writes "DollPicture-" + id + ".png" under "DollScreenshots"; the
    // path on success. An id that is not a plain file name is refused.
    engine::Result<std::string> CaptureAndSave(const std::string& pId);
    // Compose and render at once: the picture of the doll as it would be saved.
    engine::Texture RenderPicture(bool pPlacingGlassesBehindStill, int pSize = PICTURE_SIZE);

    bool UsingTransparentBackground() const { return _usingTransparentBackground; }
    // How the composed picture is written: RGB, or RGBA when the background is transparent.
    engine::PngEncodeOptions PictureEncoding() const;
    const engine::Texture& Screenshot() const { return _screenshot; }
    engine::GameObject* PictureStage() const { return _pictureStage.Get(); }
    engine::GameObject* ScreenCanvasObject() const { return _screenCanvasObject.Get(); }
    const PictureLayerMirror& Mirror() const { return _mirror; }
    PictureLayerMirror& Mirror() { return _mirror; }

protected:
    void OnDestroy() override;

private:
    engine::Routine CaptureRoutine(std::string pId, bool pPlacingGlassesBehindStill);
    DollScriptableObject* CurrentDoll() const;
    bool QueryTransparentBackground(const DollScriptableObject& pDoll) const;
    bool QueryUsingSpecialEarring(const DollScriptableObject& pDoll) const;
    void ComposeHolidayFilter(const DollScriptableObject& pDoll);
    void ComposeMask();
    void ComposeBackground(const DollScriptableObject& pDoll);
    void ComposeFunFilter();
    void FixEarrings(const DollScriptableObject& pDoll);
    void GenerateMoles(const DollScriptableObject& pDoll);
    void HideEmptyLayers();

    std::function<DollScriptableObject*()> _currentDoll;
    std::function<void(const std::string&)> _setDollScreenshot;
    SceneQueries _queries;
    std::shared_ptr<PictureRenderer> _renderer;
    PictureLayerMirror _mirror;
    // Places the picture stage's glasses and earrings as the editor stage's are placed.
    std::shared_ptr<StageDresser> _pictureDresser;

    engine::Handle<engine::GameObject> _screenCanvasObject;
    engine::Handle<engine::GameObject> _pictureStage;
    engine::Texture _screenshot;
    bool _usingTransparentBackground = false;
    bool _capturing = false;

    engine::Handle<engine::Image> _skinMask;
    engine::SpritePtr _maskSpriteFemale;
    engine::SpritePtr _maskSpriteMale;
    engine::Handle<engine::Image> _currentBackground;
    engine::Handle<engine::Image> _screenshotBackground;
    engine::Handle<engine::Image> _currentFunFilter;
    engine::Handle<engine::Image> _screenshotFunFilter;
    engine::Handle<engine::Image> _currentHolidayFilterImage;
    engine::Handle<engine::Image> _screenshotHolidayImage;
    engine::Handle<engine::Image> _currentMaskImage;
    engine::Handle<engine::Image> _screenshotMaskImage;

    std::shared_ptr<const engine::Prefab> _moleTemplatePrefab;
    engine::Handle<engine::GameObject> _molesMask;
    std::vector<engine::Handle<engine::GameObject>> _generatedMoles;
    engine::SpritePtr _molesMaskFemale;
    engine::SpritePtr _molesMaskMale;
    engine::SpritePtr _moleLight;
    engine::SpritePtr _moleMedium;
    engine::SpritePtr _moleDark;
};

}  // namespace figurio

#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "data/Doll.h"
#include "data/DollMouthColorScriptableObject.h"
#include "data/EyebrowsColorScriptableObject.h"
#include "data/EyebrowsStyleScriptableObject.h"
#include "data/EyelashesScriptableObject.h"
#include "data/EyesScriptableObject.h"
#include "data/MouthScriptableObject.h"
#include "data/SkinScriptableObject.h"
#include "editor/DollCreatorManager.h"
#include "harness/UiHarness.h"
#include "panels/DollBeardsPanel.h"
#include "panels/DollColorsPanel.h"
#include "panels/DollEyebrowsStylePanel.h"
#include "panels/DollEyelashesPanel.h"
#include "panels/DollEyesPanel.h"
#include "panels/DollFunFilterPanel.h"
#include "panels/DollHairstylePanel.h"
#include "panels/DollHolidayFilterPanel.h"
#include "panels/DollMaskPanel.h"
#include "panels/DollMouthPanel.h"
#include "panels/DollOutfitPanel.h"
#include "panels/DollSkinPanel.h"
#include "panels/DollSweaterPanel.h"

namespace figurio::test {

// A small, known catalogue made in code, so the editor's rules can be checked against assets
// whose lists and skins the test controls:
// - skins: F1, F2 (female), M1 (male); each with its own mouth colours;
// - eyes: blue, green, brown (both genders); eyelashes: none (no picture) and long;
// - eyebrow styles: arch (both); eyebrow colours: any (fits every skin), F1 light, F1 dark,
//   F2 light, F2 dark, in this order after "any" comes last;
// - mouths: F1 smile, F1 grin, F2 smile, F2 grin (female), plain (fits every skin, male).
struct FixtureAssets {
    std::vector<std::shared_ptr<SkinScriptableObject>> skins;
    std::vector<std::shared_ptr<EyesScriptableObject>> eyes;
    std::vector<std::shared_ptr<EyelashesScriptableObject>> eyelashes;
    std::vector<std::shared_ptr<EyebrowsStyleScriptableObject>> styles;
    std::vector<std::shared_ptr<EyebrowsColorScriptableObject>> colors;
    std::vector<std::shared_ptr<MouthScriptableObject>> mouths;
    std::vector<std::shared_ptr<DollMouthColorScriptableObject>> mouthColors;

    FixtureAssets();
    // A record of a doll made of the fixture assets: skin F1, blue eyes, long lashes, arch,
    // F1 light brows, F1 smile (female) or plain (male).
    Doll Record(Doll::Gender pGender) const;
    static engine::SpritePtr Picture(std::string pName);
};

// A choice a user makes in the editor, and how to tell it reached the doll.
struct DollChoice {
    const char* what;
    std::function<void()> make;
    std::function<bool()> madeIt;
};
// Makes each choice in turn and expects it in the doll, raised through the one change path.
void ExpectEachChoiceChangesTheDoll(DollCreatorManager& pManager, std::span<const DollChoice> pChoices);

// The real editor scene (its prefabs, stage and wiring) in a headless UI, in a fresh data
// folder, optionally with the fixture catalogue in the panels in place of the shipped one.
class EditorTestScene {
public:
    explicit EditorTestScene(int pWidth = 1080, int pHeight = 1920);
    ~EditorTestScene();

    // Swaps the panels' lists for the fixture catalogue (before Start).
    void UseFixtureAssets();
    // Hands pRecord over and runs the first frames: the manager loads it, the skin panel opens.
    void Start(const std::optional<Doll>& pRecord);
    // The fixture face with the shipped features: the gender's fixture record, changed by
    // pDress, handed over as Start does.
    void StartDressed(Doll::Gender pGender, const std::function<void(Doll&)>& pDress = {});
    void RunFrames(int pCount = 1) { ui.RunFrames(pCount); }
    // A click on an object's centre (a button, a swatch).
    void Tap(const engine::GameObject& pObject);
    void TapCategory(const std::string& pName);
    // The panel's buttons in build order, and the box of the button for a feature.
    std::vector<DollButtonBox*> Buttons(const DollEditPanel& pPanel) const;
    DollButtonBox* ButtonFor(const DollEditPanel& pPanel, const DollFeatureScriptableObject* pFeature) const;
    engine::GameObject* Find(const std::string& pPath) const;
    // Taps a page arrow and lets the page turn end, until the arrow is gone (or pMost taps);
    // the taps it took.
    int PageUntilGone(engine::GameObject& pArrow, int pMost = 10);
    // Whether pObject lies wholly inside the clip of the view at pViewPath (its RectMask2D).
    bool WhollyShownIn(const engine::GameObject& pObject, const std::string& pViewPath) const;
    engine::Image* Layer(const std::string& pStagePath) const;

    engine::UiHarness ui;
    FixtureAssets assets;
    std::filesystem::path dataRoot;
    DollCreatorManager* manager = nullptr;
    DollSkinPanel* skin = nullptr;
    DollEyesPanel* eyes = nullptr;
    DollEyelashesPanel* eyelashes = nullptr;
    DollEyebrowsStylePanel* eyebrows = nullptr;
    DollMouthPanel* mouth = nullptr;
    DollHairstylePanel* hairstyle = nullptr;
    DollBeardsPanel* beards = nullptr;
    DollOutfitPanel* outfit = nullptr;
    DollSweaterPanel* sweater = nullptr;
    DollColorsPanel* colors = nullptr;
    DollFunFilterPanel* funFilter = nullptr;
    DollHolidayFilterPanel* holidayFilter = nullptr;
    DollMaskPanel* maskPanel = nullptr;
    std::vector<std::string> loadedScenes;
    std::vector<std::string> screenshotIds;
    // The glasses' place each picture was asked for with.
    std::vector<bool> screenshotGlassesBehindStill;
};

}  // namespace figurio::test

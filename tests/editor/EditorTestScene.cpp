/*
 * Puts the real editor scene into a test, with a data folder of its own and host hooks that note
 * what the editor asks for. The constructor points the shared stores and the host at this test,
 * builds the scene and finds its panels; Start then supplies the record and runs the first frames.
 * Small fixture lists can replace shipped ones before that. Tests act through taps at canvas
 * positions and look objects up by path. Stores, host and engine are shared by the whole process,
 * so scenes must follow one another, not overlap.
 */
#include "editor/EditorTestScene.h"

#include <gtest/gtest.h>

#include "data/FeatureCatalog.h"
#include "editor/EditorHost.h"
#include "app/EditorScene.h"
#include "engine/core/GameObject.h"
#include "engine/platform/DataFolders.h"
#include "engine/render/Texture.h"
#include "engine/resources/PreferenceStore.h"
#include "engine/resources/ResourceStore.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Screen.h"

namespace figurio::test {
namespace {

// The id is derived from the name, \"F1\" giving \"id-F1\", so names must differ within a list for
// a record's id to pick out one asset.
template <class T>
std::shared_ptr<T> Make(const std::string& pName, bool pFemale, bool pMale) {
    auto asset = std::make_shared<T>();
    asset->SetObjectName(pName);
    asset->SetName(pName);
    asset->SetScriptableID("id-" + pName);
    asset->SetFemaleObject(pFemale);
    asset->SetMaleObject(pMale);
    return asset;
}

engine::SpriteRef Ref(const std::string& pName) { return engine::SpriteRef(pName, FixtureAssets::Picture(pName)); }

}  // namespace

// Every picture has the same dark grey pixels, so fixture sprites are told apart by name, not by
// how they look.
engine::SpritePtr FixtureAssets::Picture(std::string pName) {
    auto texture = std::make_shared<engine::Texture>(8, 8);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            texture->SetPixel(x, y, engine::Color32{40, 40, 40, 255});
        }
    }
    return engine::Sprite::FromTexture(texture, std::move(pName));
}

// Skins come first because the eyebrow colours and mouths below refer to them by index: 0 is F1, 1
// is F2 and 2 is M1. Record relies on positions in these lists too, so new entries belong at the
// end.
FixtureAssets::FixtureAssets() {
    int shade = 0;
    for (auto [name, female, male] : {std::tuple{"F1", true, false}, {"F2", true, false}, {"M1", false, true}}) {
        auto colours = Make<DollMouthColorScriptableObject>(std::string("mouth_colour_") + name, true, true);
        // Gives red levels of 0.2, 0.5 and 0.8 for the three skins, while green rises from 0.1 to
        // 0.7 through the mouth's parts. A colour found on the doll thus tells both its skin and
        // its part.
        const float level = 0.2f + 0.3f * static_cast<float>(shade++);
        colours->SetMain({level, 0.1f, 0.1f, 1});
        colours->SetDarker({level, 0.2f, 0.1f, 1});
        colours->SetOutlines({level, 0.3f, 0.1f, 1});
        colours->SetHighlights({level, 0.4f, 0.1f, 1});
        colours->SetShadows({level, 0.5f, 0.1f, 1});
        colours->SetBlack({level, 0.6f, 0.1f, 1});
        colours->SetCircle({level, 0.7f, 0.1f, 1});
        mouthColors.push_back(colours);
        auto skin = Make<SkinScriptableObject>(name, female, male);
        // The counter has already been stepped above, so the reds are 140, 180 and 220, all within
        // a byte.
        skin->SetSkinColor({static_cast<uint8_t>(100 + 40 * shade), 150, 120, 255});
        skin->SetMouthColor(colours);
        skins.push_back(skin);
    }
    const std::pair<const char*, engine::Color32> eyeColours[] = {
        {"blue", {40, 90, 220, 255}}, {"green", {40, 180, 60, 255}}, {"brown", {120, 70, 30, 255}}};
    for (const auto& [name, colour] : eyeColours) {
        auto eye = Make<EyesScriptableObject>(name, true, true);
        eye->SetBaseColor(colour);
        // The other colours are derived from the base so that each part differs: blue (40, 90,
        // 220) gets the highlight (20, 90, 220), the outline (10, 10, 55) and the reflection (250,
        // 250, 220).
        eye->SetHighlightColor({static_cast<uint8_t>(colour.r / 2), colour.g, colour.b, 255});
        eye->SetOutlineColor({10, 10, static_cast<uint8_t>(colour.b / 4), 255});
        eye->SetReflectionColor({250, 250, colour.b, 255});
        eyes.push_back(eye);
    }
    // Has an icon but no sprite: the case of a choice with nothing to draw.
    eyelashes.push_back(Make<EyelashesScriptableObject>("none", true, true));
    eyelashes.back()->SetEyelashesIcon(Ref("none_icon"));
    eyelashes.push_back(Make<EyelashesScriptableObject>("long", true, true));
    eyelashes.back()->SetEyelashesSprite(Ref("long"));
    eyelashes.back()->SetEyelashesIcon(Ref("long_icon"));
    auto arch = Make<EyebrowsStyleScriptableObject>("arch", true, true);
    arch->SetEyebrowsIcon(Ref("arch_icon"));
    arch->SetEyebrowsHairs(Ref("arch_hairs"));
    arch->SetEyebrowsShape(Ref("arch_shape"));
    styles.push_back(arch);
    // The skin indexes are not checked, so they must lie within the skins made above. An empty
    // list leaves the colour without any named skin.
    auto colour = [&](const std::string& pName, std::vector<int> pSkins, uint8_t pLevel) {
        auto asset = Make<EyebrowsColorScriptableObject>(pName, true, true);
        std::vector<engine::AssetRef<SkinScriptableObject>> fits;
        for (int skinIndex : pSkins) {
            fits.emplace_back(skins[skinIndex]);
        }
        asset->SetCompatibleSkins(std::move(fits));
        asset->SetEyebrowsHairColor({pLevel, 20, 20, 255});
        asset->SetEyebrowsShapeColor({pLevel, 40, 40, 255});
        colors.push_back(asset);
    };
    colour("F1_light", {0}, 200);
    colour("F1_dark", {0}, 60);
    colour("F2_light", {1}, 190);
    colour("F2_dark", {1}, 50);
    colour("any", {}, 128);
    // Each layer's sprite is named after its mouth, such as \"F1_smile_main\", so a test can tell
    // from the name which mouth and which layer is shown.
    auto mouthOf = [&](const std::string& pName, std::vector<int> pSkins, bool pFemale, bool pMale) {
        auto asset = Make<MouthScriptableObject>(pName, pFemale, pMale);
        std::vector<engine::AssetRef<SkinScriptableObject>> fits;
        for (int skinIndex : pSkins) {
            fits.emplace_back(skins[skinIndex]);
        }
        asset->SetCompatibleSkins(std::move(fits));
        asset->SetMouthSprite(Ref(pName));
        asset->SetMouthIcon(Ref(pName + "_icon"));
        asset->SetDetailMouthMain(Ref(pName + "_main"));
        asset->SetDetailMouthDarker(Ref(pName + "_darker"));
        asset->SetDetailMouthOutlines(Ref(pName + "_outlines"));
        asset->SetDetailMouthHighlights(Ref(pName + "_highlights"));
        asset->SetDetailMouthShadows(Ref(pName + "_shadows"));
        mouths.push_back(asset);
    };
    mouthOf("F1_smile", {0}, true, false);
    mouthOf("F1_grin", {0}, true, false);
    mouthOf("F2_smile", {1}, true, false);
    mouthOf("F2_grin", {1}, true, false);
    mouthOf("plain", {}, false, true);
}

// Picks by position: her skin, eyebrow colour and mouth are F1, F1_light and F1_smile; his are M1,
// any and plain. The eyelashes are entry 1, as entry 0 has no sprite.
Doll FixtureAssets::Record(Doll::Gender pGender) const {
    Doll record;
    record.SetDollGender(pGender);
    record.SetDollName("Fixture");
    const bool male = pGender == Doll::Gender::Male;
    record.SetSkinID(skins[male ? 2 : 0]->ScriptableID());
    record.SetEyesID(eyes[0]->ScriptableID());
    record.SetEyelashesID(eyelashes[1]->ScriptableID());
    record.SetEyebrowsStyleID(styles[0]->ScriptableID());
    record.SetEyebrowsColorID(colors[male ? 4 : 0]->ScriptableID());
    record.SetMouthID(mouths[male ? 4 : 0]->ScriptableID());
    return record;
}

// The choices run in order on one doll, each starting from what the one before left. A choice may
// raise the change event more than once, but at least one is required.
void ExpectEachChoiceChangesTheDoll(DollCreatorManager& pManager, std::span<const DollChoice> pChoices) {
    // The count outlives this call, as the listener does.
    auto changes = std::make_shared<int>(0);
    pManager.Changes().Changed().AddListener([changes] { ++*changes; });
    for (const DollChoice& choice : pChoices) {
        SCOPED_TRACE(choice.what);
        const int before = *changes;
        choice.make();
        EXPECT_TRUE(choice.madeIt());
        EXPECT_GT(*changes, before);
    }
}

EditorTestScene::EditorTestScene(int pWidth, int pHeight) : ui(pWidth, pHeight) {
    // The address keeps scenes apart within a run, but it can come up again later, so leftovers
    // are removed before the folder is made.
    dataRoot = std::filesystem::temp_directory_path() /
               ("figurio-editor-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                std::to_string(reinterpret_cast<uintptr_t>(this)));
    std::filesystem::remove_all(dataRoot);
    std::filesystem::create_directories(dataRoot);
    // Both roots are set before the stores are reset, so that the fresh stores find this test's
    // folders.
    engine::DataFolders::SetDataRoot(dataRoot);
    engine::DataFolders::SetAssetsRoot(FIGURIO_ASSETS_DIR);
    engine::ResourceStore::ResetShared();
    engine::PreferenceStore::ResetShared();
    FeatureCatalog::RegisterTypes();
    // Most tests are not about the first visit; the full tutorial would cover the screen.
    engine::PreferenceStore::Shared().SetString(DollCreatorManager::DONE_FULL_TUTORIAL_KEY, "true");
    // Starting from an empty host drops hooks left by an earlier test. The new ones capture this
    // scene, so they must not outlive it.
    EditorHost::Current() = EditorHost{};
    EditorHost::Current().loadScene = [this](std::string_view pName) { loadedScenes.emplace_back(pName); };
    // Only notes the request; no picture is made. Tests that need the real picture clear this hook
    // after construction.
    EditorHost::Current().takeScreenshot = [this](const std::string& pId, int, bool pGlassesBehindStill) {
        screenshotIds.push_back(pId);
        screenshotGlassesBehindStill.push_back(pGlassesBehindStill);
    };
    engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    engine::Status built = EditorScene::Build();
    // A fatal check cannot be used in a constructor, so after a failed build the pointers below
    // may be null.
    EXPECT_TRUE(built.IsOk()) << (built.IsError() ? built.GetError().message : "");
    manager = engine::FindObjectOfType<DollCreatorManager>(true);
    skin = engine::FindObjectOfType<DollSkinPanel>(true);
    eyes = engine::FindObjectOfType<DollEyesPanel>(true);
    eyelashes = engine::FindObjectOfType<DollEyelashesPanel>(true);
    eyebrows = engine::FindObjectOfType<DollEyebrowsStylePanel>(true);
    mouth = engine::FindObjectOfType<DollMouthPanel>(true);
    hairstyle = engine::FindObjectOfType<DollHairstylePanel>(true);
    beards = engine::FindObjectOfType<DollBeardsPanel>(true);
    sweater = engine::FindObjectOfType<DollSweaterPanel>(true);
    // The sweater's panel is an outfit panel too; the outfit's comes first in the load order.
    outfit = manager ? manager->Panel<DollOutfitPanel>() : nullptr;
    colors = engine::FindObjectOfType<DollColorsPanel>(true);
    funFilter = engine::FindObjectOfType<DollFunFilterPanel>(true);
    holidayFilter = engine::FindObjectOfType<DollHolidayFilterPanel>(true);
    maskPanel = engine::FindObjectOfType<DollMaskPanel>(true);
}

// The engine goes first, while the host and the data folder are still there for objects being
// destroyed. The host is then cleared, as its hooks point to this scene.
EditorTestScene::~EditorTestScene() {
    engine::EngineHarness::ResetEngine();
    EditorHost::Current() = EditorHost{};
    engine::PreferenceStore::ResetShared();
    std::error_code ignored;
    // The overload with an error code keeps a folder that cannot be deleted from throwing out of
    // the destructor.
    std::filesystem::remove_all(dataRoot, ignored);
}

// Replaces the lists of these five families only; the other panels keep theirs. Call it before
// Start, as StartDressed does.
void EditorTestScene::UseFixtureAssets() {
    skin->SetSkinList(assets.skins);
    eyes->SetEyesList(assets.eyes);
    eyelashes->SetEyelashesList(assets.eyelashes);
    eyebrows->SetEyebrowsStylesList(assets.styles);
    eyebrows->SetEyebrowsColorsList(assets.colors);
    mouth->SetMouthsList(assets.mouths);
    // Without this, a panel that reloads its mouths would not be sure to get the fixtures back.
    mouth->SetListReloader([this] { return assets.mouths; });
}

// The hook keeps its own copy of the record, and is set before the frames run so that the editor
// finds it on starting. An empty optional means that no doll is selected.
void EditorTestScene::Start(const std::optional<Doll>& pRecord) {
    EditorHost::Current().selectedDoll = [pRecord] { return pRecord; };
    ui.RunFrames(2);
}

// pDress may be empty; otherwise it alters the fixture record before the editor sees it.
void EditorTestScene::StartDressed(Doll::Gender pGender, const std::function<void(Doll&)>& pDress) {
    UseFixtureAssets();
    Doll record = assets.Record(pGender);
    if (pDress) {
        pDress(record);
    }
    Start(record);
}

// Clicks a place, not the object, so something lying over its centre can take the tap.
void EditorTestScene::Tap(const engine::GameObject& pObject) {
    ui.Click(pObject.Transform().RectInCanvas().Center());
}

// Does not scroll the row, so the category must already be in view.
void EditorTestScene::TapCategory(const std::string& pName) {
    engine::GameObject* category = Find("EditorCanvas/CategoryRow/CategoryScroll/Content/" + pName);
    ASSERT_NE(category, nullptr) << pName;
    Tap(*category);
}

// Dead handles are left out, which shifts later positions, while an object without a button box
// gives a null entry that callers must check.
std::vector<DollButtonBox*> EditorTestScene::Buttons(const DollEditPanel& pPanel) const {
    std::vector<DollButtonBox*> boxes;
    for (const auto& handle : pPanel.PanelButtonObjects()) {
        if (engine::GameObject* object = handle.Get()) {
            boxes.push_back(object->GetComponent<DollButtonBox>());
        }
    }
    return boxes;
}

// Compares addresses, so pFeature must be the very instance the panel holds, not an equal one
// loaded elsewhere.
DollButtonBox* EditorTestScene::ButtonFor(const DollEditPanel& pPanel, const DollFeatureScriptableObject* pFeature) const {
    for (DollButtonBox* box : Buttons(pPanel)) {
        if (box && box->EditButton() && box->EditButton()->DollEditFeature().get() == pFeature) {
            return box;
        }
    }
    return nullptr;
}

engine::GameObject* EditorTestScene::Find(const std::string& pPath) const {
    for (engine::Scene* scene : engine::LoadedScenesForSearch()) {
        if (engine::GameObject* found = scene->Find(pPath)) {
            return found;
        }
    }
    return nullptr;
}

// Returns the number of taps: an arrow that goes after two page turns gives 2. The limit ends the
// loop for one that never goes, so a result of pMost may mean that it is still there.
int EditorTestScene::PageUntilGone(engine::GameObject& pArrow, int pMost) {
    int taps = 0;
    while (pArrow.ActiveInHierarchy() && taps < pMost) {
        Tap(pArrow);
        // Longer than a page turn's 0.4 s.
        ui.RunFrames(30);
        ++taps;
    }
    return taps;
}

// Checks left and right only, with a little room for rounding. In a view from 0 to 900, an object
// from 840 to 900 counts as shown and one from 890 to 950 does not. A missing clip is reported as
// a failure, so it cannot pass for an object out of view.
bool EditorTestScene::WhollyShownIn(const engine::GameObject& pObject, const std::string& pViewPath) const {
    const engine::GameObject* view = Find(pViewPath);
    const auto* clip = view ? view->GetComponent<engine::RectMask2D>() : nullptr;
    if (!clip) {
        ADD_FAILURE() << pViewPath << " has no clip";
        return false;
    }
    const engine::Rect rect = pObject.Transform().RectInCanvas();
    const engine::Rect shown = clip->ClipRectInCanvas();
    return rect.x >= shown.x - 0.01f && rect.XMax() <= shown.XMax() + 0.01f;
}

// Null stands both for a missing object and for one without an image.
engine::Image* EditorTestScene::Layer(const std::string& pStagePath) const {
    engine::GameObject* object = Find("EditorCanvas/StageHolder/Stage/" + pStagePath);
    return object ? object->GetComponent<engine::Image>() : nullptr;
}

}  // namespace figurio::test

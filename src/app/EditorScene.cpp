/*
 * Assembles the doll editor from prefabs and connects its parts. Build registers component types,
 * loads the prefabs, creates the manager, screen, popups and stage, links the panels to them, and
 * then hands the manager one binding with all it needs. Button listeners are added along the way,
 * and most of them simply pass a click to the manager or to a panel. The order matters: the
 * manager exists before the panels, the stage before whatever is clipped by it or drawn over it,
 * and the binding before the undo and redo buttons first read the history. The first error ends
 * the build and is logged by BuildScene.
 */
#include "app/EditorScene.h"

#include <string>

#include "background_and_moles/ShadeTransparencyDragger.h"

#include "background_and_moles/DraggablePosition.h"
#include "background_and_moles/MoleDragger.h"
#include "background_and_moles/MolesManager.h"
#include "background_and_moles/RotationDragger.h"
#include "background_and_moles/ScaleDragger.h"
#include "background_and_moles/TransparencyDragger.h"
#include "content/StageDresser.h"
#include "data/DollScriptableObject.h"
#include "editor/CategoriesScroll.h"
#include "editor/DollCreatorManager.h"
#include "editor/EditorHost.h"
#include "editor/EditorLayout.h"
#include "editor/ScrollingSystem.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/ResourceStore.h"
#include "engine/ui/ColorSchemePalette.h"
#include "engine/ui/InputField.h"
#include "engine/ui/KeyShortcut.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBlur.h"
#include "panels/DollBeardsPanel.h"
#include "panels/DollColorsPanel.h"
#include "panels/DollEarringsPanel.h"
#include "panels/DollEyebrowsStylePanel.h"
#include "panels/DollEyelashesPanel.h"
#include "panels/DollEyesPanel.h"
#include "panels/DollGlassesPanel.h"
#include "panels/DollFunFilterPanel.h"
#include "panels/DollHairstylePanel.h"
#include "panels/DollHolidayFilterPanel.h"
#include "panels/DollMaskPanel.h"
#include "panels/DollMouthButton.h"
#include "panels/DollMolesPanel.h"
#include "panels/DollMouthPanel.h"
#include "panels/DollNecklacePanel.h"
#include "panels/DollOutfitPanel.h"
#include "panels/MolesButton.h"
#include "panels/MolesDeletePanel.h"
#include "panels/MolesPositionPanel.h"
#include "panels/MolesQuantityPanel.h"
#include "panels/MolesRotationPanel.h"
#include "panels/MolesScalePanel.h"
#include "panels/MolesTransparencyPanel.h"
#include "panels/DollSkinPanel.h"
#include "panels/DollSweaterPanel.h"
#include "picture/ScreenCapture.h"
#include "shell/core/FigurioManager.h"
#include "shell/core/LoadingController.h"

namespace figurio {
namespace {

using engine::GameObject;

// Looks up the object first and its component second, so the error tells which of the two is
// missing. On success the pointer is not null, and callers use it without a check of their own.
template <class T>
engine::Result<T*> FindComponent(const GameObject& pRoot, std::string_view pPath) {
    FIGURIO_TRY_ASSIGN(object, pRoot.FindRequired(pPath));
    T* component = object->GetComponent<T>();
    if (!component) {
        return engine::MakeError("Object '" + std::string(pPath) + "' under '" + pRoot.Name() + "' has no " +
                                 std::string(T::TYPE_NAME));
    }
    return component;
}

// The pointer is to the root inside the loaded prefab, not to a copy placed in the scene. It is
// const because panels use it as a pattern for their buttons, and it is valid only while the
// prefab itself lives.
engine::Result<const GameObject*> LoadTemplate(std::string_view pPath) {
    FIGURIO_TRY_ASSIGN(prefab, engine::ResourceStore::Shared().LoadPrefab(pPath));
    return &prefab->Root();
}

engine::SpritePtr Sprite(std::string_view pPath) { return engine::ResourceStore::Shared().LoadSprite(pPath); }

// Declared ahead of its body because BindHistoryButtons already uses it.
void OnClick(engine::Button* pButton, std::function<void()> pAction);

// The top bar's undo, redo and reset; undo and redo are greyed while there is no step to go to.
engine::Result<void> BindHistoryButtons(const GameObject& pScreen, DollCreatorManager& pManager) {
    FIGURIO_TRY_ASSIGN(undo, FindComponent<engine::Button>(pScreen, "TopBar/UndoButton"));
    FIGURIO_TRY_ASSIGN(redo, FindComponent<engine::Button>(pScreen, "TopBar/RedoButton"));
    FIGURIO_TRY_ASSIGN(reset, FindComponent<engine::Button>(pScreen, "TopBar/ResetButton"));
    // The listeners hold a handle instead of the plain pointer, so a click that comes after the
    // manager is gone does nothing.
    engine::Handle<DollCreatorManager> manager(&pManager);
    OnClick(undo, [manager] {
        if (DollCreatorManager* owner = manager.Get()) {
            owner->Undo();
        }
    });
    OnClick(redo, [manager] {
        if (DollCreatorManager* owner = manager.Get()) {
            owner->Redo();
        }
    });
    OnClick(reset, [manager] {
        if (DollCreatorManager* owner = manager.Get()) {
            owner->ResetToTemplate();
        }
    });
    // One function sets both buttons from the history, so they cannot follow different states. It
    // holds handles to the buttons as well, because the manager's event can outlive either of
    // them.
    auto follow = [manager, undoButton = engine::Handle<engine::Button>(undo),
                   redoButton = engine::Handle<engine::Button>(redo)] {
        const DollCreatorManager* owner = manager.Get();
        if (!owner) {
            return;
        }
        if (engine::Button* button = undoButton.Get()) {
            button->SetInteractable(owner->History().CanUndo());
        }
        if (engine::Button* button = redoButton.Get()) {
            button->SetInteractable(owner->History().CanRedo());
        }
    };
    // The listener added next runs only on a later change. Without this first call the buttons
    // would keep the state their prefab gave them until the first edit.
    follow();
    pManager.HistoryChanged().AddListener(follow);
    return {};
}

// A null button is passed over without an error. That matters for callers that use a plain
// GetComponent, such as the one for ColorButton; buttons found through FindComponent are not null.
void OnClick(engine::Button* pButton, std::function<void()> pAction) {
    if (pButton) {
        pButton->OnClick().AddListener(std::move(pAction));
    }
}

// What the editor asks of the app and was not given by a test or a command: the app manager's
// selected doll and tall-screen flag, and scene changes through the loading view.
void FillHostWithAppServices(EditorHost& pHost) {
    if (!pHost.selectedDoll) {
        pHost.selectedDoll = [] { return FigurioManager::Instance()->SelectedDoll(); };
    }
    if (!pHost.loadScene) {
        pHost.loadScene = [](std::string_view pScene) { LoadingController::Instance()->LoadScene(std::string(pScene)); };
    }
    if (!pHost.tallScreen) {
        pHost.tallScreen = [] {
            // This asks for an existing manager only, and answers false when there is none, so the
            // layout question can be put without the app manager. The other two services call
            // Instance() and use its result directly.
            const FigurioManager* manager = FigurioManager::ExistingInstance();
            return manager ? manager->DeviceHasIPhoneXRatio() : false;
        };
    }
}

// The screen's regions follow the window's shape: a phone column, or the stage beside the
// category row and the panels.
engine::Status LayOutForTheWindow(GameObject& pScreen) {
    EditorLayout::Regions regions;
    // Each path is paired with the address of the field it fills, so one loop can find and store
    // all six regions. For example, "TopBar" writes its transform into regions.topBar. A new
    // region needs both a field and a row here.
    const std::pair<std::string_view, engine::RectTransform**> parts[] = {
        {"TopBar", &regions.topBar},         {"StageHolder", &regions.stage},
        {"CategoryRow", &regions.categoryRow}, {"ColorText", &regions.colorTitle},
        {"ColorButton", &regions.colorButton}, {"PanelStrip", &regions.panelStrip},
    };
    for (const auto& [path, slot] : parts) {
        FIGURIO_TRY_ASSIGN(object, pScreen.FindRequired(path));
        *slot = &object->Transform();
    }
    // The layout component is added only after the loop has found every region; a missing one
    // returns from the loop first, so the layout does not get a null region.
    pScreen.AddComponent<EditorLayout>()->Bind(regions);
    return {};
}

// The moles go under the stage's moles group and are clipped by its mask image (which takes
// the doll's gender's silhouette); the moles overlay is drawn over the stage.
engine::Status WireMoles(DollMolesPanel& pPanel, GameObject& pHolder, GameObject& pStage) {
    // The moles group is a child of the mask object, as the two paths show: MolesFemale lies under
    // MolesMaskFemale. If either is moved in the stage prefab, both lookups have to follow.
    FIGURIO_TRY_ASSIGN(container, pStage.FindRequired("CharacterPic/MolesMaskFemale/MolesFemale"));
    FIGURIO_TRY_ASSIGN(mask, FindComponent<engine::Image>(pStage, "CharacterPic/MolesMaskFemale"));
    FIGURIO_TRY_ASSIGN(overlay, pHolder.FindRequired("MolesOverlay"));
    // Later siblings are drawn over earlier ones. The stage was added to this holder after the
    // overlay, which came with the screen prefab, so the overlay has to be moved to the end to
    // show.
    overlay->SetAsLastSibling();
    pPanel.SetStage(container, mask);
    return {};
}

}  // namespace

void EditorScene::BuildScene(engine::Scene&) {
    engine::Status built = Build();
    if (built.IsError()) {
        engine::LogError("The editor scene cannot be built: " + built.GetError().message);
    }
}

// Each FIGURIO_TRY_ASSIGN either names the value or returns its error from here at once, so the
// lines after it use the value without a check. A new step that can fail should report in the same
// way, since BuildScene logs only the returned status.
engine::Status EditorScene::Build() {
    // Registration comes before any prefab is loaded or instantiated, because the prefabs name
    // these components by type. A new component used in an editor prefab belongs in this list.
    engine::ComponentRegistry::Register<ScrollingSystem>();
    engine::ComponentRegistry::Register<CategoriesScroll>();
    engine::ComponentRegistry::Register<DollButtonBox>();
    engine::ComponentRegistry::Register<DollEditButton>();
    engine::ComponentRegistry::Register<DollButtonAnimator>();
    engine::ComponentRegistry::Register<DollMouthButton>();
    engine::ComponentRegistry::Register<DollNecklacePanel>();
    engine::ComponentRegistry::Register<DollEarringsPanel>();
    engine::ComponentRegistry::Register<DollGlassesPanel>();
    engine::ComponentRegistry::Register<ShadeTransparencyDragger>();
    engine::ComponentRegistry::Register<MolesManager>();
    engine::ComponentRegistry::Register<MoleDragger>();
    engine::ComponentRegistry::Register<DraggablePosition>();
    engine::ComponentRegistry::Register<ScaleDragger>();
    engine::ComponentRegistry::Register<RotationDragger>();
    engine::ComponentRegistry::Register<TransparencyDragger>();
    engine::ComponentRegistry::Register<MolesButton>();
    engine::ComponentRegistry::Register<MolesQuantityPanel>();
    engine::ComponentRegistry::Register<MolesPositionPanel>();
    engine::ComponentRegistry::Register<MolesScalePanel>();
    engine::ComponentRegistry::Register<MolesRotationPanel>();
    engine::ComponentRegistry::Register<MolesTransparencyPanel>();
    engine::ComponentRegistry::Register<MolesDeletePanel>();

    // The host's services are filled in before the manager and the panels exist, so they can be
    // asked for from the first creation step on.
    FillHostWithAppServices(EditorHost::Current());
    // The batch made from this store just below is a local object that lasts until Build returns,
    // by an early error as well. It has to stay ahead of the first LoadPrefab for the pictures of
    // every prefab to fall into it.
    engine::ResourceStore& store = engine::ResourceStore::Shared();
    // Every picture the screens, the stage and the panels' lists name is decoded at the end of
    // the build, all at once.
    engine::ResourceStore::SpriteBatch decodeTogether(store);
    // All six prefabs are loaded before the first object is created. A missing one therefore ends
    // the build while the scene is still untouched by it.
    FIGURIO_TRY_ASSIGN(screenPrefab, store.LoadPrefab(SCREEN_PREFAB));
    FIGURIO_TRY_ASSIGN(popupsPrefab, store.LoadPrefab(POPUPS_PREFAB));
    FIGURIO_TRY_ASSIGN(stagePrefab, store.LoadPrefab(STAGE_PREFAB));
    FIGURIO_TRY_ASSIGN(buttonTemplate, LoadTemplate(BUTTON_PREFAB));
    FIGURIO_TRY_ASSIGN(mouthTemplate, LoadTemplate(MOUTH_BUTTON_PREFAB));
    FIGURIO_TRY_ASSIGN(dualTemplate, LoadTemplate(DUAL_SWATCH_PREFAB));

    // The manager comes first, so every panel finds it in its creation step.
    GameObject* managerObject = GameObject::Create("CreatorManager");
    auto* manager = managerObject->AddComponent<DollCreatorManager>();
    GameObject* screen = screenPrefab->Instantiate();
    GameObject* popups = popupsPrefab->Instantiate();
    // The holder is looked up in the screen's instance, not in its prefab, because the live stage
    // becomes its child on the next line.
    FIGURIO_TRY_ASSIGN(holder, screen->FindRequired("StageHolder"));
    GameObject* stage = stagePrefab->Instantiate(holder);
    // The doll's stage keeps its own background in any colour scheme.
    holder->AddComponent<engine::KeepsOwnColors>();
    StageDresser::HideEmptyLayers(*stage);

    // The panels are the screen's "Panels", in the editor's load order, with the colours panel
    // among them; the button templates are prefabs of their own.
    std::vector<DollEditPanel*> featurePanels;
    DollColorsPanel* colors = nullptr;
    FIGURIO_TRY_ASSIGN(panelsRoot, screen->FindRequired("Panels"));
    for (size_t i = 0; i < panelsRoot->ChildCount(); ++i) {
        // The lookup is by base class, so it accepts whichever concrete panel the child carries. A
        // child with no panel at all stops the build instead of being left out of the load order.
        DollEditPanel* panel = panelsRoot->GetChild(i)->GetComponent<DollEditPanel>();
        if (!panel) {
            return engine::MakeError("Panels/" + panelsRoot->GetChild(i)->Name() + " has no panel");
        }
        panel->SetButtonPrefab(buttonTemplate);
        panel->SetHost(manager);
        // The colours panel is kept apart from the feature panels, since it is opened through a
        // function of its own. With children hair, colours, skin, featurePanels holds hair and
        // skin in that order, and colors points to the middle one.
        if (auto* found = dynamic_cast<DollColorsPanel*>(panel)) {
            colors = found;
        } else {
            featurePanels.push_back(panel);
        }
    }
    // Past this check colors is not null, which the glasses listeners and openColorsPanel below
    // rely on.
    if (!colors) {
        return engine::MakeError("Panels has no colours panel");
    }
    colors->SetDualTemplates(dualTemplate, dualTemplate);
    // Each gender's freckles are clipped by that gender's silhouette, as in the saved picture.
    if (auto* skin = panelsRoot->GetComponentInChildren<DollSkinPanel>(true)) {
        FIGURIO_TRY_ASSIGN(dollMask, FindComponent<engine::Image>(*stage, "CharacterPic/SkinMask"));
        skin->SetDollMask(dollMask);
    }
    if (auto* mouth = panelsRoot->GetComponentInChildren<DollMouthPanel>(true)) {
        mouth->SetDetailMouthButton(mouthTemplate);
    }
    // A screen without a moles panel is accepted and skips this step. When the panel is there, the
    // stage and the holder must have the parts WireMoles looks for, or the build ends with its
    // error.
    if (auto* moles = panelsRoot->GetComponentInChildren<DollMolesPanel>(true)) {
        FIGURIO_TRY(WireMoles(*moles, *holder, *stage));
    }
    FIGURIO_TRY_ASSIGN(colorButton, screen->FindRequired("ColorButton"));
    FIGURIO_TRY_ASSIGN(categoriesRow, screen->FindRequired("CategoryRow"));

    // Opening the colours panel hides the category row; the panel shows it again on leaving.
    OnClick(colorButton->GetComponent<engine::Button>(), [manager] { manager->OpenColorsPanel(); });
    // These two buttons are looked up outside the condition, so the screen must have them even
    // when it has no eyes panel. Only their listeners depend on the panel.
    FIGURIO_TRY_ASSIGN(bothButton, FindComponent<engine::Button>(*screen, "PanelStrip/EyesTypeSelectPanel/Both/Button"));
    FIGURIO_TRY_ASSIGN(eachButton, FindComponent<engine::Button>(*screen, "PanelStrip/EyesTypeSelectPanel/Each/Button"));
    if (auto* eyes = panelsRoot->GetComponentInChildren<DollEyesPanel>(true)) {
        OnClick(bothButton, [eyes] { eyes->OpenColorsForEven(); });
        OnClick(eachButton, [eyes] { eyes->OpenColorsForHeterochromia(); });
    }

    // This has to stay after WireMoles, which also moves its overlay to the end of the holder.
    // With both panels present, the drawing order becomes stage, moles overlay, position button,
    // and the button is not covered.
    if (auto* necklace = panelsRoot->GetComponentInChildren<DollNecklacePanel>(true)) {
        FIGURIO_TRY_ASSIGN(position, FindComponent<engine::Button>(*screen, "StageHolder/NecklacePositionButton"));
        OnClick(position, [necklace] { necklace->TogglePosition(); });
        // The stage was put into its holder after the button; the button stays over it.
        position->GetGameObject().SetAsLastSibling();
    }

    // The slider and the two selection buttons are required only when there is a glasses panel.
    // The listeners go to the colours panel, not to the glasses panel, because it shows the
    // colours of both the frame and the shade.
    if (auto* glasses = panelsRoot->GetComponentInChildren<DollGlassesPanel>(true)) {
        FIGURIO_TRY_ASSIGN(slider, FindComponent<ShadeTransparencyDragger>(
                                       *screen, "PanelStrip/GlassesShadeTransparencyPanel/Track/Handle"));
        glasses->SetShadeSlider(slider);
        FIGURIO_TRY_ASSIGN(frame, FindComponent<engine::Button>(*screen, "PanelStrip/GlassesSelectionPanel/Frame/Button"));
        FIGURIO_TRY_ASSIGN(shade, FindComponent<engine::Button>(*screen, "PanelStrip/GlassesSelectionPanel/Shade/Button"));
        OnClick(frame, [colors] { colors->ShowGlassesColorsButtons(); });
        OnClick(shade, [colors] { colors->ShowShadeColorPanel(); });
    }

    // What the manager needs is gathered in one value and handed over in a single Bind. The
    // lookups that fill it come first, so a missing object ends the build before the manager is
    // bound to half a scene.
    DollCreatorManager::SceneBinding binding;
    binding.defaultDollFemale = store.Load<DollScriptableObject>(DEFAULT_FEMALE_DOLL);
    binding.defaultDollMale = store.Load<DollScriptableObject>(DEFAULT_MALE_DOLL);
    if (!binding.defaultDollFemale || !binding.defaultDollMale) {
        return engine::MakeError("The default dolls " + std::string(DEFAULT_FEMALE_DOLL) + " and " +
                                 std::string(DEFAULT_MALE_DOLL) + " are not in the store");
    }
    // The current doll starts as a new record of its own, separate from the two defaults taken
    // from the store, so that writing to it does not change them.
    binding.currentDoll = std::make_shared<DollScriptableObject>();
    auto* capture = GameObject::Create("ScreenCapture")->AddComponent<ScreenCapture>();
    FIGURIO_TRY(capture->Setup(*stage, *stagePrefab, store));
    // The doll is asked for through a function, so each request gets the doll that is current at
    // that moment, not the one from build time. The callback on the next line carries the
    // picture's path the other way, back to the manager.
    capture->SetCurrentDollSource([manager] { return manager->CurrentDoll(); });
    capture->SetDollScreenshotCallback([manager](const std::string& pPath) { manager->SetDollScreenshot(pPath); });
    binding.screenCapture = capture;
    // The picture draws the holiday overlay where the panel drew it, hiding the hair as it does.
    if (auto* holiday = panelsRoot->GetComponentInChildren<DollHolidayFilterPanel>(true)) {
        engine::Handle<DollHolidayFilterPanel> panel(holiday);
        ScreenCapture::SceneQueries queries;
        // The handle lets the capture ask even after the panel is gone. The answers are then false
        // here and 2 for the position, so neither query reads a destroyed panel.
        queries.holidayHidingHair = [panel] { return panel.Get() && panel.Get()->HidingHair(); };
        queries.holidayCurrentPosition = [panel] { return panel.Get() ? panel.Get()->CurrentPosition() : 2; };
        capture->SetSceneQueries(std::move(queries));
    }
    binding.panels = featurePanels;
    // The colours panel is not in binding.panels, so this function is the binding's way to open
    // it. The category row is captured too, because the panel's own set-up and the hiding of the
    // row belong to one step.
    binding.openColorsPanel = [row = categoriesRow, colors] {
        row->SetActive(false);
        colors->InitializeColorPanel();
    };
    binding.stage = stage;
    FIGURIO_TRY_ASSIGN(beardsButton, screen->FindRequired("CategoryRow/CategoryScroll/Content/BeardCategory"));
    binding.beardsButton = beardsButton;
    FIGURIO_TRY_ASSIGN(popupsScreen, popups->FindRequired("PopupsScreen"));
    FIGURIO_TRY_ASSIGN(savePanel, popups->FindRequired("PopupsScreen/SaveInputPanel"));
    FIGURIO_TRY_ASSIGN(homePopup, popups->FindRequired("PopupsScreen/HomePopup"));
    // The field is bound in two parts: the InputField itself and the Text child under it. They go
    // into separate members of the binding, and the OK listener further down reads the name from
    // the InputField.
    FIGURIO_TRY_ASSIGN(nameText, FindComponent<engine::Text>(*popups, "PopupsScreen/SaveInputPanel/NameField/Text"));
    FIGURIO_TRY_ASSIGN(field, FindComponent<engine::InputField>(*popups, "PopupsScreen/SaveInputPanel/NameField"));
    FIGURIO_TRY_ASSIGN(blur, FindComponent<engine::UiBlur>(*popups, "PopupsScreen"));
    // This is the Image on the same object as the save button, taken separately from its Button so
    // that the manager can change the picture to the selected sprite.
    FIGURIO_TRY_ASSIGN(saveImage, FindComponent<engine::Image>(*screen, "TopBar/SaveButton"));
    FIGURIO_TRY_ASSIGN(fullTutorial, popups->FindRequired("FullTutorialScreen"));
    FIGURIO_TRY_ASSIGN(colorTutorial, popups->FindRequired("ColorTutorialScreen"));
    FIGURIO_TRY_ASSIGN(swipe, FindComponent<engine::Image>(*popups, "FullTutorialScreen/Card/Swipe"));
    binding.popups.popupsScreen = popupsScreen;
    binding.popups.saveInputPanel = savePanel;
    binding.popups.homePopup = homePopup;
    binding.popups.blur = blur;
    // The overlay canvas itself stays up for the tutorials; the popup layer is what shows
    // and hides with the popups.
    binding.popups.overlayCanvas = popupsScreen;
    binding.save.nameInput = nameText;
    binding.save.saveInputField = field;
    binding.save.dollSaveImage = saveImage;
    binding.save.dollSaveSelectedSprite = Sprite("Art/UI/Buttons/save_button_selected");
    binding.tutorials.fullTutorialScreen = fullTutorial;
    binding.tutorials.colorTutorialScreen = colorTutorial;
    binding.tutorials.swipeTutorialImage = swipe;
    binding.tutorials.swipeTutorialSprite1 = Sprite("Art/UI/Arrows/arrow_left");
    binding.tutorials.swipeTutorialSprite2 = Sprite("Art/UI/Arrows/arrow_right");
    // Bind must come before BindHistoryButtons, which reads the history at once to set its two
    // buttons. It also comes before the click listeners below, so they call a manager that already
    // has its stage, panels and popups.
    manager->Bind(binding);

    auto button = [&](const GameObject& pRoot, std::string_view pPath) -> engine::Result<engine::Button*> {
        return FindComponent<engine::Button>(pRoot, pPath);
    };
    // All nine buttons are found before any of them gets its listener, so a wrong path leaves none
    // of this group half connected.
    FIGURIO_TRY_ASSIGN(home, button(*screen, "TopBar/HomeButton"));
    FIGURIO_TRY_ASSIGN(save, button(*screen, "TopBar/SaveButton"));
    FIGURIO_TRY_ASSIGN(popupSave, button(*popups, "PopupsScreen/HomePopup/SaveButton"));
    FIGURIO_TRY_ASSIGN(popupLeave, button(*popups, "PopupsScreen/HomePopup/LeaveButton"));
    FIGURIO_TRY_ASSIGN(popupClose, button(*popups, "PopupsScreen/HomePopup/CloseButton"));
    FIGURIO_TRY_ASSIGN(nameOk, button(*popups, "PopupsScreen/SaveInputPanel/OkButton"));
    FIGURIO_TRY_ASSIGN(nameCancel, button(*popups, "PopupsScreen/SaveInputPanel/CancelButton"));
    FIGURIO_TRY_ASSIGN(fullOk, button(*popups, "FullTutorialScreen/Card/OkButton"));
    FIGURIO_TRY_ASSIGN(colorOk, button(*popups, "ColorTutorialScreen/Card/OkButton"));
    // These listeners hold the manager by plain pointer, unlike those of undo and redo. They need
    // the manager to live as long as the buttons do, which must still hold if either is ever kept
    // across scenes.
    OnClick(home, [manager] { manager->OpenHomePopup(); });
    OnClick(save, [manager] { manager->OpenSavePanel(); });
    save->GetGameObject().AddComponent<engine::KeyShortcut>()->Set(engine::Key::S, {.ctrl = true});
    // Saving from the home popup opens the same name panel as the top bar does; it does not save
    // or leave by itself.
    OnClick(popupSave, [manager] { manager->OpenSavePanel(); });
    OnClick(popupLeave, [manager] { manager->ExitCreator(); });
    OnClick(popupClose, [manager] { manager->ClosePopups(); });
    // The name is read when OK is pressed, so the manager gets the text as it stands then and not
    // the one from build time.
    OnClick(nameOk, [manager, field] { manager->OnEditNameEnded(field->GetText()); });
    OnClick(nameCancel, [manager] { manager->ClosePopups(); });
    OnClick(fullOk, [manager] { manager->EndFullTutorial(); });
    OnClick(colorOk, [manager] { manager->EndColorTutorial(); });
    FIGURIO_TRY(BindHistoryButtons(*screen, *manager));
    FIGURIO_TRY(LayOutForTheWindow(*screen));
    return {};
}

}  // namespace figurio

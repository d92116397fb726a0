#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/StageDresser.h"
#include "data/Doll.h"
#include "data/DollScriptableObject.h"
#include "editor/DollChanges.h"
#include "editor/DollHistory.h"
#include "editor/DollSaveFlow.h"
#include "editor/EditorPopups.h"
#include "editor/EditorTutorials.h"
#include "editor/PanelHost.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Result.h"
#include "engine/core/SingleInstance.h"

namespace figurio {

class DollEditPanel;
class ScreenCapture;

// The one controller of the editor scene: it fills the run-time doll from the handed-over
// record, has every panel draw its part in the load order, knows the open panel, and hands
// the popups, the tutorials and saving to their own classes. It is the panels' host.
//
// Families without a panel yet keep their slots as the record names them and are drawn from
// the doll by the stage dresser, so the record, the stage and the picture agree.
class DollCreatorManager final : public engine::SingleInstance<DollCreatorManager>, public PanelHost {
    FIGURIO_COMPONENT(DollCreatorManager)

public:
    static constexpr std::string_view DONE_FULL_TUTORIAL_KEY = EditorTutorials::DONE_FULL_TUTORIAL_KEY;
    static constexpr std::string_view DONE_COLOR_TUTORIAL_KEY = EditorTutorials::DONE_COLOR_TUTORIAL_KEY;
    static constexpr std::string_view DONE_SAVE_KEY = DollSaveFlow::DONE_SAVE_KEY;
    static constexpr std::string_view LIST_SCENE = DollSaveFlow::LIST_SCENE;
    static constexpr float BACK_KEY_REARM_SECONDS = EditorPopups::BACK_KEY_REARM_SECONDS;

    // Instance(): the registered manager, else one found in the loaded scenes, else a new
    // object "CreatorManager" carrying a new one. A second manager removes its own object.
    DollCreatorManager();

    // The host's side.
    DollScriptableObject* CurrentDoll() const override { return _currentDoll.get(); }
    DollChanges& Changes() override { return _changes; }
    StageDresser* Dresser() override { return _dresser.get(); }
    DollEditPanel* CurrentPanel() const override;
    void SetCurrentPanel(DollEditPanel* pPanel) override;
    bool DoneColorTutorial() const override { return _tutorials.DoneColorTutorial(); }
    void OpenColorTutorial() override { _tutorials.OpenColorTutorial(); }
    void OpenColorsPanel() override;
    void FixColors() override;
    engine::UiEvent<>& SkinChanged() override { return _skinChanged; }

    void SetCurrentDoll(std::shared_ptr<DollScriptableObject> pDoll);
    void SetDoneColorTutorial(bool pValue) { _tutorials.SetDoneColorTutorial(pValue); }
    bool DoneFullTutorial() const { return _tutorials.DoneFullTutorial(); }
    bool IsHomeActive() const { return _popups.IsHomeActive(); }
    const std::shared_ptr<DollScriptableObject>& DefaultDoll() const { return _defaultDoll; }

    void LoadDoll(const Doll& pDoll);
    void FixEarrings() override;
    void OpenFullTutorial() { _tutorials.OpenFullTutorial(*this); }
    void EndFullTutorial() { _tutorials.EndFullTutorial(*this); }
    void EndColorTutorial() { _tutorials.EndColorTutorial(); }
    void OpenHomePopup() { _popups.OpenHomePopup(); }
    void ClosePopups() { _popups.ClosePopups(*this); }
    void OpenSavePanel();
    void OnEditNameEnded(const std::string& pText) { _saveFlow.OnEditNameEnded(*_currentDoll, _popups, pText); }
    void SaveDoll() { _saveFlow.SaveDoll(*_currentDoll); }
    void SetDollScreenshot(const std::string& pPicturePath) { _saveFlow.SetDollScreenshot(*_currentDoll, pPicturePath); }
    void FinishSaveDoll() { _saveFlow.FinishSaveDoll(*_currentDoll); }
    void ExitCreator() { DollSaveFlow::ExitCreator(); }
    void ReloadPanel();
    void DoBlur() { _popups.DoBlur(); }

    // Steps of the visit. An edit becomes a step at the first frame no pointer is held, so a
    // drag or a pinch is one step however many frames it changes the doll in. Undo and redo draw the step's doll
    // on the stage and reload the open panel (the colours panel with its origin) from it.
    bool Undo();
    bool Redo();
    // The doll goes back to its gender's default doll, keeping its id, name and picture; one
    // step, so it is undone like any other.
    void ResetToTemplate();
    // Makes the edits not yet in the history a step now; true when there were any.
    bool CommitStep();
    const DollHistory& History() const { return _history; }
    // Raised after every step added, undone or redone, for the top bar's buttons.
    engine::UiEvent<>& HistoryChanged() { return _historyChanged; }
    void RemoveBlur() { _popups.RemoveBlur(*this); }

    // The record of a run-time doll. A slot that holds no asset is stored without an id, with a
    // warning naming it, rather than refusing the whole record: the editor reloads such a
    // record with that slot's fallback.
    static engine::Result<Doll> RecordOf(const DollScriptableObject& pDoll);


    // Scene wiring, set by the scene builder (and tests).
    struct SceneBinding {
        Doll::Gender startGender = Doll::Gender::Female;
        std::shared_ptr<DollScriptableObject> defaultDollMale, defaultDollFemale;
        // The feature panels in the load order: skin, eyelashes, eyebrows, mouth, freckles,
        // background, glasses, necklace, fun filter, outfit, eyes, earrings, hairstyle, moles,
        // beard, sweater, holiday filter, mask (those that exist).
        std::vector<DollEditPanel*> panels;
        // Opens (or closes) the colours panel for the current panel.
        std::function<void()> openColorsPanel;
        engine::GameObject* stage = nullptr;
        std::shared_ptr<DollScriptableObject> currentDoll;
        ScreenCapture* screenCapture = nullptr;
        EditorPopups::Binding popups;
        EditorTutorials::Binding tutorials;
        DollSaveFlow::Binding save;
        engine::GameObject* beardsButton = nullptr;
    };
    void Bind(const SceneBinding& pBinding);

    // The panels in load order, and the first of a class.
    std::vector<DollEditPanel*> Panels() const;
    template <class T>
    T* Panel() const {
        for (DollEditPanel* panel : Panels()) {
            if (auto* typed = dynamic_cast<T*>(panel)) {
                return typed;
            }
        }
        return nullptr;
    }
    // The stage families no panel draws.
    std::vector<StageDresser::Family> FamiliesWithoutPanels() const;
    // What the saved picture is drawn with: the doll's own hairstyle flag, then what each panel
    // knows better, in load order.
    PictureOptions PictureOptionsOfPanels() const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void FillDefaults(const DollScriptableObject& pDefault);
    // The beard's category button shows for a male doll only; the category row is sized to the
    // buttons it shows.
    void ShowBeardsButton(bool pShown);
    // Draws the run-time doll: the families without panels, then every panel in load order.
    void DressStage();
    void ShowStep(const DollScriptableObject& pStep);
    void ReloadOpenPanel();
    // Ctrl+Z, Ctrl+Shift+Z and Ctrl+Y while nothing is shown over the editor.
    void TakeHistoryKeys();

    Doll::Gender _startGender = Doll::Gender::Female;
    std::shared_ptr<DollScriptableObject> _defaultDollMale;
    std::shared_ptr<DollScriptableObject> _defaultDollFemale;
    std::shared_ptr<DollScriptableObject> _defaultDoll;
    std::vector<engine::Handle<DollEditPanel>> _panels;
    std::function<void()> _openColorsPanel;
    std::shared_ptr<DollScriptableObject> _currentDoll;
    DollChanges _changes;
    DollHistory _history;
    engine::UiEvent<> _historyChanged;
    std::shared_ptr<StageDresser> _dresser;
    engine::UiEvent<> _skinChanged;
    EditorPopups _popups;
    EditorTutorials _tutorials;
    DollSaveFlow _saveFlow;
    engine::Handle<engine::GameObject> _beardsButton;
    engine::Handle<DollEditPanel> _currentPanel;
};

}  // namespace figurio

#include "editor/DollCreatorManager.h"

#include <algorithm>
#include <map>

#include "data/DollConversion.h"
#include "editor/CategoriesScroll.h"
#include "editor/DollEditPanel.h"
#include "editor/EditorHost.h"
#include "editor/KeptSlots.h"
#include "engine/core/Log.h"
#include "engine/resources/ResourceStore.h"
#include "engine/ui/Input.h"

namespace figurio {
namespace {

const char* GenderName(Doll::Gender pGender) {
    switch (pGender) {
        case Doll::Gender::Female: return "Female";
        case Doll::Gender::Male: return "Male";
    }
    return "Unknown";
}

// Puts an id-less stand-in into every feature slot that holds no asset, naming the slots.
struct EmptySlotFiller {
    std::vector<std::string> filled;
    template <class F>
    void operator()(std::string_view pName, F& pField) {
        if constexpr (std::is_base_of_v<engine::AssetRefBase, F>) {
            if (!pField.Base()) {
                using Asset = std::remove_pointer_t<decltype(pField.Get())>;
                pField = F(std::make_shared<Asset>());
                filled.emplace_back(pName);
            }
        }
    }
};

// The feature slots of a doll by field name.
struct SlotCollector {
    std::map<std::string, const engine::AssetRefBase*, std::less<>> slots;
    template <class F>
    void operator()(std::string_view pName, F& pField) {
        if constexpr (std::is_base_of_v<engine::AssetRefBase, F>) {
            slots.emplace(std::string(pName), &pField);
        }
    }
};

// Fills every empty feature slot from the collected slots of another doll, except the two
// eyes, which stay empty so both eyes show the doll's eye colour.
struct EmptySlotDefaulter {
    const SlotCollector& source;
    template <class F>
    void operator()(std::string_view pName, F& pField) {
        if constexpr (std::is_base_of_v<engine::AssetRefBase, F>) {
            if (pField.Base() || pName == "_leftEye" || pName == "_rightEye") {
                return;
            }
            auto found = source.slots.find(pName);
            if (found != source.slots.end()) {
                pField = static_cast<const F&>(*found->second);
            }
        }
    }
};

}  // namespace

engine::Result<Doll> DollCreatorManager::RecordOf(const DollScriptableObject& pDoll) {
    DollScriptableObject copy = pDoll;
    EmptySlotFiller filler;
    copy.VisitFields(filler);
    for (const std::string& slot : filler.filled) {
        engine::LogWarning("Doll slot " + slot + " holds no asset; the record stores no id for it");
    }
    return DollConversion::ConvertDollFromScriptable(&copy);
}

DollCreatorManager::DollCreatorManager() {
    SetFactory([] { return engine::GameObject::Create("CreatorManager")->AddComponent<DollCreatorManager>(); });
}

DollEditPanel* DollCreatorManager::CurrentPanel() const { return _currentPanel.Get(); }
void DollCreatorManager::SetCurrentPanel(DollEditPanel* pPanel) { _currentPanel = pPanel; }

void DollCreatorManager::SetCurrentDoll(std::shared_ptr<DollScriptableObject> pDoll) {
    _currentDoll = std::move(pDoll);
    _changes.SetDoll(_currentDoll.get());
}

std::vector<DollEditPanel*> DollCreatorManager::Panels() const {
    std::vector<DollEditPanel*> panels;
    for (const auto& handle : _panels) {
        if (DollEditPanel* panel = handle.Get()) {
            panels.push_back(panel);
        }
    }
    return panels;
}

std::vector<StageDresser::Family> DollCreatorManager::FamiliesWithoutPanels() const {
    const std::span<const StageDresser::Family> all = StageDresser::AllFamilies();
    std::vector<StageDresser::Family> families(all.begin(), all.end());
    for (DollEditPanel* panel : Panels()) {
        for (StageDresser::Family drawn : panel->Families()) {
            std::erase(families, drawn);
        }
    }
    return families;
}

void DollCreatorManager::Bind(const SceneBinding& pBinding) {
    _startGender = pBinding.startGender;
    _defaultDollMale = pBinding.defaultDollMale;
    _defaultDollFemale = pBinding.defaultDollFemale;
    _panels.assign(pBinding.panels.begin(), pBinding.panels.end());
    _openColorsPanel = pBinding.openColorsPanel;
    if (pBinding.currentDoll) {
        SetCurrentDoll(pBinding.currentDoll);
    }
    if (pBinding.stage) {
        _dresser = std::make_shared<StageDresser>(*pBinding.stage, engine::ResourceStore::Shared());
    }
    // A manager added to a running scene has already awoken.
    _defaultDoll = _startGender == Doll::Gender::Male ? _defaultDollMale : _defaultDollFemale;
    _popups.Bind(pBinding.popups);
    _tutorials.Bind(pBinding.tutorials);
    DollSaveFlow::Binding save = pBinding.save;
    save.screenCapture = pBinding.screenCapture;
    save.pictureOptions = [this] { return PictureOptionsOfPanels(); };
    _saveFlow.Bind(save);
    _beardsButton = pBinding.beardsButton;
}

void DollCreatorManager::Awake() {
    _defaultDoll = _startGender == Doll::Gender::Male ? _defaultDollMale : _defaultDollFemale;
    if (!_currentDoll) {
        SetCurrentDoll(std::make_shared<DollScriptableObject>());
    }
}

void DollCreatorManager::Start() {
    RemoveBlur();
    const std::vector<DollEditPanel*> panels = Panels();
    _currentPanel = panels.empty() ? nullptr : panels.front();
    const EditorHost& host = EditorHost::Current();
    std::optional<Doll> selected = host.selectedDoll ? host.selectedDoll() : std::nullopt;
    if (selected) {
        engine::Log("Loading figurio manager doll");
        LoadDoll(*selected);
    } else {
        engine::Log("Loading default doll");
        auto record = _defaultDoll ? RecordOf(*_defaultDoll) : engine::Result<Doll>(engine::MakeError("no default doll"));
        if (record.IsError()) {
            engine::LogError("The default doll cannot be loaded: " + record.GetError().message);
        } else {
            LoadDoll(record.Value());
        }
    }
    _history.Start(*_currentDoll);
    _historyChanged.Invoke();
    if (DollEditPanel* panel = _currentPanel.Get()) {
        engine::Log("Added manager current panel: " + panel->GetGameObject().Name());
        panel->Initialize();
    }
    _tutorials.ReadFlags();
    if (!_tutorials.DoneFullTutorial()) {
        OpenFullTutorial();
    }
    engine::Log(std::string("Loaded doll gender: ") + GenderName(_currentDoll->DollGender()));
}

void DollCreatorManager::Update() {
    // Whatever changed the doll (a panel through the change path, a handle writing it, a key
    // nudge), it is a step once no pointer is held; looking costs one walk of the field table.
    if (!engine::Input::GetMouseButton() && engine::Input::TouchCount() == 0 && !engine::Input::TouchpadPinching()) {
        CommitStep();
    }
    TakeHistoryKeys();
    // A focused field or a window drawn over the editor may have used the key already.
    if (!engine::Input::TakeBackKey()) {
        return;
    }
    // The back key does what the topmost thing's own button does: a tutorial closes, a panel
    // opened from another goes back to it; otherwise the home popup opens while it may.
    if (_tutorials.CloseShown(*this)) {
        return;
    }
    if (!_popups.IsHomeActive()) {
        return;
    }
    if (DollEditPanel* panel = _currentPanel.Get(); panel && panel->GoBack()) {
        return;
    }
    OpenHomePopup();
}

void DollCreatorManager::FillDefaults(const DollScriptableObject& pDefault) {
    SlotCollector source;
    const_cast<DollScriptableObject&>(pDefault).VisitFields(source);
    EmptySlotDefaulter defaulter{source};
    _currentDoll->VisitFields(defaulter);
}

void DollCreatorManager::LoadDoll(const Doll& pDoll) {
    // The pictures the doll's features put on the stage are decoded together once it is dressed.
    engine::ResourceStore::SpriteBatch decodeTogether(engine::ResourceStore::Shared());
    _popups.SetHomeActive(true);
    engine::Log("Loading doll " + pDoll.Id() + ", name: " + pDoll.DollName() +
                ", custom background: " + (pDoll.UsingCustomBackground() ? "True" : "False"));
    DollScriptableObject& doll = *_currentDoll;
    doll.SetId(pDoll.Id());
    doll.SetDollGender(pDoll.DollGender());
    ShowBeardsButton(pDoll.DollGender() == Doll::Gender::Male);
    doll.SetDollName(pDoll.DollName());
    doll.SetPicture(pDoll.Picture());
    if (_dresser) {
        _dresser->SetGender(pDoll.DollGender());
    }

    // Every slot is looked up by its id; a fallback applies only where the id names nothing.
    const std::vector<DollEditPanel*> panels = Panels();
    for (DollEditPanel* panel : panels) {
        panel->FillFromRecord(pDoll, doll);
    }
    const std::shared_ptr<DollScriptableObject>& genderDefault =
        pDoll.DollGender() == Doll::Gender::Male ? _defaultDollMale : _defaultDollFemale;
    const std::vector<StageDresser::Family> unpaneled = FamiliesWithoutPanels();
    KeptSlots::Fill(engine::ResourceStore::Shared(), genderDefault.get(), pDoll, doll, unpaneled);
    // Moles, flags, transparencies and the custom background as the record holds them.
    DollConversion::CopyValues(pDoll, doll);
    // A slot whose id names no shipped asset (an old or foreign record) takes the default doll's
    // asset for the doll's gender, so the doll is drawn whole and its record saves whole; the
    // holiday filter and the mask take the editor's default doll's.
    if (_defaultDoll) {
        DollConversion::FillFromDefaultDoll(*_defaultDoll, doll);
    }
    if (genderDefault) {
        FillDefaults(*genderDefault);
    }

    DressStage();
    engine::Log("Outfit: " + (doll.Outfit() ? doll.Outfit()->ScriptableID() : std::string("none")));
}

void DollCreatorManager::DressStage() {
    // The families without panels straight from the doll, then the panels in order; later
    // panels read what earlier ones set.
    DollScriptableObject& doll = *_currentDoll;
    if (_dresser) {
        for (StageDresser::Family family : FamiliesWithoutPanels()) {
            _dresser->DressFamily(family, doll);
        }
    }
    for (DollEditPanel* panel : Panels()) {
        panel->ApplyDoll(doll);
    }
    FixEarrings();
}

bool DollCreatorManager::CommitStep() {
    if (!_currentDoll || !_history.Record(*_currentDoll)) {
        return false;
    }
    _historyChanged.Invoke();
    return true;
}

bool DollCreatorManager::Undo() {
    CommitStep();
    const DollScriptableObject* step = _history.Undo();
    if (step == nullptr) {
        return false;
    }
    engine::Log("Undo to step " + std::to_string(_history.StepIndex()));
    ShowStep(*step);
    return true;
}

bool DollCreatorManager::Redo() {
    CommitStep();
    const DollScriptableObject* step = _history.Redo();
    if (step == nullptr) {
        return false;
    }
    engine::Log("Redo to step " + std::to_string(_history.StepIndex()));
    ShowStep(*step);
    return true;
}

void DollCreatorManager::ShowStep(const DollScriptableObject& pStep) {
    engine::ResourceStore::SpriteBatch decodeTogether(engine::ResourceStore::Shared());
    DollHistory::CopyFields(pStep, *_currentDoll);
    DressStage();
    ReloadOpenPanel();
    _historyChanged.Invoke();
}

void DollCreatorManager::ReloadOpenPanel() {
    // The colours panel is the one open panel that is not a feature panel; it is reopened over
    // its origin so both show the doll's selection.
    DollEditPanel* open = _currentPanel.Get();
    const std::vector<DollEditPanel*> panels = Panels();
    if (open && std::ranges::find(panels, open) == panels.end()) {
        OpenColorsPanel();
        OpenColorsPanel();
    } else {
        ReloadPanel();
    }
}

void DollCreatorManager::ResetToTemplate() {
    const std::shared_ptr<DollScriptableObject>& genderDefault =
        _currentDoll->DollGender() == Doll::Gender::Male ? _defaultDollMale : _defaultDollFemale;
    if (!genderDefault) {
        engine::LogError("The doll cannot be reset: no default doll for its gender");
        return;
    }
    CommitStep();
    auto record = RecordOf(*genderDefault);
    if (record.IsError()) {
        engine::LogError("The doll cannot be reset: " + record.GetError().message);
        return;
    }
    Doll reset = record.Value();
    reset.SetId(_currentDoll->Id());
    reset.SetDollName(_currentDoll->DollName());
    reset.SetPicture(_currentDoll->Picture());
    engine::Log("Resetting doll to its template");
    LoadDoll(reset);
    ReloadOpenPanel();
    CommitStep();
}

void DollCreatorManager::ShowBeardsButton(bool pShown) { CategoriesScroll::ShowCategoryButton(_beardsButton.Get(), pShown); }

PictureOptions DollCreatorManager::PictureOptionsOfPanels() const {
    PictureOptions options = DollSaveFlow::PictureOptionsOf(*_currentDoll);
    for (DollEditPanel* panel : Panels()) {
        panel->FillPictureOptions(options);
    }
    return options;
}

void DollCreatorManager::FixColors() {
    // The panels that follow the skin (eyebrow colour, mouth, moles) subscribe in load order.
    _skinChanged.Invoke();
}

void DollCreatorManager::FixEarrings() {
    for (DollEditPanel* panel : Panels()) {
        panel->FollowHairstyle();
    }
    // Without an earrings panel, the dresser that draws them fits them to the hairstyle.
    const std::vector<StageDresser::Family> unpaneled = FamiliesWithoutPanels();
    if (_dresser && std::ranges::find(unpaneled, StageDresser::Family::Earrings) != unpaneled.end()) {
        _dresser->FitEarrings(_currentDoll->Hairstyle().Get());
    }
}

void DollCreatorManager::OpenColorsPanel() {
    if (_openColorsPanel) {
        _openColorsPanel();
    }
}

void DollCreatorManager::OpenSavePanel() {
    engine::Handle<DollCreatorManager> self(this);
    // The field also ends its edit when it is switched off, as the scene goes; the handle
    // keeps that from reaching a manager that has gone already.
    _saveFlow.OpenSavePanel(*_currentDoll, _popups, [self](const std::string& pText) {
        if (DollCreatorManager* manager = self.Get()) {
            manager->OnEditNameEnded(pText);
        }
    });
}

void DollCreatorManager::ReloadPanel() {
    if (DollEditPanel* panel = _currentPanel.Get()) {
        panel->Exit();
        panel->Initialize();
    }
}

void DollCreatorManager::TakeHistoryKeys() {
    const engine::KeyModifiers keys = engine::Input::Modifiers();
    if (!keys.ctrl || keys.alt || !_popups.IsHomeActive() || _tutorials.Showing()) {
        return;
    }
    if (engine::Input::GetKeyDown(engine::Key::Z)) {
        keys.shift ? Redo() : Undo();
    } else if (engine::Input::GetKeyDown(engine::Key::Y)) {
        Redo();
    }
}

}  // namespace figurio

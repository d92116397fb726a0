/*
 * Adds, selects, edits, recolours, deletes and reloads the moles of a doll. An edit runs in two
 * steps: a setter changes only the stage object of the current mole, and the matching save method
 * then updates its record and passes the whole record list to the host through SaveDoll. Objects
 * and records share one index, so adding or removing must touch both lists. The current index, the
 * object, the dark mask and the ring describe one selection, which MakeCurrent, ShowRing and
 * Unselect keep in step. Frame bounds must be read before a move, because every move ends in a
 * clamp against them.
 */
#include "background_and_moles/MolesManager.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "background_and_moles/DragHandle.h"
#include "background_and_moles/MoleDragger.h"
#include "background_and_moles/MolesController.h"
#include "data/DollScriptableObject.h"
#include "editor/DollChanges.h"
#include "engine/core/Log.h"
#include "engine/core/PropertyVisitor.h"
#include "engine/core/RectTransform.h"
#include "engine/resources/ResourceStore.h"

namespace figurio {
namespace {

std::string Number(float pValue) { return std::to_string(pValue); }

// A 0..255 value as the alpha of a colour, and back.
float AlphaOfByte(int pByte) { return static_cast<float>(std::clamp(pByte, 0, 255)) / 255.0f; }
// Clamped before the cast, because converting a float outside int's range is undefined. The
// fraction is dropped: 127.9 gives 127, and 300 gives 255.
int TruncatedByte(float pStored) { return static_cast<int>(std::clamp(pStored, 0.0f, 255.0f)); }

void LogFields(const Mole& pMole, bool pWithDark) {
    engine::Log("Type: " + std::to_string(static_cast<int>(pMole.Type())));
    engine::Log("Position X: " + Number(pMole.PositionX()));
    engine::Log("Position X: " + Number(pMole.PositionY()));
    engine::Log("Scale X: " + Number(pMole.ScaleX()));
    engine::Log("Scale Y: " + Number(pMole.ScaleY()));
    engine::Log("Transparency: " + Number(pMole.Transparency()));
    if (pWithDark) {
        engine::Log(std::string("Dark: ") + (pMole.MoleDark() ? "True" : "False"));
        engine::Log("Dark transparency: " + Number(pMole.MoleDarkTransparency()));
    }
    engine::Log("Rotation: " + Number(pMole.Rotation()));
}

}  // namespace

// Only the first run of digits counts, and both limits belong to medium: 2 gives light, 3 and 12
// give medium, 13 gives dark. A name such as "a07b20" reads as 7, so it is medium.
Mole::MoleType MolesManager::ShadeOfSkin(std::string_view pSkinName) {
    auto digit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
    const auto first = std::ranges::find_if(pSkinName, digit);
    if (first == pSkinName.end()) {
        return Mole::MoleType::Medium;
    }
    // A long run of digits is still one number; it saturates rather than wrapping.
    long number = 0;
    for (auto it = first; it != pSkinName.end() && digit(*it); ++it) {
        // With the cap at 1000000, the largest value before the next min is 10000009, which fits
        // even a 32-bit long.
        number = std::min(number * 10 + (*it - '0'), 1000000L);
    }
    engine::Log("number: " + std::to_string(number));
    if (number < 3) {
        return Mole::MoleType::Light;
    }
    if (number > 12) {
        return Mole::MoleType::Dark;
    }
    return Mole::MoleType::Medium;
}

void MolesManager::SetMoleSprites(engine::SpritePtr pLight, engine::SpritePtr pMedium, engine::SpritePtr pDark) {
    _moleSprites[0] = std::move(pLight);
    _moleSprites[1] = std::move(pMedium);
    _moleSprites[2] = std::move(pDark);
}

void MolesManager::Awake() {
    // Bounded from the first: a mole made or moved before the set-up's frame stays inside too.
    SetFrameBounds();
    if (engine::Button* back = _backButton.Get()) {
        // The listener holds a handle instead of a bare this, so a click that comes after the
        // manager is gone finds null and does nothing.
        engine::Handle<MolesManager> self(this);
        back->OnClick().AddListener([self] {
            if (MolesManager* manager = self.Get()) {
                manager->GoToBackPanel();
            }
        });
    }
}

void MolesManager::SetEditing(bool pEditing) {
    _editing = pEditing;
    engine::SetActive(_molesOverlay, pEditing);
}

void MolesManager::Start() {
    Initialize();
    // A panel opened through OnSelectPanel before this point is kept, and it has already been
    // initialized there. Only the default page, when it is the one showing, still needs its
    // Initialize call.
    if (!_currentPanel) {
        _currentPanel = _defaultPanel;
    }
    SetFrameBounds();
    if (MolesPage* list = _defaultPanel.Get(); list && list == _currentPanel.Get()) {
        list->Initialize();
    }
}

// Brings the tabs and the ring in line with the present selection. Callers can repeat it freely:
// the old ring goes before a new one is made, so there is still one ring afterwards. With no
// selection it only disables the tabs.
void MolesManager::Initialize() {
    engine::Log("Initializing moles manager");
    if (_currentIndex < 0) {
        engine::Log("mole is null");
        EnableTabs(false);
        return;
    }
    engine::Log("There's a mole");
    EnableTabs(true);
    engine::Log("Selecting mole from current");
    DestroyOutline();
    if (_currentMoleObject) {
        engine::Log("Selecting existing mole");
        ShowRing();
        engine::Log("Set mole outline");
    } else {
        // The index can outlive its stage object. The pages would then have nothing to act on, so
        // the tabs enabled above are disabled again.
        EnableTabs(false);
    }
}

// Takes a snapshot of the frame's own rectangle, with y as the bottom edge. A later change to the
// frame is not noticed until this is called again; without a frame the earlier bounds stay as they
// were.
void MolesManager::SetFrameBounds() {
    engine::RectTransform* frame = _frame.Get();
    if (!frame) {
        engine::LogError("The moles manager has no frame; moles are not bounded");
        return;
    }
    const engine::Rect rect = frame->GetRect();
    _frameBottom = rect.y;
    _frameTop = rect.YMax();
    _frameLeft = rect.x;
    _frameRight = rect.XMax();
}

// A template set by code wins; otherwise the prefab is loaded on first use and remembered. A
// failed load is not remembered, so the next mole tries again.
const engine::GameObject* MolesManager::MoleTemplate() {
    if (_moleTemplate) {
        return _moleTemplate;
    }
    auto loaded = engine::ResourceStore::Shared().LoadPrefab(MOLE_TEMPLATE_PATH);
    if (loaded.IsError()) {
        engine::LogError("No mole template: " + loaded.GetError().message);
        return nullptr;
    }
    // The raw template pointer points into this prefab, so the shared pointer must be kept for as
    // long as the template is used.
    _moleTemplatePrefab = loaded.Value();
    _moleTemplate = &_moleTemplatePrefab->Root();
    return _moleTemplate;
}

// Relies on the template's layout: the picture is the first child of the mole's root, and the dark
// layer is the first child of the picture. Callers must expect null where a child or its Image is
// absent.
engine::Image* MolesManager::MoleImage(engine::GameObject& pMole) const {
    engine::GameObject* image = pMole.ChildCount() > 0 ? pMole.GetChild(0) : nullptr;
    return image ? image->GetComponent<engine::Image>() : nullptr;
}

engine::Image* MolesManager::DarkLayer(engine::GameObject& pMole) const {
    engine::GameObject* image = pMole.ChildCount() > 0 ? pMole.GetChild(0) : nullptr;
    engine::GameObject* dark = image && image->ChildCount() > 0 ? image->GetChild(0) : nullptr;
    return dark ? dark->GetComponent<engine::Image>() : nullptr;
}

// Appends to both lists together, so the new object and its record get the same index. The
// record's values are not applied to the object, and the controller gets neither index nor
// manager; CreateMole and LoadMoles do that afterwards. On failure both lists are left untouched.
engine::GameObject* MolesManager::AddMole(const Mole& pRecord) {
    const engine::GameObject* moleTemplate = MoleTemplate();
    engine::GameObject* container = _molesContainer.Get();
    if (!moleTemplate || !container) {
        engine::LogError(std::string("Cannot make a mole: no ") + (container ? "mole template" : "moles container"));
        return nullptr;
    }
    engine::GameObject* mole = engine::Instantiate(*moleTemplate, container);
    // Named from the size before the append, so the name carries the mole's index: the first is
    // "Mole0". GiveIndices restores this match after a deletion.
    mole->SetName("Mole" + std::to_string(_moleObjectsList.size()));
    // The mole's picture takes the taps; they reach the controller on the root.
    if (engine::Image* image = MoleImage(*mole)) {
        image->SetRaycastTarget(true);
    }
    mole->AddComponent<MolesController>();
    _moleObjectsList.emplace_back(mole);
    _molesList.push_back(pRecord);
    MakeCurrent(static_cast<int>(_molesList.size()) - 1);
    return mole;
}

// pIndex must be valid for both lists; it is not checked here. The ring is not touched, so a
// caller that replaces a selection removes the old ring first.
void MolesManager::MakeCurrent(int pIndex) {
    _currentIndex = pIndex;
    _currentMoleObject = _moleObjectsList[static_cast<size_t>(pIndex)];
    engine::Image* dark = _currentMoleObject ? DarkLayer(*_currentMoleObject) : nullptr;
    _currentMoleDarkMask = dark ? &dark->GetGameObject() : nullptr;
}

// Returns the new mole's index, or -1 when no object could be made. The old selection is dropped
// before the attempt, so after a failure no mole is current. No button is added to the list page
// here.
int MolesManager::CreateMole() {
    Unselect();
    engine::GameObject* mole = AddMole(Mole(Mole::MoleType::Medium, 0, 0, STARTING_SCALE, STARTING_SCALE, 255, 0, false, 0));
    if (!mole) {
        return -1;
    }
    // This reference points into the record vector and holds only until a mole is added or
    // removed.
    Mole& record = *Current();
    // The template decides whether a new mole starts with its dark layer: the record follows the
    // active state of the copied object.
    record.SetMoleDark(_currentMoleDarkMask && _currentMoleDarkMask->ActiveSelf());
    engine::Log("CREATED MOLE");
    // The scale has to be set on the object before SaveTransform, which reads the object and would
    // otherwise store the template's own scale over the starting one.
    mole->Transform().SetLocalScale({STARTING_SCALE, STARTING_SCALE, 1});
    SaveTransform();
    LogFields(record, false);
    // The shade goes into the record here, so this must come before SaveDoll. Initialize must come
    // before the position page opens, because OnSelectPanel gives the keyboard focus to the ring
    // that Initialize has just made.
    FixMolesColor();
    Initialize();
    GoToPositionPanel();
    SaveDoll();
    const int index = static_cast<int>(_molesList.size()) - 1;
    if (auto* controller = mole->GetComponent<MolesController>()) {
        controller->SetIndex(index);
        controller->SetManager(this);
    }
    return index;
}

// Needs a current mole with a live object, since neither is checked. Colour alphas run from 0 to 1
// and records from 0 to 255, so an alpha of 1 is stored as 255.
void MolesManager::SaveTransform() {
    // A new mole's record takes every value from its object, as later saves do one by one.
    Mole& record = *Current();
    engine::RectTransform& rect = _currentMoleObject->Transform();
    record.SetScaleX(rect.LocalScale().x);
    record.SetScaleY(rect.LocalScale().y);
    record.SetPositionX(rect.LocalPosition().x);
    record.SetPositionY(rect.LocalPosition().y);
    record.SetRotation(rect.Rotation());
    if (engine::Image* image = MoleImage(*_currentMoleObject)) {
        record.SetTransparency(image->GetColor().a * 255.0f);
    }
    if (engine::Image* dark = DarkLayer(*_currentMoleObject)) {
        record.SetMoleDarkTransparency(dark->GetColor().a * 255.0f);
    }
}

// Clears the selection but leaves the tabs as they are; callers that end without a mole must
// disable them.
void MolesManager::Unselect() {
    engine::Log("Unselecting");
    if (_currentMoleOutline) {
        DestroyOutline();
        engine::Log("Destroyed current outline");
    } else {
        engine::Log("Couldn't find current outline");
    }
    _currentIndex = -1;
    _currentMoleObject = nullptr;
    _currentMoleDarkMask = nullptr;
}

// A bad index is refused before Unselect, so the present selection survives it. Choosing the mole
// that is already current simply rebuilds its ring.
void MolesManager::SelectMole(int pIndex) {
    engine::Log("Selecting mole from index");
    engine::Log("Selecting mole: " + std::to_string(pIndex));
    if (pIndex < 0 || static_cast<size_t>(pIndex) >= _molesList.size()) {
        engine::LogWarning("No mole " + std::to_string(pIndex) + " of " + std::to_string(_molesList.size()));
        return;
    }
    Unselect();
    MakeCurrent(pIndex);
    if (_currentMoleObject) {
        ShowRing();
        engine::Log("Added mole position");
    }
    EnableTabs(true);
}

void MolesManager::TapMole(int pIndex) {
    if (!_editing) {
        engine::Log("Moles are not being edited; the tap selects nothing");
        return;
    }
    if (MolesListPage* list = ListPage()) {
        // The list page takes the tap in place of the manager, so that its buttons can follow.
        // Only without a list page does the manager select directly.
        list->SelectMole(pIndex);
    } else {
        SelectMole(pIndex);
    }
}

// The current object must be live, and an earlier ring must already be destroyed: the handle is
// overwritten here, and a ring still held by it would stay on the overlay with nothing to remove
// it.
void MolesManager::ShowRing() {
    engine::GameObject* overlay = _molesOverlay.Get();
    engine::GameObject* ringTemplate = _outlineTemplate.Get();
    if (!overlay || !ringTemplate) {
        engine::LogError("The moles manager has no selection ring or overlay");
        return;
    }
    engine::GameObject* ring = engine::Instantiate(*ringTemplate, overlay);
    ring->SetName("MoleOutline");
    ring->SetActive(true);
    // The ring lives under the overlay and the mole under the container, so the place is carried
    // over as a world position; local positions belong to different parents.
    const engine::Vector2 moleWorld = DragHandle::WorldPosition(_currentMoleObject->Transform());
    DragHandle::SetWorldPosition(ring->Transform(), {moleWorld.x, moleWorld.y, 0});
    _currentMoleOutline = ring;
    if (auto* dragger = ring->GetComponent<MoleDragger>()) {
        dragger->SetPositionPanel(_positionPanel.Get());
        dragger->SetManager(this);
        dragger->TakeFocus();
    }
}

void MolesManager::DestroyOutline() {
    if (engine::GameObject* ring = _currentMoleOutline.Get()) {
        // Hidden and renamed at once so that nothing hits, draws or finds it before it goes at
        // the frame's end.
        ring->SetActive(false);
        ring->SetName("DestroyedOutline");
        engine::Destroy(ring);
    }
    // Destruction waits for the frame's end, so the handle is cleared now. A new ring can then be
    // made in the same frame without being confused with the old one.
    _currentMoleOutline = nullptr;
}

void MolesManager::EnableTabs(bool pEnabled) {
    for (const engine::Handle<MolesPage>& page : _molePanels) {
        if (MolesPage* live = page.Get()) {
            live->EnableTab(pEnabled);
        }
    }
}

// Moves along one axis only: the mole and the ring each keep their own y. As with SetY and
// SetPosition, the record is unchanged until SaveMolePosition.
void MolesManager::SetX(float pWorldX) {
    if (!_currentMoleObject) return;
    MoveTo([pWorldX](engine::Vector2 pWorld) { return engine::Vector2{pWorldX, pWorld.y}; });
}

void MolesManager::SetY(float pWorldY) {
    if (!_currentMoleObject) return;
    MoveTo([pWorldY](engine::Vector2 pWorld) { return engine::Vector2{pWorld.x, pWorldY}; });
}

void MolesManager::SetPosition(engine::Vector3 pWorld) {
    if (!_currentMoleObject) return;
    MoveTo([pWorld](engine::Vector2) { return pWorld.XY(); });
}

void MolesManager::MoveTo(const std::function<engine::Vector2(engine::Vector2)>& pPlace) {
    // The mole and its ring each take the new place from their own, then both are clamped.
    for (engine::GameObject* object : {_currentMoleObject.Get(), _currentMoleOutline.Get()}) {
        if (object) {
            const engine::Vector2 world = pPlace(DragHandle::WorldPosition(object->Transform()));
            DragHandle::SetWorldPosition(object->Transform(), {world.x, world.y, 0});
        }
    }
    ClampMole();
}

// Limits the local position, not the outline, so part of a large mole may still reach past the
// frame. The same bounds serve the mole and the ring, which assumes that the container and the
// overlay share the frame's origin and scale.
void MolesManager::ClampMole() {
    engine::Log("Clamping mole");
    engine::Log("Frame bottom: " + Number(_frameBottom));
    engine::Log("Frame top: " + Number(_frameTop));
    engine::Log("Frame left: " + Number(_frameLeft));
    engine::Log("Frame right: " + Number(_frameRight));
    auto clamp = [this](engine::RectTransform& pRect) {
        const engine::Vector3 local = pRect.LocalPosition();
        pRect.SetLocalPosition({std::clamp(local.x, _frameLeft, _frameRight), std::clamp(local.y, _frameBottom, _frameTop), 0});
    };
    clamp(_currentMoleObject->Transform());
    if (engine::GameObject* ring = _currentMoleOutline.Get()) {
        clamp(ring->Transform());
    }
}

// Stores the local position, already clamped if it came from a move, although the setters take
// world positions. LoadMoles puts it back as a local position too.
void MolesManager::SaveMolePosition() {
    Mole* record = Current();
    if (!record || !_currentMoleObject) return;
    const engine::Vector3 local = _currentMoleObject->Transform().LocalPosition();
    record->SetPositionX(local.x);
    record->SetPositionY(local.y);
    SaveDoll();
    engine::Log("Mole saved!");
    engine::Log("Mole position X: " + Number(local.x));
    engine::Log("Mole position Y: " + Number(local.y));
}

void MolesManager::SetMoleScale(float pScale) {
    if (!_currentMoleObject) return;
    engine::RectTransform& rect = _currentMoleObject->Transform();
    const engine::Vector3 scale = rect.LocalScale();
    engine::Log("SETTING MOLE SCALE");
    engine::Log("Received scale: " + Number(pScale));
    engine::Log("Previous Scale X: " + Number(scale.x));
    engine::Log("Previous Scale Y: " + Number(scale.y));
    // The smaller side becomes the size asked for; the stretch between the sides is kept.
    const float grow = pScale - std::min(scale.x, scale.y);
    rect.SetLocalScale({scale.x + grow, scale.y + grow, scale.z});
    engine::Log("New scale X: " + Number(scale.x + grow));
    engine::Log("New scale Y: " + Number(scale.y + grow));
}

// Stretches one side and resets the other to pMinScale, so a stretch made earlier along y is lost.
// SetMoleScaleY does the reverse.
void MolesManager::SetMoleScaleX(float pScaleX, float pMinScale) {
    if (!_currentMoleObject) return;
    _currentMoleObject->Transform().SetLocalScale({pScaleX, pMinScale, 1});
}

void MolesManager::SetMoleScaleY(float pScaleY, float pMinScale) {
    if (!_currentMoleObject) return;
    _currentMoleObject->Transform().SetLocalScale({pMinScale, pScaleY, 1});
}

engine::Vector3 MolesManager::CurrentMoleScale() const {
    return _currentMoleObject ? _currentMoleObject->Transform().LocalScale() : engine::Vector3{1, 1, 1};
}

void MolesManager::SaveMoleScale() {
    Mole* record = Current();
    if (!record || !_currentMoleObject) return;
    const engine::Vector3 scale = _currentMoleObject->Transform().LocalScale();
    record->SetScaleX(scale.x);
    record->SetScaleY(scale.y);
    SaveDoll();
}

void MolesManager::SetMoleRotation(float pDegrees) {
    if (!_currentMoleObject) return;
    _currentMoleObject->Transform().SetRotation(pDegrees);
}

// Stores the angle it is given and does not read the object, unlike the position and scale saves.
// The caller must pass the same angle it showed through SetMoleRotation.
void MolesManager::SaveMoleRotation(float pDegrees) {
    Mole* record = Current();
    if (!record) return;
    record->SetRotation(pDegrees);
    SaveDoll();
}

// Changes only the picture's alpha and keeps its colour. Values outside 0 to 255 are clamped: 51
// gives 0.2, and 300 gives 1.
void MolesManager::SetTransparency(int pAlpha) {
    engine::Log("Received transparency: " + std::to_string(pAlpha));
    engine::Image* image = _currentMoleObject ? MoleImage(*_currentMoleObject) : nullptr;
    if (!image) return;
    engine::Color color = image->GetColor();
    color.a = AlphaOfByte(pAlpha);
    image->SetColor(color);
}

void MolesManager::SetMaskTransparency(int pAlpha) {
    engine::Image* dark = _currentMoleObject ? DarkLayer(*_currentMoleObject) : nullptr;
    if (!dark) return;
    engine::Color color = dark->GetColor();
    color.a = AlphaOfByte(pAlpha);
    dark->SetColor(color);
    engine::Log("Set transparency: " + Number(color.a));
}

void MolesManager::ToggleMoleDarkMask(bool pShown) {
    if (engine::GameObject* dark = _currentMoleDarkMask.Get()) {
        dark->SetActive(pShown);
    }
}

// Stores three things at once: the picture's alpha, the dark layer's alpha and whether that layer
// is shown. It is therefore also the save step for SetMaskTransparency and ToggleMoleDarkMask.
void MolesManager::SaveMoleTransparency() {
    Mole* record = Current();
    engine::Image* image = _currentMoleObject ? MoleImage(*_currentMoleObject) : nullptr;
    if (!record || !image) return;
    const float alpha = image->GetColor().a;
    engine::Log("Saving mole transparency: " + Number(alpha));
    engine::Log("After: " + Number(alpha * 255.0f));
    record->SetTransparency(alpha * 255.0f);
    if (engine::Image* dark = DarkLayer(*_currentMoleObject)) {
        record->SetMoleDarkTransparency(dark->GetColor().a * 255.0f);
        record->SetMoleDark(dark->GetGameObject().ActiveSelf());
    }
    SaveDoll();
}

// One shade applies to the whole doll, so each record's type is overwritten, stored ones included.
// Without a host, doll or skin the name is empty and the shade is medium. Nothing is saved here; a
// caller that wants the types kept calls SaveDoll afterwards.
void MolesManager::FixMolesColor() {
    const DollScriptableObject* doll = _host ? _host->CurrentDoll() : nullptr;
    const std::string skin = doll && doll->Skin() ? doll->Skin()->Name() : std::string();
    engine::Log("Current doll skin: " + (skin.empty() ? std::string("none") : skin));
    const Mole::MoleType shade = ShadeOfSkin(skin);
    switch (shade) {
        case Mole::MoleType::Light: engine::Log("Set mole light"); break;
        case Mole::MoleType::Medium: engine::Log("Set mole medium"); break;
        case Mole::MoleType::Dark: engine::Log("Set mole dark"); break;
    }
    // Used as an index, the shade must count light, medium and dark as 0, 1 and 2, the order in
    // which SetMoleSprites fills the array.
    const engine::SpritePtr& sprite = _moleSprites[static_cast<int>(shade)];
    for (size_t i = 0; i < _molesList.size(); ++i) {
        _molesList[i].SetType(shade);
        engine::GameObject* mole = _moleObjectsList[i].Get();
        engine::Image* image = mole ? MoleImage(*mole) : nullptr;
        if (image && sprite) {
            image->SetSprite(sprite);
        }
    }
}

void MolesManager::DeleteMole() {
    if (_currentIndex < 0) {
        engine::LogWarning("No mole is selected; nothing is deleted");
        return;
    }
    const size_t index = static_cast<size_t>(_currentIndex);
    // Fetched before the erase, which removes the handle from the list and moves later moles down
    // by one.
    engine::GameObject* mole = _moleObjectsList[index].Get();
    _molesList.erase(_molesList.begin() + static_cast<std::ptrdiff_t>(index));
    _moleObjectsList.erase(_moleObjectsList.begin() + static_cast<std::ptrdiff_t>(index));
    if (mole) {
        // Hidden at once: the doll shows the deletion in this frame, not the next.
        mole->SetActive(false);
        mole->SetName("DeletedMole");
        engine::Destroy(mole);
    }
    // The old index now names another mole or none, so it is cleared before anything can read it.
    // The ring is still there; SelectMole removes it through Unselect, and the other branch
    // removes it directly.
    _currentIndex = -1;
    _currentMoleObject = nullptr;
    _currentMoleDarkMask = nullptr;
    if (!_moleObjectsList.empty() && _moleObjectsList.front()) {
        SelectMole(0);
    } else {
        DestroyOutline();
        EnableTabs(false);
    }
    // Controllers after the gap still hold their old numbers. Deleting mole 1 of 0, 1, 2 leaves
    // the former mole 2 at index 1, and until this call its taps would report 2.
    GiveIndices();
    if (MolesListPage* list = ListPage()) {
        list->RecreateButtons(static_cast<int>(_molesList.size()));
    }
    GoToDefaultPanel();
    SaveDoll();
}

// Empties the stage and both lists but does not call SaveDoll, so the doll keeps its stored moles.
// LoadMoles relies on this when it clears the stage before filling it again.
void MolesManager::RemoveAllMoles() {
    Unselect();
    for (const engine::Handle<engine::GameObject>& handle : _moleObjectsList) {
        if (engine::GameObject* mole = handle.Get()) {
            mole->SetActive(false);
            mole->SetName("DeletedMole");
            engine::Destroy(mole);
        }
    }
    _moleObjectsList.clear();
    _molesList.clear();
    EnableTabs(false);
    if (MolesListPage* list = ListPage()) {
        list->RecreateButtons(0);
    }
}

void MolesManager::GiveIndices() {
    for (size_t i = 0; i < _moleObjectsList.size(); ++i) {
        engine::GameObject* mole = _moleObjectsList[i].Get();
        if (auto* controller = mole ? mole->GetComponent<MolesController>() : nullptr) {
            controller->SetIndex(static_cast<int>(i));
            mole->SetName("Mole" + std::to_string(i));
        }
    }
}

// pMoles must not be this manager's own list, which is cleared first. The last mole loaded ends up
// current but without a ring, which appears on the next Initialize or SelectMole. Nothing is sent
// back to the doll.
void MolesManager::LoadMoles(const std::vector<Mole>& pMoles) {
    // A doll loaded again replaces the moles of the last one rather than adding to them.
    if (!_molesList.empty()) {
        RemoveAllMoles();
    }
    for (size_t i = 0; i < pMoles.size(); ++i) {
        const Mole& stored = pMoles[i];
        engine::Log("Found mole: " + std::to_string(i));
        engine::Log("CREATE MOLE");
        LogFields(stored, true);
        engine::GameObject* mole = AddMole(stored);
        if (!mole) {
            return;
        }
        engine::RectTransform& rect = mole->Transform();
        rect.SetLocalPosition({stored.PositionX(), stored.PositionY(), 0});
        rect.SetLocalScale({stored.ScaleX(), stored.ScaleY(), 1});
        rect.SetRotation(stored.Rotation());
        if (engine::Image* image = MoleImage(*mole)) {
            // The picture's colour is reset to white, with only the alpha taken from the record.
            // The dark layer below keeps its own colour and changes in alpha alone.
            image->SetColor(engine::Color{1, 1, 1, AlphaOfByte(TruncatedByte(stored.Transparency()))});
        }
        if (engine::Image* dark = DarkLayer(*mole)) {
            dark->GetGameObject().SetActive(stored.MoleDark());
            engine::Color tint = dark->GetColor();
            tint.a = AlphaOfByte(TruncatedByte(stored.MoleDarkTransparency()));
            dark->SetColor(tint);
        }
        FixMolesColor();
        const int index = static_cast<int>(_molesList.size()) - 1;
        if (auto* controller = mole->GetComponent<MolesController>()) {
            controller->SetIndex(index);
            controller->SetManager(this);
        }
        if (MolesListPage* list = ListPage()) {
            list->CreateMoleButton(index);
        }
    }
    engine::Log("Found " + std::to_string(pMoles.size()) + "Moles");
}

// Hands over a copy of the complete list each time, so a single changed mole replaces the doll's
// whole set. Without a host the records stay in the manager only.
void MolesManager::SaveDoll() {
    engine::Log("Saving moles: " + std::to_string(_molesList.size()));
    if (_host) {
        _host->Changes().Set(&DollScriptableObject::SetMoles, std::vector<Mole>(_molesList));
    }
    const DollScriptableObject* doll = _host ? _host->CurrentDoll() : nullptr;
    engine::Log("Moles on doll: " + std::to_string(doll ? doll->Moles().size() : 0));
}

// The old page exits before the new one is initialized, and choosing the open page again runs both
// steps on it. A null page closes the current one and leaves none open.
void MolesManager::OnSelectPanel(MolesPage* pPage) {
    engine::Log("Select panel");
    MolesPage* current = _currentPanel.Get();
    engine::Log("Closing: " + (current ? current->GetGameObject().Name() : std::string("none")));
    engine::Log("Opening: " + (pPage ? pPage->GetGameObject().Name() : std::string("none")));
    if (current) {
        current->Exit();
    }
    // Set before Initialize, so a page that asks for the current panel while opening finds itself.
    _currentPanel = pPage;
    if (pPage) {
        pPage->Initialize();
    }
    // A tab's press took the keyboard focus; the ring takes it back for the arrow keys.
    if (engine::GameObject* ring = _currentMoleOutline.Get()) {
        if (auto* dragger = ring->GetComponent<MoleDragger>()) {
            dragger->TakeFocus();
        }
    }
}

void MolesManager::GoToDefaultPanel() { OnSelectPanel(_defaultPanel.Get()); }
void MolesManager::GoToPositionPanel() { OnSelectPanel(_positionPanel.Get()); }

void MolesManager::GoToBackPanel() {
    MolesPage* current = _currentPanel.Get();
    if (MolesPage* back = current ? current->BackPage() : nullptr) {
        OnSelectPanel(back);
    }
}

void MolesManager::ActivateButton() {
    if (MolesListPage* list = ListPage()) {
        list->ActivateButton();
    }
}

// A destroyed object gives a null entry and is not skipped, so positions still match the records.
// Callers must check each pointer.
std::vector<engine::GameObject*> MolesManager::MoleObjectsList() const {
    std::vector<engine::GameObject*> objects;
    for (const auto& handle : _moleObjectsList) {
        objects.push_back(handle.Get());
    }
    return objects;
}

// The pointer leads into the record vector, so adding, deleting or loading moles invalidates it.
// Fetch it again after such a call.
const Mole* MolesManager::CurrentMole() const {
    return _currentIndex < 0 ? nullptr : &_molesList[static_cast<size_t>(_currentIndex)];
}

Mole* MolesManager::Current() { return _currentIndex < 0 ? nullptr : &_molesList[static_cast<size_t>(_currentIndex)]; }

// MolesListPage does not derive from MolesPage, so the cast goes across to another base of the
// actual page and needs dynamic_cast. It gives null when there is no default page or when that
// page is not a list.
MolesListPage* MolesManager::ListPage() const { return dynamic_cast<MolesListPage*>(_defaultPanel.Get()); }

// Exposes the editor-set references only. The host, the sprites, the template and the selection
// are set by code and are left out.
void MolesManager::VisitProperties(engine::PropertyVisitor& pVisitor) {
    engine::Behaviour::VisitProperties(pVisitor);
    pVisitor.Property("_molesPanel", _molesPanel);
    pVisitor.Property("_defaultPanel", _defaultPanel);
    pVisitor.Property("_positionPanel", _positionPanel);
    pVisitor.Property("_molesContainer", _molesContainer);
    pVisitor.Property("_molesOverlay", _molesOverlay);
    pVisitor.Property("_outlineTemplate", _outlineTemplate);
    pVisitor.Property("_molePanels", _molePanels);
    pVisitor.Property("_frame", _frame);
    pVisitor.Property("_backButton", _backButton);
}

}  // namespace figurio

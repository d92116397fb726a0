#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "data/Mole.h"
#include "editor/PanelHost.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Prefab.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "background_and_moles/MolesPage.h"
#include "picture/ScreenCapture.h"

namespace figurio {

// Keeps the doll's moles twice, as stage objects under the moles container and as `Mole`
// records in the same order, and hands the records to the run-time doll after every stored
// change. At most one mole is current; while the moles editor is open it wears the selection
// ring, and the pages that act on it are reachable only while there is one.
//
//   state     input                         what happens                              next
//   none      CreateMole / LoadMoles        object and record appended, made current  current
//   current   SelectMole(i) (tap, button)   ring moves to mole i                      current
//   current   DeleteMole, moles remain      mole 0 becomes current                    current
//   current   DeleteMole of the last mole   ring gone, tabs disabled                  none
class MolesManager final : public engine::Behaviour {
    FIGURIO_COMPONENT(MolesManager)

public:
    static constexpr float STARTING_SCALE = 0.5f;
    // The art's mole template, which the picture copies too.
    static constexpr std::string_view MOLE_TEMPLATE_PATH = ScreenCapture::MOLE_TEMPLATE_PATH;

    // The shade a skin gives its moles, from the first run of digits in the skin asset's name:
    // below 3 light, above 12 dark, medium otherwise (and for a name without digits).
    static Mole::MoleType ShadeOfSkin(std::string_view pSkinName);

    // Wiring by code: the editor host (the doll and its one change path), the stage's moles
    // container, the three mole pictures, and the mole template (by default the art's).
    void SetHost(PanelHost* pHost) { _host = pHost; }
    void SetMolesContainer(engine::GameObject* pContainer) { _molesContainer = pContainer; }
    void SetMoleSprites(engine::SpritePtr pLight, engine::SpritePtr pMedium, engine::SpritePtr pDark);
    void SetMoleTemplate(const engine::GameObject* pTemplate) { _moleTemplate = pTemplate; }

    void Initialize();
    void SetFrameBounds();
    int CreateMole();
    void Unselect();
    void SelectMole(int pIndex);
    // A mole tapped on the doll: selected only while the moles editor is open, and the list
    // follows, as if its button had been pressed.
    void TapMole(int pIndex);

    // World positions are canvas units of the editor's canvas, as the drag handles give them.
    void SetX(float pWorldX);
    void SetY(float pWorldY);
    void SetPosition(engine::Vector3 pWorld);
    void SaveMolePosition();

    void SetMoleScale(float pScale);
    void SetMoleScaleX(float pScaleX, float pMinScale);
    void SetMoleScaleY(float pScaleY, float pMinScale);
    engine::Vector3 CurrentMoleScale() const;
    void SaveMoleScale();

    void SetMoleRotation(float pDegrees);
    void SaveMoleRotation(float pDegrees);

    void SetTransparency(int pAlpha);
    void SetMaskTransparency(int pAlpha);
    void ToggleMoleDarkMask(bool pShown);
    void SaveMoleTransparency();

    void FixMolesColor();
    void DeleteMole();
    void LoadMoles(const std::vector<Mole>& pMoles);
    void SaveDoll();

    void OnSelectPanel(MolesPage* pPage);
    void GoToDefaultPanel();
    void GoToPositionPanel();
    void GoToBackPanel();
    void ActivateButton();
    void DestroyOutline();

    // Whether the moles editor is on screen (taps on moles select them only then).
    bool Editing() const { return _editing; }
    // The stage overlay (ring, frame and sliders) shows only while editing.
    void SetEditing(bool pEditing);

    const std::vector<Mole>& MolesList() const { return _molesList; }
    std::vector<engine::GameObject*> MoleObjectsList() const;
    int CurrentIndex() const { return _currentIndex; }
    const Mole* CurrentMole() const;
    engine::GameObject* CurrentMoleObject() const { return _currentMoleObject.Get(); }
    engine::GameObject* CurrentMoleOutline() const { return _currentMoleOutline.Get(); }
    engine::GameObject* CurrentMoleDarkMask() const { return _currentMoleDarkMask.Get(); }
    engine::GameObject* MolesContainer() const { return _molesContainer.Get(); }
    MolesPage* CurrentPanel() const { return _currentPanel.Get(); }
    MolesPage* DefaultPanel() const { return _defaultPanel.Get(); }
    MolesPage* PositionPanel() const { return _positionPanel.Get(); }
    float FrameTop() const { return _frameTop; }
    float FrameBottom() const { return _frameBottom; }
    float FrameLeft() const { return _frameLeft; }
    float FrameRight() const { return _frameRight; }

    void VisitProperties(engine::PropertyVisitor& pVisitor) override;

protected:
    void Awake() override;
    void Start() override;

private:
    const engine::GameObject* MoleTemplate();
    // A copy of the template under the container, appended with pRecord; it becomes current.
    engine::GameObject* AddMole(const Mole& pRecord);
    void MakeCurrent(int pIndex);
    void ShowRing();
    void EnableTabs(bool pEnabled);
    void MoveTo(const std::function<engine::Vector2(engine::Vector2)>& pPlace);
    void ClampMole();
    void SaveTransform();
    void GiveIndices();
    void RemoveAllMoles();
    engine::Image* MoleImage(engine::GameObject& pMole) const;
    engine::Image* DarkLayer(engine::GameObject& pMole) const;
    MolesListPage* ListPage() const;
    Mole* Current();

    // Editor-set.
    engine::Handle<engine::GameObject> _molesPanel;
    engine::Handle<MolesPage> _defaultPanel;
    engine::Handle<MolesPage> _positionPanel;
    engine::Handle<engine::GameObject> _molesContainer;
    engine::Handle<engine::GameObject> _molesOverlay;
    engine::Handle<engine::GameObject> _outlineTemplate;
    std::vector<engine::Handle<MolesPage>> _molePanels;
    engine::Handle<engine::RectTransform> _frame;
    engine::Handle<engine::Button> _backButton;

    // Set by code.
    PanelHost* _host = nullptr;
    const engine::GameObject* _moleTemplate = nullptr;
    std::shared_ptr<const engine::Prefab> _moleTemplatePrefab;
    engine::SpritePtr _moleSprites[3];
    std::vector<Mole> _molesList;
    std::vector<engine::Handle<engine::GameObject>> _moleObjectsList;
    int _currentIndex = -1;
    engine::Handle<engine::GameObject> _currentMoleObject;
    engine::Handle<MolesPage> _currentPanel;
    engine::Handle<engine::GameObject> _currentMoleOutline;
    engine::Handle<engine::GameObject> _currentMoleDarkMask;
    float _frameTop = 0;
    float _frameBottom = 0;
    float _frameLeft = 0;
    float _frameRight = 0;
    bool _editing = false;
};

}  // namespace figurio

/*
 * Declares the list button that begins a new doll from a template instead of a saved one. The
 * templates are shared with whoever supplies them, while the scene objects it works with are held
 * through handles. The click path needs the list manager, and the LoadDoll path needs
 * _scriptableDoll.
 */
#pragma once

#include <memory>

#include "data/DollScriptableObject.h"
#include "engine/core/Handle.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "shell/home/DollAvatarButton.h"

namespace figurio {

class DollListManager;
class DollListPopulator;

// The first button of the list: it starts a new doll, through the gender window (DoAction) or
// straight from its own template (LoadDoll).
class DollAvatarButtonNew final : public DollAvatarButton {
    FIGURIO_COMPONENT(DollAvatarButtonNew)

public:
    const std::shared_ptr<DollScriptableObject>& ScriptableDoll() const { return _scriptableDoll; }
    void SetScriptableDoll(std::shared_ptr<DollScriptableObject> pDoll) { _scriptableDoll = std::move(pDoll); }
    void SetDefaultDolls(std::shared_ptr<DollScriptableObject> pFemale, std::shared_ptr<DollScriptableObject> pMale);
    const std::shared_ptr<DollScriptableObject>& DefaultDollFemale() const { return _defaultDollFemale; }
    const std::shared_ptr<DollScriptableObject>& DefaultDollMale() const { return _defaultDollMale; }
    engine::Image* PlusIcon() const { return _plusIcon.Get(); }

    // Opens the gender window.
    void DoAction();
    // Replaces _doll with a fresh conversion of the template on each call, so a doll given through
    // SetDoll is overwritten when the conversion succeeds.
    void LoadDoll() override;

    void VisitProperties(engine::PropertyVisitor& pVisitor) override;

protected:
    void Awake() override;
    void Start() override;

private:
    // The template LoadDoll converts; the two defaults below are not consulted there.
    std::shared_ptr<DollScriptableObject> _scriptableDoll;
    std::shared_ptr<DollScriptableObject> _defaultDollFemale;
    std::shared_ptr<DollScriptableObject> _defaultDollMale;
    engine::Handle<engine::Image> _plusIcon;
    engine::SpritePtr _plusIconSelectedSprite;
    engine::Handle<DollListPopulator> _listPopulator;
    // Filled in Start, so it is empty before then; DoAction copes with that by searching the scene
    // itself.
    engine::Handle<DollListManager> _listManager;
};

}  // namespace figurio

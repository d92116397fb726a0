#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"

namespace figurio {

// Loads a scene through the loading view when its button is clicked or, when `_backKey` is
// set, when the back key goes down. The placeholder screens use it to move between scenes.
class SceneLink final : public engine::Behaviour {
    FIGURIO_COMPONENT(SceneLink)

public:
    const std::string& SceneName() const { return _sceneName; }
    void SetSceneName(std::string pSceneName) { _sceneName = std::move(pSceneName); }
    bool BackKey() const { return _backKey; }
    void SetBackKey(bool pBackKey) { _backKey = pBackKey; }

    // Loads the scene, once: a second request while the first is under way is ignored.
    void Follow();

    void VisitProperties(engine::PropertyVisitor& pVisitor) override;

protected:
    void Awake() override;
    void Update() override;

private:
    std::string _sceneName;
    engine::Handle<engine::Button> _button;
    bool _backKey = false;
    bool _followed = false;
};

}  // namespace figurio

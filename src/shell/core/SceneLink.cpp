/*
 * Turns a button click or the back key into one scene change through the loading view. Both inputs
 * end in Follow, which lets only the first request through.
 */
#include "shell/core/SceneLink.h"

#include "engine/core/PropertyVisitor.h"
#include "engine/ui/Button.h"
#include "engine/ui/Input.h"
#include "shell/core/LoadingController.h"

namespace figurio {

void SceneLink::Awake() {
    if (engine::Button* button = _button.Get()) {
        button->OnClick().AddListener([this] { Follow(); });
    }
}

void SceneLink::Update() {
    if (_backKey && engine::Input::BackKeyDown()) {
        Follow();
    }
}

void SceneLink::Follow() {
    // An empty scene name returns before the flag is set, so the link still works once a name has
    // been given.
    if (_followed || _sceneName.empty()) {
        return;
    }
    _followed = true;
    if (LoadingController* loading = LoadingController::Instance()) {
        loading->LoadScene(_sceneName);
    }
}

void SceneLink::VisitProperties(engine::PropertyVisitor& pVisitor) {
    Behaviour::VisitProperties(pVisitor);
    pVisitor.Property("_sceneName", _sceneName);
    pVisitor.Property("_button", _button);
    pVisitor.Property("_backKey", _backKey);
}

}  // namespace figurio

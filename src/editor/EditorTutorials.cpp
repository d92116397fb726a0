/*
 * Shows and hides the two tutorial screens and remembers in the preference store that they were
 * opened. ReadFlags has to run before the Done flags reflect earlier visits. The full tutorial
 * also owns a routine that swaps two hint pictures until EndFullTutorial stops it, while the
 * colour tutorial only toggles its screen.
 */
#include "editor/EditorTutorials.h"

#include "engine/resources/PreferenceStore.h"

namespace figurio {
namespace {
bool Shown(const engine::Handle<engine::GameObject>& pObject) {
    const engine::GameObject* object = pObject.Get();
    // An unbound screen, or one under an inactive parent, counts as not shown.
    return object && object->ActiveInHierarchy();
}
}  // namespace

void EditorTutorials::Bind(const Binding& pBinding) {
    _fullTutorialScreen = pBinding.fullTutorialScreen;
    _colorTutorialScreen = pBinding.colorTutorialScreen;
    _swipeTutorialImage = pBinding.swipeTutorialImage;
    _swipeTutorialSprite1 = pBinding.swipeTutorialSprite1;
    _swipeTutorialSprite2 = pBinding.swipeTutorialSprite2;
}

void EditorTutorials::ReadFlags() {
    engine::PreferenceStore& preferences = engine::PreferenceStore::Shared();
    // Any stored text other than exactly "true" counts as not seen.
    _doneFullTutorial = preferences.GetString(DONE_FULL_TUTORIAL_KEY) == "true";
    _doneColorTutorial = preferences.GetString(DONE_COLOR_TUTORIAL_KEY) == "true";
}

void EditorTutorials::OpenFullTutorial(engine::Component& pOwner) {
    engine::SetActive(_fullTutorialScreen, true);
    // Opening again while the hint still runs would otherwise leave two routines swapping the same
    // picture.
    pOwner.StopRoutine(_fullTutorialCoroutine);
    _fullTutorialCoroutine = pOwner.StartRoutine(FullTutorialCoroutine());
    _doneFullTutorial = true;
    engine::PreferenceStore::Shared().SetString(DONE_FULL_TUTORIAL_KEY, "true");
}

void EditorTutorials::ShowSwipe(const engine::SpritePtr& pSprite) {
    if (engine::Image* image = _swipeTutorialImage.Get()) {
        image->SetSprite(pSprite);
    }
}

engine::Routine EditorTutorials::FullTutorialCoroutine() {
    _doingFullTutorial = true;
    // The flag is read once per round of two seconds, so clearing it alone could let one more
    // picture change through.
    while (_doingFullTutorial) {
        ShowSwipe(_swipeTutorialSprite1);
        co_await engine::Seconds{1.0f};
        ShowSwipe(_swipeTutorialSprite2);
        co_await engine::Seconds{1.0f};
    }
    co_await engine::NextFrame{};
}

void EditorTutorials::EndFullTutorial(engine::Component& pOwner) {
    // Stopping the routine ends it in the middle of a wait, without the rest of the round.
    _doingFullTutorial = false;
    engine::SetActive(_fullTutorialScreen, false);
    pOwner.StopRoutine(_fullTutorialCoroutine);
    _fullTutorialCoroutine = {};
}

void EditorTutorials::OpenColorTutorial() {
    engine::SetActive(_colorTutorialScreen, true);
    _doneColorTutorial = true;
    engine::PreferenceStore::Shared().SetString(DONE_COLOR_TUTORIAL_KEY, "true");
}

void EditorTutorials::EndColorTutorial() { engine::SetActive(_colorTutorialScreen, false); }

bool EditorTutorials::CloseShown(engine::Component& pOwner) {
    // The colour tutorial opens over the full one, so it is closed first.
    if (Shown(_colorTutorialScreen)) {
        EndColorTutorial();
        return true;
    }
    if (Shown(_fullTutorialScreen)) {
        EndFullTutorial(pOwner);
        return true;
    }
    return false;
}

bool EditorTutorials::Showing() const { return Shown(_fullTutorialScreen) || Shown(_colorTutorialScreen); }

}  // namespace figurio

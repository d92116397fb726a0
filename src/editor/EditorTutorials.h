#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

namespace figurio {

// The editor's two tutorials: the full one on the first visit, with its animated swipe hint,
// and the colour one the first time a colour button appears. Each counts as seen as soon as it
// opens, in this visit and later ones.
class EditorTutorials {
public:
    static constexpr std::string_view DONE_FULL_TUTORIAL_KEY = "DoneFullTutorial";
    static constexpr std::string_view DONE_COLOR_TUTORIAL_KEY = "DoneColorTutorial";

    struct Binding {
        engine::GameObject* fullTutorialScreen = nullptr;
        engine::GameObject* colorTutorialScreen = nullptr;
        engine::Image* swipeTutorialImage = nullptr;
        engine::SpritePtr swipeTutorialSprite1, swipeTutorialSprite2;
    };
    void Bind(const Binding& pBinding);

    // The flags from the preference store.
    void ReadFlags();
    // pOwner runs the swipe animation.
    void OpenFullTutorial(engine::Component& pOwner);
    void EndFullTutorial(engine::Component& pOwner);
    void OpenColorTutorial();
    void EndColorTutorial();

    bool DoneFullTutorial() const { return _doneFullTutorial; }
    bool DoneColorTutorial() const { return _doneColorTutorial; }
    void SetDoneColorTutorial(bool pValue) { _doneColorTutorial = pValue; }
    // Whether a tutorial screen covers the editor.
    bool Showing() const;
    // Closes the tutorial on top, as its button does; false when none is shown.
    bool CloseShown(engine::Component& pOwner);

private:
    engine::Routine FullTutorialCoroutine();
    void ShowSwipe(const engine::SpritePtr& pSprite);

    engine::Handle<engine::GameObject> _fullTutorialScreen;
    engine::Handle<engine::GameObject> _colorTutorialScreen;
    engine::Handle<engine::Image> _swipeTutorialImage;
    engine::SpritePtr _swipeTutorialSprite1;
    engine::SpritePtr _swipeTutorialSprite2;
    bool _doneFullTutorial = false;
    bool _doneColorTutorial = false;
    bool _doingFullTutorial = false;
    engine::RoutineHandle _fullTutorialCoroutine;
};

}  // namespace figurio

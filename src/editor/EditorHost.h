#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "data/Doll.h"

namespace figurio {

// What the editor needs from the rest of the app, in one place: the doll chosen on the list
// screen, the scene change, the tall-screen flag, the doll picture renderer and the end of the
// custom background's gestures. The app's scene builder fills what is unset with the app's own
// services; tests and the headless commands set their own.
struct EditorHost {
    // The record handed over (the app manager's selected doll); none loads the default doll.
    std::function<std::optional<Doll>()> selectedDoll;
    // Loads a scene by name (through the loading view).
    std::function<void(std::string_view pSceneName)> loadScene;
    // Whether the screen is taller than twice its width (the app manager's flag); unset, the
    // screen's own ratio decides.
    std::function<bool()> tallScreen;
    // Starts rendering the doll picture and later calls the manager's SetDollScreenshot with
    // the written file's path; unset, the scene's picture renderer does.
    std::function<void(const std::string& pId, int pOutfitOrder, bool pPlacingGlassesBehindStill)> takeScreenshot;
    // Ends the custom background's gestures before the scene is left.
    std::function<void()> endGestures;

    static EditorHost& Current();
};

}  // namespace figurio

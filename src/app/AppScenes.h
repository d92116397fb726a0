#pragma once

#include <string_view>

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace figurio {

// The app's scenes, registered by name in one place. The start-up scene shows the splash and
// holds the app-wide manager; "Intro" follows it; "DollList" is the home screen and
// "DollEdit" the editor.
class AppScenes {
public:
    static constexpr std::string_view START_SCENE = "Startup";
    static constexpr std::string_view INTRO_SCENE = "Intro";
    static constexpr std::string_view LIST_SCENE = "DollList";
    static constexpr std::string_view EDIT_SCENE = "DollEdit";

    // Registers every scene builder and the component types that scene files name.
    static void RegisterAll();

    // The event system that turns input into UI events, kept across scene loads.
    static engine::GameObject* CreateEventSystem();

    static void BuildStartupScene(engine::Scene& pScene);
    static void BuildIntroScene(engine::Scene& pScene);
    // The home screen, with the feature download joined to its buttons.
    static void BuildListScene(engine::Scene& pScene);

    // A copy of the prefab at pPath as a root of the scene being built; none (and an error
    // line) when the prefab cannot be loaded.
    static engine::GameObject* PlacePrefab(std::string_view pPath);
};

}  // namespace figurio

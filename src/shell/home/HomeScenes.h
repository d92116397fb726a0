#pragma once

namespace engine {
class Scene;
}

namespace figurio {

// The home screen as a scene: the list, its windows and its widgets from the prefab
// "Prefabs/Home/DollList", bound to the template dolls and the app's settings.
class HomeScenes {
public:
    static constexpr const char* LIST_PREFAB = "Prefabs/Home/DollList";
    static constexpr const char* FEMALE_TEMPLATE = "Dolls/Templates/female_template";
    static constexpr const char* MALE_TEMPLATE = "Dolls/Templates/male_template";
    static constexpr const char* FEMALE_DEFAULT = "Dolls/Defaults/female_default";
    static constexpr const char* MALE_DEFAULT = "Dolls/Defaults/male_default";

    // Registers the component types the home prefabs name.
    static void RegisterTypes();
    static void BuildDollList(engine::Scene& pScene);
};

}  // namespace figurio

#pragma once

#include <string_view>

#include "engine/core/Result.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace figurio {

// Builds the editor scene "DollEdit" from its content: the editor screen and the popups
// (prefabs under Prefabs/Editor), the doll stage (an instance of Prefabs/DollStage), the
// manager and the panels, with every scene-set field bound by object path.
class EditorScene {
public:
    static constexpr std::string_view SCREEN_PREFAB = "Prefabs/Editor/EditorScreen";
    static constexpr std::string_view POPUPS_PREFAB = "Prefabs/Editor/EditorPopups";
    static constexpr std::string_view STAGE_PREFAB = "Prefabs/DollStage";
    static constexpr std::string_view BUTTON_PREFAB = "Prefabs/Editor/FeatureButton";
    static constexpr std::string_view MOUTH_BUTTON_PREFAB = "Prefabs/Editor/MouthButton";
    static constexpr std::string_view DUAL_SWATCH_PREFAB = "Prefabs/Editor/DualSwatch";
    static constexpr std::string_view DEFAULT_FEMALE_DOLL = "Dolls/Defaults/female_default";
    static constexpr std::string_view DEFAULT_MALE_DOLL = "Dolls/Defaults/male_default";

    // The scene builder registered for "DollEdit"; a content fault is logged with its path.
    static void BuildScene(engine::Scene& pScene);
    static engine::Status Build();
};

}  // namespace figurio

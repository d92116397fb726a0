#pragma once

#include <string>

namespace engine {

class GameObject;

// The engine's global state taken as a whole: written out as text, or emptied.
class EngineState {
public:
    // Every loaded scene, one object a line, indented two spaces a level:
    //   Scene Untitled
    //     Canvas [Canvas, Image]
    //       Panel (inactive) [Image (disabled)]
    // The RectTransform every object has is not listed.
    static std::string DumpTree();
    static std::string DumpTree(const GameObject& pRoot);

    // Empties the engine: every scene's objects, routines, pending starts and destructions,
    // scene builders, time, and the background work still to be delivered.
    static void Reset();
};

}  // namespace engine

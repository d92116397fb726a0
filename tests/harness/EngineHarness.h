#pragma once

#include <string>

#include "engine/core/EngineState.h"
#include "engine/core/HeadlessRunner.h"

namespace engine {

class GameObject;

// The headless runner as tests use it, with the engine-wide dump and reset beside it, so that
// a test reads as one harness: run frames, look at the object tree, start over.
class EngineHarness : public HeadlessRunner {
public:
    static std::string DumpTree() { return EngineState::DumpTree(); }
    static std::string DumpTree(const GameObject& pRoot) { return EngineState::DumpTree(pRoot); }
    static void ResetEngine() { EngineState::Reset(); }
};

}  // namespace engine

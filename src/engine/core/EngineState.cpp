/*
 * Empties the engine's global state by resetting each subsystem in turn, and writes the object
 * tree out as text through a recursive walk that adds one level of indent per generation.
 */
#include "engine/core/EngineState.h"

#include "engine/core/BackgroundTasks.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/LifecycleAccess.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

void DumpObject(const GameObject& pObject, int pDepth, std::string& pOut) {
    pOut.append(static_cast<size_t>(pDepth) * 2, ' ');
    pOut += pObject.Name();
    if (!pObject.ActiveSelf()) {
        pOut += " (inactive)";
    }
    const auto components = pObject.GetComponents();
    // The first component is left out of the list as the RectTransform, so an object with nothing
    // else gets no brackets at all.
    if (components.size() > 1) {
        pOut += " [";
        for (size_t i = 1; i < components.size(); ++i) {
            if (i > 1) {
                pOut += ", ";
            }
            pOut += components[i]->TypeName();
            if (!components[i]->EnabledSelf()) {
                pOut += " (disabled)";
            }
        }
        pOut += "]";
    }
    pOut += '\n';
    for (size_t i = 0; i < pObject.ChildCount(); ++i) {
        DumpObject(*pObject.GetChild(i), pDepth + 1, pOut);
    }
}

}  // namespace

void EngineState::Reset() {
    // Work of the last run must not feed the next one.
    BackgroundTasks::Shared().Cancel();
    RoutineScheduler::Reset();
    SceneManager::Reset();
    // Comes after the scene reset, so that destructions still pending at that point are carried
    // out here and not left for the next run's first frame.
    FlushPendingDestroys();
    LifecycleAccess::ForgetPendingStarts();
    Time::Reset();
}

std::string EngineState::DumpTree(const GameObject& pRoot) {
    std::string out;
    DumpObject(pRoot, 0, out);
    return out;
}

std::string EngineState::DumpTree() {
    std::string out;
    for (Scene* scene : SceneManager::LoadedScenes()) {
        // The persistent scene gets a heading only when it holds something, so an unused one does
        // not show in the text.
        if (scene == &SceneManager::PersistentScene() && scene->RootCount() == 0) {
            continue;
        }
        out += "Scene " + scene->Name() + '\n';
        for (GameObject* root : scene->Roots()) {
            // Roots start at depth 1, two spaces in, to stand under their scene's line; the dump
            // of a single object starts at depth 0.
            DumpObject(*root, 1, out);
        }
    }
    return out;
}

}  // namespace engine

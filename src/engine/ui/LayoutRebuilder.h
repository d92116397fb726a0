#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class LayoutGroup;
class RectTransform;

// Runs the frame's one layout pass. Rather than every setter of every element reaching up to
// its layout group, the pass runs when anything that can move a layout changed since the last
// pass (the change counter moved) or a group asked for it; groups run parents first.
// Placing children through compare-first setters leaves the counter alone when nothing moved,
// so an idle frame lays out nothing.
class LayoutRebuilder {
public:
    static void Register(LayoutGroup& pGroup);
    static void Unregister(LayoutGroup& pGroup);
    static void MarkLayoutForRebuild();

    // The layout pass of the frame (the UI system's layout phase).
    static void RunPendingLayouts();
    // Lays out every layout group in the subtree of pRoot now, parents first.
    static void ForceRebuildLayoutImmediate(RectTransform& pRoot);

    // Passes that ran (each lays out every enabled group), for tests of the pending flag.
    static uint64_t PassCount() { return _passCount; }
    static void ForgetPending();

private:
    static inline uint64_t _lastVersion = 0;
    static inline bool _pending = false;
    static inline uint64_t _passCount = 0;
};

}  // namespace engine

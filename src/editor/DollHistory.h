#pragma once

#include <cstddef>
#include <vector>

#include "data/DollScriptableObject.h"

namespace figurio {

// The steps of one visit to the editor, as snapshots of the doll: the first is the doll as it
// was opened, each later one the doll after a committed edit. A step back or forward hands
// the snapshot to draw; an edit after stepping back drops the steps that were ahead.
//
// A snapshot holds every field of the doll's field table, so whatever a panel changes through
// the table is covered without the history knowing the panel.
class DollHistory {
public:
    // Forgets every step; pDoll is the first.
    void Start(const DollScriptableObject& pDoll);
    // Adds pDoll as a step when it differs from the doll of the current step; true then.
    bool Record(const DollScriptableObject& pDoll);

    bool CanUndo() const { return _current > 0; }
    bool CanRedo() const { return _current + 1 < _steps.size(); }
    // The snapshot one step back (or forward), which becomes the current step; none at an end.
    const DollScriptableObject* Undo();
    const DollScriptableObject* Redo();
    // The snapshot of the current step; none before Start.
    const DollScriptableObject* Current() const;
    size_t StepCount() const { return _steps.size(); }
    // The current step's place, the first step being 0.
    size_t StepIndex() const { return _current; }

    // Whether two dolls look the same: the same value in every field of the table (a feature
    // slot by the asset it holds) but the id, the name and the picture, which say which saved
    // doll it is and are no step.
    static bool Same(const DollScriptableObject& pA, const DollScriptableObject& pB);
    // Copies every field of the table but the id, the name and the picture from pFrom into pTo.
    static void CopyFields(const DollScriptableObject& pFrom, DollScriptableObject& pTo);

private:
    std::vector<DollScriptableObject> _steps;
    size_t _current = 0;
};

}  // namespace figurio

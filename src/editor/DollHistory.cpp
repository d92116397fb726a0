/*
 * Keeps whole copies of a doll in a vector and moves an index over them, so a step back or forward
 * copies nothing. Record asks Same whether an edit is worth a step, and Same and CopyFields walk
 * the same field table past the identity fields. The pointers handed out lead into the vector, so
 * a later Start or Record can leave them dangling.
 */
#include "editor/DollHistory.h"

#include "data/Doll.h"
#include "data/DollFieldList.h"

namespace figurio {
namespace {

// The doll's id, name and picture say which saved doll it is, not how it looks: saving sets
// them, and a step back must not turn a saved doll into a new one.
template <class F>
bool IsIdentity(const F& pField) {
    return pField.recordName == "_id" || pField.recordName == "_dollName" || pField.recordName == "_picture";
}

}  // namespace

void DollHistory::Start(const DollScriptableObject& pDoll) {
    _steps.clear();
    _steps.push_back(pDoll);
    _current = 0;
}

bool DollHistory::Record(const DollScriptableObject& pDoll) {
    if (_steps.empty()) {
        Start(pDoll);
        return false;
    }
    if (Same(_steps[_current], pDoll)) {
        return false;
    }
    // With steps 0 to 4 and step 2 current, this erases 3 and 4 and the new doll becomes step 3.
    // At the last step the range is empty.
    _steps.erase(_steps.begin() + static_cast<std::ptrdiff_t>(_current) + 1, _steps.end());
    _steps.push_back(pDoll);
    _current = _steps.size() - 1;
    return true;
}

const DollScriptableObject* DollHistory::Undo() {
    if (!CanUndo()) {
        return nullptr;
    }
    --_current;
    return &_steps[_current];
}

const DollScriptableObject* DollHistory::Redo() {
    if (!CanRedo()) {
        return nullptr;
    }
    ++_current;
    return &_steps[_current];
}

const DollScriptableObject* DollHistory::Current() const { return _steps.empty() ? nullptr : &_steps[_current]; }

bool DollHistory::Same(const DollScriptableObject& pA, const DollScriptableObject& pB) {
    bool same = true;
    DollFields::ForEach([&](const auto& pField) {
        if (IsIdentity(pField)) {
            return;
        }
        // Once a field differs, the && skips the comparisons that remain, though the walk goes on.
        if constexpr (DollFields::IsFeature<decltype(pField)>) {
            same = same && pField.Of(pA).Base() == pField.Of(pB).Base();
        } else {
            same = same && pField.Of(pA) == pField.Of(pB);
        }
    });
    return same;
}

void DollHistory::CopyFields(const DollScriptableObject& pFrom, DollScriptableObject& pTo) {
    DollFields::ForEach([&](const auto& pField) {
        if (!IsIdentity(pField)) {
            pField.Of(pTo) = pField.Of(pFrom);
        }
    });
}

}  // namespace figurio

#pragma once

#include <utility>

#include "data/DollScriptableObject.h"
#include "engine/ui/UiEvent.h"

namespace figurio {

// Every change the editor makes to its run-time doll passes through here, and each raises
// Changed once, so what has to follow a change (the dirty flag, undo, randomise) listens in one
// place instead of in every panel.
class DollChanges {
public:
    explicit DollChanges(DollScriptableObject* pDoll = nullptr) : _doll(pDoll) {}

    void SetDoll(DollScriptableObject* pDoll) { _doll = pDoll; }
    DollScriptableObject* Doll() const { return _doll; }

    // Sets one value of the doll through its setter: Set(&DollScriptableObject::SetSkin, skin).
    template <class Value, class Given>
    void Set(void (DollScriptableObject::*pSetter)(Value), Given&& pValue) {
        if (_doll == nullptr) {
            return;
        }
        (_doll->*pSetter)(std::forward<Given>(pValue));
        _changed.Invoke();
    }

    engine::UiEvent<>& Changed() { return _changed; }

private:
    DollScriptableObject* _doll;
    engine::UiEvent<> _changed;
};

}  // namespace figurio

/*
 * Fills the pool at start with inactive copies of the prefab, created under this object; without a
 * prefab, or with an amount of zero or less, the pool stays empty.
 */
#include "editor/ButtonPool.h"

#include "engine/core/PropertyVisitor.h"

namespace figurio {

void ButtonPool::Start() {
    engine::GameObject* prefab = _buttonPrefab.Get();
    if (!prefab) {
        return;
    }
    for (int i = 0; i < _poolAmount; ++i) {
        engine::GameObject* copy = engine::Instantiate(*prefab, &GetGameObject());
        copy->SetActive(false);
        _buttons.emplace_back(copy);
    }
}

void ButtonPool::VisitProperties(engine::PropertyVisitor& pVisitor) {
    engine::Behaviour::VisitProperties(pVisitor);
    pVisitor.Property("_buttonPrefab", _buttonPrefab);
    pVisitor.Property("_poolAmount", _poolAmount);
}

}  // namespace figurio

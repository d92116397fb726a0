#include "background_and_moles/DragHandle.h"

#include <cfenv>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Input.h"
#include "engine/ui/PointerEventData.h"

namespace figurio {

using engine::Vector2;
using engine::Vector3;

void DragHandle::OnInitializePotentialDrag(engine::PointerEventData& pEvent) {
    // A slider answers at once; the dead zone is for telling taps from swipes, and a handle
    // has no tap of its own.
    pEvent.useDragThreshold = false;
}

void DragHandle::OnBeginDrag(engine::PointerEventData&) {}

void DragHandle::OnDrag(engine::PointerEventData&) { DragTo(PointerWorldPosition()); }

void DragHandle::OnEndDrag(engine::PointerEventData&) { Release(); }

void DragHandle::OnScroll(engine::PointerEventData& pEvent) {
    const Vector2 notches = pEvent.scrollDelta;
    if (notches.x != 0) {
        Nudge({notches.x > 0 ? 1.0f : -1.0f, 0});
    }
    if (notches.y != 0) {
        // Away from the user raises the value: a horizontal track reads the step's x, a
        // vertical one its y, so the notch steps along both.
        const float sign = notches.y > 0 ? 1.0f : -1.0f;
        Nudge({sign, sign});
    }
    pEvent.used = true;
}

void DragHandle::OnKeyDown(const engine::KeyEventData& pEvent) {
    switch (pEvent.key) {
    case engine::Key::Left:
        Nudge({-1, 0});
        break;
    case engine::Key::Right:
        Nudge({1, 0});
        break;
    case engine::Key::Up:
        Nudge({0, 1});
        break;
    case engine::Key::Down:
        Nudge({0, -1});
        break;
    default:
        break;
    }
}

void DragHandle::Nudge(Vector2 pDirection) {
    DragTo(NudgedPointer(pDirection));
    Release();
}

Vector2 DragHandle::NudgedPointer(Vector2 pDirection) const {
    const engine::RectTransform* track = Track();
    const Vector2 span = track ? track->GetRect().Size() : Vector2{};
    const Vector2 step{pDirection.x * span.x / NUDGES_PER_TRACK, pDirection.y * span.y / NUDGES_PER_TRACK};
    // The track's own scale turns its units into world units.
    const Vector2 worldStep = track ? track->CanvasMatrix().Apply(step) - track->CanvasMatrix().Apply({}) : step;
    return WorldPosition(Transform()) + worldStep;
}

engine::RectTransform* DragHandle::Track() const {
    engine::GameObject* parent = GetGameObject().Parent();
    return parent ? &parent->Transform() : nullptr;
}

Vector2 DragHandle::PointerWorldPosition() const {
    const Vector2 screen =
        engine::Input::TouchCount() > 0 ? engine::Input::GetTouch(0).position : engine::Input::MousePosition();
    const engine::Canvas* canvas = GetGameObject().Root().GetComponent<engine::Canvas>();
    return canvas ? canvas->ScreenToCanvas(screen) : screen;
}

Vector2 DragHandle::WorldPosition(const engine::RectTransform& pTransform) {
    return pTransform.CanvasMatrix().Apply({});
}

void DragHandle::SetWorldPosition(engine::RectTransform& pTransform, Vector3 pWorld) {
    engine::GameObject* parent = pTransform.GetGameObject().Parent();
    const Vector2 local =
        parent ? parent->Transform().CanvasMatrix().Inverse().Apply({pWorld.x, pWorld.y}) : Vector2{pWorld.x, pWorld.y};
    pTransform.SetLocalPosition({local.x, local.y, pWorld.z});
}

float DragHandle::Normalised(float pValue, float pMin, float pMax) {
    return (1.0f / (pMax - pMin)) * (pValue - pMin);
}

int DragHandle::Nearest(float pValue) {
    // nearbyint rounds in the current mode, which is to nearest with halves to even unless
    // someone changed it; make sure of it.
    const int mode = std::fegetround();
    if (mode != FE_TONEAREST) {
        std::fesetround(FE_TONEAREST);
    }
    const int result = static_cast<int>(std::nearbyint(pValue));
    if (mode != FE_TONEAREST) {
        std::fesetround(mode);
    }
    return result;
}

}  // namespace figurio

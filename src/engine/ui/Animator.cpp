/*
 * Eases an object's local scale through tweens chosen by trigger name. SetTrigger queues the name,
 * and the next Update copies the newest one's tween into _current, empties the queue and restarts
 * the clock. The updates after that move the scale from _start until t reaches 1.
 */
#include "engine/ui/Animator.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/DesktopSettings.h"

namespace engine {
namespace {

// Smooth start and end.
float Ease(float pT) { return pT * pT * (3 - 2 * pT); }

Vector3 Mix(Vector3 pA, Vector3 pB, float pT) {
    return {Lerp(pA.x, pB.x, pT), Lerp(pA.y, pB.y, pT), Lerp(pA.z, pB.z, pT)};
}

}  // namespace

Animator::Animator() {
    _tweens.push_back({std::string(CLICK_TRIGGER), 0.12f, {1.1f, 1.1f, 1}, true});
    _tweens.push_back({std::string(DEFAULT_TRIGGER), 0.06f, {1, 1, 1}, false});
}

void Animator::SetTween(Tween pTween) {
    for (Tween& tween : _tweens) {
        if (tween.trigger == pTween.trigger) {
            tween = std::move(pTween);
            return;
        }
    }
    _tweens.push_back(std::move(pTween));
}

const Animator::Tween* Animator::Find(std::string_view pTrigger) const {
    for (const Tween& tween : _tweens) {
        if (tween.trigger == pTrigger) {
            return &tween;
        }
    }
    return nullptr;
}

void Animator::SetTrigger(std::string_view pTrigger) {
    if (!Find(pTrigger)) {
        LogWarning("Animator on " + GetGameObject().Name() + " has no tween for trigger " + std::string(pTrigger));
        return;
    }
    // A name already queued keeps its place: setting A, B, A leaves B last, so B plays.
    if (std::find(_pending.begin(), _pending.end(), pTrigger) == _pending.end()) {
        _pending.emplace_back(pTrigger);
    }
}

void Animator::ResetTrigger(std::string_view pTrigger) { std::erase(_pending, pTrigger); }

void Animator::Update() {
    // Find cannot give null here, because SetTrigger queues only names with a tween and SetTween
    // never removes one.
    if (!_pending.empty()) {
        // The last trigger set wins; the ones before it would be cut off at once anyway.
        _current = *Find(_pending.back());
        _pending.clear();
        // A pulse starts from scale 1 whatever the current scale, so a click in the middle of a
        // pulse cannot leave the object enlarged.
        _start = _current.pingPong ? Vector3{1, 1, 1} : Transform().LocalScale();
        _elapsed = 0;
        _playing = true;
        return;
    }
    if (!_playing) {
        return;
    }
    _elapsed += Time::DeltaTime();
    // Less motion: the tween ends where it would end, with nothing in between.
    const bool still = DesktopSettings::Applied().reducedMotion;
    // A duration of zero jumps to the end instead of dividing by it.
    const float t = _current.duration > 0 && !still ? std::min(1.0f, _elapsed / _current.duration) : 1.0f;
    // For the default click, 0.03 s of 0.12 s gives t 0.25, along 0.5 and scale 1.05; at t 1 along
    // is 0 again, which is the start scale.
    const float along = _current.pingPong ? (t < 0.5f ? t * 2 : (1 - t) * 2) : t;
    Transform().SetLocalScale(Mix(_start, _current.target, Ease(along)));
    if (t >= 1) {
        _playing = false;
    }
}

}  // namespace engine

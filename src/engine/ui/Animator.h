#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

// Plays short tweens of its object's scale when a named trigger is set, as the app's buttons
// pulse on a click. A trigger stays set until the next update takes it; a new tween starts
// from wherever the last one left the object.
//
//   state    input                       what happens                       next
//   resting  trigger with a tween        scale eases towards the target     playing
//   playing  each update                 eases on; a ping-pong tween goes   playing, resting
//                                        to the target and back             at the end
//   any      trigger without a tween     a warning, nothing moves           unchanged
class Animator final : public Behaviour {
    FIGURIO_COMPONENT(Animator)

public:
    static constexpr std::string_view CLICK_TRIGGER = "ClickTrigger";
    static constexpr std::string_view DEFAULT_TRIGGER = "DefaultTrigger";

    struct Tween {
        std::string trigger;
        float duration = 0.12f;
        Vector3 target{1, 1, 1};
        // There and back again (a pulse), rather than staying at the target.
        bool pingPong = false;
    };

    Animator();

    // Replaces the tween of the same trigger. By default a click pulses to 1.1 and back in
    // 0.12 s, and the default trigger eases back to scale 1 in 0.06 s.
    void SetTween(Tween pTween);
    void SetTrigger(std::string_view pTrigger);
    void ResetTrigger(std::string_view pTrigger);
    bool IsPlaying() const { return _playing; }
    const std::string& PlayingTrigger() const { return _current.trigger; }

protected:
    void Update() override;

private:
    const Tween* Find(std::string_view pTrigger) const;

    std::vector<Tween> _tweens;
    std::vector<std::string> _pending;
    Tween _current;
    Vector3 _start{1, 1, 1};
    float _elapsed = 0;
    bool _playing = false;
};

}  // namespace engine

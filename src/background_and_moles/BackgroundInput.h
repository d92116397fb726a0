#pragma once

#include <memory>

#include "background_and_moles/BackgroundPlacementTarget.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/GestureRecognizer.h"
#include "engine/ui/PanGestureRecognizer.h"
#include "engine/ui/ScaleGestureRecognizer.h"

namespace figurio {

// Moves and scales the custom background picture straight on the stage: a drag with one to
// three fingers (or the mouse) moves it, a pinch (or ctrl + wheel, or a touchpad's pinch)
// scales it, both at once if the fingers do both. The recognisers exist only while the
// background panel is open; every step is handed to the panel, which writes it into the doll.
class BackgroundInput final : public engine::Behaviour {
    FIGURIO_COMPONENT(BackgroundInput)

public:
    // One screen pixel of finger motion moves the picture this many world units.
    static constexpr float PIXELS_PER_WORLD_UNIT = 175;
    static constexpr float START_THRESHOLD = 0.1f;

    BackgroundInput() = default;
    // A copy gets no recognisers of its own until its panel creates them.
    BackgroundInput(const BackgroundInput& pOther);
    ~BackgroundInput() override;

    bool AcceptInput() const { return _acceptInput; }
    void SetAcceptInput(bool pAccept) { _acceptInput = pAccept; }
    engine::GameObject* BackgroundImageObject() const { return _backgroundImageObject.Get(); }
    void SetBackgroundImageObject(engine::GameObject* pObject) { _backgroundImageObject = pObject; }
    void SetPanel(BackgroundPlacementTarget* pPanel) { _panel = pPanel; }

    void CreateGestures();
    void EndGestures();
    void ActivateGestures() { _acceptGesture = true; }
    void DeactivateGestures() { _acceptGesture = false; }

    engine::ScaleGestureRecognizer* ScaleGesture() const { return _scaleGesture.get(); }
    engine::PanGestureRecognizer* PanGesture() const { return _panGesture.get(); }

    void VisitProperties(engine::PropertyVisitor& pVisitor) override;

protected:
    void OnDestroy() override { EndGestures(); }

private:
    void ScaleGestureCallback(engine::GestureRecognizer& pGesture);
    void PanGestureCallback(engine::GestureRecognizer& pGesture);
    // The shared head of both callbacks: false when the gesture is none of the picture's.
    bool Reports(const engine::GestureRecognizer& pGesture) const;

    bool _acceptInput = false;
    engine::Handle<engine::GameObject> _backgroundImageObject;
    std::unique_ptr<engine::ScaleGestureRecognizer> _scaleGesture;
    std::unique_ptr<engine::PanGestureRecognizer> _panGesture;
    engine::GestureRecognizer::CallbackId _scaleCallback = 0;
    engine::GestureRecognizer::CallbackId _panCallback = 0;
    bool _acceptGesture = false;
    BackgroundPlacementTarget* _panel = nullptr;
};

}  // namespace figurio

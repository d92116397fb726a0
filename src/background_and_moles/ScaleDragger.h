#pragma once

#include "background_and_moles/MoleScaleTarget.h"
#include "background_and_moles/TrackHandle.h"

namespace figurio {

// The mole's size handle (a horizontal track: the overall size) or its stretch handle (a
// vertical track: the middle is an unstretched mole, each end adds half a unit to one axis).
class ScaleDragger final : public TrackHandle {
    FIGURIO_COMPONENT(ScaleDragger)

public:
    enum class ScaleType { scale = 0, stretch = 1 };

    // No size below this is ever sent: a mole that small could not be found again.
    static constexpr float MIN_SCALE = 0.06f;

    MoleScaleTarget* ScalePanel() const { return _scalePanel; }
    void SetScalePanel(MoleScaleTarget* pPanel) { _scalePanel = pPanel; }
    ScaleType GetScaleType() const { return _scaleType; }
    void SetScaleType(ScaleType pType) { _scaleType = pType; }

    // Reads the handle and the track again; the scale page calls it each time it opens.
    void SetComponents() { ReadTrack(); }
    void DragTo(engine::Vector2 pPointerWorld) override;
    void Release() override;
    void ChangeScale();
    void ChangeStretch();
    // Places the size handle at scale pCurrentMoleScale (0..1 of the track).
    void ShowCurrentScale(float pCurrentMoleScale);
    // Places the stretch handle from the current mole's scale.
    void ShowCurrentStretch();

    void VisitProperties(engine::PropertyVisitor& pVisitor) override;

protected:
    void Start() override { SetComponents(); }

private:
    MoleScaleTarget* _scalePanel = nullptr;
    ScaleType _scaleType = ScaleType::scale;
};

}  // namespace figurio

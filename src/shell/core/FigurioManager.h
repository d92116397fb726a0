#pragma once

#include <optional>

#include "data/Doll.h"
#include "engine/core/Result.h"
#include "engine/core/SingleInstance.h"

namespace engine {
class Image;
}

namespace figurio {

class DollScriptableObject;

// The app-wide manager that outlives scene loads: it carries the doll picked on the list
// screen into the editor and knows whether the screen is tall.
class FigurioManager final : public engine::SingleInstance<FigurioManager, engine::InstanceScope::App> {
    FIGURIO_COMPONENT(FigurioManager)

public:
    static constexpr int TARGET_FRAME_RATE = 60;
    // A screen counts as tall when its height is more than this many times its width.
    static constexpr double TALL_SCREEN_RATIO = 2.0;

    // The doll the editor is to open; none until a doll button sets it. Nothing clears it.
    const std::optional<Doll>& SelectedDoll() const { return _selectedDoll; }
    void SetSelectedDoll(Doll pDoll);

    bool DeviceHasIPhoneXRatio() const { return _deviceHasIPhoneXRatio; }
    void SetDeviceHasIPhoneXRatio(bool pValue) { _deviceHasIPhoneXRatio = pValue; }

    static bool IsTallScreen(int pWidth, int pHeight);

    static engine::Result<Doll> ConvertDollFromScriptable(const DollScriptableObject* pScriptableDoll);

    // Switches the blend-mode effect of the element on or off; an element without one is left
    // alone.
    static void SetBlendEffectStatus(engine::Image* pImage, bool pStatus);

protected:
    void Awake() override;

private:
    std::optional<Doll> _selectedDoll;
    bool _deviceHasIPhoneXRatio = false;
};

}  // namespace figurio

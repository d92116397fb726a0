/*
 * Keeps the app-wide state that scenes share: the selected doll and the tall-screen flag. Awake
 * sets the frame rate and measures the screen once, so the flag keeps that result until its setter
 * changes it. The static helpers use none of this state.
 */
#include "shell/core/FigurioManager.h"

#include "data/DollConversion.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/BlendModeEffect.h"
#include "engine/ui/Clipboard.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"

namespace figurio {

void FigurioManager::SetSelectedDoll(Doll pDoll) { _selectedDoll = std::move(pDoll); }

bool FigurioManager::IsTallScreen(int pWidth, int pHeight) {
    // Without this a width of 0 would divide by zero.
    if (pWidth <= 0) {
        return false;
    }
    // Strictly greater: 1125x2436 gives about 2.17 and is tall, 1080x1920 gives about 1.78 and is
    // not, and exactly 2.0 is not.
    return static_cast<double>(pHeight) / static_cast<double>(pWidth) > TALL_SCREEN_RATIO;
}

void FigurioManager::Awake() {
    // Text fields draw the typed text themselves, so the keyboard shows no entry line of its own.
    engine::TouchScreenKeyboard::SetHideInput(true);
    engine::Time::SetTargetFrameRate(TARGET_FRAME_RATE);
    _deviceHasIPhoneXRatio = IsTallScreen(engine::Screen::Width(), engine::Screen::Height());
    engine::Log("Screen " + std::to_string(engine::Screen::Width()) + "x" + std::to_string(engine::Screen::Height()) +
                (_deviceHasIPhoneXRatio ? " is tall" : " is not tall"));
}

engine::Result<Doll> FigurioManager::ConvertDollFromScriptable(const DollScriptableObject* pScriptableDoll) {
    return DollConversion::ConvertDollFromScriptable(pScriptableDoll);
}

void FigurioManager::SetBlendEffectStatus(engine::Image* pImage, bool pStatus) {
    if (!pImage) {
        return;
    }
    if (auto* effect = pImage->GetComponent<engine::BlendModeEffect>()) {
        effect->SetEnabled(pStatus);
    }
}

}  // namespace figurio

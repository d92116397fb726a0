#include "editor/TallScreen.h"

#include <optional>

#include "engine/ui/Screen.h"
#include "shell/core/FigurioManager.h"

namespace figurio {
namespace {
std::optional<bool> forced;
}

bool TallScreen::IsActive() {
    if (forced) {
        return *forced;
    }
    if (const FigurioManager* manager = FigurioManager::ExistingInstance()) {
        return manager->DeviceHasIPhoneXRatio();
    }
    const int width = engine::Screen::Width();
    return width > 0 && static_cast<float>(engine::Screen::Height()) / static_cast<float>(width) > 2.0f;
}

void TallScreen::Force(bool pTall) { forced = pTall; }

void TallScreen::Clear() { forced.reset(); }

}  // namespace figurio

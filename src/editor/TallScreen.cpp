/*
 * Settles the answer from three sources in order: a forced value, then the host's callback, then
 * the measured ratio, where exactly 2.0 is not tall and a width of zero gives false.
 */
#include "editor/TallScreen.h"

#include <optional>

#include "engine/ui/Screen.h"
#include "editor/EditorHost.h"

namespace figurio {
namespace {
std::optional<bool> forced;
}

bool TallScreen::IsActive() {
    if (forced) {
        return *forced;
    }
    if (const EditorHost& host = EditorHost::Current(); host.tallScreen) {
        return host.tallScreen();
    }
    const int width = engine::Screen::Width();
    return width > 0 && static_cast<float>(engine::Screen::Height()) / static_cast<float>(width) > 2.0f;
}

void TallScreen::Force(bool pTall) { forced = pTall; }

void TallScreen::Clear() { forced.reset(); }

}  // namespace figurio

/*
 * Keeps the composed frame's size positive and marks the change counter only when it really
 * changes; a rejected size leaves the old one in place.
 */
#include "engine/ui/Screen.h"

#include <string>

#include "engine/core/ChangeTracker.h"
#include "engine/core/Log.h"

namespace engine {

void Screen::SetSize(int pWidth, int pHeight) {
    if (pWidth <= 0 || pHeight <= 0) {
        LogWarning("Screen size ignored: " + std::to_string(pWidth) + "x" + std::to_string(pHeight));
        return;
    }
    if (pWidth == _width && pHeight == _height) {
        return;
    }
    _width = pWidth;
    _height = pHeight;
    ChangeTracker::MarkChanged();
}

}  // namespace engine

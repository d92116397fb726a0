/*
 * AfterFrame polls the doll list after each home frame and hands Reach a milestone's flag by
 * reference, so Reach can set it and write the line. With a negative descriptor, or once all three
 * flags are set, it returns at once. Cards and filled are tested independently, so neither waits
 * for the other.
 */
#include "app/StartMilestones.h"

#include <unistd.h>

#include <cstring>
#include <string>

#include "engine/core/GameObject.h"
#include "shell/home/DollListPopulator.h"

namespace figurio {

void StartMilestones::Reach(bool& pReached, const char* pLine) const {
    if (pReached) {
        return;
    }
    // Set before the write, so a line is tried once, whatever the write returns.
    pReached = true;
    const std::string line = std::string(pLine) + "\n";
    [[maybe_unused]] const ssize_t written = ::write(_fd, line.data(), line.size());
}

void StartMilestones::AfterFrame(bool pHomeDrawn) {
    if (_fd < 0 || !pHomeDrawn || (_home && _cards && _filled)) {
        return;
    }
    Reach(_home, "home");
    if (!_list) {
        _list = engine::FindObjectOfType<DollListPopulator>(false);
    }
    if (const DollListPopulator* list = _list.Get()) {
        // Cards and pictures are set before the frame's drawing, so this frame shows them.
        if (list->IsViewShown()) {
            Reach(_cards, "cards");
        }
        if (list->IsFilled()) {
            Reach(_filled, "filled");
        }
    }
}

void StartMilestones::WriteResidentMemory(int64_t pBytes) const {
    if (_fd < 0) {
        return;
    }
    const std::string line = "rss " + std::to_string(pBytes) + "\n";
    [[maybe_unused]] const ssize_t written = ::write(_fd, line.data(), line.size());
}

}  // namespace figurio

#pragma once

#include <cstdint>

#include "engine/core/Handle.h"

namespace figurio {

class DollListPopulator;

// The steps of the app's start that measurements time, each written once, as it is reached,
// as a line to a file descriptor: "home" (a drawn frame shows the home screen), "cards" (one
// shows the pictures of every doll card in view) and "filled" (one shows every saved doll's
// card); and at the end "rss BYTES". Without a descriptor it does nothing.
class StartMilestones {
public:
    explicit StartMilestones(int pFd) : _fd(pFd) {}

    // After each frame; pHomeDrawn: the frame just drawn is of the home screen.
    void AfterFrame(bool pHomeDrawn);
    void WriteResidentMemory(int64_t pBytes) const;

private:
    void Reach(bool& pReached, const char* pLine) const;

    int _fd;
    bool _home = false;
    bool _cards = false;
    bool _filled = false;
    engine::Handle<DollListPopulator> _list;
};

}  // namespace figurio

#pragma once

#include <string>
#include <string_view>

#include "engine/core/Result.h"

namespace engine {

// Opens a web address in the desktop's browser (or mail program) through its URL opener.
// The address goes to the opener as one argument of its own, never through a shell, and only
// http, https and mailto addresses are passed on.
class UrlOpener {
public:
    static constexpr const char* DEFAULT_PROGRAM = "xdg-open";

    // Why pUrl would be refused, or success when it may be opened.
    static Status Check(std::string_view pUrl);

    // Starts the opener and returns without waiting for it. Fails when the address is refused
    // or the opener cannot be started.
    static Status Open(std::string_view pUrl);

    // The program started by Open, looked up on PATH unless it contains a slash. Tests point
    // it at a stand-in.
    static void SetProgram(std::string pProgram);
    static std::string Program();
};

}  // namespace engine

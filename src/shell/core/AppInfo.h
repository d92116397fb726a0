#pragma once

#include <string_view>

namespace figurio {

// The version the build stamps into the app, as `figurio --version` prints it.
std::string_view AppVersion();

}  // namespace figurio

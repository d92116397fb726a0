/*
 * Hands out the version text that the build defines as a macro.
 */
#include "shell/core/AppInfo.h"

namespace figurio {

std::string_view AppVersion() { return FIGURIO_VERSION; }

}  // namespace figurio

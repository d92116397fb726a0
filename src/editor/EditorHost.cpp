/*
 * Gives every caller the same host, built on first use.
 */
#include "editor/EditorHost.h"

namespace figurio {

EditorHost& EditorHost::Current() {
    static EditorHost host;
    return host;
}

}  // namespace figurio

#pragma once

#include "engine/core/Component.h"

namespace figurio {

// The empty base the skin list derives from; it carries nothing of its own.
class ScriptableObjectsList : public engine::Component {};

}  // namespace figurio

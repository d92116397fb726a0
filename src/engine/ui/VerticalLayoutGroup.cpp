#include "engine/ui/VerticalLayoutGroup.h"

// The class is defined in its header; this unit makes sure it registers its type name.

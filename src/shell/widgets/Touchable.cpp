#include "shell/widgets/Touchable.h"

// The class is defined in its header; this unit makes sure it registers its type name.

#pragma once

// The setting type lives with the model's colour spaces, so that families before the colour
// visitors keep such settings too.
#include "model/content/GOUniformColorSpaceValue.h"

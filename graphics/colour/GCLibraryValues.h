#pragma once

#include "core/memory/GConcreteValueImp.h"
#include "graphics/colour/GCLibraryColorName.h"
#include "graphics/colour/GCLibraryRemapPair.h"

// The setting value types of a colour library as the user picks it and of an offered remapping
// between two libraries. Stored data and panes know these numbers.
QZV_VALUE_TYPE_CODE(1041, GCLibraryColorName);
QZV_VALUE_TYPE_CODE(1042, GCLibraryRemapPair);

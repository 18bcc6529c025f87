#pragma once

#include "core/memory/GConcreteValueImp.h"
#include "model/elements/GOOCGroup.h"

// A layer's print state (0 always prints, 1 never prints, 2 prints when visible) as a settings
// value.
QZV_VALUE_TYPE_CODE(1045, GOOCGroup::Usage);

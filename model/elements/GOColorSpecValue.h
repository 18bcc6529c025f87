#pragma once

#include "core/memory/GConcreteValueImp.h"
#include "model/elements/GOColorSpec.h"

// A colour with its colour space as a settings value.
QZV_VALUE_TYPE_CODE(1005, GOColorSpec);

#pragma once

#include "core/memory/GConcreteValueImp.h"
#include "pdf/objects/GAObject.h"

// A PDF object as a settings value.
QZV_VALUE_TYPE_CODE(1001, GAObject);

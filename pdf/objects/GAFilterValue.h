#pragma once

#include "core/memory/GConcreteValueImp.h"
#include "pdf/objects/GAFilter.h"

// Filter descriptors as keyed settings (an empty handle stands for no filter).
QZV_VALUE_TYPE_CODE(1, GAFilter);

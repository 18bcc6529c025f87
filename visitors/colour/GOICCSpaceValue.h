#pragma once

#include "core/memory/GConcreteValueImp.h"
#include "core/memory/GSharedObject.h"
#include "model/resources/GOICCSpace.h"

// Settings that hold an ICCBased colour space (possibly none).
QZV_VALUE_TYPE_CODE(1016, GSharedObject<GOICCSpace>);

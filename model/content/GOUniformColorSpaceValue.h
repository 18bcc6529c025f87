#pragma once

#include "core/memory/GConcreteValueImp.h"
#include "core/memory/GSharedObject.h"
#include "model/content/GOUniformColorSpace.h"

// Settings that hold a colour space of plain component tuples (possibly none).
QZV_VALUE_TYPE_CODE(1018, GSharedObject<GOUniformColorSpace>);

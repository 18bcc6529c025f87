#pragma once

#include "core/memory/GConcreteValueImp.h"
#include "pdf/objects/GADocParams.h"

// The ProcSet save option (0 add, 1 remove, 2 by version, 3 unchanged) as a settings value.
QZV_VALUE_TYPE_CODE(static_cast<int32_t>(0xB3D07A15u), GADocParams::WriteProcSet);

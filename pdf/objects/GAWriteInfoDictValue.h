#pragma once

#include "core/memory/GConcreteValueImp.h"
#include "pdf/objects/GADocParams.h"

// An Info dictionary policy (0 PDF 1.7 to 4 unchanged) as a settings value.
QZV_VALUE_TYPE_CODE(static_cast<int32_t>(0xC8F4514Bu), GADocParams::WriteInfoDict);

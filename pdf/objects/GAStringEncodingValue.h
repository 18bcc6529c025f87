#pragma once

#include "core/memory/GConcreteValueImp.h"
#include "pdf/objects/GADocParams.h"

// The string-encoding save option (0 PDF 1.7 form, 1 PDF 2.0 form, 2 by version) as a settings
// value.
QZV_VALUE_TYPE_CODE(1069, GADocParams::StringEncoding);

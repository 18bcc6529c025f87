#pragma once

#include "core/memory/GConcreteValueImp.h"
#include "model/content/GOPageLabel.h"

// A page-label numbering style (0 none to 5 lower-case letters) as a settings value.
QZV_VALUE_TYPE_CODE(1046, GOPageLabel::NumberStyle);

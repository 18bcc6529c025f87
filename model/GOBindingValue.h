#pragma once

#include "core/memory/GConcreteValueImp.h"
#include "model/GODocument.h"

// A document binding (1 left, 2 right) as a settings value.
QZV_VALUE_TYPE_CODE(1007, GODocument::Binding);

/*
 * Gives tMethod of GOVSelectBlackAndWhiteObjects its value type code, 1061.
 */
#pragma once

#include "core/memory/GConcreteValueImp.h"
#include "visitors/ink/GOVSelectBlackAndWhiteObjects.h"

QZV_VALUE_TYPE_CODE(1061, GOVSelectBlackAndWhiteObjects::tMethod);

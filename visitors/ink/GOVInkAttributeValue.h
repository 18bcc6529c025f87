/*
 * Gives the select's nested ink attribute type value type code 200.
 */
#pragma once

#include "core/memory/GConcreteValueImp.h"
#include "visitors/ink/GOVSelectSpotColorFromTolvaNormalizedPDFXMP.h"

QZV_VALUE_TYPE_CODE(200, GOVSelectSpotColorFromTolvaNormalizedPDFXMP::tInkAttribute);

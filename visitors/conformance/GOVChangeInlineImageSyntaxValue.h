#pragma once

#include "core/memory/GConcreteValueImp.h"
#include "visitors/conformance/GOVChangeInlineImageSyntax.h"

// The inline-image length-key mode as a settings value.
QZV_VALUE_TYPE_CODE(1071, GOVChangeInlineImageSyntax::LengthKeyMode);

#pragma once

#include "core/memory/GConcreteValueImp.h"
#include "core/memory/GSharedObject.h"
#include "model/elements/GOFontResource.h"

// A font resource as a settings value (may be empty).
QZV_VALUE_TYPE_CODE(1017, GSharedObject<GOFontResource>);

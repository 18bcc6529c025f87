#pragma once

#include "core/memory/GConcreteValueImp.h"
#include "model/resources/GOColorSpaceResource.h"

// Settings that hold a colour-space type code.
QZV_VALUE_TYPE_CODE(1004, GOColorSpaceResource::ColorSpaceType);

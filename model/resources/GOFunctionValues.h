#pragma once

#include "core/containers/GTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/memory/GSharedObject.h"
#include "model/resources/GOFunction.h"

// A function, and a list of functions (transfers), as settings values.
QZV_VALUE_TYPE_CODE(1009, GSharedObject<GOFunction>);
QZV_VALUE_TYPE_CODE(1021, GTable<GSharedObject<GOFunction>>);

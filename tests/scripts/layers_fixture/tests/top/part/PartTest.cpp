#include "top/part/Part.h"
#include "base/low/Low.h"
#include "tests/base/BaseHelper.h"

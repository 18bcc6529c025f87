#include "fuzz/FuzzHelper.h"
#include "tests/Helper.h"

#include "base/high/High.h"
#include "base/low/Low.h"

#include "base/high/High.h"
#include "BaseHelper.h"

#include <gtest/gtest.h>

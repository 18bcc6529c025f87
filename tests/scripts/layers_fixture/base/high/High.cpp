#include "High.h"

#include "../low/Low.h"
#include "generated/Grammar.hpp"

#pragma once

#include "base/high/High.h"

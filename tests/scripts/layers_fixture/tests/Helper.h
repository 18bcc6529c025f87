#pragma once

#include "base/low/Low.h"

#pragma once

#include "top/part/Part.h"

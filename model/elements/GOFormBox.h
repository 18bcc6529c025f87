#pragma once

#include "core/geometry/GRectBase.h"

#include <vector>

class GOContentObject;

// The union of the objects' boxes in the space of the content holding them, each limited by its
// clip; objects that are no elements, or whose clip leaves nothing, count for nothing. All zero
// when nothing counts.
GRectBase<double> FormBoxOfObjects(const std::vector<GOContentObject*>& objects);

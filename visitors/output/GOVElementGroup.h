#pragma once

#include <cstdint>

class GOObject;

// The element groups the press-parameter selects take as their Purpose: 0 every element, 1 text
// and paths, 2 images (image XObjects and inline images alike); any other group holds nothing.
bool GOVIsInElementGroup(const GOObject& object, int32_t group);

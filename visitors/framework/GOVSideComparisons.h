#pragma once

#include <cstdint>

// Comparisons of two coordinates for one side of a rectangle (0 to 3): for sides 0 and 3 a is
// compared with b, for sides 1 and 2 b with a, so that "greater" always means "further out" on
// that side. Exact, without tolerance; a NaN operand and any other side index give false.
bool IsGreaterForSide(int32_t side, double a, double b);
bool IsGreaterOrEqualForSide(int32_t side, double a, double b);
bool IsLessForSide(int32_t side, double a, double b);

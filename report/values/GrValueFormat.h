#pragma once

#include <cstdint>

class GString;

// Number texts of the report values, independent of the C locale.

// With precision -1 the shortest PDF number form, otherwise exactly that many decimals.
void AppendNumberText(double number, int32_t precision, GString& out);
// The opening text, the numbers (at least one) with the separator between them, and the
// closing text; out is replaced.
void FormatNumberList(const double* numbers, int32_t count, const GString& opening,
                      const GString& separator, const GString& closing, int32_t precision,
                      GString& out);
// An area in square points as a number of square preferred units: no decimals for points, four
// for inches, metres and feet, two for the others, trailing zeros dropped.
GString FormatAreaNumber(double area);
// "%1 sq %2": the area number and the preferred unit's abbreviation.
GString FormatArea(double area);

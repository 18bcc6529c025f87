#pragma once

#include <cstdint>

class GBuffer;
class GString;

// Whether the whole text is a plain decimal number: an optional sign, then digits, or a decimal
// fraction with digits on at least one side of the point, either optionally followed by an
// exponent. No blanks, no decimal comma, no thousands separator.
bool IsNumberText(const GBuffer& bytes);
bool IsNumberText(const GString& text);

// The value of the number at the very start of the text (sign, digits, fraction, exponent, or
// an infinity), 0 when it starts with none. Read without the locale and rounded correctly;
// beyond the range of doubles it is an infinity, below it a zero, never a wrong finite value.
double LeadingNumberValue(const GBuffer& bytes);
double LeadingNumberValue(const GString& text);

// The exact value of a text of decimal digits with an optional sign that fits in 64 bits; false
// for anything else. Texts of integers beyond 2^53 lose digits through a double.
bool ParseExactInteger(const GBuffer& bytes, int64_t& value);

// The shortest decimal text that reads back to the same double ("0.1", "1e-07", "12").
GString ShortestRealText(double value);

// The text with the white space of numbers (characters 8 to 13 but 12, and 32) cut at both ends.
GString TrimmedText(const GString& text);

#pragma once

class GBuffer;

// Numbers as the PDF writers and page labels need them. Nothing here depends on the C locale.

// Replaces the buffer's contents by x as short PDF number text, never with an exponent:
// up to five decimals in the common range, six significant digits (truncated) for small
// magnitudes, and magnitudes beyond 1e50 clamped. Zero, NaN and values that round to zero give
// "0". With trailingSpace one space follows the number.
void FormatPDFNumber(double x, GBuffer& out, bool trailingSpace = false);

// As FormatPDFNumber, but with the digits the magnitude needs for the number to read back within
// 1e-6 of its value relative to it: seven significant digits, and never fewer than five
// decimals; rounded, without trailing zeros and never with an exponent. The writers of matrices
// take it, since a matrix folds small errors into large ones.
void FormatPDFNumberPrecise(double x, GBuffer& out, bool trailingSpace = false);

// Whether the whole text is a real number: an optional sign, then digits, or a decimal number
// with a point and a digit on at least one side of it, each optionally followed by an exponent.
bool IsRealNumberText(const GBuffer& text);

// Writes n (taken modulo 1,000,000) as six digits with leading zeros; answers how many of them
// are significant (0 for 0, 6 from 100,000 on).
int FormatSixDigits(unsigned n, char out[6]);

// n in subtractive Roman numerals; 0 gives the empty text and there is no upper limit.
GBuffer RomanNumeralLower(unsigned n);
GBuffer RomanNumeralUpper(unsigned n);

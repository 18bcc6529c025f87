#pragma once

class GBuffer;

// Numbers as the PDF writers and page labels need them. Nothing here depends on the C locale.

// Replaces the buffer's contents by x as short PDF number text, never with an exponent:
// up to five decimals in the common range, six significant digits (truncated) for small
// magnitudes, and magnitudes beyond 1e50 clamped. Zero, NaN and values that round to zero give
// "0". With trailingSpace one space follows the number.
void FormatPDFNumber(double x, GBuffer& out, bool trailingSpace = false);

// As FormatPDFNumber, but with the digits the value needs to read back as the very same double:
// the shortest such text, never with an exponent (magnitudes beyond 1e50 clamped, below 1e-60
// written as "0"), so without trailing zeros; it keeps far more than the 1e-6 relative a matrix
// must keep. The writers of matrices take it: a matrix folds small errors into large ones, and
// renderers place image strips and hairlines by the exact products of the matrices they read.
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

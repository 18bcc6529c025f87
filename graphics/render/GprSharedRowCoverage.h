#pragma once

class GprScanlines;

// Intersection and difference of coverage sets whose rows share a few scanline objects (the
// outline of an image placed without rotation or skew, its box, a rectangular clip): rows whose
// two input rows are the same pair of objects get the same output row, so each pair is
// computed once and its rows share the result's object. The rows, their y and the spans of each
// row are those GprScanlines::Intersect and GprScanlines::Subtract give (the same operation on
// the same rows, in the same output range); only the number of scanline objects differs. When
// the rows need more than four distinct output objects, or out is an input, nothing is made and
// the answer is false: the caller takes the general operation.
bool GprIntersectSharedRows(const GprScanlines& a, const GprScanlines& b, GprScanlines& out);
bool GprSubtractSharedRows(const GprScanlines& a, const GprScanlines& b, GprScanlines& out);

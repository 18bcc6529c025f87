#pragma once

class GMatrix;

// How much a matrix widens a stroke as seen on the page: the length of the image of the unit
// diagonal (1, 1)/sqrt(2) under the matrix's linear part, sqrt((a + c)^2 + (b + d)^2) / sqrt(2).
// It is the scale of a uniform scale under any rotation; widths of paths and texts measured
// "visually" are their line width times this.
double VisualLineScale(const GMatrix& matrix);

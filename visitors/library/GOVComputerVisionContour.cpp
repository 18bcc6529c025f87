/*
 * Gives the contour interface its out-of-line destructor; the drawing calls stay abstract.
 */
#include "visitors/library/GOVComputerVisionContour.h"

GOVComputerVisionContour::~GOVComputerVisionContour() = default;

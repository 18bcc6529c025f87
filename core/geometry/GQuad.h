#pragma once

#include "core/geometry/GPointBase.h"

#include <cstdint>

class GMatrix;

// A quadrilateral of four corners in order, as outlines of glyph runs and hit-test areas are
// given: a rectangle seen through a matrix. The validity byte tells whether a cached outline
// still stands; the geometry does not look at it.
class GQuad {
public:
    // Not valid; all four corners at the origin.
    GQuad() : mValid(0) {}
    // Valid, with the corners in the given order.
    GQuad(const GPointBase<double>& p0, const GPointBase<double>& p1, const GPointBase<double>& p2,
          const GPointBase<double>& p3)
        : mValid(1), mPoints{p0, p1, p2, p3} {}

    // Maps the four corners in place.
    void Transform(const GMatrix& matrix);
    // Seen from the point, every corner turns the same way to the next one: all four cross
    // products of consecutive corner vectors negative, or all of them non-negative. A point on
    // an edge therefore counts as inside a quad whose corners run counter-clockwise and outside
    // one whose corners run clockwise.
    bool Contains(const GPointBase<double>& point) const;

    uint8_t mValid;
    GPointBase<double> mPoints[4];
};

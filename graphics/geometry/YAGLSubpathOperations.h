#pragma once

// Whole-path operations on subpaths and compounds: feeding them into a contour engine under a
// matrix, feeding a rectangle, and mapping a subpath by a matrix.

#include "graphics/geometry/YAGLCompound.h"

class GMatrix;

namespace ADT {
class TContourEngine;
}

namespace YAGL {

// The largest magnitude a fed coordinate keeps; the planar map clamps again at 536870910.
constexpr double kFeedLimit = 536370911.0;

// A coordinate as fed: clamped to [-kFeedLimit, kFeedLimit], NaN as 0 (the integer grid behind
// the engines cannot take a NaN).
double ClampFeedCoordinate(double v);

// MoveTo the start, CurveTo / LineTo per segment (the closing line of closed state 1 as a
// line), then CloseContour when forced or closed, else EndContour.
void Feed(const Subpath& subpath, ADT::TContourEngine& engine, bool forceClose,
          const GMatrix& matrix);
// Every subpath in order; the fill rule is not passed.
void Feed(const Compound& compound, ADT::TContourEngine& engine, bool forceClose,
          const GMatrix& matrix);
// One closed rectangle after SetContourFlag (false): counter-clockwise from (x0, y0) with the
// flag set, from (x0, y1) clockwise without it.
void FeedRectangle(ADT::TContourEngine& engine, double x0, double x1, double y0, double y1,
                   bool orientation);

// Whether each entry is within 5 units in the last place of the identity's.
bool IsIdentityWithinUlps(const GMatrix& matrix);
// The same subpath for an identity matrix (IsIdentityWithinUlps), else a new one with every
// point mapped (a mapped NaN coordinate as 0); closed state 1 comes out as 2. An empty pointer
// gives an empty pointer.
SubpathPtr TransformSubpath(const SubpathPtr& subpath, const GMatrix& matrix);

} // namespace YAGL

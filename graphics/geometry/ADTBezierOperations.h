#pragma once

// Questions about one Bezier segment that the flattening, offset, dash and re-fitting engines
// ask: where it turns, where its curvature radius reaches a distance, its nearest point to a
// given point, and a cubic fitted through a point with given end tangents.

#include "graphics/geometry/ADTBezierSegment.h"

#include <cstdint>
#include <vector>

namespace ADT {

// Parameters where dx/dt (dy/dt) vanishes; the count from FindRoots. The ends count only with
// includeEnds.
int32_t ExtremaX(const TBezierSegment& segment, std::vector<double>& roots,
                 bool includeEnds = false);
int32_t ExtremaY(const TBezierSegment& segment, std::vector<double>& roots,
                 bool includeEnds = false);
// Parameters where B'(t) and B''(t) are parallel.
int32_t InflectionParameters(const TBezierSegment& segment, std::vector<double>& roots);
// Parameters where the absolute curvature is 1 / radius.
int32_t CurvatureRadiusParameters(const TBezierSegment& segment, double radius,
                                  std::vector<double>& roots);
// Parameters where B(t) - p is perpendicular to B'(t).
int32_t FootParameters(const TBezierSegment& segment, const TDoublePoint& p,
                       std::vector<double>& roots);
void NearestPoint(const TBezierSegment& segment, const TDoublePoint& p, double& t,
                  double& squaredDistance);
TBezierSegment FitCubicThroughPoint(const TDoublePoint& p0, const TDoublePoint& p3,
                                    const TDoublePoint& t0, const TDoublePoint& t1,
                                    const TDoublePoint& q, double t, double tolerance);

} // namespace ADT

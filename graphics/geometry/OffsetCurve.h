#pragma once

// The offset of a cubic segment approximated by cubics within the tolerance: split where the
// offset misbehaves (inflections, curvature radius equal to the distance), each piece fitted
// through three exact offset points and bisected where the fit misses.

#include "graphics/geometry/ADTBezierSegment.h"

#include <cstdint>

namespace Offset {

class SideList;
class TCorners;
class TPen;

class TCurveOffset {
public:
    // After this many fitted pieces the rest of a curve is offset by straight pieces, so that a
    // tolerance far below the coordinates' precision cannot make the bisection run for ever.
    static constexpr int32_t MaxPiecesPerCurve = 1 << 14;

    TCurveOffset(const TPen& pen, const TCorners& corners, double tolerance)
        : Pen_(pen), Corners_(corners), Tolerance_(tolerance) {}

    // Adds the offset pieces of the cubic to the lists present (left, right); false when a
    // mapped end tangent is shorter than 1e-30 and nothing is added. endNormal is the left
    // pen-space normal at the end.
    bool OffsetCurve(const ADT::TDoublePoint& p0, const ADT::TDoublePoint& c1,
                     const ADT::TDoublePoint& c2, const ADT::TDoublePoint& p3, SideList* left,
                     SideList* right, ADT::TDoublePoint& endNormal);

    // The offset point at t with the forward unit tangent; side 0 left, 1 right.
    ADT::TDoublePoint OffsetPointAt(double t, int32_t side) const;

private:
    struct TEnd {
        ADT::TDoublePoint Point;
        ADT::TDoublePoint Tangent;
    };

    ADT::TDoublePoint SideNormal(const ADT::TDoublePoint& d, int32_t side) const;
    ADT::TDoublePoint Offsetted(const ADT::TDoublePoint& p, const ADT::TDoublePoint& n) const;
    void BuildSide(SideList& list, const ADT::TDoublePoint& na, const ADT::TDoublePoint& nb,
                   int32_t side);
    bool NearlyStraight() const;
    void BuildStraight(SideList& list, const ADT::TDoublePoint& s, const ADT::TDoublePoint& e,
                       int32_t side);
    void SplitAtInflections(SideList& list, const TEnd& s, const TEnd& e, int32_t side);
    void SplitAtCurvature(SideList& list, double a, double b, const TEnd& s, const TEnd& e,
                          int32_t side);
    void MiddleTest(SideList& list, double a, double b, const TEnd& s, const TEnd& e, int32_t side);
    void FitOffsetCurve(SideList& list, double a, double b, const TEnd& s, const TEnd& e,
                        const ADT::TDoublePoint& m, int32_t side);

    const TPen& Pen_;
    const TCorners& Corners_;
    double Tolerance_;
    // The tolerance the fit checks: never finer than the coordinates can resolve.
    double FitTolerance_ = 0;
    ADT::TBezierSegment Curve_;
    ADT::TBezierSegment PenCurve_;
    ADT::TDoublePoint StartTangent_, EndTangent_;
    int32_t Pieces_ = 0;
};

} // namespace Offset

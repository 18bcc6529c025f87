#pragma once

#include "core/containers/GTable.h"
#include "core/geometry/GPointBase.h"
#include "core/geometry/GRectBase.h"
#include "core/memory/GConcreteValueImp.h"

#include <cstdint>

class GMatrix;

// The nine anchors of a rectangle and the placements built on them. The anchor geometry sits
// in the core, not with the path engines, because the document model keeps rectangles anchored
// and a lower layer never reaches up.
class GPositionSupport {
public:
    enum Position : int32_t {
        kCentre = 0,
        kBottomLeft = 1,
        kTopLeft = 2,
        kBottomRight = 3,
        kTopRight = 4,
        kLeftMiddle = 5,
        kTopMiddle = 6,
        kRightMiddle = 7,
        kBottomMiddle = 8,
    };

    enum Alignment : int32_t {
        kLeft = 1,
        kCentred = 2,
        kRight = 3,
        kTop = 4,
        kBottom = 5,
    };

    // The nine-point control's buttons, row by row from the top left.
    static constexpr Position kGridButtonOrder[9] = {kTopLeft,    kTopMiddle,    kTopRight,
                                                     kLeftMiddle, kCentre,       kRightMiddle,
                                                     kBottomLeft, kBottomMiddle, kBottomRight};

    // What NearestAnchorPair tries for an empty list: the centre first, then the corners, then
    // the edge middles.
    static constexpr Position kDefaultSearchOrder[9] = {kCentre,     kTopLeft,     kTopRight,
                                                        kBottomLeft, kBottomRight, kLeftMiddle,
                                                        kTopMiddle,  kRightMiddle, kBottomMiddle};
};

// Anchor settings hold a position as a value of its own type.
QZV_VALUE_TYPE_CODE(24, GPositionSupport::Position);
QZV_VALUE_TYPE_CODE(25, GPositionSupport::Alignment);

// The anchor as seen on a page shown turned clockwise by rotation degrees (the page's Rotate),
// given in the rectangle's own, unturned coordinates. The rotation counts modulo 360 with the
// sign of the rotation (450 is 90, -90 is 270). (0, 0) for a rotation that is no quarter turn
// and for an anchor outside 0-8.
GPointBase<double> GetRotatedAnchorPoint(const GRectBase<double>& rect,
                                         GPositionSupport::Position anchor, int32_t rotation);

// kLeft, kRight or kCentred; any value that is no anchor counts as centred.
GPositionSupport::Alignment HorizontalPart(GPositionSupport::Position anchor);
// kBottom, kTop or kCentred (the middle).
GPositionSupport::Alignment VerticalPart(GPositionSupport::Position anchor);

// m followed by the shift that brings the anchor of rect's mapped bounding box back onto the
// anchor of rect: scaling or turning a selection about its own anchor.
void AnchorPreservingMatrix(GMatrix& out, const GMatrix& m, const GRectBase<double>& rect,
                            GPositionSupport::Position anchor);

// Turns an object upright for a page shown turned by rotation plus its own angle (degrees,
// counter-clockwise), then moves the anchor of its turned box, as seen on the page, onto the
// target's anchor shifted by (dx, dy) in the viewer's directions.
void PlacementMatrix(GMatrix& out, const GRectBase<double>& rect, GPositionSupport::Position anchor,
                     double angle, double dx, double dy, const GRectBase<double>& target,
                     GPositionSupport::Position targetAnchor, int32_t rotation);

// m as seen on a page turned by rotation degrees, with the translation chosen so that (x, y)
// stays where it is.
void RotatedFixedPointMatrix(GMatrix& out, const GMatrix& m, double x, double y, int32_t rotation);

// Width and height exchanged about the bottom-left corner when the rectangle is portrait
// (ToLandscape) or is not (ToPortrait); a square counts as portrait.
GRectBase<double> ToLandscape(const GRectBase<double>& rect);
GRectBase<double> ToPortrait(const GRectBase<double>& rect);

// The pair of anchors, one from each list, whose points lie closest together, and the offset
// from b's anchor point to a's. Empty lists stand for kDefaultSearchOrder; the pair found first
// in list order wins a tie. When no distance is finite the first pair is answered.
void NearestAnchorPair(const GRectBase<double>& a, const GTable<GPositionSupport::Position>& listA,
                       const GRectBase<double>& b, const GTable<GPositionSupport::Position>& listB,
                       GPositionSupport::Position& anchorA, GPositionSupport::Position& anchorB,
                       double& dx, double& dy);

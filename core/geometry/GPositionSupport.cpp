#include "core/geometry/GPositionSupport.h"

#include "core/geometry/GMatrix.h"

#include <limits>

namespace {

using Position = GPositionSupport::Position;

// Where an anchor's coordinate lies along one axis.
enum Edge : uint8_t { kLow, kMid, kHigh };

struct AnchorEdges {
    Edge x;
    Edge y;
};

// Row: anchor 0-8; column: the quarter turn 0, 90, 180, 270 the page is shown turned by.
constexpr AnchorEdges kAnchorTable[9][4] = {
    {{kMid, kMid}, {kMid, kMid}, {kMid, kMid}, {kMid, kMid}},
    {{kLow, kLow}, {kHigh, kLow}, {kHigh, kHigh}, {kLow, kHigh}},
    {{kLow, kHigh}, {kLow, kLow}, {kHigh, kLow}, {kHigh, kHigh}},
    {{kHigh, kLow}, {kHigh, kHigh}, {kLow, kHigh}, {kLow, kLow}},
    {{kHigh, kHigh}, {kLow, kHigh}, {kLow, kLow}, {kHigh, kLow}},
    {{kLow, kMid}, {kMid, kLow}, {kHigh, kMid}, {kMid, kHigh}},
    {{kMid, kHigh}, {kLow, kMid}, {kMid, kLow}, {kHigh, kMid}},
    {{kHigh, kMid}, {kMid, kHigh}, {kLow, kMid}, {kMid, kLow}},
    {{kMid, kLow}, {kHigh, kMid}, {kMid, kHigh}, {kLow, kMid}},
};

// The column of the table, or -1 for a rotation that is no quarter turn.
int QuarterTurns(int32_t rotation) {
    switch (rotation % 360) { // C++ keeps the sign of the dividend
    case 0:
        return 0;
    case 90:
    case -270:
        return 1;
    case 180:
    case -180:
        return 2;
    case 270:
    case -90:
        return 3;
    default:
        return -1;
    }
}

double Coordinate(Edge edge, double low, double high) {
    switch (edge) {
    case kLow:
        return low;
    case kHigh:
        return high;
    case kMid:
        break;
    }
    return (low + high) / 2;
}

GPointBase<double> AnchorPoint(const GRectBase<double>& rect, Position anchor) {
    return GetRotatedAnchorPoint(rect, anchor, 0);
}

} // namespace

constexpr GPositionSupport::Position GPositionSupport::kGridButtonOrder[9];
constexpr GPositionSupport::Position GPositionSupport::kDefaultSearchOrder[9];

GPointBase<double> GetRotatedAnchorPoint(const GRectBase<double>& rect,
                                         GPositionSupport::Position anchor, int32_t rotation) {
    const int column = QuarterTurns(rotation);
    // Unsigned, so that a negative anchor is out of range as well.
    if (column < 0 || static_cast<uint32_t>(anchor) > 8)
        return GPointBase<double>(0, 0);
    const AnchorEdges& edges = kAnchorTable[static_cast<uint32_t>(anchor)][column];
    return GPointBase<double>(Coordinate(edges.x, rect.mX0, rect.mX1),
                              Coordinate(edges.y, rect.mY0, rect.mY1));
}

GPositionSupport::Alignment HorizontalPart(GPositionSupport::Position anchor) {
    switch (anchor) {
    case GPositionSupport::kBottomLeft:
    case GPositionSupport::kTopLeft:
    case GPositionSupport::kLeftMiddle:
        return GPositionSupport::kLeft;
    case GPositionSupport::kBottomRight:
    case GPositionSupport::kTopRight:
    case GPositionSupport::kRightMiddle:
        return GPositionSupport::kRight;
    default:
        return GPositionSupport::kCentred;
    }
}

GPositionSupport::Alignment VerticalPart(GPositionSupport::Position anchor) {
    switch (anchor) {
    case GPositionSupport::kBottomLeft:
    case GPositionSupport::kBottomRight:
    case GPositionSupport::kBottomMiddle:
        return GPositionSupport::kBottom;
    case GPositionSupport::kTopLeft:
    case GPositionSupport::kTopRight:
    case GPositionSupport::kTopMiddle:
        return GPositionSupport::kTop;
    default:
        return GPositionSupport::kCentred;
    }
}

void AnchorPreservingMatrix(GMatrix& out, const GMatrix& m, const GRectBase<double>& rect,
                            GPositionSupport::Position anchor) {
    const GPointBase<double> before = AnchorPoint(rect, anchor);
    GRectBase<double> mapped(rect);
    mapped.Transform(m);
    const GPointBase<double> after = AnchorPoint(mapped, anchor);
    out = m;
    out.mE += before.mX - after.mX;
    out.mF += before.mY - after.mY;
}

void PlacementMatrix(GMatrix& out, const GRectBase<double>& rect, GPositionSupport::Position anchor,
                     double angle, double dx, double dy, const GRectBase<double>& target,
                     GPositionSupport::Position targetAnchor, int32_t rotation) {
    GMatrix placed(GMatrix::kRotation, static_cast<double>(rotation) + angle);
    GRectBase<double> turned(rect);
    turned.Transform(placed);
    const GPointBase<double> from = GetRotatedAnchorPoint(turned, anchor, rotation);
    const GPointBase<double> to = GetRotatedAnchorPoint(target, targetAnchor, rotation);
    const GMatrix page(GMatrix::kRotation, static_cast<double>(rotation));
    placed.mE += to.mX - from.mX + (page.mA * dx + page.mC * dy);
    placed.mF += to.mY - from.mY + (page.mB * dx + page.mD * dy);
    out = placed;
}

void RotatedFixedPointMatrix(GMatrix& out, const GMatrix& m, double x, double y, int32_t rotation) {
    GMatrix turned(GMatrix::kRotation, -static_cast<double>(rotation));
    turned.Concat(m);
    turned.Concat(GMatrix(GMatrix::kRotation, static_cast<double>(rotation)));
    turned.mE = x - (turned.mA * x + turned.mC * y);
    turned.mF = y - (turned.mB * x + turned.mD * y);
    out = turned;
}

GRectBase<double> ToLandscape(const GRectBase<double>& rect) {
    if (!rect.IsPortrait())
        return rect;
    return GRectBase<double>(rect.mX0, rect.mY0, rect.mX0 + rect.Height(), rect.mY0 + rect.Width());
}

GRectBase<double> ToPortrait(const GRectBase<double>& rect) {
    if (rect.IsPortrait())
        return rect;
    return GRectBase<double>(rect.mX0, rect.mY0, rect.mX0 + rect.Height(), rect.mY0 + rect.Width());
}

void NearestAnchorPair(const GRectBase<double>& a, const GTable<GPositionSupport::Position>& listA,
                       const GRectBase<double>& b, const GTable<GPositionSupport::Position>& listB,
                       GPositionSupport::Position& anchorA, GPositionSupport::Position& anchorB,
                       double& dx, double& dy) {
    const GPositionSupport::Position* orderA =
        listA.GetCount() > 0 ? &listA[0] : GPositionSupport::kDefaultSearchOrder;
    const int32_t countA = listA.GetCount() > 0 ? listA.GetCount() : 9;
    const GPositionSupport::Position* orderB =
        listB.GetCount() > 0 ? &listB[0] : GPositionSupport::kDefaultSearchOrder;
    const int32_t countB = listB.GetCount() > 0 ? listB.GetCount() : 9;

    // Starting from an infinite distance, rather than from a guess built of the boxes'
    // coordinates, any finite pair is found, also for boxes left of or below the origin.
    const GPointBase<double> firstA = AnchorPoint(a, orderA[0]);
    const GPointBase<double> firstB = AnchorPoint(b, orderB[0]);
    double bestX = firstA.mX - firstB.mX;
    double bestY = firstA.mY - firstB.mY;
    double bestDistance = std::numeric_limits<double>::infinity();
    int32_t bestI = 0;
    int32_t bestJ = 0;
    for (int32_t i = 0; i < countA; ++i) {
        const GPointBase<double> pa = AnchorPoint(a, orderA[i]);
        for (int32_t j = 0; j < countB; ++j) {
            const GPointBase<double> pb = AnchorPoint(b, orderB[j]);
            const double x = pa.mX - pb.mX;
            const double y = pa.mY - pb.mY;
            const double distance = x * x + y * y;
            if (distance < bestDistance) {
                bestDistance = distance;
                bestX = x;
                bestY = y;
                bestI = i;
                bestJ = j;
            }
        }
    }
    anchorA = orderA[bestI];
    anchorB = orderB[bestJ];
    dx = bestX;
    dy = bestY;
}

#pragma once

// The corner geometry of the offset outline: joins at the vertices, the halves of the caps, the
// circular arcs of round joins, caps and dots, and the removal of the loops that offset pieces
// form at inner corners.

#include "graphics/geometry/OffsetSideList.h"

#include <cstdint>

namespace Offset {

class TPen;

enum : int32_t { JoinRound = 0, JoinMiter = 1, JoinBevel = 2, JoinClippedMiter = 3 };
enum : int32_t { CapRound = 0, CapSquare = 1, CapButt = 2 };

// The settings the corners are built with; the pen carries the distance w.
struct TCornerSettings {
    const TPen* Pen = nullptr;
    double Tolerance = 1.0;
    double MiterLimit = 4.0;
    bool CurvesAllowed = false;
    int32_t LoopCleanup = 0;
};

class TCorners {
public:
    // A round arc without curves is never cut into more chords than this.
    static constexpr int32_t MaxArcSteps = 1 << 16;

    explicit TCorners(const TCornerSettings& settings) : Settings_(settings) {}

    // Normals are pen-space vectors of length w; side 0 is the left list, 1 the right list.
    void BuildJoin(SideList& list, const ADT::TDoublePoint& p, const ADT::TDoublePoint& q,
                   const ADT::TDoublePoint& r, int32_t joinKind, double w, int32_t side) const;
    void BuildArc(SideList& list, const ADT::TDoublePoint& p, const ADT::TDoublePoint& q,
                  const ADT::TDoublePoint& r, double w, int32_t side, bool atEnd) const;
    // Half 1 or 2 of a cap at p with the pen-space normal n.
    void BuildCap(SideList& list, const ADT::TDoublePoint& p, const ADT::TDoublePoint& n,
                  int32_t capKind, int32_t half, bool atEnd) const;
    // The closed ring of a round dot around c; false (list untouched) for other cap kinds.
    bool BuildDot(SideList& list, const ADT::TDoublePoint& c, int32_t capKind, double w) const;
    void RemoveInnerLoops(SideList& list, int32_t side) const;
    // Where a later piece crosses back over an earlier one in the given sense.
    static bool IntersectForLoop(const OffsetPiece& earlier, const OffsetPiece& later,
                                 int32_t sense, double tolerance, double& t1, double& t2,
                                 ADT::TDoublePoint& x);

private:
    ADT::TDoublePoint Mapped(const ADT::TDoublePoint& p, const ADT::TDoublePoint& v) const;
    void BuildArcPiece(SideList& list, const ADT::TDoublePoint& p, const ADT::TDoublePoint& q,
                       const ADT::TDoublePoint& r, double w, int32_t side, bool atEnd,
                       int32_t depth) const;
    void BuildChordArc(SideList& list, const ADT::TDoublePoint& p, const ADT::TDoublePoint& q,
                       const ADT::TDoublePoint& r, double w, int32_t side, bool atEnd) const;

    const TCornerSettings& Settings_;
};

} // namespace Offset

#pragma once

// One side of an offset outline: the offset pieces in path order, with the merges that fuse
// pieces continuing each other into one.

#include "graphics/geometry/ADTBezierSegment.h"

#include <cstddef>
#include <cstdint>
#include <list>

namespace Offset {

// How a piece meets its neighbour at one end.
enum : int32_t { LinkCorner = 0, LinkInnerVertex = 1, LinkSmooth = 2 };

struct OffsetPiece {
    // Degree 1 (points 0 and 1) or 3, tagged with the tolerance.
    ADT::TBezierSegment Segment;
    int32_t StartKind = LinkCorner;
    int32_t EndKind = LinkCorner;

    bool IsStraight() const { return Segment.Degree == 1; }
    ADT::TDoublePoint& First() { return Segment.ControlPoints[0]; }
    ADT::TDoublePoint& Last() { return Segment.ControlPoints[Segment.Degree]; }
    const ADT::TDoublePoint& First() const { return Segment.ControlPoints[0]; }
    const ADT::TDoublePoint& Last() const { return Segment.ControlPoints[Segment.Degree]; }
};

class SideList {
public:
    using Pieces = std::list<OffsetPiece>;

    void AppendToSide(OffsetPiece piece);
    void PrependToSide(OffsetPiece piece);
    // At the end A->B; at the front B->A with the kinds swapped, so the list stays in path order.
    void AddLine(const ADT::TDoublePoint& a, const ADT::TDoublePoint& b, int32_t kindA,
                 int32_t kindB, bool atEnd, double tolerance);
    // The same for a cubic (its points reversed at the front).
    void AddCurve(const ADT::TBezierSegment& cubic, int32_t kindA, int32_t kindB, bool atEnd);

    void ClosingMerge();
    static void ButtMerge(SideList& right, SideList& left);

    bool Empty() const { return Pieces_.empty(); }
    size_t Size() const { return Pieces_.size(); }
    void Clear() { Pieces_.clear(); }
    // Pieces handed to AppendToSide and PrependToSide since the list was made, merged or not.
    uint64_t Added() const { return Added_; }
    Pieces& Items() { return Pieces_; }
    const Pieces& Items() const { return Pieces_; }

private:
    Pieces Pieces_;
    uint64_t Added_ = 0;
};

} // namespace Offset

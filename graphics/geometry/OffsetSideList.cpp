/*
 * Grows a side of an outline at either end and fuses straight pieces that meet smoothly. AddLine
 * and AddCurve orient a piece and hand it to AppendToSide or PrependToSide, which settle the link
 * kind at the new joint. Once the sides are complete, ClosingMerge treats one as a closed loop,
 * while ButtMerge joins two sides of an open path at both ends and may take pieces out of the left
 * one.
 */
#include "graphics/geometry/OffsetSideList.h"

#include <utility>

namespace Offset {

using ADT::TDoublePoint;

void SideList::AppendToSide(OffsetPiece piece) {
    ++Added_;
    if (Pieces_.empty()) {
        Pieces_.push_back(std::move(piece));
        return;
    }
    OffsetPiece& last = Pieces_.back();
    if (last.EndKind == LinkSmooth) {
        // A smooth end gives way to the other piece's kind, so both pieces agree on the joint; two
        // kinds that are both not smooth are each kept.
        if (piece.StartKind != LinkSmooth) {
            last.EndKind = piece.StartKind;
            Pieces_.push_back(std::move(piece));
        } else if (last.IsStraight() && piece.IsStraight()) {
            // LinkSmooth is taken to mean that the lines are collinear, with no check here:
            // (0,0)-(1,0) followed by (1,0)-(3,0) becomes (0,0)-(3,0).
            last.Last() = piece.Last();
        } else {
            Pieces_.push_back(std::move(piece));
        }
        return;
    }
    if (piece.StartKind == LinkSmooth)
        piece.StartKind = last.EndKind;
    Pieces_.push_back(std::move(piece));
}

void SideList::PrependToSide(OffsetPiece piece) {
    ++Added_;
    if (Pieces_.empty()) {
        Pieces_.push_front(std::move(piece));
        return;
    }
    OffsetPiece& first = Pieces_.front();
    if (first.StartKind == LinkSmooth) {
        if (piece.EndKind != LinkSmooth) {
            first.StartKind = piece.EndKind;
            Pieces_.push_front(std::move(piece));
        } else if (first.IsStraight() && piece.IsStraight()) {
            first.First() = piece.First();
        } else {
            Pieces_.push_front(std::move(piece));
        }
        return;
    }
    if (piece.EndKind == LinkSmooth)
        piece.EndKind = first.StartKind;
    Pieces_.push_front(std::move(piece));
}

void SideList::AddLine(const TDoublePoint& a, const TDoublePoint& b, int32_t kindA, int32_t kindB,
                       bool atEnd, double tolerance) {
    OffsetPiece piece;
    piece.Segment.Degree = 1;
    piece.Segment.Tolerance = tolerance;
    if (atEnd) {
        piece.Segment.ControlPoints[0] = a;
        piece.Segment.ControlPoints[1] = b;
        piece.StartKind = kindA;
        piece.EndKind = kindB;
        AppendToSide(std::move(piece));
    } else {
        piece.Segment.ControlPoints[0] = b;
        piece.Segment.ControlPoints[1] = a;
        piece.StartKind = kindB;
        piece.EndKind = kindA;
        PrependToSide(std::move(piece));
    }
}

void SideList::AddCurve(const ADT::TBezierSegment& cubic, int32_t kindA, int32_t kindB,
                        bool atEnd) {
    OffsetPiece piece;
    piece.Segment = cubic;
    if (atEnd) {
        piece.StartKind = kindA;
        piece.EndKind = kindB;
        AppendToSide(std::move(piece));
    } else {
        // Reverses the local copy, so the caller's cubic keeps its direction.
        piece.Segment.Reverse();
        piece.StartKind = kindB;
        piece.EndKind = kindA;
        PrependToSide(std::move(piece));
    }
}

void SideList::ClosingMerge() {
    // With a single piece, first and last would be the same element, and the merge would remove
    // it.
    if (Pieces_.size() < 2)
        return;
    OffsetPiece& first = Pieces_.front();
    OffsetPiece& last = Pieces_.back();
    if (last.EndKind != LinkSmooth || first.StartKind != LinkSmooth || !last.IsStraight() ||
        !first.IsStraight())
        return;
    // The last piece swallows the first, so the loop now starts where the first piece ended:
    // (-2,0)-(0,0) and (0,0)-(4,0) become (-2,0)-(4,0).
    last.Last() = first.Last();
    last.EndKind = first.EndKind;
    Pieces_.pop_front();
}

void SideList::ButtMerge(SideList& right, SideList& left) {
    if (right.Empty()) {
        left.ClosingMerge();
        return;
    }
    if (left.Empty()) {
        right.ClosingMerge();
        return;
    }
    OffsetPiece& rightFirst = right.Pieces_.front();
    OffsetPiece& leftFirst = left.Pieces_.front();
    if (rightFirst.StartKind == LinkSmooth && leftFirst.StartKind == LinkSmooth &&
        rightFirst.IsStraight() && leftFirst.IsStraight()) {
        // Both sides run away from the path's start, so the left piece is taken backwards, and its
        // end and end kind become the start of the fused line: right (0,0)-(0,-1) and left
        // (0,0)-(0,1) give (0,1)-(0,-1).
        rightFirst.First() = leftFirst.Last();
        rightFirst.StartKind = leftFirst.EndKind;
        left.Pieces_.pop_front();
        // The left side's only piece has been absorbed, so the right side alone forms the loop,
        // and back() on the empty list below must not be reached.
        if (left.Empty()) {
            right.ClosingMerge();
            return;
        }
    }
    OffsetPiece& rightLast = right.Pieces_.back();
    OffsetPiece& leftLast = left.Pieces_.back();
    if (rightLast.EndKind == LinkSmooth && leftLast.EndKind == LinkSmooth &&
        rightLast.IsStraight() && leftLast.IsStraight()) {
        // The same at the path's far end; a right side of one piece can be extended at both its
        // ends.
        rightLast.Last() = leftLast.First();
        rightLast.EndKind = leftLast.StartKind;
        left.Pieces_.pop_back();
    }
}

} // namespace Offset

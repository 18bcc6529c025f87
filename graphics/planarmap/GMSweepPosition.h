#pragma once

// Where the snap-rounding sweep stands, and the order of its active keys (edge segments and
// hot-pixel sides) along the horizontal line through that point. Exact throughout; grid operands
// stay in 64-bit integers.

#include "graphics/geometry/GMExactPoint.h"

#include <cstdint>

namespace GeoMapper {

struct TSegment2;

struct TSweepPosition {
    static constexpr int32_t kExitRight = 1;
    static constexpr int32_t kEnterLeft = 2;
    static constexpr int32_t kVertex = 4;
    static constexpr int32_t kExitLeft = 5;
    static constexpr int32_t kEnterRight = 6;
    static constexpr int32_t kPixelClose = 7;
    // No position recorded for the current steps, which compare no keys (debug builds mark it so
    // and CompareKeys asserts against it).
    static constexpr int32_t kUnrecorded = 0;

    bool OnGrid = true;
    int32_t X = 0;
    int32_t Y = 0;
    const TExactPoint* Point = nullptr;
    // A crossing event's triple (-dx, -dy, dx) of the crossing segment, else null.
    const TExactPoint* Crossing = nullptr;
    int32_t Kind = kVertex;
    // -1: the order just below the event, +1: just above it.
    int32_t Side = 1;

    // -1 when a lies left of b on the sweep line, +1 right of it, 0 when not separated.
    int32_t CompareKeys(const TSegment2& a, const TSegment2& b) const;
    int32_t CompareSideToSegment(const TSegment2& side, const TSegment2& segment) const;
    int32_t CompareSideToExactSegment(const TSegment2& side, const TExactSegment& s) const;
    int32_t CompareExactSegments(const TExactSegment& a, const TExactSegment& b) const;
    TRational SegmentXAtSweep(const TGridPoint& p0, const TGridPoint& p1) const;
    TRational ExactSegmentXAtSweep(const TExactSegment& s) const;

    TRational EventX() const;
    TRational EventY() const;

    // Off: a side is compared with a segment through the rational x of the segment at an exact
    // sweep point in every case, rather than in 128-bit integers where the point's y and weight
    // are one word each (the general path the word comparisons are checked against).
    static void SetWordSideComparisons(bool on);

private:
    // The sign of SegmentXAtSweep(p0, p1) - c at an exact sweep point for a segment neither
    // vertical nor level, outside a pixel close, in 128-bit integers; false where those do not
    // hold it.
    bool SideOfSweepInWords(const TGridPoint& p0, const TGridPoint& p1, int64_t c,
                            int32_t& sign) const;
    int32_t PassingRule(int32_t r, const TRational& sa, const TRational& sb,
                        const TRational& u) const;
    // The tie rule of a side through the segment's point on the sweep line. `slopeTimesC` is
    // null when there is no crossing triple.
    int32_t SideTie(const TSegment2& side, int32_t c, int32_t r, int32_t f,
                    const TRational* inverseSlope, bool horizontal) const;
};

} // namespace GeoMapper

#pragma once

// A key of the snap-rounding sweep's active list: either one segment of an edge (from point Index
// to point Index + 1, in sweep order) or a vertical side of a hot pixel.

#include "graphics/geometry/GMExactPoint.h"
#include "graphics/planarmap/ADTAVLTree.h"

#include <cstdint>

namespace GeoMapper {

class TEdge;
struct THotPixel;
class TRecordPool;
struct TSnapHeapEntry;

struct TSegment2 {
    // Event kinds of crossings between an edge segment and a pixel side.
    static constexpr int32_t kExitRight = 1;
    static constexpr int32_t kEnterLeft = 2;
    static constexpr int32_t kExitLeft = 5;
    static constexpr int32_t kEnterRight = 6;

    // 0 for an edge segment; non-zero for a pixel side.
    uint8_t SideKind = 0;
    // Pixel side: the left side x of [x, x+1) x [y, y+1), else its right side x + 1.
    bool IsLeftSide = false;
    // Pixel side: the side's x and the pixel's row y.
    int32_t X = 0;
    int32_t Y = 0;
    // Edge segment: the last run point of its edge that the edge's chain holds, as
    // TSnapEventQueue::ScheduleNextQuietVertex works it out the first time the key passes a quiet
    // pixel; 0 until then.
    int32_t RunEnd = 0;
    // Edge segment.
    TEdge* Edge = nullptr;
    int32_t Index = 0;
    // Edge segment: while Index is RunIndex, the segment runs between two run points of its edge,
    // both in the chain (set where a quiet pixel's pass knows it, see
    // TMapBuilder::SetKeyRunPointsKept).
    int32_t RunIndex = kNoRunIndex;
    static constexpr int32_t kNoRunIndex = INT32_MIN;
    // The crossing event scheduled with the current right neighbour, if any.
    TSnapHeapEntry* PendingCrossing = nullptr;
    // The key's node while it is in the active list.
    ADT::TAVLTree<TSegment2, TSegment2>::TNode* Node = nullptr;
    // Edge segment: the result-graph piece it currently draws, still open at its end.
    TEdge* Piece = nullptr;
    // Pixel side: the pixel it bounds.
    THotPixel* Pixel = nullptr;
    // Where the sides of QuietPixel would stand.
    static constexpr uint8_t kSidesAround = 0;
    static constexpr uint8_t kSidesRight = 1;
    static constexpr uint8_t kSidesLeft = 2;

    // Edge segment: the pixel it passes whose sides stay out of the list (see
    // TMapBuilder::IsQuietOpening), until the pixel closes, and where those sides would stand:
    // around the key while it is inside, right of it once it has left through the left side,
    // left of it once it has left through the right side.
    THotPixel* QuietPixel = nullptr;
    uint8_t QuietSides = kSidesAround;
    // Edge segment inside QuietPixel: its segment was tested against the pixel's right side and
    // leaves through the top instead (TMapBuilder::ScheduleQuietExit).
    bool LeavesThroughTop = false;

    static TSegment2 Segment(TEdge* edge, int32_t index);
    static TSegment2 Side(bool left, int32_t x, int32_t y);

    bool IsSide() const { return SideKind != 0; }

    // The supporting grid points of the segment; false when its edge has no run to take them from.
    bool GridForm(TGridPoint& start, TGridPoint& end) const;
    // The segment's own end points, exact where the edge's vertices are exact.
    bool ExactForm(TExactSegment& out) const;

    // Called on the left key of two neighbours: whether the edge segment crosses the pixel side
    // inside the pixel's row band [Y, Y + 1). On success the crossing point and the direction
    // triple (-dx, -dy, dx) come from `pool`, and kind and key are set. Where the segment runs
    // between grid points, `grid` (when given) takes the crossing point's X, Y and W as the point
    // holds them; it is left alone otherwise.
    bool TestPixelCrossing(const TSegment2& right, TRecordPool& pool, TExactPoint*& point,
                           TExactPoint*& direction, int32_t& kind, int32_t& key,
                           int64_t* grid = nullptr) const;
    // TestPixelCrossing's answer where the segment runs between grid points, the point and
    // direction not made: 1 for a crossing, with kind and key set and `crossing` holding the
    // point's X and Y, the segment's dx (> 0) and y0 - y1 (MakePixelCrossingPoints makes the
    // point and direction TestPixelCrossing would); 0 for none; -1 where the segment does not run
    // between grid points (TestPixelCrossing must tell).
    int32_t TestGridPixelCrossing(const TSegment2& right, int32_t& kind, int32_t& key,
                                  int64_t* crossing) const;
    // TestGridPixelCrossing's answer where the integer steps on the segment's grid points p0 and
    // p1 (GMSegment2GridSteps) have found a crossing, with their dx and diff: the steps that
    // follow them, without taking the grid form and the steps again (0 or 1).
    int32_t FinishGridPixelCrossing(const TSegment2& right, const TGridPoint& p0,
                                    const TGridPoint& p1, int64_t dx, int64_t diff, int32_t& kind,
                                    int32_t& key, int64_t* crossing) const;
    // The point and direction of a crossing TestGridPixelCrossing found, from `pool`; movingLeft
    // where the segment was the right key (the left one a side).
    static void MakePixelCrossingPoints(TRecordPool& pool, bool movingLeft, const int64_t* crossing,
                                        TExactPoint*& point, TExactPoint*& direction);
    // Edge segment: true when it runs towards smaller x.
    bool IsLeftward() const;
};

} // namespace GeoMapper

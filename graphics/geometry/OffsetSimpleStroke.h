#pragma once

// The outline of a stroke of few straight pieces without the overlap map. The offset engine's
// own outline (inner loops removed) already is the stroke's boundary when it cannot overlap
// itself: an open polyline gives one contour, a closed polygon an outer and an inner one, the
// latter still with the loop of its closing corner, which is cut here at the crossing of the
// two offset lines. Taken only when every contour is simple and keeps the clearance (every edge
// at least that long, every vertex at least that far from the edges it is no end of), a closed
// polygon's inner contour lies inside its outer one against its turn, and the outlines of
// different subpaths have boxes the clearance apart. The stroke of a single straight segment
// (round caps or joins allowed) is taken with its curves when its outline is one convex contour:
// a closed curve whose control polygon is convex and turns once is convex itself, so it cannot
// overlap itself, and the polygon must keep the clearance. Likewise a closed curved subpath
// whose outline is two convex contours (the outer counter-clockwise, the inner clockwise), the
// inner kept the clearance inside the outer. Anything else (other curved subpaths, too many
// subpaths or points) is left to the map.

#include "graphics/geometry/ADTContourEngine.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Offset {

// Whether the closed polygon (no point repeated in a row, the start not repeated at the end) is
// convex and turns once, and keeps the clearance: every edge at least that long and every vertex
// at least that far from the edges it is no end of. A closed outline of lines and cubics whose
// control polygon passes is convex itself, so it cannot overlap itself.
bool ConvexAndClear(const std::vector<ADT::TDoublePoint>& polygon, double clearance);

class TSimpleStroke {
public:
    static constexpr size_t kMaxSubpaths = 8;
    static constexpr size_t kMaxPoints = 24;

    explicit TSimpleStroke(double clearance);
    ~TSimpleStroke();
    TSimpleStroke(const TSimpleStroke&) = delete;
    TSimpleStroke& operator=(const TSimpleStroke&) = delete;

    // Takes the stroke's subpaths as the offset engine takes them.
    ADT::TContourEngine& Input();
    // Whether the subpaths fed in are few straight polylines worth the offset engine's run.
    bool Straight() const;
    // Whether they are one open subpath of a single segment (repeated points aside), whose
    // outline has neither joins nor overlaps of its own.
    bool SingleSegment() const;
    // Whether they are one closed subpath with curves, whose outline may be a ring of two convex
    // contours.
    bool ClosedCurve() const;
    // Takes the offset engine's outline of those subpaths (loop clean-up on).
    ADT::TContourEngine& Offsets();
    // Whether the outline taken has curves (of round caps or joins).
    bool Curved() const { return Outlines_.Curved; }
    // Writes the outline as closed contours (outer ones counter-clockwise, holes clockwise) and
    // answers true, or writes nothing and answers false.
    bool Outline(ADT::TContourEngine& target) const;

private:
    using TContour = std::vector<ADT::TDoublePoint>;
    // A line (its end in C2 and End alike) or a cubic.
    struct TPiece {
        ADT::TDoublePoint C1, C2, End;
        bool Curve;
    };
    struct TGathered {
        std::vector<TContour> Contours;
        std::vector<bool> Closed;
        // Every contour's pieces after its start, kept where curves are allowed.
        std::vector<std::vector<TPiece>> Pieces;
        bool Curved = false;
        bool Refused = false;
        bool Open = false;
    };
    class TGatherer;

    bool OutlineOf(const TContour& line, bool closed, std::vector<TContour>& contours) const;
    bool ConvexOutline(ADT::TContourEngine& target) const;
    bool RingOutline(ADT::TContourEngine& target) const;

    double Clearance_;
    TGathered Lines_, Outlines_;
    std::unique_ptr<TGatherer> Input_, Offsets_;
};

} // namespace Offset

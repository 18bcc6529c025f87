#include "visitors/bleed/GOVBleedContours.h"

#include "core/containers/GTable.h"
#include "core/geometry/GMatrix.h"
#include "core/memory/GAutoPtr.h"
#include "graphics/geometry/facade/GpgCompound.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

int32_t ContourCount(const GpgCompound* compound) {
    return compound ? compound->GetSubpathCount() : 0;
}

// Boxes without a common inner point: their compounds cannot share any area.
bool BoxesApart(const GRectBase<double>& p, const GRectBase<double>& q) {
    return !(p.mX0 < q.mX1 && q.mX0 < p.mX1 && p.mY0 < q.mY1 && q.mY0 < p.mY1);
}

// Boxes with a common point, on their edges too: their compounds may touch and merge.
bool BoxesMeet(const GRectBase<double>& p, const GRectBase<double>& q) {
    return p.mX0 <= q.mX1 && q.mX0 <= p.mX1 && p.mY0 <= q.mY1 && q.mY0 <= p.mY1;
}

// The fast decision: contours whose boundaries keep this far apart (compound units, well beyond
// the overlap map's snapping distance and grid) meet nowhere for the unions either.
constexpr double kClearance = 64;
// Coordinates beyond this (compound units) are left to the unions: the grid saturates near 2^31.
constexpr double kFarCoordinate = double(int64_t(1) << 30);

// The pairs of edges or contours the fast tests look at before they leave the question to the
// unions: a page of long edges or of many nested boxes would otherwise cost quadratic time.
int64_t PairBudget(size_t segments, size_t rings) {
    return 64 * int64_t(segments + rings) + 100000;
}

struct ClearRing {
    std::vector<YAGL::Point> points;
    double x0, y0, x1, y1;
};

struct ClearSegment {
    YAGL::Point a, b;
    double x0, y0, x1, y1;
    int32_t ring;
    int32_t index;
    // The number of points of its ring.
    int32_t size;
};

// The rings of one compound, built once for all the fast tests of a page.
struct CompoundRings {
    // Identity matrix and closed straight-edged rings within the grid (a null compound or one
    // without geometry has no rings and is straight).
    bool straight = false;
    std::vector<ClearRing> rings;
    // Whether its rings keep clear of one another and of themselves: -1 until asked.
    int32_t selfClear = -1;
};

// The closed straight-edged rings of the compound without repeated points; false for a curve, an
// open subpath, a ring of fewer than three points or a coordinate the grid cannot hold.
bool StraightRings(const YAGL::Compound& compound, std::vector<ClearRing>& rings) {
    for (const YAGL::SubpathPtr& subpath : compound.subpaths) {
        if (!subpath || !subpath->curveRuns.empty() || subpath->closed == YAGL::Subpath::kOpen)
            return false;
        ClearRing ring;
        for (const YAGL::Point& p : subpath->points) {
            if (!(std::fabs(p.x) <= kFarCoordinate && std::fabs(p.y) <= kFarCoordinate))
                return false;
            if (ring.points.empty() || ring.points.back().x != p.x || ring.points.back().y != p.y)
                ring.points.push_back(p);
        }
        while (ring.points.size() > 1 && ring.points.back().x == ring.points.front().x &&
               ring.points.back().y == ring.points.front().y)
            ring.points.pop_back();
        if (ring.points.size() < 3)
            return false;
        ring.x0 = ring.x1 = ring.points[0].x;
        ring.y0 = ring.y1 = ring.points[0].y;
        for (const YAGL::Point& p : ring.points) {
            ring.x0 = std::min(ring.x0, p.x);
            ring.x1 = std::max(ring.x1, p.x);
            ring.y0 = std::min(ring.y0, p.y);
            ring.y1 = std::max(ring.y1, p.y);
        }
        rings.push_back(std::move(ring));
    }
    return true;
}

double Cross(const YAGL::Point& a, const YAGL::Point& b, const YAGL::Point& c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

double SquaredDistanceToSegment(const YAGL::Point& p, const YAGL::Point& a, const YAGL::Point& b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length = dx * dx + dy * dy;
    double t = length > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length : 0;
    t = std::min(1.0, std::max(0.0, t));
    const double ex = a.x + t * dx - p.x, ey = a.y + t * dy - p.y;
    return ex * ex + ey * ey;
}

bool Near(const YAGL::Point& p, const YAGL::Point& a, const YAGL::Point& b) {
    return !(SquaredDistanceToSegment(p, a, b) >= kClearance * kClearance);
}

// Whether two segments of the rings come closer than the clearance; segments following one
// another on a ring share their common end and are near when an outer end comes close to the
// other segment (a spike, a fold or a short edge).
bool SegmentsNear(const ClearSegment& s, const ClearSegment& t) {
    if (s.ring == t.ring) {
        const int32_t n = s.size;
        const int32_t d = std::abs(s.index - t.index);
        if (d == 1 || d == n - 1) {
            // The segment that ends where the other starts comes first.
            const bool sFirst = (s.index + 1) % n == t.index;
            const ClearSegment& first = sFirst ? s : t;
            const ClearSegment& second = sFirst ? t : s;
            return Near(first.a, second.a, second.b) || Near(second.b, first.a, first.b);
        }
    }
    if (Near(s.a, t.a, t.b) || Near(s.b, t.a, t.b) || Near(t.a, s.a, s.b) || Near(t.b, s.a, s.b))
        return true;
    // Every end keeps the clearance from the other segment: they meet only by crossing.
    const double o1 = Cross(s.a, s.b, t.a), o2 = Cross(s.a, s.b, t.b);
    const double o3 = Cross(t.a, t.b, s.a), o4 = Cross(t.a, t.b, s.b);
    return ((o1 < 0 && o2 > 0) || (o1 > 0 && o2 < 0)) && ((o3 < 0 && o4 > 0) || (o3 > 0 && o4 < 0));
}

// Whether the point lies inside the ring (by the crossings of a ray to the right); the point
// keeps the clearance from the ring's edges.
bool InsideRing(const YAGL::Point& p, const ClearRing& ring) {
    bool inside = false;
    const size_t n = ring.points.size();
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const YAGL::Point& a = ring.points[i];
        const YAGL::Point& b = ring.points[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y))
            inside = !inside;
    }
    return inside;
}

std::vector<ClearSegment> SegmentsOf(const std::vector<const ClearRing*>& rings) {
    size_t count = 0;
    for (const ClearRing* ring : rings)
        count += ring->points.size();
    std::vector<ClearSegment> segments;
    segments.reserve(count);
    for (size_t r = 0; r < rings.size(); ++r) {
        const std::vector<YAGL::Point>& points = rings[r]->points;
        for (size_t i = 0; i < points.size(); ++i) {
            ClearSegment s;
            s.a = points[i];
            s.b = points[(i + 1) % points.size()];
            s.x0 = std::min(s.a.x, s.b.x);
            s.x1 = std::max(s.a.x, s.b.x);
            s.y0 = std::min(s.a.y, s.b.y);
            s.y1 = std::max(s.a.y, s.b.y);
            s.ring = int32_t(r);
            s.index = int32_t(i);
            s.size = int32_t(points.size());
            segments.push_back(s);
        }
    }
    return segments;
}

// Around a crossing of two edges of compounds that keep clear of themselves, this far (compound
// units) from every other edge of both and from the edges' ends, each compound fills one side
// of its edge; at a steep enough angle the quarter both fill holds a disc far wider than the
// overlap map's snapping distance.
constexpr double kDeepCrossing = 1000;
constexpr double kLeastCrossingSine = 0.25;

bool CrossingDeepInBoth(const ClearSegment& s, const ClearSegment& t,
                        const std::vector<ClearSegment>& segments,
                        const std::vector<int32_t>& owners, int64_t& budget) {
    const double o1 = Cross(s.a, s.b, t.a), o2 = Cross(s.a, s.b, t.b);
    const double o3 = Cross(t.a, t.b, s.a), o4 = Cross(t.a, t.b, s.b);
    if (!(((o1 < 0 && o2 > 0) || (o1 > 0 && o2 < 0)) && ((o3 < 0 && o4 > 0) || (o3 > 0 && o4 < 0))))
        return false;
    const double sx = s.b.x - s.a.x, sy = s.b.y - s.a.y, tx = t.b.x - t.a.x, ty = t.b.y - t.a.y;
    const double sLength = std::sqrt(sx * sx + sy * sy), tLength = std::sqrt(tx * tx + ty * ty);
    const double crossing = sx * ty - sy * tx;
    if (!(std::fabs(crossing) >= kLeastCrossingSine * sLength * tLength))
        return false;
    const double u = o1 / (o1 - o2);
    const YAGL::Point p{t.a.x + u * tx, t.a.y + u * ty};
    const double deep = kDeepCrossing * kDeepCrossing;
    auto far = [&p, deep](const YAGL::Point& q) {
        return (q.x - p.x) * (q.x - p.x) + (q.y - p.y) * (q.y - p.y) >= deep;
    };
    if (!far(s.a) || !far(s.b) || !far(t.a) || !far(t.b))
        return false;
    budget -= int64_t(segments.size());
    if (budget < 0)
        return false;
    const int32_t first = owners[size_t(s.ring)], second = owners[size_t(t.ring)];
    for (const ClearSegment& other : segments) {
        const int32_t o = owners[size_t(other.ring)];
        if ((o != first && o != second) || (other.ring == s.ring && other.index == s.index) ||
            (other.ring == t.ring && other.index == t.index))
            continue;
        if (!(SquaredDistanceToSegment(p, other.a, other.b) >= deep))
            return false;
    }
    return true;
}

} // namespace

namespace {

CompoundRings RingsOf(const GpgCompound* compound) {
    CompoundRings out;
    if (compound == nullptr) {
        out.straight = true;
        return out;
    }
    const GMatrix m = compound->GetMatrix();
    if (m.mA != 1 || m.mB != 0 || m.mC != 0 || m.mD != 1 || m.mE != 0 || m.mF != 0)
        return out;
    const YAGL::CompoundPtr geometry = compound->GetCompound();
    out.straight = !geometry || StraightRings(*geometry, out.rings);
    if (!out.straight)
        out.rings.clear();
    return out;
}

std::vector<CompoundRings> RingsOf(const GTable<GpgCompound*>& compounds) {
    std::vector<CompoundRings> shapes;
    shapes.reserve(size_t(compounds.GetCount()));
    for (int32_t i = 0; i < compounds.GetCount(); ++i)
        shapes.push_back(RingsOf(compounds[i]));
    return shapes;
}

// Whether the rings have boundaries at least the clearance from one another and no ring lies
// inside another (ContoursClear of their compounds).
bool RingsClear(const std::vector<const ClearRing*>& rings) {
    std::vector<ClearSegment> segments = SegmentsOf(rings);
    int64_t budget = PairBudget(segments.size(), rings.size());
    // A sweep in x over the segments' boxes grown by the clearance.
    std::sort(segments.begin(), segments.end(),
              [](const ClearSegment& p, const ClearSegment& q) { return p.x0 < q.x0; });
    for (size_t i = 0; i < segments.size(); ++i) {
        const ClearSegment& s = segments[i];
        for (size_t k = i + 1; k < segments.size() && segments[k].x0 <= s.x1 + kClearance; ++k) {
            if (--budget < 0)
                return false;
            const ClearSegment& t = segments[k];
            if (t.y0 <= s.y1 + kClearance && s.y0 <= t.y1 + kClearance && SegmentsNear(s, t))
                return false;
        }
    }
    // Boundaries apart: a ring is inside another one as a whole or not at all.
    for (size_t r = 0; r < rings.size(); ++r) {
        const YAGL::Point& p = rings[r]->points[0];
        budget -= int64_t(rings.size());
        if (budget < 0)
            return false;
        for (size_t q = 0; q < rings.size(); ++q)
            if (q != r && rings[q]->x0 <= p.x && p.x <= rings[q]->x1 && rings[q]->y0 <= p.y &&
                p.y <= rings[q]->y1 && InsideRing(p, *rings[q]))
                return false;
    }
    return true;
}

// ContoursClear of the compounds whose rings these are.
bool ShapesClear(const std::vector<const CompoundRings*>& shapes) {
    std::vector<const ClearRing*> rings;
    for (const CompoundRings* shape : shapes) {
        if (!shape->straight)
            return false;
        for (const ClearRing& ring : shape->rings)
            rings.push_back(&ring);
    }
    return RingsClear(rings);
}

// ContoursClear of the compound alone, asked once.
bool SelfClear(CompoundRings& shape) {
    if (shape.selfClear < 0)
        shape.selfClear = ShapesClear({&shape}) ? 1 : 0;
    return shape.selfClear == 1;
}

} // namespace

bool ContoursClear(const GTable<GpgCompound*>& compounds) {
    const std::vector<CompoundRings> shapes = RingsOf(compounds);
    std::vector<const CompoundRings*> all;
    for (const CompoundRings& shape : shapes)
        all.push_back(&shape);
    return ShapesClear(all);
}

namespace {

bool SurelyOverlap(const std::vector<int32_t>& indices, std::vector<CompoundRings>& shapes,
                   bool nearEdges);

// The rule of ContoursCrossByUnions; with the compounds' rings (one for each compound) the fast
// tests settle what they can first.
bool CrossingByCounts(const GTable<GpgCompound*>& compounds, std::vector<CompoundRings>* shapes) {
    const int32_t n = compounds.GetCount();
    if (n == 0)
        return false;
    std::vector<GRectBase<double>> boxes;
    int32_t before = 0;
    for (int32_t i = 0; i < n; ++i) {
        boxes.push_back(compounds[i] ? compounds[i]->GetBounds() : GRectBase<double>());
        before += ContourCount(compounds[i]);
    }
    // Compounds whose boxes are apart by a gap share no point, so the union of all of them holds
    // the contours of the unions of each group of meeting boxes: each group is united on its
    // own, and a lone compound's self-union serves the count and the self-crossing test alike.
    std::vector<int32_t> group(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i)
        group[size_t(i)] = i;
    auto root = [&group](int32_t i) {
        while (group[size_t(i)] != i)
            i = group[size_t(i)] = group[size_t(group[size_t(i)])];
        return i;
    };
    for (int32_t i = 0; i < n; ++i)
        for (int32_t k = i + 1; k < n; ++k)
            if (compounds[i] && compounds[k] && BoxesMeet(boxes[size_t(i)], boxes[size_t(k)]))
                group[size_t(root(k))] = root(i);
    std::vector<GTable<GpgCompound*>> members(static_cast<size_t>(n));
    std::vector<std::vector<int32_t>> memberIndices(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i)
        if (compounds[i]) {
            members[size_t(root(i))].Append(compounds[i]);
            memberIndices[size_t(root(i))].push_back(i);
        }
    std::vector<int32_t> selfCount(static_cast<size_t>(n), -1);
    // Groups whose contours keep clear of one another and of themselves: their union holds
    // their contours, no compound crosses itself and no two overlap.
    std::vector<bool> clear(static_cast<size_t>(n), false);
    int32_t after = 0;
    if (shapes) {
        // Two of the other groups' compounds that surely overlap answer at once.
        std::vector<int32_t> rest;
        for (int32_t i = 0; i < n; ++i) {
            const std::vector<int32_t>& list = memberIndices[size_t(i)];
            bool groupClear = false;
            if (list.size() == 1) {
                groupClear = SelfClear((*shapes)[size_t(list[0])]);
            } else if (list.size() > 1) {
                std::vector<const CompoundRings*> group;
                for (int32_t k : list)
                    group.push_back(&(*shapes)[size_t(k)]);
                groupClear = ShapesClear(group);
            }
            if (groupClear) {
                clear[size_t(i)] = true;
                for (int32_t k : list)
                    after += ContourCount(compounds[k]);
            } else if (list.size() > 1) {
                rest.insert(rest.end(), list.begin(), list.end());
            }
        }
        if (rest.size() > 1 && SurelyOverlap(rest, *shapes, true))
            return true;
    }
    for (int32_t i = 0; i < n; ++i) {
        const GTable<GpgCompound*>& list = members[size_t(i)];
        if (clear[size_t(i)]) {
            continue;
        } else if (list.GetCount() == 1) {
            const GAutoPtr<GpgCompound> merged = GpgCompound::Unite(*list[0], *list[0]);
            selfCount[size_t(i)] = ContourCount(merged.Get());
            after += selfCount[size_t(i)];
        } else if (list.GetCount() > 1) {
            const GAutoPtr<GpgCompound> united = GpgCompound::Unite(list);
            after += ContourCount(united.Get());
        }
    }
    if (after != before)
        return true;
    // The counts also agree when two crossings cancel out (a figure-eight falls into two parts
    // while an overlapping pair merges into one): each compound and pair is looked at then, as
    // FindContourCrossings does, up to the first crossing.
    for (int32_t i = 0; i < n; ++i) {
        const GpgCompound* compound = compounds[i];
        if (compound == nullptr || clear[size_t(root(i))])
            continue;
        int32_t merged = selfCount[size_t(i)];
        if (merged < 0) {
            const GAutoPtr<GpgCompound> self = GpgCompound::Unite(*compound, *compound);
            merged = ContourCount(self.Get());
        }
        if (merged != ContourCount(compound))
            return true;
        for (int32_t k = i + 1; k < n; ++k) {
            if (compounds[k] == nullptr || BoxesApart(boxes[size_t(i)], boxes[size_t(k)]))
                continue;
            const GAutoPtr<GpgCompound> overlap = GpgCompound::Intersect(*compound, *compounds[k]);
            if (overlap.Get() && !overlap->IsEmpty())
                return true;
        }
    }
    return false;
}

// Whether the middle of the common box of two rings lies inside both and keeps the clearance
// from every edge of both: there a disc far wider than the overlap map's snapping distance is in
// both compounds' areas (each compound keeps clear of itself, so no ring of it lies inside
// another and every point inside a ring is filled).
bool MiddleDeepInBoth(const ClearRing& r, const ClearRing& q, int64_t& budget) {
    const double x0 = std::max(r.x0, q.x0), x1 = std::min(r.x1, q.x1);
    const double y0 = std::max(r.y0, q.y0), y1 = std::min(r.y1, q.y1);
    if (!(x1 - x0 >= 2 * kClearance && y1 - y0 >= 2 * kClearance))
        return false;
    budget -= int64_t(r.points.size() + q.points.size());
    if (budget < 0)
        return false;
    const YAGL::Point p{(x0 + x1) / 2, (y0 + y1) / 2};
    for (const ClearRing* ring : {&r, &q}) {
        const size_t n = ring->points.size();
        for (size_t i = 0; i < n; ++i)
            if (Near(p, ring->points[i], ring->points[(i + 1) % n]))
                return false;
    }
    return InsideRing(p, r) && InsideRing(p, q);
}

// Whether two of the compounds (by their indices into the shapes) surely overlap.
bool SurelyOverlap(const std::vector<int32_t>& indices, std::vector<CompoundRings>& shapes,
                   bool nearEdges) {
    // The rings of the compounds that keep clear of themselves, each with its owner.
    std::vector<const ClearRing*> rings;
    std::vector<int32_t> owners;
    for (int32_t i : indices) {
        CompoundRings& shape = shapes[size_t(i)];
        if (!SelfClear(shape))
            continue;
        for (const ClearRing& ring : shape.rings)
            rings.push_back(&ring);
        owners.resize(rings.size(), i);
    }
    std::vector<ClearSegment> segments = SegmentsOf(rings);
    int64_t budget = PairBudget(segments.size(), rings.size());
    std::sort(segments.begin(), segments.end(),
              [](const ClearSegment& p, const ClearSegment& q) { return p.x0 < q.x0; });
    std::vector<std::pair<int32_t, int32_t>> nearRings;
    auto owner = [&owners](const ClearSegment& s) { return owners[size_t(s.ring)]; };
    for (size_t i = 0; i < segments.size(); ++i) {
        const ClearSegment& s = segments[i];
        for (size_t k = i + 1; k < segments.size() && segments[k].x0 <= s.x1 + kClearance; ++k) {
            if (--budget < 0)
                return false;
            const ClearSegment& t = segments[k];
            if (owner(s) == owner(t) || !(t.y0 <= s.y1 + kClearance && s.y0 <= t.y1 + kClearance) ||
                !SegmentsNear(s, t))
                continue;
            // Runs of near edges of the same two rings are listed once.
            const std::pair<int32_t, int32_t> pair(std::min(s.ring, t.ring),
                                                   std::max(s.ring, t.ring));
            if (nearRings.empty() || nearRings.back() != pair)
                nearRings.push_back(pair);
            if (CrossingDeepInBoth(s, t, segments, owners, budget))
                return true;
        }
    }
    std::sort(nearRings.begin(), nearRings.end());
    nearRings.erase(std::unique(nearRings.begin(), nearRings.end()), nearRings.end());
    // Rings of two compounds whose edges come near: a duplicated contour, a contour inside
    // another along shared edges, corners lapping over one another.
    if (nearEdges)
        for (const std::pair<int32_t, int32_t>& pair : nearRings) {
            if (MiddleDeepInBoth(*rings[size_t(pair.first)], *rings[size_t(pair.second)], budget))
                return true;
            if (budget < 0)
                return false;
        }
    // A ring wholly inside a ring of another compound, their edges apart: the inner ring's area
    // is in both compounds.
    for (size_t r = 0; r < rings.size(); ++r) {
        const YAGL::Point& p = rings[r]->points[0];
        budget -= int64_t(rings.size());
        if (budget < 0)
            return false;
        for (size_t q = 0; q < rings.size(); ++q)
            if (owners[q] != owners[r] && rings[q]->x0 <= p.x && p.x <= rings[q]->x1 &&
                rings[q]->y0 <= p.y && p.y <= rings[q]->y1 &&
                !std::binary_search(
                    nearRings.begin(), nearRings.end(),
                    std::make_pair(int32_t(std::min(q, r)), int32_t(std::max(q, r)))) &&
                InsideRing(p, *rings[q]))
                return true;
    }
    return false;
}

} // namespace

namespace {

bool SurelyOverlapOf(const GTable<GpgCompound*>& compounds, bool nearEdges) {
    std::vector<CompoundRings> shapes = RingsOf(compounds);
    std::vector<int32_t> indices;
    for (int32_t i = 0; i < compounds.GetCount(); ++i)
        if (compounds[i] != nullptr && compounds[i]->GetCompound())
            indices.push_back(i);
    return SurelyOverlap(indices, shapes, nearEdges);
}

bool IsClearRingOf(const GpgCompound* compound, CompoundRings& shape) {
    return compound != nullptr && compound->GetSubpathCount() == 1 && SelfClear(shape);
}

} // namespace

bool ContoursSurelyOverlap(const GTable<GpgCompound*>& compounds) {
    return SurelyOverlapOf(compounds, false);
}

bool ContoursSurelyOverlapNearEdges(const GTable<GpgCompound*>& compounds) {
    return SurelyOverlapOf(compounds, true);
}

bool IsClearRing(const GpgCompound* compound) {
    if (compound == nullptr || compound->GetSubpathCount() != 1)
        return false;
    CompoundRings shape = RingsOf(compound);
    return IsClearRingOf(compound, shape);
}

GAutoPtr<GpgCompound> OffsetContour(const GpgCompound& compound, bool clearRing, double distance,
                                    int32_t join, double miterLimit) {
    return clearRing ? compound.OffsetClearRing(distance, join, miterLimit)
                     : compound.Offset(distance, join, miterLimit);
}

bool ContoursCross(const GTable<GpgCompound*>& compounds) {
    std::vector<CompoundRings> shapes = RingsOf(compounds);
    return CrossingByCounts(compounds, &shapes);
}

bool ContoursCross(const GTable<GpgCompound*>& compounds, std::vector<bool>& clearRings) {
    std::vector<CompoundRings> shapes = RingsOf(compounds);
    const bool crossing = CrossingByCounts(compounds, &shapes);
    clearRings.assign(size_t(compounds.GetCount()), false);
    for (int32_t i = 0; i < compounds.GetCount(); ++i)
        clearRings[size_t(i)] = IsClearRingOf(compounds[i], shapes[size_t(i)]);
    return crossing;
}

bool ContoursCrossByUnions(const GTable<GpgCompound*>& compounds) {
    return CrossingByCounts(compounds, nullptr);
}

void FindContourCrossings(const GTable<GpgCompound*>& compounds,
                          GTable<GRectBase<double>>& selfCrossings,
                          GTable<GRectBase<double>>& mutualCrossings) {
    selfCrossings.RemoveAll();
    mutualCrossings.RemoveAll();
    // Compounds whose boxes do not overlap cannot share any area: their pair is not tested.
    std::vector<GRectBase<double>> boxes;
    for (int32_t i = 0; i < compounds.GetCount(); ++i)
        boxes.push_back(compounds[i] ? compounds[i]->GetBounds() : GRectBase<double>());
    auto apart = [&boxes](int32_t a, int32_t b) {
        return BoxesApart(boxes[size_t(a)], boxes[size_t(b)]);
    };
    for (int32_t i = 0; i < compounds.GetCount(); ++i) {
        const GpgCompound* compound = compounds[i];
        if (compound == nullptr)
            continue;
        const GAutoPtr<GpgCompound> merged = GpgCompound::Unite(*compound, *compound);
        if (ContourCount(merged.Get()) != ContourCount(compound))
            selfCrossings.Append(compound->GetBounds());
        for (int32_t k = i + 1; k < compounds.GetCount(); ++k) {
            if (compounds[k] == nullptr || apart(i, k))
                continue;
            const GAutoPtr<GpgCompound> overlap = GpgCompound::Intersect(*compound, *compounds[k]);
            if (overlap.Get() && !overlap->IsEmpty())
                mutualCrossings.Append(overlap->GetBounds());
        }
    }
}

#include "graphics/planarmap/GMChainExport.h"

#include "graphics/planarmap/GMChainSample.h"
#include "graphics/planarmap/GMEdge.h"
#include "graphics/planarmap/GMEdgeSource.h"
#include "graphics/planarmap/GMGraph.h"
#include "graphics/planarmap/GMIntersectionEngine.h"

#include <cmath>
#include <vector>

namespace GeoMapper {

namespace {

// No vertex of a planar map has more edge ends than the map has edges; this only stops a walk on
// a malformed ring.
constexpr int32_t kMaxStar = 1 << 24;

bool SameEnd(const TStarEnd& a, const TStarEnd& b) {
    return a.Edge == b.Edge && a.End == b.End;
}

// Visits the ends of the star from `start` in rotation order until `visit` returns true; returns
// whether the rotation came back to its start (rather than meeting a missing link). The stars are
// walked for every edge end, so no list is made for them.
template <typename TVisit>
bool VisitStar(const TStarEnd& start, TVisit&& visit) {
    TStarEnd at = start;
    for (int32_t count = 0; at.Edge && count < kMaxStar; ++count) {
        if (visit(at))
            return false;
        at = NextInStar(at);
        if (at.Edge && SameEnd(at, start))
            return true;
    }
    return false;
}

// The ends of the star from `start` in rotation order, in place of what `ends` held; `closed`
// tells whether the rotation came back to its start (rather than meeting a missing link).
void StarInto(const TStarEnd& start, std::vector<TStarEnd>& ends, bool* closed = nullptr) {
    ends.clear();
    const bool back = VisitStar(start, [&ends](const TStarEnd& x) {
        ends.push_back(x);
        return false;
    });
    if (closed)
        *closed = back;
}

std::vector<TStarEnd> StarOf(const TStarEnd& start, bool* closed = nullptr) {
    std::vector<TStarEnd> ends;
    StarInto(start, ends, closed);
    return ends;
}

// The vertex of an edge end, as the engine gets it.
bool VertexOf(const TEdge& e, int end, TPointRef& out) {
    if (end == 1)
        return e.IsComplete() && e.PointRefAt(e.LastIndex(), out);
    return !e.IsEmpty() && e.PointRefAt(e.FirstIndex(), out);
}

bool sSegmentsOnlyWhereRead = true;

void RunEngine(std::vector<TStarEnd>& ends, const TPointRef& vertex, bool withSegments,
               TIntersectionEngine& engine, TEdge* absorbed) {
    // The segments are made only where the engine reads them; the records are the same otherwise.
    if (withSegments && sSegmentsOnlyWhereRead && !engine.ReadsSegments())
        withSegments = false;
    TChainSampleList samples(int32_t(ends.size()));
    for (int32_t i = 0; i < samples.Count(); ++i) {
        TChainSample& r = samples.At(i);
        TGridSegment* segments = samples.SegmentsOf(i);
        if (withSegments &&
            MakeSample(*ends[size_t(i)].Edge, ends[size_t(i)].End, r, &segments[0], &segments[1])) {
            r.InSegment = &segments[0];
            r.OutSegment = &segments[1];
        } else if (!withSegments) {
            MakeSample(*ends[size_t(i)].Edge, ends[size_t(i)].End, r);
        }
    }
    const TGridPoint* grid = vertex.IsGrid() ? &vertex.Grid() : nullptr;
    const TExactPoint* exact = !vertex.IsEmpty() && !vertex.IsGrid() ? &vertex.Exact() : nullptr;
    if (!engine.ProcessChainRef(samples.First(), grid, exact))
        return;
    if (absorbed) {
        absorbed->StartValueIndex = TEdge::kNoEndValue;
        absorbed->EndValueIndex = TEdge::kNoStartValue;
    }
    for (int32_t i = 0; i < samples.Count(); ++i)
        ApplyAnswer(*ends[size_t(i)].Edge, ends[size_t(i)].End, samples.At(i));
}

// Other edges at the vertex of e's end: the star's size less e itself.
int32_t OthersAt(TEdge* e, int end) {
    int32_t size = 0;
    VisitStar({e, end}, [&size](const TStarEnd&) {
        ++size;
        return false;
    });
    return size - 1;
}

// e's end continues into the single other edge of a two-edge vertex.
bool ContinuesThroughTwoEdgeVertex(TEdge* e, int end) {
    const TEdgeSide& out = e->Sides[end == 1 ? 1 : 0];
    const TEdgeSide& in = e->Sides[end == 1 ? 0 : 1];
    TEdge* w = out.Next;
    if (!w || w != in.Prev || w == e || out.NextSide() == in.PrevSide())
        return false;
    return Continues(*e, end, *w, out.NextSide());
}

} // namespace

void SetSegmentsOnlyWhereRead(bool on) {
    sSegmentsOnlyWhereRead = on;
}

TStarEnd NextInStar(const TStarEnd& at) {
    if (!at.Edge)
        return {};
    const TEdgeSide& other = at.Edge->Sides[at.End ^ 1];
    return {other.Prev, other.PrevSide()};
}

bool HasContinuationAt(TEdge* e, int end) {
    bool found = false;
    VisitStar({e, end}, [&](const TStarEnd& x) {
        // x arrives at the vertex: its start there is a start (1) for the continuation test.
        found = !(x.Edge == e && x.End == end) && Continues(*e, end, *x.Edge, x.End == 1 ? 0 : 1);
        return found;
    });
    return found;
}

bool IsStarRepresentative(TEdge* e, int end) {
    bool earlier = false;
    VisitStar({e, end}, [&](const TStarEnd& x) {
        if (x.Edge == e)
            return false;
        const int32_t c = TEdge::Compare(x.Edge, e);
        // Edges the order cannot tell apart fall back on their last points.
        TPointRef lx, le;
        earlier = c < 0 || (c == 0 && x.Edge->LastPointRef(lx) && e->LastPointRef(le) &&
                            CompareSweepOrder(lx, le) < 0);
        return earlier;
    });
    // Edges run from their first point to a later one in sweep order, so no edge meets one
    // vertex with both ends.
    return !earlier;
}

namespace {

// ExportVertex with the star listed in `ends`, which the export of a whole graph reuses.
void ExportVertexWith(TEdge* e, int end, TIntersectionEngine& engine, std::vector<TStarEnd>& ends) {
    StarInto({e, end}, ends);
    TPointRef vertex;
    VertexOf(*e, end, vertex);
    RunEngine(ends, vertex, true, engine, nullptr);
}

} // namespace

void ExportVertex(TEdge* e, int end, TIntersectionEngine& engine) {
    std::vector<TStarEnd> ends;
    ExportVertexWith(e, end, engine, ends);
}

void ExportLinkEdge(TEdge* e, TIntersectionEngine& engine) {
    std::vector<TStarEnd> ends;
    for (int end : {0, 1}) {
        for (const TStarEnd& x : StarOf({e, end}))
            if (x.Edge != e)
                ends.push_back(x);
    }
    RunEngine(ends, TPointRef(), false, engine, e);
}

void ExportChains(TGraphEdgeList& edges, double distance, TIntersectionEngine& engine) {
    // Link edges: two points, both ends still unprocessed.
    for (TEdge* e = edges.FirstEdge; e; e = e->NextInList) {
        if (e->LastIndex() != e->FirstIndex() + 1 || e->StartValueIndex != TEdge::kNoStartValue ||
            e->EndValueIndex != TEdge::kNoEndValue)
            continue;
        const int32_t atStart = OthersAt(e, 0);
        const int32_t atEnd = OthersAt(e, 1);
        if (e->Chain) {
            if (atStart == 2 && atEnd == 2 && HasContinuationAt(e, 0) && HasContinuationAt(e, 1))
                ExportLinkEdge(e, engine);
            continue;
        }
        TPointRef s, t;
        if (!e->FirstPointRef(s) || !e->LastPointRef(t))
            continue;
        const double dx =
            TRational::ToDouble(TPointRef::XValue(t)) - TRational::ToDouble(TPointRef::XValue(s));
        const double dy =
            TRational::ToDouble(TPointRef::YValue(t)) - TRational::ToDouble(TPointRef::YValue(s));
        if (std::hypot(dx, dy) > 2 * distance) {
            if (atStart + atEnd > 2)
                ExportLinkEdge(e, engine);
        } else {
            ExportLinkEdge(e, engine);
        }
    }
    // Vertex stars, each once through its representative.
    std::vector<TStarEnd> star;
    for (TEdge* e = edges.FirstEdge; e; e = e->NextInList) {
        for (int end : {0, 1}) {
            const int16_t mark = end == 1 ? e->EndValueIndex : e->StartValueIndex;
            if (mark != (end == 1 ? TEdge::kNoEndValue : TEdge::kNoStartValue))
                continue;
            if (ContinuesThroughTwoEdgeVertex(e, end))
                continue;
            if (IsStarRepresentative(e, end))
                ExportVertexWith(e, end, engine, star);
        }
    }
}

} // namespace GeoMapper

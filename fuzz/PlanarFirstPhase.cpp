// Random integer contours (duplicates, overlaps, shared vertices, the extreme coordinates) under
// every fill rule, opaque or transparent, sometimes masked, through the map's first phase. The
// regions must tile the frame exactly and every sample point off the boundaries must lie in one
// region whose fill is the one computed here from exact winding numbers.
#include "fuzz/PlanarFuzzInput.h"
#include "graphics/planarmap/GMEdge.h"
#include "graphics/planarmap/GMElementAttribute.h"
#include "graphics/planarmap/GMFill.h"
#include "graphics/planarmap/GMFillPool.h"
#include "graphics/planarmap/GMGraph.h"
#include "graphics/planarmap/GMInputChainData.h"
#include "graphics/planarmap/GMInputObjects.h"
#include "graphics/planarmap/GMInputPath.h"
#include "graphics/planarmap/GMMapBuilder.h"

#include <gmpxx.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

using namespace GeoMapper;
using namespace PlanarFuzz;

namespace {

// Exact rationals, so that crossings with fractional coordinates and the sample points are
// compared without rounding.
struct TQ {
    mpq_class x, y;
};

// Twice the signed area of the triangle o, a, b: positive when b lies left of the direction from o
// to a with y pointing up, zero when the three are collinear.
mpq_class Cross(const TQ& o, const TQ& a, const TQ& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Both ends count as on the segment. When a equals b the cross product is zero for every q and the
// box test alone decides.
bool OnSegment(const TQ& a, const TQ& b, const TQ& q) {
    return Cross(a, b, q) == 0 && std::min(a.x, b.x) <= q.x && q.x <= std::max(a.x, b.x) &&
           std::min(a.y, b.y) <= q.y && q.y <= std::max(a.y, b.y);
}

// Counts edges crossed by a ray from q towards larger x, upward ones as +1 and downward ones as
// -1. An edge holds its lower end but not its upper one, so a pass through a vertex is not counted
// twice and horizontal edges never count. For the square (0,0), (4,0), (4,4), (0,4) and q = (1,1)
// the edge at x = 4 has cross product 12 and adds one; the downward edge at x = 0 has 4, not a
// negative value, and the result is 1.
int32_t Winding(const std::vector<TContour>& contours, const TQ& q) {
    int32_t w = 0;
    for (const TContour& c : contours)
        for (size_t i = 0; i < c.size(); ++i) {
            TQ a{c[i].x, c[i].y};
            TQ b{c[(i + 1) % c.size()].x, c[(i + 1) % c.size()].y};
            if (a.y <= q.y && q.y < b.y && Cross(a, b, q) > 0)
                ++w;
            else if (b.y <= q.y && q.y < a.y && Cross(a, b, q) < 0)
                --w;
        }
    return w;
}

struct TShape {
    int32_t Rule;
    std::vector<TContour> Contours;
};

struct TItem {
    Input::TElement* Element;
    bool Opaque;
    TShape Shape;
    std::vector<TShape> Masks;
};

TQ ToQ(const TPointRef& p) {
    if (p.IsGrid())
        return {mpq_class(p.Grid().x), mpq_class(p.Grid().y)};
    mpz_class w(p.Exact().W.str());
    mpq_class x(mpz_class(p.Exact().X.str()), w), y(mpz_class(p.Exact().Y.str()), w);
    // Building a fraction from two integers does not reduce it, while GMP's comparisons and
    // arithmetic expect lowest terms and a positive denominator: 6/-4 has to become -3/2.
    x.canonicalize();
    y.canonicalize();
    return {x, y};
}

// Follows the Next links from the cell's edge and side and returns the points with the first one
// repeated at the end, which is why Area, Contains and Touches need no wrap-around.
std::vector<TQ> Ring(const TGraphCell* cell, size_t bound) {
    std::vector<TQ> ring;
    TEdge* e = cell->Edge;
    int s = cell->Side;
    for (size_t steps = 0; steps < bound; ++steps) {
        Check(e != nullptr);
        std::vector<TQ> pts;
        for (int32_t k = e->FirstIndex(); k <= e->LastIndex(); ++k) {
            TPointRef p;
            if (e->PointRefAt(k, p))
                pts.push_back(ToQ(p));
        }
        // Side 0 runs against the order in which the edge stores its points.
        if (s == 0)
            std::reverse(pts.begin(), pts.end());
        // Later edges start at the point where the previous one ended, so that point is dropped.
        for (size_t i = ring.empty() ? 0 : 1; i < pts.size(); ++i)
            ring.push_back(pts[i]);
        TEdge* next = e->Sides[s].Next;
        s = e->Sides[s].NextSide();
        e = next;
        // The side is compared too, because a ring may run along both sides of one edge.
        if (e == cell->Edge && s == cell->Side)
            return ring;
    }
    std::abort(); // a ring that does not close
}

// Shoelace sum whose sign follows the direction of the ring; the tiling check needs that sign.
mpq_class Area(const std::vector<TQ>& p) {
    mpq_class a = 0;
    for (size_t i = 0; i + 1 < p.size(); ++i)
        a += p[i].x * p[i + 1].y - p[i + 1].x * p[i].y;
    return a / 2;
}

// Even-odd test, independent of the ring's direction. An edge whose ends lie on the same side of
// q's height is skipped first, which also keeps horizontal edges out of the division.
bool Contains(const std::vector<TQ>& p, const TQ& q) {
    bool in = false;
    for (size_t i = 0; i + 1 < p.size(); ++i)
        if ((p[i].y <= q.y) != (p[i + 1].y <= q.y) &&
            q.x < p[i].x + (q.y - p[i].y) * (p[i + 1].x - p[i].x) / (p[i + 1].y - p[i].y))
            in = !in;
    return in;
}

bool Touches(const std::vector<TQ>& p, const TQ& q) {
    for (size_t i = 0; i + 1 < p.size(); ++i)
        if (OnSegment(p[i], p[i + 1], q))
            return true;
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TReader r{data, size};
    TScene scene;
    std::vector<TItem> items;
    // The low two bits give the element count; MapOptions reads the bits above them.
    const uint8_t head = r.Byte();
    const int count = 1 + head % 4;
    auto makeShape = [&](int32_t rule) {
        TShape s{rule, {}};
        const int contours = 1 + r.Byte() % 2;
        for (int c = 0; c < contours; ++c)
            s.Contours.push_back(ReadContour(r, 6));
        return s;
    };
    for (int i = 0; i < count && !r.AtEnd(); ++i) {
        const uint8_t flags = r.Byte();
        // Flags 0x63, for example, mean opaque, rule 11 and, through bit 5, a mask with rule 11.
        // Masks take only the rules 10 to 13.
        TItem item{nullptr, (flags & 1) != 0, makeShape(FillRule(flags >> 1)), {}};
        Input::TPath* path = scene.Stack.NewPath();
        FeedPath(path, item.Shape.Rule, item.Shape.Contours);
        item.Element = scene.AddElement(path, item.Opaque);
        if (flags & 0x20) {
            item.Masks.push_back(makeShape(FillRule((flags >> 6) % 4)));
            Input::TPath* mask = scene.Stack.NewPath();
            FeedPath(mask, item.Masks.back().Rule, item.Masks.back().Contours);
            item.Element->AddHardMask(mask);
        }
        items.push_back(std::move(item));
    }
    // A distance switches the every-bundle mode on under mode 1 and removes small regions, which
    // take a neighbour's fill: the sample fills are then not the plain ones.
    const TMapOptions options = MapOptions(head);
    TMapBuilder builder(&options, scene.Stack.ChainData, scene.Stack.ObjectData,
                        std::make_unique<TMultiFillPoolFactory>());
    builder.RunFirstPhase();
    const TGraph& graph = *builder.Graph1;

    // A ring passes each side of an edge at most once, so two steps per edge are enough for one
    // that closes.
    size_t bound = 8;
    for (TEdge* e = graph.Edges->FirstEdge; e; e = e->NextInList)
        bound += 2;
    struct TRegion {
        const TGraphCell* Cell;
        std::vector<TQ> Outer;
        std::vector<std::vector<TQ>> Holes;
    };
    std::vector<TRegion> regions;
    mpq_class total = 0;
    for (const TGraphCell* c : graph.Regions) {
        TRegion region{c, Ring(c, bound), {}};
        total += Area(region.Outer);
        for (const TGraphCell* h = c->FirstHole; h; h = h->NextHole) {
            region.Holes.push_back(Ring(h, bound));
            // Holes have to run opposite to outer rings, so that their area is subtracted here and
            // given back by the regions inside them.
            total += Area(region.Holes.back());
        }
        regions.push_back(std::move(region));
    }
    const mpq_class frame = mpq_class(2) * TGraph::kFrame;
    Check(total == frame * frame);

    for (int i = 0; i < 12 && !r.AtEnd() && options.Distance == 0; ++i) {
        // The fractions keep q off all integer coordinates, so only slanted edges can still pass
        // through it. A byte of 40 gives 3 - 18 + 1/3 = -44/3.
        TQ q{mpq_class(int32_t(r.Byte() % 37) - 18) + mpq_class(1, 3),
             mpq_class(int32_t(r.Byte() % 37) - 18) + mpq_class(2, 7)};
        const TRegion* found = nullptr;
        bool boundary = false;
        for (const TRegion& reg : regions) {
            boundary = boundary || Touches(reg.Outer, q);
            for (const auto& h : reg.Holes)
                boundary = boundary || Touches(h, q);
            if (boundary)
                break;
            if (!Contains(reg.Outer, q) ||
                std::any_of(reg.Holes.begin(), reg.Holes.end(),
                            [&](const std::vector<TQ>& h) { return Contains(h, q); }))
                continue;
            // A second region holding q would mean an overlap that the area sum alone could miss.
            Check(found == nullptr);
            found = &reg;
        }
        if (boundary)
            continue;
        Check(found != nullptr);
        std::vector<const Input::TObject*> expected;
        // Elements were added bottom to top, so the walk goes from the top down and ends at the
        // first opaque one covering q. The order is part of the comparison with the fill.
        for (auto it = items.rbegin(); it != items.rend(); ++it) {
            bool covered = IsInsideByRule(it->Shape.Rule, Winding(it->Shape.Contours, q));
            for (const TShape& m : it->Masks)
                covered = covered && IsInsideByRule(m.Rule, Winding(m.Contours, q));
            if (!covered)
                continue;
            expected.push_back(it->Element);
            if (it->Opaque)
                break;
        }
        std::vector<const Input::TObject*> visible;
        if (found->Cell->Fill)
            for (const TFill::TElement* e : found->Cell->Fill->Elements)
                visible.push_back(e->Object);
        Check(visible == expected);
    }
    return 0;
}

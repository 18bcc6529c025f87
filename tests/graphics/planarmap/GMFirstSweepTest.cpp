#include "graphics/planarmap/GMMapBuilder.h"

#include "graphics/geometry/ADTBlockMemory.h"
#include "graphics/geometry/GMSweepPoint.h"
#include "graphics/planarmap/GMEdge.h"
#include "graphics/planarmap/GMElementAttribute.h"
#include "graphics/planarmap/GMFill.h"
#include "graphics/planarmap/GMFillPool.h"
#include "graphics/planarmap/GMGraph.h"
#include "graphics/planarmap/GMInputChainData.h"
#include "graphics/planarmap/GMInputObjects.h"
#include "graphics/planarmap/GMInputPath.h"
#include "graphics/planarmap/GMInputPathBuilder.h"
#include "graphics/planarmap/GMNarrowPassage.h"
#include "graphics/planarmap/GMProgress.h"
#include "graphics/planarmap/GMRegionMeasures.h"
#include "graphics/planarmap/GMSmallRegions.h"
#include "tests/graphics/planarmap/GMGraphTestSupport.h"

#include <gmpxx.h>
#include <gtest/gtest.h>
#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

using namespace GeoMapper;
using namespace GeoMapper::Input;

namespace {

using MFirstSweepTContour = std::vector<ADT::TIntPoint>;

struct TQ {
    mpq_class x, y;
};

bool SameQ(const TQ& a, const TQ& b) {
    return a.x == b.x && a.y == b.y;
}

TQ MFirstSweepToQ(const TPointRef& p) {
    if (p.IsGrid())
        return {mpq_class(p.Grid().x), mpq_class(p.Grid().y)};
    const TExactPoint& e = p.Exact();
    mpz_class w(e.W.str());
    mpq_class x(mpz_class(e.X.str()), w);
    mpq_class y(mpz_class(e.Y.str()), w);
    x.canonicalize();
    y.canonicalize();
    return {x, y};
}

mpq_class Cross(const TQ& o, const TQ& a, const TQ& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

bool OnSegment(const TQ& a, const TQ& b, const TQ& q) {
    if (Cross(a, b, q) != 0)
        return false;
    return std::min(a.x, b.x) <= q.x && q.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= q.y &&
           q.y <= std::max(a.y, b.y);
}

// Winding number of q (not on the outline) by signed upward and downward crossings.
int32_t Winding(const std::vector<MFirstSweepTContour>& contours, const TQ& q) {
    int32_t w = 0;
    for (const MFirstSweepTContour& c : contours) {
        for (size_t i = 0; i < c.size(); ++i) {
            TQ a{c[i].x, c[i].y};
            TQ b{c[(i + 1) % c.size()].x, c[(i + 1) % c.size()].y};
            if (a.y <= q.y && q.y < b.y && Cross(a, b, q) > 0)
                ++w;
            else if (b.y <= q.y && q.y < a.y && Cross(a, b, q) < 0)
                --w;
        }
    }
    return w;
}

struct MFirstSweepTShape {
    TPath* Path = nullptr;
    int32_t Rule = 10;
    std::vector<MFirstSweepTContour> Contours;
    bool Covers(const TQ& q) const { return IsInsideByRule(Rule, Winding(Contours, q)); }
};

struct TItem {
    TElement* Element = nullptr;
    bool Opaque = false;
    MFirstSweepTShape Shape;
    std::vector<MFirstSweepTShape> Masks;
};

class MFirstSweepTScene {
public:
    std::shared_ptr<TChainData> Chains = std::make_shared<TChainData>();
    std::shared_ptr<TObjectData> Objects = std::make_shared<TObjectData>();
    // One attribute per element: fills of equal appearance are shared, so elements that should
    // be told apart must look different.
    std::vector<std::unique_ptr<TSimpleElementAttribute>> Attributes;
    std::vector<TItem> Items;

    MFirstSweepTScene() { Items.reserve(64); }

    MFirstSweepTShape MakeShape(int32_t rule, const std::vector<MFirstSweepTContour>& contours) {
        MFirstSweepTShape s;
        s.Path = Objects->NewPath(Chains.get());
        s.Path->FillRule = rule;
        s.Rule = rule;
        s.Contours = contours;
        for (const MFirstSweepTContour& c : contours) {
            s.Path->MoveTo(c[0]);
            for (size_t i = 1; i < c.size(); ++i)
                s.Path->LineTo(c[i]);
        }
        return s;
    }
    TItem& Add(int32_t rule, bool opaque, const std::vector<MFirstSweepTContour>& contours) {
        TItem item;
        item.Shape = MakeShape(rule, contours);
        item.Opaque = opaque;
        Attributes.push_back(std::make_unique<TSimpleElementAttribute>(opaque));
        item.Element = Objects->Root()->AddElement(item.Shape.Path, Attributes.back().get());
        Items.push_back(std::move(item));
        return Items.back();
    }
    void AddMask(TItem& item, int32_t rule, const std::vector<MFirstSweepTContour>& contours) {
        item.Masks.push_back(MakeShape(rule, contours));
        item.Element->AddHardMask(item.Masks.back().Path);
    }

    // The visible elements at q, topmost first.
    std::vector<const TObject*> Expected(const TQ& q) const {
        std::vector<const TObject*> out;
        for (auto it = Items.rbegin(); it != Items.rend(); ++it) {
            bool covered = it->Shape.Covers(q);
            for (const MFirstSweepTShape& m : it->Masks)
                covered = covered && m.Covers(q);
            if (!covered)
                continue;
            out.push_back(it->Element);
            if (it->Opaque)
                break;
        }
        return out;
    }

    std::vector<std::pair<TQ, TQ>> Segments() const {
        std::vector<std::pair<TQ, TQ>> out;
        auto add = [&](const MFirstSweepTShape& s) {
            for (const MFirstSweepTContour& c : s.Contours)
                for (size_t i = 0; i < c.size(); ++i) {
                    TQ a{c[i].x, c[i].y};
                    TQ b{c[(i + 1) % c.size()].x, c[(i + 1) % c.size()].y};
                    if (!SameQ(a, b))
                        out.push_back({a, b});
                }
        };
        for (const TItem& item : Items) {
            add(item.Shape);
            for (const MFirstSweepTShape& m : item.Masks)
                add(m);
        }
        return out;
    }
};

// Points where more than two distinct directions leave: a segment passing through gives two,
// collinear overlapping segments one.
int32_t BruteForceVertexCount(const std::vector<std::pair<TQ, TQ>>& segments) {
    std::vector<TQ> candidates;
    for (const auto& s : segments) {
        candidates.push_back(s.first);
        candidates.push_back(s.second);
    }
    for (size_t i = 0; i < segments.size(); ++i)
        for (size_t j = i + 1; j < segments.size(); ++j) {
            const TQ& a = segments[i].first;
            const TQ& b = segments[i].second;
            const TQ& c = segments[j].first;
            const TQ& d = segments[j].second;
            mpq_class den = (b.x - a.x) * (d.y - c.y) - (b.y - a.y) * (d.x - c.x);
            if (den == 0)
                continue;
            mpq_class t = ((c.x - a.x) * (d.y - c.y) - (c.y - a.y) * (d.x - c.x)) / den;
            mpq_class u = ((c.x - a.x) * (b.y - a.y) - (c.y - a.y) * (b.x - a.x)) / den;
            if (t < 0 || t > 1 || u < 0 || u > 1)
                continue;
            candidates.push_back({a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)});
        }
    std::vector<TQ> unique;
    for (const TQ& p : candidates)
        if (std::none_of(unique.begin(), unique.end(), [&](const TQ& u) { return SameQ(u, p); }))
            unique.push_back(p);
    int32_t count = 0;
    for (const TQ& p : unique) {
        std::vector<TQ> rays;
        auto addRay = [&](const TQ& to) {
            TQ d{to.x - p.x, to.y - p.y};
            for (const TQ& r : rays)
                if (r.x * d.y - r.y * d.x == 0 && r.x * d.x + r.y * d.y > 0)
                    return;
            rays.push_back(d);
        };
        for (const auto& s : segments) {
            if (!OnSegment(s.first, s.second, p))
                continue;
            if (!SameQ(p, s.first))
                addRay(s.first);
            if (!SameQ(p, s.second))
                addRay(s.second);
        }
        if (rays.size() > 2)
            ++count;
    }
    return count;
}

// The graph's cell rings read back point by point.
struct TRing {
    std::vector<TQ> Points;
};

TRing WalkRing(const TGraphCell* cell, size_t bound) {
    TRing ring;
    TEdge* e = cell->Edge;
    int s = cell->Side;
    TEdge* const e0 = e;
    const int s0 = s;
    for (size_t steps = 0; e && steps < bound; ++steps) {
        std::vector<TQ> pts;
        for (int32_t k = e->FirstIndex(); k <= e->LastIndex(); ++k) {
            TPointRef p;
            if (e->PointRefAt(k, p))
                pts.push_back(MFirstSweepToQ(p));
        }
        if (s == 0)
            std::reverse(pts.begin(), pts.end());
        // Consecutive edges share their vertex.
        for (size_t i = ring.Points.empty() ? 0 : 1; i < pts.size(); ++i)
            ring.Points.push_back(pts[i]);
        TEdge* next = e->Sides[s].Next;
        s = e->Sides[s].NextSide();
        e = next;
        if (e == e0 && s == s0)
            return ring;
    }
    ADD_FAILURE() << "a ring does not close";
    return ring;
}

bool RingContains(const TRing& ring, const TQ& q) {
    bool inside = false;
    const auto& p = ring.Points;
    for (size_t i = 0; i + 1 < p.size(); ++i) {
        const TQ& a = p[i];
        const TQ& b = p[i + 1];
        if ((a.y <= q.y) != (b.y <= q.y)) {
            mpq_class x = a.x + (q.y - a.y) * (b.x - a.x) / (b.y - a.y);
            if (q.x < x)
                inside = !inside;
        }
    }
    return inside;
}

bool RingTouches(const TRing& ring, const TQ& q) {
    for (size_t i = 0; i + 1 < ring.Points.size(); ++i)
        if (OnSegment(ring.Points[i], ring.Points[i + 1], q))
            return true;
    return false;
}

mpq_class RingArea(const TRing& ring) {
    mpq_class a = 0;
    const auto& p = ring.Points;
    for (size_t i = 0; i + 1 < p.size(); ++i)
        a += p[i].x * p[i + 1].y - p[i + 1].x * p[i].y;
    return a / 2;
}

struct TRegion {
    const TGraphCell* Cell;
    TRing Outer;
    std::vector<TRing> Holes;
};

std::vector<TRegion> ReadRegions(const TGraph& graph) {
    size_t edges = 4;
    for (TEdge* e = graph.Edges->FirstEdge; e; e = e->NextInList)
        ++edges;
    std::vector<TRegion> out;
    for (const TGraphCell* r : graph.Regions) {
        TRegion region{r, WalkRing(r, 2 * edges), {}};
        for (const TGraphCell* h = r->FirstHole; h; h = h->NextHole)
            region.Holes.push_back(WalkRing(h, 2 * edges));
        out.push_back(std::move(region));
    }
    return out;
}

std::vector<const TObject*> Visible(const TFill* fill) {
    std::vector<const TObject*> out;
    if (fill)
        for (const TFill::TElement* e : fill->Elements)
            out.push_back(e->Object);
    return out;
}

struct TRun {
    std::unique_ptr<TMapBuilder> Builder;
    std::vector<TRegion> Regions;
};

TRun RunFirstPhase(MFirstSweepTScene& scene, const TMapOptions* options = nullptr) {
    TRun run;
    run.Builder = std::make_unique<TMapBuilder>(options, scene.Chains, scene.Objects,
                                                std::make_unique<TMultiFillPoolFactory>());
    run.Builder->RunFirstPhase();
    run.Regions = ReadRegions(*run.Builder->Graph1);
    return run;
}

// Every region's fill against the brute-force fill at sample points off the boundaries; the
// region areas against the frame.
void CheckArrangement(MFirstSweepTScene& scene, TRun& run, std::mt19937& rng, int samples,
                      int32_t range, bool checkFills = true) {
    TGraph& graph = *run.Builder->Graph1;
    // The shared checker reads vertices as integers, so it judges graphs of grid vertices only;
    // the exact rings are checked below.
    bool gridOnly = true;
    for (TEdge* e = graph.Edges->FirstEdge; e; e = e->NextInList)
        gridOnly = gridOnly && !e->ExactStart && !e->ExactEnd;
    if (gridOnly) {
        EXPECT_EQ(GeoMapperTest::CheckGraph(graph), "");
    }
    mpq_class total = 0;
    for (const TRegion& r : run.Regions) {
        total += RingArea(r.Outer);
        for (const TRing& h : r.Holes)
            total += RingArea(h);
        EXPECT_GT(RingArea(r.Outer), 0) << "regions run counter-clockwise";
    }
    const mpq_class frame = mpq_class(2) * TGraph::kFrame;
    EXPECT_EQ(total, frame * frame) << "the regions tile the frame";

    std::uniform_int_distribution<int32_t> coord(-range, range);
    for (int i = 0; i < samples && checkFills; ++i) {
        TQ q{mpq_class(coord(rng)) + mpq_class(1, 3), mpq_class(coord(rng)) + mpq_class(2, 7)};
        bool onBoundary = false;
        std::vector<const TRegion*> containing;
        for (const TRegion& r : run.Regions) {
            onBoundary = onBoundary || RingTouches(r.Outer, q);
            for (const TRing& h : r.Holes)
                onBoundary = onBoundary || RingTouches(h, q);
            if (onBoundary)
                break;
            if (!RingContains(r.Outer, q))
                continue;
            if (std::any_of(r.Holes.begin(), r.Holes.end(),
                            [&](const TRing& h) { return RingContains(h, q); }))
                continue;
            containing.push_back(&r);
        }
        if (onBoundary)
            continue;
        ASSERT_EQ(containing.size(), 1u) << "sample " << q.x << ", " << q.y;
        EXPECT_EQ(Visible(containing[0]->Cell->Fill), scene.Expected(q))
            << "sample " << q.x << ", " << q.y;
    }
}

MFirstSweepTContour MFirstSweepBox(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

int32_t MFirstSweepEdgeCount(const TGraph& graph) {
    int32_t n = 0;
    for (TEdge* e = graph.Edges->FirstEdge; e; e = e->NextInList)
        ++n;
    return n;
}

} // namespace

TEST(FirstSweep, EmptyStackLeavesTheFrame) {
    MFirstSweepTScene scene;
    TRun run = RunFirstPhase(scene);
    EXPECT_EQ(run.Builder->VertexCount, 0);
    EXPECT_EQ(MFirstSweepEdgeCount(*run.Builder->Graph1), 0);
    ASSERT_EQ(run.Regions.size(), 1u);
    EXPECT_EQ(run.Regions[0].Cell->Fill, run.Builder->OuterFill);
    EXPECT_EQ(run.Builder->EventQueue, nullptr);
    EXPECT_EQ(run.Builder->ActiveList, nullptr);
}

TEST(FirstSweep, ArrangementCases) {
    struct Case {
        const char* name;
        std::vector<std::vector<MFirstSweepTContour>> shapes;
        int32_t vertices;
    } cases[] = {
        {"one square", {{MFirstSweepBox(0, 0, 4, 4)}}, 0},
        {"two overlapping squares",
         {{MFirstSweepBox(0, 0, 4, 4)}, {MFirstSweepBox(2, 2, 6, 6)}},
         2},
        {"a vertex inside another's side",
         {{MFirstSweepBox(0, 0, 10, 10)}, {{{10, 4}, {14, 2}, {14, 6}}}},
         1},
        {"three segments through one exact point",
         {{{{0, 0}, {3, 2}, {3, 0}}}, {{{0, 2}, {3, 0}, {0, 0}}}, {{{1, -5}, {2, 7}, {-9, 1}}}},
         -1},
        {"overlapping chains",
         {{MFirstSweepBox(0, 0, 4, 8)}, {MFirstSweepBox(4, 0, 8, 8)}, {MFirstSweepBox(4, 2, 8, 6)}},
         -1},
        {"local maximum and minimum", {{{{0, 0}, {5, 3}, {10, 0}, {5, 9}}}}, 0},
        {"equal fills everywhere", {{MFirstSweepBox(0, 0, 4, 4)}, {MFirstSweepBox(0, 0, 4, 4)}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MFirstSweepTScene scene;
        for (const auto& contours : c.shapes)
            scene.Add(11, false, contours);
        TRun run = RunFirstPhase(scene);
        const int32_t expected =
            c.vertices >= 0 ? c.vertices : BruteForceVertexCount(scene.Segments());
        EXPECT_EQ(run.Builder->VertexCount, expected);
        EXPECT_EQ(run.Builder->VertexCount, BruteForceVertexCount(scene.Segments()));
        std::mt19937 rng(7);
        CheckArrangement(scene, run, rng, 200, 16);
    }
}

namespace {

std::vector<MFirstSweepTContour> RandomContours(std::mt19937& rng, int32_t range,
                                                int32_t scale = 1) {
    std::uniform_int_distribution<int32_t> coord(-range, range);
    std::vector<MFirstSweepTContour> out(1 + rng() % 2);
    for (MFirstSweepTContour& c : out) {
        c.resize(3 + rng() % 4);
        for (ADT::TIntPoint& p : c)
            p = {coord(rng) * scale, coord(rng) * scale};
        // Shared and repeated vertices, and points on earlier lines, are the cases that matter.
        if (rng() % 3 == 0)
            c[1] = c[0];
        if (rng() % 3 == 0 && c.size() > 3)
            c[3] = {c[0].x, c[2].y};
    }
    return out;
}

// Area covered under a rule of 10 to 13, by Clipper on the outline scaled by 2^20.
double ClipperArea(const std::vector<MFirstSweepTContour>& contours, int32_t rule) {
    const double scale = double(1 << 20);
    const ClipperLib::PolyFillType kind = GeoMapperTest::ClipperRule(rule);
    ClipperLib::Clipper clipper;
    clipper.AddPaths(GeoMapperTest::ClipperPaths(contours, 1 << 20), ClipperLib::ptSubject, true);
    ClipperLib::Paths solution;
    clipper.Execute(ClipperLib::ctUnion, solution, kind, kind);
    double area = 0;
    for (const ClipperLib::Path& p : solution)
        area += ClipperLib::Area(p);
    return area / (scale * scale);
}

} // namespace

TEST(FirstSweep, RandomPolygonsAgreeWithTheOracles) {
    const int32_t rules[] = {10, 11, 12, 13, 100, 101, 102, 103};
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 rng(seed);
        const int32_t range = seed % 3 == 0 ? 40 : 6;
        // Near the edge of the coordinate range the crossings need the big-integer paths.
        const int32_t scale = seed % 7 == 0 ? 536870910 / range : 1;
        MFirstSweepTScene scene;
        const int objects = 2 + int(rng() % 3);
        for (int i = 0; i < objects; ++i) {
            const int32_t rule = rules[rng() % 8];
            TItem& item = scene.Add(rule, rng() % 3 == 0, RandomContours(rng, range, scale));
            if (rng() % 4 == 0)
                scene.AddMask(item, rules[rng() % 4], RandomContours(rng, range, scale));
        }
        TMapOptions options;
        // Every bundle makes an edge in this mode; the fills must not change.
        if (seed % 5 == 0) {
            options.Mode = 1;
            options.Distance = 0;
        }
        TRun run = RunFirstPhase(scene, &options);
        EXPECT_EQ(run.Builder->VertexCount, BruteForceVertexCount(scene.Segments()));
        CheckArrangement(scene, run, rng, 150, std::min((range + 2) * scale, 536870000));
        if (HasFailure())
            return;
        {
            // Small regions removed: the graph stays a tiling of the frame in either mode.
            TMapOptions removal;
            removal.Mode = int32_t(seed % 2);
            removal.Distance = 3;
            TRun removed = RunFirstPhase(scene, &removal);
            CheckArrangement(scene, removed, rng, 0, 1, false);
        }

        // A transparent element with a plain rule, under no opaque one and without masks, shows
        // exactly where its outline covers.
        for (size_t i = 0; i < scene.Items.size(); ++i) {
            const TItem& item = scene.Items[i];
            const bool hidden =
                std::any_of(scene.Items.begin() + std::ptrdiff_t(i) + 1, scene.Items.end(),
                            [](const TItem& above) { return above.Opaque; });
            if (item.Opaque || hidden || !item.Masks.empty() || item.Shape.Rule > 13)
                continue;
            mpq_class covered = 0;
            for (const TRegion& r : run.Regions) {
                const auto visible = Visible(r.Cell->Fill);
                if (std::find(visible.begin(), visible.end(), item.Element) == visible.end())
                    continue;
                covered += RingArea(r.Outer);
                for (const TRing& h : r.Holes)
                    covered += RingArea(h);
            }
            // Clipper rounds its crossings to 2^-20, which moves an area of a few hundred units by
            // about 1e-6; ours is exact.
            const double reference = ClipperArea(item.Shape.Contours, item.Shape.Rule);
            EXPECT_NEAR(covered.get_d(), reference, 1e-6 * std::max(1.0, reference))
                << "element " << i;
        }
    }
}

namespace {

// The region of the first graph that holds q (a point off every boundary).
const TGraphCell* RegionAt(const TRun& run, const TQ& q) {
    for (const TRegion& r : run.Regions) {
        if (!RingContains(r.Outer, q))
            continue;
        if (std::none_of(r.Holes.begin(), r.Holes.end(),
                         [&](const TRing& h) { return RingContains(h, q); }))
            return r.Cell;
    }
    return nullptr;
}

} // namespace

TEST(RegionMeasures, AreaPerimeterAndConvexity) {
    // Expected values by hand from the outlines: the frame's own cell is never asked.
    struct Case {
        const char* name;
        std::vector<MFirstSweepTContour> contours;
        TQ probe;
        double area, perimeter;
        bool convex;
        size_t holes;
    } cases[] = {
        {"square with a square hole",
         {MFirstSweepBox(0, 0, 10, 10), {{2, 2}, {2, 6}, {6, 6}, {6, 2}}},
         {mpq_class(1, 2), mpq_class(1, 2)},
         100 - 16,
         40 + 16,
         true,
         1},
        {"collinear points stay convex",
         {{{0, 0}, {3, 0}, {6, 0}, {6, 4}, {6, 8}, {0, 8}}},
         {mpq_class(1), mpq_class(1)},
         48,
         28,
         true,
         0},
        {"one reflex corner",
         {{{0, 0}, {8, 0}, {8, 8}, {4, 3}, {0, 8}}},
         {mpq_class(4), mpq_class(1)},
         64 - 20,
         24 + 2 * std::hypot(4.0, 5.0),
         false,
         0},
        {"right triangle",
         {{{0, 0}, {9, 0}, {0, 9}}},
         {mpq_class(1), mpq_class(1)},
         40.5,
         18 + 9 * std::sqrt(2.0),
         true,
         0},
        // A region's boundary walk starts and ends at its highest corner: reflex corners next
        // to it, on either side, make the walk's last and first turns.
        {"reflex corner below the highest corner",
         {{{0, 0}, {10, 0}, {7, 5}, {10, 10}, {0, 10}}},
         {mpq_class(3), mpq_class(5)},
         100 - 15,
         30 + 2 * std::hypot(3.0, 5.0),
         false,
         0},
        {"reflex corner beside the highest corner",
         {{{0, 0}, {10, 0}, {10, 10}, {5, 7}, {0, 10}}},
         {mpq_class(5), mpq_class(3)},
         100 - 15,
         30 + 2 * std::hypot(5.0, 3.0),
         false,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MFirstSweepTScene scene;
        scene.Add(10, false, c.contours);
        TRun run = RunFirstPhase(scene);
        const TGraphCell* region = RegionAt(run, c.probe);
        ASSERT_NE(region, nullptr);
        size_t holes = 0;
        for (const TGraphCell* h = region->FirstHole; h; h = h->NextHole) {
            ++holes;
            EXPECT_EQ(RegionArea(h), 0.0) << "a hole contour is not a region";
            EXPECT_EQ(RegionPerimeter(h), 0.0);
        }
        EXPECT_EQ(holes, c.holes);
        EXPECT_NEAR(RegionArea(region), c.area, 1e-9);
        EXPECT_NEAR(RegionPerimeter(region), c.perimeter, 1e-9);
        EXPECT_EQ(IsConvex(region), c.convex);
        // The turns at grid corners told through Orientation, as at other corners, agree.
        SetConvexGridTurns(false);
        EXPECT_EQ(IsConvex(region), c.convex) << "through Orientation";
        // With holes it tells no convexity.
        bool convex = !c.convex;
        RegionAreaAndConvexity(region, convex);
        SetConvexGridTurns(true);
        EXPECT_EQ(convex, c.convex && c.holes == 0) << "through Orientation";
    }
}

TEST(RegionMeasures, ExtremePointsOfConvexRegions) {
    // Ends by hand from the outlines: top (smaller x, greater x), bottom (likewise), right
    // (smaller y, greater y), left (likewise).
    struct Case {
        const char* name;
        MFirstSweepTContour outline;
        bool found;
        std::array<TQ, 8> ends;
    } cases[] = {
        {"rectangle: every extreme is a side",
         MFirstSweepBox(0, 0, 10, 4),
         true,
         {{{0, 4}, {10, 4}, {0, 0}, {10, 0}, {10, 0}, {10, 4}, {0, 0}, {0, 4}}}},
        {"diamond: single points",
         {{5, 0}, {10, 3}, {5, 6}, {0, 3}},
         true,
         {{{5, 6}, {5, 6}, {5, 0}, {5, 0}, {10, 3}, {10, 3}, {0, 3}, {0, 3}}}},
        {"octagon",
         {{2, 0}, {5, 0}, {7, 2}, {7, 3}, {5, 5}, {2, 5}, {0, 3}, {0, 2}},
         true,
         {{{2, 5}, {5, 5}, {2, 0}, {5, 0}, {7, 2}, {7, 3}, {0, 2}, {0, 3}}}},
        {"not convex",
         {{0, 0}, {10, 0}, {10, 10}, {6, 10}, {6, 2}, {4, 2}, {4, 10}, {0, 10}},
         false,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MFirstSweepTScene scene;
        scene.Add(11, false, {c.outline});
        TRun run = RunFirstPhase(scene);
        const TGraphCell* region = RegionAt(run, TQ{mpq_class(5, 2), mpq_class(3, 2)});
        ASSERT_NE(region, nullptr);
        TGraphCell::TExtremes x;
        ASSERT_EQ(region->FindExtremes(x), c.found);
        if (!c.found)
            continue;
        for (int k = 0; k < 8; ++k) {
            SCOPED_TRACE(k);
            EXPECT_TRUE(SameQ(MFirstSweepToQ(x.Points[k]), c.ends[size_t(k)]))
                << MFirstSweepToQ(x.Points[k]).x << ", " << MFirstSweepToQ(x.Points[k]).y;
            TPointRef head;
            ASSERT_TRUE(x.Refs[k].Head(head));
            EXPECT_TRUE(SameQ(MFirstSweepToQ(head), c.ends[size_t(k)]))
                << "the step leads to the point";
        }
    }
    // A region with a hole, and the hole contour itself, are not searched.
    MFirstSweepTScene scene;
    scene.Add(10, false, {MFirstSweepBox(0, 0, 10, 10), MFirstSweepBox(4, 4, 6, 6)});
    TRun run = RunFirstPhase(scene);
    const TGraphCell* ring = RegionAt(run, TQ{mpq_class(1, 2), mpq_class(1, 2)});
    ASSERT_NE(ring, nullptr);
    ASSERT_NE(ring->FirstHole, nullptr);
    TGraphCell::TExtremes x;
    EXPECT_FALSE(ring->FindExtremes(x));
    EXPECT_FALSE(ring->FirstHole->FindExtremes(x));
}

TEST(RegionMeasures, EdgeCursorBandAndLengths) {
    MFirstSweepTScene scene;
    // One chain of many points up the right side of a staircase.
    MFirstSweepTContour stairs{{0, 0}};
    for (int32_t i = 1; i <= 10; ++i) {
        stairs.push_back({i, i - 1});
        stairs.push_back({i, i});
    }
    stairs.push_back({0, 10});
    scene.Add(11, false, {stairs});
    TRun run = RunFirstPhase(scene);
    const TEdge* longest = nullptr;
    for (TEdge* e = run.Builder->Graph1->Edges->FirstEdge; e; e = e->NextInList)
        if (!longest || e->RunLength() > longest->RunLength())
            longest = e;
    ASSERT_NE(longest, nullptr);
    ASSERT_EQ(longest->RunLength(), 21);
    EXPECT_NEAR(EdgeLength(longest), 20.0, 1e-12);

    struct Case {
        int32_t low, high;
        bool below, above, forward;
        std::vector<int32_t> ys;
    } cases[] = {
        {0, 10, false, false, true, {0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5,
                                     5, 6, 6, 7, 7, 8, 8, 9, 9, 10}},
        {3, 4, false, false, true, {3, 3, 4, 4}},
        {3, 4, true, true, true, {2, 3, 3, 4, 4, 5}},
        {3, 4, true, false, false, {4, 4, 3, 3, 2}},
        {20, 30, true, false, true, {10}},
        {-5, -1, false, false, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.low << ".." << c.high);
        TEdgeCursor cursor;
        cursor.InitInBand(longest, c.forward, c.low, c.high, c.below, c.above);
        std::vector<int32_t> ys;
        TPointRef p;
        int32_t index;
        while (cursor.Next(p, index))
            ys.push_back(p.Grid().y);
        EXPECT_EQ(ys, c.ys);
    }
}

TEST(RegionMeasures, BoxTreeIsMadeOnDemand) {
    MFirstSweepTScene scene;
    scene.Add(11, false, {MFirstSweepBox(0, 0, 4, 4)});
    scene.Add(11, false, {MFirstSweepBox(10, 0, 14, 4)});
    TRun run = RunFirstPhase(scene);
    TGraph& graph = *run.Builder->Graph1;
    EXPECT_EQ(graph.Edges->BoxTree, nullptr);
    ADT::TBoxTree& tree = BoxTreeForQuery(graph);
    EXPECT_EQ(graph.Edges->ModCount, 0);
    int32_t found = 0;
    auto handle = tree.BeginQuery(ADT::TIntBoxBounds{-1, 5, -1, 5});
    while (tree.Next(handle))
        ++found;
    tree.EndQuery(handle);
    EXPECT_EQ(found, 2) << "the two chains of the first square";
}

namespace {

void* MFirstSweepRefuseBlock(std::size_t) {
    return nullptr;
}

struct TRecordingListener : TMapListener {
    std::vector<std::string> Calls;
    void BeginSweep() override { Calls.push_back("begin"); }
    void BeginVertex(int32_t n) override { Calls.push_back("vertex " + std::to_string(n)); }
    void ExactVertex(const TExactPoint* p) override { Calls.push_back(p ? "exact" : "exact null"); }
    void GridVertex(const ADT::TIntPoint* p) override {
        Calls.push_back(p ? "grid " + std::to_string(p->x) + " " + std::to_string(p->y)
                          : "grid null");
    }
    void EndSweep() override { Calls.push_back("end"); }
};

struct TCountingProgress : TProgress {
    int Begins = 0, Ticks = 0;
    int32_t BeginTicks = 0;
    double Share = 0;
    void Begin(int32_t ticks, double share) override {
        ++Begins;
        BeginTicks = ticks;
        Share = share;
    }
    void Tick() override { ++Ticks; }
    void End() override {}
};

} // namespace

TEST(FirstSweep, BuilderPoolsTakeTheirBlockSizes) {
    MFirstSweepTScene scene;
    TMapBuilder builder(nullptr, scene.Chains, scene.Objects,
                        std::make_unique<TMultiFillPoolFactory>());
    const struct {
        const TRecordPool& pool;
        uint64_t perBlock;
    } pools[] = {{builder.SegmentPool, 1024},
                 {builder.ActiveEntryPool, 1024},
                 {builder.WindingListPool, 512},
                 {builder.WindingCellPool, 2048}};
    for (const auto& p : pools)
        EXPECT_EQ(p.pool.BlockBytes(), p.perBlock * p.pool.ItemBytes() + 8);
    EXPECT_EQ(builder.VertexCount, 0);
    EXPECT_EQ(builder.Graph1, nullptr);
}

TEST(FirstSweep, RefusedBlocksRaiseOutOfMemory) {
    TRecordPool pool(sizeof(TSegment), 4);
    ADT::TBlockSource previous = ADT::SetBlockSource(&MFirstSweepRefuseBlock);
    EXPECT_THROW(NewRecord(pool), std::bad_alloc);
    ADT::SetBlockSource(previous);

    MFirstSweepTScene scene;
    scene.Add(11, false, {MFirstSweepBox(0, 0, 4, 4)});
    auto builder = std::make_unique<TMapBuilder>(nullptr, scene.Chains, scene.Objects,
                                                 std::make_unique<TMultiFillPoolFactory>());
    previous = ADT::SetBlockSource(&MFirstSweepRefuseBlock);
    EXPECT_THROW(builder->RunFirstPhase(), std::bad_alloc);
    ADT::SetBlockSource(previous);
    builder.reset(); // frees whatever the failed run holds
}

TEST(FirstSweep, ListenerAndProgressSeeTheSweep) {
    MFirstSweepTScene scene;
    // Three segments through (1, 1); crossings are exact points even where they fall on the grid.
    scene.Add(11, false, {{{0, 0}, {2, 2}, {2, 0}}});
    scene.Add(11, false, {{{0, 2}, {2, 0}, {0, 0}}});
    scene.Add(11, false, {{{-1, 0}, {3, 2}, {3, 3}}});
    TRecordingListener listener;
    TCountingProgress progress;
    TMapOptions options;
    options.Listener = &listener;
    options.Progress = &progress;
    TRun run = RunFirstPhase(scene, &options);
    ASSERT_GE(listener.Calls.size(), 2u);
    EXPECT_EQ(listener.Calls.front(), "begin");
    EXPECT_EQ(listener.Calls.back(), "end");
    int32_t vertices = 0;
    bool exact = false;
    for (size_t i = 1; i + 1 < listener.Calls.size(); i += 2) {
        EXPECT_EQ(listener.Calls[i], "vertex 1");
        exact = exact || listener.Calls[i + 1] == "exact";
        ++vertices;
    }
    EXPECT_EQ(vertices, run.Builder->VertexCount);
    EXPECT_EQ(vertices, BruteForceVertexCount(scene.Segments()));
    EXPECT_TRUE(exact) << "the crossing at (1, 1) is an exact point";
    EXPECT_EQ(progress.Begins, 1);
    EXPECT_EQ(progress.Share, 0.5);
    EXPECT_EQ(progress.Ticks, 500) << "every chain finished: the first phase's half";
}

TEST(FirstSweep, OverlapsCountEveryWinding) {
    // The same outline twice in one path: winding 2 inside.
    const std::vector<MFirstSweepTContour> twice{MFirstSweepBox(0, 0, 4, 4),
                                                 MFirstSweepBox(0, 0, 4, 4)};
    struct Case {
        int32_t rule;
        int32_t edges;
    } cases[] = {{10, 0}, {11, 2}, {12, 2}, {13, 0}, {14, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        MFirstSweepTScene scene;
        scene.Add(c.rule, false, twice);
        TRun run = RunFirstPhase(scene);
        EXPECT_EQ(MFirstSweepEdgeCount(*run.Builder->Graph1), c.edges);
        std::mt19937 rng(3);
        CheckArrangement(scene, run, rng, 40, 6);
    }
}

TEST(FirstSweep, EdgesJoinThroughVerticesOfDegreeTwo) {
    // Edges run along one chain each and end only where more than two directions meet or the
    // chain ends: the square's left and right chains, the zigzag's too; the side shared with the
    // triangle splits the square's right chain into three.
    struct Case {
        const char* name;
        std::vector<std::vector<MFirstSweepTContour>> shapes;
        int32_t edges;
    } cases[] = {
        {"square", {{MFirstSweepBox(0, 0, 4, 4)}}, 2},
        {"zigzag", {{{{0, 0}, {5, 0}, {7, 2}, {5, 4}, {7, 6}, {0, 6}}}}, 2},
        {"a chain starting inside a side",
         {{MFirstSweepBox(0, 0, 8, 8)}, {{{8, 2}, {12, 4}, {8, 6}}}},
         5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MFirstSweepTScene scene;
        for (const auto& contours : c.shapes)
            scene.Add(11, false, contours);
        TRun run = RunFirstPhase(scene);
        EXPECT_EQ(MFirstSweepEdgeCount(*run.Builder->Graph1), c.edges);
        std::mt19937 rng(5);
        CheckArrangement(scene, run, rng, 60, 14);
    }
}

TEST(SmallRegions, SmallRegionsTakeTheirNeighboursFill) {
    // A small square (area 4) inside a large one; each is its own element, so the small one
    // shows both until it is removed and shows the large one's fill alone.
    const MFirstSweepTContour small{{4, 4}, {6, 4}, {6, 6}, {4, 6}};
    // W: three local minima, so its outline is six chains, six runs that never join.
    const MFirstSweepTContour w{{2, 2}, {3, 4}, {4, 2}, {5, 4}, {6, 2}, {6, 7}, {2, 7}};
    struct Case {
        const char* name;
        MFirstSweepTContour inner;
        int32_t mode;
        double distance;
        bool removed;
    } cases[] = {
        {"no distance", small, 0, 0, false},
        {"area exactly d squared", small, 0, 2, true},
        {"area above d squared", small, 0, 1.9, false},
        {"mode 1, one neighbour fill, small", small, 1, 2, true},
        {"mode 1, one neighbour fill, neither small nor thin", small, 1, 1, false},
        {"mode 1, six runs", w, 1, 100, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MFirstSweepTScene scene;
        TItem& big = scene.Add(11, false, {MFirstSweepBox(0, 0, 10, 10)});
        TElement* bigElement = big.Element;
        TItem& inner = scene.Add(11, false, {c.inner});
        TElement* innerElement = inner.Element;
        TMapOptions options;
        options.Mode = c.mode;
        options.Distance = c.distance;
        TRun run = RunFirstPhase(scene, &options);
        const TQ inside{mpq_class(9, 2), mpq_class(9, 2)};
        const TGraphCell* region = RegionAt(run, inside);
        ASSERT_NE(region, nullptr);
        const std::vector<const TObject*> expected =
            c.removed ? std::vector<const TObject*>{bigElement}
                      : std::vector<const TObject*>{innerElement, bigElement};
        EXPECT_EQ(Visible(region->Fill), expected);
        EXPECT_EQ(run.Regions.size(), c.removed ? 2u : 3u);
        EXPECT_EQ(GeoMapperTest::CheckGraph(*run.Builder->Graph1), "");
    }
}

TEST(SmallRegions, StripsAndThinRegionsJoinTheirLongerNeighbour) {
    // Z (opaque, on top) over X (transparent) over the background Y. Expected fills by hand:
    // a narrow part of Z goes to the neighbour along which it has the longer boundary; the wide
    // parts keep Z.
    // An L-shaped strip 1 wide between two blobs: X fills the inside of the bend (boundary 39
    // long), Y the outside (41).
    const MFirstSweepTContour strip{{0, 0},   {10, 0},  {10, 4},  {30, 4},  {30, 25},
                                    {35, 25}, {35, 35}, {25, 35}, {25, 25}, {29, 25},
                                    {29, 5},  {10, 5},  {10, 10}, {0, 10}};
    // A thin trapezoid: its bottom (20, along Y) is longer than its top (18, along X).
    const MFirstSweepTContour thin{{5, 4}, {25, 4}, {24, 5}, {6, 5}};
    struct Probe {
        TQ at;
        char shows; // 'Z', 'X' (X over Y) or 'Y'
    };
    struct Case {
        const char* name;
        MFirstSweepTContour z;
        MFirstSweepTContour x;
        int32_t mode;
        double distance;
        std::vector<Probe> probes;
    } cases[] = {
        {"strip cut at both ends",
         strip,
         MFirstSweepBox(10, 5, 29, 25),
         0,
         2,
         {{{5, 5}, 'Z'},
          {{30, 30}, 'Z'},
          {{20, mpq_class(9, 2)}, 'Y'},
          {{mpq_class(59, 2), 15}, 'Y'},
          {{20, 15}, 'X'}}},
        {"strip kept without distance",
         strip,
         MFirstSweepBox(10, 5, 29, 25),
         0,
         0,
         {{{20, mpq_class(9, 2)}, 'Z'}, {{mpq_class(59, 2), 15}, 'Z'}}},
        {"strip wider than 1.05 d",
         strip,
         MFirstSweepBox(10, 5, 29, 25),
         0,
         0.9,
         {{{20, mpq_class(9, 2)}, 'Z'}}},
        // The neck's squared width 1 against d * d + 0.01.
        {"neck exactly d wide",
         strip,
         MFirstSweepBox(10, 5, 29, 25),
         0,
         1,
         {{{5, 5}, 'Z'}, {{20, mpq_class(9, 2)}, 'Y'}, {{mpq_class(59, 2), 15}, 'Y'}}},
        {"neck at d squared + 0.02",
         strip,
         MFirstSweepBox(10, 5, 29, 25),
         0,
         std::sqrt(0.98),
         {{{20, mpq_class(9, 2)}, 'Z'}, {{mpq_class(59, 2), 15}, 'Z'}}},
        {"thin convex region",
         thin,
         MFirstSweepBox(0, 5, 30, 20),
         0,
         2,
         {{{15, mpq_class(9, 2)}, 'Y'}, {{15, 10}, 'X'}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MFirstSweepTScene scene;
        TElement* y = scene.Add(11, false, {MFirstSweepBox(-20, -20, 60, 60)}).Element;
        TElement* x = scene.Add(11, false, {c.x}).Element;
        TElement* z = scene.Add(11, true, {c.z}).Element;
        TMapOptions options;
        options.Mode = c.mode;
        options.Distance = c.distance;
        TRun run = RunFirstPhase(scene, &options);
        std::mt19937 rng(3);
        CheckArrangement(scene, run, rng, 0, 1, false);
        for (const Probe& p : c.probes) {
            SCOPED_TRACE(p.shows);
            const TGraphCell* region = RegionAt(run, p.at);
            ASSERT_NE(region, nullptr);
            const std::vector<const TObject*> expected =
                p.shows == 'Z'   ? std::vector<const TObject*>{z}
                : p.shows == 'X' ? std::vector<const TObject*>{x, y}
                                 : std::vector<const TObject*>{y};
            EXPECT_EQ(Visible(region->Fill), expected) << p.at.x << ", " << p.at.y;
        }
    }
}

TEST(SmallRegions, StripWalksOverZigzagSidesGiveTheGeneralRangesFills) {
    // Strips whose two sides zigzag out of step: the walk along them moves from corner to corner
    // on both sides and takes feet on each side's rest of its step. The fills everywhere must be
    // those the walk gives with the ranges made again for every foot.
    const MFirstSweepTContour zigzag{{0, 0},  {10, 0},  {10, 4}, {14, 3}, {18, 4},  {22, 3},
                                     {26, 4}, {30, 4},  {30, 0}, {40, 0}, {40, 10}, {30, 10},
                                     {30, 5}, {28, 6},  {24, 5}, {20, 6}, {16, 5},  {12, 6},
                                     {10, 5}, {10, 10}, {0, 10}};
    // The same neck slanting, its corners off the others' rows.
    const MFirstSweepTContour slanted{{0, 0},   {10, 0},  {10, 4},  {15, 4},  {19, 6},
                                      {23, 6},  {27, 8},  {30, 8},  {30, 0},  {40, 0},
                                      {40, 14}, {30, 14}, {30, 10}, {25, 10}, {22, 8},
                                      {17, 8},  {13, 6},  {10, 6},  {10, 10}, {0, 10}};
    const struct {
        const char* name;
        MFirstSweepTContour z;
        int32_t mode;
        double distance;
    } cases[] = {
        {"zigzag, mode 0", zigzag, 0, 3},
        {"zigzag, mode 1", zigzag, 1, 3},
        {"slanted, mode 0", slanted, 0, 2.5},
        {"slanted, mode 1", slanted, 1, 2.5},
    };
    const auto fills = [](const MFirstSweepTContour& z, int32_t mode, double distance) {
        MFirstSweepTScene scene;
        const TElement* const elements[] = {
            scene.Add(11, false, {MFirstSweepBox(-20, -20, 60, 60)}).Element,
            scene.Add(11, false, {MFirstSweepBox(10, 5, 30, 25)}).Element,
            scene.Add(11, true, {z}).Element};
        TMapOptions options;
        options.Mode = mode;
        options.Distance = distance;
        TRun run = RunFirstPhase(scene, &options);
        EXPECT_EQ(GeoMapperTest::CheckGraph(*run.Builder->Graph1), "");
        // What shows at each probe, by the elements' names.
        std::string out;
        for (int32_t x = -1; x <= 41; ++x)
            for (int32_t y = -1; y <= 15; ++y) {
                const TGraphCell* region =
                    RegionAt(run, TQ{mpq_class(4 * x + 1, 4), mpq_class(4 * y + 1, 4)});
                if (region)
                    for (const TObject* o : Visible(region->Fill))
                        out += o == elements[0]   ? 'Y'
                               : o == elements[1] ? 'X'
                               : o == elements[2] ? 'Z'
                                                  : '?';
                out += ' ';
            }
        return std::make_pair(out, run.Regions.size());
    };
    std::vector<std::tuple<std::string, MFirstSweepTContour, int32_t, double>> all;
    for (const auto& c : cases)
        all.emplace_back(c.name, c.z, c.mode, c.distance);
    // Necks of random corners 1 to 3 units across, the two sides' corners at columns apart.
    std::mt19937 rng(11);
    for (int k = 0; k < 12; ++k) {
        std::uniform_int_distribution<int32_t> step(2, 5), dip(0, 1);
        MFirstSweepTContour z{{0, 0}, {10, 0}, {10, 4}};
        for (int32_t x = 10 + step(rng); x < 30; x += step(rng))
            z.push_back({x, 4 - dip(rng)});
        z.insert(z.end(), {{30, 4}, {30, 0}, {40, 0}, {40, 10}, {30, 10}, {30, 6}});
        for (int32_t x = 30 - step(rng); x > 10; x -= step(rng))
            z.push_back({x, 5 + dip(rng)});
        z.insert(z.end(), {{10, 6}, {10, 10}, {0, 10}});
        all.emplace_back("random neck " + std::to_string(k), z, k % 2, k % 3 == 0 ? 2.5 : 3);
    }
    for (const auto& [name, z, mode, distance] : all) {
        SCOPED_TRACE(name);
        const auto kept = fills(z, mode, distance);
        SetStripRangesKept(false);
        const auto general = fills(z, mode, distance);
        SetStripRangesKept(true);
        EXPECT_EQ(kept.second, general.second);
        EXPECT_EQ(kept.first, general.first);
        // Each foot projected on its own rather than with its step's differences kept.
        SetStripProjectionsKept(false);
        const auto projected = fills(z, mode, distance);
        SetStripProjectionsKept(true);
        EXPECT_EQ(kept.second, projected.second);
        EXPECT_EQ(kept.first, projected.first);
        // The steps between grid points projected through the rationals too.
        TSegmentProjection::SetIntegerSteps(false);
        const auto rational = fills(z, mode, distance);
        TSegmentProjection::SetIntegerSteps(true);
        EXPECT_EQ(kept.second, rational.second);
        EXPECT_EQ(kept.first, rational.first);
    }
}

namespace {

bool MFirstSweepSameRing(const TRing& a, const TRing& b) {
    if (a.Points.size() != b.Points.size())
        return false;
    for (size_t i = 0; i < a.Points.size(); ++i)
        if (a.Points[i].x != b.Points[i].x || a.Points[i].y != b.Points[i].y)
            return false;
    return true;
}

// "" when both runs have the same regions in the same order, rings and fills alike.
std::string MFirstSweepRegionDifference(const TRun& a, const TRun& b) {
    if (a.Regions.size() != b.Regions.size())
        return "region counts " + std::to_string(a.Regions.size()) + " and " +
               std::to_string(b.Regions.size());
    for (size_t i = 0; i < a.Regions.size(); ++i) {
        const TRegion& x = a.Regions[i];
        const TRegion& y = b.Regions[i];
        bool same = MFirstSweepSameRing(x.Outer, y.Outer) && x.Holes.size() == y.Holes.size() &&
                    Visible(x.Cell->Fill) == Visible(y.Cell->Fill);
        for (size_t h = 0; same && h < x.Holes.size(); ++h)
            same = MFirstSweepSameRing(x.Holes[h], y.Holes[h]);
        if (!same)
            return "region " + std::to_string(i);
    }
    return "";
}

} // namespace

TEST(SmallRegions, NecksWithOneStraightSideTakeTheirNeighboursFill) {
    // A neck 2 to 3 units across, narrower than the distance all along, one side a single
    // straight step and the other a zigzag whose corners lie far from the straight side's: the
    // walk's nearest pairs are feet on either side's step, each on its own side, and the whole
    // neck takes the fill across its longer side, the zigzag (the box's where the box reaches
    // into the neck from above).
    const MFirstSweepTContour straightBelow{{0, 0},   {10, 0},  {10, 4}, {30, 4},  {30, 0}, {40, 0},
                                            {40, 10}, {30, 10}, {30, 6}, {26, 7},  {22, 6}, {18, 7},
                                            {14, 6},  {12, 7},  {10, 6}, {10, 10}, {0, 10}};
    const MFirstSweepTContour straightAbove{{0, 0},   {10, 0}, {10, 4}, {13, 3},  {17, 4}, {21, 3},
                                            {25, 4},  {28, 3}, {30, 4}, {30, 0},  {40, 0}, {40, 10},
                                            {30, 10}, {30, 6}, {10, 6}, {10, 10}, {0, 10}};
    const struct {
        const char* name;
        MFirstSweepTContour z;
        int32_t boxBottom;
        const char* neck;
    } cases[] = {
        {"straight below, box apart", straightBelow, 8, "Y"},
        {"straight below, box in the neck", straightBelow, 5, "XY"},
        {"straight above, box apart", straightAbove, 8, "Y"},
        {"straight above, box in the neck", straightAbove, 5, "Y"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MFirstSweepTScene scene;
        const TElement* const elements[] = {
            scene.Add(11, false, {MFirstSweepBox(-20, -20, 60, 60)}).Element,
            scene.Add(11, false, {MFirstSweepBox(10, c.boxBottom, 30, 25)}).Element,
            scene.Add(11, true, {c.z}).Element};
        TMapOptions options;
        options.Mode = 0;
        options.Distance = 3;
        TRun run = RunFirstPhase(scene, &options);
        EXPECT_EQ(GeoMapperTest::CheckGraph(*run.Builder->Graph1), "");
        // Probes in the neck's middle row, clear of its ends.
        for (int32_t x = 12; x <= 28; ++x) {
            SCOPED_TRACE(x);
            const TGraphCell* region = RegionAt(run, TQ{mpq_class(4 * x + 1, 4), mpq_class(5)});
            ASSERT_NE(region, nullptr);
            std::string shown;
            for (const TObject* o : Visible(region->Fill))
                shown += o == elements[0]   ? 'Y'
                         : o == elements[1] ? 'X'
                         : o == elements[2] ? 'Z'
                                            : '?';
            EXPECT_EQ(shown, c.neck);
        }
    }
}

TEST(SmallRegions, NecksWithOneStraightSideKeepOnlyTheirWidePart) {
    // A neck with one side a single straight step and the other a zigzag that dips to twice the
    // width over its first half: the walk's nearest pairs there are feet on the straight side's
    // step and on the zigzag's steps, each on its own side. The dip, wider than the distance,
    // keeps its own fill; the narrow half takes a neighbour's, with the box above the neck
    // apart from it or reaching into it.
    const MFirstSweepTContour dip{{0, 0},   {10, 0}, {10, 4}, {12, 3},  {15, 2}, {18, 3},
                                  {22, 4},  {28, 4}, {30, 4}, {30, 0},  {40, 0}, {40, 10},
                                  {30, 10}, {30, 6}, {10, 6}, {10, 10}, {0, 10}};
    for (const double distance : {2.5, 3.0})
        for (const int32_t boxBottom : {5, 8}) {
            SCOPED_TRACE(testing::Message()
                         << "distance " << distance << ", box from " << boxBottom);
            MFirstSweepTScene scene;
            scene.Add(11, false, {MFirstSweepBox(-20, -20, 60, 60)});
            scene.Add(11, false, {MFirstSweepBox(10, boxBottom, 30, 25)});
            const TElement* const neck = scene.Add(11, true, {dip}).Element;
            TMapOptions options;
            options.Mode = 0;
            options.Distance = distance;
            TRun run = RunFirstPhase(scene, &options);
            EXPECT_EQ(GeoMapperTest::CheckGraph(*run.Builder->Graph1), "");
            const auto showsNeck = [&](int32_t x) {
                const TGraphCell* region =
                    RegionAt(run, TQ{mpq_class(4 * x + 1, 4), mpq_class(17, 4)});
                EXPECT_NE(region, nullptr) << x;
                if (!region)
                    return false;
                const auto shown = Visible(region->Fill);
                return std::find(shown.begin(), shown.end(), neck) != shown.end();
            };
            EXPECT_TRUE(showsNeck(15));
            for (int32_t x = 23; x <= 28; ++x)
                EXPECT_FALSE(showsNeck(x)) << x;
        }
}

TEST(SmallRegions, PerimeterBoundsGiveTheMeasuredPerimetersAnswers) {
    // Thin and wide convex pieces, about as long as the width bound allows or far longer, over a
    // background and under random outlines, in both modes at several distances: the regions and
    // fills are the same whether the perimeter test is answered from the bounds or measured.
    std::mt19937 rng(20270102);
    int runs = 0;
    for (int seed = 0; seed < 60; ++seed) {
        SCOPED_TRACE(seed);
        MFirstSweepTScene scene;
        scene.Add(11, false, {MFirstSweepBox(-100, -100, 100, 100)});
        for (int k = 0; k < 6; ++k) {
            const int32_t x = int32_t(rng() % 120) - 60, y = int32_t(rng() % 120) - 60;
            const int32_t w = 1 + int32_t(rng() % 8), l = 2 + int32_t(rng() % 40);
            MFirstSweepTContour piece;
            switch (rng() % 3) {
            case 0:
                piece = MFirstSweepBox(x, y, x + l, y + w);
                break;
            case 1:
                piece = {{x, y}, {x + l, y + w}, {x + w, y + l}};
                break;
            default:
                piece = {{x, y}, {x + l, y}, {x + l - 1, y + w}, {x + 1, y + w}};
                break;
            }
            scene.Add(11, rng() % 2 == 0, {piece});
        }
        if (rng() % 2)
            scene.Add(rng() % 2 ? 10 : 11, rng() % 3 == 0, RandomContours(rng, 60));
        for (const double d : {1.5, 3.0, 5.0}) {
            for (int32_t mode = 0; mode < 2; ++mode) {
                SCOPED_TRACE(testing::Message() << "distance " << d << ", mode " << mode);
                TMapOptions options;
                options.Mode = mode;
                options.Distance = d;
                SetSmallRegionPerimeterBounds(false);
                const TRun measured = RunFirstPhase(scene, &options);
                SetSmallRegionPerimeterBounds(true);
                const TRun bounded = RunFirstPhase(scene, &options);
                EXPECT_EQ(MFirstSweepRegionDifference(measured, bounded), "");
                ++runs;
            }
        }
    }
    EXPECT_EQ(runs, 60 * 6);
}

namespace {

// One region's passage as FindNarrowPassage reports it, for comparisons.
std::string MFirstSweepPassageOf(const TGraphCell* region, double d, int32_t mode) {
    TPassage passage;
    if (!FindNarrowPassage(region, d, mode, {}, passage))
        return "none";
    TPointRef tail, across;
    passage.Corner.Tail(tail);
    if (passage.OppositeExact)
        across = TPointRef(passage.Point);
    else
        passage.Opposite.Tail(across);
    TQ c = MFirstSweepToQ(tail), a = MFirstSweepToQ(across);
    for (mpq_class* v : {&c.x, &c.y, &a.x, &a.y})
        v->canonicalize();
    return c.x.get_str() + "," + c.y.get_str() + " to " + a.x.get_str() + "," + a.y.get_str();
}

// The passages `got` and `want` (each called as FindNarrowPassage is) find in the region at each
// width and in both modes, four rounds a width and mode, each round with the bridges the rounds
// before found listed as failed: the same passage every round. `found` counts the rounds that
// found one.
template <class TGot, class TWant>
void SamePassagesRoundByRound(const TGraphCell* region, std::initializer_list<double> widths,
                              const TGot& got, const TWant& want, int32_t& found) {
    for (const double d : widths) {
        for (const int32_t mode : {0, 1}) {
            std::vector<TBridgeEnds> bridges;
            for (int round = 0; round < 4; ++round) {
                SCOPED_TRACE(testing::Message()
                             << "d " << d << " mode " << mode << " round " << round);
                TPassage gotPassage, wantPassage;
                const int32_t wanted = want(region, d, mode, bridges, wantPassage);
                ASSERT_EQ(got(region, d, mode, bridges, gotPassage), wanted);
                if (!wanted)
                    break;
                ++found;
                EXPECT_TRUE(gotPassage.Corner == wantPassage.Corner);
                EXPECT_TRUE(gotPassage.Opposite == wantPassage.Opposite);
                EXPECT_EQ(gotPassage.OppositeExact, wantPassage.OppositeExact);
                EXPECT_EQ(CompareSweepOrder(gotPassage.Point, wantPassage.Point), 0);
                TPointRef tail;
                ASSERT_TRUE(wantPassage.Corner.Tail(tail));
                // With the ends' approximations, as the eliminations list their failed bridges.
                bridges.push_back({ToExactPoint(tail), wantPassage.Point, Approximate(tail),
                                   Approximate(TPointRef(wantPassage.Point))});
            }
        }
    }
}

// Every region's passage of scene, at the distances given and in both modes, and the map's
// regions after the eliminations, with grid corner turns against filtered turns (or with the
// path `set` switches on against the general one); the count of passages found.
int GridTurnsGiveTheFilteredPassages(MFirstSweepTScene& scene,
                                     std::initializer_list<double> distances,
                                     void (*set)(bool) = &SetNarrowGridTurns) {
    int found = 0;
    TRun plain = RunFirstPhase(scene);
    for (const double d : distances) {
        for (int32_t mode = 0; mode < 2; ++mode) {
            SCOPED_TRACE(testing::Message() << "distance " << d << ", mode " << mode);
            for (const TRegion& r : plain.Regions) {
                set(false);
                const std::string filtered = MFirstSweepPassageOf(r.Cell, d, mode);
                set(true);
                const std::string grid = MFirstSweepPassageOf(r.Cell, d, mode);
                EXPECT_EQ(grid, filtered);
                found += grid != "none";
            }
            TMapOptions options;
            options.Mode = mode;
            options.Distance = d;
            set(false);
            const TRun filteredRun = RunFirstPhase(scene, &options);
            set(true);
            const TRun gridRun = RunFirstPhase(scene, &options);
            EXPECT_EQ(MFirstSweepRegionDifference(filteredRun, gridRun), "");
        }
    }
    return found;
}

} // namespace

TEST(NarrowPassage, GridCornerTurnsGiveTheFilteredTurnsPassages) {
    // Corners of three grid points take their turn from 64-bit products; random outlines, which
    // cross at exact points, over thin pieces with narrow necks and slots: every region's passage,
    // in both modes and at several distances, is the one the filtered turns find, and the map's
    // regions after the eliminations are the same.
    std::mt19937 rng(20270103);
    int found = 0;
    for (int seed = 0; seed < 40; ++seed) {
        SCOPED_TRACE(seed);
        MFirstSweepTScene scene;
        scene.Add(11, false, {MFirstSweepBox(-100, -100, 100, 100)});
        for (int k = 0; k < 4; ++k) {
            const int32_t x = int32_t(rng() % 120) - 60, y = int32_t(rng() % 120) - 60;
            const int32_t w = 1 + int32_t(rng() % 4), l = 6 + int32_t(rng() % 30);
            // A U: a slot w wide and the floor under it w thick, the floor's underside with
            // points straight below the slot's walls, corners of no turn.
            scene.Add(11, rng() % 2 == 0,
                      {{{x, y},
                        {x + w, y},
                        {x + 2 * w, y},
                        {x + 3 * w, y},
                        {x + 3 * w, y + l},
                        {x + 2 * w, y + l},
                        {x + 2 * w, y + w},
                        {x + w, y + w},
                        {x + w, y + l},
                        {x, y + l}}});
        }
        scene.Add(rng() % 2 ? 10 : 11, rng() % 3 == 0, RandomContours(rng, 60));
        found += GridTurnsGiveTheFilteredPassages(scene, {1.5, 3.0, 5.0});
    }
    EXPECT_GT(found, 100);
}

TEST(NarrowPassage, SegmentsMadeInPlaceGiveTheCopiedSegmentsPassages) {
    // The search's segment list made in place against copied in: random outlines of few and of
    // many segments (past the list's first room and the box tree's threshold), crossing at exact
    // points, give every region's passage and the regions after the eliminations alike.
    std::mt19937 rng(20270104);
    int found = 0;
    const auto reversed = [](MFirstSweepTContour c) {
        std::reverse(c.begin(), c.end());
        return c;
    };
    for (int seed = 0; seed < 16; ++seed) {
        SCOPED_TRACE(seed);
        MFirstSweepTScene scene;
        scene.Add(11, false, {MFirstSweepBox(-100, -100, 100, 100)});
        // A comb of 5 to 40 teeth, gaps of 1 to 4 units between them: from 22 to 162 corners.
        const int32_t teeth = 5 + int32_t(rng() % 36), w = 2 + int32_t(rng() % 3);
        const int32_t gap = 1 + int32_t(rng() % 4), h = 10 + int32_t(rng() % 30);
        const int32_t x0 = -90 + int32_t(rng() % 20), y0 = -90 + int32_t(rng() % 40);
        MFirstSweepTContour comb{{x0, y0}};
        for (int32_t t = 0; t < teeth; ++t) {
            const int32_t x = x0 + t * (w + gap);
            comb.push_back({x, y0 + h});
            comb.push_back({x + w, y0 + h});
            comb.push_back({x + w, y0 + 3});
            comb.push_back({x + w + gap, y0 + 3});
        }
        comb.back().y = y0;
        scene.Add(11, rng() % 2 == 0, {comb});
        scene.Add(rng() % 2 ? 10 : 11, rng() % 3 == 0, RandomContours(rng, 20 + 40 * (seed % 4)));
        // Rings of width 2 round one hole and round two: regions whose segments come from more
        // than one contour, each contour's first segment told by its own contour.
        scene.Add(11, false,
                  {MFirstSweepBox(-98, 60, -60, 98), reversed(MFirstSweepBox(-96, 62, -62, 96))});
        scene.Add(11, false,
                  {MFirstSweepBox(20, 60, 98, 98), reversed(MFirstSweepBox(22, 62, 58, 96)),
                   reversed(MFirstSweepBox(60, 62, 96, 96))});
        found +=
            GridTurnsGiveTheFilteredPassages(scene, {1.5, 3.0, 5.0}, &SetNarrowSegmentsInPlace);
    }
    EXPECT_GT(found, 50);
    // The passages found with each earlier one's bridge listed as failed, where corners other
    // than the nearest decide, for the scenes of the corner-by-corner comparison (some with a
    // ring round two holes beside them).
    int32_t bridged = 0;
    for (uint32_t seed = 1; seed <= 24; ++seed) {
        SCOPED_TRACE(testing::Message() << "bridged seed " << seed);
        std::mt19937 g(seed);
        const int32_t range = seed % 3 == 0 ? 40 : 12;
        MFirstSweepTScene scene;
        for (int i = 0, n = 2 + int(g() % 3); i < n; ++i)
            scene.Add(10 + int32_t(g() % 2), false, RandomContours(g, range));
        if (seed % 4 == 0)
            scene.Add(11, false,
                      {MFirstSweepBox(-range - 30, range + 10, -range - 2, range + 20),
                       reversed(MFirstSweepBox(-range - 28, range + 12, -range - 16, range + 18)),
                       reversed(MFirstSweepBox(-range - 14, range + 12, -range - 4, range + 18))});
        TRun run = RunFirstPhase(scene);
        const auto inPlace = [](const TGraphCell* region, double d, int32_t mode,
                                const std::vector<TBridgeEnds>& bridges, TPassage& out) {
            SetNarrowSegmentsInPlace(true);
            return FindNarrowPassage(region, d, mode, bridges, out);
        };
        const auto copied = [](const TGraphCell* region, double d, int32_t mode,
                               const std::vector<TBridgeEnds>& bridges, TPassage& out) {
            SetNarrowSegmentsInPlace(false);
            const int32_t found = FindNarrowPassage(region, d, mode, bridges, out);
            SetNarrowSegmentsInPlace(true);
            return found;
        };
        for (const TGraphCell* region : run.Builder->Graph1->Regions)
            ASSERT_NO_FATAL_FAILURE(
                SamePassagesRoundByRound(region, {2.0, 3.0, 5.5}, inPlace, copied, bridged));
    }
    EXPECT_GT(bridged, 100);
}

TEST(RegionMeasures, ConvexTurnsFromKeptApproximationsGiveOrientationsAnswers) {
    // The convexity tests' turns through exact points from approximations made once per point:
    // random outlines crossing at exact points, convex pieces cut from triangles and boxes by
    // slanted and crossing bands (regions whose corners are all exact, some three in a row on
    // one line, where the filter cannot tell the turn), tell every region's convexity, its area
    // and the regions after the eliminations as Orientation does.
    std::mt19937 rng(20270106);
    int convexWithExact = 0;
    for (int seed = 0; seed < 40; ++seed) {
        SCOPED_TRACE(seed);
        MFirstSweepTScene scene;
        if (seed % 2 == 0) {
            // A triangle whose slanted side the bands cross at exact points, and bands crossing
            // each other; the pieces between them are convex.
            const int32_t h = 20 + int32_t(rng() % 40), w = 30 + int32_t(rng() % 40);
            scene.Add(10, false, {{{0, 0}, {w, h}, {0, 2 * h}}});
            for (int k = 0; k < 3; ++k) {
                const int32_t x = 3 + int32_t(rng() % uint32_t(w - 6)), b = 1 + int32_t(rng() % 3);
                scene.Add(10, rng() % 2 == 0,
                          {{{x, -5}, {x + b, -4}, {x + b + 3, 3 * h}, {x + 3, 3 * h}}});
            }
            // Three points in a row on one line: the band's sides cross the line y = x / 3 at
            // x = 3, 4 and 5 (exact crossings of the slanted cuts below).
            scene.Add(10, false, {{{0, 0}, {60, 20}, {60, 21}, {0, 1}}});
            scene.Add(10, false,
                      {{{10, -7}, {11, -7}, {11, 9}, {10, 9}},
                       {{13, -7}, {14, -7}, {14, 9}, {13, 9}},
                       {{16, -7}, {17, -7}, {17, 9}, {16, 9}}});
        } else {
            scene.Add(11, false, {MFirstSweepBox(-100, -100, 100, 100)});
            scene.Add(rng() % 2 ? 10 : 11, rng() % 3 == 0, RandomContours(rng, 40));
            scene.Add(rng() % 2 ? 10 : 11, rng() % 3 == 0, RandomContours(rng, 40));
        }
        TRun run = RunFirstPhase(scene);
        for (const TGraphCell* region : run.Builder->Graph1->Regions) {
            SetConvexKeptApproximations(false);
            const bool convexThroughOrientation = IsConvex(region);
            bool measuredThroughOrientation = false;
            const double areaThroughOrientation =
                RegionAreaAndConvexity(region, measuredThroughOrientation);
            SetConvexKeptApproximations(true);
            EXPECT_EQ(IsConvex(region), convexThroughOrientation);
            bool measured = !measuredThroughOrientation;
            EXPECT_EQ(RegionAreaAndConvexity(region, measured), areaThroughOrientation);
            EXPECT_EQ(measured, measuredThroughOrientation);
            if (!convexThroughOrientation || !region->Edge)
                continue;
            TBoundaryPointWalk walk(region);
            TPointRef a, b;
            TEdgeRef step;
            bool exact = false;
            while (walk.Next(a, b, step))
                exact = exact || !b.IsGrid();
            convexWithExact += exact;
        }
        GridTurnsGiveTheFilteredPassages(scene, {1.5, 3.0, 5.0}, &SetConvexKeptApproximations);
    }
    EXPECT_GT(convexWithExact, 40);
}

TEST(RegionMeasures, KeptStepDoublesGiveTheSameMeasures) {
    // The region measure keeps each step's end doubles for the next step's start: triangles cut
    // by slanted bands (regions whose corners are all exact), random outlines crossing at exact
    // points and rings with holes give every region's area, convexity and perimeter bounds bit
    // for bit as with each start converted again, and as with every step taken through the
    // boundary walk rather than the runs of chain points along each edge.
    std::mt19937 rng(20270104);
    int measuredWithExact = 0;
    for (int seed = 0; seed < 16; ++seed) {
        SCOPED_TRACE(seed);
        MFirstSweepTScene scene;
        if (seed % 2 == 0) {
            const int32_t h = 20 + int32_t(rng() % 40), w = 30 + int32_t(rng() % 40);
            scene.Add(10, false, {{{0, 0}, {w, h}, {0, 2 * h}}});
            for (int k = 0; k < 3; ++k) {
                const int32_t x = 3 + int32_t(rng() % uint32_t(w - 6)), b = 1 + int32_t(rng() % 3);
                scene.Add(10, rng() % 2 == 0,
                          {{{x, -5}, {x + b, -4}, {x + b + 3, 3 * h}, {x + 3, 3 * h}}});
            }
        } else {
            scene.Add(11, false,
                      {MFirstSweepBox(-100, -100, 100, 100),
                       {{-40, -40}, {-40, 40}, {40, 40}, {40, -40}}});
            scene.Add(rng() % 2 ? 10 : 11, rng() % 3 == 0, RandomContours(rng, 40));
        }
        TRun run = RunFirstPhase(scene);
        for (const TGraphCell* region : run.Builder->Graph1->Regions) {
            SetMeasureDoublesKept(false);
            bool convexConverted = false;
            TPerimeterBounds boundsConverted;
            const double areaConverted =
                RegionAreaAndConvexity(region, convexConverted, &boundsConverted);
            SetMeasureDoublesKept(true);
            bool convex = !convexConverted;
            TPerimeterBounds bounds;
            EXPECT_EQ(RegionAreaAndConvexity(region, convex, &bounds), areaConverted);
            EXPECT_EQ(convex, convexConverted);
            EXPECT_EQ(bounds.Valid, boundsConverted.Valid);
            EXPECT_EQ(bounds.Low, boundsConverted.Low);
            EXPECT_EQ(bounds.High, boundsConverted.High);
            // Every step taken through the boundary walk rather than the chain's runs.
            SetMeasureRunsWalked(false);
            bool convexWalked = !convexConverted;
            TPerimeterBounds boundsWalked;
            const double areaWalked = RegionAreaAndConvexity(region, convexWalked, &boundsWalked);
            SetMeasureRunsWalked(true);
            EXPECT_EQ(areaWalked, areaConverted);
            EXPECT_EQ(convexWalked, convexConverted);
            EXPECT_EQ(boundsWalked.Valid, boundsConverted.Valid);
            EXPECT_EQ(boundsWalked.Low, boundsConverted.Low);
            EXPECT_EQ(boundsWalked.High, boundsConverted.High);
            if (region->FirstHole || !region->Edge)
                continue;
            TBoundaryPointWalk walk(region);
            TPointRef a, b;
            TEdgeRef step;
            bool exact = false;
            while (walk.Next(a, b, step))
                exact = exact || !b.IsGrid();
            measuredWithExact += exact;
        }
    }
    EXPECT_GT(measuredWithExact, 20);
}

TEST(NarrowPassage, TurnsAcrossEdgeEndsGiveOrientationsPassages) {
    // Corners where the step before lies on another edge (the vertices where contours cross, at
    // exact points, or meet at grid points): random outlines over U-shaped slots and rings round
    // holes, at several distances and in both modes, round by round with the earlier bridges
    // failed, give every region's passage and the regions after the eliminations as
    // Orientation's turns do.
    std::mt19937 rng(20270107);
    int found = 0;
    int32_t bridged = 0;
    const auto reversed = [](MFirstSweepTContour c) {
        std::reverse(c.begin(), c.end());
        return c;
    };
    for (int seed = 0; seed < 24; ++seed) {
        SCOPED_TRACE(seed);
        MFirstSweepTScene scene;
        scene.Add(11, false, {MFirstSweepBox(-100, -100, 100, 100)});
        for (int k = 0; k < 3; ++k) {
            const int32_t x = int32_t(rng() % 120) - 60, y = int32_t(rng() % 120) - 60;
            const int32_t w = 1 + int32_t(rng() % 4), l = 6 + int32_t(rng() % 30);
            scene.Add(11, rng() % 2 == 0,
                      {{{x, y},
                        {x + 3 * w, y},
                        {x + 3 * w, y + l},
                        {x + 2 * w, y + l},
                        {x + 2 * w, y + w},
                        {x + w, y + w},
                        {x + w, y + l},
                        {x, y + l}}});
        }
        scene.Add(11, false,
                  {MFirstSweepBox(-98, 60, -60, 98), reversed(MFirstSweepBox(-96, 62, -62, 96))});
        scene.Add(rng() % 2 ? 10 : 11, rng() % 3 == 0, RandomContours(rng, 30 + 30 * (seed % 3)));
        found += GridTurnsGiveTheFilteredPassages(scene, {1.5, 3.0, 5.0}, &SetNarrowCrossEdgeTurns);
        TRun run = RunFirstPhase(scene);
        const auto filtered = [](const TGraphCell* region, double d, int32_t mode,
                                 const std::vector<TBridgeEnds>& bridges, TPassage& out) {
            SetNarrowCrossEdgeTurns(true);
            return FindNarrowPassage(region, d, mode, bridges, out);
        };
        const auto orientation = [](const TGraphCell* region, double d, int32_t mode,
                                    const std::vector<TBridgeEnds>& bridges, TPassage& out) {
            SetNarrowCrossEdgeTurns(false);
            const int32_t found = FindNarrowPassage(region, d, mode, bridges, out);
            SetNarrowCrossEdgeTurns(true);
            return found;
        };
        for (const TGraphCell* region : run.Builder->Graph1->Regions)
            ASSERT_NO_FATAL_FAILURE(
                SamePassagesRoundByRound(region, {2.0, 3.0, 5.5}, filtered, orientation, bridged));
    }
    EXPECT_GT(found, 50);
    EXPECT_GT(bridged, 50);
}

TEST(NarrowPassage, FarCornersPassedFindTheFloorsAtTheBound) {
    // An L whose floor x + 3 y = c slants under the reflex corner (3, 3): the foot across lies
    // inside the search box at squared distance (12 - c)^2 / 10, below, at or above the bound.
    // The far-corner test passes the corner by only when the floor lies beyond the bound: the
    // nearest search finds the floor at the bound itself, and the passage search (which takes
    // what lies within d^2 + 0.01) the floors within it, either way.
    struct Case {
        const char* name;
        int32_t c;
        // The passage search at d, and the nearest search under `bound`.
        double d;
        int32_t mode;
        int32_t found;
        int64_t bound;
        bool nearest;
        double squared;
        TQ across;
    } cases[] = {
        {"floor within d", 3, 3, 0, 1, 10, true, 8.1, {mpq_class(21, 10), mpq_class(3, 10)}},
        {"floor at the bound", 2, 3.5, 0, 1, 10, true, 10, {2, 0}},
        {"floor at the bound, mode 1", 2, 3.5, 1, 1, 10, true, 10, {2, 0}},
        {"floor at the bound, beyond d", 2, 3, 0, 0, 10, true, 10, {2, 0}},
        {"floor beyond the bound, in the box", 1, 3, 0, 0, 10, false, 0, {}},
        {"the same floor under a wider bound",
         1,
         3.5,
         0,
         1,
         13,
         true,
         12.1,
         {mpq_class(19, 10), mpq_class(-3, 10)}},
    };
    for (const Case& c : cases) {
        const MFirstSweepTContour l{{c.c - 12, 4}, {c.c + 18, -6}, {c.c + 18, 3},
                                    {3, 3},        {3, 20},        {c.c - 12, 20}};
        MFirstSweepTScene scene;
        scene.Add(11, false, {l});
        TRun run = RunFirstPhase(scene);
        const TGraphCell* region = RegionAt(run, TQ{0, 2});
        ASSERT_NE(region, nullptr);
        // The step out of the corner, as a passage search with room enough finds it.
        TPassage wide;
        ASSERT_EQ(FindNarrowPassage(region, 5, 1, {}, wide), 1) << c.name;
        for (const bool passed : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.name << (passed ? ", passed" : ", general"));
            SetNarrowFarCornersPassed(passed);
            TPassage passage;
            const int32_t found = FindNarrowPassage(region, c.d, c.mode, {}, passage);
            TEdgeRef opposite;
            bool exact = false;
            TExactPoint point;
            double squared = 0;
            const bool nearest =
                FindNearestAcross(region, wide.Corner, 5, TRational(TBigInt(c.bound), TBigInt(1)),
                                  c.mode, {}, opposite, exact, point, squared);
            SetNarrowFarCornersPassed(true);
            ASSERT_EQ(nearest, c.nearest);
            if (nearest) {
                EXPECT_NEAR(squared, c.squared, 1e-9);
                EXPECT_TRUE(exact);
                EXPECT_TRUE(SameQ(MFirstSweepToQ(TPointRef(point)), c.across));
            }
            ASSERT_EQ(found, c.found);
            if (!found)
                continue;
            TPointRef tail;
            ASSERT_TRUE(passage.Corner.Tail(tail));
            EXPECT_TRUE(SameQ(MFirstSweepToQ(tail), TQ{3, 3}));
            ASSERT_TRUE(passage.OppositeExact);
            EXPECT_TRUE(SameQ(MFirstSweepToQ(TPointRef(passage.Point)), c.across));
        }
    }
}

TEST(NarrowPassage, CornerShortcutsGiveTheGeneralPassages) {
    // Corners with other segments in the search box but beyond the bound, and corners alone in
    // theirs: random U-shaped slots 1 to 7 wide, upright and sheared, with floors 1 to 7 thick,
    // beside rings round holes and random outlines, at distances whose boxes reach past the bound
    // and in both modes, round by round with the earlier bridges failed, give every region's
    // passage and the regions after the eliminations with each shortcut as without it. The
    // segment room a search keeps from the thread's last one, which was made for another region
    // (outlines above and below the box tree's threshold alike), counts among the shortcuts, as
    // do the failed bridges' ends told from the corner by their approximations and the box tree
    // an elimination's search takes from the attempt before.
    struct Shortcut {
        const char* name;
        void (*set)(bool);
    };
    for (const Shortcut& shortcut :
         {Shortcut{"far corners passed", &SetNarrowFarCornersPassed},
          Shortcut{"misses counted", &SetNarrowMissesCounted},
          Shortcut{"index buffers kept", &SetNarrowIndexBuffersKept},
          Shortcut{"segments overwritten", &SetNarrowSegmentsOverwritten},
          Shortcut{"corners from the walk's steps", &SetNarrowCornersFromSteps},
          Shortcut{"own steps meet", &SetNarrowOwnStepsMeet},
          Shortcut{"walk taken inline", &SetNarrowWalkInline},
          Shortcut{"walk by chain runs", &SetNarrowWalkByRuns},
          Shortcut{"bridge ends screened", &SetNarrowBridgeEndsScreened},
          Shortcut{"trees kept across attempts", &SetNarrowTreesKept},
          Shortcut{"failed bridges listed on failure", &SetFailedBridgesListedOnFailure},
          Shortcut{"small region stacks kept", &SetSmallRegionStacksKept}}) {
        SCOPED_TRACE(shortcut.name);
        void (*const set)(bool) = shortcut.set;
        std::mt19937 rng(20270111);
        int found = 0;
        int32_t bridged = 0;
        const auto reversed = [](MFirstSweepTContour c) {
            std::reverse(c.begin(), c.end());
            return c;
        };
        for (int seed = 0; seed < 24; ++seed) {
            SCOPED_TRACE(seed);
            MFirstSweepTScene scene;
            scene.Add(11, false, {MFirstSweepBox(-100, -100, 100, 100)});
            for (int k = 0; k < 3; ++k) {
                const int32_t x = int32_t(rng() % 120) - 60, y = int32_t(rng() % 120) - 60;
                const int32_t w = 1 + int32_t(rng() % 7), f = 1 + int32_t(rng() % 7);
                const int32_t l = f + 4 + int32_t(rng() % 24), s = int32_t(rng() % 3) - 1;
                // Sheared by s units across the slot's height: slanted walls.
                scene.Add(11, rng() % 2 == 0,
                          {{{x, y},
                            {x + 3 * w, y},
                            {x + 3 * w + s * l, y + l},
                            {x + 2 * w + s * l, y + l},
                            {x + 2 * w + s * f, y + f},
                            {x + w + s * f, y + f},
                            {x + w + s * l, y + l},
                            {x + s * l, y + l}}});
            }
            scene.Add(
                11, false,
                {MFirstSweepBox(-98, 60, -60, 98), reversed(MFirstSweepBox(-96, 62, -62, 96))});
            scene.Add(rng() % 2 ? 10 : 11, rng() % 3 == 0,
                      RandomContours(rng, 30 + 30 * (seed % 3)));
            found += GridTurnsGiveTheFilteredPassages(scene, {1.5, 3.0, 5.0}, set);
            TRun run = RunFirstPhase(scene);
            const auto passed = [set](const TGraphCell* region, double d, int32_t mode,
                                      const std::vector<TBridgeEnds>& bridges, TPassage& out) {
                set(true);
                return FindNarrowPassage(region, d, mode, bridges, out);
            };
            const auto general = [set](const TGraphCell* region, double d, int32_t mode,
                                       const std::vector<TBridgeEnds>& bridges, TPassage& out) {
                set(false);
                const int32_t found = FindNarrowPassage(region, d, mode, bridges, out);
                set(true);
                return found;
            };
            for (const TGraphCell* region : run.Builder->Graph1->Regions)
                ASSERT_NO_FATAL_FAILURE(SamePassagesRoundByRound(region, {2.0, 3.0, 3.2, 5.5},
                                                                 passed, general, bridged));
        }
        EXPECT_GT(found, 50);
        EXPECT_GT(bridged, 50);
    }
}

TEST(NarrowPassage, GridCornerTurnsAtTheCoordinateLimitGiveTheFilteredTurnsPassages) {
    // Wedges cut into a square as large as the input clamp allows, their tips a few units from
    // the square's far sides or corners: the tips are reflex corners between edges across the
    // whole grid, whose turn products come near 2^62, beyond 32 bits on every side. Each tip's
    // passage, and the regions after the eliminations, are the ones the filtered turns give.
    const int32_t l = Input::TPathBuilder::kLimit;
    struct Case {
        const char* name;
        MFirstSweepTContour outline;
    };
    const Case cases[] = {
        {"from the top to the bottom",
         {{-l, -l}, {l, -l}, {l, l}, {2, l}, {0, -l + 2}, {-2, l}, {-l, l}}},
        {"from the right to the left",
         {{-l, -l}, {l, -l}, {l, -2}, {-l + 2, 0}, {l, 2}, {l, l}, {-l, l}}},
        {"from corner to corner",
         {{-l, -l}, {l, -l}, {l, l - 4}, {-l + 3, -l + 3}, {l - 4, l}, {-l, l}}},
        {"two tips passing each other",
         {{-l, -l},
          {l, -l},
          {l, -1},
          {-l + 2, 0},
          {l, 1},
          {l, l},
          {-l, l},
          {-l, 6},
          {l - 2, 3},
          {-l, 2}}},
    };
    int found = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MFirstSweepTScene scene;
        scene.Add(11, false, {c.outline});
        found += GridTurnsGiveTheFilteredPassages(scene, {3.0, 6.0});
    }
    // Every tip has its passage, at both distances and in both modes.
    EXPECT_GE(found, 4 * 2 * 2);
}

TEST(SmallRegions, ModeOneCutsAtTheNeckAndRefillsAllOrNothing) {
    // Z (opaque) over the background Y: a bottom part of area 8 and a top part joined by a neck
    // 1 wide and 4 long. The outline rises on the right and falls on the left, two runs that
    // face Y all round. Z is not convex, so it is cut at its neck; with d = 3 the bottom part is
    // small (area below d * d) and the neck thin. A small top part lets every piece go, so Z
    // takes Y's fill; a wide top part is neither small nor thin, so no piece is re-filled, the
    // small bottom part included.
    const MFirstSweepTContour small{{0, 0},  {3, 0},  {3, 2}, {2, 3}, {2, 7}, {3, 8},
                                    {3, 10}, {0, 10}, {0, 8}, {1, 7}, {1, 3}, {0, 2}};
    const MFirstSweepTContour wide{{0, 0},   {3, 0},   {3, 2},  {2, 3}, {2, 7}, {10, 8},
                                   {10, 17}, {-7, 17}, {-7, 8}, {1, 7}, {1, 3}, {0, 2}};
    struct Case {
        const char* name;
        MFirstSweepTContour z;
        TQ top;
        bool removed;
    } cases[] = {
        {"every piece small or thin", small, {mpq_class(17, 10), mpq_class(19, 2)}, true},
        {"one piece wide", wide, {mpq_class(17, 10), mpq_class(25, 2)}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MFirstSweepTScene scene;
        TElement* y = scene.Add(11, false, {MFirstSweepBox(-10, -10, 30, 30)}).Element;
        TElement* z = scene.Add(11, true, {c.z}).Element;
        TMapOptions options;
        options.Mode = 1;
        options.Distance = 3;
        TRun run = RunFirstPhase(scene, &options);
        std::mt19937 rng(5);
        CheckArrangement(scene, run, rng, 0, 1, false);
        const std::vector<const TObject*> showsZ{z};
        const std::vector<const TObject*> showsY{y};
        const std::vector<const TObject*>& inZ = c.removed ? showsY : showsZ;
        for (const TQ& at : {TQ{mpq_class(17, 10), mpq_class(3, 2)},
                             TQ{mpq_class(17, 10), mpq_class(11, 2)}, c.top}) {
            const TGraphCell* region = RegionAt(run, at);
            ASSERT_NE(region, nullptr);
            EXPECT_EQ(Visible(region->Fill), inZ) << at.x << ", " << at.y;
        }
        const TGraphCell* outside = RegionAt(run, TQ{-9, -9});
        ASSERT_NE(outside, nullptr);
        EXPECT_EQ(Visible(outside->Fill), showsY);
        // Z merged into Y leaves the frame's outer region and Y; Z kept whole adds itself (the
        // bridges between its pieces of one fill go when the sweep drops such edges at its end).
        EXPECT_EQ(run.Regions.size(), c.removed ? 2u : 3u);
    }
}

TEST(NarrowPassage, BoxesPlacedUnderKeptEntriesMeetEveryQueryTheirOwnBoxesMeet) {
    // The boxes of a boundary's segments (a random walk of integer points) as a box tree's
    // entries, and the boxes of the boundary a later attempt walks: segments split at points on
    // them (rounded to the grid, so each piece's box lies within the segment's), the walk started
    // inside a split segment, a run cut out with bridges across the cut, a few new boxes, and
    // lists unrelated to the entries. Wherever the boxes are placed, each lies within the box of
    // the entry it is placed under or goes with every query, once; the placed tree then gives,
    // for every query, the very boxes a pass over all of them gives. Splits alone place every
    // piece under its own segment's entry, none under none.
    using ADT::TIntBoxBounds;
    const auto boxOf = [](const std::array<int32_t, 2>& p, const std::array<int32_t, 2>& q) {
        return TIntBoxBounds{std::min(p[0], q[0]), std::max(p[0], q[0]), std::min(p[1], q[1]),
                             std::max(p[1], q[1])};
    };
    const auto meets = [](const TIntBoxBounds& b, const TIntBoxBounds& q) {
        return !(b.x1 < q.x0 || b.x0 > q.x1 || b.y1 < q.y0 || b.y0 > q.y1);
    };
    const auto holds = [](const TIntBoxBounds& outer, const TIntBoxBounds& inner) {
        return outer.x0 <= inner.x0 && inner.x1 <= outer.x1 && outer.y0 <= inner.y0 &&
               inner.y1 <= outer.y1;
    };
    enum Change { kSplits, kStartInside, kCut, kNewBoxes, kUnrelated };
    std::mt19937 rng(20270105);
    int32_t placed = 0;
    for (int32_t seed = 0; seed < 60; ++seed) {
        SCOPED_TRACE(seed);
        const Change change = Change(seed % 5);
        // The walk's corners; the segments join each to the next, round the ring.
        std::vector<std::array<int32_t, 2>> corners(64 + rng() % 200);
        std::array<int32_t, 2> at{0, 0};
        for (auto& c : corners) {
            // Steps of some length: a point's box would join its neighbour's run.
            const int32_t dx = 1 + int32_t(rng() % 20);
            at[0] += rng() % 2 ? dx : -dx;
            at[1] += int32_t(rng() % 41) - 20;
            c = at;
        }
        const auto boxes = [&](const std::vector<std::array<int32_t, 2>>& ring) {
            std::vector<TIntBoxBounds> out;
            for (size_t i = 0; i < ring.size(); ++i)
                out.push_back(boxOf(ring[i], ring[(i + 1) % ring.size()]));
            return out;
        };
        const std::vector<TIntBoxBounds> entries = boxes(corners);
        // Points on a segment, rounded to the grid, between its ends.
        std::vector<std::array<int32_t, 2>> ring;
        for (size_t i = 0; i < corners.size(); ++i) {
            ring.push_back(corners[i]);
            const auto& p = corners[i];
            const auto& q = corners[(i + 1) % corners.size()];
            if (change != kUnrelated && rng() % 4 == 0) {
                const double t = double(1 + rng() % 99) / 100;
                const std::array<int32_t, 2> split{int32_t(std::lround(p[0] + t * (q[0] - p[0]))),
                                                   int32_t(std::lround(p[1] + t * (q[1] - p[1])))};
                // Not at an end: a piece of no length would join a neighbour's run.
                if (split != p && split != q)
                    ring.push_back(split);
            }
        }
        if (change == kStartInside) {
            // A split segment's second piece first, its first piece last.
            size_t k = 1 + rng() % (ring.size() - 2);
            ring.insert(ring.begin() + long(k),
                        {(ring[k - 1][0] + ring[k][0]) / 2, (ring[k - 1][1] + ring[k][1]) / 2});
            std::rotate(ring.begin(), ring.begin() + long(k), ring.end());
        } else if (change == kCut) {
            // A run of corners cut out: the bridge from the corner before to the one after.
            const size_t from = rng() % (ring.size() / 2), count = 2 + rng() % 20;
            ring.erase(ring.begin() + long(from) + 1, ring.begin() + long(from + count) + 1);
        } else if (change == kUnrelated) {
            for (auto& c : ring)
                c = {int32_t(rng() % 2000) - 1000, int32_t(rng() % 2000) - 1000};
        }
        std::vector<TIntBoxBounds> list = boxes(ring);
        if (change == kNewBoxes)
            for (int k = 0; k < 5; ++k) {
                const int32_t x = int32_t(rng() % 400) - 200, y = int32_t(rng() % 400) - 200;
                list.insert(list.begin() + long(rng() % list.size()), {x, x + 3, y, y + 3});
            }
        TNarrowPlacement placement;
        const bool ok = placement.Place(entries, list.data(), list.size());
        if (change == kSplits) {
            ASSERT_TRUE(ok);
            EXPECT_TRUE(placement.Extra.empty());
            for (const uint32_t count : placement.Count)
                EXPECT_LE(count, 2u);
        }
        if (change == kCut)
            EXPECT_TRUE(ok);
        if (!ok)
            continue;
        ++placed;
        // Every box once: in one entry's run, whose box holds it, or among those placed under
        // none.
        ASSERT_EQ(placement.First.size(), entries.size());
        ASSERT_EQ(placement.Count.size(), entries.size());
        std::vector<int32_t> seen(list.size(), 0);
        for (size_t j = 0; j < entries.size(); ++j)
            for (uint32_t k = 0; k < placement.Count[j]; ++k) {
                const size_t i = placement.First[j] + k;
                ASSERT_LT(i, list.size());
                ++seen[i];
                EXPECT_TRUE(holds(entries[j], list[i])) << "box " << i << " under entry " << j;
            }
        for (const uint32_t i : placement.Extra) {
            ASSERT_LT(i, list.size());
            ++seen[i];
        }
        for (size_t i = 0; i < list.size(); ++i)
            EXPECT_EQ(seen[i], 1) << "box " << i;
        // The entries' tree, its hits expanded to the runs placed under them.
        ADT::TBoxTree tree;
        for (size_t j = 0; j < entries.size(); ++j)
            tree.Insert(entries[j], reinterpret_cast<void*>(uintptr_t(j)));
        tree.Rebuild();
        for (int q = 0; q < 40; ++q) {
            const int32_t x = at[0] + int32_t(rng() % 600) - 300;
            const int32_t y = at[1] + int32_t(rng() % 600) - 300;
            const int32_t a = 1 + int32_t(rng() % 30);
            const TIntBoxBounds query{x - a, x + a, y - a, y + a};
            std::set<size_t> got, want;
            auto handle = tree.BeginQuery(query);
            while (const ADT::TBoxTree::TNode* node = tree.Next(handle)) {
                const size_t j = size_t(reinterpret_cast<uintptr_t>(node->Payload));
                for (uint32_t k = 0; k < placement.Count[j]; ++k)
                    if (meets(list[placement.First[j] + k], query))
                        got.insert(placement.First[j] + k);
            }
            tree.EndQuery(handle);
            for (const uint32_t i : placement.Extra)
                if (meets(list[i], query))
                    got.insert(i);
            for (size_t i = 0; i < list.size(); ++i)
                if (meets(list[i], query))
                    want.insert(i);
            EXPECT_EQ(got, want) << "query " << q;
        }
    }
    EXPECT_GT(placed, 40);
}

TEST(NarrowPassage, PathLengthsAlongAContour) {
    // A 10 x 4 rectangle; its region's ring runs counter-clockwise: (0,0) (10,0) (10,4) (0,4).
    MFirstSweepTScene scene;
    scene.Add(11, false, {MFirstSweepBox(0, 0, 10, 4)});
    TRun run = RunFirstPhase(scene);
    const TGraphCell* region = RegionAt(run, TQ{mpq_class(1, 2), mpq_class(1, 2)});
    ASSERT_NE(region, nullptr);
    // The ring's segments by their tails.
    std::vector<std::pair<TEdgeRef, TQ>> steps;
    TBoundaryPointWalk walk(region);
    TPointRef a, b;
    TEdgeRef step;
    while (walk.Next(a, b, step))
        steps.push_back({step, MFirstSweepToQ(a)});
    ASSERT_EQ(steps.size(), 4u);
    auto at = [&](int x, int y) {
        for (const auto& s : steps)
            if (s.second.x == x && s.second.y == y)
                return s.first;
        ADD_FAILURE() << "no segment from " << x << ", " << y;
        return TEdgeRef();
    };
    const TExactPoint none;
    const TExactPoint mid(TBigInt(3), TBigInt(0), TBigInt(1));    // on the bottom side
    const TExactPoint right(TBigInt(10), TBigInt(1), TBigInt(1)); // on the right side
    struct Case {
        const char* name;
        TEdgeRef from;
        bool fromExact;
        TExactPoint fromPoint;
        TEdgeRef to;
        bool toExact;
        TExactPoint toPoint;
        double length;
        bool expected;
    } cases[] = {
        {"vertex to vertex, one side", at(0, 0), false, none, at(10, 0), false, none, 10, true},
        {"just short of it", at(0, 0), false, none, at(10, 0), false, none, 10.5, false},
        {"on one segment", at(0, 0), true, mid, at(0, 0), true,
         TExactPoint(TBigInt(8), TBigInt(0), TBigInt(1)), 5, true},
        {"on one segment, too short", at(0, 0), true, mid, at(0, 0), true,
         TExactPoint(TBigInt(8), TBigInt(0), TBigInt(1)), 5.5, false},
        {"round the corner", at(0, 0), true, mid, at(10, 0), true, right, 8, true},
        {"round the corner, too short", at(0, 0), true, mid, at(10, 0), true, right, 8.01, false},
        {"the long way back", at(10, 0), true, right, at(0, 0), true, mid, 3 + 4 + 10 + 3, true},
        {"the long way back, too short", at(10, 0), true, right, at(0, 0), true, mid, 20.5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsPathAtLeast(region, c.from, c.fromExact, c.fromPoint, c.to, c.toExact,
                                c.toPoint, c.length),
                  c.expected);
    }
}

TEST(NarrowPassage, ReflexCornersAndTheirNearestPointAcross) {
    // U: a slot 2 wide cut from the top down to y = 2, so the floor under it is 2 thick.
    const MFirstSweepTContour u{{0, 0}, {10, 0}, {10, 10}, {6, 10},
                                {6, 2}, {4, 2},  {4, 10},  {0, 10}};
    // A long bar with a slot near its left end: one way round is short, the other long.
    const MFirstSweepTContour bar{{0, 0}, {60, 0}, {60, 10}, {4, 10},
                                  {4, 2}, {2, 2},  {2, 10},  {0, 10}};
    struct Case {
        const char* name;
        MFirstSweepTContour outline;
        double d;
        int32_t mode;
        int32_t found;
        TQ corner, across;
    } cases[] = {
        {"convex region", MFirstSweepBox(0, 0, 10, 4), 50, 0, 0, {}, {}},
        {"floor exactly d thick", u, 2, 0, 1, {6, 2}, {6, 0}},
        {"floor beyond d squared + 0.01", u, std::sqrt(3.98), 0, 0, {}, {}},
        {"one path long, one short", bar, 2, 0, 0, {}, {}},
        {"mode 1 skips the path rule", bar, 2, 1, 1, {4, 2}, {4, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MFirstSweepTScene scene;
        scene.Add(11, false, {c.outline});
        TRun run = RunFirstPhase(scene);
        const TGraphCell* region = RegionAt(run, TQ{mpq_class(1, 2), mpq_class(1, 2)});
        ASSERT_NE(region, nullptr);
        TPassage passage;
        ASSERT_EQ(FindNarrowPassage(region, c.d, c.mode, {}, passage), c.found);
        if (!c.found)
            continue;
        TPointRef tail;
        ASSERT_TRUE(passage.Corner.Tail(tail));
        EXPECT_TRUE(SameQ(MFirstSweepToQ(tail), c.corner));
        ASSERT_TRUE(passage.OppositeExact) << "the floor's foot is inside a segment";
        EXPECT_TRUE(SameQ(MFirstSweepToQ(TPointRef(passage.Point)), c.across));
        EXPECT_EQ(passage.CornerEnd, 0);

        // The same bridge is never found twice, either way round, whether its ends come with
        // their approximations (as the eliminations list them) or not.
        const TExactPoint corner = ToExactPoint(tail);
        for (const bool near : {false, true}) {
            SCOPED_TRACE(near ? "ends with approximations" : "ends alone");
            const auto bridge = [near](const TExactPoint& s, const TExactPoint& e) {
                TBridgeEnds ends{s, e, {}, {}};
                if (near) {
                    ends.StartNear = Approximate(TPointRef(s));
                    ends.EndNear = Approximate(TPointRef(e));
                }
                return ends;
            };
            for (const std::vector<TBridgeEnds>& bridges :
                 {std::vector<TBridgeEnds>{bridge(corner, passage.Point)},
                  std::vector<TBridgeEnds>{bridge(passage.Point, corner)}}) {
                TPassage again;
                if (FindNarrowPassage(region, c.d, c.mode, bridges, again)) {
                    TPointRef t2;
                    again.Corner.Tail(t2);
                    EXPECT_FALSE(SameQ(MFirstSweepToQ(t2), c.corner) &&
                                 SameQ(MFirstSweepToQ(TPointRef(again.Point)), c.across));
                }
            }
        }
    }
}

TEST(NarrowPassage, SmallAndLargeCoordinatesFindTheSamePoint) {
    // The U of the corner cases, moved: up to 2^28 - 2 the rays are tested in 64 bits, beyond in
    // big integers; the answers move with the outline and the squared distance stays 4.
    const MFirstSweepTContour u{{0, 0}, {10, 0}, {10, 10}, {6, 10},
                                {6, 2}, {4, 2},  {4, 10},  {0, 10}};
    struct Case {
        const char* name;
        int32_t offset;
        bool fast;
    } cases[] = {
        {"at the origin", 0, true},
        {"corner at the 64-bit limit", (1 << 28) - 2 - 6, true},
        {"corner beyond it", (1 << 28) - 2 - 5, false},
        {"far out", 500000000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MFirstSweepTContour moved;
        for (const ADT::TIntPoint& q : u)
            moved.push_back({q.x + c.offset, q.y + c.offset});
        MFirstSweepTScene scene;
        scene.Add(11, false, {moved});
        TRun run = RunFirstPhase(scene);
        const TGraphCell* region =
            RegionAt(run, TQ{mpq_class(c.offset) + mpq_class(1, 2), mpq_class(c.offset) + 1});
        ASSERT_NE(region, nullptr);
        RaySideCounts() = TRaySideCounts();
        TPassage passage;
        ASSERT_EQ(FindNarrowPassage(region, 2, 0, {}, passage), 1);
        TPointRef tail;
        ASSERT_TRUE(passage.Corner.Tail(tail));
        EXPECT_TRUE(SameQ(MFirstSweepToQ(tail), TQ{c.offset + 6, c.offset + 2}));
        EXPECT_TRUE(SameQ(MFirstSweepToQ(TPointRef(passage.Point)), TQ{c.offset + 6, c.offset}));
        TEdgeRef opposite;
        bool exact = false;
        TExactPoint z;
        double squared = 0;
        ASSERT_TRUE(FindNearestAcross(region, passage.Corner, 4, TRational(TBigInt(5), TBigInt(1)),
                                      0, {}, opposite, exact, z, squared));
        EXPECT_EQ(squared, 4.0);
        EXPECT_EQ(RaySideCounts().Fast > 0, c.fast);
    }
}

TEST(NarrowPassage, LongCombFindsItsOneNarrowSlot) {
    // A comb of 20 slots 10 wide between teeth 10 wide, 40 high: every slot ends 20 above the
    // bottom, except the deep one, which ends 2 above it. Only the deep slot's two bottom corners
    // lie within d = 2 of the boundary across (the bottom straight below); the boundary has 84
    // segments, so the search meets the whole comb.
    struct Case {
        const char* name;
        int32_t deep;
        int32_t offset;
    } cases[] = {
        {"deep slot in the middle", 13, 0},
        {"deep slot first", 0, 0},
        {"far out", 6, 500000000},
        {"no deep slot", -1, 0},
    };
    constexpr int32_t kSlots = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int32_t o = c.offset, width = 10 * (2 * kSlots + 1);
        MFirstSweepTContour comb{{o, o}, {o + width, o}, {o + width, o + 40}};
        for (int32_t j = kSlots - 1; j >= 0; --j) {
            const int32_t left = o + 10 * (2 * j + 1), bottom = o + (j == c.deep ? 2 : 20);
            comb.insert(comb.end(),
                        {{left + 10, o + 40}, {left + 10, bottom}, {left, bottom}, {left, o + 40}});
        }
        comb.push_back({o, o + 40});
        MFirstSweepTScene scene;
        scene.Add(11, false, {comb});
        TRun run = RunFirstPhase(scene);
        const TGraphCell* region =
            RegionAt(run, TQ{mpq_class(o) + mpq_class(1, 2), mpq_class(o) + mpq_class(1, 2)});
        ASSERT_NE(region, nullptr);
        TPassage passage;
        ASSERT_EQ(FindNarrowPassage(region, 2, 0, {}, passage), c.deep >= 0 ? 1 : 0);
        if (c.deep < 0)
            continue;
        TPointRef tail;
        ASSERT_TRUE(passage.Corner.Tail(tail));
        const int32_t left = o + 10 * (2 * c.deep + 1);
        const TQ corner = MFirstSweepToQ(tail);
        const bool atLeft = SameQ(corner, TQ{left, o + 2});
        EXPECT_TRUE(atLeft || SameQ(corner, TQ{left + 10, o + 2}));
        ASSERT_TRUE(passage.OppositeExact);
        EXPECT_TRUE(
            SameQ(MFirstSweepToQ(TPointRef(passage.Point)), TQ{atLeft ? left : left + 10, o}));
    }
}

TEST(NarrowPassage, BridgesAcrossTheInterior) {
    const MFirstSweepTContour u{{0, 0}, {10, 0}, {10, 10}, {6, 10},
                                {6, 2}, {4, 2},  {4, 10},  {0, 10}};
    MFirstSweepTScene scene;
    scene.Add(11, false, {u});
    TRun run = RunFirstPhase(scene);
    const TGraphCell* region = RegionAt(run, TQ{mpq_class(1, 2), mpq_class(1, 2)});
    ASSERT_NE(region, nullptr);
    auto pt = [](int64_t x, int64_t y) { return TExactPoint(TBigInt(x), TBigInt(y), TBigInt(1)); };
    struct Case {
        const char* name;
        TExactPoint a, b;
        bool crosses;
    } cases[] = {
        {"ends on the boundary, inside between", pt(6, 2), pt(6, 0), false},
        {"ends at segment ends only", pt(4, 2), pt(0, 0), false},
        {"through the slot", pt(2, 5), pt(8, 5), true},
        {"along a boundary segment", pt(1, 0), pt(3, 0), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BridgeCrossesBoundary(region, c.a, c.b), c.crosses);
    }
}

namespace {

// The passage search corner by corner: a walk of its own, each corner's step before found by
// TEdgeRef::Prev, and the nearest point across from FindNearestAcross, which walks the whole
// boundary without an index.
int32_t CornerByCornerPassage(const TGraphCell* region, double d, int32_t mode,
                              const std::vector<TBridgeEnds>& bridges, TPassage& out) {
    const int32_t a = int32_t(d) + 2;
    const TRational bound(TBigInt(int64_t(std::ceil(d * d)) + 1), TBigInt(1));
    TRegionPointWalk walk(region, !region->IsOuter());
    TPointRef p, h;
    TEdgeRef e;
    while (walk.Next(p, h, e)) {
        TEdgeRef prev;
        TPointRef prevTail, prevHead;
        if (!e.Prev(prevTail, prevHead, prev) || Orientation(prevTail, p, h) >= 0)
            continue;
        TEdgeRef u;
        bool exact = false;
        TExactPoint z;
        double s = 0;
        if (!FindNearestAcross(region, e, a, bound, mode, bridges, u, exact, z, s) ||
            s > d * d + 0.01)
            continue;
        const auto cellOf = [](const TEdgeRef& r) { return r.Edge->Sides[r.Forward ? 1 : 0].Cell; };
        if (mode != 1 && cellOf(u) == cellOf(e)) {
            const double g = 20 * std::sqrt(s);
            const TExactPoint pe = ToExactPoint(p);
            if (IsPathAtLeast(region, e, false, pe, u, exact, z, g) !=
                IsPathAtLeast(region, u, exact, z, e, false, pe, g))
                continue;
        }
        out.Corner = e;
        out.Opposite = u;
        out.OppositeExact = exact;
        out.Point = z;
        return 1;
    }
    return 0;
}

// A closed zigzag of n teeth round (cx, cy): every other vertex a reflex corner, the teeth'
// gaps near the distance, so that corners find points across on their own contour.
MFirstSweepTContour PassageStar(std::mt19937& rng, int32_t n, int32_t cx, int32_t cy, int32_t r,
                                int32_t scale) {
    MFirstSweepTContour c;
    for (int32_t i = 0; i < 2 * n; ++i) {
        const double t = 6.283185307179586 * i / (2 * n);
        const double radius = i % 2 ? r * (0.5 + 0.4 * double(rng() % 100) / 100) : r;
        c.push_back({int32_t(std::lround(cx + radius * std::cos(t))) * scale,
                     int32_t(std::lround(cy + radius * std::sin(t))) * scale});
    }
    return c;
}

} // namespace

TEST(NarrowPassage, SearchAgreesWithTheCornerByCornerSearch) {
    // Random overlapping outlines (regions with holes, exact crossings, repeated points and
    // points on earlier lines), zigzags long enough for the box tree, near the coordinate limit
    // too: every region of the map gives the same passage both ways, and again with each found
    // bridge listed as failed.
    int32_t found = 0, regions = 0, outer = 0, large = 0;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 rng(seed);
        const int32_t range = seed % 3 == 0 ? 40 : 12;
        const int32_t scale = seed % 8 == 0 ? 536870000 / (range + 50) : 1;
        MFirstSweepTScene scene;
        const int objects = 2 + int(rng() % 3);
        for (int i = 0; i < objects; ++i)
            scene.Add(10 + int32_t(rng() % 2), false, RandomContours(rng, range, scale));
        if (seed % 2 == 0)
            scene.Add(10, false,
                      {PassageStar(rng, 40 + int32_t(rng() % 20), int32_t(rng() % 9) - 4,
                                   int32_t(rng() % 9) - 4, range + 10, scale)});
        TRun run = RunFirstPhase(scene);
        for (const TGraphCell* region : run.Builder->Graph1->Regions) {
            ++regions;
            outer += region->IsOuter() ? 1 : 0;
            size_t steps = 0;
            {
                TRegionPointWalk walk(region, true);
                TPointRef p, h;
                TEdgeRef e;
                while (walk.Next(p, h, e))
                    ++steps;
            }
            large += steps >= 64 ? 1 : 0;
            ASSERT_NO_FATAL_FAILURE(SamePassagesRoundByRound(
                region, {1.0, 2.0, 3.0, 5.5},
                [](const TGraphCell* r, double d, int32_t mode,
                   const std::vector<TBridgeEnds>& bridges,
                   TPassage& out) { return FindNarrowPassage(r, d, mode, bridges, out); },
                CornerByCornerPassage, found));
        }
    }
    // The cases the comparison is for were met.
    EXPECT_GT(found, 200);
    EXPECT_GT(large, 10);
    EXPECT_GT(outer, 0);
    RecordProperty("regions", regions);
}

TEST(RegionMeasures, AreaAndConvexityFromOneWalkAgreeWithTheirOwnWalks) {
    // Random overlapping outlines with repeated points and points on earlier lines, convex boxes
    // and triangles among them, near the coordinate limit too: the area bit for bit and, where
    // there are no holes, the convexity as IsConvex tells it.
    int32_t convexSeen = 0, concaveSeen = 0, holesSeen = 0, starts = 0;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 rng(seed);
        const int32_t range = seed % 3 == 0 ? 40 : 8;
        const int32_t scale = seed % 8 == 0 ? 536870000 / (range + 1) : 1;
        MFirstSweepTScene scene;
        const int objects = 1 + int(rng() % 3);
        for (int i = 0; i < objects; ++i)
            scene.Add(10 + int32_t(rng() % 2), false, RandomContours(rng, range, scale));
        // A notch from the top whose floor is a chain's lowest point, where a ring may start:
        // the turns through the first point count too.
        if (seed % 4 == 1)
            scene.Add(11, false,
                      {{{-range * scale, -range * scale},
                        {range * scale, -range * scale},
                        {range * scale, range * scale},
                        {int32_t(rng() % 5) * scale, int32_t(rng() % 5) * scale},
                        {-range * scale, range * scale}}});
        if (seed % 2 == 0)
            scene.Add(11, false,
                      {MFirstSweepBox(int32_t(rng() % 5) * scale, int32_t(rng() % 5) * scale,
                                      (range / 2 + int32_t(rng() % 5)) * scale,
                                      (range / 2 + int32_t(rng() % 5)) * scale)});
        TRun run = RunFirstPhase(scene);
        for (const TGraphCell* region : run.Builder->Graph1->Regions) {
            bool convex = true;
            const double area = RegionAreaAndConvexity(region, convex);
            const double own = RegionArea(region);
            EXPECT_EQ(std::memcmp(&area, &own, sizeof area), 0) << area << " " << own;
            if (region->FirstHole) {
                ++holesSeen;
                EXPECT_FALSE(convex);
                continue;
            }
            EXPECT_EQ(convex, IsConvex(region));
            (convex ? convexSeen : concaveSeen) += 1;
            // The ring started at each of its edges in turn, so that every vertex where edges
            // meet is a first point once.
            TGraphCell rotated = *region;
            for (int32_t k = 0; k < 64; ++k) {
                TEdge* next = rotated.Edge->Sides[rotated.Side].Next;
                const int side = rotated.Edge->Sides[rotated.Side].NextSide();
                if (!next || (next == region->Edge && side == region->Side))
                    break;
                rotated.Edge = next;
                rotated.Side = uint8_t(side);
                bool again = false;
                const double turned = RegionAreaAndConvexity(&rotated, again);
                EXPECT_EQ(again, IsConvex(&rotated));
                EXPECT_EQ(turned, RegionArea(&rotated));
                starts += 1;
            }
        }
    }
    EXPECT_GT(convexSeen, 20);
    EXPECT_GT(concaveSeen, 20);
    EXPECT_GT(holesSeen, 0);
    EXPECT_GT(starts, 100);
}

#include "graphics/planarmap/GMMapBuilder.h"

#include "graphics/geometry/GMPredicateCounts.h"
#include "graphics/planarmap/GMActive2List.h"
#include "graphics/planarmap/GMEdge.h"
#include "graphics/planarmap/GMElementAttribute.h"
#include "graphics/planarmap/GMFill.h"
#include "graphics/planarmap/GMFillPool.h"
#include "graphics/planarmap/GMGraph.h"
#include "graphics/planarmap/GMInputChainData.h"
#include "graphics/planarmap/GMInputObjects.h"
#include "graphics/planarmap/GMInputPath.h"
#include "graphics/planarmap/GMWindings.h"
#include "tests/graphics/planarmap/GMGraphTestSupport.h"
#include "tests/graphics/planarmap/GMMapSceneSupport.h"

#include <gmpxx.h>
#include <gtest/gtest.h>
#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <thread>
#include <vector>

using namespace GeoMapper;
using namespace GeoMapper::Input;
using GeoMapperTest::ClipperPaths;
using GeoMapperTest::ClipperRule;
using GeoMapperTest::Orient;
using GeoMapperTest::PointsOf;
using GeoMapperTest::TVertex;

namespace {

using MSecondSweepTContour = std::vector<ADT::TIntPoint>;

struct MSecondSweepTShape {
    int32_t Rule;
    bool Opaque;
    std::vector<MSecondSweepTContour> Contours;
    const TObject* Element;
};

struct MSecondSweepTInput : GeoMapperTest::TStackInput {
    std::vector<MSecondSweepTShape> Shapes;

    void Add(int32_t rule, bool opaque, const std::vector<MSecondSweepTContour>& contours) {
        Shapes.push_back({rule, opaque, contours, TStackInput::Add(rule, opaque, contours)});
    }

    // The same with every segment tagged: segment i of a contour (from its point i) gets the
    // value `base` + i (the flag alike on all, so the values split no chain). The path closes
    // each contour.
    void AddTagged(int32_t rule, bool opaque, const std::vector<MSecondSweepTContour>& contours,
                   int32_t base) {
        GeoMapper::Input::TPath* path = Stack->NewPath();
        path->FillRule = rule;
        for (const MSecondSweepTContour& c : contours) {
            path->MoveTo(c[0]);
            for (size_t i = 1; i < c.size(); ++i) {
                path->SetSegmentTag(base + int32_t(i) - 1, true);
                path->LineTo(c[i]);
            }
            path->SetSegmentTag(base + int32_t(c.size()) - 1, true);
        }
        Attributes.push_back(std::make_unique<GeoMapper::TSimpleElementAttribute>(opaque));
        Elements.push_back(Stack->RootGroup()->AddElement(path, Attributes.back().get()));
        Shapes.push_back({rule, opaque, contours, Elements.back()});
    }
};

struct MSecondSweepTRun {
    std::unique_ptr<TMapBuilder> Builder;
    TGraph* Result = nullptr;
};

MSecondSweepTRun RunBothPhases(MSecondSweepTInput& input, const TMapOptions* options = nullptr) {
    MSecondSweepTRun run;
    run.Builder =
        std::make_unique<TMapBuilder>(options, input.Stack->ChainData, input.Stack->ObjectData,
                                      std::make_unique<TMultiFillPoolFactory>());
    run.Builder->RunFirstPhase();
    run.Builder->RunSecondPhase();
    run.Result = run.Builder->Result.get();
    return run;
}

// Twice the signed area of the ring of the cell, walked along next links.
__int128 TwiceRingArea(const TGraphCell* cell) {
    std::vector<GeoMapperTest::TSideRef> ring = GeoMapperTest::RingOf(cell->Edge, cell->Side);
    return GeoMapperTest::TwiceArea(GeoMapperTest::PolygonOf(ring));
}

// Twice the area of each region (its outer ring less its holes) with the region's visible
// elements, topmost first.
struct TRegionArea {
    __int128 TwiceArea;
    std::vector<const TObject*> Visible;
};

std::vector<TRegionArea> RegionAreas(const TGraph& graph) {
    std::vector<TRegionArea> out;
    for (const TGraphCell* r : graph.Regions) {
        TRegionArea a{TwiceRingArea(r), {}};
        for (const TGraphCell* h = r->FirstHole; h; h = h->NextHole)
            a.TwiceArea += TwiceRingArea(h);
        if (r->Fill)
            for (const TFill::TElement* e : r->Fill->Elements)
                a.Visible.push_back(e->Object);
        out.push_back(a);
    }
    return out;
}

std::string CheckResult(TGraph& g) {
    return GeoMapperTest::CheckGridArrangement(g);
}

MSecondSweepTContour MSecondSweepBox(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

std::set<TVertex> ResultVertices(TGraph& g) {
    std::set<TVertex> out;
    for (TEdge* e = g.Edges->FirstEdge; e; e = e->NextInList)
        for (const TVertex& v : PointsOf(e))
            out.insert(v);
    return out;
}

// --- Independent references: fills by winding numbers, areas by Clipper, the snapping tube. ---

__int128 MSecondSweepCross(const TVertex& o, const TVertex& a, const TVertex& b) {
    return __int128(a.first - o.first) * (b.second - o.second) -
           __int128(a.second - o.second) * (b.first - o.first);
}

TVertex Doubled(const ADT::TIntPoint& p) {
    return {2 * int64_t(p.x), 2 * int64_t(p.y)};
}

// Winding number at q (doubled coordinates, off the outline), counting upward crossings to the
// right of q as +1.
int64_t MSecondSweepWindingAt(const std::vector<MSecondSweepTContour>& contours, const TVertex& q) {
    int64_t w = 0;
    for (const MSecondSweepTContour& c : contours)
        for (size_t i = 0; i < c.size(); ++i) {
            const TVertex a = Doubled(c[i]);
            const TVertex b = Doubled(c[(i + 1) % c.size()]);
            if (a.second <= q.second && q.second < b.second && MSecondSweepCross(a, b, q) > 0)
                ++w;
            else if (b.second <= q.second && q.second < a.second && MSecondSweepCross(a, b, q) < 0)
                --w;
        }
    return w;
}

// The elements visible where windingOf gives each outline's winding number, topmost first, into
// `out`: rule 10 is even-odd, 11 non-zero; an opaque element hides everything below it.
template <class TWindingOf>
void VisibleWhere(const MSecondSweepTInput& input, TWindingOf windingOf,
                  std::vector<const TObject*>& out) {
    out.clear();
    for (auto it = input.Shapes.rbegin(); it != input.Shapes.rend(); ++it) {
        const int64_t w = windingOf(it->Contours);
        if (!(it->Rule == 10 ? (w & 1) != 0 : w != 0))
            continue;
        out.push_back(it->Element);
        if (it->Opaque)
            break;
    }
}

// The elements visible at q (doubled coordinates), into `out`.
void ExpectedAt(const MSecondSweepTInput& input, const TVertex& q,
                std::vector<const TObject*>& out) {
    VisibleWhere(
        input,
        [&](const std::vector<MSecondSweepTContour>& c) { return MSecondSweepWindingAt(c, q); },
        out);
}

// Whether q lies at least 2 units from the segment a-b (all doubled: 4 doubled units).
bool FarFromSegment(const TVertex& a, const TVertex& b, const TVertex& q) {
    const __int128 limit = 16;
    const __int128 dx = b.first - a.first;
    const __int128 dy = b.second - a.second;
    const __int128 len2 = dx * dx + dy * dy;
    const __int128 t = (q.first - a.first) * dx + (q.second - a.second) * dy;
    auto dist2 = [](const TVertex& u, const TVertex& v) {
        const __int128 ex = u.first - v.first;
        const __int128 ey = u.second - v.second;
        return ex * ex + ey * ey;
    };
    if (len2 == 0 || t <= 0)
        return dist2(q, a) >= limit;
    if (t >= len2)
        return dist2(q, b) >= limit;
    const __int128 c = MSecondSweepCross(a, b, q);
    return c * c >= limit * len2;
}

std::vector<TVertex> Scaled(std::vector<TVertex> poly) {
    for (TVertex& v : poly)
        v = {2 * v.first, 2 * v.second};
    return poly;
}

// Sample points at half-integer positions around the input, at least 2 units from every input
// segment (there the snapped boundary cannot pass): each must lie in exactly one result region,
// whose visible elements are the brute-force ones. With a limit, about that many candidates
// spread over the box are tried.
std::string CheckFills(const MSecondSweepTInput& input, TGraph& g, uint64_t limit = 0) {
    struct TRegionRings {
        const TGraphCell* Cell;
        std::vector<std::vector<TVertex>> Outer;
        std::vector<std::vector<TVertex>> Holes;
    };
    std::vector<TRegionRings> regions;
    for (TGraphCell* r : g.Regions) {
        TRegionRings rr{r, {}, {}};
        rr.Outer.push_back(
            Scaled(GeoMapperTest::PolygonOf(GeoMapperTest::RingOf(r->Edge, r->Side))));
        for (const TGraphCell* h = r->FirstHole; h; h = h->NextHole)
            rr.Holes.push_back(
                Scaled(GeoMapperTest::PolygonOf(GeoMapperTest::RingOf(h->Edge, h->Side))));
        regions.push_back(std::move(rr));
    }
    std::vector<std::pair<TVertex, TVertex>> segments;
    int64_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (const MSecondSweepTShape& s : input.Shapes)
        for (const MSecondSweepTContour& c : s.Contours)
            for (size_t i = 0; i < c.size(); ++i) {
                segments.emplace_back(Doubled(c[i]), Doubled(c[(i + 1) % c.size()]));
                x0 = std::min<int64_t>(x0, c[i].x);
                y0 = std::min<int64_t>(y0, c[i].y);
                x1 = std::max<int64_t>(x1, c[i].x);
                y1 = std::max<int64_t>(y1, c[i].y);
            }
    const uint64_t candidates = uint64_t(x1 - x0 + 6) * uint64_t(y1 - y0 + 6);
    const uint64_t stride = limit && candidates > limit ? candidates / limit + 1 : 1;
    uint64_t candidate = 0;
    // Reused by every sample point.
    std::vector<const TObject*> visible;
    std::vector<const TObject*> expected;
    for (int64_t y = y0 - 3; y <= y1 + 2; ++y)
        for (int64_t x = x0 - 3; x <= x1 + 2; ++x) {
            if (candidate++ % stride != 0)
                continue;
            const TVertex q{2 * x + 1, 2 * y + 1};
            if (!std::all_of(segments.begin(), segments.end(),
                             [&](const auto& s) { return FarFromSegment(s.first, s.second, q); }))
                continue;
            const TGraphCell* found = nullptr;
            int hits = 0;
            for (const TRegionRings& r : regions) {
                if (GeoMapperTest::BruteContains(r.Outer[0], q) != 1)
                    continue;
                if (std::any_of(r.Holes.begin(), r.Holes.end(), [&](const auto& h) {
                        return GeoMapperTest::BruteContains(h, q) != -1;
                    }))
                    continue;
                found = r.Cell;
                ++hits;
            }
            auto at = [&]() {
                return "(" + std::to_string(x) + ".5, " + std::to_string(y) + ".5)";
            };
            if (hits != 1)
                return std::to_string(hits) + " regions hold the sample point " + at();
            visible.clear();
            if (found->Fill)
                for (const TFill::TElement* e : found->Fill->Elements)
                    visible.push_back(e->Object);
            ExpectedAt(input, q, expected);
            if (visible != expected)
                return "wrong fill at " + at();
        }
    return "";
}

double MSecondSweepPerimeter(const std::vector<MSecondSweepTContour>& contours) {
    double p = 0;
    for (const MSecondSweepTContour& c : contours)
        for (size_t i = 0; i < c.size(); ++i)
            p += std::hypot(double(c[(i + 1) % c.size()].x) - c[i].x,
                            double(c[(i + 1) % c.size()].y) - c[i].y);
    return p;
}

// The area where element i shows by Clipper: its outline less the opaque outlines above it, all
// taken from `outlines` (one list of contours per element); adds the outlines' length to `length`.
double VisibleArea(const MSecondSweepTInput& input,
                   const std::vector<std::vector<MSecondSweepTContour>>& outlines, size_t i,
                   double* length) {
    const MSecondSweepTShape& shape = input.Shapes[i];
    ClipperLib::Clipper own;
    own.AddPaths(ClipperPaths(outlines[i], 1 << 20), ClipperLib::ptSubject, true);
    ClipperLib::Paths visible;
    own.Execute(ClipperLib::ctUnion, visible, ClipperRule(shape.Rule), ClipperRule(shape.Rule));
    if (length)
        *length += MSecondSweepPerimeter(outlines[i]);
    for (size_t j = i + 1; j < input.Shapes.size(); ++j) {
        const MSecondSweepTShape& above = input.Shapes[j];
        if (!above.Opaque)
            continue;
        ClipperLib::Clipper cut;
        cut.AddPaths(visible, ClipperLib::ptSubject, true);
        cut.AddPaths(ClipperPaths(outlines[j], 1 << 20), ClipperLib::ptClip, true);
        ClipperLib::Paths rest;
        cut.Execute(ClipperLib::ctDifference, rest, ClipperLib::pftNonZero,
                    ClipperRule(above.Rule));
        visible = rest;
        if (length)
            *length += MSecondSweepPerimeter(outlines[j]);
    }
    double area = 0;
    for (const ClipperLib::Path& p : visible)
        area += ClipperLib::Area(p);
    return area / double(int64_t(1) << 40);
}

// Where each element shows, by Clipper on the input outlines, against the result regions that
// show it. Snapping moves every boundary point by less than one pixel diagonal, so the areas may
// differ by at most the outlines' length times sqrt(2).
std::string CheckAreas(const MSecondSweepTInput& input, TGraph& g) {
    const std::vector<TRegionArea> areas = RegionAreas(g);
    std::vector<std::vector<MSecondSweepTContour>> outlines;
    for (const MSecondSweepTShape& s : input.Shapes)
        outlines.push_back(s.Contours);
    for (size_t i = 0; i < input.Shapes.size(); ++i) {
        double length = 0;
        const double reference = VisibleArea(input, outlines, i, &length);
        double ours = 0;
        for (const TRegionArea& a : areas)
            if (std::find(a.Visible.begin(), a.Visible.end(), input.Shapes[i].Element) !=
                a.Visible.end())
                ours += double(a.TwiceArea) / 2;
        if (std::abs(ours - reference) > length * std::sqrt(2.0) + 1e-6)
            return "element " + std::to_string(i) + " shows on " + std::to_string(ours) +
                   " square units, Clipper says " + std::to_string(reference);
    }
    return "";
}

// Whether the closed unit pixel with lower left corner v meets the segment a-b.
bool PixelMeets(const TVertex& v, const TVertex& a, const TVertex& b) {
    const TVertex c[4] = {
        v, {v.first + 1, v.second}, {v.first + 1, v.second + 1}, {v.first, v.second + 1}};
    auto inside = [&](const TVertex& p) {
        return v.first <= p.first && p.first <= v.first + 1 && v.second <= p.second &&
               p.second <= v.second + 1;
    };
    if (inside(a) || inside(b))
        return true;
    for (int i = 0; i < 4; ++i) {
        const TVertex& p = c[i];
        const TVertex& q = c[(i + 1) % 4];
        const int o1 = Orient(a, b, p);
        const int o2 = Orient(a, b, q);
        const int o3 = Orient(p, q, a);
        const int o4 = Orient(p, q, b);
        if (o1 * o2 <= 0 && o3 * o4 <= 0 && !(o1 == 0 && o2 == 0))
            return true;
        if (o1 == 0 && o2 == 0 && (GeoMapperTest::StrictlyInside(a, b, p) || p == a || p == b))
            return true;
    }
    return false;
}

// Every result segment joins the grid points of two hot pixels met by one input segment: of the
// piece's chain, within its run when it has one, or of any input for a reversed stretch, which
// keeps no chain. A snapped edge never leaves the tube of pixels of its input.
std::string CheckTube(const MSecondSweepTInput& input, TGraph& g) {
    std::vector<std::pair<TVertex, TVertex>> all;
    for (const MSecondSweepTShape& s : input.Shapes)
        for (const MSecondSweepTContour& c : s.Contours)
            for (size_t i = 0; i < c.size(); ++i)
                all.push_back(
                    {{c[i].x, c[i].y}, {c[(i + 1) % c.size()].x, c[(i + 1) % c.size()].y}});
    for (TEdge* e = g.Edges->FirstEdge; e; e = e->NextInList) {
        std::vector<std::pair<TVertex, TVertex>> own;
        if (const Input::TChain* chain = e->Chain) {
            int32_t lo = 0;
            int32_t hi = int32_t(chain->Count) - 2;
            if (!e->NoRun() && e->RunLength() > 0) {
                lo = std::max(lo, int32_t(e->First) - 1);
                hi = std::min(hi, int32_t(e->Last));
            }
            for (int32_t j = lo; j <= hi; ++j)
                own.push_back({{chain->Points[j].x, chain->Points[j].y},
                               {chain->Points[j + 1].x, chain->Points[j + 1].y}});
        } else if (e->NoRun()) {
            own = all;
        }
        const std::vector<TVertex> p = PointsOf(e);
        for (size_t i = 0; i + 1 < p.size(); ++i)
            if (std::none_of(own.begin(), own.end(), [&](const auto& s) {
                    return PixelMeets(p[i], s.first, s.second) &&
                           PixelMeets(p[i + 1], s.first, s.second);
                }))
                return "the result segment " + GeoMapperTest::SegmentText({p[i], p[i + 1]}) +
                       " leaves the pixels of its input";
    }
    return "";
}

// --- Reference snap rounding by brute force, in exact rationals. ---

struct MSecondSweepTQPoint {
    mpq_class x, y;
};

mpz_class Floor(const mpq_class& v) {
    mpz_class f;
    mpz_fdiv_q(f.get_mpz_t(), v.get_num_mpz_t(), v.get_den_mpz_t());
    return f;
}

// Where the segments a-b and c-d meet: nothing, one point, or (overlapping) the ends of the
// overlap, which are ends of the segments.
std::vector<MSecondSweepTQPoint> Meeting(const TVertex& a, const TVertex& b, const TVertex& c,
                                         const TVertex& d) {
    std::vector<MSecondSweepTQPoint> out;
    // Segments whose bounding boxes are apart share no point.
    if (std::max(a.first, b.first) < std::min(c.first, d.first) ||
        std::max(c.first, d.first) < std::min(a.first, b.first) ||
        std::max(a.second, b.second) < std::min(c.second, d.second) ||
        std::max(c.second, d.second) < std::min(a.second, b.second))
        return out;
    const mpz_class d1x = b.first - a.first, d1y = b.second - a.second;
    const mpz_class d2x = d.first - c.first, d2y = d.second - c.second;
    const mpz_class den = d1x * d2y - d1y * d2x;
    if (den != 0) {
        const mpz_class ex = c.first - a.first, ey = c.second - a.second;
        mpq_class t(mpz_class(ex * d2y - ey * d2x), den);
        mpq_class u(mpz_class(ex * d1y - ey * d1x), den);
        t.canonicalize();
        u.canonicalize();
        if (t >= 0 && t <= 1 && u >= 0 && u <= 1)
            out.push_back({a.first + t * d1x, a.second + t * d1y});
        return out;
    }
    for (const TVertex& p : {c, d})
        if (Orient(a, b, p) == 0 && GeoMapperTest::StrictlyInside(a, b, p))
            out.push_back({p.first, p.second});
    for (const TVertex& p : {a, b})
        if (Orient(c, d, p) == 0 && GeoMapperTest::StrictlyInside(c, d, p))
            out.push_back({p.first, p.second});
    return out;
}

// The parameter range [t0, t1] of a-b inside the closed unit square at h, or false.
bool ClipToSquare(const TVertex& a, const TVertex& b, const TVertex& h, mpq_class& t0,
                  mpq_class& t1) {
    // A segment whose bounding box is apart from the square misses it.
    if (std::max(a.first, b.first) < h.first || std::min(a.first, b.first) > h.first + 1 ||
        std::max(a.second, b.second) < h.second || std::min(a.second, b.second) > h.second + 1)
        return false;
    t0 = 0;
    t1 = 1;
    const int64_t d[2] = {b.first - a.first, b.second - a.second};
    const int64_t s[2] = {a.first, a.second};
    const int64_t lo[2] = {h.first, h.second};
    for (int k = 0; k < 2; ++k) {
        if (d[k] == 0) {
            if (s[k] < lo[k] || s[k] > lo[k] + 1)
                return false;
            continue;
        }
        mpq_class e0(mpz_class(lo[k] - s[k]), mpz_class(d[k]));
        mpq_class e1(mpz_class(lo[k] + 1 - s[k]), mpz_class(d[k]));
        e0.canonicalize();
        e1.canonicalize();
        if (e0 > e1)
            std::swap(e0, e1);
        t0 = std::max(t0, e0);
        t1 = std::min(t1, e1);
    }
    return t0 <= t1;
}

// Whether a-b meets the half-open pixel [x, x + 1) x [y, y + 1); the parameters on a-b where it
// meets the closed pixel.
bool MeetsHotPixel(const TVertex& a, const TVertex& b, const TVertex& h, mpq_class& entry,
                   mpq_class& exit) {
    mpq_class t0, t1;
    if (!ClipToSquare(a, b, h, t0, t1))
        return false;
    const mpq_class dx = b.first - a.first, dy = b.second - a.second;
    const mpq_class x0 = a.first + t0 * dx, x1 = a.first + t1 * dx;
    const mpq_class y0 = a.second + t0 * dy, y1 = a.second + t1 * dy;
    // Inside the closed square; the open sides are missed only by a stretch lying on one of them.
    if ((x0 == h.first + 1 && x1 == h.first + 1) || (y0 == h.second + 1 && y1 == h.second + 1))
        return false;
    entry = t0;
    exit = t1;
    return true;
}

// Winding number at a rational point off the outline, as WindingAt.
int64_t WindingAtQ(const std::vector<MSecondSweepTContour>& contours,
                   const MSecondSweepTQPoint& q) {
    int64_t w = 0;
    for (const MSecondSweepTContour& c : contours)
        for (size_t i = 0; i < c.size(); ++i) {
            const ADT::TIntPoint& a = c[i];
            const ADT::TIntPoint& b = c[(i + 1) % c.size()];
            const bool up = a.y <= q.y && q.y < b.y;
            const bool down = b.y <= q.y && q.y < a.y;
            if (!up && !down)
                continue;
            const mpq_class cross = (b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x);
            if (up && cross > 0)
                ++w;
            else if (down && cross < 0)
                --w;
        }
    return w;
}

std::vector<const TObject*> ExpectedAtQ(const MSecondSweepTInput& input,
                                        const MSecondSweepTQPoint& q) {
    std::vector<const TObject*> out;
    VisibleWhere(
        input, [&](const std::vector<MSecondSweepTContour>& c) { return WindingAtQ(c, q); }, out);
    return out;
}

// Every input contour snapped. The input segments are cut where they meet; the hot pixels hold the
// ends of the stretches, and each segment becomes the path through the grid points of the hot
// pixels it meets, in order along it. A stretch with one fill on both sides leaves the map before
// snapping, and its ends need not be hot: then `allBoundary` is cleared and the snapped outlines
// are no reference.
std::vector<std::vector<MSecondSweepTContour>> SnappedShapes(const MSecondSweepTInput& input,
                                                             bool& allBoundary) {
    allBoundary = true;
    std::vector<std::pair<TVertex, TVertex>> segments;
    for (const MSecondSweepTShape& s : input.Shapes)
        for (const MSecondSweepTContour& c : s.Contours)
            for (size_t i = 0; i < c.size(); ++i)
                segments.push_back(
                    {{c[i].x, c[i].y}, {c[(i + 1) % c.size()].x, c[(i + 1) % c.size()].y}});
    std::set<TVertex> hot;
    // Small against any distance between a stretch's midpoint and a segment not through it.
    const mpq_class epsilon(1, 1000000000);
    for (size_t i = 0; i < segments.size(); ++i) {
        const TVertex& a = segments[i].first;
        const TVertex& b = segments[i].second;
        const mpq_class dx = b.first - a.first, dy = b.second - a.second;
        if (dx == 0 && dy == 0)
            continue;
        std::vector<mpq_class> cuts{0, 1};
        for (size_t j = 0; j < segments.size(); ++j)
            if (j != i)
                for (const MSecondSweepTQPoint& p :
                     Meeting(a, b, segments[j].first, segments[j].second))
                    cuts.push_back(((p.x - a.first) * dx + (p.y - a.second) * dy) /
                                   (dx * dx + dy * dy));
        std::sort(cuts.begin(), cuts.end());
        cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
        for (size_t k = 0; k + 1 < cuts.size(); ++k) {
            const mpq_class m = (cuts[k] + cuts[k + 1]) / 2;
            const MSecondSweepTQPoint mid{a.first + m * dx, a.second + m * dy};
            const MSecondSweepTQPoint left{mid.x - epsilon * dy, mid.y + epsilon * dx};
            const MSecondSweepTQPoint right{mid.x + epsilon * dy, mid.y - epsilon * dx};
            if (ExpectedAtQ(input, left) == ExpectedAtQ(input, right))
                allBoundary = false;
            for (const mpq_class& t : {cuts[k], cuts[k + 1]})
                hot.insert({Floor(a.first + t * dx).get_si(), Floor(a.second + t * dy).get_si()});
        }
    }
    std::vector<std::vector<MSecondSweepTContour>> out;
    for (const MSecondSweepTShape& s : input.Shapes) {
        std::vector<MSecondSweepTContour> snapped;
        for (const MSecondSweepTContour& c : s.Contours) {
            MSecondSweepTContour path;
            for (size_t i = 0; i < c.size(); ++i) {
                const TVertex a{c[i].x, c[i].y};
                const TVertex b{c[(i + 1) % c.size()].x, c[(i + 1) % c.size()].y};
                struct TMet {
                    mpq_class Entry, Exit;
                    TVertex Pixel;
                };
                std::vector<TMet> met;
                mpq_class entry, exit;
                for (const TVertex& h : hot)
                    if (MeetsHotPixel(a, b, h, entry, exit))
                        met.push_back({entry, exit, h});
                std::sort(met.begin(), met.end(), [](const TMet& l, const TMet& r) {
                    return l.Entry != r.Entry ? l.Entry < r.Entry : l.Exit < r.Exit;
                });
                for (const TMet& m : met) {
                    const ADT::TIntPoint p{int32_t(m.Pixel.first), int32_t(m.Pixel.second)};
                    if (path.empty() || path.back().x != p.x || path.back().y != p.y)
                        path.push_back(p);
                }
            }
            while (path.size() > 1 && path.back().x == path.front().x &&
                   path.back().y == path.front().y)
                path.pop_back();
            snapped.push_back(path);
        }
        out.push_back(snapped);
    }
    return out;
}

// Where each element shows on the given outlines, exactly: the plane is cut into vertical slabs
// at every vertex and crossing, inside which the segments keep their order; each trapezoid between
// two neighbouring segments shows what its middle point shows.
std::vector<mpq_class>
ExactVisibleAreas(const MSecondSweepTInput& input,
                  const std::vector<std::vector<MSecondSweepTContour>>& outlines) {
    std::vector<std::pair<TVertex, TVertex>> segments;
    for (const std::vector<MSecondSweepTContour>& shape : outlines)
        for (const MSecondSweepTContour& c : shape)
            for (size_t i = 0; i < c.size(); ++i) {
                TVertex a{c[i].x, c[i].y};
                TVertex b{c[(i + 1) % c.size()].x, c[(i + 1) % c.size()].y};
                if (a.first == b.first)
                    continue;
                if (a.first > b.first)
                    std::swap(a, b);
                segments.push_back({a, b});
            }
    std::vector<mpq_class> xs;
    for (size_t i = 0; i < segments.size(); ++i) {
        xs.push_back(segments[i].first.first);
        xs.push_back(segments[i].second.first);
        for (size_t j = i + 1; j < segments.size(); ++j)
            for (const MSecondSweepTQPoint& p : Meeting(segments[i].first, segments[i].second,
                                                        segments[j].first, segments[j].second))
                xs.push_back(p.x);
    }
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    auto yAt = [](const std::pair<TVertex, TVertex>& s, const mpq_class& x) {
        const mpq_class dx = s.second.first - s.first.first;
        return mpq_class(s.first.second +
                         (s.second.second - s.first.second) * (x - s.first.first) / dx);
    };
    std::vector<mpq_class> areas(input.Shapes.size());
    for (size_t k = 0; k + 1 < xs.size(); ++k) {
        const mpq_class& x0 = xs[k];
        const mpq_class& x1 = xs[k + 1];
        const mpq_class xm = (x0 + x1) / 2;
        std::vector<const std::pair<TVertex, TVertex>*> across;
        for (const auto& s : segments)
            if (s.first.first <= x0 && x1 <= s.second.first)
                across.push_back(&s);
        std::sort(across.begin(), across.end(),
                  [&](const auto* l, const auto* r) { return yAt(*l, xm) < yAt(*r, xm); });
        for (size_t i = 0; i + 1 < across.size(); ++i) {
            const mpq_class lo = yAt(*across[i], xm);
            const mpq_class hi = yAt(*across[i + 1], xm);
            if (lo == hi)
                continue;
            const MSecondSweepTQPoint mid{xm, (lo + hi) / 2};
            std::vector<const TObject*> visible;
            for (size_t e = input.Shapes.size(); e-- > 0;) {
                const int64_t w = WindingAtQ(outlines[e], mid);
                if (!(input.Shapes[e].Rule == 10 ? (w & 1) != 0 : w != 0))
                    continue;
                const mpq_class trapezoid = (yAt(*across[i + 1], x0) - yAt(*across[i], x0) +
                                             yAt(*across[i + 1], x1) - yAt(*across[i], x1)) *
                                            (x1 - x0) / 2;
                areas[e] += trapezoid;
                if (input.Shapes[e].Opaque)
                    break;
            }
        }
    }
    return areas;
}

// Where each element shows in the result equals, exactly, where it shows on the snapped outlines,
// when every input stretch is a boundary.
std::string CheckSnappedAreas(const MSecondSweepTInput& input, TGraph& g) {
    bool allBoundary = true;
    const std::vector<std::vector<MSecondSweepTContour>> snapped =
        SnappedShapes(input, allBoundary);
    if (!allBoundary)
        return "";
    const std::vector<mpq_class> reference = ExactVisibleAreas(input, snapped);
    const std::vector<TRegionArea> areas = RegionAreas(g);
    for (size_t i = 0; i < input.Shapes.size(); ++i) {
        __int128 twice = 0;
        for (const TRegionArea& a : areas)
            if (std::find(a.Visible.begin(), a.Visible.end(), input.Shapes[i].Element) !=
                a.Visible.end())
                twice += a.TwiceArea;
        mpq_class ours(int64_t(twice), 2);
        ours.canonicalize();
        if (ours != reference[i])
            return "element " + std::to_string(i) + " shows on " +
                   std::to_string(double(twice) / 2) + " square units, on the snapped outlines " +
                   reference[i].get_str();
    }
    return "";
}

// Every check at once, the first failure named; the exact area reference is the slowest and may be
// left out.
std::string CheckAll(const MSecondSweepTInput& input, TGraph& g, uint64_t samples = 0,
                     bool exact = true) {
    std::string problem = CheckResult(g);
    if (problem.empty())
        problem = CheckTube(input, g);
    if (problem.empty())
        problem = CheckFills(input, g, samples);
    if (problem.empty())
        problem = CheckAreas(input, g);
    if (problem.empty() && exact)
        problem = CheckSnappedAreas(input, g);
    return problem;
}

} // namespace

TEST(SecondSweep, EmptyStackGivesTheOuterRegionOnly) {
    MSecondSweepTInput input;
    MSecondSweepTRun run = RunBothPhases(input);
    ASSERT_NE(run.Result, nullptr);
    EXPECT_EQ(run.Result->Edges->FirstEdge, nullptr);
    ASSERT_EQ(run.Result->Regions.size(), 1u);
    EXPECT_EQ(*run.Result->Regions.begin(), run.Result->Outer);
    EXPECT_EQ(run.Result->Outer->Fill, run.Builder->OuterFill);
    EXPECT_EQ(run.Builder->Graph1, nullptr);
    EXPECT_EQ(run.Builder->SnapQueue, nullptr);
    EXPECT_EQ(run.Builder->Active2List, nullptr);
}

TEST(SecondSweep, OverlappingSquaresKeepTheirAreas) {
    struct TCase {
        const char* name;
        bool opaqueB;
        // Areas of the regions other than the outer one, with the number of visible elements.
        std::multiset<std::pair<int64_t, size_t>> regions;
    };
    const TCase cases[] = {
        {"both transparent", false, {{75, 1}, {75, 1}, {25, 2}}},
        {"B opaque", true, {{75, 1}, {100, 1}}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        MSecondSweepTInput input;
        input.Add(11, false, {MSecondSweepBox(0, 0, 10, 10)});
        input.Add(11, c.opaqueB, {MSecondSweepBox(5, 5, 15, 15)});
        MSecondSweepTRun run = RunBothPhases(input);
        EXPECT_EQ(CheckResult(*run.Result), "");
        std::multiset<std::pair<int64_t, size_t>> regions;
        for (const TRegionArea& a : RegionAreas(*run.Result))
            if (!a.Visible.empty())
                regions.insert({int64_t(a.TwiceArea / 2), a.Visible.size()});
        EXPECT_EQ(regions, c.regions);
    }
}

TEST(SecondSweep, CrossingsMoveToTheirPixelsGridPoint) {
    MSecondSweepTInput input;
    // (0, 0)-(10, 3) crosses (0, 3)-(10, 0) at (5, 1.5); the upper edges cross at (5, 4.5).
    input.Add(11, false, {{{0, 0}, {10, 3}, {0, 6}}});
    input.Add(11, false, {{{0, 3}, {10, 0}, {10, 6}}});
    MSecondSweepTRun run = RunBothPhases(input);
    EXPECT_EQ(CheckResult(*run.Result), "");
    const std::set<TVertex> vertices = ResultVertices(*run.Result);
    EXPECT_EQ(vertices.count({5, 1}), 1u);
    EXPECT_EQ(vertices.count({5, 2}), 0u);
    EXPECT_EQ(vertices.count({5, 4}), 1u);
    EXPECT_EQ(vertices.count({5, 5}), 0u);
}

// Snapping makes pieces coincide with input segments or with each other, often with windings that
// cancel; the rings at the hot pixel must stay whole while such pieces merge.
TEST(SecondSweep, CoincidentSnappedPiecesKeepTheRingsWhole) {
    struct TCase {
        const char* name;
        std::vector<std::vector<MSecondSweepTContour>> shapes;
    };
    const TCase cases[] = {
        // (5, -4)-(-6, 0) snaps through (-4, -1) onto the input segment (-4, -1)-(5, -4).
        {"snapped piece runs back over an input segment", {{{{2, 0}, {-4, -1}, {5, -4}, {-6, 0}}}}},
        {"two contours of one path share snapped stretches",
         {{{{-1, -5}, {6, -4}, {4, 4}, {3, 6}},
           {{-5, 3}, {0, 5}, {5, 5}, {4, -5}, {4, -6}, {-3, -4}}}}},
        {"each contour of that path alone", {{{{-1, -5}, {6, -4}, {4, 4}, {3, 6}}}}},
        {"the second contour alone", {{{{-5, 3}, {0, 5}, {5, 5}, {4, -5}, {4, -6}, {-3, -4}}}}},
        // The closed two-point contour runs over the triangle's lower edges in both directions.
        {"a two-point contour doubles back over snapped edges",
         {{{{3, -3}, {-3, -5}, {4, -2}}}, {{{3, -6}, {0, 1}}}}},
        {"repeated vertices in two contours",
         {{{{6, -6}, {6, -6}, {6, -5}}, {{-1, -4}, {-1, -4}, {2, -1}}}}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        MSecondSweepTInput input;
        for (const std::vector<MSecondSweepTContour>& shape : c.shapes)
            input.Add(11, false, shape);
        MSecondSweepTRun run = RunBothPhases(input);
        EXPECT_EQ(CheckAll(input, *run.Result), "");
    }
}

// Cancelled pieces removed after the sweep leave pieces that end at pixel vertices; they stay
// separate edges with their vertices.
TEST(SecondSweep, RemovingCancelledPiecesKeepsPixelVertices) {
    MSecondSweepTInput input;
    input.Add(10, true, {{{-1, -6}, {5, -6}, {-3, -2}}, {{-3, -5}, {6, -6}, {1, 6}}});
    MSecondSweepTRun run = RunBothPhases(input);
    EXPECT_EQ(CheckAll(input, *run.Result), "");
}

// Random paths with shared and repeated vertices on a small grid (many snapping coincidences) and
// on a wider one. The sizes are small and fixed, so every run's work is bounded.
TEST(SecondSweep, RandomInputsGiveAGridArrangement) {
    struct TRange {
        int32_t x;
        int32_t y;
        uint32_t seeds;
    };
    const TRange ranges[] = {{6, 6, 1000}, {30, 30, 500}, {600, 600, 100}, {3000, 3000, 100}};
    // A sweep that stops advancing must fail the suite, not stall it: the watchdog ends the
    // process naming the case once the whole table has had ample time.
    std::atomic<bool> done{false};
    std::atomic<uint32_t> current{0};
    std::thread watchdog([&]() {
        for (int i = 0; i < 3000 && !done; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (!done) {
            std::fprintf(stderr, "random snapping case %u did not finish\n", current.load());
            std::_Exit(1);
        }
    });
    for (const TRange& range : ranges) {
        for (uint32_t seed = 1; seed <= range.seeds; ++seed) {
            SCOPED_TRACE(std::to_string(range.x) + " seed " + std::to_string(seed));
            std::mt19937 rng(seed);
            MSecondSweepTInput input;
            for (const GeoMapperTest::TShape& shape :
                 GeoMapperTest::RandomShapes(rng, range.x, range.y))
                input.Add(shape.Rule, shape.Opaque, shape.Contours);
            current = range.x * 100000u + seed;
            MSecondSweepTRun run = RunBothPhases(input);
            const std::string problem = CheckAll(input, *run.Result, 200, seed % 5 == 0);
            EXPECT_EQ(problem, "");
            if (!problem.empty())
                break;
        }
    }
    done = true;
    watchdog.join();
}

namespace {

// Contours built to make snapped pieces coincide: points on a few shared lines (axis-parallel,
// diagonal, and shallow slopes that round onto rows or columns), points re-used or placed in the
// pixel next to a shared hub, and long near-horizontal or near-vertical steps.
std::vector<MSecondSweepTContour> CoincidentContours(std::mt19937& rng, int32_t range,
                                                     std::vector<ADT::TIntPoint>& used) {
    static const ADT::TIntPoint kDirections[] = {{1, 0}, {0, 1}, {1, 1}, {1, -1},
                                                 {2, 1}, {1, 2}, {7, 1}, {1, -7}};
    std::uniform_int_distribution<int32_t> coord(-range, range);
    auto clamp = [&](int64_t v) {
        return int32_t(std::max<int64_t>(-range, std::min<int64_t>(range, v)));
    };
    const ADT::TIntPoint hub{coord(rng), coord(rng)};
    const ADT::TIntPoint base{coord(rng), coord(rng)};
    const ADT::TIntPoint dir = kDirections[rng() % 8];
    std::vector<MSecondSweepTContour> contours(1 + rng() % 2);
    for (MSecondSweepTContour& c : contours) {
        c.resize(3 + rng() % 4);
        for (size_t i = 0; i < c.size(); ++i) {
            ADT::TIntPoint p{coord(rng), coord(rng)};
            const uint32_t pick = rng() % 10;
            if (pick < 3) {
                const int32_t t = int32_t(rng() % 9) - 4;
                p = {clamp(int64_t(base.x) + int64_t(t) * dir.x),
                     clamp(int64_t(base.y) + int64_t(t) * dir.y)};
            } else if (pick < 5 && !used.empty()) {
                p = used[rng() % used.size()];
            } else if (pick < 7) {
                p = {clamp(hub.x + int32_t(rng() % 3) - 1), clamp(hub.y + int32_t(rng() % 3) - 1)};
            } else if (pick < 9 && i > 0) {
                const int32_t step = int32_t(5 + rng() % 11) * (rng() % 2 ? 1 : -1);
                const int32_t off = int32_t(rng() % 3) - 1;
                p = rng() % 2 ? ADT::TIntPoint{clamp(int64_t(c[i - 1].x) + step),
                                               clamp(int64_t(c[i - 1].y) + off)}
                              : ADT::TIntPoint{clamp(int64_t(c[i - 1].x) + off),
                                               clamp(int64_t(c[i - 1].y) + step)};
            }
            c[i] = p;
            used.push_back(p);
        }
    }
    return contours;
}

// A sweep that stops advancing must fail the suite, not stall it: once the run has had ample
// time the process ends, naming the case it was on.
class TWatchdog {
public:
    explicit TWatchdog(int tenthsOfSeconds)
        : Thread_([this, tenthsOfSeconds]() {
              for (int i = 0; i < tenthsOfSeconds && !Done_; ++i)
                  std::this_thread::sleep_for(std::chrono::milliseconds(100));
              if (!Done_) {
                  std::fprintf(stderr, "snapping case %u did not finish\n", Current.load());
                  std::_Exit(1);
              }
          }) {}
    ~TWatchdog() {
        Done_ = true;
        Thread_.join();
    }
    std::atomic<uint32_t> Current{0};

private:
    std::atomic<bool> Done_{false};
    std::thread Thread_;
};

} // namespace

// Snapped pieces that run along the same grid segment into a hot pixel, entering it from the left
// or from the right, merge into one edge; their windings either add up or cancel, leaving one fill
// on both sides. Each scene is small enough to check every sample point.
TEST(SecondSweep, PiecesMergingAtAHotPixelKeepFillsAndAreas) {
    struct TObjectShape {
        int32_t rule;
        bool opaque;
        std::vector<MSecondSweepTContour> contours;
    };
    struct TCase {
        const char* name;
        std::vector<TObjectShape> objects;
    };
    const TCase cases[] = {
        {"from the left, windings add",
         {{11, false, {{{0, 3}, {-4, 4}, {-1, 2}, {-3, 2}, {0, 3}}}}}},
        {"from the left, windings add, opaque",
         {{11, true, {{{-2, -1}, {5, 1}, {6, 0}, {-6, -3}, {6, 2}}}}}},
        {"from the left, a thin triangle folds shut", {{11, false, {{{2, 0}, {-1, -4}, {3, 2}}}}}},
        {"from the left, a thin triangle folds shut, opaque",
         {{10, true, {{{2, 11}, {-9, 10}, {4, 12}}}}}},
        {"from the left, two transparent paths",
         {{11, false, {{{-1, -1}, {-4, -2}, {4, 2}}}}, {11, false, {{{-4, 4}, {3, 0}, {4, 0}}}}}},
        {"from the left, an opaque path under a transparent one",
         {{10, true, {{{-6, -6}, {3, 6}, {0, -6}}}}, {11, false, {{{2, 0}, {-6, -6}, {-6, -5}}}}}},
        {"from the right, windings add", {{10, false, {{{1, 2}, {0, -4}, {2, 4}, {2, 0}}}}}},
        {"from the right, windings add, opaque",
         {{10, true, {{{4, -2}, {0, -4}, {1, 4}, {2, -4}, {0, -2}}}}}},
        {"from the right, a thin triangle folds shut",
         {{11, false, {{{-2, 4}, {-2, 3}, {-1, 3}}}}}},
        {"from the right, a thin triangle folds shut, opaque",
         {{11, true, {{{0, 3}, {4, 0}, {-1, 4}}}}}},
        {"from the right, two paths sharing a vertex",
         {{10, false, {{{4, 4}, {-1, -4}, {-1, -3}}}}, {10, false, {{{4, 4}, {-2, 3}, {-1, -4}}}}}},
        {"from the right, two opaque paths",
         {{11, true, {{{0, -1}, {3, -3}, {0, 0}}}}, {10, true, {{{2, -4}, {0, 0}, {1, -4}}}}}},
        {"from the right, two transparent paths fold shut",
         {{11, false, {{{3, 0}, {2, 1}, {-2, -4}}}}, {11, false, {{{3, 0}, {-2, 3}, {-1, 1}}}}}},
        {"from the right, a transparent path over an opaque one",
         {{10, true, {{{0, 1}, {0, -4}, {-4, -2}}}}, {10, false, {{{-1, 3}, {-1, 4}, {2, 0}}}}}},
        // Two segments of one even-odd path snap onto one grid segment and stop being a boundary;
        // a third runs back over them and leaves a thin triangle that still shows the path.
        {"stretches of one even-odd path meet on a grid segment",
         {{11, false, {{{2, 4}, {-17, 24}, {-7, -21}}}},
          {10, false, {{{-7, -21}, {13, 13}, {-23, 0}}}},
          {10, false, {{{18, 20}, {-15, -11}, {-13, -7}, {-4, 26}, {-15, -11}, {-1, 28}}}}}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        MSecondSweepTInput input;
        for (const TObjectShape& o : c.objects)
            input.Add(o.rule, o.opaque, o.contours);
        MSecondSweepTRun run = RunBothPhases(input);
        EXPECT_EQ(CheckAll(input, *run.Result), "");
    }
}

// Many coincidences at small coordinates: collinear overlapping segments of several objects,
// shallow segments that round onto rows and columns, segments through one hot pixel from both
// sides. Fixed seeds and sizes bound the work; the watchdog ends a stalled sweep.
TEST(SecondSweep, RandomCoincidencesGiveAGridArrangement) {
    TWatchdog watchdog(3000);
    for (int32_t range : {4, 8, 12, 20}) {
        for (uint32_t seed = 1; seed <= 1000; ++seed) {
            SCOPED_TRACE(std::to_string(range) + " seed " + std::to_string(seed));
            std::mt19937 rng(seed);
            std::vector<ADT::TIntPoint> used;
            MSecondSweepTInput input;
            const int objects = 1 + int(rng() % 3);
            for (int i = 0; i < objects; ++i) {
                std::vector<MSecondSweepTContour> contours = CoincidentContours(rng, range, used);
                const int32_t rule = rng() % 2 ? 10 : 11;
                input.Add(rule, rng() % 3 == 0, contours);
            }
            watchdog.Current = uint32_t(range) * 100000u + seed;
            MSecondSweepTRun run = RunBothPhases(input);
            const std::string problem = CheckAll(input, *run.Result, 400, seed % 5 == 0);
            EXPECT_EQ(problem, "");
            if (!problem.empty())
                return;
        }
    }
}

namespace {

// The whole result graph as text, in the orders it keeps: every edge in list order (points,
// numbering, vertices, flags, value fields, windings, side values, ring links and cells by
// position), then every region of the region set in order with its representative side, kind and
// visible elements, and its holes in list order. Two graphs with the same text are the same graph
// up to record addresses.
std::string DescribeGraph(TGraph& g, const MSecondSweepTInput& input) {
    std::map<const TEdge*, int> edges;
    int n = 0;
    for (TEdge* e = g.Edges->FirstEdge; e; e = e->NextInList)
        edges[e] = n++;
    std::map<const TGraphCell*, int> cells;
    for (const TGraphCell* r : g.Regions) {
        cells.emplace(r, int(cells.size()));
        for (const TGraphCell* h = r->FirstHole; h; h = h->NextHole)
            cells.emplace(h, int(cells.size()));
    }
    auto edgeName = [&](const TEdge* e) {
        if (!e)
            return std::string("-");
        if (e == &g.LeftFrame)
            return std::string("L");
        if (e == &g.RightFrame)
            return std::string("R");
        auto it = edges.find(e);
        return it == edges.end() ? std::string("?") : std::to_string(it->second);
    };
    auto cellName = [&](const TGraphCell* c) {
        if (!c)
            return std::string("-");
        auto it = cells.find(c);
        return it == cells.end() ? std::string("?") : std::to_string(it->second);
    };
    auto objectName = [&](const TObject* o) {
        for (size_t i = 0; i < input.Shapes.size(); ++i)
            if (input.Shapes[i].Element == o)
                return std::to_string(i);
        return std::string("?");
    };
    // The paths the windings count, named in the order they first appear.
    std::map<const void*, int> paths;
    auto pathName = [&](const void* path) {
        return std::to_string(paths.emplace(path, int(paths.size())).first->second);
    };
    std::string out;
    for (TEdge* e = g.Edges->FirstEdge; e; e = e->NextInList) {
        out += "edge " + edgeName(e) + ":";
        for (const TVertex& v : PointsOf(e))
            out += " " + std::to_string(v.first) + "," + std::to_string(v.second);
        out += " first " + std::to_string(e->First) + " last " + std::to_string(e->Last) +
               " start " + std::to_string(e->HasStartVertex) + " end " +
               std::to_string(e->HasEndVertex) + " flags " + std::to_string(e->EdgeFlags) +
               " values " + std::to_string(e->StartValueIndex) + "=" +
               std::to_string(e->StartValue) + " " + std::to_string(e->EndValueIndex) + "=" +
               std::to_string(e->EndValue) + " windings";
        for (uint32_t i = 0; i < e->Windings.Size(); ++i)
            out += " " + pathName(e->Windings[i].Key) + ":" + std::to_string(e->Windings[i].Delta);
        for (int s = 0; s < 2; ++s) {
            const TEdgeSide& side = e->Sides[s];
            out += " | " + std::to_string(side.SideValue) + " next " + edgeName(side.Next) + "/" +
                   std::to_string(side.NextSide()) + " prev " + edgeName(side.Prev) + "/" +
                   std::to_string(side.PrevSide()) + " cell " + cellName(side.Cell);
        }
        out += "\n";
    }
    auto describeCell = [&](const TGraphCell* c) {
        std::string s = cellName(c) + " kind " + std::to_string(c->Kind) + " at " +
                        edgeName(c->Edge) + "/" + std::to_string(c->Side) + " shows";
        if (c->Fill)
            for (const TFill::TElement* el : c->Fill->Elements)
                s += " " + objectName(el->Object);
        return s + "\n";
    };
    for (const TGraphCell* r : g.Regions) {
        out += "region " + describeCell(r);
        for (const TGraphCell* h = r->FirstHole; h; h = h->NextHole)
            out += "  hole " + describeCell(h);
    }
    return out;
}

struct TQuietRun {
    std::string Graph;
    int64_t QuietPixels = 0;
    int64_t QuietTopExits = 0;
    int64_t QuietKeptPieces = 0;
    int64_t QuietRowKeys = 0;
    int64_t ClosesTakenNow = 0;
    int64_t QuietTurningNeighbours = 0;
    int64_t QuietPastEarlierPixels = 0;
    int64_t QuietRightExits = 0;
    int64_t QuietExitsKept = 0;
    int64_t QuietTopExitsKept = 0;
    int64_t QuietExitsTakenNow = 0;
    int64_t QuietExitsUnplaced = 0;
    int64_t ClosesRefusedByTheRow = 0;
    int64_t CloseTestsLeftOut = 0;
    int64_t SideTestsScreened = 0;
    int64_t SideCrossingsQueued = 0;
    int64_t PlainTopCloses = 0;
    int64_t RecycledPixels = 0;
};

// `everyClose`: every closing of a quiet pixel is queued and popped.
TQuietRun RunWithPixels(const std::vector<MSecondSweepTShape>& shapes, bool everyPixel,
                        bool everyClose = false) {
    MSecondSweepTInput input;
    for (const MSecondSweepTShape& s : shapes)
        input.Add(s.Rule, s.Opaque, s.Contours);
    TMapBuilder builder(nullptr, input.Stack->ChainData, input.Stack->ObjectData,
                        std::make_unique<TMultiFillPoolFactory>());
    builder.OpenEveryPixel = everyPixel;
    builder.QueueEveryClose = everyClose;
    builder.RunFirstPhase();
    builder.RunSecondPhase();
    return {DescribeGraph(*builder.Result, input),
            builder.QuietPixels,
            builder.QuietTopExits,
            builder.QuietKeptPieces,
            builder.QuietRowKeys,
            builder.ClosesTakenNow,
            builder.QuietTurningNeighbours,
            builder.QuietPastEarlierPixels,
            builder.QuietRightExits,
            builder.QuietExitsKept,
            builder.QuietTopExitsKept,
            builder.QuietExitsTakenNow,
            builder.QuietExitsUnplaced,
            builder.ClosesRefusedByTheRow,
            builder.CloseTestsLeftOut,
            builder.SideTestsScreened,
            builder.SideCrossingsQueued,
            builder.PlainTopCloses,
            builder.RecycledPixels};
}

// A steep polygon of few long edges whose vertices are far from everything, around (cx, cy).
MSecondSweepTContour SteepRing(int32_t cx, int32_t cy, int32_t s) {
    return {{cx, cy - 10 * s},     {cx + 3 * s, cy - 2 * s}, {cx + 2 * s, cy + 9 * s},
            {cx - s, cy + 10 * s}, {cx - 3 * s, cy + s},     {cx - 2 * s, cy - 8 * s}};
}

// Thin upright strips side by side whose zigzag sides have their vertices on shared rows, `step`
// rows apart: neighbours that end and turn on the row of a vertex.
std::vector<MSecondSweepTShape> ZigzagStrips(std::mt19937& rng, int32_t scale) {
    std::vector<MSecondSweepTShape> shapes;
    const int32_t step = 1 + int32_t(rng() % 3);
    const int32_t rows = 6 + int32_t(rng() % 8);
    int32_t base = 0;
    for (int strip = 0, strips = 2 + int(rng() % 4); strip < strips; ++strip) {
        const int32_t width = 2 + int32_t(rng() % 4);
        MSecondSweepTContour left;
        MSecondSweepTContour right;
        for (int32_t row = 0; row <= rows; ++row) {
            const int32_t y = row * step;
            left.push_back({base + int32_t(rng() % 3) - 1, y});
            right.push_back({base + width + int32_t(rng() % 3) - 1, y});
        }
        MSecondSweepTContour contour = left;
        contour.insert(contour.end(), right.rbegin(), right.rend());
        for (ADT::TIntPoint& p : contour)
            p = {p.x * scale, p.y * scale};
        shapes.push_back({rng() % 2 ? 10 : 11, rng() % 3 == 0, {contour}, nullptr});
        base += width + 2 + int32_t(rng() % 4);
    }
    return shapes;
}

// Random shapes over range by range with a steep ring among them, scaled to the range, so that
// quiet vertices meet the rest.
std::vector<MSecondSweepTShape> RandomShapesWithSteepRing(std::mt19937& rng, int32_t range) {
    std::vector<MSecondSweepTShape> shapes;
    for (const GeoMapperTest::TShape& s : GeoMapperTest::RandomShapes(rng, range, range))
        shapes.push_back({s.Rule, s.Opaque, s.Contours, nullptr});
    const int32_t scale = std::max(1, range / 40);
    shapes.push_back({11,
                      rng() % 2 == 0,
                      {SteepRing(int32_t(rng() % 11) - 5, int32_t(rng() % 11) - 5, scale)},
                      nullptr});
    return shapes;
}

// The shapes moved by (dx, dy).
std::vector<MSecondSweepTShape> Shifted(std::vector<MSecondSweepTShape> shapes, int32_t dx,
                                        int32_t dy) {
    for (MSecondSweepTShape& shape : shapes)
        for (MSecondSweepTContour& contour : shape.Contours)
            for (ADT::TIntPoint& p : contour)
                p = {p.x + dx, p.y + dy};
    return shapes;
}

struct TQuietCase {
    const char* Name;
    std::vector<MSecondSweepTShape> Shapes;
};

// Random shapes with a steep ring among them over ranges of 30 and 3000, then zigzag strips,
// seeds 1 to `seeds` of each, added to the cases.
void AddRandomQuietScenes(std::vector<TQuietCase>& cases, uint32_t seeds) {
    for (int32_t range : {30, 3000}) {
        for (uint32_t seed = 1; seed <= seeds; ++seed) {
            std::mt19937 rng(seed);
            cases.push_back({"random", RandomShapesWithSteepRing(rng, range)});
        }
    }
    for (uint32_t seed = 1; seed <= seeds; ++seed) {
        std::mt19937 rng(seed);
        cases.push_back({"strips", ZigzagStrips(rng, seed % 4 == 0 ? 1000 : 1)});
    }
}

// Scenes that bring other segments, vertices and pixels near vertices whose pixels only their own
// edge meets.
std::vector<TQuietCase> QuietPixelScenes() {
    const int32_t big = 1 << 27;
    // The largest coordinate the input keeps.
    const int32_t limit = 536870910;
    return {
        {"lone steep ring", {{11, false, {SteepRing(0, 0, 10)}, nullptr}}},
        {"ring at huge coordinates", {{11, false, {SteepRing(big, -big, 1000)}, nullptr}}},
        // The vertex (30, -20) of the ring: a segment one unit right of it, one touching its
        // pixel's far side, one passing its corner, one just beyond the pixel.
        {"segments at one pixel's distance",
         {{11, false, {SteepRing(0, 0, 10)}, nullptr},
          {10, false, {{{31, -60}, {31, 40}, {35, 40}}}, nullptr},
          {10, false, {{{-60, -19}, {-29, -19}, {-45, -60}}}, nullptr},
          {10, false, {{{20, 0}, {33, -40}, {40, 0}}}, nullptr},
          {10, false, {{{32, -60}, {32, 40}, {40, 40}}}, nullptr}}},
        {"collinear overlaps",
         {{11, false, {SteepRing(0, 0, 10)}, nullptr},
          {11, true, {{{0, -100}, {30, -20}, {50, -20}, {10, -100}}}, nullptr},
          {10, false, {{{30, -20}, {20, 90}, {60, 0}}}, nullptr}}},
        {"many segments through one pixel",
         {{11, false, {SteepRing(0, 0, 10)}, nullptr},
          {10, false, {{{-50, -50}, {50, 50}, {50, -50}, {-50, 50}}}, nullptr},
          {10, false, {{{0, -80}, {1, 80}, {-1, 80}, {2, -80}}}, nullptr},
          {11, true, {{{-5, -5}, {5, -5}, {5, 5}, {-5, 5}}}, nullptr}}},
        // Shallow edges leave their pixels through the right side.
        {"shallow ring",
         {{11,
           false,
           {{{0, -100}, {40, -90}, {100, -60}, {60, 40}, {-50, 60}, {-90, 0}}},
           nullptr}}},
        {"shallow ring with neighbours",
         {{11, false, {{{0, -100}, {40, -90}, {100, -60}, {60, 40}, {-50, 60}, {-90, 0}}}, nullptr},
          {10, false, {{{42, -120}, {43, -80}, {60, -85}}}, nullptr},
          {10, false, {{{-20, -95}, {38, -89}, {0, -70}}}, nullptr}}},
        // The ring's vertex (-30, 10) goes on rightward; its right neighbour ends on the same
        // row and turns there: leaning left, straight up from two units away, from one unit
        // away, leaning right, with a vertex of the row between, with other edges through the
        // neighbour's pixel, and far out.
        {"right neighbour turning on the row",
         {{11, false, {SteepRing(0, 0, 10)}, nullptr},
          {10, false, {{{-60, -200}, {-61, 200}, {-70, 200}}}, nullptr},
          {10, false, {{{-20, -40}, {-15, 10}, {-17, 50}, {0, 50}}}, nullptr}}},
        {"right neighbour turning up two units away",
         {{11, false, {SteepRing(0, 0, 10)}, nullptr},
          {10, false, {{{-60, -200}, {-61, 200}, {-70, 200}}}, nullptr},
          {10, false, {{{-24, -40}, {-28, 10}, {-28, 12}, {0, 50}}}, nullptr}}},
        {"right neighbour turning one unit away",
         {{11, false, {SteepRing(0, 0, 10)}, nullptr},
          {10, false, {{{-60, -200}, {-61, 200}, {-70, 200}}}, nullptr},
          {10, false, {{{-25, -40}, {-29, 10}, {-29, 11}, {0, 50}}}, nullptr}}},
        {"right neighbour turning rightward",
         {{11, false, {SteepRing(0, 0, 10)}, nullptr},
          {10, false, {{{-60, -200}, {-61, 200}, {-70, 200}}}, nullptr},
          {10, false, {{{-20, -40}, {-15, 10}, {-12, 50}, {0, 50}}}, nullptr}}},
        {"right neighbour turning slightly rightward",
         {{11, false, {SteepRing(0, 0, 10)}, nullptr},
          {10, false, {{{-60, -200}, {-61, 200}, {-70, 200}}}, nullptr},
          {10, false, {{{-20, -40}, {-15, 10}, {-14, 50}, {0, 50}}}, nullptr}}},
        {"right neighbour turning sharply rightward",
         {{11, false, {SteepRing(0, 0, 10)}, nullptr},
          {10, false, {{{-60, -200}, {-61, 200}, {-70, 200}}}, nullptr},
          {10, false, {{{-20, -40}, {-15, 10}, {-5, 12}, {0, 50}}}, nullptr}}},
        // The vertex (0, 0) leaves rightward up to the column of the neighbour's turn at (3, 0).
        {"key reaching the column of its neighbour's turn",
         {{11, false, {{{-30, -10}, {-5, -10}, {0, 0}, {3, 1}, {3, 20}, {-30, 20}}}, nullptr},
          {10, false, {{{2, -10}, {3, 0}, {4, 5}, {40, 5}, {40, -10}}}, nullptr}}},
        {"right neighbour turning past a vertex of the row",
         {{11, false, {SteepRing(0, 0, 10)}, nullptr},
          {10, false, {{{-60, -200}, {-61, 200}, {-70, 200}}}, nullptr},
          {10, false, {{{-20, -40}, {-15, 10}, {-17, 50}, {0, 50}}}, nullptr},
          {10, false, {{{-24, 10}, {-22, 30}, {-25, 30}}}, nullptr}}},
        {"right neighbour turning with edges through its pixel",
         {{11, false, {SteepRing(0, 0, 10)}, nullptr},
          {10, false, {{{-60, -200}, {-61, 200}, {-70, 200}}}, nullptr},
          {10, false, {{{-20, -40}, {-15, 10}, {-17, 50}, {0, 50}}}, nullptr},
          {11, true, {{{-16, 8}, {-13, 13}, {-14, 8}, {-16, 13}}}, nullptr},
          {10, false, {{{-14, 0}, {-15, 40}, {-13, 40}}}, nullptr}}},
        {"right neighbour turning far out",
         {{11, false, {SteepRing(big, -big, 1000)}, nullptr},
          {10,
           false,
           {{{big - 6000, -big - 20000}, {big - 6001, -big + 20000}, {big - 7000, -big + 20000}}},
           nullptr},
          {10,
           false,
           {{{big - 2000, -big - 4000},
             {big - 1500, -big + 1000},
             {big - 1501, -big + 1001},
             {big, -big + 5000}}},
           nullptr}}},
        {"right neighbour turning at the grid limits",
         Shifted({{11, false, {SteepRing(0, 0, 10)}, nullptr},
                  {10, false, {{{-60, -90}, {-61, 90}, {-70, 90}}}, nullptr},
                  {10, false, {{{-20, -40}, {-15, 10}, {-17, 50}, {0, 50}}}, nullptr},
                  {10, false, {{{-5, -40}, {-3, 10}, {2, 50}, {5, 50}}}, nullptr}},
                 limit - 30, -limit + 100)},
        // The ring's vertex (-30, 10) with a left neighbour that runs into the pixel of a vertex
        // opened before it on the row, two pixels away, and one that passes through the pixel
        // next to it.
        {"left neighbour into an earlier pixel",
         {{11, false, {SteepRing(0, 0, 10)}, nullptr},
          {10, false, {{{-40, 0}, {-60, 20}, {-80, 20}, {-80, 0}}}, nullptr},
          {11, true, {{{-55, 5}, {-52, 10}, {-58, 12}}}, nullptr}}},
        {"left neighbour through the pixel next to it",
         {{11, false, {SteepRing(0, 0, 10)}, nullptr},
          {10, false, {{{-29, -20}, {-32, 40}, {-80, 40}, {-80, -20}}}, nullptr},
          {11, true, {{{-33, 5}, {-31, 10}, {-34, 12}}}, nullptr}}},
        // The key (0, 0) leaves rightward past the column of its neighbour's turn at (3, 0),
        // whose next segment leans right: the key runs into the turn's pixel, so the pixel is
        // not quiet (taken as quiet, the key's piece kept the wrong edge flags, and in the second
        // scene the sweep met a key without a piece).
        {"key running past its neighbour's rightward turn",
         {{11, false, {{{-3, -30}, {0, 0}, {5, 1}, {5, 40}, {-40, 40}, {-40, -40}}}, nullptr},
          {10, false, {{{3, -30}, {3, 0}, {9, 1}, {9, 40}, {60, 40}, {60, -40}}}, nullptr}}},
        {"key running into its neighbour's rightward turn",
         {{10, false, {{{-2, -12}, {0, 0}, {4, 1}, {4, 40}, {-40, 40}, {-40, -40}}}, nullptr},
          {10, false, {{{5, -13}, {3, 0}, {8, 4}, {7, 40}, {43, 40}, {43, -40}}}, nullptr}}},
        // A pixel of the row opens left of the neighbour's turn (the shapes left of the ring).
        {"a pixel opening before the neighbour's turn",
         {{10, false, {{{-1, -3}, {0, 0}, {2, 1}, {1, 40}, {-40, 40}, {-40, -40}}}, nullptr},
          {10, false, {{{6, -6}, {5, 0}, {8, 1}, {8, 40}, {45, 40}, {45, -40}}}, nullptr},
          {11, false, {{{-6, -2}, {-6, 0}, {-7, 3}}}, nullptr},
          {10, false, {{{8, 1}, {4, 2}, {3, 5}}}, nullptr},
          {10, true, {{{11, 4}, {1, 2}, {9, 1}, {4, -1}, {13, 2}}}, nullptr},
          {11, false, {{{-4, 0}, {-6, 3}, {-6, 1}}}, nullptr}}},
        {"neighbours in the same rows",
         {{11, false, {SteepRing(0, 0, 10), SteepRing(70, 3, 10)}, nullptr},
          {10, false, {SteepRing(35, 1, 10)}, nullptr},
          {10, false, {{{-200, -200}, {200, 200}, {200, 199}}}, nullptr}}},
    };
}

} // namespace

// Pixels whose sides the sweep leaves out of the active list (nothing but the vertex's own edge
// meets them) must give the very graph that pixels with their sides give: the same edges in the
// same order, the same rings, regions, holes and fills. Scenes built to bring other segments,
// vertices and pixels near such vertices, and random scenes at several scales.
TEST(SecondSweep, PixelsLeftOutOfTheListGiveTheSameGraph) {
    using TCase = TQuietCase;
    const std::vector<TCase> cases = QuietPixelScenes();
    int64_t quiet = 0;
    // The kept pixels left through the top, whose close goes the direct way, and those whose
    // key's piece runs on uncut.
    int64_t topExits = 0;
    int64_t keptPieces = 0;
    // Those whose right neighbour turned on the pixel's row, and those whose left neighbour may
    // run into a pixel opened earlier in the row.
    int64_t turning = 0;
    int64_t pastEarlier = 0;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TQuietRun general = RunWithPixels(c.Shapes, true);
        const TQuietRun fast = RunWithPixels(c.Shapes, false);
        EXPECT_EQ(general.QuietPixels, 0);
        EXPECT_EQ(general.QuietTopExits, 0);
        EXPECT_EQ(general.QuietKeptPieces, 0);
        EXPECT_EQ(general.QuietTurningNeighbours, 0);
        EXPECT_EQ(general.QuietPastEarlierPixels, 0);
        EXPECT_EQ(fast.Graph, general.Graph);
        quiet += fast.QuietPixels;
        topExits += fast.QuietTopExits;
        keptPieces += fast.QuietKeptPieces;
        turning += fast.QuietTurningNeighbours;
        pastEarlier += fast.QuietPastEarlierPixels;
    }
    EXPECT_GT(quiet, 10);
    EXPECT_GE(turning, 5);
    EXPECT_GE(pastEarlier, 1);
    EXPECT_GT(topExits, 0);
    EXPECT_GT(keptPieces, 0);
    for (int32_t range : {30, 600, 3000, 100000}) {
        for (uint32_t seed = 1; seed <= 150; ++seed) {
            SCOPED_TRACE(std::to_string(range) + " seed " + std::to_string(seed));
            std::mt19937 rng(seed);
            // Steep rings among them, so that quiet vertices meet the rest.
            const std::vector<MSecondSweepTShape> shapes = RandomShapesWithSteepRing(rng, range);
            const TQuietRun general = RunWithPixels(shapes, true);
            const TQuietRun fast = RunWithPixels(shapes, false);
            ASSERT_EQ(fast.Graph, general.Graph);
            quiet += fast.QuietPixels;
            topExits += fast.QuietTopExits;
            keptPieces += fast.QuietKeptPieces;
            turning += fast.QuietTurningNeighbours;
            pastEarlier += fast.QuietPastEarlierPixels;
        }
    }
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        SCOPED_TRACE("strips seed " + std::to_string(seed));
        std::mt19937 rng(seed);
        const int32_t scale = seed % 4 == 0 ? 1000 : 1;
        const std::vector<MSecondSweepTShape> shapes = ZigzagStrips(rng, scale);
        const TQuietRun general = RunWithPixels(shapes, true);
        const TQuietRun fast = RunWithPixels(shapes, false);
        ASSERT_EQ(fast.Graph, general.Graph);
        turning += fast.QuietTurningNeighbours;
        pastEarlier += fast.QuietPastEarlierPixels;
    }
    for (uint32_t seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE("coincidences seed " + std::to_string(seed));
        std::mt19937 rng(seed);
        std::vector<ADT::TIntPoint> used;
        std::vector<MSecondSweepTShape> shapes;
        for (int i = 0, objects = 1 + int(rng() % 3); i < objects; ++i) {
            std::vector<MSecondSweepTContour> contours = CoincidentContours(rng, 40, used);
            for (MSecondSweepTContour& contour : contours)
                for (ADT::TIntPoint& p : contour)
                    p = {p.x * 7, p.y * 9};
            shapes.push_back({rng() % 2 ? 10 : 11, rng() % 3 == 0, contours, nullptr});
        }
        const TQuietRun general = RunWithPixels(shapes, true);
        const TQuietRun fast = RunWithPixels(shapes, false);
        ASSERT_EQ(fast.Graph, general.Graph);
        quiet += fast.QuietPixels;
        topExits += fast.QuietTopExits;
        keptPieces += fast.QuietKeptPieces;
    }
    EXPECT_GT(quiet, 500);
    EXPECT_GT(topExits, 100);
    EXPECT_GT(keptPieces, 300);
    EXPECT_GT(turning, 20);
    EXPECT_GT(pastEarlier, 0);
}

// A key inside a quiet pixel meets that pixel's right side alone, whatever its neighbours: the
// exit tested once, and kept while they change, must give the graph and the exits that testing it
// at every new neighbour gives, over the scenes of quiet pixels, random shapes with steep rings
// among them and zigzag strips (neighbours turning on the rows of the keys' vertices).
TEST(SecondSweep, KeptQuietExitsGiveTheSameGraph) {
    std::vector<TQuietCase> cases = QuietPixelScenes();
    AddRandomQuietScenes(cases, 60);
    int64_t exits = 0;
    int64_t kept = 0;
    int64_t keptTop = 0;
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(std::string(cases[i].Name) + " " + std::to_string(i));
        TMapBuilder::SetQuietExitsKept(false);
        const TQuietRun general = RunWithPixels(cases[i].Shapes, false);
        TMapBuilder::SetQuietExitsKept(true);
        const TQuietRun fast = RunWithPixels(cases[i].Shapes, false);
        EXPECT_EQ(general.QuietExitsKept, 0);
        ASSERT_EQ(fast.Graph, general.Graph);
        ASSERT_EQ(fast.QuietRightExits, general.QuietRightExits);
        ASSERT_EQ(fast.QuietPixels, general.QuietPixels);
        exits += fast.QuietRightExits;
        kept += fast.QuietExitsKept;
        keptTop += fast.QuietTopExitsKept;
    }
    EXPECT_GT(exits, 50);
    EXPECT_GT(kept, 10);
    // Both kinds of kept test: a queued exit, and a key found to leave through the top.
    EXPECT_GT(kept - keptTop, 10);
    EXPECT_GT(keptTop, 10);
}

// A key leaving its quiet pixel at (0, 0) for each way out, while its right neighbour turns at
// (8, 0) on the pixel's row and so tests the key's exit again: straight up, through the top
// right corner, through the right side halfway, low through the right side, steeply through the
// top, and leftward. The key comes up from the quiet pixel at (-2, -30), left through the top.
// The exit kept gives the graph and the exits that the exit tested again gives, and the key
// through the right side leaves through it.
TEST(SecondSweep, KeptQuietExitsHoldAtTheCornerAndAlongTheColumn) {
    struct TExitCase {
        const char* Name;
        ADT::TIntPoint Next;
        int64_t RightExits;
        bool Kept;
    };
    const TExitCase cases[] = {{"straight up", {0, 20}, 0, true},
                               {"through the corner", {1, 1}, 0, true},
                               {"through the right side", {2, 1}, 1, true},
                               {"low through the right side", {6, 1}, 1, true},
                               {"steeply through the top", {1, 5}, 0, true},
                               {"leftward", {-3, 2}, 0, false}};
    for (const TExitCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::vector<MSecondSweepTShape> shapes = {
            {11,
             false,
             {{{-40, -50}, {-2, -30}, {0, 0}, c.Next, {c.Next.x, 50}, {-40, 50}}},
             nullptr},
            {11, false, {{{10, -70}, {8, 0}, {8, 40}, {30, 40}, {30, -70}}}, nullptr}};
        TMapBuilder::SetQuietExitsKept(false);
        const TQuietRun general = RunWithPixels(shapes, false);
        TMapBuilder::SetQuietExitsKept(true);
        const TQuietRun fast = RunWithPixels(shapes, false);
        const TQuietRun open = RunWithPixels(shapes, true);
        EXPECT_EQ(fast.Graph, general.Graph);
        EXPECT_EQ(fast.Graph, open.Graph);
        EXPECT_EQ(fast.QuietRightExits, general.QuietRightExits);
        EXPECT_EQ(fast.QuietRightExits, c.RightExits);
        EXPECT_EQ(general.QuietExitsKept, 0);
        EXPECT_EQ(fast.QuietExitsKept > 0, c.Kept);
        EXPECT_EQ(fast.QuietTopExitsKept > 0, c.Kept && c.RightExits == 0);
    }
}

// The quiet pixels' steps taken the short way, each against its general path: the top exits told
// from the key's grid points, or every exit by the crossing test alone, without the grid points'
// test before it, exits through the right side taken at once where they are the next event, those
// exits made without their points until they are queued, a closing's neighbour pair tested once
// where both sides stood on one side of the key, the exit tested on the step the opening's test has
// read, openings from run points marked as on their pixel, closings refused a place at once before
// the seeds are looked at, the look for more openings of a next vertex's row ended before its
// set-up, the next vertex scheduled straight from the run points with the pixel's opening taken
// over for the next, a segment and a side told apart by the integer steps on the segment's grid
// points without the crossing test, a quiet pixel's steps recording no sweep position and taking
// the neighbour nodes its opening's test has found, the heaps of pixel events comparing the key and
// column packed in their entries, openings from run points marked where they lie before their
// edge's end, and quiet pixels' records given back fresh and taken again as they stand. Over the
// scenes of quiet pixels, keys leaving one pixel every way (through the
// top, the corner, the right side high, halfway and low, leftward), random shapes with steep
// rings among them and zigzag strips, the graph, the right exits, the top exits and the closings
// taken at once must be the general path's, and among them exits through the right side both
// taken at once and queued.
TEST(SecondSweep, QuietShortStepsGiveTheSameGraph) {
    struct TSwitch {
        const char* Name;
        void (*Set)(bool);
    };
    const TSwitch switches[] = {
        {"quiet top exits in integers", &TMapBuilder::SetQuietTopExitsInIntegers},
        {"quiet exits tested once", &TMapBuilder::SetQuietExitsTestedOnce},
        {"quiet exits taken now", &TMapBuilder::SetQuietExitsTakenNow},
        {"quiet exit points deferred", &TMapBuilder::SetQuietExitPointsDeferred},
        {"quiet closes rescheduled once", &TMapBuilder::SetQuietClosesRescheduledOnce},
        {"quiet exits from the step", &TMapBuilder::SetQuietExitsFromTheStep},
        {"quiet closes refused by the row", &TMapBuilder::SetQuietClosesRefusedByTheRow},
        {"pixel closes without tests", &TMapBuilder::SetPixelClosesWithoutTests},
        {"side tests screened", &TMapBuilder::SetSideTestsScreened},
        {"side crossings from the steps", &TMapBuilder::SetSideCrossingsFromTheSteps},
        {"quiet steps from the opening", &TMapBuilder::SetQuietStepsFromTheOpening},
        {"run openings on their pixel", &TSnapEventQueue::SetRunOpeningsOnPixel},
        {"crossings in integers", &TSnapEventQueue::SetCrossingsInIntegers},
        {"closings refused first", &TSnapEventQueue::SetClosingsRefusedFirst},
        {"close now checks once", &TSnapEventQueue::SetCloseNowChecksOnce},
        {"row look ended early", &TSnapEventQueue::SetRowLookEndedEarly},
        {"quiet vertices direct", &TSnapEventQueue::SetQuietVerticesDirect},
        {"leads by chain slopes", &TSnapEventQueue::SetLeadsByChainSlopes},
        {"slots only where cancelled", &TSnapEventQueue::SetSlotsOnlyWhereCancelled},
        {"pixel order in entries", &TSnapEventQueue::SetPixelOrderInEntries},
        {"run openings before their end", &TSnapEventQueue::SetRunOpeningsBeforeEnd},
        {"run openings step up", &TSnapEventQueue::SetRunOpeningsStepUp},
        {"key run points kept", &TMapBuilder::SetKeyRunPointsKept},
        {"run points marked when found", &TMapBuilder::SetRunPointsMarkedWhenFound},
        {"leftward cells unset", &TMapBuilder::SetLeftwardCellsUnset},
        {"quiet vertices from the step", &TSnapEventQueue::SetQuietVerticesFromTheStep},
        {"kinds fixed by heap", &TSnapEventQueue::SetKindsFixedByHeap},
        {"lone entries direct", &TSnapEventHeap::SetLoneEntriesDirect},
        {"next opening by entries", &TSnapEventQueue::SetNextOpeningByEntries},
        {"quiet passes checked", &TMapBuilder::SetQuietPassesChecked},
        {"lone key closes direct", &TMapBuilder::SetLoneKeyClosesDirect},
        {"fan links inline", &TActive2List::SetLinksInline},
        {"quiet pixels recycled", &TMapBuilder::SetQuietPixelsRecycled},
        {"right cells deferred", &TActive2List::SetRightCellsDeferred}};
    std::vector<TQuietCase> cases = QuietPixelScenes();
    for (const ADT::TIntPoint next :
         {ADT::TIntPoint{0, 20}, ADT::TIntPoint{1, 1}, ADT::TIntPoint{2, 1}, ADT::TIntPoint{3, 2},
          ADT::TIntPoint{6, 1}, ADT::TIntPoint{1, 5}, ADT::TIntPoint{-3, 2},
          ADT::TIntPoint{40, 39}})
        cases.push_back(
            {"one way out",
             {{11,
               false,
               {{{-40, -50}, {-2, -30}, {0, 0}, next, {next.x, 50}, {-40, 50}}},
               nullptr},
              {11, false, {{{60, -70}, {58, 0}, {58, 40}, {80, 40}, {80, -70}}}, nullptr}}});
    // Shallow steps, one a row, each leaving its pixel through the right side with nothing else
    // in the band (the exit is the next event), and the same beside a second staircase in the
    // same rows, whose exits and openings come between.
    MSecondSweepTContour stairs = {{-40, -50}, {0, 0}};
    MSecondSweepTContour twin = {{-140, -50}, {-100, 0}};
    for (int32_t i = 1; i <= 12; ++i) {
        stairs.push_back({5 * i, i});
        twin.push_back({-100 + 3 * i, i});
    }
    stairs.insert(stairs.end(), {{60, 50}, {-40, 50}});
    twin.insert(twin.end(), {{-64, 50}, {-140, 50}});
    const MSecondSweepTShape wall{
        11, false, {{{90, -70}, {88, 0}, {88, 40}, {110, 40}, {110, -70}}}, nullptr};
    cases.push_back({"shallow stairs", {{11, false, {stairs}, nullptr}, wall}});
    cases.push_back({"shallow stairs side by side",
                     {{11, false, {twin}, nullptr}, {11, false, {stairs}, nullptr}, wall}});
    AddRandomQuietScenes(cases, 40);
    int64_t rightExits = 0;
    int64_t topExits = 0;
    int64_t exitsTakenNow = 0;
    int64_t exitsQueued = 0;
    int64_t deferredTaken = 0;
    int64_t deferredQueued = 0;
    int64_t refusedByTheRow = 0;
    int64_t takenBesideRefused = 0;
    int64_t recycled = 0;
    for (const TSwitch& sw : switches) {
        SCOPED_TRACE(sw.Name);
        for (size_t i = 0; i < cases.size(); ++i) {
            SCOPED_TRACE(std::string(cases[i].Name) + " " + std::to_string(i));
            sw.Set(false);
            const TQuietRun general = RunWithPixels(cases[i].Shapes, false);
            sw.Set(true);
            const TQuietRun fast = RunWithPixels(cases[i].Shapes, false);
            ASSERT_EQ(fast.Graph, general.Graph);
            ASSERT_EQ(fast.QuietPixels, general.QuietPixels);
            ASSERT_EQ(fast.QuietRightExits, general.QuietRightExits);
            ASSERT_EQ(fast.QuietTopExits, general.QuietTopExits);
            ASSERT_EQ(fast.ClosesTakenNow, general.ClosesTakenNow);
            rightExits += fast.QuietRightExits;
            topExits += fast.QuietTopExits;
            if (sw.Set == &TMapBuilder::SetQuietExitsTakenNow) {
                ASSERT_EQ(general.QuietExitsTakenNow, 0);
                exitsTakenNow += fast.QuietExitsTakenNow;
                exitsQueued += fast.QuietRightExits - fast.QuietExitsTakenNow;
            }
            if (sw.Set == &TMapBuilder::SetQuietClosesRefusedByTheRow) {
                // Refused without TakeCloseNow's look, which would have refused them too: the
                // closings taken at once stay the same (asserted above).
                ASSERT_EQ(general.ClosesRefusedByTheRow, 0);
                refusedByTheRow += fast.ClosesRefusedByTheRow;
                if (fast.ClosesRefusedByTheRow > 0)
                    takenBesideRefused += fast.ClosesTakenNow;
            }
            if (sw.Set == &TMapBuilder::SetQuietStepsFromTheOpening) {
                // Only the positions recorded and where the neighbour nodes come from change:
                // every neighbour pair is tested, screened, kept or queued as before.
                ASSERT_EQ(fast.QuietExitsKept, general.QuietExitsKept);
                ASSERT_EQ(fast.QuietTopExitsKept, general.QuietTopExitsKept);
                ASSERT_EQ(fast.QuietExitsTakenNow, general.QuietExitsTakenNow);
                ASSERT_EQ(fast.CloseTestsLeftOut, general.CloseTestsLeftOut);
                ASSERT_EQ(fast.SideTestsScreened, general.SideTestsScreened);
                ASSERT_EQ(fast.SideCrossingsQueued, general.SideCrossingsQueued);
            }
            if (sw.Set == &TMapBuilder::SetQuietPixelsRecycled) {
                // Records taken as a closing left them: the test build checks each against a
                // fresh record, field by field, where it is given back and where it is taken.
                ASSERT_EQ(general.RecycledPixels, 0);
                ASSERT_LE(fast.RecycledPixels, fast.QuietPixels);
                recycled += fast.RecycledPixels;
            }
            if (sw.Set == &TMapBuilder::SetQuietExitPointsDeferred) {
                // Taken without their points, and queued with points made afterwards.
                ASSERT_EQ(fast.QuietExitsTakenNow, general.QuietExitsTakenNow);
                ASSERT_EQ(fast.QuietExitsUnplaced, fast.QuietExitsTakenNow);
                deferredTaken += fast.QuietExitsTakenNow;
                deferredQueued += fast.QuietRightExits - fast.QuietExitsTakenNow;
            }
        }
    }
    // Closings refused for an opening of their row, in scenes that take other closings at once.
    EXPECT_GT(refusedByTheRow, 10);
    EXPECT_GT(takenBesideRefused, 10);
    EXPECT_GT(recycled, 50);
    EXPECT_GT(deferredTaken, 10) << deferredQueued;
    EXPECT_GT(deferredQueued, 10);
    EXPECT_GT(rightExits, 50);
    EXPECT_GT(topExits, 50);
    // Exits taken at once and exits that found another event ahead of them, both.
    EXPECT_GT(exitsTakenNow, 10) << exitsQueued;
    EXPECT_GT(exitsQueued, 10);
}

// An opened pixel's closing tests none of the neighbour pairs its sides' removal makes (no segment
// and side next to each other at the band's top row cross in the band; the test build asserts
// that each test left out finds nothing). With every pixel opened and with quiet pixels among
// them, over the scenes of quiet pixels, random shapes with steep rings, zigzag strips and random
// coincidences (keys through the corners, along the rows, pixels next to each other), the graph
// must be the one the tests give.
TEST(SecondSweep, PixelClosesWithoutTestsGiveTheSameGraph) {
    std::vector<TQuietCase> cases = QuietPixelScenes();
    AddRandomQuietScenes(cases, 40);
    // Pixels next to each other on a row, keys turning in them leftward and rightward.
    cases.push_back({"pixels side by side",
                     {{11, false, {{{-30, -40}, {0, 0}, {9, 1}, {9, 40}, {-30, 40}}}, nullptr},
                      {11, false, {{{2, -40}, {2, 0}, {1, 1}, {-20, 30}, {30, 30}}}, nullptr}}});
    for (uint32_t seed = 1; seed <= 120; ++seed) {
        std::mt19937 rng(seed);
        std::vector<ADT::TIntPoint> used;
        std::vector<MSecondSweepTShape> shapes;
        for (int i = 0, objects = 1 + int(rng() % 3); i < objects; ++i)
            shapes.push_back(
                {rng() % 2 ? 10 : 11, rng() % 3 == 0, CoincidentContours(rng, 40, used), nullptr});
        cases.push_back({"coincidences", shapes});
    }
    int64_t left = 0;
    for (const bool everyPixel : {true, false}) {
        SCOPED_TRACE(everyPixel ? "every pixel opened" : "quiet pixels among them");
        for (size_t i = 0; i < cases.size(); ++i) {
            SCOPED_TRACE(std::string(cases[i].Name) + " " + std::to_string(i));
            TMapBuilder::SetPixelClosesWithoutTests(false);
            const TQuietRun general = RunWithPixels(cases[i].Shapes, everyPixel);
            TMapBuilder::SetPixelClosesWithoutTests(true);
            const TQuietRun fast = RunWithPixels(cases[i].Shapes, everyPixel);
            ASSERT_EQ(general.CloseTestsLeftOut, 0);
            ASSERT_EQ(fast.Graph, general.Graph);
            ASSERT_EQ(fast.QuietPixels, general.QuietPixels);
            ASSERT_EQ(fast.QuietRightExits, general.QuietRightExits);
            ASSERT_EQ(fast.ClosesTakenNow, general.ClosesTakenNow);
            left += fast.CloseTestsLeftOut;
        }
    }
    EXPECT_GT(left, 1000);
}

// The scenes of quiet pixels, random shapes with steep rings, zigzag strips and random
// coincidences (keys through the corners, along the rows and the columns, pixels next to each
// other) where segments and sides come next to each other.
static std::vector<TQuietCase> SideTestScenes() {
    std::vector<TQuietCase> cases = QuietPixelScenes();
    AddRandomQuietScenes(cases, 40);
    // A key ending on the column of a pixel's side, one starting there, and keys through a
    // pixel's corners, rightward and leftward.
    cases.push_back({"ends on a side's column",
                     {{11, false, {{{-30, -40}, {0, 0}, {1, 9}, {1, 40}, {-30, 40}}}, nullptr},
                      {11, false, {{{4, -40}, {2, -1}, {1, 0}, {-2, 3}, {30, 30}}}, nullptr}}});
    // Level edges, leftward and rightward, through pixels made hot by a crossing of two other
    // edges on their row or just above it: the edges pass the pixels' sides at the row line.
    for (const int32_t dx : {0, 1, 2, 3}) {
        for (const int32_t dy : {-1, 0, 1}) {
            const MSecondSweepTContour cross = {
                {5 + dx, 3 + dy}, {6 + dx, 8 + dy}, {6 + dx, 3 + dy}, {5 + dx, 8 + dy}};
            cases.push_back({"level edge leftward",
                             {{11, false, {{{0, 0}, {12, 0}, {12, 5}, {0, 5}}}, nullptr},
                              {10, false, {cross}, nullptr}}});
            cases.push_back({"level edge rightward",
                             {{11, false, {{{0, 5}, {12, 5}, {12, 10}, {0, 10}}}, nullptr},
                              {10, false, {cross}, nullptr}}});
        }
    }
    for (uint32_t seed = 1; seed <= 120; ++seed) {
        std::mt19937 rng(seed);
        std::vector<ADT::TIntPoint> used;
        std::vector<MSecondSweepTShape> shapes;
        for (int i = 0, objects = 1 + int(rng() % 3); i < objects; ++i)
            shapes.push_back(
                {rng() % 2 ? 10 : 11, rng() % 3 == 0, CoincidentContours(rng, 40, used), nullptr});
        cases.push_back({"coincidences", shapes});
    }
    return cases;
}

// A segment and a side next to each other that the integer steps on the segment's grid points
// tell apart are not tested for a crossing. With every pixel opened and with quiet pixels among
// them, over the scenes of quiet pixels, random shapes with steep rings, zigzag strips and random
// coincidences (keys through the corners, along the rows and the columns, pixels next to each
// other), the graph and every count of the sweep must be the ones the tests give, the crossings
// queued by neighbours among them; many pairs are told apart and many crossings still queued.
TEST(SecondSweep, SideTestsScreenedGiveTheSameGraphAndCounts) {
    const std::vector<TQuietCase> cases = SideTestScenes();
    int64_t screened = 0;
    int64_t queued = 0;
    for (const bool everyPixel : {true, false}) {
        SCOPED_TRACE(everyPixel ? "every pixel opened" : "quiet pixels among them");
        for (size_t i = 0; i < cases.size(); ++i) {
            SCOPED_TRACE(std::string(cases[i].Name) + " " + std::to_string(i));
            TMapBuilder::SetSideTestsScreened(false);
            const TQuietRun general = RunWithPixels(cases[i].Shapes, everyPixel);
            TMapBuilder::SetSideTestsScreened(true);
            const TQuietRun fast = RunWithPixels(cases[i].Shapes, everyPixel);
            ASSERT_EQ(general.SideTestsScreened, 0);
            ASSERT_EQ(fast.Graph, general.Graph);
            ASSERT_EQ(fast.SideCrossingsQueued, general.SideCrossingsQueued);
            ASSERT_EQ(fast.QuietPixels, general.QuietPixels);
            ASSERT_EQ(fast.QuietTopExits, general.QuietTopExits);
            ASSERT_EQ(fast.QuietKeptPieces, general.QuietKeptPieces);
            ASSERT_EQ(fast.QuietRowKeys, general.QuietRowKeys);
            ASSERT_EQ(fast.ClosesTakenNow, general.ClosesTakenNow);
            ASSERT_EQ(fast.QuietTurningNeighbours, general.QuietTurningNeighbours);
            ASSERT_EQ(fast.QuietPastEarlierPixels, general.QuietPastEarlierPixels);
            ASSERT_EQ(fast.QuietRightExits, general.QuietRightExits);
            ASSERT_EQ(fast.QuietExitsKept, general.QuietExitsKept);
            ASSERT_EQ(fast.QuietTopExitsKept, general.QuietTopExitsKept);
            ASSERT_EQ(fast.QuietExitsTakenNow, general.QuietExitsTakenNow);
            ASSERT_EQ(fast.QuietExitsUnplaced, general.QuietExitsUnplaced);
            ASSERT_EQ(fast.ClosesRefusedByTheRow, general.ClosesRefusedByTheRow);
            ASSERT_EQ(fast.CloseTestsLeftOut, general.CloseTestsLeftOut);
            screened += fast.SideTestsScreened;
            queued += fast.SideCrossingsQueued;
        }
    }
    EXPECT_GT(screened, 1000);
    EXPECT_GT(queued, 1000);
}

// A crossing of a segment and a side that the screen's integer steps find is made from those
// steps, not through the crossing test. With every pixel opened and with quiet pixels among them,
// over the scenes of the screen, the graph and every count of the sweep must be the ones the
// crossing test gives (debug builds check each crossing's kind, key and point against the grid
// crossing test as well); many crossings are queued.
TEST(SecondSweep, SideCrossingsFromTheStepsGiveTheSameGraphAndCounts) {
    const std::vector<TQuietCase> cases = SideTestScenes();
    int64_t queued = 0;
    for (const bool everyPixel : {true, false}) {
        SCOPED_TRACE(everyPixel ? "every pixel opened" : "quiet pixels among them");
        for (size_t i = 0; i < cases.size(); ++i) {
            SCOPED_TRACE(std::string(cases[i].Name) + " " + std::to_string(i));
            TMapBuilder::SetSideCrossingsFromTheSteps(false);
            const TQuietRun general = RunWithPixels(cases[i].Shapes, everyPixel);
            TMapBuilder::SetSideCrossingsFromTheSteps(true);
            const TQuietRun fast = RunWithPixels(cases[i].Shapes, everyPixel);
            ASSERT_EQ(fast.Graph, general.Graph);
            ASSERT_EQ(fast.SideCrossingsQueued, general.SideCrossingsQueued);
            ASSERT_EQ(fast.SideTestsScreened, general.SideTestsScreened);
            ASSERT_EQ(fast.QuietPixels, general.QuietPixels);
            ASSERT_EQ(fast.QuietTopExits, general.QuietTopExits);
            ASSERT_EQ(fast.QuietKeptPieces, general.QuietKeptPieces);
            ASSERT_EQ(fast.QuietRowKeys, general.QuietRowKeys);
            ASSERT_EQ(fast.ClosesTakenNow, general.ClosesTakenNow);
            ASSERT_EQ(fast.QuietRightExits, general.QuietRightExits);
            ASSERT_EQ(fast.QuietExitsKept, general.QuietExitsKept);
            ASSERT_EQ(fast.QuietExitsTakenNow, general.QuietExitsTakenNow);
            ASSERT_EQ(fast.CloseTestsLeftOut, general.CloseTestsLeftOut);
            queued += fast.SideCrossingsQueued;
        }
    }
    EXPECT_GT(queued, 1000);
}

// Shortcuts of an opened pixel's graph steps, each against its general path. The closing of an
// opened pixel with one key between its sides takes the steps of a quiet pixel's key leaving
// through the top (TActive2List::CloseAloneThroughTop), set down directly where the pixel's fan is
// the key's cut piece alone, and the general steps otherwise; the links of a pixel's fan take
// TGraph::LinkSides' steps inline. With every pixel opened and with quiet pixels among them, over
// the scenes of the side tests (keys through the corners, along the rows and the columns, ending
// and starting in pixels, pixels next to each other), the graph (the edge list's, the region set's
// and the hole lists' order among it) and every count of the sweep must be the general path's;
// many closings are set down directly, also among quiet pixels.
TEST(SecondSweep, OpenedPixelShortcutsGiveTheSameGraphAndCounts) {
    struct TSwitch {
        const char* Name;
        void (*Set)(bool);
    };
    const TSwitch switches[] = {{"lone key closes direct", &TMapBuilder::SetLoneKeyClosesDirect},
                                {"fan links inline", &TActive2List::SetLinksInline}};
    const std::vector<TQuietCase> cases = SideTestScenes();
    int64_t direct = 0;
    int64_t directAmongQuiet = 0;
    for (const TSwitch& sw : switches) {
        SCOPED_TRACE(sw.Name);
        const bool lone = sw.Set == &TMapBuilder::SetLoneKeyClosesDirect;
        for (const bool everyPixel : {true, false}) {
            SCOPED_TRACE(everyPixel ? "every pixel opened" : "quiet pixels among them");
            for (size_t i = 0; i < cases.size(); ++i) {
                SCOPED_TRACE(std::string(cases[i].Name) + " " + std::to_string(i));
                sw.Set(false);
                const TQuietRun general = RunWithPixels(cases[i].Shapes, everyPixel);
                sw.Set(true);
                const TQuietRun fast = RunWithPixels(cases[i].Shapes, everyPixel);
                if (lone)
                    ASSERT_EQ(general.PlainTopCloses, 0);
                else
                    ASSERT_EQ(fast.PlainTopCloses, general.PlainTopCloses);
                ASSERT_EQ(fast.Graph, general.Graph);
                ASSERT_EQ(fast.SideCrossingsQueued, general.SideCrossingsQueued);
                ASSERT_EQ(fast.SideTestsScreened, general.SideTestsScreened);
                ASSERT_EQ(fast.CloseTestsLeftOut, general.CloseTestsLeftOut);
                ASSERT_EQ(fast.QuietPixels, general.QuietPixels);
                ASSERT_EQ(fast.QuietTopExits, general.QuietTopExits);
                ASSERT_EQ(fast.QuietKeptPieces, general.QuietKeptPieces);
                ASSERT_EQ(fast.ClosesTakenNow, general.ClosesTakenNow);
                ASSERT_EQ(fast.QuietRightExits, general.QuietRightExits);
                ASSERT_EQ(fast.QuietExitsKept, general.QuietExitsKept);
                ASSERT_EQ(fast.QuietExitsTakenNow, general.QuietExitsTakenNow);
                if (!lone)
                    continue;
                direct += fast.PlainTopCloses;
                if (!everyPixel)
                    directAmongQuiet += fast.PlainTopCloses;
            }
        }
    }
    EXPECT_GT(direct, 1000);
    EXPECT_GT(directAmongQuiet, 100);
}

// A quiet exit made without its point and queued after all (another exit of the band was queued
// first) must be given its point before it is queued: with crossings ordered by their points
// alone, staircases side by side whose exits share a band, the left one's higher in its pixel and
// queued first, take their exits in the order of those points. Over them, the quiet scenes and
// random shapes, the exits made without their points give the graph and the exit counts of the
// exits made with them.
TEST(SecondSweep, QuietExitsQueuedLaterKeepTheOrderOfTheirPoints) {
    std::vector<TQuietCase> cases = QuietPixelScenes();
    const MSecondSweepTShape wall{
        11, false, {{{190, -70}, {188, 0}, {188, 40}, {210, 40}, {210, -70}}}, nullptr};
    for (const auto& [left, right] : {std::pair{3, 5}, std::pair{5, 3}, std::pair{2, 7},
                                      std::pair{4, 4}, std::pair{2, 3}, std::pair{7, 2}}) {
        MSecondSweepTContour a = {{-140, -50}, {-100, 0}};
        MSecondSweepTContour b = {{-40, -50}, {0, 0}};
        for (int32_t i = 1; i <= 12; ++i) {
            a.push_back({-100 + left * i, i});
            b.push_back({right * i, i});
        }
        a.insert(a.end(), {{-100 + left * 12 + 4, 50}, {-140, 50}});
        b.insert(b.end(), {{right * 12 + 4, 50}, {-40, 50}});
        cases.push_back({"staircases side by side",
                         {{11, false, {a}, nullptr}, {11, false, {b}, nullptr}, wall}});
    }
    AddRandomQuietScenes(cases, 20);
    int64_t queued = 0;
    TSnapEventQueue::SetCrossingsInIntegers(false);
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(std::string(cases[i].Name) + " " + std::to_string(i));
        TMapBuilder::SetQuietExitPointsDeferred(false);
        const TQuietRun general = RunWithPixels(cases[i].Shapes, false);
        TMapBuilder::SetQuietExitPointsDeferred(true);
        const TQuietRun deferred = RunWithPixels(cases[i].Shapes, false);
        EXPECT_EQ(deferred.Graph, general.Graph);
        EXPECT_EQ(deferred.QuietRightExits, general.QuietRightExits);
        EXPECT_EQ(deferred.QuietExitsTakenNow, general.QuietExitsTakenNow);
        // Only the exits taken at once go without their point.
        EXPECT_EQ(general.QuietExitsUnplaced, 0);
        EXPECT_EQ(deferred.QuietExitsUnplaced, deferred.QuietExitsTakenNow);
        queued += deferred.QuietRightExits - deferred.QuietExitsTakenNow;
    }
    TSnapEventQueue::SetCrossingsInIntegers(true);
    EXPECT_GT(queued, 20);
}

// A key that reaches a pixel along its own row, from a pixel opened earlier in that row and still
// open, and leaves it upward: its piece is kept uncut while both pixels are open, and the earlier
// pixel closes first, joining the piece before it to the kept one. The join reads and changes the
// piece's start only (TActive2List::CanAppend, TEdge::TakeOverStart, the start links), which the
// cut at the later pixel leaves as it is, and walks along the piece's rings meet the same sides
// (TGraph::FirstStretchShorter counts the one the kept piece stands for): the graph is the
// general one.
TEST(SecondSweep, KeyAlongItsRowIntoAKeptPixel) {
    // Far right, a long steep segment: the right neighbour the kept pixel needs.
    const MSecondSweepTShape wall{10, false, {{{20, -100}, {21, 300}, {30, 300}}}, nullptr};
    const std::vector<std::pair<const char*, MSecondSweepTContour>> cases = {
        {"from a chain's start", {{-40, 0}, {0, 0}, {-5, 100}, {-60, 80}}},
        {"from two pixels away", {{-2, 0}, {0, 0}, {-5, 100}, {-60, 80}}},
        {"from a vertex reached from below", {{-60, -50}, {-40, 0}, {0, 0}, {-5, 100}, {-90, 60}}},
        {"leaving steeply", {{-30, 7}, {4, 7}, {3, 200}, {-50, 100}}},
    };
    for (const auto& [name, contour] : cases) {
        SCOPED_TRACE(name);
        const std::vector<MSecondSweepTShape> shapes = {{11, false, {contour}, nullptr}, wall};
        const TQuietRun general = RunWithPixels(shapes, true);
        const TQuietRun fast = RunWithPixels(shapes, false);
        EXPECT_EQ(fast.Graph, general.Graph);
        // The kept piece along the row, not one reached from an earlier row.
        EXPECT_GE(fast.QuietRowKeys, 1);
        EXPECT_EQ(general.QuietRowKeys, 0);
    }
}

// The closing of a quiet pixel that is the next event is taken at once instead of queued and
// popped: the graph must be the one the popped closings give, in scenes with other events in the
// pixel's row and band, twin vertices in one row, shallow keys leaving through the right side,
// equal and overlapping rings, and random scenes at several scales.
TEST(SecondSweep, QuietClosingsTakenAtOnceGiveTheSameGraph) {
    int64_t takenNow = 0;
    int64_t quiet = 0;
    const auto compare = [&](const std::vector<MSecondSweepTShape>& shapes) {
        const TQuietRun general = RunWithPixels(shapes, false, true);
        const TQuietRun fast = RunWithPixels(shapes, false);
        EXPECT_EQ(general.ClosesTakenNow, 0);
        EXPECT_EQ(fast.QuietPixels, general.QuietPixels);
        EXPECT_EQ(fast.Graph, general.Graph);
        takenNow += fast.ClosesTakenNow;
        quiet += fast.QuietPixels;
        return !::testing::Test::HasFailure();
    };
    for (const TQuietCase& c : QuietPixelScenes()) {
        SCOPED_TRACE(c.Name);
        compare(c.Shapes);
    }
    for (int32_t range : {30, 600, 3000, 100000}) {
        for (uint32_t seed = 1; seed <= 60; ++seed) {
            SCOPED_TRACE(std::to_string(range) + " seed " + std::to_string(seed));
            std::mt19937 rng(seed);
            const std::vector<MSecondSweepTShape> shapes = RandomShapesWithSteepRing(rng, range);
            ASSERT_TRUE(compare(shapes));
        }
    }
    for (uint32_t seed = 1; seed <= 100; ++seed) {
        SCOPED_TRACE("coincidences seed " + std::to_string(seed));
        std::mt19937 rng(seed);
        std::vector<ADT::TIntPoint> used;
        std::vector<MSecondSweepTShape> shapes;
        for (int i = 0, objects = 1 + int(rng() % 3); i < objects; ++i) {
            std::vector<MSecondSweepTContour> contours = CoincidentContours(rng, 40, used);
            for (MSecondSweepTContour& contour : contours)
                for (ADT::TIntPoint& p : contour)
                    p = {p.x * 7, p.y * 9};
            shapes.push_back({rng() % 2 ? 10 : 11, rng() % 3 == 0, contours, nullptr});
        }
        ASSERT_TRUE(compare(shapes));
    }
    // Most quiet closings in these scenes have other events ahead of them; a good share not.
    EXPECT_GT(takenNow, 200);
    EXPECT_LT(takenNow, quiet);
}

namespace {

struct TPlainPointRun {
    std::string FirstGraph;
    std::string Graph;
    int32_t Vertices = 0;
    int64_t PlainPoints = 0;
    int64_t RunPoints = 0;
    int64_t PointsInPlace = 0;
    int64_t LoneTopsInPlace = 0;
    int64_t BatchedPoints = 0;
    int64_t ColumnsApart = 0;
    int64_t ChainEndsHandedOver = 0;
    int64_t CrossingsSwapped = 0;
    // The first graph's edge list changes, which the region measures read later to decide on
    // rebalancing its box tree.
    int32_t FirstEdgeMods = 0;
    // The predicate calls of the first phase, fast then exact by kind (all zero unless the build
    // counts them).
    std::vector<int64_t> FirstPhaseTests;
};

// `tagged`: every segment of the input carries a value (MSecondSweepTInput::AddTagged).
// `everyPoint`: every next point of a chain passed plainly is queued before the pop.
// `everyFromHead`: every segment joining a bundle is placed by a walk from the bundle's head.
// `eachUnlinkedFromHead`: every segment leaving a bundle is removed by a walk from its head.
TPlainPointRun RunWithEdgesClosed(const std::vector<MSecondSweepTShape>& shapes,
                                  const TMapOptions* options, bool everyEdge, bool tagged = false,
                                  bool everyPoint = false, bool everyFromHead = false,
                                  bool eachUnlinkedFromHead = false) {
    MSecondSweepTInput input;
    for (const MSecondSweepTShape& s : shapes) {
        if (tagged)
            input.AddTagged(s.Rule, s.Opaque, s.Contours, 100 * (int32_t(input.Shapes.size()) + 1));
        else
            input.Add(s.Rule, s.Opaque, s.Contours);
    }
    TMapBuilder builder(options, input.Stack->ChainData, input.Stack->ObjectData,
                        std::make_unique<TMultiFillPoolFactory>());
    builder.CloseEveryEdge = everyEdge;
    builder.QueueEveryPoint = everyPoint;
    builder.PlaceEveryFromHead = everyFromHead;
    builder.UnlinkEachFromHead = eachUnlinkedFromHead;
    const TPredicateCounts before = PredicateCounts();
    builder.RunFirstPhase();
    const TPredicateCounts& after = PredicateCounts();
    TPlainPointRun run;
    for (int k = 0; k < TPredicateCounts::kKindCount; ++k)
        run.FirstPhaseTests.push_back(after.Fast[k] - before.Fast[k]);
    for (int k = 0; k < TPredicateCounts::kKindCount; ++k)
        run.FirstPhaseTests.push_back(after.Exact[k] - before.Exact[k]);
    run.FirstEdgeMods = builder.Graph1->Edges->ModCount;
    run.FirstGraph = DescribeGraph(*builder.Graph1, input);
    run.Vertices = builder.VertexCount;
    builder.RunSecondPhase();
    run.Graph = DescribeGraph(*builder.Result, input);
    run.PlainPoints = builder.PlainPoints;
    run.RunPoints = builder.RunPoints;
    run.PointsInPlace = builder.PointsInPlace;
    run.LoneTopsInPlace = builder.LoneTopsInPlace;
    run.ColumnsApart = builder.ColumnsApart;
    run.BatchedPoints = builder.BatchedPoints;
    run.ChainEndsHandedOver = builder.ChainEndsHandedOver;
    run.CrossingsSwapped = builder.CrossingsSwapped;
    return run;
}

} // namespace

// Chain points where one boundary goes on along its chain and nothing else happens are passed
// without closing the edge: the graph of the first sweep and the result must be the very graphs
// that closing and continuing the edge give, with and without the small-region removal (which
// reads the edges the sweep closes) and with every bundle making an edge.
TEST(FirstSweep, PointsPassedPlainlyGiveTheSameGraph) {
    TMapOptions removal;
    removal.Distance = 3;
    TMapOptions everyBundle;
    everyBundle.Mode = 1;
    everyBundle.Distance = 2;
    const std::vector<std::pair<const char*, const TMapOptions*>> settings = {
        {"plain", nullptr}, {"small regions", &removal}, {"every bundle", &everyBundle}};
    const std::vector<std::pair<const char*, std::vector<MSecondSweepTShape>>> cases = {
        {"lone steep ring", {{11, false, {SteepRing(0, 0, 10)}, nullptr}}},
        // Long chains of many points crossed by others inside their segments and at their points.
        {"fans across chains",
         {{11, false, {{{0, 0}, {10, 1}, {20, 3}, {30, 6}, {40, 10}, {50, 15}, {0, 60}}}, nullptr},
          {10, false, {{{5, -5}, {6, 40}, {45, 41}, {44, -4}}}, nullptr},
          {10, true, {{{10, 1}, {20, 30}, {30, 6}, {25, 50}}}, nullptr}}},
        // Two equal rings: every point of one is a point of the other.
        {"coincident rings",
         {{11, false, {SteepRing(0, 0, 10)}, nullptr},
          {11, false, {SteepRing(0, 0, 10)}, nullptr}}},
        // Holes, a ring inside a hole, and a region too thin to keep when small ones go.
        {"nested rings and a sliver",
         {{10, false, {SteepRing(0, 0, 40), SteepRing(0, 0, 20), SteepRing(0, 0, 8)}, nullptr},
          {11, true, {{{-300, 0}, {-100, 1}, {100, 2}, {300, 3}, {100, 4}, {-100, 3}}}, nullptr}}},
        {"ring at huge coordinates",
         {{11, false, {SteepRing(1 << 27, -(1 << 27), 1000)}, nullptr}}},
    };
    int64_t plain = 0;
    for (const auto& [settingName, options] : settings) {
        SCOPED_TRACE(settingName);
        for (const auto& [name, shapes] : cases) {
            // Each scene also with values on its segments, which the edges carry.
            for (const bool tagged : {false, true}) {
                SCOPED_TRACE(std::string(name) + (tagged ? " with values" : ""));
                const TPlainPointRun general = RunWithEdgesClosed(shapes, options, true, tagged);
                const TPlainPointRun fast = RunWithEdgesClosed(shapes, options, false, tagged);
                EXPECT_EQ(general.PlainPoints, 0);
                EXPECT_EQ(fast.FirstGraph, general.FirstGraph);
                EXPECT_EQ(fast.Graph, general.Graph);
                EXPECT_EQ(fast.Vertices, general.Vertices);
                plain += fast.PlainPoints;
            }
        }
        int64_t plainInScenes = 0;
        for (int32_t range : {30, 600, 100000}) {
            for (uint32_t seed = 1; seed <= 50; ++seed) {
                SCOPED_TRACE(std::to_string(range) + " seed " + std::to_string(seed));
                std::mt19937 rng(seed);
                const std::vector<MSecondSweepTShape> shapes =
                    RandomShapesWithSteepRing(rng, range);
                const TPlainPointRun general = RunWithEdgesClosed(shapes, options, true);
                const TPlainPointRun fast = RunWithEdgesClosed(shapes, options, false);
                ASSERT_EQ(fast.FirstGraph, general.FirstGraph);
                ASSERT_EQ(fast.Graph, general.Graph);
                ASSERT_EQ(fast.Vertices, general.Vertices);
                plainInScenes += fast.PlainPoints;
            }
        }
        for (uint32_t seed = 1; seed <= 100; ++seed) {
            SCOPED_TRACE("coincidences seed " + std::to_string(seed));
            std::mt19937 rng(seed);
            std::vector<ADT::TIntPoint> used;
            std::vector<MSecondSweepTShape> shapes;
            for (int i = 0, objects = 1 + int(rng() % 3); i < objects; ++i)
                shapes.push_back({rng() % 2 ? 10 : 11, rng() % 3 == 0,
                                  CoincidentContours(rng, 40, used), nullptr});
            const TPlainPointRun general = RunWithEdgesClosed(shapes, options, true);
            const TPlainPointRun fast = RunWithEdgesClosed(shapes, options, false);
            ASSERT_EQ(fast.FirstGraph, general.FirstGraph);
            ASSERT_EQ(fast.Graph, general.Graph);
            plainInScenes += fast.PlainPoints;
        }
        EXPECT_GT(plainInScenes, 1000);
    }
    EXPECT_GT(plain, 30);
}

// Where many segments start at one point, those joining each bundle are sorted and merged in
// instead of each being placed by a walk from the bundle's head: the bundles' orders, and so the
// graphs (the leading chain gives an edge its values), must be those the walks give, for copies
// of one ring, copies running both ways, several contours of one path, copies of different
// shapes leaving one point in different directions, and copies of random scenes.
TEST(FirstSweep, SegmentsJoiningBundlesTogetherGiveTheSameGraph) {
    TMapOptions removal;
    removal.Distance = 3;
    TMapOptions everyBundle;
    everyBundle.Mode = 1;
    everyBundle.Distance = 2;
    const std::vector<std::pair<const char*, const TMapOptions*>> settings = {
        {"plain", nullptr}, {"small regions", &removal}, {"every bundle", &everyBundle}};
    const auto copies = [](int32_t n, const MSecondSweepTShape& shape) {
        return std::vector<MSecondSweepTShape>(size_t(n), shape);
    };
    const auto append = [](std::vector<MSecondSweepTShape> a,
                           const std::vector<MSecondSweepTShape>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const MSecondSweepTContour ring = SteepRing(0, 0, 10);
    const MSecondSweepTContour reversed(ring.rbegin(), ring.rend());
    // Leaves the ring's lowest point in other directions.
    const MSecondSweepTContour fan = {{0, -100}, {50, 40}, {-20, 60}};
    const std::vector<std::pair<const char*, std::vector<MSecondSweepTShape>>> cases = {
        {"copies of a ring", copies(40, {11, false, {ring}, nullptr})},
        {"copies both ways", append(copies(20, {10, false, {ring}, nullptr}),
                                    copies(20, {10, true, {reversed}, nullptr}))},
        {"contours of one path",
         copies(3, {10, false, std::vector<MSecondSweepTContour>(12, ring), nullptr})},
        {"copies of shapes sharing a point", append(append(copies(15, {11, false, {ring}, nullptr}),
                                                           copies(15, {10, true, {fan}, nullptr})),
                                                    copies(10, {11, false, {ring}, nullptr}))},
    };
    int64_t batched = 0;
    for (const auto& [settingName, options] : settings) {
        SCOPED_TRACE(settingName);
        for (const auto& [name, shapes] : cases) {
            for (const bool tagged : {false, true}) {
                SCOPED_TRACE(std::string(name) + (tagged ? " with values" : ""));
                const TPlainPointRun general =
                    RunWithEdgesClosed(shapes, options, false, tagged, false, true);
                const TPlainPointRun batch = RunWithEdgesClosed(shapes, options, false, tagged);
                EXPECT_EQ(general.BatchedPoints, 0);
                EXPECT_EQ(batch.FirstGraph, general.FirstGraph);
                EXPECT_EQ(batch.Graph, general.Graph);
                EXPECT_EQ(batch.Vertices, general.Vertices);
                batched += batch.BatchedPoints;
            }
        }
        for (uint32_t seed = 1; seed <= 30; ++seed) {
            SCOPED_TRACE("copies of random shapes, seed " + std::to_string(seed));
            std::mt19937 rng(seed);
            std::vector<MSecondSweepTShape> shapes;
            for (const GeoMapperTest::TShape& s : GeoMapperTest::RandomShapes(rng, 600, 600))
                shapes = append(shapes, copies(2 + int32_t(rng() % 12),
                                               {s.Rule, s.Opaque, s.Contours, nullptr}));
            const bool tagged = seed % 2 == 0;
            const TPlainPointRun general =
                RunWithEdgesClosed(shapes, options, false, tagged, false, true);
            const TPlainPointRun batch = RunWithEdgesClosed(shapes, options, false, tagged);
            ASSERT_EQ(batch.FirstGraph, general.FirstGraph);
            ASSERT_EQ(batch.Graph, general.Graph);
            batched += batch.BatchedPoints;
        }
    }
    EXPECT_GT(batched, 100);
}

// Segments leaving a bundle at a point, where their chains end, turn away from the others or
// stop while the others pass on, are unlinked in one pass instead of each by a walk from the
// bundle's head: the graphs must be those the walks give, for copies of shapes sharing a side
// and turning apart at its end, copies of a long side passing the end of shorter ones that stop
// or turn away there (each in both orders of the paths, so the leaving chains come first or last
// in their bundles), and copies of random scenes.
TEST(FirstSweep, SegmentsLeavingBundlesInOnePassGiveTheSameGraph) {
    TMapOptions removal;
    removal.Distance = 3;
    TMapOptions everyBundle;
    everyBundle.Mode = 1;
    everyBundle.Distance = 2;
    const std::vector<std::pair<const char*, const TMapOptions*>> settings = {
        {"plain", nullptr}, {"small regions", &removal}, {"every bundle", &everyBundle}};
    const auto twoKinds = [](int32_t n, const MSecondSweepTContour& a,
                             const MSecondSweepTContour& b) {
        std::vector<MSecondSweepTShape> shapes(size_t(n), {11, false, {a}, nullptr});
        shapes.insert(shapes.end(), size_t(n), {10, true, {b}, nullptr});
        return shapes;
    };
    const MSecondSweepTContour right = {{0, 0}, {0, 100}, {50, 200}, {100, 0}};
    const MSecondSweepTContour left = {{0, 0}, {0, 100}, {-50, 200}, {-100, 0}};
    const MSecondSweepTContour longSide = {{0, 0}, {0, 200}, {100, 100}};
    const MSecondSweepTContour shortSide = {{0, 0}, {0, 100}, {-100, 50}};
    const MSecondSweepTContour turningSide = {{0, 0}, {0, 100}, {-100, 200}, {-100, 0}};
    const MSecondSweepTContour leftReversed(left.rbegin(), left.rend());
    const std::vector<std::pair<const char*, std::vector<MSecondSweepTShape>>> cases = {
        {"turning apart", twoKinds(30, right, left)},
        {"turning apart, other order", twoKinds(30, left, right)},
        {"turning apart, one kind reversed", twoKinds(30, right, leftReversed)},
        {"passing the end of shorter sides", twoKinds(30, longSide, shortSide)},
        {"passing the end of shorter sides, other order", twoKinds(30, shortSide, longSide)},
        {"passing shorter sides turning away", twoKinds(30, longSide, turningSide)},
        {"passing shorter sides turning away, other order", twoKinds(30, turningSide, longSide)},
    };
    for (const auto& [settingName, options] : settings) {
        SCOPED_TRACE(settingName);
        for (const auto& [name, shapes] : cases) {
            for (const bool tagged : {false, true}) {
                SCOPED_TRACE(std::string(name) + (tagged ? " with values" : ""));
                const TPlainPointRun general =
                    RunWithEdgesClosed(shapes, options, false, tagged, false, false, true);
                const TPlainPointRun onePass = RunWithEdgesClosed(shapes, options, false, tagged);
                EXPECT_EQ(onePass.FirstGraph, general.FirstGraph);
                EXPECT_EQ(onePass.Graph, general.Graph);
                EXPECT_EQ(onePass.Vertices, general.Vertices);
            }
        }
        for (uint32_t seed = 1; seed <= 30; ++seed) {
            SCOPED_TRACE("copies of random shapes, seed " + std::to_string(seed));
            std::mt19937 rng(seed);
            std::vector<MSecondSweepTShape> shapes;
            for (const GeoMapperTest::TShape& s : GeoMapperTest::RandomShapes(rng, 600, 600))
                shapes.insert(shapes.end(), 1 + rng() % 4, {s.Rule, s.Opaque, s.Contours, nullptr});
            const bool tagged = seed % 2 == 0;
            const TPlainPointRun general =
                RunWithEdgesClosed(shapes, options, false, tagged, false, false, true);
            const TPlainPointRun onePass = RunWithEdgesClosed(shapes, options, false, tagged);
            ASSERT_EQ(onePass.FirstGraph, general.FirstGraph);
            ASSERT_EQ(onePass.Graph, general.Graph);
        }
    }
}

// Edges opened for bundles of many chains find their paths' windings through an index, and
// crossing a bundle walks for each object's place in a winding list on from the one before: the
// graphs, windings in their order included, must be those that finding every key and place from
// the start gives, for copies of a ring, copies running both ways, copies with values (which
// lead their bundles whatever their paths' order), several contours of one path, and copies of
// random scenes.
TEST(FirstSweep, IndexedWindingsGiveTheSameGraph) {
    struct TWalksFromTheStart {
        TWalksFromTheStart() { SetIndexedWindings(false); }
        ~TWalksFromTheStart() { SetIndexedWindings(true); }
    };
    const auto copies = [](int32_t n, const MSecondSweepTShape& shape) {
        return std::vector<MSecondSweepTShape>(size_t(n), shape);
    };
    const auto append = [](std::vector<MSecondSweepTShape> a,
                           const std::vector<MSecondSweepTShape>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const MSecondSweepTContour ring = SteepRing(0, 0, 10);
    const MSecondSweepTContour reversed(ring.rbegin(), ring.rend());
    std::vector<std::pair<std::string, std::vector<MSecondSweepTShape>>> cases = {
        {"copies of a ring", copies(40, {11, false, {ring}, nullptr})},
        {"copies both ways", append(copies(20, {10, false, {ring}, nullptr}),
                                    copies(20, {11, true, {reversed}, nullptr}))},
        {"contours of one path",
         copies(3, {10, false, std::vector<MSecondSweepTContour>(12, ring), nullptr})},
    };
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        std::mt19937 rng(seed);
        std::vector<MSecondSweepTShape> shapes;
        for (const GeoMapperTest::TShape& s : GeoMapperTest::RandomShapes(rng, 600, 600))
            shapes = append(
                shapes, copies(2 + int32_t(rng() % 24), {s.Rule, s.Opaque, s.Contours, nullptr}));
        cases.push_back({"copies of random shapes, seed " + std::to_string(seed), shapes});
    }
    // Every `tagEvery`th shape carries values (0: none does); the graphs of both phases.
    const auto run = [](const std::vector<MSecondSweepTShape>& shapes, size_t tagEvery) {
        MSecondSweepTInput input;
        for (size_t i = 0; i < shapes.size(); ++i) {
            const MSecondSweepTShape& s = shapes[i];
            if (tagEvery != 0 && i % tagEvery == 0)
                input.AddTagged(s.Rule, s.Opaque, s.Contours, 100 * (int32_t(i) + 1));
            else
                input.Add(s.Rule, s.Opaque, s.Contours);
        }
        TMapBuilder builder(nullptr, input.Stack->ChainData, input.Stack->ObjectData,
                            std::make_unique<TMultiFillPoolFactory>());
        builder.RunFirstPhase();
        std::string graphs = DescribeGraph(*builder.Graph1, input);
        builder.RunSecondPhase();
        return graphs + "\nresult\n" + DescribeGraph(*builder.Result, input);
    };
    for (const auto& [name, shapes] : cases) {
        for (const size_t tagEvery : {0, 1, 3}) {
            SCOPED_TRACE(name + (tagEvery == 0
                                     ? std::string(", no values")
                                     : ", values on one shape in " + std::to_string(tagEvery)));
            std::string fromStart;
            {
                const TWalksFromTheStart walks;
                fromStart = run(shapes, tagEvery);
            }
            ASSERT_EQ(run(shapes, tagEvery), fromStart);
        }
    }
}

namespace {

using MSecondSweepTSettings = std::vector<std::pair<const char*, const TMapOptions*>>;
using MSecondSweepTCases = std::vector<std::pair<const char*, std::vector<MSecondSweepTShape>>>;

// compare(shapes, options) with the options of each setting: on each named case, then on the
// random shapes with a steep ring of each range, seeds 1 to `seeds`, stopping at the first random
// scene that fails; `more(options)` runs last with each setting's options.
template <class TCompare, class TMore>
void MSecondSweepCompareOnScenes(const MSecondSweepTSettings& settings,
                                 const MSecondSweepTCases& cases,
                                 std::initializer_list<int32_t> ranges, uint32_t seeds,
                                 const TCompare& compare, const TMore& more) {
    for (const auto& [settingName, options] : settings) {
        SCOPED_TRACE(settingName);
        for (const auto& [name, shapes] : cases) {
            SCOPED_TRACE(name);
            compare(shapes, options);
        }
        for (int32_t range : ranges) {
            for (uint32_t seed = 1; seed <= seeds; ++seed) {
                SCOPED_TRACE(std::to_string(range) + " seed " + std::to_string(seed));
                std::mt19937 rng(seed);
                ASSERT_TRUE(compare(RandomShapesWithSteepRing(rng, range), options));
            }
        }
        ASSERT_NO_FATAL_FAILURE(more(options));
    }
}

} // namespace

// The next point of a chain passed plainly is taken straight from the chain when it comes before
// every queued event, and queued in the cell of the next point's first event when it comes
// strictly after that (in that event's record too where it is a chain point alone at its point,
// or through the general pop with SetLoneTopsInPlace(false)), and a point taken in that record
// is handed to the plain pass without the touched list (or through it with
// SetLoneTopsPassedDirect(false)), whose neighbour pairs are tested with the keys the pass holds
// (or read from the list again with SetPlainPairsByKnownKeys(false)), through the loop's copy of
// the pass for the setting (or one copy with SetPlainPassPerSetting(false)), which leaves the
// entry's open edge as it is (or writes its open state again with SetPlainEdgesLeftOpen(false)):
// the graphs must be those that queueing it before each pop gives, with crossings at and between
// chain points, equal and overlapping rings, lone asymmetric rings whose points come one after
// another, and the small-region removal.
TEST(FirstSweep, NextPointsTakenFromTheChainGiveTheSameGraph) {
    TMapOptions removal;
    removal.Distance = 3;
    // Every bundle makes an edge: entries between equal fills are passed plainly too.
    TMapOptions everyBundle;
    everyBundle.Mode = 1;
    everyBundle.Distance = 2;
    const std::vector<std::pair<const char*, const TMapOptions*>> settings = {
        {"plain", nullptr}, {"small regions", &removal}, {"every bundle", &everyBundle}};
    // A ring whose right side runs through many points while its left side has few.
    const MSecondSweepTContour lopsided = {{0, 0},   {9, 2},   {15, 5},  {19, 9},
                                           {22, 14}, {23, 20}, {22, 26}, {19, 31},
                                           {15, 35}, {9, 38},  {0, 40},  {-30, 20}};
    const std::vector<std::pair<const char*, std::vector<MSecondSweepTShape>>> cases = {
        {"lopsided ring", {{11, false, {lopsided}, nullptr}}},
        {"lopsided ring over a steep one",
         {{11, false, {lopsided}, nullptr}, {10, true, {SteepRing(3, 5, 10)}, nullptr}}},
        {"coincident lopsided rings",
         {{11, false, {lopsided}, nullptr}, {11, false, {lopsided}, nullptr}}},
        {"fans across chains",
         {{11, false, {{{0, 0}, {10, 1}, {20, 3}, {30, 6}, {40, 10}, {50, 15}, {0, 60}}}, nullptr},
          {10, false, {{{5, -5}, {6, 40}, {45, 41}, {44, -4}}}, nullptr},
          {10, true, {{{10, 1}, {20, 30}, {30, 6}, {25, 50}}}, nullptr}}},
    };
    int64_t run = 0;
    int64_t inPlace = 0;
    int64_t loneTops = 0;
    const auto compare = [&](const std::vector<MSecondSweepTShape>& shapes,
                             const TMapOptions* options) {
        const TPlainPointRun general = RunWithEdgesClosed(shapes, options, false, false, true);
        const TPlainPointRun fast = RunWithEdgesClosed(shapes, options, false);
        TSweepEventQueue::SetLoneTopsInPlace(false);
        const TPlainPointRun popped = RunWithEdgesClosed(shapes, options, false);
        TSweepEventQueue::SetLoneTopsInPlace(true);
        TMapBuilder::SetLoneTopsPassedDirect(false);
        const TPlainPointRun listed = RunWithEdgesClosed(shapes, options, false);
        TMapBuilder::SetLoneTopsPassedDirect(true);
        TMapBuilder::SetPlainPairsByKnownKeys(false);
        const TPlainPointRun relisted = RunWithEdgesClosed(shapes, options, false);
        TMapBuilder::SetPlainPairsByKnownKeys(true);
        TMapBuilder::SetPlainPassPerSetting(false);
        const TPlainPointRun oneCopy = RunWithEdgesClosed(shapes, options, false);
        TMapBuilder::SetPlainPassPerSetting(true);
        TMapBuilder::SetPlainEdgesLeftOpen(false);
        const TPlainPointRun rewritten = RunWithEdgesClosed(shapes, options, false);
        TMapBuilder::SetPlainEdgesLeftOpen(true);
        EXPECT_EQ(general.RunPoints + general.PointsInPlace, 0);
        EXPECT_EQ(popped.LoneTopsInPlace, 0);
        for (const TPlainPointRun* r : {&fast, &popped, &listed, &relisted, &oneCopy, &rewritten}) {
            SCOPED_TRACE(r == &fast        ? "lone tops in place"
                         : r == &listed    ? "lone tops through the touched list"
                         : r == &relisted  ? "plain pairs read from the list"
                         : r == &oneCopy   ? "one plain pass for both settings"
                         : r == &rewritten ? "edges rewritten by the plain pass"
                                           : "every held point popped");
            EXPECT_EQ(r->PlainPoints, general.PlainPoints);
            EXPECT_EQ(r->FirstGraph, general.FirstGraph);
            EXPECT_EQ(r->Graph, general.Graph);
            EXPECT_EQ(r->Vertices, general.Vertices);
        }
        EXPECT_EQ(popped.PointsInPlace, fast.PointsInPlace);
        EXPECT_EQ(listed.PointsInPlace, fast.PointsInPlace);
        EXPECT_EQ(listed.LoneTopsInPlace, fast.LoneTopsInPlace);
        EXPECT_EQ(listed.RunPoints, fast.RunPoints);
        EXPECT_EQ(relisted.ColumnsApart, fast.ColumnsApart);
        EXPECT_EQ(oneCopy.PointsInPlace, fast.PointsInPlace);
        EXPECT_EQ(rewritten.PointsInPlace, fast.PointsInPlace);
        run += fast.RunPoints;
        inPlace += fast.PointsInPlace;
        loneTops += fast.LoneTopsInPlace;
        return !::testing::Test::HasFailure();
    };
    const auto coincidences = [&](const TMapOptions* options) {
        for (uint32_t seed = 1; seed <= 100; ++seed) {
            SCOPED_TRACE("coincidences seed " + std::to_string(seed));
            std::mt19937 rng(seed);
            std::vector<ADT::TIntPoint> used;
            std::vector<MSecondSweepTShape> shapes;
            for (int i = 0, objects = 1 + int(rng() % 3); i < objects; ++i)
                shapes.push_back({rng() % 2 ? 10 : 11, rng() % 3 == 0,
                                  CoincidentContours(rng, 40, used), nullptr});
            ASSERT_TRUE(compare(shapes, options));
        }
    };
    ASSERT_NO_FATAL_FAILURE(
        MSecondSweepCompareOnScenes(settings, cases, {30, 600, 100000}, 50, compare, coincidences));
    EXPECT_GT(run, 20);
    EXPECT_GT(inPlace, 1000);
    // A good share of the points in place follow a lone chain point (in these scenes crossings
    // and coincident points lead many of the others).
    EXPECT_GT(loneTops, 200);
    EXPECT_LT(loneTops, inPlace);
}

// Meeting points of the first sweep taken without the general meeting steps: a chain point where
// the one entry touched ends with its chain and one chain starts hands the entry's record to the
// new segment (or not, with SetChainEndsHandedOver(false)), and an exact crossing of two
// neighbours inside their segments puts them into each other's nodes (or not, with
// SetCrossingsSwapped(false)). The graphs, the first graph's edge list changes and the predicate
// calls counted (in builds that count them) must be those the general steps give, with rings
// starting inside a side, between equal fills (no edge to close or open), on another ring's side,
// at another ring's corner and on a coincident ring, crossings of single sides, of coincident
// sides, of three sides at one point and at a corner, each switch off alone and both off, with
// the small-region removal and every bundle making an edge.
TEST(FirstSweep, MeetingsTakenDirectGiveTheSameGraph) {
    TMapOptions removal;
    removal.Distance = 3;
    TMapOptions everyBundle;
    everyBundle.Mode = 1;
    everyBundle.Distance = 2;
    const std::vector<std::pair<const char*, const TMapOptions*>> settings = {
        {"plain", nullptr}, {"small regions", &removal}, {"every bundle", &everyBundle}};
    // Rings whose first point lies inside a slanted side: their last chain ends there and their
    // first one starts.
    const MSecondSweepTContour midSide = {{25, 10}, {20, 20}, {0, 20}, {0, 0}, {20, 0}};
    const MSecondSweepTContour inner = {{15, 8}, {12, 14}, {5, 14}, {5, 4}, {12, 4}};
    const MSecondSweepTContour cross = {{-5, 3}, {30, 17}, {31, 25}, {-6, 12}};
    const std::vector<std::pair<const char*, std::vector<MSecondSweepTShape>>> cases = {
        {"ring starting inside a side", {{11, false, {midSide}, nullptr}}},
        {"ring inside a ring of the same fill", {{11, false, {midSide, inner}, nullptr}}},
        {"ring inside an opaque one",
         {{11, true, {midSide}, nullptr}, {10, false, {inner}, nullptr}}},
        {"start on another ring's side",
         {{11, false, {midSide}, nullptr}, {10, false, {{{25, 0}, {25, 30}, {40, 15}}}, nullptr}}},
        {"start at another ring's corner",
         {{11, false, {midSide}, nullptr}, {10, false, {{{25, 10}, {40, 0}, {40, 30}}}, nullptr}}},
        {"coincident rings starting inside a side",
         {{11, false, {midSide}, nullptr}, {10, false, {midSide}, nullptr}}},
        {"sides crossing sides", {{11, false, {midSide}, nullptr}, {10, false, {cross}, nullptr}}},
        {"crossings between equal fills",
         {{11, true, {midSide}, nullptr},
          {10, false, {cross}, nullptr},
          {10, false, {inner}, nullptr}}},
        {"coincident sides crossing",
         {{11, false, {midSide}, nullptr},
          {10, false, {cross}, nullptr},
          {11, false, {cross}, nullptr}}},
        {"three sides through one point",
         {{11, false, {{{0, 0}, {20, 20}, {0, 20}}}, nullptr},
          {10, false, {{{20, 0}, {0, 20}, {20, 20}}}, nullptr},
          {10, true, {{{10, -5}, {10, 30}, {30, 30}}}, nullptr}}},
        {"a crossing at a corner",
         {{11, false, {{{0, 0}, {20, 20}, {0, 20}}}, nullptr},
          {10, false, {{{20, 0}, {10, 10}, {20, 30}}}, nullptr}}},
    };
    struct Switch {
        const char* name;
        void (*set)(bool);
        int64_t TPlainPointRun::*taken;
    };
    const Switch switches[] = {
        {"chain ends handed over", &TMapBuilder::SetChainEndsHandedOver,
         &TPlainPointRun::ChainEndsHandedOver},
        {"crossings swapped", &TMapBuilder::SetCrossingsSwapped, &TPlainPointRun::CrossingsSwapped},
    };
    int64_t taken[2] = {0, 0};
    const auto compare = [&](const std::vector<MSecondSweepTShape>& shapes,
                             const TMapOptions* options) {
        const TPlainPointRun direct = RunWithEdgesClosed(shapes, options, false);
        for (const Switch& sw : switches)
            sw.set(false);
        const TPlainPointRun general = RunWithEdgesClosed(shapes, options, false);
        for (const Switch& sw : switches)
            sw.set(true);
        for (size_t k = 0; k < std::size(switches); ++k) {
            SCOPED_TRACE(switches[k].name);
            switches[k].set(false);
            const TPlainPointRun alone = RunWithEdgesClosed(shapes, options, false);
            switches[k].set(true);
            EXPECT_EQ(alone.*switches[k].taken, 0);
            EXPECT_EQ(general.*switches[k].taken, 0);
            for (const TPlainPointRun* r : {&direct, &alone}) {
                SCOPED_TRACE(r == &direct ? "both on" : "this one off");
                EXPECT_EQ(r->FirstGraph, general.FirstGraph);
                EXPECT_EQ(r->Graph, general.Graph);
                EXPECT_EQ(r->Vertices, general.Vertices);
                EXPECT_EQ(r->PlainPoints, general.PlainPoints);
                EXPECT_EQ(r->PointsInPlace, general.PointsInPlace);
                EXPECT_EQ(r->FirstEdgeMods, general.FirstEdgeMods);
                EXPECT_EQ(r->FirstPhaseTests, general.FirstPhaseTests);
            }
            taken[k] += direct.*switches[k].taken;
        }
        return !::testing::Test::HasFailure();
    };
    ASSERT_NO_FATAL_FAILURE(MSecondSweepCompareOnScenes(settings, cases, {12, 30, 600, 100000}, 40,
                                                        compare, [](const TMapOptions*) {}));
    EXPECT_GT(taken[0], 100);
    EXPECT_GT(taken[1], 100);
}

// Neighbours of the first sweep whose column ranges lie apart are told not to cross before their
// segments are made: the graphs must be those that CrossingPoint gives for every pair, with
// ranges that touch in one column (a vertex on its neighbour's side, upright sides in one column,
// a corner on a slanted side), crossings beside them and the small-region removal.
TEST(FirstSweep, NeighboursApartToldInlineGiveTheSameGraph) {
    TMapOptions removal;
    removal.Distance = 3;
    const std::vector<std::pair<const char*, const TMapOptions*>> settings = {
        {"plain", nullptr}, {"small regions", &removal}};
    const std::vector<std::pair<const char*, std::vector<MSecondSweepTShape>>> cases = {
        {"a corner on an upright side",
         {{11, false, {{{0, 0}, {20, 0}, {20, 20}, {0, 20}}}, nullptr},
          {10, false, {{{20, 10}, {30, 20}, {40, -5}}}, nullptr}}},
        {"upright sides in one column",
         {{11, false, {{{0, 0}, {20, 0}, {20, 30}, {0, 30}}}, nullptr},
          {10, false, {{{20, 5}, {35, 5}, {35, 25}, {20, 25}}}, nullptr},
          {10, true, {{{20, -5}, {20, 40}, {50, 40}, {50, -5}}}, nullptr}}},
        {"a corner on a slanted side",
         {{11, false, {{{0, 0}, {20, 40}, {-10, 40}}}, nullptr},
          {10, false, {{{10, 20}, {30, 10}, {30, 60}}}, nullptr}}},
        {"crossings beside touching columns",
         {{11, false, {{{0, 0}, {10, 50}, {20, 0}, {30, 50}, {40, 0}, {40, 60}, {0, 60}}}, nullptr},
          {10, true, {{{10, -10}, {30, 70}, {35, -10}}}, nullptr},
          {11, false, {{{20, 0}, {25, 30}, {40, 0}}}, nullptr}}},
    };
    const auto compare = [&](const std::vector<MSecondSweepTShape>& shapes,
                             const TMapOptions* options) {
        TMapBuilder::SetApartNeighboursInline(false);
        const TPlainPointRun general = RunWithEdgesClosed(shapes, options, false);
        TMapBuilder::SetApartNeighboursInline(true);
        const TPlainPointRun told = RunWithEdgesClosed(shapes, options, false);
        EXPECT_EQ(told.FirstGraph, general.FirstGraph);
        EXPECT_EQ(told.Graph, general.Graph);
        EXPECT_EQ(told.Vertices, general.Vertices);
        EXPECT_EQ(told.PlainPoints, general.PlainPoints);
        return !::testing::Test::HasFailure();
    };
    // Small ranges put many neighbours' ends in one column.
    MSecondSweepCompareOnScenes(settings, cases, {12, 30, 600}, 40, compare,
                                [](const TMapOptions*) {});
}

// Neighbours told apart by the column ranges their keys keep, before their chains' points are
// read: the graphs must be those the points give, with keys whose ranges touch or overlap in one
// column, upright and level keys, coincident and overlapping chains (bundles whose head changes),
// collinear runs, nearly parallel long sides one column apart, touching corners, keys advanced at
// plain points and at meetings, the coordinates' ends and the small-region removal. Debug builds
// check every key's kept range against its chain's points wherever the sweep reads it.
TEST(FirstSweep, NeighboursApartByKeptColumnsGiveTheSameGraph) {
    TMapOptions removal;
    removal.Distance = 3;
    const std::vector<std::pair<const char*, const TMapOptions*>> settings = {
        {"plain", nullptr}, {"small regions", &removal}};
    const int32_t big = 1 << 29;
    const std::vector<std::pair<const char*, std::vector<MSecondSweepTShape>>> cases = {
        {"upright and level keys in touching columns",
         {{11, false, {{{0, 0}, {20, 0}, {20, 30}, {0, 30}}}, nullptr},
          {10, false, {{{20, 5}, {35, 5}, {35, 25}, {20, 25}}}, nullptr},
          {10, true, {{{21, -5}, {21, 40}, {50, 40}, {50, -5}}}, nullptr}}},
        {"coincident and overlapping chains",
         {{11, false, {{{0, 0}, {30, 10}, {40, 50}, {-10, 40}}}, nullptr},
          {11, false, {{{0, 0}, {30, 10}, {40, 50}, {-10, 40}}}, nullptr},
          {10, true, {{{15, 5}, {30, 10}, {35, 30}, {60, 0}}}, nullptr}}},
        {"collinear runs",
         {{11, false, {{{0, 0}, {10, 10}, {20, 20}, {30, 30}, {0, 30}}}, nullptr},
          {10, false, {{{5, 5}, {15, 15}, {25, 25}, {40, 5}}}, nullptr}}},
        {"nearly parallel long sides one column apart",
         {{11, false, {{{0, 0}, {1000, 999}, {0, 1000}}}, nullptr},
          {10, true, {{{1, 0}, {1001, 1000}, {1001, 0}}}, nullptr},
          {11, false, {{{2, 0}, {1002, 1001}, {1100, -5}}}, nullptr}}},
        {"corners touching across",
         {{11, false, {{{0, 0}, {10, 10}, {0, 20}, {-10, 10}}}, nullptr},
          {10, false, {{{10, 10}, {20, 0}, {30, 10}, {20, 20}}}, nullptr},
          {10, true, {{{10, 10}, {10, 30}, {11, 30}, {11, 10}}}, nullptr}}},
        {"the coordinates' ends",
         {{11, false, {{{-big, -big}, {big, -big + 1}, {big, big}, {-big, big - 1}}}, nullptr},
          {10, true, {{{-big + 1, 0}, {0, -big + 1}, {big - 1, 0}, {0, big - 1}}}, nullptr},
          {10, false, {{{0, 0}, {1, -big}, {2, 0}, {1, big}}}, nullptr}}},
    };
    int64_t apart = 0;
    const auto compare = [&](const std::vector<MSecondSweepTShape>& shapes,
                             const TMapOptions* options) {
        TMapBuilder::SetApartByKeptColumns(false);
        const TPlainPointRun general = RunWithEdgesClosed(shapes, options, false);
        TMapBuilder::SetApartByKeptColumns(true);
        // With the inline apart test off, every pair goes through CrossingPoint, also with the
        // kept columns on: the path the inline test is checked against stays the general one.
        TMapBuilder::SetApartNeighboursInline(false);
        const TPlainPointRun noInline = RunWithEdgesClosed(shapes, options, false);
        TMapBuilder::SetApartNeighboursInline(true);
        const TPlainPointRun kept = RunWithEdgesClosed(shapes, options, false);
        EXPECT_EQ(general.ColumnsApart, 0);
        EXPECT_EQ(noInline.ColumnsApart, 0);
        EXPECT_EQ(noInline.Graph, general.Graph);
        EXPECT_EQ(kept.FirstGraph, general.FirstGraph);
        EXPECT_EQ(kept.Graph, general.Graph);
        EXPECT_EQ(kept.Vertices, general.Vertices);
        EXPECT_EQ(kept.PlainPoints, general.PlainPoints);
        apart += kept.ColumnsApart;
        return !::testing::Test::HasFailure();
    };
    MSecondSweepCompareOnScenes(settings, cases, {12, 30, 600, 100000}, 40, compare,
                                [](const TMapOptions*) {});
    EXPECT_GT(apart, 1000);
}

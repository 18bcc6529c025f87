// A whole union through the map (computation and envelope output) against Clipper's union of the
// same flattened circles under the non-zero rule.

#include "graphics/geometry/ADTContourEngine.h"
#include "graphics/planarmap/GMBoundaryOutput.h"
#include "graphics/planarmap/GMElementAttribute.h"
#include "graphics/planarmap/GMInputObjects.h"
#include "graphics/planarmap/GMInputPath.h"
#include "graphics/planarmap/GMMap.h"
#include "graphics/planarmap/GMRegionSelector.h"

#include <benchmark/benchmark.h>
#include <polyclipping/clipper.hpp>

#include <cmath>
#include <random>
#include <vector>

namespace {

using TContour = std::vector<ADT::TIntPoint>;

// Circles of 32 points, spread so that each overlaps a handful of others.
std::vector<TContour> Circles(int64_t n) {
    // The fixed seed gives MapUnion and ClipperUnion the same circles for the same n.
    std::mt19937 rng(7);
    // The side follows the square root of n, so each circle has 1600 square units on average and
    // the overlap does not change with the size. For n = 10000 the side is 4000.
    const double side = 40.0 * std::sqrt(double(n));
    std::uniform_real_distribution<double> at(0.0, side);
    std::uniform_real_distribution<double> radius(10.0, 40.0);
    const double pi = std::acos(-1.0);
    std::vector<TContour> out(static_cast<size_t>(n));
    for (TContour& c : out) {
        // Separate declarators are evaluated from left to right, which fixes the order of the
        // random draws as x, y, radius.
        const double cx = at(rng), cy = at(rng), r = radius(rng);
        for (int k = 0; k < 32; ++k) {
            const double a = 2 * pi * k / 32;
            c.push_back({int32_t(std::lround(cx + r * std::cos(a))),
                         int32_t(std::lround(cy + r * std::sin(a)))});
        }
    }
    return out;
}

// Keeps the contours as Clipper keeps its solution: one point list per contour.
class TRecordingEngine : public ADT::TIntPointVectorContourEngine {
public:
    using ADT::TIntPointVectorContourEngine::LineTo;
    using ADT::TIntPointVectorContourEngine::MoveTo;

    std::vector<TContour> Contours;

    void SetSegmentTag(int32_t, bool) override {}
    // Closing adds no point, so a list holds just what MoveTo and LineTo delivered.
    void CloseContour() override {}
    // Each MoveTo starts a new list and LineTo extends the last one, so a contour has to begin
    // with MoveTo; back() on an empty vector would be undefined.
    void MoveTo(const ADT::TIntPoint& p) override { Contours.push_back({p}); }
    void LineTo(const ADT::TIntPoint& p) override { Contours.back().push_back(p); }
};

// Sums the cross products of consecutive points. The edge from the last point to the first is not
// added, so a contour counts in full only if it ends on its first point: (0,0), (2,0), (2,2),
// (0,2), (0,0) gives 0 + 4 + 4 + 0 = 8, twice the area of 4. Contours running the other way
// subtract, as holes should.
double TwiceArea(const std::vector<TContour>& contours) {
    double a = 0;
    for (const TContour& c : contours)
        for (size_t i = 0; i + 1 < c.size(); ++i)
            a += double(c[i].x) * c[i + 1].y - double(c[i + 1].x) * c[i].y;
    return a;
}

// The clock runs through the whole iteration, from feeding the circles to releasing the map.
// ClipperUnion likewise times the conversion of its input, so both figures cover the full way from
// points to contours.
void MapUnion(benchmark::State& state) {
    const std::vector<TContour> circles = Circles(state.range(0));
    GeoMapper::TTransparentElementAttribute attribute;
    size_t contours = 0;
    double area = 0;
    for (auto _ : state) {
        GeoMapper::Input::TStack stack;
        GeoMapper::Input::TPath* path = stack.NewPath();
        path->FillRule = 11;
        for (const TContour& c : circles) {
            path->MoveTo(c[0]);
            for (size_t i = 1; i < c.size(); ++i)
                path->LineTo(c[i]);
        }
        stack.RootGroup()->AddElement(path, &attribute);
        GeoMapper::TMap map;
        GeoMapper::ComputeMap(map, stack, nullptr);
        GeoMapper::TNonEmptyFillSelector selector;
        TRecordingEngine engine;
        // The view holds the addresses of the map and the selector, so both must live until the
        // output is finished. That is why the map is released only at the end of the iteration.
        GeoMapper::OutputEnvelopes(GeoMapper::TSelectionView{&map, &selector}, engine, false);
        contours = engine.Contours.size();
        area = TwiceArea(engine.Contours) / 2;
        benchmark::DoNotOptimize(engine.Contours.data());
        GeoMapper::ReleaseMap(map);
    }
    state.counters["contours"] = double(contours);
    state.counters["area"] = area;
    // The fit uses the number of input segments, not of circles: 3200 circles count as 102400.
    state.SetComplexityN(state.range(0) * 32);
}

void ClipperUnion(benchmark::State& state) {
    const std::vector<TContour> circles = Circles(state.range(0));
    size_t contours = 0;
    double area = 0;
    for (auto _ : state) {
        ClipperLib::Paths paths;
        paths.reserve(circles.size());
        for (const TContour& c : circles) {
            ClipperLib::Path p;
            p.reserve(c.size());
            for (const ADT::TIntPoint& q : c)
                p.push_back(ClipperLib::IntPoint(q.x, q.y));
            paths.push_back(std::move(p));
        }
        ClipperLib::Clipper clipper;
        // The last argument declares the paths closed, so the first point need not be repeated.
        clipper.AddPaths(paths, ClipperLib::ptSubject, true);
        ClipperLib::Paths solution;
        // Only subject paths were added, so the first of the two fill rules, the one for subjects,
        // decides the result.
        clipper.Execute(ClipperLib::ctUnion, solution, ClipperLib::pftNonZero,
                        ClipperLib::pftNonZero);
        contours = solution.size();
        // Clipper's area is signed and its holes run against the outlines, so the sum is the net
        // area. It can be compared with the area counter of MapUnion to check that both computed
        // the same union.
        area = 0;
        for (const ClipperLib::Path& p : solution)
            area += ClipperLib::Area(p);
        benchmark::DoNotOptimize(solution.data());
    }
    state.counters["contours"] = double(contours);
    state.counters["area"] = area;
    state.SetComplexityN(state.range(0) * 32);
}

// The single large size is registered apart from the growth series, so it takes no part in the
// fitted order.
BENCHMARK(MapUnion)->Arg(10000)->Unit(benchmark::kMillisecond);
// The growth from about 10^2 to 10^5 segments (32 per circle), with the fitted order.
BENCHMARK(MapUnion)
    ->Name("MapUnionGrowth")
    ->Arg(4)
    ->Arg(32)
    ->Arg(320)
    ->Arg(3200)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);
// The same four sizes as MapUnionGrowth, so the two fitted orders rest on the same inputs.
BENCHMARK(ClipperUnion)
    ->Name("ClipperUnionGrowth")
    ->Arg(4)
    ->Arg(32)
    ->Arg(320)
    ->Arg(3200)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(ClipperUnion)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

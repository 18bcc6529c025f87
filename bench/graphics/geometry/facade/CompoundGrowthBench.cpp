// How the exact set operations grow with their input: two near-circles of n / 2 straight sides
// each, whose radii wander by about a side's length, the second turned by a fraction of a side, so
// that each side crosses one or two of the other polygon's (about n crossings in all), from 10^2 to
// 10^5 sides: their union and intersection, the first one's round-joined offset by a side's
// length (each corner's arc overlapping its neighbours'), and their union shrunk by a side's length
// (the union made beforehand); Clipper's union, intersection and offset of the same polygons
// (scaled by 2^20) beside them. The complexity fit is printed as BigO. Then the union of n copies
// of one ring of 64 sides, from 800 to 6,400 copies: every chain coincides with n - 1 others, which
// the sweep bundles; Clipper's union of the same copies beside it, up to 1,600 copies. Then the
// union of n copies each of two quadrilaterals sharing a side and turning apart at its end, from
// 1,000 to 8,000 copies of each: bundles of 2n chains part into two of n; Clipper's beside it.
// Then the union of n copies each of the ring and of the ring with its corners moved by up to a
// unit, from 100 to 3,200 copies of each: each ring's chains bundle, and where the two bundles
// snap onto the same pixels their pieces merge, the windings of n paths joining those of n others;
// Clipper's beside it, up to 100 copies.
#include "graphics/geometry/YAGLSubpathBuilder.h"
#include "graphics/geometry/facade/YAGLCompoundOperations.h"

#include <benchmark/benchmark.h>
#include <polyclipping/clipper.hpp>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace {

using ADT::TDoublePoint;

// Compound units (thousandths): a radius of 1000 user units.
constexpr double kCompoundGrowthRadius = 1.0e6;

std::vector<TDoublePoint> CompoundGrowthStar(int64_t sides, double turn, uint32_t seed) {
    std::mt19937 random(seed);
    const double side = 2 * M_PI * kCompoundGrowthRadius / double(sides);
    std::uniform_real_distribution<double> radius(kCompoundGrowthRadius - side,
                                                  kCompoundGrowthRadius + side);
    std::vector<TDoublePoint> points;
    points.reserve(size_t(sides));
    for (int64_t i = 0; i < sides; ++i) {
        const double a = (double(i) + turn) * 2 * M_PI / double(sides);
        const double r = radius(random);
        points.push_back({std::round(r * std::cos(a)), std::round(r * std::sin(a))});
    }
    return points;
}

struct CompoundGrowthOperands {
    std::vector<TDoublePoint> a, b;
};

CompoundGrowthOperands CompoundGrowthMake(int64_t n) {
    return {CompoundGrowthStar(n / 2, 0, 7), CompoundGrowthStar(n - n / 2, 0.37, 11)};
}

YAGL::CompoundPtr CompoundGrowthCompound(const std::vector<TDoublePoint>& ring) {
    auto compound = std::make_shared<YAGL::Compound>();
    YAGL::SubpathBuilder builder;
    builder.MoveTo({ring[0].x, ring[0].y});
    for (size_t i = 1; i < ring.size(); ++i)
        builder.LineTo({ring[i].x, ring[i].y});
    compound->subpaths.push_back(builder.Close());
    return compound;
}

enum CompoundGrowthOp { kGrowthUnite, kGrowthIntersect, kGrowthOffset, kGrowthShrink };

// The offset distance: one side of the first polygon.
double CompoundGrowthDistance(int64_t n) {
    return 2 * M_PI * kCompoundGrowthRadius / double(n / 2);
}

void CompoundGrowthOurs(benchmark::State& state, CompoundGrowthOp op) {
    const int64_t n = state.range(0);
    const CompoundGrowthOperands operands = CompoundGrowthMake(n);
    const YAGL::CompoundPtr a = CompoundGrowthCompound(operands.a);
    const YAGL::CompoundPtr b = CompoundGrowthCompound(operands.b);
    const double distance = CompoundGrowthDistance(n);
    const YAGL::CompoundPtr united = op == kGrowthShrink ? YAGL::UniteCompounds({a, b}) : nullptr;
    for (auto _ : state) {
        YAGL::CompoundPtr result;
        if (op == kGrowthUnite)
            result = YAGL::UniteCompounds({a, b});
        else if (op == kGrowthIntersect)
            result = YAGL::IntersectCompounds({a, b});
        else if (op == kGrowthOffset)
            result = YAGL::OffsetCompound(a, distance, 0, 10);
        else
            result = YAGL::OffsetCompound(united, -distance, 0, 10);
        benchmark::DoNotOptimize(result);
    }
    state.SetComplexityN(n);
}

ClipperLib::Paths CompoundGrowthClipperPaths(const std::vector<TDoublePoint>& ring) {
    const double scale = 1 << 20;
    ClipperLib::Path path;
    for (const TDoublePoint& q : ring)
        path.push_back(ClipperLib::IntPoint(ClipperLib::cInt(std::llround(q.x / 1000 * scale)),
                                            ClipperLib::cInt(std::llround(q.y / 1000 * scale))));
    return {path};
}

void CompoundGrowthClipper(benchmark::State& state, CompoundGrowthOp op) {
    const int64_t n = state.range(0);
    const CompoundGrowthOperands operands = CompoundGrowthMake(n);
    const ClipperLib::Paths a = CompoundGrowthClipperPaths(operands.a);
    const ClipperLib::Paths b = CompoundGrowthClipperPaths(operands.b);
    const double scale = double(1 << 20) / 1000;
    const double distance = CompoundGrowthDistance(n) * scale;
    ClipperLib::Paths united;
    if (op == kGrowthShrink) {
        ClipperLib::Clipper clipper;
        clipper.AddPaths(a, ClipperLib::ptSubject, true);
        clipper.AddPaths(b, ClipperLib::ptClip, true);
        clipper.Execute(ClipperLib::ctUnion, united, ClipperLib::pftEvenOdd,
                        ClipperLib::pftEvenOdd);
    }
    for (auto _ : state) {
        ClipperLib::Paths out;
        if (op == kGrowthOffset || op == kGrowthShrink) {
            // Arcs to a tenth of the distance, about the pieces per corner the offset engine uses.
            ClipperLib::ClipperOffset offset(2, distance / 10);
            offset.AddPaths(op == kGrowthOffset ? a : united, ClipperLib::jtRound,
                            ClipperLib::etClosedPolygon);
            offset.Execute(out, op == kGrowthOffset ? distance : -distance);
        } else {
            ClipperLib::Clipper clipper;
            clipper.AddPaths(a, ClipperLib::ptSubject, true);
            clipper.AddPaths(b, ClipperLib::ptClip, true);
            clipper.Execute(op == kGrowthUnite ? ClipperLib::ctUnion : ClipperLib::ctIntersection,
                            out, ClipperLib::pftEvenOdd, ClipperLib::pftEvenOdd);
        }
        benchmark::DoNotOptimize(out);
    }
    state.SetComplexityN(n);
}

// One ring of 64 sides, the first polygon's of the growth cases.
std::vector<TDoublePoint> CompoundGrowthCopyRing() {
    return CompoundGrowthStar(64, 0, 7);
}

void CompoundGrowthCopiesOurs(benchmark::State& state) {
    const YAGL::CompoundPtr ring = CompoundGrowthCompound(CompoundGrowthCopyRing());
    const std::vector<YAGL::CompoundPtr> copies(size_t(state.range(0)), ring);
    for (auto _ : state) {
        YAGL::CompoundPtr result = YAGL::UniteCompounds(copies);
        benchmark::DoNotOptimize(result);
    }
    state.SetComplexityN(state.range(0));
}

void CompoundGrowthCopiesClipper(benchmark::State& state) {
    const ClipperLib::Paths ring = CompoundGrowthClipperPaths(CompoundGrowthCopyRing());
    const ClipperLib::Paths copies(size_t(state.range(0)), ring.front());
    for (auto _ : state) {
        ClipperLib::Clipper clipper;
        clipper.AddPaths(copies, ClipperLib::ptSubject, true);
        ClipperLib::Paths out;
        clipper.Execute(ClipperLib::ctUnion, out, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
        benchmark::DoNotOptimize(out);
    }
    state.SetComplexityN(state.range(0));
}

// Two quadrilaterals sharing the side from (0, 0) up to (0, r), one turning right at its top and
// one left, n copies of the first before n of the second.
std::vector<std::vector<TDoublePoint>> CompoundGrowthPartingPair() {
    const double r = kCompoundGrowthRadius;
    return {{{0, 0}, {0, r}, {r / 2, 2 * r}, {r, 0}}, {{0, 0}, {0, r}, {-r / 2, 2 * r}, {-r, 0}}};
}

void CompoundGrowthPartingOurs(benchmark::State& state) {
    std::vector<YAGL::CompoundPtr> copies;
    for (const std::vector<TDoublePoint>& ring : CompoundGrowthPartingPair())
        copies.insert(copies.end(), size_t(state.range(0)), CompoundGrowthCompound(ring));
    for (auto _ : state) {
        YAGL::CompoundPtr result = YAGL::UniteCompounds(copies);
        benchmark::DoNotOptimize(result);
    }
    state.SetComplexityN(state.range(0));
}

void CompoundGrowthPartingClipper(benchmark::State& state) {
    ClipperLib::Paths copies;
    for (const std::vector<TDoublePoint>& ring : CompoundGrowthPartingPair())
        copies.insert(copies.end(), size_t(state.range(0)),
                      CompoundGrowthClipperPaths(ring).front());
    for (auto _ : state) {
        ClipperLib::Clipper clipper;
        clipper.AddPaths(copies, ClipperLib::ptSubject, true);
        ClipperLib::Paths out;
        clipper.Execute(ClipperLib::ctUnion, out, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
        benchmark::DoNotOptimize(out);
    }
    state.SetComplexityN(state.range(0));
}

// The copy ring and the same ring with each corner moved by up to a unit along each axis.
std::vector<std::vector<TDoublePoint>> CompoundGrowthNudgedPair() {
    std::vector<TDoublePoint> ring = CompoundGrowthCopyRing();
    std::vector<TDoublePoint> nudged = ring;
    std::mt19937 random(5);
    for (TDoublePoint& p : nudged) {
        p.x += double(int(random() % 3) - 1);
        p.y += double(int(random() % 3) - 1);
    }
    return {ring, nudged};
}

void CompoundGrowthNudgedOurs(benchmark::State& state) {
    std::vector<YAGL::CompoundPtr> copies;
    for (const std::vector<TDoublePoint>& ring : CompoundGrowthNudgedPair())
        copies.insert(copies.end(), size_t(state.range(0)), CompoundGrowthCompound(ring));
    for (auto _ : state) {
        YAGL::CompoundPtr result = YAGL::UniteCompounds(copies);
        benchmark::DoNotOptimize(result);
    }
    state.SetComplexityN(state.range(0));
}

void CompoundGrowthNudgedClipper(benchmark::State& state) {
    ClipperLib::Paths copies;
    for (const std::vector<TDoublePoint>& ring : CompoundGrowthNudgedPair())
        copies.insert(copies.end(), size_t(state.range(0)),
                      CompoundGrowthClipperPaths(ring).front());
    for (auto _ : state) {
        ClipperLib::Clipper clipper;
        clipper.AddPaths(copies, ClipperLib::ptSubject, true);
        ClipperLib::Paths out;
        clipper.Execute(ClipperLib::ctUnion, out, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
        benchmark::DoNotOptimize(out);
    }
    state.SetComplexityN(state.range(0));
}

} // namespace

#define COMPOUND_GROWTH(function, name, op)                                                        \
    BENCHMARK_CAPTURE(function, name, op)                                                          \
        ->RangeMultiplier(10)                                                                      \
        ->Range(100, 100000)                                                                       \
        ->Complexity(benchmark::oNLogN)                                                            \
        ->Unit(benchmark::kMillisecond)

COMPOUND_GROWTH(CompoundGrowthOurs, Unite, kGrowthUnite);
COMPOUND_GROWTH(CompoundGrowthClipper, Unite, kGrowthUnite);
COMPOUND_GROWTH(CompoundGrowthOurs, Intersect, kGrowthIntersect);
COMPOUND_GROWTH(CompoundGrowthClipper, Intersect, kGrowthIntersect);
COMPOUND_GROWTH(CompoundGrowthOurs, Offset, kGrowthOffset);
COMPOUND_GROWTH(CompoundGrowthClipper, Offset, kGrowthOffset);
COMPOUND_GROWTH(CompoundGrowthOurs, ShrinkUnion, kGrowthShrink);
COMPOUND_GROWTH(CompoundGrowthClipper, ShrinkUnion, kGrowthShrink);
BENCHMARK(CompoundGrowthCopiesOurs)
    ->Arg(800)
    ->Arg(1600)
    ->Arg(3200)
    ->Arg(6400)
    ->Complexity(benchmark::oNLogN)
    ->Unit(benchmark::kMillisecond);
// Clipper's union of the copies grows with their square (25 s for 6,400): up to 1,600 copies.
BENCHMARK(CompoundGrowthCopiesClipper)->Arg(800)->Arg(1600)->Unit(benchmark::kMillisecond);
BENCHMARK(CompoundGrowthPartingOurs)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4000)
    ->Arg(8000)
    ->Complexity(benchmark::oNLogN)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(CompoundGrowthPartingClipper)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(CompoundGrowthNudgedOurs)
    ->Arg(100)
    ->Arg(400)
    ->Arg(800)
    ->Arg(1600)
    ->Arg(3200)
    ->Complexity(benchmark::oNLogN)
    ->Unit(benchmark::kMillisecond);
// Clipper's union of the nudged copies grows faster than their cube (1.3 s for 100 of each, 390 s
// for 400): up to 100 copies.
BENCHMARK(CompoundGrowthNudgedClipper)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);

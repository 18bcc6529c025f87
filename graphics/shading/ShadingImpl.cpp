#include "graphics/shading/ShadingImpl.h"

#include "graphics/functions/Exception.h"
#include "graphics/functions/Function.h"
#include "graphics/functions/FunctionType0.h"
#include "graphics/functions/FunctionType2.h"
#include "graphics/functions/FunctionType3.h"
#include "graphics/raster/PixelRect.h"
#include "graphics/raster/Ress.h"
#include "graphics/shading/PatchMesh.h"
#include "graphics/shading/ShadingCoverage.h"
#include "graphics/shading/ShadingType1Resolver.h"
#include "graphics/shading/ShadingType2Resolver.h"
#include "graphics/shading/ShadingType3Resolver.h"
#include "graphics/shading/TriangleMeshShadingResolver.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace GraphicsTools {

namespace {

std::atomic<int64_t> sMeshBuildsInAll{0};
std::atomic<int64_t> sMeshPointsBuiltInAll{0};

int64_t ShadingFloorDiv(int64_t x, int64_t s) {
    const int64_t q = x / s;
    return (x % s != 0 && x < 0) ? q - 1 : q;
}

// The few components of one colour: a call to memmove for three floats costs more than the copy.
inline void CopyShadingComponents(const float* from, float* to, size_t k) {
    switch (k) {
    case 4:
        to[3] = from[3];
        [[fallthrough]];
    case 3:
        to[2] = from[2];
        [[fallthrough]];
    case 2:
        to[1] = from[1];
        [[fallthrough]];
    case 1:
        to[0] = from[0];
        [[fallthrough]];
    case 0:
        return;
    default:
        std::copy(from, from + k, to);
    }
}

int64_t ShadingFloorMod(int64_t x, int64_t s) {
    return x - ShadingFloorDiv(x, s) * s;
}

// Whether the type 2 function is linear over a table that moves one way and whose every step
// adds up exactly (entry + (next - entry) == next): then interpolation within a step never
// passes the next entry, and every output, a product and a sum of the interpolated value with
// constants, each rounded, moves one way with the input.
bool MonotoneLinearTable(FunctionType2& function) {
    if (!function.IsLinear() || function.table.size() != size_t(FunctionType2::kTableSize))
        return false;
    const std::vector<double>& table = function.table;
    bool rising = true;
    bool falling = true;
    for (size_t i = 0; i + 1 < table.size(); ++i) {
        const double a = table[i];
        const double b = table[i + 1];
        if (!(a + (b - a) == b))
            return false;
        rising = rising && a <= b;
        falling = falling && a >= b;
    }
    return rising || falling;
}

// A float between the finite p and the guess that matches p under t, as far as a check shows: a
// thousandth of the way back from the guess, else a sixty-fourth, else half way, else p itself.
// (A fixed number of floats back would not do: near the ends the difference to p rounds to the
// same value for many floats.)
float MatchingValueTowards(float p, float t, float guess) {
    if (!std::isfinite(guess) || guess == p)
        return p;
    for (const float back : {1.0f / 1024, 1.0f / 64, 0.5f}) {
        const float q = guess + (p - guess) * back;
        if (ShadingImpl::ComponentsMatch(p, q, t))
            return q;
    }
    return p;
}

// Whether the cell of K values c, each clamped (clamped(j, value)), lies inside the intervals
// from lowest to highest, or else matches the run's colour under t component by component.
template <size_t K, typename Clamp>
inline bool InsideOrMatching(const float* c, const Clamp& clamped, const float* lowest,
                             const float* highest, const float* run, float t) {
    float q[K];
    bool inside = true;
    for (size_t j = 0; j < K; ++j) {
        q[j] = clamped(j, c[j]);
        inside &= (lowest[j] <= q[j]) & (q[j] <= highest[j]);
    }
    if (inside)
        return true;
    bool match = true;
    for (size_t j = 0; j < K; ++j)
        match &= ShadingImpl::ComponentsMatch(run[j], q[j], t);
    return match;
}

// The colour of the parameter t from the function table (k components a colour, cells of
// exact flags), linearly between the two colours around it; false for a t outside the table or
// in a cell evaluated instead.
bool TableColour(double t, const float* table, const uint8_t* exact, double low, double scale,
                 size_t k, float* out) {
    const double u = (t - low) * scale;
    if (!(u >= 0.0 && u <= double(ShadingImpl::kFunctionTableCells)))
        return false;
    // The cell as a signed integer: its conversion back to double is one instruction.
    const int32_t i = std::min(int32_t(u), ShadingImpl::kFunctionTableCells - 1);
    if (exact[i])
        return false;
    const float f = float(u - double(i));
    const float* a = table + size_t(i) * k;
    const float* b = a + k;
    for (size_t j = 0; j < k; ++j)
        out[j] = a[j] + f * (b[j] - a[j]);
    return true;
}

// The bounds that clip each output: the function's Range within those given (infinite where
// there are none).
std::vector<std::pair<double, double>>
ClippingBounds(const Function& function, std::vector<std::pair<double, double>> bounds) {
    const size_t outputs = size_t(std::max(function.outputCount, 0));
    bounds.resize(std::max(bounds.size(), outputs), {-std::numeric_limits<double>::infinity(),
                                                     std::numeric_limits<double>::infinity()});
    for (size_t j = 0; j < outputs && 2 * j + 1 < function.range.size(); ++j) {
        bounds[j].first = std::max(bounds[j].first, function.range[2 * j]);
        bounds[j].second = std::min(bounds[j].second, function.range[2 * j + 1]);
    }
    return bounds;
}

// The narrowest stretch of inputs over which the one-input function bends at most once, its
// outputs clipped to the bounds given and to its Range, as far as its kind tells: for an
// exponential one, the stretch of each output between the ends of the domain (where the
// clamped inputs bend it) or the inputs where its bounds clip it; at most the spacing of the
// samples of a sampled one; the narrowest piece, or the narrowest stretch of a piece's own
// function scaled by its Encode pair, of a stitching one; unbounded for one that is constant;
// 0 for a calculator program or any other function, which may change anywhere, for an
// exponential one whose outputs do not move one way, and for stitching nested deeper than a
// few levels.
double SmoothStretch(const Function& function,
                     const std::vector<std::pair<double, double>>& outerBounds, int32_t depth = 0) {
    constexpr double kUnbounded = std::numeric_limits<double>::infinity();
    if (depth > 8 || function.inputCount != 1 || function.domain.empty())
        return 0.0;
    const double d0 = function.domain[0].first;
    const double d1 = function.domain[0].second;
    const double width = std::fabs(d1 - d0);
    if (!std::isfinite(width))
        return 0.0;
    if (width == 0.0)
        return kUnbounded;
    const std::vector<std::pair<double, double>> bounds = ClippingBounds(function, outerBounds);
    if (const auto* exponential = dynamic_cast<const FunctionType2*>(&function)) {
        const double n = exponential->exponent;
        const double low = std::min(d0, d1);
        const double high = std::max(d0, d1);
        // x^n moves one way over the domain.
        if (!(n > 0.0) || (n != 1.0 && low < 0.0))
            return 0.0;
        auto input = [n](double power) {
            return n == 1.0 || power > 0.0 ? (n == 1.0 ? power : std::pow(power, 1.0 / n))
                                           : (power < 0.0 ? -kUnbounded : 0.0);
        };
        double narrowest = width;
        const size_t count =
            std::min({exponential->c0.size(), exponential->c1.size(), bounds.size()});
        for (size_t j = 0; j < count; ++j) {
            const double a = exponential->c0[j];
            const double b = exponential->c1[j];
            if (a == b)
                continue;
            // The powers x^n, and the inputs, at which the output reaches each bound.
            const double first = (bounds[j].first - a) / (b - a);
            const double second = (bounds[j].second - a) / (b - a);
            const double from = std::max(low, input(std::min(first, second)));
            const double to = std::min(high, input(std::max(first, second)));
            // An output clipped over all the domain is constant.
            if (from < to)
                narrowest = std::min(narrowest, to - from);
            else if (!(from >= to))
                return 0.0;
        }
        return narrowest;
    }
    if (const auto* sampled = dynamic_cast<const FunctionType0*>(&function)) {
        if (sampled->size.empty())
            return 0.0;
        const double last = double(std::max(sampled->size[0] - 1, 0));
        const double span = sampled->encode.empty()
                                ? last
                                : std::fabs(sampled->encode[0].second - sampled->encode[0].first);
        if (span == 0.0)
            return kUnbounded;
        return span > 0.0 && std::isfinite(span) ? width / std::max(span, 1.0) : 0.0;
    }
    if (const auto* stitching = dynamic_cast<const FunctionType3*>(&function)) {
        const size_t k = stitching->functions.size();
        if (k == 0 || stitching->bounds.size() + 1 != k || stitching->encode.size() != 2 * k)
            return 0.0;
        double narrowest = width;
        for (size_t i = 0; i < k; ++i) {
            const double lo = i == 0 ? d0 : stitching->bounds[i - 1];
            const double hi = i + 1 == k ? d1 : stitching->bounds[i];
            const double piece = hi - lo;
            // A piece of no width holds one input, a step between its neighbours.
            if (piece == 0.0)
                continue;
            if (!(piece > 0.0) || !stitching->functions[i])
                return 0.0;
            narrowest = std::min(narrowest, piece);
            const double encoded =
                std::fabs(stitching->encode[2 * i + 1] - stitching->encode[2 * i]);
            if (encoded > 0.0)
                narrowest =
                    std::min(narrowest, SmoothStretch(*stitching->functions[i], bounds, depth + 1) *
                                            (piece / encoded));
        }
        return narrowest;
    }
    return 0.0;
}

// Whether the cells of a row before the first two neighbours of the same parameter are taken as
// runs of one cell each at once, rather than through the merge of equal neighbours.
bool gDistinctCellRuns = true;

// Whether ResolveCellStretch hands its whole cells to the resolver at once (their centres and
// cells read off the stretch) or through ResolveCells, which finds them again by divisions.
bool gStretchResolvedDirectly = true;

// The first i whose values i and i + 1 compare equal (NaN equals nothing, -0 equals 0, as the
// merge of runs compares them); n - 1 where none do (0 for no values).
size_t FirstEqualNeighbour(const float* values, size_t n) {
    size_t i = 0;
#if defined(__SSE2__)
    for (; i + 5 <= n; i += 4) {
        const __m128 a = _mm_loadu_ps(values + i);
        const __m128 b = _mm_loadu_ps(values + i + 1);
        if (_mm_movemask_ps(_mm_cmpeq_ps(a, b)) != 0)
            break;
    }
#endif
    for (; i + 1 < n; ++i)
        if (values[i] == values[i + 1])
            return i;
    return n > 0 ? n - 1 : 0;
}

} // namespace

void ShadingImpl::SetDistinctCellRuns(bool on) {
    gDistinctCellRuns = on;
}

void ShadingImpl::SetStretchResolvedDirectly(bool on) {
    gStretchResolvedDirectly = on;
}

void ShadingImpl::MatchingInterval(float p, float t, float& lowest, float& highest) {
    if (!std::isfinite(p)) {
        lowest = std::numeric_limits<float>::infinity();
        highest = -std::numeric_limits<float>::infinity();
        return;
    }
    // Near the ends of the conditions: within t, and within t / 8 or a factor of 2 of a
    // positive p.
    const float up = std::min(p + t, std::max(p + t / 8, p > 0 ? p + p : p));
    const float down = std::max(p - t, std::min(p - t / 8, p > 0 ? p / 2 : p));
    lowest = MatchingValueTowards(p, t, down);
    highest = MatchingValueTowards(p, t, up);
}

ShadingImpl::ShadingImpl(int32_t components, std::vector<std::pair<float, float>> ranges,
                         const double matrix[6], const PixelRect& rect, int32_t cellSize,
                         float tolerance)
    : mValuesPerCell(components < 0 ? 0 : components), mRect{rect.x0, rect.y0, rect.x1, rect.y1},
      mCellSize(cellSize < 1 ? 1 : cellSize),
      mRanges(std::move(ranges)), mClip{rect.x0, rect.y0, rect.x1, rect.y1} {
    if (!(tolerance >= 0.000244140625f))
        tolerance = 0.000244140625f;
    if (tolerance > 0.25f)
        tolerance = 0.25f;
    mTolerance = tolerance;
    std::copy(matrix, matrix + 6, mMatrix);
    if (CellIndex(mRect[2]) + 1 > kMaxRowCells || mRect[2] < mRect[0])
        throw Exception("Invalid shading device rectangle");
    SetValuesPerCell(mValuesPerCell);
}

ShadingImpl::~ShadingImpl() = default;

int64_t ShadingImpl::CellIndex(int64_t x) const {
    return ShadingFloorDiv(x, mCellSize) - ShadingFloorDiv(mRect[0], mCellSize);
}

void ShadingImpl::SetValuesPerCell(int32_t k) {
    mValuesPerCell = k;
    const int64_t cells = std::max<int64_t>(CellIndex(mRect[2]) + 1, 0);
    mSampleRow.assign(size_t(cells) * size_t(k > 0 ? k : 0), 0.0f);
}

void ShadingImpl::SetFunctions(std::vector<std::shared_ptr<Function>> functions) {
    mFunctions.clear();
    mColourCache.clear();
    mColourCacheValid.clear();
    mFunctionTable.clear();
    mFunctionTableExact.clear();
    mFunctionTableTried = false;
    mEvaluatedCells = 0;
    for (std::shared_ptr<Function>& function : functions) {
        if (function)
            mFunctions.push_back(std::move(function));
    }
    // A type 2 function reads a table and scales the colour: that costs less than a probe of
    // the colour cache, whose slots lie all over a quarter megabyte.
    auto* exponential =
        mFunctions.size() == 1 ? dynamic_cast<FunctionType2*>(mFunctions[0].get()) : nullptr;
    mEvaluateDirectly = exponential != nullptr;
    mMonotoneFunction = exponential && MonotoneLinearTable(*exponential);
    SetValuesPerCell(1);
    ApplyMeshInterval();
}

Ress ShadingImpl::BuildFunctionBased(const double domainMatrix[6], const double domainRect[4],
                                     std::vector<std::shared_ptr<Function>> functions) {
    mResolver = std::make_unique<ShadingType1Resolver>(mMatrix, domainMatrix, domainRect,
                                                       std::move(functions));
    const PixelRect clip{mClip[0], mClip[1], mClip[2], mClip[3]};
    return ShadingCoverage::FunctionBased(domainMatrix, domainRect, mMatrix, clip);
}

Ress ShadingImpl::BuildAxial(Private::RasterPoint start, Private::RasterPoint end, double t0,
                             double t1, bool extendStart, bool extendEnd) {
    mResolver = std::make_unique<ShadingType2Resolver>(mMatrix, start.x, start.y, end.x, end.y, t0,
                                                       t1, extendStart, extendEnd);
    mParameterLow = std::min(t0, t1);
    mParameterHigh = std::max(t0, t1);
    const PixelRect clip{mClip[0], mClip[1], mClip[2], mClip[3]};
    return ShadingCoverage::Axial(start, end, extendStart, extendEnd, mMatrix, clip);
}

Ress ShadingImpl::BuildRadial(Private::RasterPoint start, Private::RasterPoint end, double r0,
                              double r1, double t0, double t1, bool extendStart, bool extendEnd) {
    mResolver = std::make_unique<ShadingType3Resolver>(mMatrix, start.x, start.y, end.x, end.y, r0,
                                                       r1, t0, t1, extendStart, extendEnd);
    mParameterLow = std::min(t0, t1);
    mParameterHigh = std::max(t0, t1);
    const PixelRect clip{mClip[0], mClip[1], mClip[2], mClip[3]};
    return ShadingCoverage::Radial({start.x, start.y, r0}, {end.x, end.y, r1}, extendStart,
                                   extendEnd, mMatrix, clip);
}

Ress ShadingImpl::BuildMesh(std::vector<Private::RasterPoint> points, std::vector<float> colours,
                            TriangleList& triangles, Ress coverage) {
    if (triangles.empty())
        return Ress();
    // The cells of a mesh of one value a vertex lie between its vertices' values: those of
    // the covered cells and of the gaps filled between them.
    if (!points.empty() && colours.size() == points.size()) {
        double low = std::numeric_limits<double>::infinity();
        double high = -low;
        for (const float value : colours) {
            if (!std::isfinite(value)) {
                low = 1.0;
                high = 0.0;
                break;
            }
            low = std::min(low, double(value));
            high = std::max(high, double(value));
        }
        mMeshLow = low;
        mMeshHigh = high;
        ApplyMeshInterval();
    }
    mMeshPointsBuilt = points.size();
    ++sMeshBuildsInAll;
    sMeshPointsBuiltInAll += int64_t(points.size());
    mResolver = std::make_unique<TriangleMeshShadingResolver>(mMatrix, std::move(points),
                                                              std::move(colours), triangles);
    return coverage;
}

int64_t ShadingImpl::GetMeshBuildsInAll() {
    return sMeshBuildsInAll;
}

int64_t ShadingImpl::GetMeshPointsBuiltInAll() {
    return sMeshPointsBuiltInAll;
}

void ShadingImpl::SetMeshParameterColours(bool on) {
    mMeshParameterColours = on;
    ApplyMeshInterval();
}

void ShadingImpl::ApplyMeshInterval() {
    if (!(mMeshLow < mMeshHigh))
        return;
    // The tables interpolate between points a cell of the interval apart and check each cell's
    // middle, which finds one bend inside a cell but may miss two: the function must bend at
    // most once over two cells. A mesh may spread a small part of its interval over many pixels,
    // where the detail of a function that bends more often (a calculator program's stripes)
    // would be lost; its cells then take the function's colours from the colour runs.
    std::vector<std::pair<double, double>> ranges;
    for (const std::pair<float, float>& range : mRanges)
        ranges.emplace_back(range.first, range.second);
    const bool resolved = mMeshParameterColours && mFunctions.size() == 1 &&
                          SmoothStretch(*mFunctions[0], ranges) >=
                              2.0 * (mMeshHigh - mMeshLow) / double(kFunctionTableCells);
    mParameterLow = resolved ? mMeshLow : 1.0;
    mParameterHigh = resolved ? mMeshHigh : 0.0;
    // The function table of the colour runs is made over the interval, when there is one.
    mFunctionTable.clear();
    mFunctionTableExact.clear();
    mFunctionTableTried = false;
}

Ress ShadingImpl::BuildFreeFormMesh(std::vector<Private::RasterPoint> points,
                                    std::vector<float> colours, const std::vector<uint8_t>& flags) {
    if (points.empty())
        return Ress();
    if (points.size() > mMeshPointLimit)
        throw Exception(kInvalidMeshShading);
    TriangleList triangles;
    const int32_t n = int32_t(colours.size() / points.size());
    BuildFreeFormTriangles(triangles, points, colours, flags, n, mMatrix);
    const PixelRect clip{mClip[0], mClip[1], mClip[2], mClip[3]};
    Ress coverage = ShadingCoverage::TriangleMesh(triangles, clip);
    return BuildMesh(std::move(points), std::move(colours), triangles, coverage);
}

Ress ShadingImpl::BuildLatticeMesh(std::vector<Private::RasterPoint> points,
                                   std::vector<float> colours, int32_t verticesPerRow) {
    if (points.empty())
        return Ress();
    if (points.size() > mMeshPointLimit)
        throw Exception(kInvalidMeshShading);
    TriangleList triangles;
    const int32_t n = int32_t(colours.size() / points.size());
    BuildLatticeTriangles(triangles, points, colours, verticesPerRow, n, mMatrix);
    const PixelRect clip{mClip[0], mClip[1], mClip[2], mClip[3]};
    Ress coverage = ShadingCoverage::TriangleMesh(triangles, clip);
    return BuildMesh(std::move(points), std::move(colours), triangles, coverage);
}

Ress ShadingImpl::BuildPatchMesh(std::vector<Private::RasterPoint> points,
                                 std::vector<float> colours, int32_t components,
                                 const std::vector<uint8_t>& flags, int32_t pointsPerPatch) {
    TriangleList triangles;
    const PixelRect clip{mClip[0], mClip[1], mClip[2], mClip[3]};
    // Flat within half a cell, the unit one colour is sampled for (a device pixel): half a unit
    // of the finer grid the points lie on would bring about four times the triangles.
    const std::vector<PatchGridInfo> infos =
        PatchMesh::Build(points, colours, components, flags, pointsPerPatch, mMatrix, clip,
                         triangles, 0.5 * double(mCellSize), mMeshPointLimit);
    if (triangles.empty())
        return Ress();
    Ress coverage = ShadingCoverage::PatchMesh(points, triangles, infos, clip);
    return BuildMesh(std::move(points), std::move(colours), triangles, coverage);
}

bool ShadingImpl::HasParameterColours() const {
    if (mFunctions.size() != 1 || mValuesPerCell != 1 || !(mParameterLow < mParameterHigh) ||
        !std::isfinite(mParameterHigh - mParameterLow))
        return false;
    const Function& function = *mFunctions[0];
    return function.inputCount == 1 && function.outputCount >= 1 &&
           size_t(function.outputCount) <= kLocalRunComponents;
}

bool ShadingImpl::ParameterRunsRepeatDownRows() const {
    const auto* axial = dynamic_cast<const ShadingType2Resolver*>(mResolver.get());
    return axial && axial->RowsRepeat() && HasParameterColours();
}

double ShadingImpl::ParameterCellsAcross() const {
    if (!HasParameterColours() || mCellSize < 1)
        return 0.0;
    if (const auto* axial = dynamic_cast<const ShadingType2Resolver*>(mResolver.get()))
        return axial->AxisCells() / mCellSize;
    const auto* radial = dynamic_cast<const ShadingType3Resolver*>(mResolver.get());
    if (radial)
        return radial->ParameterCellsBound() / mCellSize;
    return 0.0;
}

int32_t ShadingImpl::ParameterComponents() const {
    return HasParameterColours() ? mFunctions[0]->outputCount : 0;
}

int32_t ShadingImpl::ParameterPieces() const {
    if (!HasParameterColours() || mFunctions.size() != 1)
        return 0;
    const auto* sampled = dynamic_cast<const FunctionType0*>(mFunctions[0].get());
    if (!sampled || sampled->inputCount != 1 || sampled->order != 1 || sampled->size.size() != 1 ||
        sampled->domain.empty())
        return 0;
    const int32_t samples = sampled->size[0];
    if (samples < 2 || sampled->domain[0].first != mParameterLow ||
        sampled->domain[0].second != mParameterHigh)
        return 0;
    if (!sampled->encode.empty() &&
        (sampled->encode[0].first != 0.0 || sampled->encode[0].second != double(samples - 1)))
        return 0;
    // A clip bends a piece where its line leaves the function's Range or the space's range that
    // ParameterColour keeps it to; one rising from below to above them bends twice, about a
    // middle on its line. The values between two samples lie between theirs: where every
    // decoded sample lies within both ranges, none is clipped.
    const int32_t outputs = sampled->outputCount;
    const std::vector<double>& values = sampled->samples;
    if (outputs < 1 || sampled->range.size() < 2 * size_t(outputs) ||
        (!sampled->decode.empty() && sampled->decode.size() < size_t(outputs)) ||
        values.size() < size_t(samples) * size_t(outputs))
        return 0;
    for (int32_t j = 0; j < outputs; ++j) {
        const double low = sampled->range[2 * size_t(j)];
        const double high = sampled->range[2 * size_t(j) + 1];
        const double d0 = sampled->decode.empty() ? low : sampled->decode[size_t(j)].first;
        const double d1 = sampled->decode.empty() ? high : sampled->decode[size_t(j)].second;
        const bool spaced = size_t(j) < mRanges.size();
        for (int32_t k = 0; k < samples; ++k) {
            const double v = values[size_t(k) * size_t(outputs) + size_t(j)] * (d1 - d0) + d0;
            if (!(low <= v && v <= high))
                return 0;
            if (spaced &&
                !(mRanges[size_t(j)].first <= float(v) && float(v) <= mRanges[size_t(j)].second))
                return 0;
        }
    }
    return samples - 1;
}

bool ShadingImpl::ParameterColour(double t, float* out, int32_t count) const {
    if (!HasParameterColours() || count != mFunctions[0]->outputCount)
        return false;
    double outputs[kLocalRunComponents + 1];
    mFunctions[0]->EvaluateScalar(t, outputs);
    const size_t rangeCount = std::min(size_t(count), mRanges.size());
    for (size_t j = 0; j < size_t(count); ++j) {
        const float c = float(outputs[j]);
        out[j] = j < rangeCount
                     ? (mRanges[j].first > c ? mRanges[j].first
                                             : (mRanges[j].second < c ? mRanges[j].second : c))
                     : c;
    }
    return true;
}

bool ShadingImpl::HasDomainColours() const {
    return mFunctions.empty() && mValuesPerCell >= 1 &&
           size_t(mValuesPerCell) <= kLocalRunComponents &&
           dynamic_cast<const ShadingType1Resolver*>(mResolver.get()) != nullptr;
}

bool ShadingImpl::DomainColour(double u, double v, float* out, int32_t count) {
    if (!HasDomainColours() || count != mValuesPerCell)
        return false;
    static_cast<ShadingType1Resolver*>(mResolver.get())->ValuesAt(u, v, out, count);
    const size_t rangeCount = std::min(size_t(count), mRanges.size());
    for (size_t j = 0; j < rangeCount; ++j) {
        const float c = out[j];
        out[j] = mRanges[j].first > c ? mRanges[j].first
                                      : (mRanges[j].second < c ? mRanges[j].second : c);
    }
    return true;
}

bool ShadingImpl::DomainColours(double v, const double* us, int32_t n, float* out, int32_t count) {
    if (!HasDomainColours() || count != mValuesPerCell || n < 0)
        return false;
    static_cast<ShadingType1Resolver*>(mResolver.get())->ValuesAlong(v, us, n, out, count);
    const size_t rangeCount = std::min(size_t(count), mRanges.size());
    for (int64_t c = 0; c < n; ++c) {
        float* point = out + c * count;
        for (size_t j = 0; j < rangeCount; ++j) {
            const float value = point[j];
            point[j] = mRanges[j].first > value
                           ? mRanges[j].first
                           : (mRanges[j].second < value ? mRanges[j].second : value);
        }
    }
    return true;
}

bool ShadingImpl::DomainCellColours(int32_t y, int32_t x, int32_t step, int32_t n, float* out,
                                    int32_t count) {
    if (!HasDomainColours() || count != mValuesPerCell || n <= 0 || step < 1)
        return false;
    mResolver->ResolveRow(y, x, int32_t(int64_t(x) + int64_t(n) * step), step, out,
                          out + int64_t(n) * count, count);
    const size_t rangeCount = std::min(size_t(count), mRanges.size());
    for (int64_t c = 0; c < n; ++c) {
        float* cell = out + c * count;
        for (size_t j = 0; j < rangeCount; ++j) {
            const float v = cell[j];
            cell[j] = mRanges[j].first > v ? mRanges[j].first
                                           : (mRanges[j].second < v ? mRanges[j].second : v);
        }
    }
    return true;
}

bool ShadingImpl::DomainCellColoursAt(int32_t y, double x, double step, const int32_t* cells,
                                      int32_t n, float* out, int32_t count) {
    const int32_t cellStep = int32_t(step);
    if (!HasDomainColours() || count != mValuesPerCell || n <= 0 || cellStep < 1)
        return false;
    mStretchCentres.clear();
    mStretchCells.clear();
    for (int32_t a = 0; a < n;) {
        int32_t b = a + 1;
        while (b < n && cells[b] == cells[b - 1] + 1)
            ++b;
        mStretchCentres.push_back(int32_t(x + step * cells[a]));
        mStretchCells.push_back(b - a);
        a = b;
    }
    static_cast<ShadingType1Resolver*>(mResolver.get())
        ->ResolvePieces(y, mStretchCentres.data(), mStretchCells.data(),
                        int32_t(mStretchCentres.size()), cellStep, out, count);
    // The ranges in locals: the cells' stores could otherwise alias them.
    const size_t rangeCount = std::min(size_t(count), mRanges.size());
    float low[kLocalRunComponents], high[kLocalRunComponents];
    for (size_t j = 0; j < rangeCount; ++j) {
        low[j] = mRanges[j].first;
        high[j] = mRanges[j].second;
    }
#if defined(__SSE2__)
    // Four components clamped at once, lane by lane with the comparisons below: min(high, v) is
    // high < v ? high : v, and low > v, tested on v itself, picks low over it, so that a NaN and
    // the zero of v are kept as they keep them, and a range turned about (low above high, as a
    // file's /Range may give it) clamps v from low on to high as they do (max(low, w) would give
    // low).
    if (count == 4 && rangeCount == 4) {
        const __m128 lows = _mm_loadu_ps(low);
        const __m128 highs = _mm_loadu_ps(high);
        for (int64_t c = 0; c < n; ++c) {
            float* cell = out + c * 4;
            const __m128 v = _mm_loadu_ps(cell);
            const __m128 below = _mm_cmpgt_ps(lows, v);
            const __m128 upper = _mm_min_ps(highs, v);
            _mm_storeu_ps(cell, _mm_or_ps(_mm_and_ps(below, lows), _mm_andnot_ps(below, upper)));
        }
        return true;
    }
#endif
    for (int64_t c = 0; c < n; ++c) {
        float* cell = out + c * count;
        for (size_t j = 0; j < rangeCount; ++j) {
            const float v = cell[j];
            cell[j] = low[j] > v ? low[j] : (high[j] < v ? high[j] : v);
        }
    }
    return true;
}

const double* ShadingImpl::DomainRect() const {
    return HasDomainColours()
               ? static_cast<const ShadingType1Resolver*>(mResolver.get())->DomainRect()
               : nullptr;
}

bool ShadingImpl::AppendDomainColoursKey(std::vector<double>& key) const {
    if (!HasDomainColours())
        return false;
    key.push_back(double(mValuesPerCell));
    key.push_back(double(mRanges.size()));
    for (const std::pair<float, float>& range : mRanges) {
        key.push_back(double(range.first));
        key.push_back(double(range.second));
    }
    const auto* resolver = static_cast<const ShadingType1Resolver*>(mResolver.get());
    const double* rect = resolver->DomainRect();
    key.insert(key.end(), rect, rect + 4);
    return resolver->AppendValuesKey(key);
}

namespace {

// Sub-functions a stitching function's key follows, nested, before it gives up.
constexpr int32_t kMaxKeyDepth = 8;
// Samples a sampled function's key holds at most.
constexpr size_t kMaxKeySamples = size_t(1) << 16;

// Appends to key every datum the function's evaluation reads (its kind first): functions of
// equal keys give equal outputs. False for a function it cannot key.
bool AppendFunctionKey(const Function& function, std::vector<double>& key, int32_t depth) {
    auto appendPairs = [&key](const std::vector<std::pair<double, double>>& pairs) {
        key.push_back(double(pairs.size()));
        for (const std::pair<double, double>& pair : pairs) {
            key.push_back(pair.first);
            key.push_back(pair.second);
        }
    };
    auto appendValues = [&key](const std::vector<double>& values) {
        key.push_back(double(values.size()));
        key.insert(key.end(), values.begin(), values.end());
    };
    key.push_back(double(function.inputCount));
    key.push_back(double(function.outputCount));
    appendPairs(function.domain);
    appendValues(function.range);
    if (const auto* sampled = dynamic_cast<const FunctionType0*>(&function)) {
        if (sampled->samples.size() > kMaxKeySamples)
            return false;
        key.push_back(0.0);
        key.push_back(double(sampled->order));
        key.push_back(double(sampled->sampleCount));
        appendPairs(sampled->encode);
        appendPairs(sampled->decode);
        key.push_back(double(sampled->size.size()));
        for (const int32_t samples : sampled->size)
            key.push_back(double(samples));
        appendValues(sampled->samples);
        return true;
    }
    if (const auto* exponential = dynamic_cast<const FunctionType2*>(&function)) {
        key.push_back(2.0);
        appendValues(exponential->c0);
        appendValues(exponential->c1);
        key.push_back(exponential->exponent);
        return true;
    }
    if (const auto* stitching = dynamic_cast<const FunctionType3*>(&function)) {
        if (depth >= kMaxKeyDepth)
            return false;
        key.push_back(3.0);
        appendValues(stitching->bounds);
        appendValues(stitching->encode);
        key.push_back(stitching->firstBoundAtStart ? 1.0 : 0.0);
        key.push_back(stitching->lastBoundAtEnd ? 1.0 : 0.0);
        key.push_back(double(stitching->functions.size()));
        for (const std::shared_ptr<Function>& part : stitching->functions) {
            if (!part || !AppendFunctionKey(*part, key, depth + 1))
                return false;
        }
        return true;
    }
    return false;
}

} // namespace

bool ShadingImpl::AppendParameterColoursKey(std::vector<double>& key) const {
    if (!HasParameterColours() || mFunctions.size() != 1 || !mFunctions[0])
        return false;
    key.push_back(double(mRanges.size()));
    for (const std::pair<float, float>& range : mRanges) {
        key.push_back(double(range.first));
        key.push_back(double(range.second));
    }
    return AppendFunctionKey(*mFunctions[0], key, 0);
}

bool ShadingImpl::DomainSampleIntervals(int32_t& alongU, int32_t& alongV) const {
    alongU = 0;
    alongV = 0;
    return HasDomainColours() && static_cast<const ShadingType1Resolver*>(mResolver.get())
                                     ->SampleIntervals(alongU, alongV);
}

void ShadingImpl::ComputeRuns(int32_t y, int32_t xStart, int32_t xEnd) {
    mRunColours.clear();
    mRunLengths.clear();
    mRunParameters.clear();
    xStart = std::max(xStart, mRect[0]);
    xEnd = std::min(xEnd, mRect[2]);
    if (xStart >= xEnd)
        return;
    ResolveCells(y, xStart, xEnd);
    CompressRuns(xStart, xEnd);
}

void ShadingImpl::ComputeParameterRuns(int32_t y, int32_t xStart, int32_t xEnd) {
    mRunColours.clear();
    mRunLengths.clear();
    mRunParameters.clear();
    xStart = std::max(xStart, mRect[0]);
    xEnd = std::min(xEnd, mRect[2]);
    if (xStart >= xEnd || !HasParameterColours())
        return;
    ResolveCells(y, xStart, xEnd);
    const int64_t s = mCellSize;
    const size_t rowCells = mSampleRow.size();
    const int64_t firstCell = CellIndex(xStart);
    const int64_t lastCell = CellIndex(int64_t(xEnd) - 1);
    if (lastCell < firstCell || firstCell < 0)
        return;
    const size_t m = size_t(lastCell - firstCell + 1);
    mRunLengths.resize(m);
    mRunParameters.resize(m);
    int32_t* lengths = mRunLengths.data();
    float* parameters = mRunParameters.data();
    const int32_t step = mCellSize;
    size_t runs = 0;
    // A cell beyond the row has the value 0, as the colour runs give it.
    for (size_t c = 0; c < m; ++c) {
        const size_t index = size_t(firstCell) + c;
        const float value = index < rowCells ? mSampleRow[index] : 0.0f;
        if (runs > 0 && parameters[runs - 1] == value) {
            lengths[runs - 1] += step;
            continue;
        }
        parameters[runs] = value;
        lengths[runs] = step;
        ++runs;
    }
    mRunLengths.resize(runs);
    mRunParameters.resize(runs);
    const int64_t startOffset = ShadingFloorMod(xStart, s);
    const int64_t endOffset = ShadingFloorMod(xEnd, s);
    if (startOffset != 0)
        mRunLengths.front() -= int32_t(startOffset);
    if (endOffset != 0)
        mRunLengths.back() -= int32_t(s - endOffset);
}

bool ShadingImpl::ComputeParameterCellRuns(int32_t y, int32_t xStart, int32_t xEnd,
                                           std::vector<int32_t>& lengths,
                                           std::vector<float>& parameters) {
    lengths.clear();
    parameters.clear();
    const int64_t s = mCellSize;
    if (!HasParameterColours() || ShadingFloorMod(xStart, s) != 0 || ShadingFloorMod(xEnd, s) != 0)
        return false;
    xStart = std::max(xStart, mRect[0]);
    xEnd = std::min(xEnd, mRect[2]);
    if (xStart >= xEnd)
        return true;
    // The rectangle's ends may lie inside cells.
    if (ShadingFloorMod(xStart, s) != 0 || ShadingFloorMod(xEnd, s) != 0)
        return false;
    ResolveCells(y, xStart, xEnd);
    const size_t rowCells = mSampleRow.size();
    const int64_t firstCell = CellIndex(xStart);
    const int64_t lastCell = CellIndex(int64_t(xEnd) - 1);
    if (lastCell < firstCell || firstCell < 0)
        return true;
    const size_t m = size_t(lastCell - firstCell + 1);
    lengths.resize(m);
    parameters.resize(m);
    int32_t* runLengths = lengths.data();
    float* runParameters = parameters.data();
    // The cells in the row, then those beyond it, of the value 0 as the colour runs give it.
    const size_t inRow =
        size_t(firstCell) < rowCells ? std::min(m, rowCells - size_t(firstCell)) : 0;
    const float* values = mSampleRow.data() + (inRow > 0 ? size_t(firstCell) : 0);
    // The open run's parameter and length in locals, stored when a cell ends it.
    size_t runs = 0;
    float open = inRow > 0 ? values[0] : 0.0f;
    int32_t length = 1;
    size_t next = 1;
    // A parameter that changes from cell to cell (across an axis) merges no cells: up to the
    // first two neighbours of one parameter the runs are the row's cells as they are, one cell
    // each, and the merge goes on from there.
    if (gDistinctCellRuns && inRow > 1) {
        const size_t distinct = FirstEqualNeighbour(values, inRow);
        std::copy_n(values, distinct, runParameters);
        std::fill_n(runLengths, distinct, 1);
        runs = distinct;
        open = values[distinct];
        next = distinct + 1;
    }
    auto take = [&](float value) {
        if (value == open) {
            ++length;
            return;
        }
        runParameters[runs] = open;
        runLengths[runs] = length;
        ++runs;
        open = value;
        length = 1;
    };
    for (size_t c = next; c < inRow; ++c)
        take(values[c]);
    for (size_t c = std::max<size_t>(inRow, 1); c < m; ++c)
        take(0.0f);
    runParameters[runs] = open;
    runLengths[runs] = length;
    ++runs;
    lengths.resize(runs);
    parameters.resize(runs);
    return true;
}

const float* ShadingImpl::ResolvedParameterCells(int32_t y, int32_t xStart, int32_t xEnd) {
    if (!HasParameterColours() || mValuesPerCell != 1)
        return nullptr;
    size_t cells = 0;
    return ResolveCellStretch(y, xStart, xEnd, cells);
}

bool ShadingImpl::ResolvesAxialOrRadial() const {
    const ShadingResolver* resolver = mResolver.get();
    return dynamic_cast<const ShadingType2Resolver*>(resolver) ||
           dynamic_cast<const ShadingType3Resolver*>(resolver);
}

void ShadingImpl::ResolveCells(int32_t y, int32_t xStart, int32_t xEnd) {
    if (!mResolver || mValuesPerCell <= 0)
        return;
    const int64_t s = mCellSize;
    const int64_t firstCentre = int64_t(xStart) - ShadingFloorMod(xStart, s) + s / 2;
    const int64_t e = int64_t(xEnd) + s - 1;
    const int64_t lastCentre = e - ShadingFloorMod(e, s) + s / 2;
    const size_t k = size_t(mValuesPerCell);
    const size_t cells = mSampleRow.size() / k;
    const size_t first = size_t(std::max<int64_t>(CellIndex(xStart), 0));
    const size_t last = std::min(size_t(std::max<int64_t>(CellIndex(e), 0)), cells);
    if (first >= last)
        return;
    float* row = mSampleRow.data();
    mResolver->ResolveRow(y, int32_t(firstCentre), int32_t(lastCentre), mCellSize, row + first * k,
                          row + last * k, mValuesPerCell);
}

const float* ShadingImpl::ResolveCellStretch(int32_t y, int32_t xStart, int32_t xEnd,
                                             size_t& cells) {
    cells = 0;
    const int64_t s = mCellSize;
    const size_t k = size_t(mValuesPerCell > 0 ? mValuesPerCell : 0);
    if (!(k == 1 || k == 3 || k == 4) || xStart >= xEnd || xStart < mRect[0] || xEnd > mRect[2] ||
        ShadingFloorMod(xStart, s) != 0 || ShadingFloorMod(xEnd, s) != 0)
        return nullptr;
    const int64_t firstCell = CellIndex(xStart);
    const int64_t endCell = CellIndex(xEnd);
    const size_t rowCells = mSampleRow.size() / k;
    if (firstCell < 0 || endCell <= firstCell || size_t(endCell) > rowCells)
        return nullptr;
    if (gStretchResolvedDirectly) {
        // The stretch is whole cells: ResolveCells would find the centres of its first and
        // last cells half a cell inside its ends and its cells firstCell to endCell - 1.
        if (mResolver) {
            float* row = mSampleRow.data();
            mResolver->ResolveRow(
                y, int32_t(int64_t(xStart) + s / 2), int32_t(int64_t(xEnd) + s / 2), mCellSize,
                row + size_t(firstCell) * k, row + size_t(endCell) * k, mValuesPerCell);
        }
    } else {
        ResolveCells(y, xStart, xEnd);
    }
    cells = size_t(endCell - firstCell);
    return mSampleRow.data() + size_t(firstCell) * k;
}

const float* ShadingImpl::ResolvedCellColours(int32_t y, int32_t xStart, int32_t xEnd) {
    if (!mFunctions.empty())
        return nullptr;
    const size_t k = size_t(mValuesPerCell > 0 ? mValuesPerCell : 0);
    for (size_t j = 0; j < k && j < mRanges.size(); ++j) {
        if (!(mRanges[j].first <= 0.0f && mRanges[j].second >= 1.0f))
            return nullptr;
    }
    size_t cells = 0;
    return ResolveCellStretch(y, xStart, xEnd, cells);
}

const float* ShadingImpl::ComputeCellColours(int32_t y, int32_t xStart, int32_t xEnd) {
    if (!mFunctions.empty())
        return nullptr;
    size_t cells = 0;
    const float* from = ResolveCellStretch(y, xStart, xEnd, cells);
    if (!from)
        return nullptr;
    const size_t k = size_t(mValuesPerCell);
    const size_t values = cells * k;
    if (mCellColours.size() < values)
        mCellColours.resize(values);
    float* out = mCellColours.data();
    // The clamp of CompressPlainCells, component by component: twelve values (a whole number
    // of cells of 1, 3 or 4 components) at a time in the lanes of three registers.
    constexpr size_t kBlock = 12;
    float low[kBlock];
    float high[kBlock];
    for (size_t i = 0; i < kBlock; ++i) {
        const size_t j = i % k;
        low[i] = j < mRanges.size() ? mRanges[j].first : -std::numeric_limits<float>::infinity();
        high[i] = j < mRanges.size() ? mRanges[j].second : std::numeric_limits<float>::infinity();
    }
    size_t i = 0;
#if defined(__SSE2__)
    __m128 lowLanes[3];
    __m128 highLanes[3];
    for (size_t r = 0; r < 3; ++r) {
        lowLanes[r] = _mm_loadu_ps(low + 4 * r);
        highLanes[r] = _mm_loadu_ps(high + 4 * r);
    }
    for (; i + kBlock <= values; i += kBlock) {
        for (size_t r = 0; r < 3; ++r) {
            const __m128 v = _mm_loadu_ps(from + i + 4 * r);
            const __m128 below = _mm_cmpgt_ps(lowLanes[r], v);
            const __m128 above = _mm_cmplt_ps(highLanes[r], v);
            const __m128 upper =
                _mm_or_ps(_mm_and_ps(above, highLanes[r]), _mm_andnot_ps(above, v));
            _mm_storeu_ps(out + i + 4 * r,
                          _mm_or_ps(_mm_and_ps(below, lowLanes[r]), _mm_andnot_ps(below, upper)));
        }
    }
#endif
    for (; i < values; ++i) {
        const float c = from[i];
        const size_t j = i % kBlock;
        out[i] = low[j] > c ? low[j] : (high[j] < c ? high[j] : c);
    }
    return out;
}

void ShadingImpl::CompressRuns(int32_t xStart, int32_t xEnd) {
    const int64_t s = mCellSize;
    const size_t vpc = size_t(mValuesPerCell > 0 ? mValuesPerCell : 0);
    const size_t rowCells = vpc == 0 ? 0 : mSampleRow.size() / vpc;
    const int64_t firstCell = CellIndex(xStart);
    const int64_t lastCell = CellIndex(int64_t(xEnd) - 1);
    if (lastCell < firstCell || firstCell < 0)
        return;
    const size_t m = size_t(lastCell - firstCell + 1);
    size_t k = vpc;
    if (mFunctions.size() == 1)
        k = size_t(std::max(mFunctions[0]->outputCount, 0));
    else if (mFunctions.size() > 1)
        k = mFunctions.size();
    // Runs are written through plain pointers into buffers sized for one run a cell, then cut
    // to what was written; the run being extended and the cell's colour live on the stack.
    if (mRunColourCells.size() < m * k)
        mRunColourCells.resize(m * k);
    if (mRunLengthCells.size() < m)
        mRunLengthCells.resize(m);
    // Each run's parameter beside its colour, where the colours are the function's of them.
    mRunParameters.clear();
    if (HasParameterColours() && size_t(mFunctions[0]->outputCount) == k)
        mRunParameters.resize(m);
    mCandidate.assign(k > kLocalRunComponents ? k : 0, 0.0f);
    if (mOutputs.size() < k + 1)
        mOutputs.resize(k + 1);
    for (const std::shared_ptr<Function>& function : mFunctions) {
        const size_t outputs = size_t(std::max(function->outputCount, 1));
        if (mOutputs.size() < outputs)
            mOutputs.resize(outputs);
    }
    // The cache holds a function's clamped colours, for rows of one value a cell.
    const bool cached =
        mFunctions.size() == 1 && vpc == 1 && k <= kLocalRunComponents && !mEvaluateDirectly;
    if (cached && mColourCacheValid.empty()) {
        mColourCache.assign((size_t(1) << kColourCacheBits) * (k + 1), 0.0f);
        mColourCacheValid.assign(size_t(1) << kColourCacheBits, 0);
    }
    size_t runs = 0;
    const bool plain = mRunIntervals && mFunctions.empty() && vpc == k &&
                       size_t(firstCell) + m <= rowCells && (k == 1 || k == 3 || k == 4);
    // The common component counts get a loop of their own, unrolled over the components.
    if (plain && k == 1) {
        runs = CompressPlainCells<1>(firstCell, m);
    } else if (plain && k == 3) {
        runs = CompressPlainCells<3>(firstCell, m);
    } else if (plain) {
        runs = CompressPlainCells<4>(firstCell, m);
    } else {
        switch (k) {
        case 1:
            runs = CompressCells<1>(firstCell, m, vpc, rowCells, k, cached);
            break;
        case 3:
            runs = CompressCells<3>(firstCell, m, vpc, rowCells, k, cached);
            break;
        case 4:
            runs = CompressCells<4>(firstCell, m, vpc, rowCells, k, cached);
            break;
        default:
            runs = CompressCells<0>(firstCell, m, vpc, rowCells, k, cached);
            break;
        }
    }
    mRunColours.assign(mRunColourCells.begin(), mRunColourCells.begin() + std::ptrdiff_t(runs * k));
    mRunLengths.assign(mRunLengthCells.begin(), mRunLengthCells.begin() + std::ptrdiff_t(runs));
    mRunParameters.resize(mRunParameters.empty() ? 0 : runs);
    const int64_t startOffset = ShadingFloorMod(xStart, s);
    const int64_t endOffset = ShadingFloorMod(xEnd, s);
    if (startOffset != 0)
        mRunLengths.front() -= int32_t(startOffset);
    if (endOffset != 0)
        mRunLengths.back() -= int32_t(s - endOffset);
}

template <size_t K>
size_t ShadingImpl::CompressPlainCells(int64_t firstCell, size_t m) {
    float* runColours = mRunColourCells.data();
    int32_t* runLengths = mRunLengthCells.data();
    const float* values = mSampleRow.data() + size_t(firstCell) * K;
    const float t = mTolerance;
    const int64_t step = mCellSize;
    // Each component clamped to its range as CompressCells does, the bounds in locals.
    const size_t rangeCount = std::min(K, mRanges.size());
    float low[K];
    float high[K];
    for (size_t j = 0; j < K; ++j) {
        low[j] = j < rangeCount ? mRanges[j].first : -std::numeric_limits<float>::infinity();
        high[j] = j < rangeCount ? mRanges[j].second : std::numeric_limits<float>::infinity();
    }
    auto clamped = [&](size_t j, float c) {
        return low[j] > c ? low[j] : (high[j] < c ? high[j] : c);
    };
    // Every range from a low end to a high end not below it.
    bool ordered = true;
    for (size_t j = 0; j < K; ++j)
        ordered = ordered && low[j] <= high[j];
    (void)ordered;
    // A run's first cells are matched one by one: the intervals cost about as much as a few
    // such matches, and on steep rows most runs end before they would pay.
    constexpr size_t kMatchedCells = 2;
    size_t runs = 0;
    size_t cell = 0;
#if defined(__SSE2__)
    // Four components in the lanes of one register: the clamp and ComponentsMatch lane by lane,
    // with the same operations.
    const __m128 lowLanes = _mm_setr_ps(low[0], low[1 % K], low[2 % K], low[3 % K]);
    const __m128 highLanes = _mm_setr_ps(high[0], high[1 % K], high[2 % K], high[3 % K]);
    const __m128 tLanes = _mm_set1_ps(t);
    const __m128 tEighthLanes = _mm_set1_ps(t / 8);
    const __m128 absMask = _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff));
    auto clampedLanes = [&](const float* c) {
        const __m128 v = _mm_loadu_ps(c);
        const __m128 below = _mm_cmpgt_ps(lowLanes, v);
        const __m128 above = _mm_cmplt_ps(highLanes, v);
        const __m128 upper = _mm_or_ps(_mm_and_ps(above, highLanes), _mm_andnot_ps(above, v));
        return _mm_or_ps(_mm_and_ps(below, lowLanes), _mm_andnot_ps(below, upper));
    };
    auto lanesMatch = [&](__m128 p, __m128 q) {
        const __m128 g = _mm_and_ps(_mm_sub_ps(p, q), absMask);
        const __m128 near =
            _mm_or_ps(_mm_cmplt_ps(g, tEighthLanes), _mm_and_ps(_mm_cmpgt_ps(p, _mm_sub_ps(q, p)),
                                                                _mm_cmpgt_ps(q, _mm_sub_ps(p, q))));
        return _mm_movemask_ps(_mm_and_ps(_mm_cmple_ps(g, tLanes), near)) == 0xf;
    };
    // Four cells in K registers (lane l of register i holds component (4 i + l) % K of its
    // cell), each lane clamped and matched against the same component of the next cell by the
    // operations above: the cells before the first that its next cell matches are runs of one
    // cell each, as the scan below would end them. Their clamped colours are stored in order.
    __m128 blockLow[K];
    __m128 blockHigh[K];
    for (size_t i = 0; i < K; ++i) {
        blockLow[i] = _mm_setr_ps(low[(4 * i) % K], low[(4 * i + 1) % K], low[(4 * i + 2) % K],
                                  low[(4 * i + 3) % K]);
        blockHigh[i] = _mm_setr_ps(high[(4 * i) % K], high[(4 * i + 1) % K], high[(4 * i + 2) % K],
                                   high[(4 * i + 3) % K]);
    }
    auto clampedBlock = [&](const float* c, size_t i) {
        const __m128 v = _mm_loadu_ps(c);
        const __m128 below = _mm_cmpgt_ps(blockLow[i], v);
        const __m128 above = _mm_cmplt_ps(blockHigh[i], v);
        const __m128 upper = _mm_or_ps(_mm_and_ps(above, blockHigh[i]), _mm_andnot_ps(above, v));
        return _mm_or_ps(_mm_and_ps(below, blockLow[i]), _mm_andnot_ps(below, upper));
    };
    // The runs of one cell from cell at (which has four cells after it), written after those
    // before them: how many (0 to 4).
    auto singleCellRuns = [&](size_t at, size_t written) {
        const float* c = values + at * K;
        float* out = runColours + written * K;
        uint32_t matched = 0;
        for (size_t i = 0; i < K; ++i) {
            const __m128 p = clampedBlock(c + 4 * i, i);
            const __m128 q = clampedBlock(c + 4 * i + K, i);
            const __m128 g = _mm_and_ps(_mm_sub_ps(p, q), absMask);
            const __m128 near = _mm_or_ps(
                _mm_cmplt_ps(g, tEighthLanes),
                _mm_and_ps(_mm_cmpgt_ps(p, _mm_sub_ps(q, p)), _mm_cmpgt_ps(q, _mm_sub_ps(p, q))));
            matched |= uint32_t(_mm_movemask_ps(_mm_and_ps(_mm_cmple_ps(g, tLanes), near)))
                       << (4 * i);
            _mm_storeu_ps(out + 4 * i, p);
        }
        constexpr uint32_t kWhole = (uint32_t(1) << K) - 1;
        size_t single = 0;
        while (single < 4 && ((matched >> (single * K)) & kWhole) != kWhole)
            runLengths[written + single++] = int32_t(step);
        return single;
    };
    // MatchingInterval lane by lane, by the same operations: std::min(a, b) is b < a ? b : a,
    // which _mm_min_ps(b, a) gives, and std::max(a, b) likewise _mm_max_ps(b, a).
    const __m128 allLanes = _mm_castsi128_ps(_mm_set1_epi32(-1));
    const __m128 infinityLanes = _mm_set1_ps(std::numeric_limits<float>::infinity());
    const __m128 minusInfinityLanes = _mm_set1_ps(-std::numeric_limits<float>::infinity());
    auto select = [](__m128 mask, __m128 a, __m128 b) {
        return _mm_or_ps(_mm_and_ps(mask, a), _mm_andnot_ps(mask, b));
    };
    auto matchingLanes = [&](__m128 p, __m128 q) {
        const __m128 g = _mm_and_ps(_mm_sub_ps(p, q), absMask);
        const __m128 near =
            _mm_or_ps(_mm_cmplt_ps(g, tEighthLanes), _mm_and_ps(_mm_cmpgt_ps(p, _mm_sub_ps(q, p)),
                                                                _mm_cmpgt_ps(q, _mm_sub_ps(p, q))));
        return _mm_and_ps(_mm_cmple_ps(g, tLanes), near);
    };
    auto finiteLanes = [&](__m128 v) {
        return _mm_cmplt_ps(_mm_and_ps(v, absMask), infinityLanes);
    };
    // The lanes of a colour's components.
    constexpr int kColourLanes = (1 << (K < 4 ? K : 4)) - 1;
    auto matchingTowards = [&](__m128 p, __m128 guess) {
        const __m128 keep =
            _mm_or_ps(_mm_xor_ps(finiteLanes(guess), allLanes), _mm_cmpeq_ps(guess, p));
        // The first try mostly matches in every lane; else the tries in reverse, so that the
        // first of them that matches is the one kept.
        const __m128 nearest =
            _mm_add_ps(guess, _mm_mul_ps(_mm_sub_ps(p, guess), _mm_set1_ps(1.0f / 1024)));
        const __m128 nearestMatches = matchingLanes(p, nearest);
        if ((_mm_movemask_ps(_mm_or_ps(nearestMatches, keep)) & kColourLanes) == kColourLanes)
            return select(keep, p, nearest);
        __m128 found = p;
        for (const float back : {0.5f, 1.0f / 64}) {
            const __m128 q = _mm_add_ps(guess, _mm_mul_ps(_mm_sub_ps(p, guess), _mm_set1_ps(back)));
            found = select(matchingLanes(p, q), q, found);
        }
        found = select(nearestMatches, nearest, found);
        return select(keep, p, found);
    };
    auto matchingInterval = [&](__m128 p, __m128& lowest, __m128& highest) {
        const __m128 positive = _mm_cmpgt_ps(p, _mm_setzero_ps());
        const __m128 twice = select(positive, _mm_add_ps(p, p), p);
        const __m128 half = select(positive, _mm_div_ps(p, _mm_set1_ps(2.0f)), p);
        const __m128 up =
            _mm_min_ps(_mm_max_ps(twice, _mm_add_ps(p, tEighthLanes)), _mm_add_ps(p, tLanes));
        const __m128 down =
            _mm_max_ps(_mm_min_ps(half, _mm_sub_ps(p, tEighthLanes)), _mm_sub_ps(p, tLanes));
        const __m128 finite = finiteLanes(p);
        lowest = select(finite, matchingTowards(p, down), infinityLanes);
        highest = select(finite, matchingTowards(p, up), minusInfinityLanes);
    };
    // Lane l of register i of four cells' intervals: component (4 i + l) % K's.
    auto cellLanes = [](__m128 v, __m128* lanes) {
        if constexpr (K == 3) {
            lanes[0] = _mm_shuffle_ps(v, v, _MM_SHUFFLE(0, 2, 1, 0));
            lanes[1 % K] = _mm_shuffle_ps(v, v, _MM_SHUFFLE(1, 0, 2, 1));
            lanes[2 % K] = _mm_shuffle_ps(v, v, _MM_SHUFFLE(2, 1, 0, 2));
        } else {
            for (size_t i = 0; i < K; ++i)
                lanes[i] = v;
        }
    };
#endif
    while (cell < m) {
#if defined(__SSE2__)
        // After a run of one cell (or at the start), where runs of one cell are likely: four
        // cells a step while none of them matches its next.
        if (mSingleCellBlocks && (runs == 0 || runLengths[runs - 1] == step)) {
            while (cell + 4 < m) {
                const size_t single = singleCellRuns(cell, runs);
                runs += single;
                cell += single;
                if (single < 4)
                    break;
            }
        }
        // A run of three or four components whose first cell has another after it in the row:
        // its colour, intervals and the cells inside them in the lanes of registers, the cells
        // outside them matched themselves, as below.
        if constexpr (K == 3 || K == 4) {
            if (mRunLanes && ordered && cell + 1 < m) {
                float* run = runColours + runs * K;
                const size_t first = cell;
                // Three components: the fourth lane is the next cell's, written over by the
                // next run or cut off.
                const __m128 open = clampedLanes(values + cell * K);
                _mm_storeu_ps(run, open);
                __m128 lowest;
                __m128 highest;
                matchingInterval(open, lowest, highest);
                __m128 insideLow[K];
                __m128 insideHigh[K];
                cellLanes(select(_mm_cmple_ps(lowest, lowLanes), minusInfinityLanes, lowest),
                          insideLow);
                cellLanes(select(_mm_cmpge_ps(highest, highLanes), infinityLanes, highest),
                          insideHigh);
                float lowestOf[4];
                float highestOf[4];
                _mm_storeu_ps(lowestOf, lowest);
                _mm_storeu_ps(highestOf, highest);
                auto matchesOpen = [&](size_t at) {
                    return InsideOrMatching<K>(values + at * K, clamped, lowestOf, highestOf, run,
                                               t);
                };
                constexpr uint32_t kCell = (uint32_t(1) << K) - 1;
                // The lanes of four cells from at inside the intervals, and their conjunction.
                auto insideOfFour = [&](size_t at, __m128* inside) {
                    __m128 all = allLanes;
                    for (size_t i = 0; i < K; ++i) {
                        const __m128 v = _mm_loadu_ps(values + at * K + 4 * i);
                        inside[i] = _mm_and_ps(_mm_cmple_ps(insideLow[i], v),
                                               _mm_cmple_ps(v, insideHigh[i]));
                        all = _mm_and_ps(all, inside[i]);
                    }
                    return all;
                };
                ++cell;
                while (cell < m) {
                    if (cell + 4 <= m) {
                        // Eight cells a step, then four.
                        __m128 inside[K];
                        __m128 all = insideOfFour(cell, inside);
                        if (cell + 8 <= m) {
                            __m128 after[K];
                            const __m128 allAfter = insideOfFour(cell + 4, after);
                            if (_mm_movemask_ps(_mm_and_ps(all, allAfter)) == 0xf) {
                                cell += 8;
                                continue;
                            }
                            if (_mm_movemask_ps(all) == 0xf) {
                                cell += 4;
                                std::copy(after, after + K, inside);
                                all = allAfter;
                            }
                        }
                        if (_mm_movemask_ps(all) == 0xf) {
                            cell += 4;
                            continue;
                        }
                        uint32_t cells = 0;
                        for (size_t i = 0; i < K; ++i)
                            cells |= uint32_t(_mm_movemask_ps(inside[i])) << (4 * i);
                        while ((cells & kCell) == kCell) {
                            cells >>= K;
                            ++cell;
                        }
                    }
                    if (!matchesOpen(cell))
                        break;
                    ++cell;
                }
                runLengths[runs] = int32_t(int64_t(cell - first) * step);
                ++runs;
                continue;
            }
        }
#endif
        float* run = runColours + runs * K;
        const size_t first = cell;
        bool ended = false;
#if defined(__SSE2__)
        if constexpr (K == 4) {
            const __m128 open = clampedLanes(values + cell * K);
            _mm_storeu_ps(run, open);
            ++cell;
            for (size_t matched = 0; cell < m && matched < kMatchedCells; ++matched, ++cell) {
                if (!lanesMatch(open, clampedLanes(values + cell * K))) {
                    ended = true;
                    break;
                }
            }
        }
#endif
        if (cell == first) {
            for (size_t j = 0; j < K; ++j)
                run[j] = clamped(j, values[cell * K + j]);
            ++cell;
            for (size_t matched = 0; cell < m && matched < kMatchedCells; ++matched, ++cell) {
                bool match = true;
                for (size_t j = 0; j < K; ++j)
                    match &= ComponentsMatch(run[j], clamped(j, values[cell * K + j]), t);
                if (!match) {
                    ended = true;
                    break;
                }
            }
        }
        if (!ended && cell < m) {
            // Values inside the interval match; one outside it is matched itself, so the run
            // ends exactly where the cell-by-cell scan ends it.
            float lowest[K];
            float highest[K];
            for (size_t j = 0; j < K; ++j)
                MatchingInterval(run[j], t, lowest[j], highest[j]);
#if defined(__SSE2__)
            // Four cells at a time against the intervals widened by the clamp: a value below a
            // range clamps to its low end, which lies inside the interval exactly when the
            // interval reaches down to it (the run's colour lies in the range), so the
            // interval then reaches down to -inf; the same above.
            __m128 lanesLow[K] = {};
            __m128 lanesHigh[K] = {};
            if (ordered) {
                float wideLow[K];
                float wideHigh[K];
                for (size_t j = 0; j < K; ++j) {
                    wideLow[j] =
                        lowest[j] <= low[j] ? -std::numeric_limits<float>::infinity() : lowest[j];
                    wideHigh[j] =
                        highest[j] >= high[j] ? std::numeric_limits<float>::infinity() : highest[j];
                }
                for (size_t i = 0; i < K; ++i) {
                    lanesLow[i] = _mm_setr_ps(wideLow[(4 * i) % K], wideLow[(4 * i + 1) % K],
                                              wideLow[(4 * i + 2) % K], wideLow[(4 * i + 3) % K]);
                    lanesHigh[i] =
                        _mm_setr_ps(wideHigh[(4 * i) % K], wideHigh[(4 * i + 1) % K],
                                    wideHigh[(4 * i + 2) % K], wideHigh[(4 * i + 3) % K]);
                }
            }
            auto fourInside = [&](const float* c) {
                __m128 inside = _mm_castsi128_ps(_mm_set1_epi32(-1));
                for (size_t i = 0; i < K; ++i) {
                    const __m128 v = _mm_loadu_ps(c + 4 * i);
                    inside = _mm_and_ps(inside, _mm_and_ps(_mm_cmple_ps(lanesLow[i], v),
                                                           _mm_cmple_ps(v, lanesHigh[i])));
                }
                return _mm_movemask_ps(inside) == 0xf;
            };
#endif
            // A cell inside the intervals matches; one outside them is matched itself.
            auto matchesRun = [&](size_t at) {
                return InsideOrMatching<K>(values + at * K, clamped, lowest, highest, run, t);
            };
            while (cell < m) {
                // Four cells at once, or one by one to the end of the four that hold a cell
                // outside the intervals.
                const size_t until = std::min(cell + 4, m);
#if defined(__SSE2__)
                if (ordered && cell + 4 <= m && fourInside(values + cell * K)) {
                    cell += 4;
                    continue;
                }
#endif
                while (cell < until && matchesRun(cell))
                    ++cell;
                if (cell < until)
                    break;
            }
        }
        runLengths[runs] = int32_t(int64_t(cell - first) * step);
        ++runs;
    }
    return runs;
}

void ShadingImpl::BuildFunctionTable(size_t k) {
    mFunctionTableTried = true;
    Function* single = mFunctions.size() == 1 ? mFunctions[0].get() : nullptr;
    const double low = mParameterLow;
    const double high = mParameterHigh;
    if (!single || single->inputCount != 1 || size_t(std::max(single->outputCount, 0)) != k ||
        k == 0 || k > kLocalRunComponents || !(low < high) || !std::isfinite(high - low))
        return;
    const size_t rangeCount = std::min(k, mRanges.size());
    const double* outputs = mOutputs.data();
    auto colourAt = [&](double t, float* out) {
        single->EvaluateScalar(t, mOutputs.data());
        for (size_t j = 0; j < k; ++j) {
            const float c = float(outputs[j]);
            out[j] = j < rangeCount
                         ? (mRanges[j].first > c ? mRanges[j].first
                                                 : (mRanges[j].second < c ? mRanges[j].second : c))
                         : c;
        }
    };
    const size_t cells = size_t(kFunctionTableCells);
    const double step = (high - low) / double(cells);
    std::vector<float> table((cells + 1) * k);
    std::vector<uint8_t> exact(cells, 0);
    for (size_t i = 0; i <= cells; ++i)
        colourAt(i == cells ? high : low + double(i) * step, table.data() + i * k);
    // A cell whose middle lies off the line between its ends by more than a quarter of the
    // tolerance (or that holds a colour that is not finite) is evaluated cell by cell: along a
    // piece that bends one way, or over one bend, the line then stays within half of it.
    const float allowed = mTolerance / 4;
    float middle[kLocalRunComponents];
    for (size_t i = 0; i < cells; ++i) {
        colourAt(low + (double(i) + 0.5) * step, middle);
        const float* a = table.data() + i * k;
        const float* b = a + k;
        for (size_t j = 0; j < k; ++j) {
            const float between = a[j] + 0.5f * (b[j] - a[j]);
            if (!(std::fabs(middle[j] - between) <= allowed))
                exact[i] = 1;
        }
    }
    mFunctionTable = std::move(table);
    mFunctionTableExact = std::move(exact);
}

template <size_t K>
size_t ShadingImpl::CompressCells(int64_t firstCell, size_t m, size_t vpc, size_t rowCells,
                                  size_t components, bool cached) {
    const size_t k = K ? K : components;
    float* runColours = mRunColourCells.data();
    int32_t* runLengths = mRunLengthCells.data();
    float* runParameters = mRunParameters.empty() ? nullptr : mRunParameters.data();
    size_t runs = 0;
    float localCandidate[kLocalRunComponents];
    float* candidate = k > kLocalRunComponents ? mCandidate.data() : localCandidate;
    const float t = mTolerance;
    const float* sampleRow = mSampleRow.data();
    const size_t rangeCount = std::min(k, mRanges.size());
    const std::pair<float, float>* ranges = mRanges.data();
    const size_t functionCount = mFunctions.size();
    Function* single = functionCount == 1 ? mFunctions[0].get() : nullptr;
    double* outputs = mOutputs.data();
    // Each component is clamped to its range as it is written, once: a separate pass over the
    // few components of a cell stalls on reading back what was just stored. With a fixed count
    // the bounds sit in locals, a component without a range between infinities (NaN passes).
    constexpr size_t kBounds = K ? K : 1;
    float low[kBounds];
    float high[kBounds];
    if (K) {
        for (size_t j = 0; j < K; ++j) {
            low[j] = j < rangeCount ? ranges[j].first : -std::numeric_limits<float>::infinity();
            high[j] = j < rangeCount ? ranges[j].second : std::numeric_limits<float>::infinity();
        }
    }
    auto clampToRange = [&](size_t j, float c) {
        if (K) {
            return low[j] > c ? low[j] : (high[j] < c ? high[j] : c);
        }
        if (j >= rangeCount)
            return c;
        const float lo = ranges[j].first;
        const float hi = ranges[j].second;
        return lo > c ? lo : (hi < c ? hi : c);
    };
    const size_t cacheStride = k + 1;
    float* cache = cached && !mColourCacheValid.empty() ? mColourCache.data() : nullptr;
    uint8_t* cacheValid = mColourCacheValid.data();
    const float* previous = nullptr;
    bool previousInRun = false;
    const int32_t step = mCellSize;
    // The function's table, made once enough cells of the shading have been evaluated.
    if (cached && mFunctionTableAllowed && !mFunctionTableTried) {
        mEvaluatedCells += int64_t(m);
        if (mEvaluatedCells > kCellsBeforeTable)
            BuildFunctionTable(k);
    }
    const bool tableCells = cached && !mFunctionTable.empty();
    const float* table = mFunctionTable.data();
    const uint8_t* tableExact = mFunctionTableExact.data();
    const double tableLow = mParameterLow;
    const double tableScale = double(kFunctionTableCells) / (mParameterHigh - mParameterLow);
    // The search over a monotone stretch: the values of the cells all present, and either the
    // colours themselves (no function, a fixed component count) or one value a cell and a
    // function whose colours follow it one way. Each component's match with the run colour holds
    // over an interval around it, so along a stretch where every component moves one way the
    // cells that match come first.
    const bool plainColours = functionCount == 0 && K != 0 && vpc == k;
    const bool search = ((mMonotoneFunction && single && vpc == 1) || plainColours) &&
                        k <= kLocalRunComponents && size_t(firstCell) + m <= rowCells && m > 2;
    uint32_t* monotoneEnd = nullptr;
    if (search) {
        mMonotoneEnd.resize(m);
        monotoneEnd = mMonotoneEnd.data();
        const float* v = sampleRow + size_t(firstCell) * vpc;
        // From each cell, how far each value rises (or stays), and how far it falls (or stays);
        // a NaN ends both. The stretch ends where the first value stops moving one way.
        uint32_t risingEnd[kLocalRunComponents];
        uint32_t fallingEnd[kLocalRunComponents];
        std::fill(risingEnd, risingEnd + vpc, uint32_t(m - 1));
        std::fill(fallingEnd, fallingEnd + vpc, uint32_t(m - 1));
        monotoneEnd[m - 1] = uint32_t(m - 1);
        if (vpc == 1) {
            // One value a cell (a function's input): the two ends in registers.
            uint32_t rising = uint32_t(m - 1);
            uint32_t falling = uint32_t(m - 1);
            for (size_t i = m - 1; i-- > 0;) {
                const float a = v[i];
                const float b = v[i + 1];
                rising = a <= b ? rising : uint32_t(i);
                falling = a >= b ? falling : uint32_t(i);
                monotoneEnd[i] = std::max(rising, falling);
            }
        }
        for (size_t i = vpc == 1 ? 0 : m - 1; i-- > 0;) {
            uint32_t end = uint32_t(m - 1);
            for (size_t j = 0; j < vpc; ++j) {
                const float a = v[i * vpc + j];
                const float b = v[(i + 1) * vpc + j];
                risingEnd[j] = a <= b ? risingEnd[j] : uint32_t(i);
                fallingEnd[j] = a >= b ? fallingEnd[j] : uint32_t(i);
                end = std::min(end, std::max(risingEnd[j], fallingEnd[j]));
            }
            monotoneEnd[i] = end;
        }
    }
    float probe[kLocalRunComponents] = {};
    // The colour of a cell a search found to differ, for when the loop reaches it.
    size_t knownCell = m;
    float known[kLocalRunComponents] = {};
    // The colour of cell c of the span.
    auto colourOf = [&](size_t c, float* out) {
        const float* at = sampleRow + (size_t(firstCell) + c) * vpc;
        if (plainColours) {
            for (size_t j = 0; j < k; ++j)
                out[j] = clampToRange(j, at[j]);
            return;
        }
        single->EvaluateScalar(double(at[0]), outputs);
        for (size_t j = 0; j < k; ++j)
            out[j] = clampToRange(j, float(outputs[j]));
    };
    auto matchesRun = [&](const float* colour) {
        const float* run = runColours + (runs - 1) * k;
        bool match = true;
        for (size_t j = 0; j < k; ++j)
            match &= ComponentsMatch(run[j], colour[j], t);
        return match;
    };
    for (size_t cell = 0; cell < m; ++cell) {
        const size_t index = size_t(firstCell) + cell;
        const float* values = index < rowCells ? sampleRow + index * vpc : nullptr;
        // A cell with the values of the one before has its colour, and that colour lies in the
        // current run (it either matched it or opened it): the run grows, nothing is evaluated.
        if (previous && values && previousInRun) {
            bool same = true;
            for (size_t j = 0; j < vpc && same; ++j)
                same = values[j] == previous[j];
            if (same) {
                previous = values;
                runLengths[runs - 1] += step;
                continue;
            }
        }
        previous = values;
        const float value = values && vpc > 0 ? values[0] : 0.0f;
        if (functionCount == 0) {
            for (size_t j = 0; j < k; ++j)
                candidate[j] = clampToRange(j, values ? values[j] : 0.0f);
        } else if (single && cell == knownCell) {
            CopyShadingComponents(known, candidate, k);
        } else if (single && tableCells &&
                   TableColour(double(value), table, tableExact, tableLow, tableScale, k,
                               candidate)) {
            // Read from the function's table.
        } else if (single) {
            // The colours of recent parameter values, by the value's exact bits: an axial
            // shading meets the same few thousand values row after row.
            uint32_t bits;
            std::memcpy(&bits, &value, sizeof bits);
            const size_t slot = size_t((bits * 2654435761u) >> (32 - kColourCacheBits));
            float* entry = cache ? cache + slot * cacheStride : nullptr;
            uint32_t entryBits = 0;
            if (entry)
                std::memcpy(&entryBits, entry, sizeof entryBits);
            if (entry && cacheValid[slot] && entryBits == bits) {
                CopyShadingComponents(entry + 1, candidate, k);
            } else {
                single->EvaluateScalar(double(value), outputs);
                for (size_t j = 0; j < k; ++j)
                    candidate[j] = clampToRange(j, float(outputs[j]));
                if (entry) {
                    std::memcpy(entry, &bits, sizeof bits);
                    CopyShadingComponents(candidate, entry + 1, k);
                    cacheValid[slot] = 1;
                }
            }
        } else {
            for (size_t j = 0; j < k; ++j) {
                mFunctions[j]->EvaluateScalar(double(value), outputs);
                candidate[j] = clampToRange(j, float(outputs[0]));
            }
        }
        bool match = runs > 0;
        if (match) {
            const float* run = runColours + (runs - 1) * k;
            for (size_t j = 0; j < k; ++j)
                match &= ComponentsMatch(run[j], candidate[j], t);
        }
        if (match) {
            runLengths[runs - 1] += step;
            previousInRun = true;
        } else {
            CopyShadingComponents(candidate, runColours + runs * k, k);
            runLengths[runs] = step;
            // The colour is the function's of the cell's value (0 for a cell beyond the row).
            if (runParameters)
                runParameters[runs] = value;
            ++runs;
            // A run whose colour is finite matches itself; a NaN or an infinity matches
            // nothing, itself included.
            previousInRun = true;
            for (size_t j = 0; j < k; ++j)
                previousInRun =
                    previousInRun && std::fabs(candidate[j]) <= std::numeric_limits<float>::max();
            // Only after a run of more than one cell: on rows whose colour changes from cell
            // to cell a search would cost more than it spares.
            if (search && previousInRun && cell + 1 < m &&
                (runs < 2 || runLengths[runs - 2] > step)) {
                // The last matching cell of the stretch, by doubling steps and then halving.
                const size_t limit = monotoneEnd[cell];
                size_t last = cell;
                size_t width = 1;
                size_t beyond = limit + 1;
                while (last + width <= limit) {
                    colourOf(last + width, probe);
                    if (!matchesRun(probe)) {
                        beyond = last + width;
                        CopyShadingComponents(probe, known, k);
                        knownCell = beyond;
                        break;
                    }
                    last += width;
                    width *= 2;
                }
                while (beyond - last > 1) {
                    const size_t middle = last + (beyond - last) / 2;
                    colourOf(middle, probe);
                    if (matchesRun(probe)) {
                        last = middle;
                    } else {
                        beyond = middle;
                        CopyShadingComponents(probe, known, k);
                        knownCell = beyond;
                    }
                }
                runLengths[runs - 1] += int32_t(last - cell) * step;
                cell = last;
                previous = sampleRow + (size_t(firstCell) + last) * vpc;
            }
        }
    }
    return runs;
}

} // namespace GraphicsTools

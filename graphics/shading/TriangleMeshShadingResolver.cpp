#include "graphics/shading/TriangleMeshShadingResolver.h"

#include "graphics/shading/GourardShadedTriangle.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace GraphicsTools {

bool TriangleMeshShadingResolver::TriangleOrder::operator()(
    const std::shared_ptr<GourardShadedTriangle>& a,
    const std::shared_ptr<GourardShadedTriangle>& b) const {
    const double ya = a->LowestY();
    const double yb = b->LowestY();
    if (ya != yb)
        return ya < yb;
    return a->sequence < b->sequence;
}

TriangleMeshShadingResolver::TriangleMeshShadingResolver(
    const double matrix[6], std::vector<Private::RasterPoint> points, std::vector<float> colours,
    const std::vector<std::shared_ptr<GourardShadedTriangle>>& triangles)
    : ShadingResolver(matrix), mPoints(std::move(points)), mColours(std::move(colours)) {
    if (!mPoints.empty())
        mValuesPerVertex = int32_t(mColours.size() / mPoints.size());
    mTriangles.reserve(triangles.size());
    for (const std::shared_ptr<GourardShadedTriangle>& triangle : triangles) {
        if (triangle)
            mTriangles.push_back(triangle);
    }
    // A sorted vector rather than a tree: a mesh brings hundreds of thousands of triangles.
    const TriangleOrder order;
    std::stable_sort(mTriangles.begin(), mTriangles.end(), order);
    mTriangles.erase(std::unique(mTriangles.begin(), mTriangles.end(),
                                 [&order](const std::shared_ptr<GourardShadedTriangle>& a,
                                          const std::shared_ptr<GourardShadedTriangle>& b) {
                                     return !order(a, b) && !order(b, a);
                                 }),
                     mTriangles.end());
    Restart(-1.0);
}

TriangleMeshShadingResolver::~TriangleMeshShadingResolver() = default;

void TriangleMeshShadingResolver::Restart(double rowPosition) {
    mActive.clear();
    mNext = mTriangles.begin();
    mRowPosition = -std::numeric_limits<double>::max();
    Advance(rowPosition);
}

void TriangleMeshShadingResolver::Advance(double rowPosition) {
    mRowPosition = rowPosition;
    while (mNext != mTriangles.end() && !((*mNext)->LowestY() > rowPosition)) {
        mActive.push_back(*mNext);
        ++mNext;
    }
    for (size_t i = 0; i < mActive.size();) {
        if (!(mActive[i]->HighestY() > rowPosition)) {
            mActive[i] = mActive.back();
            mActive.pop_back();
        } else {
            ++i;
        }
    }
    for (const std::shared_ptr<GourardShadedTriangle>& triangle : mActive)
        triangle->PrepareRow(rowPosition);
}

void TriangleMeshShadingResolver::ResolveRow(int32_t y, int32_t firstCentre, int32_t lastCentre,
                                             int32_t cellSize, float* outBegin, float* outEnd,
                                             int32_t valuesPerCell) {
    if (outEnd <= outBegin || valuesPerCell <= 0)
        return;
    const double rowPosition = double(y) + 0.5;
    if (rowPosition != mRowPosition) {
        if (mRowPosition > rowPosition)
            Restart(rowPosition);
        else
            Advance(rowPosition);
    }
    const auto bySequence = [](const std::shared_ptr<GourardShadedTriangle>& a,
                               const std::shared_ptr<GourardShadedTriangle>& b) {
        return a->sequence < b->sequence;
    };
    // Rows after the first mostly find the list in order already.
    if (!std::is_sorted(mActive.begin(), mActive.end(), bySequence))
        std::sort(mActive.begin(), mActive.end(), bySequence);
    std::fill(outBegin, outEnd, -1.0f);

    const size_t k = size_t(valuesPerCell);
    const size_t cells = size_t(outEnd - outBegin) / k;
    const double step = cellSize < 1 ? 1.0 : double(cellSize);
    const double xf = double(firstCentre) + 0.5;
    double span = std::floor((double(lastCentre) + 0.5 - xf) / step);
    span = span < 0.0 ? 0.0 : std::min(span, double(cells));
    const int64_t n = int64_t(span);
    // Colours beyond the vertex's values, or beyond the cell, are not read or written.
    const size_t m = std::min(size_t(mValuesPerVertex > 0 ? mValuesPerVertex : 0), k);
    for (const std::shared_ptr<GourardShadedTriangle>& triangle : mActive) {
        const double right = std::ceil((triangle->RowRight() - xf) / step);
        const double left = std::ceil((triangle->RowLeft() - xf) / step);
        if (!(right > 0.0) || !(left < double(n)))
            continue;
        const int64_t kEnd = std::min(int64_t(std::min(right, double(n))), n);
        const int64_t kStart = std::max(int64_t(std::max(left, 0.0)), int64_t(0));
        const float* c0 = triangle->colours[0];
        const float* c1 = triangle->colours[1];
        const float* c2 = triangle->colours[2];
        for (int64_t cell = kStart; cell < kEnd; ++cell) {
            triangle->WeightsAt(xf + double(cell) * step);
            const float w0 = triangle->weights[0];
            const float w1 = triangle->weights[1];
            const float w2 = triangle->weights[2];
            float* out = outBegin + size_t(cell) * k;
            for (size_t i = 0; i < m; ++i)
                out[i] = c0[i] * w0 + c1[i] * w1 + c2[i] * w2;
        }
    }
    FillGaps(outBegin, cells, k);
}

void TriangleMeshShadingResolver::FillGaps(float* row, size_t cells, size_t k) {
    auto covered = [&](size_t cell) { return row[cell * k] != -1.0f; };
    size_t first = 0;
    while (first < cells && !covered(first))
        ++first;
    if (first == cells) {
        std::fill(row, row + cells * k, 0.0f);
        return;
    }
    for (size_t cell = 0; cell < first; ++cell)
        std::copy(row + first * k, row + first * k + k, row + cell * k);
    size_t before = first;
    for (size_t cell = first + 1; cell < cells; ++cell) {
        if (!covered(cell))
            continue;
        const size_t gap = cell - before - 1;
        for (size_t j = 1; j <= gap; ++j) {
            for (size_t i = 0; i < k; ++i) {
                const float b = row[before * k + i];
                const float a = row[cell * k + i];
                row[(before + j) * k + i] = b + float(j) * (a - b) / float(gap + 1);
            }
        }
        before = cell;
    }
    for (size_t cell = before + 1; cell < cells; ++cell)
        std::copy(row + before * k, row + before * k + k, row + cell * k);
}

bool TriangleMeshShadingResolver::ConvertColours(ColourConverter& converter) {
    std::vector<float> converted = mColours;
    converter.Convert(converted);
    const size_t oldM = size_t(mValuesPerVertex > 0 ? mValuesPerVertex : 1);
    const size_t vertices = mColours.size() / oldM;
    const size_t newM = vertices == 0 ? 0 : converted.size() / vertices;
    const float* oldBase = mColours.data();
    for (const std::shared_ptr<GourardShadedTriangle>& triangle : mTriangles) {
        for (const float*& colour : triangle->colours) {
            const size_t j = size_t(colour - oldBase) / oldM;
            colour = converted.data() + j * newM;
        }
    }
    mColours = std::move(converted);
    mValuesPerVertex = int32_t(newM);
    return true;
}

} // namespace GraphicsTools

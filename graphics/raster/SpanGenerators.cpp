#include "graphics/raster/SpanGenerators.h"

#include "graphics/raster/RessImpl_MRess.h"
#include "graphics/raster/ScanConverter.h"
#include "graphics/raster/ScanEdge.h"
#include "graphics/raster/ScanEdgeTable.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace GraphicsTools {
namespace Private {

namespace {

// An active edge with its x beside it, kept equal to the edge's own x0: the sorts and merges of
// every row compare the list's entries without reading the edges (only equal x reads the
// slopes).
struct ActiveEdge {
    int64_t x0;
    ScanEdge* edge;
};

// The order of the active edges, as a function object so that the sorts and merges inline it.
struct EdgeComesFirst {
    bool operator()(const ActiveEdge& a, const ActiveEdge& b) const {
        return a.x0 < b.x0 || (a.x0 == b.x0 && a.edge->slope < b.edge->slope);
    }
};

// Merges the sorted incoming edges into the sorted active ones in place, from the back: the
// edges before the first incoming one stay where they are. An incoming edge goes before the
// active edges equal to it, as std::merge with the incoming range first places it.
void MergeIncomingEdges(std::vector<ActiveEdge>& active, const ActiveEdge* incoming, size_t count) {
    const EdgeComesFirst first;
    size_t i = active.size(), j = count;
    active.resize(i + j);
    size_t k = i + j;
    while (j > 0) {
        if (i > 0 && !first(active[i - 1], incoming[j - 1]))
            active[--k] = active[--i];
        else
            active[--k] = incoming[--j];
    }
}

// An edge with its sort keys beside it, and its place in its bucket, which makes every key
// distinct: an ordinary sort of these gives the stable order of the edges.
struct KeyedEdge {
    int64_t x0;
    int64_t slope;
    size_t place;
    ScanEdge* edge;
};

bool KeyedEdgeComesFirst(const KeyedEdge& a, const KeyedEdge& b) {
    return a.x0 != b.x0 ? a.x0 < b.x0
                        : (a.slope != b.slope ? a.slope < b.slope : a.place < b.place);
}

// The edges of a bucket in the active order, equal ones kept in their bucket order, left in
// sorted (as entries of the active list). Sorted as keys side by side rather than through the
// edges' pointers. A bucket of many edges goes by one counting pass on the top eight bits of x
// (stable, and without the mispredicted branches of comparisons), which leaves only the few
// edges of each digit out of order, then an insertion sort by x and slope; when the edges
// crowd into few digits and the insertion sort moves too many, an ordinary sort finishes.
void SortIncomingEdges(ScanEdge* const* first, ScanEdge* const* last,
                       std::vector<ActiveEdge>& sorted, std::vector<KeyedEdge>& keyed,
                       std::vector<KeyedEdge>& spare) {
    const size_t n = size_t(last - first);
    sorted.resize(n);
    if (n < 2) {
        if (n == 1)
            sorted[0] = {first[0]->x0, first[0]};
        return;
    }
    keyed.resize(n);
    int64_t low = INT64_MAX, high = INT64_MIN;
    for (size_t i = 0; i < n; ++i) {
        const ScanEdge* e = first[i];
        keyed[i] = {e->x0, e->slope, i, first[i]};
        low = std::min(low, e->x0);
        high = std::max(high, e->x0);
    }
    bool sortedByDigits = false;
    if (n >= 32) {
        const uint64_t range = uint64_t(high) - uint64_t(low);
        const int32_t bits = range == 0 ? 0 : 64 - __builtin_clzll(range);
        const int32_t shift = bits > 8 ? bits - 8 : 0;
        spare.resize(n);
        size_t count[257] = {};
        for (const KeyedEdge& k : keyed)
            ++count[((uint64_t(k.x0) - uint64_t(low)) >> shift & 255) + 1];
        for (size_t d = 1; d < 257; ++d)
            count[d] += count[d - 1];
        for (const KeyedEdge& k : keyed)
            spare[count[(uint64_t(k.x0) - uint64_t(low)) >> shift & 255]++] = k;
        keyed.swap(spare);
        // Equal x and slope stay in bucket order, as the counting pass left them.
        size_t moves = 0;
        const size_t moveLimit = 4 * n;
        size_t i = 1;
        for (; i < n && moves <= moveLimit; ++i) {
            const KeyedEdge k = keyed[i];
            size_t j = i;
            while (j > 0 && (keyed[j - 1].x0 > k.x0 ||
                             (keyed[j - 1].x0 == k.x0 && keyed[j - 1].slope > k.slope))) {
                keyed[j] = keyed[j - 1];
                --j;
                ++moves;
            }
            keyed[j] = k;
        }
        sortedByDigits = i >= n && moves <= moveLimit;
    }
    if (!sortedByDigits)
        std::sort(keyed.begin(), keyed.end(), KeyedEdgeComesFirst);
    for (size_t i = 0; i < n; ++i)
        sorted[i] = {keyed[i].x0, keyed[i].edge};
}

int32_t EdgePixel(int64_t fixed) {
    const int64_t p = fixed >> 12;
    return p < INT32_MIN ? INT32_MIN : (p > INT32_MAX ? INT32_MAX : int32_t(p));
}

// Advances the active edges to the next row, drops those that end and restores the order.
template <class AdvanceEdge>
void AdvanceActiveEdges(std::vector<ActiveEdge>& active, AdvanceEdge advance) {
    size_t kept = 0;
    for (size_t i = 0; i < active.size(); ++i) {
        ScanEdge* const e = active[i].edge;
        const bool alive = advance(e);
        active[kept] = {e->x0, e};
        kept += alive ? 1 : 0;
    }
    active.resize(kept);
    // The advanced edges are nearly in order: an insertion sort restores it, unless many
    // edges cross in this row, when a merge sort does (with the same order of equals).
    const EdgeComesFirst comesFirst;
    size_t moves = 0;
    const size_t moveLimit = 8 * active.size() + 64;
    for (size_t i = 1; i < active.size() && moves <= moveLimit; ++i) {
        const ActiveEdge e = active[i];
        size_t j = i;
        while (j > 0 && comesFirst(e, active[j - 1])) {
            active[j] = active[j - 1];
            --j;
            ++moves;
        }
        active[j] = e;
    }
    if (moves > moveLimit)
        std::stable_sort(active.begin(), active.end(), EdgeComesFirst());
}

// The rows' spans by a row step, bands merged, the region left in the converter. The step
// appends the row's spans and leaves the active edges advanced to the next row, in order.
template <class RowStep>
void SweepEdgeTable(ScanEdgeTable& table, ScanConverter& converter, RowStep rowStep) {
    std::vector<RessSpan>& spans = converter.Spans();
    std::vector<RessBand>& bands = converter.Bands();
    spans.clear();
    bands.clear();
    converter.Result() = Ress();

    const int32_t bucketCount = table.BucketCount();
    const int64_t base = table.BaseRow();
    std::vector<ScanEdge*> filed;
    std::vector<size_t> starts;
    table.TakeAllBuckets(filed, starts);
    const auto bucketIsEmpty = [&starts](int32_t i) {
        return starts[size_t(i) + 1] == starts[size_t(i)];
    };
    size_t taken = 0;
    int32_t index = 0;
    while (index < bucketCount && bucketIsEmpty(index))
        ++index;
    std::vector<ActiveEdge> active, incoming;
    std::vector<KeyedEdge> keyed, spare;
    bool previousHadSpans = false;
    int64_t row = base + index;
    while (index < bucketCount || !active.empty()) {
        if (index >= 0 && index < bucketCount && !bucketIsEmpty(index)) {
            ScanEdge** const first = filed.data() + starts[size_t(index)];
            ScanEdge** const last = filed.data() + starts[size_t(index) + 1];
            taken += size_t(last - first);
            SortIncomingEdges(first, last, incoming, keyed, spare);
            MergeIncomingEdges(active, incoming.data(), incoming.size());
            // The next row's edges lie scattered through the table's blocks: asked for now,
            // they arrive while this row is swept, rather than one miss after another when
            // their sort reads them.
            if (index + 1 < bucketCount)
                for (size_t k = starts[size_t(index) + 1]; k < starts[size_t(index) + 2]; ++k)
                    __builtin_prefetch(filed[k]);
        }
        if (active.empty()) {
            if (previousHadSpans)
                bands.push_back({int32_t(row), spans.size()});
            previousHadSpans = false;
            if (taken >= filed.size())
                break;
            ++index;
            while (index < bucketCount && bucketIsEmpty(index))
                ++index;
            if (index >= bucketCount)
                break;
            row = base + index;
            continue;
        }
        const size_t rowStart = spans.size();
        rowStep(active, spans);
        const size_t count = spans.size() - rowStart;
        if (count == 0) {
            if (previousHadSpans)
                bands.push_back({int32_t(row), rowStart});
            previousHadSpans = false;
        } else {
            const size_t previousStart = bands.empty() ? 0 : size_t(bands.back().firstSpan);
            if (previousHadSpans && rowStart - previousStart == count &&
                std::equal(spans.begin() + ptrdiff_t(previousStart),
                           spans.begin() + ptrdiff_t(rowStart),
                           spans.begin() + ptrdiff_t(rowStart))) {
                spans.resize(rowStart);
            } else {
                bands.push_back({int32_t(row), rowStart});
            }
            previousHadSpans = true;
        }
        ++row;
        ++index;
    }
    if (!bands.empty() && bands.back().firstSpan != spans.size())
        bands.push_back({int32_t(row), spans.size()});
    table.Free();
    if (spans.empty()) {
        bands.clear();
        return;
    }
    converter.Result() = Ress(new RessImpl_MRess(bands, spans));
}

bool AdvanceCentreEdge(ScanEdge* e) {
    if (--e->rows <= 0)
        return false;
    e->x0 += e->slope;
    return true;
}

// All ones when the condition holds, else zero: a choice between two values made with it
// compiles without a branch.
int64_t EdgeMask(bool condition) {
    return -int64_t(condition);
}

int64_t EdgeChoose(int64_t mask, int64_t ifSet, int64_t ifClear) {
    return (ifSet & mask) | (ifClear & ~mask);
}

bool AdvanceCoverageEdge(ScanEdge* e) {
    if (e->rows < 2)
        return false;
    const int64_t rows = e->rows;
    e->rows -= 2;
    if (e->kind == ScanEdge::kSteepFirstRow) {
        e->x0 = e->x1;
        e->kind = ScanEdge::kSteep;
        return true;
    }
    const int64_t step = rows >= 4 ? e->slope : e->partialStep;
    if (e->kind != ScanEdge::kWide) {
        e->x0 += step;
    } else if (step > 0) {
        e->x0 = e->x1;
        e->x1 += step;
    } else if (step < 0) {
        e->x1 = e->x0;
        e->x0 += step;
    }
    return true;
}

// AdvanceCoverageEdge written without branches on the edge's kind, step and rows, for a
// stroke's pieces: their short edges of every kind come mixed, and mispredicted branches were
// most of the sweep's time (a fill's long edges, whose branches are predicted well, take the
// other). An edge that ends is left changed, as nothing reads it again.
bool AdvanceMixedCoverageEdge(ScanEdge* e) {
    const int64_t rows = e->rows;
    const bool alive = rows >= 2;
    const int64_t first = EdgeMask(e->kind == ScanEdge::kSteepFirstRow);
    const int64_t wide = EdgeMask(e->kind == ScanEdge::kWide);
    const int64_t step = EdgeChoose(EdgeMask(rows >= 4), e->slope, e->partialStep);
    const int64_t x0 = e->x0, x1 = e->x1;
    // Wide: the next row's range starts where this one ended, on the side the edge runs to.
    const int64_t rising = EdgeMask(step > 0), falling = EdgeMask(step < 0);
    const int64_t wideX0 = EdgeChoose(rising, x1, x0 + step);
    const int64_t wideX1 = EdgeChoose(rising, x1 + step, EdgeChoose(falling, x0, x1));
    const int64_t steepX0 = EdgeChoose(first, x1, x0 + step);
    e->x0 = EdgeChoose(wide, wideX0, steepX0);
    e->x1 = EdgeChoose(wide, wideX1, x1);
    e->kind = uint8_t(EdgeChoose(first, ScanEdge::kSteep, e->kind));
    e->rows = rows - 2 * int64_t(alive);
    return alive;
}

void AppendCentreSpan(std::vector<RessSpan>& spans, size_t rowStart, int32_t start, int32_t end) {
    if (end <= start)
        return;
    if (spans.size() > rowStart && start <= spans.back().x1) {
        spans.back().x1 = std::max(spans.back().x1, end);
        return;
    }
    spans.push_back({start, end});
}

void CentreRowSpans(const std::vector<ActiveEdge>& active, std::vector<RessSpan>& spans) {
    const size_t rowStart = spans.size();
    int32_t winding = 0;
    int32_t start = 0;
    for (const ActiveEdge& a : active) {
        const int32_t before = winding;
        winding += a.edge->direction;
        if (before == 0 && winding != 0)
            start = EdgePixel(a.x0);
        else if (before != 0 && winding == 0)
            AppendCentreSpan(spans, rowStart, start, EdgePixel(a.x0));
    }
}

void AppendMinWidthSpan(std::vector<RessSpan>& spans, int32_t s, int32_t& l) {
    const int32_t end = l == s ? s + 1 : l;
    spans.push_back({s, end});
    l = end;
}

void CentreMinWidthRowSpans(const std::vector<ActiveEdge>& active, std::vector<RessSpan>& spans) {
    const size_t rowStart = spans.size();
    int32_t s = EdgePixel(active.front().x0);
    int32_t l = s;
    int32_t w = active.front().edge->direction;
    for (size_t i = 1; i < active.size(); ++i) {
        const ScanEdge* e = active[i].edge;
        const int32_t p = EdgePixel(active[i].x0);
        if (w != 0) {
            if (spans.size() > rowStart && spans.back().x1 >= l) {
                s = spans.back().x0;
                spans.pop_back();
            }
            l = p;
        } else {
            if (l >= s)
                AppendMinWidthSpan(spans, s, l);
            s = p < l ? p + 1 : p;
            l = s;
        }
        w += e->direction;
    }
    if (l >= s)
        AppendMinWidthSpan(spans, s, l);
}

void CoverageOfEdge(const ScanEdge* e, int32_t& start, int32_t& end) {
    start = EdgePixel(e->x0);
    end = EdgePixel(EdgeChoose(EdgeMask(e->kind == ScanEdge::kWide), e->x1, e->x0 + 4095));
}

void TouchedRowSpans(const std::vector<ActiveEdge>& active, std::vector<RessSpan>& spans,
                     bool evenOdd) {
    int32_t s = 0, e = 0;
    int32_t w = 0;
    bool open = false;
    for (const ActiveEdge& a : active) {
        const ScanEdge* const edge = a.edge;
        int32_t start = 0, end = 0;
        CoverageOfEdge(edge, start, end);
        if (!open) {
            s = start;
            e = start;
            open = true;
        } else if (w == 0 && start > e) {
            spans.push_back({s, e});
            s = start;
            e = start;
        }
        e = std::max(e, end);
        e = e == s ? s + 1 : e;
        const int32_t turned = evenOdd ? (w ^ 1) : w + edge->direction;
        w = edge->rows != 0 ? turned : w;
    }
    if (open)
        spans.push_back({s, e});
}

// TouchedRowSpans and AdvanceActiveEdges with AdvanceMixedCoverageEdge in one pass over the
// active edges, for a stroke's pieces: each edge is read once a row, its coverage taken before
// it advances, and it is sorted into the kept edges before it as the pass goes. Stopping the
// insertion midway for a merge sort gives the same order, as both keep equal edges in turn.
void TouchedPiecesRowStep(std::vector<ActiveEdge>& active, std::vector<RessSpan>& spans,
                          bool evenOdd) {
    int32_t s = 0, e = 0;
    int32_t w = 0;
    bool open = false;
    const EdgeComesFirst comesFirst;
    ActiveEdge* const list = active.data();
    const size_t n = active.size();
    size_t kept = 0, moves = 0;
    const size_t moveLimit = 8 * n + 64;
    for (size_t i = 0; i < n; ++i) {
        ScanEdge* const edge = list[i].edge;
        int32_t start = 0, end = 0;
        CoverageOfEdge(edge, start, end);
        if (!open) {
            s = start;
            e = start;
            open = true;
        } else if (w == 0 && start > e) {
            spans.push_back({s, e});
            s = start;
            e = start;
        }
        e = std::max(e, end);
        e = e == s ? s + 1 : e;
        const int32_t turned = evenOdd ? (w ^ 1) : w + edge->direction;
        w = edge->rows != 0 ? turned : w;

        const bool alive = AdvanceMixedCoverageEdge(edge);
        // An edge that ends goes in past the kept ones with the greatest x, so that it moves
        // nowhere and the next kept edge takes its place. Most edges move no place or one: the
        // first step back is taken without a branch, a loop only for the rest.
        const ActiveEdge moved{alive ? edge->x0 : INT64_MAX, edge};
        size_t j = kept;
        if (j > 0 && moves <= moveLimit) {
            const ActiveEdge before = list[j - 1];
            const bool back = before.x0 != moved.x0 ? moved.x0 < before.x0
                                                    : moved.edge->slope < before.edge->slope;
            list[j] = back ? before : moved;
            j -= size_t(back);
            moves += size_t(back);
            const ActiveEdge further = list[j > 0 ? j - 1 : 0];
            if (back && j > 0 && comesFirst(moved, further)) {
                while (j > 0 && comesFirst(moved, list[j - 1])) {
                    list[j] = list[j - 1];
                    --j;
                    ++moves;
                }
            }
        }
        list[j] = moved;
        kept += alive ? 1 : 0;
    }
    if (open)
        spans.push_back({s, e});
    active.resize(kept);
    if (moves > moveLimit)
        std::stable_sort(active.begin(), active.end(), EdgeComesFirst());
}

} // namespace

// The row steps go in as lambdas, so that the sweep inlines them.
void ConvertCentres(ScanEdgeTable& table, ScanConverter& converter) {
    SweepEdgeTable(table, converter,
                   [](std::vector<ActiveEdge>& active, std::vector<RessSpan>& spans) {
                       CentreRowSpans(active, spans);
                       AdvanceActiveEdges(active, [](ScanEdge* e) { return AdvanceCentreEdge(e); });
                   });
}

void ConvertCentresMinWidth(ScanEdgeTable& table, ScanConverter& converter) {
    SweepEdgeTable(table, converter,
                   [](std::vector<ActiveEdge>& active, std::vector<RessSpan>& spans) {
                       CentreMinWidthRowSpans(active, spans);
                       AdvanceActiveEdges(active, [](ScanEdge* e) { return AdvanceCentreEdge(e); });
                   });
}

void ConvertTouched(ScanEdgeTable& table, ScanConverter& converter, bool evenOdd) {
    SweepEdgeTable(
        table, converter, [evenOdd](std::vector<ActiveEdge>& active, std::vector<RessSpan>& spans) {
            TouchedRowSpans(active, spans, evenOdd);
            AdvanceActiveEdges(active, [](ScanEdge* e) { return AdvanceCoverageEdge(e); });
        });
}

void ConvertTouchedPieces(ScanEdgeTable& table, ScanConverter& converter, bool evenOdd) {
    SweepEdgeTable(table, converter,
                   [evenOdd](std::vector<ActiveEdge>& active, std::vector<RessSpan>& spans) {
                       TouchedPiecesRowStep(active, spans, evenOdd);
                   });
}

} // namespace Private
} // namespace GraphicsTools

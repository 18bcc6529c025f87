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

// Whether the sweeps append their spans and bands by writing the fields into the arrays' new
// last elements (the default) or by pushing values made aside: a value made aside is stored in
// halves and loaded whole, and the load waits until the halves have left the store queue.
bool gRowsAppendedInPlace = true;

[[gnu::always_inline]] inline void AppendSpan(std::vector<RessSpan>& spans, int32_t x0,
                                              int32_t x1) {
    if (gRowsAppendedInPlace) {
        RessSpan& span = spans.emplace_back();
        span.x0 = x0;
        span.x1 = x1;
        return;
    }
    spans.push_back({x0, x1});
}

[[gnu::always_inline]] inline void AppendBand(std::vector<RessBand>& bands, int64_t row,
                                              size_t firstSpan) {
    if (gRowsAppendedInPlace) {
        RessBand& band = bands.emplace_back();
        band.y = int32_t(row);
        band.firstSpan = firstSpan;
        return;
    }
    bands.push_back({int32_t(row), firstSpan});
}

// The order of the active edges, as a function object so that the sorts and merges inline it.
struct EdgeComesFirst {
    bool operator()(const ScanEdge* a, const ScanEdge* b) const {
        return a->x0 < b->x0 || (a->x0 == b->x0 && a->slope < b->slope);
    }
};

// Merges the sorted incoming edges into the sorted active ones in place, from the back: the
// edges before the first incoming one stay where they are. An incoming edge goes before the
// active edges equal to it, as std::merge with the incoming range first places it.
void MergeIncomingEdges(std::vector<ScanEdge*>& active, ScanEdge* const* incoming, size_t count) {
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

// The edges of a bucket in the active order, equal ones kept in their bucket order. Sorted as
// keys side by side rather than through the edges' pointers; a bucket of many edges over a
// narrow span of x by a radix sort on x (stable, and without the mispredicted branches of
// comparisons), then runs of equal x by slope.
void SortIncomingEdges(ScanEdge** first, ScanEdge** last, std::vector<KeyedEdge>& keyed,
                       std::vector<KeyedEdge>& spare) {
    const size_t n = size_t(last - first);
    if (n < 2)
        return;
    keyed.resize(n);
    int64_t low = INT64_MAX, high = INT64_MIN;
    for (size_t i = 0; i < n; ++i) {
        const ScanEdge* e = first[i];
        keyed[i] = {e->x0, e->slope, i, first[i]};
        low = std::min(low, e->x0);
        high = std::max(high, e->x0);
    }
    const uint64_t range = uint64_t(high) - uint64_t(low);
    const int32_t bits = range == 0 ? 0 : 64 - __builtin_clzll(range);
    const int32_t passes = (bits + 7) / 8;
    if (n < 32 || passes > 4) {
        std::sort(keyed.begin(), keyed.end(), [](const KeyedEdge& a, const KeyedEdge& b) {
            return a.x0 != b.x0 ? a.x0 < b.x0
                                : (a.slope != b.slope ? a.slope < b.slope : a.place < b.place);
        });
    } else {
        spare.resize(n);
        for (int32_t pass = 0; pass < passes; ++pass) {
            const int32_t shift = 8 * pass;
            size_t count[257] = {};
            for (const KeyedEdge& k : keyed)
                ++count[((uint64_t(k.x0) - uint64_t(low)) >> shift & 255) + 1];
            for (size_t d = 1; d < 257; ++d)
                count[d] += count[d - 1];
            for (const KeyedEdge& k : keyed)
                spare[count[(uint64_t(k.x0) - uint64_t(low)) >> shift & 255]++] = k;
            keyed.swap(spare);
        }
        // Equal x by slope, equal slopes left in bucket order.
        for (size_t i = 1; i < n; ++i) {
            const KeyedEdge k = keyed[i];
            size_t j = i;
            while (j > 0 && keyed[j - 1].x0 == k.x0 && keyed[j - 1].slope > k.slope) {
                keyed[j] = keyed[j - 1];
                --j;
            }
            keyed[j] = k;
        }
    }
    for (size_t i = 0; i < n; ++i)
        first[i] = keyed[i].edge;
}

int32_t EdgePixel(int64_t fixed) {
    const int64_t p = fixed >> 12;
    return p < INT32_MIN ? INT32_MIN : (p > INT32_MAX ? INT32_MAX : int32_t(p));
}

// Ends a row whose spans were appended from rowStart on: a row equal to the one above joins
// its band, any other starts a band (an empty one after spans ends the band above). Always
// inlined: the fills measured slower through a call in their sweep.
[[gnu::always_inline]] inline void CloseRow(std::vector<RessSpan>& spans,
                                            std::vector<RessBand>& bands, int64_t row,
                                            size_t rowStart, bool& previousHadSpans) {
    const size_t count = spans.size() - rowStart;
    if (count == 0) {
        if (previousHadSpans)
            AppendBand(bands, row, rowStart);
        previousHadSpans = false;
        return;
    }
    const size_t previousStart = bands.empty() ? 0 : size_t(bands.back().firstSpan);
    if (previousHadSpans && rowStart - previousStart == count &&
        std::equal(spans.begin() + ptrdiff_t(previousStart), spans.begin() + ptrdiff_t(rowStart),
                   spans.begin() + ptrdiff_t(rowStart))) {
        spans.resize(rowStart);
    } else {
        AppendBand(bands, row, rowStart);
    }
    previousHadSpans = true;
}

// The converter emptied for a sweep, and the table's edges taken by bucket (`starts[i]` to
// `starts[i + 1]` in `filed` for bucket i): answers the first bucket holding edges.
int32_t TakeFiledEdges(ScanEdgeTable& table, ScanConverter& converter,
                       std::vector<ScanEdge*>& filed, std::vector<size_t>& starts) {
    converter.Spans().clear();
    converter.Bands().clear();
    converter.Result() = Ress();
    table.TakeAllBuckets(filed, starts);
    const int32_t bucketCount = table.BucketCount();
    int32_t index = 0;
    while (index < bucketCount && starts[size_t(index) + 1] == starts[size_t(index)])
        ++index;
    return index;
}

// The rows' spans by a row builder, bands merged, the region left in the converter.
template <class BuildRow, class AdvanceEdge>
void SweepEdgeTable(ScanEdgeTable& table, ScanConverter& converter, BuildRow buildRow,
                    AdvanceEdge advance) {
    std::vector<RessSpan>& spans = converter.Spans();
    std::vector<RessBand>& bands = converter.Bands();
    const int32_t bucketCount = table.BucketCount();
    const int64_t base = table.BaseRow();
    std::vector<ScanEdge*> filed;
    std::vector<size_t> starts;
    int32_t index = TakeFiledEdges(table, converter, filed, starts);
    const auto bucketIsEmpty = [&starts](int32_t i) {
        return starts[size_t(i) + 1] == starts[size_t(i)];
    };
    size_t taken = 0;
    std::vector<ScanEdge*> active;
    std::vector<KeyedEdge> keyed, spare;
    bool previousHadSpans = false;
    int64_t row = base + index;
    while (index < bucketCount || !active.empty()) {
        if (index >= 0 && index < bucketCount && !bucketIsEmpty(index)) {
            ScanEdge** const first = filed.data() + starts[size_t(index)];
            ScanEdge** const last = filed.data() + starts[size_t(index) + 1];
            taken += size_t(last - first);
            SortIncomingEdges(first, last, keyed, spare);
            MergeIncomingEdges(active, first, size_t(last - first));
        }
        if (active.empty()) {
            if (previousHadSpans)
                AppendBand(bands, row, spans.size());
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
        buildRow(active, spans);
        CloseRow(spans, bands, row, rowStart, previousHadSpans);
        size_t kept = 0;
        for (ScanEdge* e : active) {
            active[kept] = e;
            kept += advance(e) ? 1 : 0;
        }
        active.resize(kept);
        // The advanced edges are nearly in order: an insertion sort restores it, unless many
        // edges cross in this row, when a merge sort does (with the same order of equals).
        const EdgeComesFirst comesFirst;
        size_t moves = 0;
        const size_t moveLimit = 8 * active.size() + 64;
        for (size_t i = 1; i < active.size() && moves <= moveLimit; ++i) {
            ScanEdge* e = active[i];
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
        ++row;
        ++index;
    }
    if (!bands.empty() && bands.back().firstSpan != spans.size())
        AppendBand(bands, row, spans.size());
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
    AppendSpan(spans, start, end);
}

void CentreRowSpans(const std::vector<ScanEdge*>& active, std::vector<RessSpan>& spans) {
    const size_t rowStart = spans.size();
    int32_t winding = 0;
    int32_t start = 0;
    for (const ScanEdge* e : active) {
        const int32_t before = winding;
        winding += e->direction;
        if (before == 0 && winding != 0)
            start = EdgePixel(e->x0);
        else if (before != 0 && winding == 0)
            AppendCentreSpan(spans, rowStart, start, EdgePixel(e->x0));
    }
}

void AppendMinWidthSpan(std::vector<RessSpan>& spans, int32_t s, int32_t& l) {
    const int32_t end = l == s ? s + 1 : l;
    AppendSpan(spans, s, end);
    l = end;
}

void CentreMinWidthRowSpans(const std::vector<ScanEdge*>& active, std::vector<RessSpan>& spans) {
    const size_t rowStart = spans.size();
    int32_t s = EdgePixel(active.front()->x0);
    int32_t l = s;
    int32_t w = active.front()->direction;
    for (size_t i = 1; i < active.size(); ++i) {
        const ScanEdge* e = active[i];
        const int32_t p = EdgePixel(e->x0);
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

void TouchedRowSpans(const std::vector<ScanEdge*>& active, std::vector<RessSpan>& spans,
                     bool evenOdd) {
    int32_t s = 0, e = 0;
    int32_t w = 0;
    bool open = false;
    for (const ScanEdge* edge : active) {
        int32_t start = 0, end = 0;
        CoverageOfEdge(edge, start, end);
        if (!open) {
            s = start;
            e = start;
            open = true;
        } else if (w == 0 && start > e) {
            AppendSpan(spans, s, e);
            s = start;
            e = start;
        }
        e = std::max(e, end);
        e = e == s ? s + 1 : e;
        const int32_t turned = evenOdd ? (w ^ 1) : w + edge->direction;
        w = edge->rows != 0 ? turned : w;
    }
    if (open)
        AppendSpan(spans, s, e);
}

// What one edge gives a row of a stroke's pieces: the pixels from start on that it touches (up to
// end, as CoverageOfEdge has them) and what it adds to the winding below the row.
struct PieceCover {
    int32_t start;
    int32_t end;
    int32_t turn;
};

// The spans of one row from its covers, as TouchedRowSpans makes them from the edges in the
// active order. That order matters only by the starts: of the edges starting at one pixel, the
// first decides whether a span begins there (no later one can, since its end is not before its
// start and the span then reaches it), and together they leave the largest end and the sum of
// their turns, whatever their order. So the covers of a row are taken by start only: counted
// into one cell per start pixel where the starts lie close together (no sort at all), sorted
// otherwise. The winding is kept modulo 2 under the even-odd rule, where every turn is odd.
class PieceRowBuilder {
public:
    explicit PieceRowBuilder(bool evenOdd) : mWindingMask(evenOdd ? 1 : -1) {}

    void Build(std::vector<PieceCover>& covers, int32_t low, int32_t high,
               std::vector<RessSpan>& spans) {
        const int64_t width = int64_t(high) - int64_t(low) + 1;
        if (width <= kMostCells && width <= 16 * int64_t(covers.size()) + 1024) {
            BuildCounted(covers, low, size_t(width), spans);
            ++mRows.counted;
        } else {
            BuildSorted(covers, low, high, spans);
            ++mRows.sorted;
        }
    }

    PiecesSweepRows Rows() const { return mRows; }

private:
    static constexpr int64_t kMostCells = int64_t(1) << 16;
    static constexpr size_t kLeastCoversForPasses = 1024;

    void BuildCounted(const std::vector<PieceCover>& covers, int32_t low, size_t width,
                      std::vector<RessSpan>& spans) {
        const size_t words = (width + 63) / 64;
        if (mEnds.size() < width) {
            mEnds.resize(width, INT32_MIN);
            mTurns.resize(width, 0);
        }
        if (mStarts.size() < words)
            mStarts.resize(words, 0);
        for (const PieceCover& c : covers) {
            const size_t k = size_t(int64_t(c.start) - low);
            mEnds[k] = std::max(mEnds[k], c.end);
            mTurns[k] += c.turn;
            mStarts[k / 64] |= uint64_t(1) << (k % 64);
        }
        // The cells are left as they were found: no end, no turn, no start.
        int32_t s = low, e = low, w = 0;
        for (size_t word = 0; word < words; ++word) {
            uint64_t bits = mStarts[word];
            mStarts[word] = 0;
            while (bits != 0) {
                const size_t k = word * 64 + size_t(__builtin_ctzll(bits));
                bits &= bits - 1;
                const int32_t p = low + int32_t(k);
                if (w == 0 && p > e) {
                    AppendSpan(spans, s, e);
                    s = p;
                    e = p;
                }
                e = std::max(e, mEnds[k]);
                e = e == s ? s + 1 : e;
                w = (w + mTurns[k]) & mWindingMask;
                mEnds[k] = INT32_MIN;
                mTurns[k] = 0;
            }
        }
        AppendSpan(spans, s, e);
    }

    void BuildSorted(std::vector<PieceCover>& covers, int32_t low, int32_t high,
                     std::vector<RessSpan>& spans) {
        if (!SortByStartInTwoPasses(covers, low, high)) {
            std::sort(covers.begin(), covers.end(),
                      [](const PieceCover& a, const PieceCover& b) { return a.start < b.start; });
        }
        int32_t s = covers.front().start, e = s, w = 0;
        for (const PieceCover& c : covers) {
            if (w == 0 && c.start > e) {
                AppendSpan(spans, s, e);
                s = c.start;
                e = c.start;
            }
            e = std::max(e, c.end);
            e = e == s ? s + 1 : e;
            w = (w + c.turn) & mWindingMask;
        }
        AppendSpan(spans, s, e);
    }

    // A wide row with many covers (a long dashed stroke across a large page) comes again in
    // every row of the stroke, in the same order: sorting it anew each time would cost a log
    // factor per row. Two stable counting passes over the start's offset from the row's lowest
    // start, its low half of bits and then its high half, take linear time instead. False for
    // rows too small for the cells' clearing to pay.
    bool SortByStartInTwoPasses(std::vector<PieceCover>& covers, int32_t low, int32_t high) {
        const size_t n = covers.size();
        const uint32_t range = uint32_t(int64_t(high) - int64_t(low));
        const int bits = range == 0 ? 1 : 32 - __builtin_clz(range);
        const int lowBits = (bits + 1) / 2;
        const size_t lowCells = size_t(1) << lowBits;
        const size_t highCells = size_t(1) << (bits - lowBits);
        if (n < kLeastCoversForPasses || 8 * n < lowCells)
            return false;
        const uint32_t lowMask = uint32_t(lowCells - 1);
        mCellCounts.assign(lowCells + highCells, 0);
        uint32_t* const lowCounts = mCellCounts.data();
        uint32_t* const highCounts = lowCounts + lowCells;
        for (const PieceCover& c : covers) {
            const uint32_t k = uint32_t(int64_t(c.start) - int64_t(low));
            ++lowCounts[k & lowMask];
            ++highCounts[k >> lowBits];
        }
        // Each cell's first place in the output.
        for (uint32_t* counts : {lowCounts, highCounts}) {
            const size_t cells = counts == lowCounts ? lowCells : highCells;
            uint32_t place = 0;
            for (size_t i = 0; i < cells; ++i) {
                const uint32_t count = counts[i];
                counts[i] = place;
                place += count;
            }
        }
        mSpare.resize(n);
        for (const PieceCover& c : covers) {
            const uint32_t k = uint32_t(int64_t(c.start) - int64_t(low));
            mSpare[lowCounts[k & lowMask]++] = c;
        }
        for (const PieceCover& c : mSpare) {
            const uint32_t k = uint32_t(int64_t(c.start) - int64_t(low));
            covers[highCounts[k >> lowBits]++] = c;
        }
        ++mRows.inTwoPasses;
        return true;
    }

    const int32_t mWindingMask;
    // Per start pixel from the row's lowest start: the largest end (INT32_MIN for none), the
    // sum of turns, and one bit for whether any edge starts there.
    std::vector<int32_t> mEnds;
    std::vector<int32_t> mTurns;
    std::vector<uint64_t> mStarts;
    // For the rows sorted in two passes: the cells of both passes, and the covers between them.
    std::vector<uint32_t> mCellCounts;
    std::vector<PieceCover> mSpare;
    PiecesSweepRows mRows;
};

} // namespace

void SetRowsAppendedInPlace(bool on) {
    gRowsAppendedInPlace = on;
}

// The row builders and edge advances go in as lambdas, so that the sweep inlines them.
void ConvertCentres(ScanEdgeTable& table, ScanConverter& converter) {
    SweepEdgeTable(
        table, converter,
        [](const std::vector<ScanEdge*>& active, std::vector<RessSpan>& spans) {
            CentreRowSpans(active, spans);
        },
        [](ScanEdge* e) { return AdvanceCentreEdge(e); });
}

void ConvertCentresMinWidth(ScanEdgeTable& table, ScanConverter& converter) {
    SweepEdgeTable(
        table, converter,
        [](const std::vector<ScanEdge*>& active, std::vector<RessSpan>& spans) {
            CentreMinWidthRowSpans(active, spans);
        },
        [](ScanEdge* e) { return AdvanceCentreEdge(e); });
}

void ConvertTouched(ScanEdgeTable& table, ScanConverter& converter, bool evenOdd) {
    SweepEdgeTable(
        table, converter,
        [evenOdd](const std::vector<ScanEdge*>& active, std::vector<RessSpan>& spans) {
            TouchedRowSpans(active, spans, evenOdd);
        },
        [](ScanEdge* e) { return AdvanceCoverageEdge(e); });
}

namespace {
constexpr size_t kMostEdgesReserved = size_t(1) << 16;
} // namespace

PiecesSweepRows ConvertTouchedPieces(ScanEdgeTable& table, ScanConverter& converter, bool evenOdd) {
    std::vector<RessSpan>& spans = converter.Spans();
    std::vector<RessBand>& bands = converter.Bands();
    const int32_t bucketCount = table.BucketCount();
    const int64_t base = table.BaseRow();
    std::vector<ScanEdge*> filed;
    std::vector<size_t> starts;
    int32_t index = TakeFiledEdges(table, converter, filed, starts);
    const auto bucketIsEmpty = [&starts](int32_t i) {
        return starts[size_t(i) + 1] == starts[size_t(i)];
    };
    size_t taken = 0;
    // The active edges in no order (a row's covers are ordered by start alone, when its spans
    // are made), kept by value: each edge is read from its block once, and the rows it lives
    // in read it from this array rather than through a pointer.
    std::vector<ScanEdge> active;
    std::vector<PieceCover> covers;
    // Room for every edge (up to a bound): a row taking many edges at once does not grow the
    // arrays step by step, copying the edges each time.
    const size_t room = std::min(filed.size(), kMostEdgesReserved);
    active.reserve(room);
    covers.reserve(room);
    PieceRowBuilder builder(evenOdd);
    bool previousHadSpans = false;
    int64_t row = base + index;
    while (index < bucketCount || !active.empty()) {
        if (index >= 0 && index < bucketCount && !bucketIsEmpty(index)) {
            ScanEdge** const first = filed.data() + starts[size_t(index)];
            ScanEdge** const last = filed.data() + starts[size_t(index) + 1];
            taken += size_t(last - first);
            for (ScanEdge* const* e = first; e != last; ++e)
                active.push_back(**e);
        }
        // The next bucket's edges lie anywhere in the blocks: fetched while this row is made.
        if (index + 1 >= 0 && index + 1 < bucketCount) {
            ScanEdge* const* const last = filed.data() + starts[size_t(index) + 2];
            for (ScanEdge* const* e = filed.data() + starts[size_t(index) + 1]; e != last; ++e) {
                __builtin_prefetch(*e);
                __builtin_prefetch(reinterpret_cast<const char*>(*e) + sizeof(ScanEdge) - 1);
            }
        }
        if (active.empty()) {
            if (previousHadSpans)
                AppendBand(bands, row, spans.size());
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
        // Each edge's cover of this row, then the edge moved on to the next row (or dropped).
        const size_t n = active.size();
        covers.resize(n);
        int32_t low = INT32_MAX, high = INT32_MIN;
        size_t kept = 0;
        for (size_t i = 0; i < n; ++i) {
            ScanEdge e = active[i];
            PieceCover& c = covers[i];
            CoverageOfEdge(&e, c.start, c.end);
            c.turn = e.rows != 0 ? e.direction : 0;
            low = std::min(low, c.start);
            high = std::max(high, c.start);
            const bool alive = AdvanceMixedCoverageEdge(&e);
            active[kept] = e;
            kept += alive ? 1 : 0;
        }
        active.resize(kept);
        const size_t rowStart = spans.size();
        builder.Build(covers, low, high, spans);
        CloseRow(spans, bands, row, rowStart, previousHadSpans);
        ++row;
        ++index;
    }
    if (!bands.empty() && bands.back().firstSpan != spans.size())
        AppendBand(bands, row, spans.size());
    table.Free();
    const PiecesSweepRows rows = builder.Rows();
    if (spans.empty()) {
        bands.clear();
        return rows;
    }
    converter.Result() = Ress(new RessImpl_MRess(bands, spans));
    return rows;
}

} // namespace Private
} // namespace GraphicsTools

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

bool EdgeComesFirst(const ScanEdge* a, const ScanEdge* b) {
    return a->x0 < b->x0 || (a->x0 == b->x0 && a->slope < b->slope);
}

int32_t EdgePixel(int64_t fixed) {
    const int64_t p = fixed >> 12;
    return p < INT32_MIN ? INT32_MIN : (p > INT32_MAX ? INT32_MAX : int32_t(p));
}

// The rows' spans by a row builder, bands merged, the region left in the converter.
template <class BuildRow, class AdvanceEdge>
void SweepEdgeTable(ScanEdgeTable& table, ScanConverter& converter, BuildRow buildRow,
                    AdvanceEdge advance) {
    std::vector<RessSpan>& spans = converter.Spans();
    std::vector<RessBand>& bands = converter.Bands();
    spans.clear();
    bands.clear();
    converter.Result() = Ress();

    const int32_t bucketCount = table.BucketCount();
    const int64_t base = table.BaseRow();
    int32_t index = 0;
    while (index < bucketCount && table.BucketIsEmpty(index))
        ++index;
    std::vector<ScanEdge*> active, incoming, merged;
    bool previousHadSpans = false;
    int64_t row = base + index;
    while (index < bucketCount || !active.empty()) {
        if (index >= 0 && index < bucketCount && !table.BucketIsEmpty(index)) {
            incoming.clear();
            for (ScanEdge* e = table.TakeBucket(index); e; e = e->next)
                incoming.push_back(e);
            table.ConsumeEdges(int64_t(incoming.size()));
            std::stable_sort(incoming.begin(), incoming.end(), EdgeComesFirst);
            merged.clear();
            std::merge(incoming.begin(), incoming.end(), active.begin(), active.end(),
                       std::back_inserter(merged), EdgeComesFirst);
            active.swap(merged);
        }
        if (active.empty()) {
            if (previousHadSpans)
                bands.push_back({int32_t(row), spans.size()});
            previousHadSpans = false;
            if (table.EdgeCount() <= 0)
                break;
            ++index;
            while (index < bucketCount && table.BucketIsEmpty(index))
                ++index;
            if (index >= bucketCount)
                break;
            row = base + index;
            continue;
        }
        const size_t rowStart = spans.size();
        buildRow(active, spans);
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
        size_t kept = 0;
        for (ScanEdge* e : active) {
            if (advance(e))
                active[kept++] = e;
        }
        active.resize(kept);
        // The advanced edges are nearly in order: an insertion sort restores it, unless many
        // edges cross in this row, when a merge sort does (with the same order of equals).
        size_t moves = 0;
        const size_t moveLimit = 8 * active.size() + 64;
        for (size_t i = 1; i < active.size() && moves <= moveLimit; ++i) {
            ScanEdge* e = active[i];
            size_t j = i;
            while (j > 0 && EdgeComesFirst(e, active[j - 1])) {
                active[j] = active[j - 1];
                --j;
                ++moves;
            }
            active[j] = e;
        }
        if (moves > moveLimit)
            std::stable_sort(active.begin(), active.end(), EdgeComesFirst);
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

void AppendCentreSpan(std::vector<RessSpan>& spans, size_t rowStart, int32_t start, int32_t end) {
    if (end <= start)
        return;
    if (spans.size() > rowStart && start <= spans.back().x1) {
        spans.back().x1 = std::max(spans.back().x1, end);
        return;
    }
    spans.push_back({start, end});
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
    spans.push_back({s, end});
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
    if (e->kind == ScanEdge::kWide) {
        start = EdgePixel(e->x0);
        end = EdgePixel(e->x1);
    } else {
        start = EdgePixel(e->x0);
        end = EdgePixel(e->x0 + 4095);
    }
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
            spans.push_back({s, e});
            s = start;
            e = start;
        }
        if (end > e)
            e = end;
        if (e == s)
            e = s + 1;
        if (edge->rows != 0)
            w = evenOdd ? (w ^ 1) : w + edge->direction;
    }
    if (open)
        spans.push_back({s, e});
}

} // namespace

void ConvertCentres(ScanEdgeTable& table, ScanConverter& converter) {
    SweepEdgeTable(table, converter, CentreRowSpans, AdvanceCentreEdge);
}

void ConvertCentresMinWidth(ScanEdgeTable& table, ScanConverter& converter) {
    SweepEdgeTable(table, converter, CentreMinWidthRowSpans, AdvanceCentreEdge);
}

void ConvertTouched(ScanEdgeTable& table, ScanConverter& converter, bool evenOdd) {
    SweepEdgeTable(
        table, converter,
        [evenOdd](const std::vector<ScanEdge*>& active, std::vector<RessSpan>& spans) {
            TouchedRowSpans(active, spans, evenOdd);
        },
        AdvanceCoverageEdge);
}

} // namespace Private
} // namespace GraphicsTools

#include "graphics/render/GprSharedRowCoverage.h"

#include "graphics/render/GprScanline.h"
#include "graphics/render/GprScanlines.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// A set of shared rows holds four scanline objects.
constexpr int32_t kSharedLines = 4;

bool HasNoBounds(const GRectBase<int32_t>& b) {
    return b.mX0 == 0 && b.mY0 == 0 && b.mX1 == 0 && b.mY1 == 0;
}

// An output row: its y and the pair of input objects it comes from (second null: the first
// taken as it is).
struct PairedRow {
    int32_t y;
    int32_t pair;
};

struct Pair {
    const GprScanline* a;
    const GprScanline* b;
};

// The index of the pair in pairs, appended when new; -1 when it would be one too many.
int32_t PairIndex(std::vector<Pair>& pairs, const GprScanline* a, const GprScanline* b) {
    for (size_t k = 0; k < pairs.size(); ++k)
        if (pairs[k].a == a && pairs[k].b == b)
            return int32_t(k);
    if (int32_t(pairs.size()) >= kSharedLines)
        return -1;
    pairs.push_back({a, b});
    return int32_t(pairs.size()) - 1;
}

// Rows of out as listed, each on the object of its pair; keep[k] false drops the rows of pair k.
void WriteRows(const std::vector<PairedRow>& rows, const std::vector<bool>& keep,
               GprScanlines& out) {
    int32_t kept = 0;
    for (const PairedRow& row : rows)
        kept += keep[size_t(row.pair)] ? 1 : 0;
    out.SetSharedRowCount(kept);
    int32_t i = 0;
    for (const PairedRow& row : rows) {
        if (!keep[size_t(row.pair)])
            continue;
        GprScanlineRow& r = out.GetRow(i++);
        r.y = row.y;
        r.line = out.GetLine(row.pair);
        r.line->SetY(row.y);
    }
    out.UpdateBounds();
}

} // namespace

bool GprIntersectSharedRows(const GprScanlines& a, const GprScanlines& b, GprScanlines& out) {
    if (&out == &a || &out == &b)
        return false;
    const int32_t countA = a.GetRowCount();
    const int32_t countB = b.GetRowCount();
    if (countA == 0 || countB == 0 || a.GetRow(countA - 1).y < b.GetRow(0).y ||
        b.GetRow(countB - 1).y < a.GetRow(0).y) {
        out.Empty();
        return true;
    }
    // The rows GprScanlines::Intersect makes, in its order.
    std::vector<Pair> pairs;
    std::vector<PairedRow> rows;
    int32_t cursor = 0;
    for (int32_t i = 0; i < countA; ++i) {
        const GprScanlineRow& rowA = a.GetRow(i);
        if (rowA.line->SpanCount() == 0)
            continue;
        while (cursor < countB && b.GetRow(cursor).y < rowA.y)
            ++cursor;
        if (cursor >= countB)
            break;
        const GprScanlineRow& rowB = b.GetRow(cursor);
        if (rowB.y > rowA.y || rowB.line->SpanCount() == 0)
            continue;
        const int32_t pair = PairIndex(pairs, rowA.line, rowB.line);
        if (pair < 0)
            return false;
        rows.push_back({rowA.y, pair});
    }
    const int32_t lowX = std::max(a.GetBounds().mX0, b.GetBounds().mX0);
    const int32_t highX = std::min(a.GetBounds().mX1, b.GetBounds().mX1);
    // Four fresh objects, none holding spans of before.
    out.Empty();
    out.SetSharedRowCount(0);
    for (size_t k = 0; k < pairs.size(); ++k) {
        GprScanline* line = out.GetLine(int32_t(k));
        line->Reset(lowX, std::max(lowX, highX));
        line->Intersect(*pairs[k].a, *pairs[k].b);
    }
    WriteRows(rows, std::vector<bool>(pairs.size(), true), out);
    return true;
}

bool GprSubtractSharedRows(const GprScanlines& a, const GprScanlines& b, GprScanlines& out) {
    if (&out == &a || &out == &b)
        return false;
    const int32_t countA = a.GetRowCount();
    if (countA == 0 || HasNoBounds(a.GetBounds())) {
        out.Empty();
        return true;
    }
    // The rows GprScanlines::Subtract makes, in its order, before those left empty are dropped.
    const int32_t countB = b.GetRowCount();
    std::vector<Pair> pairs;
    std::vector<PairedRow> rows;
    int32_t cursor = 0;
    for (int32_t i = 0; i < countA; ++i) {
        const GprScanlineRow& rowA = a.GetRow(i);
        if (rowA.line->SpanCount() == 0)
            continue;
        while (cursor < countB && b.GetRow(cursor).y < rowA.y)
            ++cursor;
        const bool alone = cursor >= countB || b.GetRow(cursor).y != rowA.y;
        const int32_t pair = PairIndex(pairs, rowA.line, alone ? nullptr : b.GetRow(cursor).line);
        if (pair < 0)
            return false;
        rows.push_back({rowA.y, pair});
    }
    out.Empty();
    out.SetSharedRowCount(0);
    std::vector<bool> keep(pairs.size());
    for (size_t k = 0; k < pairs.size(); ++k) {
        GprScanline* line = out.GetLine(int32_t(k));
        line->Reset(a.GetBounds().mX0, a.GetBounds().mX1 + 1);
        if (pairs[k].b)
            line->Subtract(*pairs[k].a, *pairs[k].b);
        else
            line->Assign(*pairs[k].a);
        // A row that lost every span is no row of the difference.
        keep[k] = line->SpanCount() > 0;
    }
    WriteRows(rows, keep, out);
    return true;
}

#include "graphics/render/GprScanlines.h"

#include "core/geometry/GComparisonTolerance.h"
#include "core/streams/GException.h"
#include "graphics/render/GprScanline.h"
#include "graphics/render/GprScanlineAA.h"
#include "graphics/render/GprScanlineBin.h"
#include "graphics/render/GprSimpleException.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

// The index of the first of count rows (rising in y) at or below y.
int32_t FirstRowFrom(const GprScanlineRow* rows, int32_t count, int32_t y) {
    return int32_t(
        std::lower_bound(rows, rows + count, y,
                         [](const GprScanlineRow& row, int32_t at) { return row.y < at; }) -
        rows);
}

bool gRepeatedRowsCopied = true;
bool gRepeatedRowsShared = true;

// Whether two anti-aliased rows hold the same spans with the same covers.
bool AARowsAlike(const GprScanline& first, const GprScanline& second) {
    if (&first == &second)
        return true;
    const auto& a = static_cast<const GprScanlineAA&>(first);
    const auto& b = static_cast<const GprScanlineAA&>(second);
    const int32_t spans = a.SpanCount();
    if (spans != b.SpanCount())
        return false;
    const GprScanlineAA::Span* sa = a.FirstSpan();
    const GprScanlineAA::Span* sb = b.FirstSpan();
    for (int32_t k = 0; k < spans; ++k, ++sa, ++sb) {
        if (sa->x != sb->x || sa->len != sb->len)
            return false;
        const size_t bytes = sa->len < 0 ? 1 : size_t(sa->len);
        if (std::memcmp(sa->covers, sb->covers, bytes) != 0)
            return false;
    }
    return true;
}

bool BoundsAreZero(const GRectBase<int32_t>& b) {
    return b.mX0 == 0 && b.mY0 == 0 && b.mX1 == 0 && b.mY1 == 0;
}

// A product of pixel coordinates and a sampling factor; beyond 32 bits the coverage cannot be
// represented.
int32_t ScaledCoordinate(int64_t value, int64_t factor) {
    const int64_t scaled = value * factor;
    if (scaled > int64_t(INT32_MAX) - 4 || scaled < int64_t(INT32_MIN) + 4)
        throw GprSimpleException(GprSimpleException::kPageTooComplex);
    return int32_t(scaled);
}

int32_t FloorDivide(int32_t x, int32_t a) {
    const int32_t q = x / a;
    return (x % a != 0 && (x < 0) != (a < 0)) ? q - 1 : q;
}

// Calls visit(rowA, rowB) for each row of a with spans that meets a row of b with spans at its
// y, in rising y; cursor is the first row of b that may meet one.
template <typename Visit>
inline void ForEachRowPair(const GprScanlineRow* rowsA, int32_t countA, const GprScanlineRow* rowsB,
                           int32_t countB, int32_t cursor, Visit&& visit) {
    for (int32_t i = 0; i < countA; ++i) {
        const GprScanlineRow& rowA = rowsA[i];
        if (rowA.line->SpanCount() == 0)
            continue;
        while (cursor < countB && rowsB[cursor].y < rowA.y)
            ++cursor;
        if (cursor >= countB)
            break;
        const GprScanlineRow& rowB = rowsB[cursor];
        if (rowB.y > rowA.y || rowB.line->SpanCount() == 0)
            continue;
        visit(rowA, rowB);
    }
}

} // namespace

GprScanlines::GprScanlines(bool antiAliased) : mAntiAliased(antiAliased ? 1 : 0) {}

GprScanlines::~GprScanlines() {
    mRows.RemoveAll();
    DeleteLinesFrom(0);
}

void GprScanlines::DeleteLinesFrom(int32_t n) {
    // Each line leaves its slot before it is deleted, then the slots go at once: a table
    // removal per line would cost more than the line.
    for (int32_t i = mLines.GetCount() - 1; i >= n; --i) {
        GprScanline* line = mLines[i];
        mLines[i] = nullptr;
        delete line;
    }
    mLines.Resize(n);
}

GprScanline* GprScanlines::NewLine() const {
    if (mAntiAliased)
        return new GprScanlineAA;
    return new GprScanlineBin;
}

void GprScanlines::SetRowCount(int32_t n) {
    if (n < 0)
        n = 0;
    const int32_t had = mLines.GetCount();
    if (n > had) {
        // The slots are made at once, then filled: a table insertion per line would cost more
        // than the line. A line that cannot be made leaves the table with those made before.
        mLines.Reserve(
            int32_t(std::max<int64_t>(n, std::min<int64_t>(2 * int64_t(had), n + 4096))));
        mLines.Resize(n);
        int32_t made = had;
        try {
            for (; made < n; ++made)
                mLines[made] = NewLine();
        } catch (...) {
            mLines.Resize(made);
            throw;
        }
    }
    if (mLines.GetCount() > n)
        DeleteLinesFrom(n);
    mRows.Resize(n);
    for (int32_t i = 0; i < n; ++i)
        mRows[i].line = mLines[i];
}

void GprScanlines::SetSharedRowCount(int32_t n) {
    if (n < 0)
        n = 0;
    while (mLines.GetCount() < 4)
        mLines.Append(NewLine());
    if (mLines.GetCount() > 4)
        DeleteLinesFrom(4);
    mRows.Resize(n);
    for (int32_t i = 0; i < n; ++i)
        mRows[i].line = mLines[i == 0 ? 0 : 1];
    if (n >= 3)
        mRows[n - 1].line = mLines[n % 2 == 1 ? 2 : 3];
}

void GprScanlines::UpdateBounds() {
    bool anyRow = false;
    int32_t y0 = 0;
    int32_t y1 = 0;
    for (int32_t i = 0; i < mRows.GetCount(); ++i) {
        if (mRows[i].line->SpanCount() == 0)
            continue;
        const int32_t y = mRows[i].y;
        if (!anyRow) {
            y0 = y;
            y1 = y + 1;
            anyRow = true;
        } else {
            y0 = std::min(y0, y);
            y1 = std::max(y1, y + 1);
        }
    }
    bool anyLine = false;
    int32_t x0 = 0;
    int32_t x1 = 0;
    for (int32_t i = 0; i < mLines.GetCount(); ++i) {
        const GprScanline* line = mLines[i];
        if (line->SpanCount() == 0)
            continue;
        if (!anyLine) {
            x0 = line->MinX();
            x1 = line->MaxX() + 1;
            anyLine = true;
        } else {
            x0 = std::min(x0, line->MinX());
            x1 = std::max(x1, line->MaxX() + 1);
        }
    }
    if (!anyRow || !anyLine)
        mBounds = Bounds();
    else
        mBounds = Bounds(x0, y0, x1, y1);
}

void GprScanlines::Empty() {
    mRows.RemoveAll();
    DeleteLinesFrom(0);
    mBounds = Bounds();
}

void GprScanlines::TakeOver(GprScanlines& other) {
    Empty();
    mLines.AppendArray(other.mLines.GetElements(), other.mLines.GetCount());
    other.mLines.RemoveAll();
    mRows = other.mRows;
    other.mRows.RemoveAll();
    mBounds = other.mBounds;
    other.mBounds = Bounds();
}

namespace {

// The pixels a set's rows reach (both ends included), read from the rows themselves.
struct CoverageExtent {
    bool any = false;
    int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    void Add(const GprScanlines& set) {
        for (int32_t r = 0; r < set.GetRowCount(); ++r) {
            const GprScanlineRow& row = set.GetRow(r);
            if (!row.line || row.line->SpanCount() == 0)
                continue;
            const int32_t lo = row.line->MinX();
            const int32_t hi = row.line->MaxX();
            if (!any) {
                any = true;
                x0 = lo;
                x1 = hi;
                y0 = row.y;
                y1 = row.y;
            } else {
                x0 = std::min(x0, lo);
                x1 = std::max(x1, hi);
                y0 = std::min(y0, row.y);
                y1 = std::max(y1, row.y);
            }
        }
    }
    bool Meets(const CoverageExtent& other) const {
        return any && other.any && x0 <= other.x1 && other.x0 <= x1 && y0 <= other.y1 &&
               other.y0 <= y1;
    }
};

bool HoldsSpans(const GprScanlines& set) {
    for (int32_t r = 0; r < set.GetRowCount(); ++r)
        if (set.GetRow(r).line && set.GetRow(r).line->SpanCount() != 0)
            return true;
    return false;
}

} // namespace

// Whether a row of a and a row of b of one y reach a common column: the columns from each
// row's first span to its last, so that sets only side by side within one another's extent
// (the slanted glyphs of a line of italics) do not meet. Each set moved by its own pixels.
bool GprScanlines::RowsMeet(const GprScanlines& a, const GprScanlines& b, int32_t adx, int32_t ady,
                            int32_t bdx, int32_t bdy) {
    const int32_t countA = a.GetRowCount();
    const int32_t countB = b.GetRowCount();
    int32_t j = 0;
    for (int32_t i = 0; i < countA && j < countB; ++i) {
        const GprScanlineRow& rowA = a.GetRow(i);
        if (!rowA.line || rowA.line->SpanCount() == 0)
            continue;
        const int64_t y = int64_t(rowA.y) + ady;
        while (j < countB && int64_t(b.GetRow(j).y) + bdy < y)
            ++j;
        // Rows of one y may follow each other: every one of them is looked at.
        for (int32_t k = j; k < countB && int64_t(b.GetRow(k).y) + bdy == y; ++k) {
            const GprScanline* line = b.GetRow(k).line;
            if (line && line->SpanCount() != 0 &&
                int64_t(rowA.line->MinX()) + adx <= int64_t(line->MaxX()) + bdx &&
                int64_t(line->MinX()) + bdx <= int64_t(rowA.line->MaxX()) + adx)
                return true;
        }
    }
    return false;
}

bool GprScanlines::sKnockOutUnionsShortened = true;

bool GprScanlines::sDownsampleStretches = true;

void GprScanlines::SetDownsampleStretches(bool on) {
    sDownsampleStretches = on;
}

void GprScanlines::SetKnockOutUnionsShortened(bool shortened) {
    sKnockOutUnionsShortened = shortened;
}

bool GprScanlines::sKnockOutInPlace = true;

void GprScanlines::SetKnockOutInPlace(bool inPlace) {
    sKnockOutInPlace = inPlace;
}

bool GprScanlines::SubtractInPlace(GprScanlines& a, const GprScanlines& b) {
    const int32_t count = a.GetRowCount();
    if (&a == &b || a.mLines.GetCount() != count)
        return false;
    for (int32_t i = 0; i < count; ++i)
        if (a.mRows[i].line != a.mLines[i] || !a.mLines[i])
            return false;
    if (count == 0 || BoundsAreZero(a.mBounds)) {
        a.Empty();
        return true;
    }
    const int32_t countB = b.GetRowCount();
    const int32_t x0 = a.mBounds.mX0;
    const int32_t x1 = a.mBounds.mX1;
    // The difference of a row is made in the scratch object, which then takes the row's place;
    // the row's old object becomes the scratch.
    std::unique_ptr<GprScanline> scratch;
    try {
        int32_t kept = 0;
        int32_t cursor = 0;
        for (int32_t i = 0; i < count; ++i) {
            const int32_t y = a.mRows[i].y;
            GprScanline* line = a.mLines[i];
            a.mLines[i] = nullptr;
            std::unique_ptr<GprScanline> owned(line);
            if (line->SpanCount() == 0)
                continue;
            while (cursor < countB && b.mRows[cursor].y < y)
                ++cursor;
            // A row of b of the same y reaching none of the row's columns leaves it as it is.
            const GprScanline* other =
                cursor < countB && b.mRows[cursor].y == y ? b.mRows[cursor].line : nullptr;
            if (other && (other->SpanCount() == 0 || other->MaxX() < line->MinX() ||
                          line->MaxX() < other->MinX()))
                other = nullptr;
            if (other) {
                if (!scratch)
                    scratch.reset(a.NewLine());
                scratch->Reset(x0, x1 + 1);
                scratch->Subtract(*line, *other);
                owned.swap(scratch);
                line = owned.get();
                // A row that lost every span is no row of the difference.
                if (line->SpanCount() == 0)
                    continue;
            }
            line->SetY(y);
            a.mLines[kept] = owned.release();
            a.mRows[kept] = {y, line};
            ++kept;
        }
        a.mLines.Resize(kept);
        a.mRows.Resize(kept);
    } catch (...) {
        // The rows are left part way: the set goes empty, its objects with it.
        a.mRows.RemoveAll();
        a.DeleteLinesFrom(0);
        a.mBounds = Bounds();
        throw;
    }
    a.UpdateBounds();
    return true;
}

void GprScanlines::KnockOutGlyphs(GprScanlines* const* fill, GprScanlines* const* stroke,
                                  int32_t count, bool* whole) {
    if (count <= 0)
        return;
    const bool antiAliased = fill[0]->IsAntiAliased();
    // The extents of the glyphs done, as knocked out (index k for glyph k), found through bands
    // of rows: a glyph is listed in every band its extent reaches, one reaching too many bands
    // in a list looked at for every glyph.
    constexpr int32_t kBandRows = 32;
    constexpr int32_t kMostBands = 16;
    std::vector<CoverageExtent> done(static_cast<size_t>(count));
    std::unordered_map<int32_t, std::vector<int32_t>> bands;
    std::vector<int32_t> tall;
    std::vector<int32_t> meeting;
    auto bandOf = [](int32_t y) { return int32_t(std::floor(double(y) / kBandRows)); };
    for (int32_t i = count - 1; i >= 0; --i) {
        CoverageExtent extent;
        extent.Add(*fill[i]);
        extent.Add(*stroke[i]);
        meeting.clear();
        if (extent.any) {
            auto look = [&](const std::vector<int32_t>& glyphs) {
                for (const int32_t j : glyphs)
                    if (extent.Meets(done[size_t(j)]))
                        meeting.push_back(j);
            };
            look(tall);
            const int64_t first = bandOf(extent.y0);
            const int64_t last = bandOf(extent.y1);
            if (last - first + 1 > kMostBands) {
                for (const auto& band : bands)
                    look(band.second);
            } else {
                for (int64_t b = first; b <= last; ++b) {
                    const auto found = bands.find(int32_t(b));
                    if (found != bands.end())
                        look(found->second);
                }
            }
            // Later glyphs first, each once, as the union of all of them takes them.
            std::sort(meeting.begin(), meeting.end(), std::greater<int32_t>());
            meeting.erase(std::unique(meeting.begin(), meeting.end()), meeting.end());
            // Only glyphs with a row reaching a column of this glyph's row of the same y take
            // part: the union and the difference copy the pixels of spans that meet nothing.
            meeting.erase(std::remove_if(meeting.begin(), meeting.end(),
                                         [&](int32_t j) {
                                             return !RowsMeet(*fill[i], *fill[j + 1]) &&
                                                    !RowsMeet(*fill[i], *stroke[j + 1]) &&
                                                    !RowsMeet(*stroke[i], *fill[j + 1]) &&
                                                    !RowsMeet(*stroke[i], *stroke[j + 1]);
                                         }),
                          meeting.end());
        }
        if (whole)
            whole[i] = meeting.empty();
        if (meeting.empty()) {
            // Nothing later reaches this glyph's pixels: it stays whole.
            fill[i + 1]->TakeOver(*fill[i]);
            fill[i + 1]->UpdateBounds();
            stroke[i + 1]->TakeOver(*stroke[i]);
            stroke[i + 1]->UpdateBounds();
        } else {
            // The union of the later glyphs that reach its extent, in the order of the union
            // of all of them: over its pixels the two are the same.
            GprScanlines united(antiAliased);
            const GprScanlines* later = &united;
            if (sKnockOutUnionsShortened) {
                // A set without spans adds nothing to the union, and a union that begins with
                // an empty set copies its first set span for span: the union starts from the
                // first set that holds spans, and one such set alone is the union itself.
                std::vector<const GprScanlines*> parts;
                for (const int32_t j : meeting)
                    for (const GprScanlines* set : {fill[j + 1], stroke[j + 1]})
                        if (HoldsSpans(*set))
                            parts.push_back(set);
                if (parts.size() == 1)
                    later = parts.front();
                else if (parts.size() > 1)
                    Unite(*parts[0], *parts[1], united);
                for (size_t k = 2; k < parts.size(); ++k)
                    Unite(united, *parts[k], united);
            } else {
                for (const int32_t j : meeting) {
                    Unite(united, *fill[j + 1], united);
                    Unite(united, *stroke[j + 1], united);
                }
            }
            // Off the glyph's own sets where they allow it, then taken over.
            for (GprScanlines* const* sets : {fill, stroke}) {
                if (sKnockOutInPlace && SubtractInPlace(*sets[i], *later))
                    sets[i + 1]->TakeOver(*sets[i]);
                else
                    Subtract(*sets[i], *later, *sets[i + 1]);
            }
        }
        CoverageExtent result;
        result.Add(*fill[i + 1]);
        result.Add(*stroke[i + 1]);
        done[size_t(i)] = result;
        if (!result.any)
            continue;
        const int64_t first = bandOf(result.y0);
        const int64_t last = bandOf(result.y1);
        if (last - first + 1 > kMostBands) {
            tall.push_back(i);
        } else {
            for (int64_t b = first; b <= last; ++b)
                bands[int32_t(b)].push_back(i);
        }
    }
}

namespace {

// Whether one span of the line covers the columns x0 ... x1 wholly: a solid span of full
// coverage (anti-aliased) or a span (binary) from x0 or before to x1 or after.
bool SpanCoversColumns(const GprScanline* line, bool antiAliased, int64_t x0, int64_t x1) {
    if (antiAliased) {
        const auto* aa = static_cast<const GprScanlineAA*>(line);
        const int32_t spans = aa->GprScanlineAA::SpanCount();
        const GprScanlineAA::Span* span = aa->FirstSpan();
        for (int32_t s = 0; s < spans; ++s, ++span)
            if (span->len < 0 && span->covers[0] == 255 && span->x <= x0 &&
                int64_t(span->x) - span->len >= x1)
                return true;
        return false;
    }
    const auto* bin = static_cast<const GprScanlineBin*>(line);
    for (int32_t s = 0; s < bin->SpanCount(); ++s) {
        const GprScanlineBin::Span& span = bin->GetSpan(s);
        if (span.x <= x0 && int64_t(span.x) + span.len >= x1)
            return true;
    }
    return false;
}

} // namespace

GprScanline* GprScanlines::OutputLine(int32_t k) {
    if (k >= mRows.GetCount())
        SetRowCount(std::max(k + 1, mRows.GetCount() * 2));
    return mRows[k].line;
}

bool GprScanlines::CoversFully(const GprScanlines& b, int32_t x0, int32_t x1, int32_t y0,
                               int32_t y1) {
    const int32_t countB = b.GetRowCount();
    if (y0 >= y1 || countB == 0)
        return false;
    const GprScanlineRow* rowsB = b.mRows.GetElements();
    int32_t cursor = FirstRowFrom(rowsB, countB, y0);
    // Rows on one scanline object give one answer, as IntersectionKeeps takes them.
    const GprScanline* lastLine = nullptr;
    for (int64_t y = y0; y < y1; ++y, ++cursor) {
        if (cursor >= countB || rowsB[cursor].y != y)
            return false;
        const GprScanline* line = rowsB[cursor].line;
        if (line == lastLine)
            continue;
        if (!SpanCoversColumns(line, b.mAntiAliased, x0, x1))
            return false;
        lastLine = line;
    }
    return true;
}

bool GprScanlines::IntersectionKeeps(const GprScanlines& a, const GprScanlines& b,
                                     bool solidsUnderFullClip, int32_t dx, int32_t dy) {
    if (a.mAntiAliased != b.mAntiAliased)
        return false;
    const int32_t countA = a.GetRowCount();
    const int32_t countB = b.GetRowCount();
    if (countA == 0 || BoundsAreZero(a.mBounds))
        return true;
    if (countB == 0)
        return false;
    const int64_t x0 = int64_t(a.mBounds.mX0) + dx;
    const int64_t x1 = int64_t(a.mBounds.mX1) + dx;
    const GprScanlineRow* rowsB = b.mRows.GetElements();
    int32_t cursor = FirstRowFrom(rowsB, countB, a.mRows[0].y + dy);
    // Rows of b on one scanline object (a rectangle's rows share theirs) give one answer over
    // a's columns: the last object looked at is not looked at again.
    const GprScanline* lastLineB = nullptr;
    for (int32_t i = 0; i < countA; ++i) {
        const GprScanlineRow& rowA = a.mRows[i];
        const int32_t spans =
            a.mAntiAliased
                ? static_cast<const GprScanlineAA*>(rowA.line)->GprScanlineAA::SpanCount()
                : rowA.line->SpanCount();
        if (spans == 0)
            continue;
        const int32_t y = rowA.y + dy;
        while (cursor < countB && rowsB[cursor].y < y)
            ++cursor;
        if (cursor >= countB || rowsB[cursor].y != y)
            return false;
        const GprScanline* lineB = rowsB[cursor].line;
        if (a.mAntiAliased && !solidsUnderFullClip) {
            const auto* spansA = static_cast<const GprScanlineAA*>(rowA.line)->FirstSpan();
            for (int32_t s = 0; s < spans; ++s)
                if (spansA[s].len < 0 && spansA[s].covers[0] != 255)
                    return false;
        }
        if (lineB == lastLineB)
            continue;
        if (!SpanCoversColumns(lineB, a.mAntiAliased, x0, x1))
            return false;
        lastLineB = lineB;
    }
    return true;
}

void GprScanlines::PaintedUnderFullClip(const GprScanlines& a, GprScanlines& out) {
    if (&out == &a || out.mAntiAliased != a.mAntiAliased)
        throw GException();
    const int32_t count = a.GetRowCount();
    out.SetRowCount(count);
    for (int32_t i = 0; i < count; ++i) {
        const GprScanlineRow& row = a.mRows[i];
        GprScanline* line = out.mRows[i].line;
        out.mRows[i].y = row.y;
        if (!a.mAntiAliased || row.line->SpanCount() == 0) {
            line->Reset(a.mBounds.mX0, std::max(a.mBounds.mX0, a.mBounds.mX1));
            line->Assign(*row.line);
            line->SetY(row.y);
            continue;
        }
        const auto& from = static_cast<const GprScanlineAA&>(*row.line);
        auto& to = static_cast<GprScanlineAA&>(*line);
        to.Reset(from.MinX(), from.MaxX());
        to.SetY(row.y);
        const GprScanlineAA::Span* span = from.FirstSpan();
        for (int32_t k = 0; k < from.SpanCount(); ++k, ++span) {
            if (span->len < 0)
                to.AddSpan(span->x, -span->len, SolidCoverUnderFullClip(*span->covers));
            else
                to.AddCovers(span->x, span->len, span->covers);
        }
    }
    out.UpdateBounds();
}

namespace {

// Whether PaintedUnderFullClip copies the anti-aliased line into the same spans: none of its
// solid covers changes, and no two spans side by side are ones its appends would join.
bool SameSpansUnderFullClip(const GprScanlineAA& line) {
    const GprScanlineAA::Span* spans = line.FirstSpan();
    const int32_t count = line.SpanCount();
    for (int32_t k = 0; k < count; ++k) {
        const GprScanlineAA::Span& span = spans[k];
        if (span.len < 0 && GprScanlines::SolidCoverUnderFullClip(*span.covers) != *span.covers)
            return false;
        if (k == 0)
            continue;
        const GprScanlineAA::Span& before = spans[k - 1];
        if (span.x != before.x + (before.len < 0 ? -before.len : before.len))
            continue;
        if ((span.len > 0 && before.len > 0) ||
            (span.len < 0 && before.len < 0 && *span.covers == *before.covers))
            return false;
    }
    return true;
}

// The row's line as PaintedUnderFullClip copies it: the line itself where the copy holds the
// same spans, else the copy written into `scratch`.
const GprScanline* LineUnderFullClip(const GprScanlineRow& row, GprScanlineAA& scratch) {
    const auto& from = static_cast<const GprScanlineAA&>(*row.line);
    if (from.SpanCount() == 0 || SameSpansUnderFullClip(from))
        return row.line;
    scratch.Reset(from.MinX(), from.MaxX());
    scratch.SetY(row.y);
    const GprScanlineAA::Span* span = from.FirstSpan();
    for (int32_t k = 0; k < from.SpanCount(); ++k, ++span) {
        if (span->len < 0)
            scratch.AddSpan(span->x, -span->len,
                            GprScanlines::SolidCoverUnderFullClip(*span->covers));
        else
            scratch.AddCovers(span->x, span->len, span->covers);
    }
    return &scratch;
}

} // namespace

void GprScanlines::SubtractUnderFullClip(const GprScanlines& a, const GprScanlines& b,
                                         GprScanlines& out) {
    if (&out == &a || &out == &b || !a.mAntiAliased || !b.mAntiAliased || !out.mAntiAliased)
        throw GException();
    // What SubtractInto reads of the copy of a: its bounds' columns, those its rows' spans
    // reach, and whether it has any.
    bool anyLine = false;
    int32_t x0 = 0;
    int32_t x1 = 0;
    const int32_t countA = a.GetRowCount();
    for (int32_t i = 0; i < countA; ++i) {
        const GprScanline* line = a.mRows[i].line;
        if (line->SpanCount() == 0)
            continue;
        x0 = anyLine ? std::min(x0, line->MinX()) : line->MinX();
        x1 = anyLine ? std::max(x1, line->MaxX() + 1) : line->MaxX() + 1;
        anyLine = true;
    }
    if (!anyLine) {
        out.Empty();
        return;
    }
    SubtractRowsInto(a, b, out, 0, countA, x0, x1, true);
}

void GprScanlines::Intersect(const GprScanlines& a, const GprScanlines& b, GprScanlines& out) {
    if (&out == &a || &out == &b) {
        GprScanlines result(out.IsAntiAliased());
        IntersectInto(a, b, result);
        out.TakeOver(result);
        return;
    }
    // A failure part way leaves no half-made set: the rows not made yet would point at objects
    // of the rows before or, shared, at none.
    try {
        IntersectInto(a, b, out);
    } catch (...) {
        out.Empty();
        throw;
    }
}

void GprScanlines::SetRepeatedRowsShared(bool shared) {
    gRepeatedRowsShared = shared;
}

void GprScanlines::SetRepeatedRowsCopied(bool copied) {
    gRepeatedRowsCopied = copied;
}

void GprScanlines::IntersectInto(const GprScanlines& a, const GprScanlines& b, GprScanlines& out) {
    const int32_t countA = a.GetRowCount();
    const int32_t countB = b.GetRowCount();
    if (countA == 0 || countB == 0 || a.mRows[countA - 1].y < b.mRows[0].y ||
        b.mRows[countB - 1].y < a.mRows[0].y) {
        out.Empty();
        return;
    }
    const int32_t lowX = std::max(a.mBounds.mX0, b.mBounds.mX0);
    const int32_t highX = std::min(a.mBounds.mX1, b.mBounds.mX1);
    // The rows of b rise in y: a small shape in a band-wide clip starts at its own rows.
    const GprScanlineRow* rowsB = b.mRows.GetElements();
    int32_t cursor = FirstRowFrom(rowsB, countB, a.mRows[0].y);
    // The rows met last and the row made of them: rows alike to them make a row alike to it.
    const bool copies = gRepeatedRowsCopied && a.mAntiAliased && b.mAntiAliased;
    if (copies && gRepeatedRowsShared) {
        IntersectSharingRepeatedRows(a, b, cursor, lowX, highX, out);
        return;
    }
    out.SetRowCount(countA);
    int32_t produced = 0;
    const GprScanline* lastA = nullptr;
    const GprScanline* lastB = nullptr;
    const GprScanline* lastMade = nullptr;
    auto intersectPair = [&](const GprScanlineRow& rowA, const GprScanlineRow& rowB) {
        GprScanline* line = out.OutputLine(produced);
        // The common part lies within both sets: a row as wide as the narrower one suffices,
        // so that a small shape cut by a band-wide clip does not hold band-wide rows.
        line->Reset(lowX, std::max(lowX, highX));
        line->SetY(rowA.y);
        if (copies && lastMade && AARowsAlike(*rowA.line, *lastA) &&
            AARowsAlike(*rowB.line, *lastB)) {
            line->Assign(*lastMade);
        } else {
            line->Intersect(*rowA.line, *rowB.line);
            lastA = rowA.line;
            lastB = rowB.line;
        }
        lastMade = line;
        out.mRows[produced].y = rowA.y;
        ++produced;
    };
    ForEachRowPair(a.mRows.GetElements(), countA, b.mRows.GetElements(), countB, cursor,
                   intersectPair);
    out.SetRowCount(produced);
    out.UpdateBounds();
}

void GprScanlines::IntersectSharingRepeatedRows(const GprScanlines& a, const GprScanlines& b,
                                                int32_t cursor, int32_t lowX, int32_t highX,
                                                GprScanlines& out) {
    const int32_t countA = a.GetRowCount();
    const int32_t countB = b.GetRowCount();
    // A scanline object per row intersected; the rows alike to those intersected before take
    // the row made of them. The objects the set holds already are used first, and those left
    // over go at the end.
    out.mRows.Resize(countA);
    int32_t produced = 0;
    int32_t made = 0;
    const GprScanline* lastA = nullptr;
    const GprScanline* lastB = nullptr;
    GprScanline* lastMade = nullptr;
    auto sharePair = [&](const GprScanlineRow& rowA, const GprScanlineRow& rowB) {
        if (!lastMade || !AARowsAlike(*rowA.line, *lastA) || !AARowsAlike(*rowB.line, *lastB)) {
            if (made == out.mLines.GetCount())
                out.mLines.Append(out.NewLine());
            GprScanline* line = out.mLines[made++];
            line->Reset(lowX, std::max(lowX, highX));
            line->SetY(rowA.y);
            line->Intersect(*rowA.line, *rowB.line);
            lastA = rowA.line;
            lastB = rowB.line;
            lastMade = line;
        }
        out.mRows[produced].y = rowA.y;
        out.mRows[produced].line = lastMade;
        ++produced;
    };
    ForEachRowPair(a.mRows.GetElements(), countA, b.mRows.GetElements(), countB, cursor, sharePair);
    out.DeleteLinesFrom(made);
    out.mRows.Resize(produced);
    out.UpdateBounds();
}

void GprScanlines::Unite(const GprScanlines& a, const GprScanlines& b, GprScanlines& out) {
    if (&out == &a || &out == &b) {
        GprScanlines result(out.IsAntiAliased());
        UniteInto(a, b, result);
        out.TakeOver(result);
        return;
    }
    UniteInto(a, b, out);
}

void GprScanlines::UniteInto(const GprScanlines& a, const GprScanlines& b, GprScanlines& out) {
    const int32_t countA = a.GetRowCount();
    const int32_t countB = b.GetRowCount();
    if (countA == 0 && countB == 0) {
        out.Empty();
        return;
    }
    Bounds u;
    bool any = false;
    for (const GprScanlines* set : {&a, &b}) {
        if (BoundsAreZero(set->mBounds))
            continue;
        if (!any) {
            u = set->mBounds;
            any = true;
        } else {
            u.mX0 = std::min(u.mX0, set->mBounds.mX0);
            u.mY0 = std::min(u.mY0, set->mBounds.mY0);
            u.mX1 = std::max(u.mX1, set->mBounds.mX1);
            u.mY1 = std::max(u.mY1, set->mBounds.mY1);
        }
    }
    const int64_t height = int64_t(u.mY1) - int64_t(u.mY0) + 1;
    out.SetRowCount(int32_t(
        std::max<int64_t>(1, std::min<int64_t>(height, int64_t(countA) + int64_t(countB)))));
    int32_t produced = 0;
    int32_t i = 0;
    int32_t j = 0;
    while (true) {
        while (i < countA && a.mRows[i].line->SpanCount() == 0)
            ++i;
        while (j < countB && b.mRows[j].line->SpanCount() == 0)
            ++j;
        if (i >= countA && j >= countB)
            break;
        const GprScanlineRow* rowA = i < countA ? &a.mRows[i] : nullptr;
        const GprScanlineRow* rowB = j < countB ? &b.mRows[j] : nullptr;
        GprScanline* line = out.OutputLine(produced);
        line->Reset(u.mX0, u.mX1);
        int32_t y;
        if (rowA && (!rowB || rowA->y < rowB->y)) {
            line->Assign(*rowA->line);
            y = rowA->y;
            ++i;
        } else if (rowB && (!rowA || rowB->y < rowA->y)) {
            line->Assign(*rowB->line);
            y = rowB->y;
            ++j;
        } else {
            line->Unite(*rowA->line, *rowB->line);
            y = rowA->y;
            ++i;
            ++j;
        }
        line->SetY(y);
        out.mRows[produced].y = y;
        ++produced;
    }
    out.SetRowCount(produced);
    out.UpdateBounds();
}

void GprScanlines::Subtract(const GprScanlines& a, const GprScanlines& b, GprScanlines& out,
                            int32_t firstRow, int32_t endRow) {
    if (&out == &a || &out == &b) {
        GprScanlines result(out.IsAntiAliased());
        SubtractInto(a, b, result, firstRow, endRow);
        out.TakeOver(result);
        return;
    }
    SubtractInto(a, b, out, firstRow, endRow);
}

void GprScanlines::SubtractInto(const GprScanlines& a, const GprScanlines& b, GprScanlines& out,
                                int32_t firstRow, int32_t endRow) {
    const int32_t countA = a.GetRowCount();
    if (countA == 0 || BoundsAreZero(a.mBounds)) {
        out.Empty();
        return;
    }
    if (endRow < 0 || endRow > countA)
        endRow = countA;
    if (firstRow < 0)
        firstRow = 0;
    if (firstRow >= endRow) {
        out.Empty();
        return;
    }
    SubtractRowsInto(a, b, out, firstRow, endRow, a.mBounds.mX0, a.mBounds.mX1, false);
}

void GprScanlines::SubtractRowsInto(const GprScanlines& a, const GprScanlines& b, GprScanlines& out,
                                    int32_t firstRow, int32_t endRow, int32_t x0, int32_t x1,
                                    bool underFullClip) {
    const int32_t countB = b.GetRowCount();
    out.SetRowCount(endRow - firstRow);
    GprScanlineAA scratchA;
    GprScanlineAA scratchB;
    int32_t produced = 0;
    int32_t cursor = 0;
    for (int32_t i = firstRow; i < endRow; ++i) {
        const GprScanlineRow& rowA = a.mRows[i];
        if (rowA.line->SpanCount() == 0)
            continue;
        while (cursor < countB && b.mRows[cursor].y < rowA.y)
            ++cursor;
        GprScanline* line = out.OutputLine(produced);
        line->Reset(x0, x1 + 1);
        const GprScanline* lineA = underFullClip ? LineUnderFullClip(rowA, scratchA) : rowA.line;
        if (cursor >= countB || b.mRows[cursor].y != rowA.y)
            line->Assign(*lineA);
        else if (underFullClip)
            line->Subtract(*lineA, *LineUnderFullClip(b.mRows[cursor], scratchB));
        else
            line->Subtract(*lineA, *b.mRows[cursor].line);
        // A row that lost every span is no row of the difference.
        if (line->SpanCount() == 0)
            continue;
        line->SetY(rowA.y);
        out.mRows[produced].y = rowA.y;
        ++produced;
    }
    out.SetRowCount(produced);
    out.UpdateBounds();
}

void GprScanlines::Upsample(const GprScanlines& a, int32_t factor, int32_t firstRow, int32_t endRow,
                            GprScanlines& out) {
    if (&out == &a) {
        GprScanlines result(out.IsAntiAliased());
        UpsampleInto(a, factor, firstRow, endRow, result);
        out.TakeOver(result);
        return;
    }
    UpsampleInto(a, factor, firstRow, endRow, out);
}

void GprScanlines::UpsampleInto(const GprScanlines& a, int32_t factor, int32_t firstRow,
                                int32_t endRow, GprScanlines& out) {
    if (factor < 1)
        throw GprSimpleException(GprSimpleException::kPageTooComplex);
    const int32_t countA = a.GetRowCount();
    if (endRow < 0 || endRow > countA)
        endRow = countA;
    if (firstRow < 0)
        firstRow = 0;
    if (firstRow >= endRow) {
        out.Empty();
        return;
    }
    const Bounds fine(ScaledCoordinate(a.mBounds.mX0, factor),
                      ScaledCoordinate(a.mRows[firstRow].y, factor),
                      ScaledCoordinate(a.mBounds.mX1, factor),
                      ScaledCoordinate(int64_t(a.mRows[endRow - 1].y) + 1, factor));
    const int64_t rows = int64_t(endRow - firstRow) * factor;
    if (rows > int64_t(INT32_MAX))
        throw GprSimpleException(GprSimpleException::kPageTooComplex);
    out.SetRowCount(int32_t(rows));
    out.mBounds = fine;
    const bool antiAliased = a.IsAntiAliased();
    int32_t produced = 0;
    for (int32_t i = firstRow; i < endRow; ++i) {
        const GprScanlineRow& row = a.mRows[i];
        for (int32_t k = 0; k < factor; ++k) {
            GprScanline* line = out.mRows[produced].line;
            line->Reset(fine.mX0, fine.mX1);
            const int32_t y = ScaledCoordinate(row.y, factor) + k;
            if (antiAliased) {
                const GprScanlineAA& source = static_cast<const GprScanlineAA&>(*row.line);
                const GprScanlineAA::Span* span = source.FirstSpan();
                for (int32_t s = 0; s < source.SpanCount(); ++s, ++span) {
                    if (span->len < 0) {
                        line->AddSpan(ScaledCoordinate(span->x, factor),
                                      ScaledCoordinate(-int64_t(span->len), factor), *span->covers);
                    } else {
                        for (int32_t p = 0; p < span->len; ++p)
                            line->AddSpan(ScaledCoordinate(int64_t(span->x) + p, factor), factor,
                                          span->covers[p]);
                    }
                }
            } else {
                const GprScanlineBin& source = static_cast<const GprScanlineBin&>(*row.line);
                for (int32_t s = 0; s < source.SpanCount(); ++s) {
                    const GprScanlineBin::Span& span = source.GetSpan(s);
                    if (span.len < 0) {
                        line->AddSpan(ScaledCoordinate(span.x, factor),
                                      ScaledCoordinate(-int64_t(span.len), factor), 255);
                    } else {
                        for (int32_t p = 0; p < span.len; ++p)
                            line->AddSpan(ScaledCoordinate(int64_t(span.x) + p, factor), factor,
                                          255);
                    }
                }
            }
            line->SetY(y);
            out.mRows[produced].y = y;
            ++produced;
        }
    }
}

namespace {

// The pixels of a set down-sampled by factor (at least 1) that its fine pixels fall in.
GprScanlines::Bounds DownsampledBounds(const GprScanlines::Bounds& fine, int32_t factor) {
    if (factor < 1)
        throw GprSimpleException(GprSimpleException::kPageTooComplex);
    const double a = double(factor);
    return GprScanlines::Bounds(
        int32_t(std::floor(double(fine.mX0) / a)), int32_t(std::floor(double(fine.mY0) / a)),
        int32_t(std::ceil(double(fine.mX1) / a)), int32_t(std::ceil(double(fine.mY1) / a)));
}

} // namespace

void GprScanlines::Downsample(int32_t factor) {
    const Bounds coarse = DownsampledBounds(mBounds, factor);
    const double a = double(factor);
    const int32_t X0 = coarse.mX0, Y0 = coarse.mY0, X1 = coarse.mX1, Y1 = coarse.mY1;
    const int32_t width = std::max(0, X1 - X0);

    // The output is built in new scanline objects: rows of the fine set may share theirs.
    GprScanlines result(IsAntiAliased());
    // Each pixel's fine coverages summed as a whole number, walking a span's fine pixels without
    // a division each: 0.5 + sum is exactly what adding them one by one to 0.5 in doubles gives,
    // in any order. Only the pixels a row reaches are looked at and cleared again.
    std::vector<int64_t> sums(size_t(std::max(width, 8)), 0);
    const double area = a * a;
    const int64_t fineFrom = int64_t(X0) * factor;
    const int64_t fineTo = (int64_t(X0) + width) * factor;
    // An anti-aliased row's pixels go in run by run, as adding them one by one would add them.
    std::vector<uint8_t> rowCovers(IsAntiAliased() ? size_t(width) : 0);
    // The stretches of pixels the spans of a row reach, while there are few enough of them:
    // the pixels between them hold nothing and need no look.
    constexpr size_t kMaxStretches = 64;
    std::vector<std::pair<int64_t, int64_t>> stretches;
    int32_t consumed = 0;
    int32_t produced = 0;
    const int32_t count = GetRowCount();
    for (int32_t D = Y0; D < Y1 && consumed < count; ++D) {
        const int64_t lastFine = std::min(int64_t(D) * factor + factor - 1, int64_t(Y1) * factor);
        // The pixels [reachedFrom, reachedTo) hold every sum the row's fine rows added to.
        int64_t reachedFrom = width;
        int64_t reachedTo = 0;
        bool tracked = sDownsampleStretches;
        stretches.clear();
        // n fine pixels from x, their coverages from covers or all constant; those outside the
        // fine columns of the pixels 0 to width - 1 are dropped.
        auto addSpan = [&](int64_t x, int64_t n, const uint8_t* covers, int64_t constant) {
            const int64_t from = std::max(x, fineFrom);
            const int64_t to = std::min(x + n, fineTo);
            if (from >= to)
                return;
            int64_t index = (from - fineFrom) / factor;
            int64_t inCell = (from - fineFrom) % factor;
            const int64_t endIndex = (to - 1 - fineFrom) / factor + 1;
            reachedFrom = std::min(reachedFrom, index);
            reachedTo = std::max(reachedTo, endIndex);
            if (tracked) {
                tracked = stretches.size() < kMaxStretches;
                if (tracked)
                    stretches.emplace_back(index, endIndex);
            }
            if (covers) {
                const uint8_t* cover = covers + (from - x);
                int64_t* sum = sums.data() + index;
                for (int64_t fx = from; fx < to; ++fx) {
                    *sum += *cover++;
                    if (++inCell == factor) {
                        inCell = 0;
                        ++sum;
                    }
                }
                return;
            }
            // A part of the first pixel, the whole pixels in one pass, a part of the last.
            int64_t fx = from;
            if (inCell != 0) {
                const int64_t inSpan = std::min<int64_t>(to - fx, factor - inCell);
                sums[size_t(index++)] += constant * inSpan;
                fx += inSpan;
            }
            const int64_t whole = (to - fx) / factor;
            const int64_t perPixel = constant * factor;
            int64_t* sum = sums.data() + index;
            for (int64_t i = 0; i < whole; ++i)
                sum[i] += perPixel;
            fx += whole * factor;
            if (fx < to)
                sum[whole] += constant * (to - fx);
        };
        while (consumed < count && mRows[consumed].y <= lastFine) {
            const GprScanline* line = mRows[consumed].line;
            ++consumed;
            if (IsAntiAliased()) {
                const GprScanlineAA& fine = static_cast<const GprScanlineAA&>(*line);
                const GprScanlineAA::Span* span = fine.FirstSpan();
                for (int32_t s = 0; s < fine.SpanCount(); ++s, ++span) {
                    if (span->len < 0)
                        addSpan(span->x, -int64_t(span->len), nullptr, span->covers[0]);
                    else
                        addSpan(span->x, span->len, span->covers, 0);
                }
            } else {
                const GprScanlineBin& fine = static_cast<const GprScanlineBin&>(*line);
                for (int32_t s = 0; s < fine.SpanCount(); ++s) {
                    const GprScanlineBin::Span& span = fine.GetSpan(s);
                    addSpan(span.x, span.len < 0 ? -int64_t(span.len) : span.len, nullptr, 255);
                }
            }
        }
        if (reachedFrom >= reachedTo)
            continue;
        // The stretches in increasing x, those that meet or touch merged; without them, all the
        // pixels reached as one.
        if (tracked) {
            std::sort(stretches.begin(), stretches.end());
            size_t merged = 0;
            for (size_t k = 1; k < stretches.size(); ++k) {
                if (stretches[k].first <= stretches[merged].second)
                    stretches[merged].second =
                        std::max(stretches[merged].second, stretches[k].second);
                else
                    stretches[++merged] = stretches[k];
            }
            stretches.resize(merged + 1);
        } else {
            stretches.assign(1, {reachedFrom, reachedTo});
        }
        // A pixel of sum 0 holds 0.5 as an untouched one does, and is left out as it is.
        auto leftOut = [&](int64_t i) {
            return sums[size_t(i)] == 0 ||
                   GComparisonTolerance::IsNearlyEqual(0.5 + double(sums[size_t(i)]), 0.5);
        };
        bool kept = false;
        for (size_t k = 0; k < stretches.size() && !kept; ++k) {
            for (int64_t i = stretches[k].first; i < stretches[k].second && !kept; ++i)
                kept = !leftOut(i);
        }
        if (kept) {
            GprScanline* out = result.OutputLine(produced);
            out->Reset(X0, X1);
            auto coverOf = [&](int64_t i) {
                return int32_t(std::min(255.0, (0.5 + double(sums[size_t(i)])) / area));
            };
            // The pixels between two stretches are left out: runs end at a stretch's end.
            for (const std::pair<int64_t, int64_t>& stretch : stretches) {
                const int64_t first = stretch.first;
                const int64_t last = stretch.second;
                if (IsAntiAliased()) {
                    auto* line = static_cast<GprScanlineAA*>(out);
                    int64_t runFrom = first;
                    size_t runLength = 0;
                    for (int64_t i = first; i <= last; ++i) {
                        if (i < last && !leftOut(i)) {
                            if (runLength == 0)
                                runFrom = i;
                            rowCovers[runLength++] = uint8_t(coverOf(i));
                            continue;
                        }
                        if (runLength > 0)
                            line->AddCovers(int32_t(X0 + runFrom), int32_t(runLength),
                                            rowCovers.data());
                        runLength = 0;
                    }
                } else {
                    for (int64_t i = first; i < last; ++i) {
                        if (!leftOut(i))
                            out->AddPixel(int32_t(X0 + i), coverOf(i));
                    }
                }
            }
            out->SetY(D);
            result.mRows[produced].y = D;
            ++produced;
        }
        for (const std::pair<int64_t, int64_t>& stretch : stretches)
            std::fill(sums.begin() + stretch.first, sums.begin() + stretch.second, int64_t(0));
    }
    result.SetRowCount(produced);
    TakeOver(result);
    mBounds = Bounds(X0, Y0, X1, Y1);
    if (produced == 0 && GetRowCount() == 0 && width == 0)
        mBounds = Bounds();
}

void GprScanlines::DownsampleEachPixel(int32_t factor) {
    const Bounds coarse = DownsampledBounds(mBounds, factor);
    const double a = double(factor);
    const int32_t X0 = coarse.mX0, Y0 = coarse.mY0, X1 = coarse.mX1, Y1 = coarse.mY1;
    const int32_t width = std::max(0, X1 - X0);

    // The output is built in new scanline objects: rows of the fine set may share theirs.
    GprScanlines result(IsAntiAliased());
    std::vector<double> accumulator(size_t(std::max(width, 8)), 0.5);
    int32_t consumed = 0;
    int32_t produced = 0;
    const int32_t count = GetRowCount();
    for (int32_t D = Y0; D < Y1 && consumed < count; ++D) {
        std::fill(accumulator.begin(), accumulator.begin() + width, 0.5);
        const int64_t lastFine = std::min(int64_t(D) * factor + factor - 1, int64_t(Y1) * factor);
        bool touched = false;
        while (consumed < count && mRows[consumed].y <= lastFine) {
            const GprScanline* line = mRows[consumed].line;
            ++consumed;
            auto add = [&](int32_t x, double value) {
                const int64_t index = int64_t(FloorDivide(x, factor)) - X0;
                if (index < 0 || index >= width)
                    return;
                accumulator[size_t(index)] += value;
                touched = true;
            };
            // n fine pixels of one value from x: the pixels of one coarse cell are added at
            // once (sums of whole bytes and a half are exact, in any order).
            auto addRun = [&](int32_t x, int32_t n, double value) {
                for (int64_t p = 0; p < n;) {
                    const int64_t fx = int64_t(x) + p;
                    const int64_t cell = FloorDivide(int32_t(fx), factor);
                    const int64_t inCell = std::min<int64_t>(n - p, (cell + 1) * factor - fx);
                    add(int32_t(fx), value * double(inCell));
                    p += inCell;
                }
            };
            if (IsAntiAliased()) {
                const GprScanlineAA& fine = static_cast<const GprScanlineAA&>(*line);
                const GprScanlineAA::Span* span = fine.FirstSpan();
                for (int32_t s = 0; s < fine.SpanCount(); ++s, ++span) {
                    if (span->len < 0) {
                        addRun(span->x, -span->len, double(span->covers[0]));
                        continue;
                    }
                    for (int32_t p = 0; p < span->len; ++p)
                        add(span->x + p, double(span->covers[p]));
                }
            } else {
                const GprScanlineBin& fine = static_cast<const GprScanlineBin&>(*line);
                for (int32_t s = 0; s < fine.SpanCount(); ++s) {
                    const GprScanlineBin::Span& span = fine.GetSpan(s);
                    addRun(span.x, span.len < 0 ? -span.len : span.len, 255.0);
                }
            }
        }
        if (!touched)
            continue;
        int32_t first = 0;
        while (first < width &&
               GComparisonTolerance::IsNearlyEqual(accumulator[size_t(first)], 0.5))
            ++first;
        if (first == width)
            continue;
        GprScanline* out = result.OutputLine(produced);
        out->Reset(X0, X1);
        const double area = a * a;
        for (int32_t i = first; i < width; ++i) {
            const double v = accumulator[size_t(i)];
            if (GComparisonTolerance::IsNearlyEqual(v, 0.5))
                continue;
            out->AddPixel(X0 + i, int32_t(std::min(255.0, v / area)));
        }
        out->SetY(D);
        result.mRows[produced].y = D;
        ++produced;
    }
    result.SetRowCount(produced);
    TakeOver(result);
    mBounds = Bounds(X0, Y0, X1, Y1);
    if (produced == 0 && GetRowCount() == 0 && width == 0)
        mBounds = Bounds();
}

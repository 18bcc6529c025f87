#pragma once

#include "core/containers/GTable.h"
#include "core/geometry/GRectBase.h"
#include "core/memory/GAllocator.h"
#include "core/memory/GNonCopyable.h"
#include "core/memory/GRefCount.h"

#include <cstdint>

class GprScanline;

// One row of a coverage set: its y and the scanline object holding its spans. Several rows
// may share one object (see GprScanlines::SetSharedRowCount).
struct GprScanlineRow {
    int32_t y;
    GprScanline* line;
};

// The coverage of a shape on the pixel grid: rows in increasing y, all of one flavour
// (anti-aliased or binary, chosen at creation), with the pixel rectangle they cover (x1, y1
// exclusive; all 0 for an empty set). The set owns its scanline objects; rows point to them,
// possibly several rows to one object, so consumers only read rows and build new sets for
// results. A row may hold no span. Held through GSharedObject handles.
class GprScanlines : public GRefCount, public GNonCopyable, public GFastAllocatable {
public:
    using Bounds = GRectBase<int32_t>;

    explicit GprScanlines(bool antiAliased);
    ~GprScanlines() override;

    bool IsAntiAliased() const { return mAntiAliased != 0; }
    const Bounds& GetBounds() const { return mBounds; }
    void SetBounds(const Bounds& bounds) { mBounds = bounds; }
    int32_t GetRowCount() const { return mRows.GetCount(); }
    const GprScanlineRow& GetRow(int32_t index) const { return mRows[index]; }
    GprScanlineRow& GetRow(int32_t index) { return mRows[index]; }
    int32_t GetLineCount() const { return mLines.GetCount(); }
    GprScanline* GetLine(int32_t index) const { return mLines[index]; }

    // Exactly n rows, row i on scanline object i; missing objects are made, extra ones deleted.
    // Row y values are not set.
    void SetRowCount(int32_t n);
    // Exactly four scanline objects and n rows: row 0 on object 0, rows 1 to n - 1 on object 1,
    // and for n >= 3 the last row on object 2 (n odd) or 3 (n even).
    void SetSharedRowCount(int32_t n);
    // Bounds from the rows and scanline objects that hold spans; (0, 0, 0, 0) without any.
    void UpdateBounds();
    // No rows, no scanline objects, bounds (0, 0, 0, 0).
    void Empty();
    // A new scanline object of the set's flavour, not owned by the set.
    GprScanline* NewLine() const;

    // out := a AND b. A failure part way (an exception) leaves out empty, or as it was where
    // out is a or b.
    static void Intersect(const GprScanlines& a, const GprScanlines& b, GprScanlines& out);
    // Whether Intersect copies the row it made before where the rows of a and b it meets are
    // alike, span for span, to those it met before (the rows of rectangles and of axis-parallel
    // edges repeat), the default, or intersects every pair of rows, as a reference for tests;
    // the covers are the same.
    static void SetRepeatedRowsCopied(bool copied);
    // Whether those copies are the row made before itself, the rows alike sharing its scanline
    // object (the default), or copies of it in objects of their own; the covers are the same.
    static void SetRepeatedRowsShared(bool shared);
    // Whether a row of a and a row of b of one y reach a common column (each row's columns from
    // its first span to its last), a moved by adx, ady pixels and b by bdx, bdy.
    static bool RowsMeet(const GprScanlines& a, const GprScanlines& b, int32_t adx = 0,
                         int32_t ady = 0, int32_t bdx = 0, int32_t bdy = 0);
    // Whether a AND b is a itself, cover for cover, so that a may stand for it: both of one
    // flavour, and every row of a that holds spans lies, over a's columns (its bounds), inside
    // one span of b's row of its y, a solid one of full coverage for anti-aliased sets. The
    // intersection rounds the cover of a solid span of partial coverage down by one
    // (SolidCoverUnderFullClip): an anti-aliased a holding such a span is refused, unless
    // solidsUnderFullClip, when the caller takes those covers through SolidCoverUnderFullClip
    // itself (PaintedUnderFullClip makes the set it then stands for). False is always safe:
    // the intersection is then made.
    // With dx, dy: of a moved by those pixels.
    static bool IntersectionKeeps(const GprScanlines& a, const GprScanlines& b,
                                  bool solidsUnderFullClip = false, int32_t dx = 0, int32_t dy = 0);
    // Whether every row y0..y1-1 of b holds columns x0..x1-1 inside one span of full coverage
    // (a solid one of cover 255 for anti-aliased sets): then IntersectionKeeps(a, b, true, dx,
    // dy) holds for every set a of b's flavour whose rows (moved by dy) lie among those rows and
    // whose bounds (moved by dx) among those columns. False when y0 >= y1.
    static bool CoversFully(const GprScanlines& b, int32_t x0, int32_t x1, int32_t y0, int32_t y1);
    // The cover the intersection with a solid span of full coverage leaves on a solid span of
    // cover c: the product on the 8-bit scale rounded down, full coverage staying full.
    static uint8_t SolidCoverUnderFullClip(uint8_t c) {
        return c == 255 ? uint8_t(255) : uint8_t((uint32_t(c) * 255u) >> 8);
    }
    // out := a with the cover of each solid span taken through SolidCoverUnderFullClip: a AND b
    // wherever IntersectionKeeps(a, b, true).
    static void PaintedUnderFullClip(const GprScanlines& a, GprScanlines& out);
    // out := PaintedUnderFullClip(a) minus PaintedUnderFullClip(b), both anti-aliased, the same
    // set Subtract makes of those copies, without making them: a row is taken as the copy would
    // hold it only where that is not the row itself.
    static void SubtractUnderFullClip(const GprScanlines& a, const GprScanlines& b,
                                      GprScanlines& out);
    // out := a OR b.
    static void Unite(const GprScanlines& a, const GprScanlines& b, GprScanlines& out);
    // out := rows first to end - 1 of a, minus b; end -1 means all rows of a.
    static void Subtract(const GprScanlines& a, const GprScanlines& b, GprScanlines& out,
                         int32_t firstRow = 0, int32_t endRow = -1);
    // out := rows first to end - 1 (end -1: all) of a on a grid `factor` times finer.
    static void Upsample(const GprScanlines& a, int32_t factor, int32_t firstRow, int32_t endRow,
                         GprScanlines& out);
    // Replaces this set, drawn on a grid `factor` times finer, by its anti-aliased coverage on
    // the pixel grid; in place.
    void Downsample(int32_t factor);
    // The same, every fine pixel added to its pixel's average one by one and every row's pixels
    // scanned (Downsample sums whole numbers, walks a span's cells without a division a pixel and
    // scans only the pixels a row reaches); kept to test the other against.
    void DownsampleEachPixel(int32_t factor);
    // Whether Downsample looks at the pixels of the stretches a row's spans reach alone, while
    // a row has few of them (the default), or at every pixel from the first one reached to the
    // last; the covers are the same.
    static void SetDownsampleStretches(bool on);
    // Text knockout: glyph k of count has its coverages in fill[k] and stroke[k] (sets of one
    // flavour; fill[count] and stroke[count] exist too). Afterwards fill[k + 1] and stroke[k + 1]
    // hold glyph k's coverages less the union of every later glyph's (its fill, then its stroke,
    // the last glyph first), pixel for pixel as that union gives them. Only the later glyphs
    // whose extent meets glyph k's take part: no other has a pixel where glyph k has one.
    // Where whole is given, whole[k] tells whether glyph k met none and stays as it was (its
    // coverages taken over by fill[k + 1] and stroke[k + 1]).
    static void KnockOutGlyphs(GprScanlines* const* fill, GprScanlines* const* stroke,
                               int32_t count, bool* whole = nullptr);
    // Whether KnockOutGlyphs leaves the sets without spans out of a glyph's union of later
    // glyphs and takes a single set as that union rather than a copy of it (the default); off,
    // every set is united in turn into a union begun empty, the path the other is tested
    // against.
    static void SetKnockOutUnionsShortened(bool shortened);
    // Whether KnockOutGlyphs takes a glyph's later glyphs off its own sets, whose rows without a
    // row of the later glyphs of their y keep their scanline objects (the default), or makes
    // the difference in a set of its own, every row copied, the path the other is tested
    // against; the covers are the same.
    static void SetKnockOutInPlace(bool inPlace);

private:
    // Deletes the scanline objects from index n on.
    void DeleteLinesFrom(int32_t n);
    static void IntersectInto(const GprScanlines& a, const GprScanlines& b, GprScanlines& out);
    // IntersectInto of anti-aliased sets with their repeated rows shared, from row cursor of b
    // on, the rows made lowX to highX wide.
    static void IntersectSharingRepeatedRows(const GprScanlines& a, const GprScanlines& b,
                                             int32_t cursor, int32_t lowX, int32_t highX,
                                             GprScanlines& out);
    static void UniteInto(const GprScanlines& a, const GprScanlines& b, GprScanlines& out);
    static void SubtractInto(const GprScanlines& a, const GprScanlines& b, GprScanlines& out,
                             int32_t firstRow, int32_t endRow);
    // Rows firstRow to endRow - 1 of a minus the rows of b of their y, each line reset for the
    // columns of bounds x0 to x1 (a's in Subtract); underFullClip, the rows of both (anti-aliased)
    // taken as PaintedUnderFullClip copies them.
    static void SubtractRowsInto(const GprScanlines& a, const GprScanlines& b, GprScanlines& out,
                                 int32_t firstRow, int32_t endRow, int32_t x0, int32_t x1,
                                 bool underFullClip);
    // a := a minus b, the covers Subtract gives: a row of a that b has no row of its y for keeps
    // its scanline object, a row that loses every span goes. False, a untouched, where a's rows
    // do not each hold a scanline object of their own in order, or b is a.
    static bool SubtractInPlace(GprScanlines& a, const GprScanlines& b);
    static void UpsampleInto(const GprScanlines& a, int32_t factor, int32_t firstRow,
                             int32_t endRow, GprScanlines& out);
    // Takes the rows, scanline objects and bounds of the other set, which is left empty.
    void TakeOver(GprScanlines& other);
    // The scanline object of output row k, growing the set when k passes its rows.
    GprScanline* OutputLine(int32_t k);

    static bool sKnockOutUnionsShortened;
    static bool sKnockOutInPlace;
    static bool sDownsampleStretches;

    int32_t mAntiAliased;
    Bounds mBounds;
    GTable<GprScanline*> mLines;
    GTable<GprScanlineRow> mRows;
};

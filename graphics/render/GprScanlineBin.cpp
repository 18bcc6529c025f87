/*
 * Keeps a row of fully covered pixels as a run of spans and combines such rows. Spans from a
 * sweep, a copy or a combination all go through AddPixel or AddSpan, which widen the last span
 * when the new pixels touch it and otherwise take a fresh entry from AppendSpan. The set
 * operations hand the walk over both operands to AGG and differ in what they do with pixels held
 * by one row or by both.
 */
#include "graphics/render/GprScanlineBin.h"

#include "core/streams/GException.h"

#include <agg_scanline_boolean_algebra.h>

#include <cstring>
#include <typeinfo>

namespace {

// The class is final: its objects are those whose dynamic type is exactly it, which the type's
// identity tells at the cost of a compare (the rows of a coverage are met by the thousand).
const GprScanlineBin& BinOperand(const GprScanline& line) {
    if (typeid(line) != typeid(GprScanlineBin))
        throw GException(GException::kGeneral);
    return static_cast<const GprScanlineBin&>(line);
}

constexpr int32_t kBinBlockTableStep = 16;

} // namespace

GprScanlineBin::GprScanlineBin()
    : mLastX(kNoLastX), mY(0), mBlocks(nullptr), mBlockCount(0), mBlockTableSize(0), mCount(0) {}

GprScanlineBin::~GprScanlineBin() {
    // Only the first mBlockCount entries of the table are ever set; the rest are uninitialized and
    // must not be deleted.
    for (int32_t i = 0; i < mBlockCount; ++i)
        delete[] mBlocks[i];
    delete[] mBlocks;
}

void GprScanlineBin::Reset(int32_t, int32_t) {
    reset_spans();
}

void GprScanlineBin::reset_spans() {
    mLastX = kNoLastX;
    // The blocks stay, so refilling the row allocates nothing until it needs more spans than
    // before.
    mCount = 0;
}

GprScanlineBin::Span& GprScanlineBin::AppendSpan() {
    if (mCount == mBlockCount * kBlockSpans) {
        if (mBlockCount == mBlockTableSize) {
            Span** table = new Span*[size_t(mBlockTableSize + kBinBlockTableStep)];
            if (mBlockCount > 0)
                std::memcpy(table, mBlocks, sizeof(Span*) * size_t(mBlockCount));
            delete[] mBlocks;
            mBlocks = table;
            mBlockTableSize += kBinBlockTableStep;
        }
        mBlocks[mBlockCount] = new Span[kBlockSpans];
        // Counted only once the block exists, so an allocation that throws leaves the destructor
        // nothing invalid to delete.
        ++mBlockCount;
    }
    // With 16 spans to a block, span 37 is entry 5 of block 2. The entry may hold values of an
    // earlier row, so the caller must set both x and len.
    Span& span = mBlocks[mCount / kBlockSpans][mCount % kBlockSpans];
    ++mCount;
    return span;
}

void GprScanlineBin::AddPixel(int32_t x, int32_t) {
    if (mCount > 0 && x == mLastX + 1) {
        ++mBlocks[(mCount - 1) / kBlockSpans][(mCount - 1) % kBlockSpans].len;
    } else {
        Span& span = AppendSpan();
        span.x = x;
        span.len = 1;
    }
    mLastX = x;
}

int32_t GprScanlineBin::AddSpan(int32_t x, int32_t len, int32_t) {
    if (len <= 0)
        return mLastX;
    if (mCount > 0 && x == mLastX + 1) {
        // Spans 10..14 and then 15..17 become one span {10, 8}.
        mBlocks[(mCount - 1) / kBlockSpans][(mCount - 1) % kBlockSpans].len += len;
    } else {
        Span& span = AppendSpan();
        span.x = x;
        span.len = len;
    }
    mLastX = x + len - 1;
    return mLastX;
}

int32_t GprScanlineBin::MinX() const {
    // Needs at least one span, as MaxX does.
    return GetSpan(0).x;
}

int32_t GprScanlineBin::MaxX() const {
    const Span& last = GetSpan(mCount - 1);
    return last.x + (last.len < 0 ? -last.len : last.len) - 1;
}

// Appends to what the row holds and leaves its y alone, so callers reset it first.
void GprScanlineBin::Assign(const GprScanline& other) {
    const GprScanlineBin& source = BinOperand(other);
    for (int32_t i = 0; i < source.SpanCount(); ++i) {
        const Span& span = source.GetSpan(i);
        AddSpan(span.x, span.len < 0 ? -span.len : span.len, 255);
    }
}

// The row is emptied before the operands are read, so it must not be one of them; the same holds
// for Subtract and Unite.
void GprScanlineBin::Intersect(const GprScanline& a, const GprScanline& b) {
    reset_spans();
    agg::sbool_intersect_scanlines(
        BinOperand(a), BinOperand(b), *this,
        agg::sbool_combine_spans_bin<GprScanlineBin, GprScanlineBin, GprScanlineBin>());
}

void GprScanlineBin::Subtract(const GprScanline& a, const GprScanline& b) {
    reset_spans();
    // A union walk that drops b's own pixels and the shared ones: 0..9 less 3..5 leaves 0..2 and
    // 6..9.
    agg::sbool_unite_scanlines(
        BinOperand(a), BinOperand(b), *this,
        agg::sbool_add_span_bin<GprScanlineBin, GprScanlineBin>(),
        agg::sbool_add_span_empty<GprScanlineBin, GprScanlineBin>(),
        agg::sbool_combine_spans_empty<GprScanlineBin, GprScanlineBin, GprScanlineBin>());
}

void GprScanlineBin::Unite(const GprScanline& a, const GprScanline& b) {
    reset_spans();
    agg::sbool_unite_scanlines(
        BinOperand(a), BinOperand(b), *this,
        agg::sbool_add_span_bin<GprScanlineBin, GprScanlineBin>(),
        agg::sbool_add_span_bin<GprScanlineBin, GprScanlineBin>(),
        agg::sbool_combine_spans_bin<GprScanlineBin, GprScanlineBin, GprScanlineBin>());
}

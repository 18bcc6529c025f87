#include "graphics/render/GprScanlineAA.h"

#include "core/streams/GException.h"

#include <agg_scanline_boolean_algebra.h>

#include <cstring>

namespace {

const GprScanlineAA& AAOperand(const GprScanline& line) {
    const GprScanlineAA* aa = dynamic_cast<const GprScanlineAA*>(&line);
    if (!aa)
        throw GException(GException::kGeneral);
    return *aa;
}

} // namespace

GprScanlineAA::GprScanlineAA()
    : mLastX(kNoLastX), mY(0), mCovers(nullptr), mCoverSize(0), mNextCover(nullptr),
      mSpans(nullptr), mSpanSize(0), mCurrentSpan(nullptr) {}

GprScanlineAA::~GprScanlineAA() {
    delete[] mCovers;
    delete[] mSpans;
}

void GprScanlineAA::Reset(int32_t minX, int32_t maxX) {
    int64_t wanted = int64_t(maxX) - int64_t(minX) + 3;
    if (wanted < 2)
        wanted = 2;
    // A row wider than the 32-bit coordinates allow cannot come from a band.
    if (wanted > int64_t(0x7FFFFFFF))
        throw GMemoryException();
    const uint32_t n = uint32_t(wanted);
    if (mSpanSize < n) {
        Span* spans = new Span[n];
        delete[] mSpans;
        mSpans = spans;
        mSpanSize = n;
        if (mCoverSize != n) {
            uint8_t* covers = new uint8_t[n];
            delete[] mCovers;
            mCovers = covers;
            mCoverSize = n;
        }
    }
    reset_spans();
}

void GprScanlineAA::reset_spans() {
    mLastX = kNoLastX;
    mNextCover = mCovers;
    mCurrentSpan = mSpans;
    if (mSpans)
        mSpans[0].len = 0;
}

void GprScanlineAA::CheckRoom(uint32_t covers) const {
    // One more span and `covers` more bytes must fit the arrays of the last reset.
    if (!mSpans || uint32_t(mCurrentSpan - mSpans) + 1 >= mSpanSize ||
        uint32_t(mNextCover - mCovers) + covers > mCoverSize)
        throw GException(GException::kGeneral);
}

void GprScanlineAA::AddPixel(int32_t x, int32_t coverage) {
    if (x == mLastX + 1 && mCurrentSpan->len > 0) {
        if (uint32_t(mNextCover - mCovers) + 1 > mCoverSize)
            throw GException(GException::kGeneral);
        ++mCurrentSpan->len;
    } else {
        CheckRoom(1);
        ++mCurrentSpan;
        mCurrentSpan->x = x;
        mCurrentSpan->len = 1;
        mCurrentSpan->covers = mNextCover;
    }
    *mNextCover++ = uint8_t(coverage);
    mLastX = x;
}

int32_t GprScanlineAA::AddSpan(int32_t x, int32_t len, int32_t coverage) {
    if (len <= 0)
        return mLastX;
    if (x == mLastX + 1 && mCurrentSpan->len < 0 && uint8_t(coverage) == *mCurrentSpan->covers) {
        mCurrentSpan->len -= len;
    } else {
        CheckRoom(1);
        *mNextCover = uint8_t(coverage);
        ++mCurrentSpan;
        mCurrentSpan->x = x;
        mCurrentSpan->len = -len;
        mCurrentSpan->covers = mNextCover++;
    }
    mLastX = x + len - 1;
    return mLastX;
}

void GprScanlineAA::AddCovers(int32_t x, int32_t len, const uint8_t* covers) {
    if (len <= 0)
        return;
    if (x == mLastX + 1 && mCurrentSpan->len > 0) {
        if (uint32_t(mNextCover - mCovers) + uint32_t(len) > mCoverSize)
            throw GException(GException::kGeneral);
        mCurrentSpan->len += len;
    } else {
        CheckRoom(uint32_t(len));
        ++mCurrentSpan;
        mCurrentSpan->x = x;
        mCurrentSpan->len = len;
        mCurrentSpan->covers = mNextCover;
    }
    std::memcpy(mNextCover, covers, size_t(len));
    mNextCover += len;
    mLastX = x + len - 1;
}

int32_t GprScanlineAA::MinX() const {
    return mSpans[1].x;
}

int32_t GprScanlineAA::MaxX() const {
    const int32_t len = mCurrentSpan->len;
    return mCurrentSpan->x + (len < 0 ? -len : len) - 1;
}

void GprScanlineAA::Assign(const GprScanline& other) {
    const GprScanlineAA& source = AAOperand(other);
    const Span* span = source.FirstSpan();
    for (int32_t i = 0; i < source.SpanCount(); ++i, ++span) {
        if (span->len < 0)
            AddSpan(span->x, -span->len, *span->covers);
        else
            AddCovers(span->x, span->len, span->covers);
    }
}

void GprScanlineAA::Intersect(const GprScanline& a, const GprScanline& b) {
    reset_spans();
    agg::sbool_intersect_scanlines(
        AAOperand(a), AAOperand(b), *this,
        agg::sbool_intersect_spans_aa<GprScanlineAA, GprScanlineAA, GprScanlineAA>());
}

void GprScanlineAA::Subtract(const GprScanline& a, const GprScanline& b) {
    reset_spans();
    agg::sbool_unite_scanlines(
        AAOperand(a), AAOperand(b), *this, agg::sbool_add_span_aa<GprScanlineAA, GprScanlineAA>(),
        agg::sbool_add_span_empty<GprScanlineAA, GprScanlineAA>(),
        agg::sbool_subtract_spans_aa<GprScanlineAA, GprScanlineAA, GprScanlineAA>());
}

void GprScanlineAA::Unite(const GprScanline& a, const GprScanline& b) {
    reset_spans();
    agg::sbool_unite_scanlines(
        AAOperand(a), AAOperand(b), *this, agg::sbool_add_span_aa<GprScanlineAA, GprScanlineAA>(),
        agg::sbool_add_span_aa<GprScanlineAA, GprScanlineAA>(),
        agg::sbool_unite_spans_aa<GprScanlineAA, GprScanlineAA, GprScanlineAA>());
}

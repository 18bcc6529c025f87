#include "graphics/render/GprScanlineAA.h"

#include "core/memory/GAllocator.h"
#include "core/streams/GException.h"

#include <agg_scanline_boolean_algebra.h>

#include <algorithm>
#include <cstring>
#include <typeinfo>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

bool gArraysPooled = true;

// The class is final: its objects are those whose dynamic type is exactly it, which the type's
// identity tells at the cost of a compare (the rows of a coverage are met by the thousand).
const GprScanlineAA& AAOperand(const GprScanline& line) {
    if (typeid(line) != typeid(GprScanlineAA))
        throw GException(GException::kGeneral);
    return static_cast<const GprScanlineAA&>(line);
}

// Whether Subtract passes over the pixels under full covers of the second line at once.
bool gSubtractPassingFullCovers = true;

// The first of the covers [i, len) that is not full; len when none is.
unsigned NotFullFrom(const uint8_t* covers, unsigned i, unsigned len) {
#if defined(__SSE2__)
    const __m128i full = _mm_set1_epi8(char(-1));
    for (; i + 16 <= len; i += 16) {
        const int32_t mask = _mm_movemask_epi8(
            _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(covers + i)), full));
        if (mask != 0xFFFF)
            return i + unsigned(__builtin_ctz(~uint32_t(mask)));
    }
#endif
    while (i < len && covers[i] == 255)
        ++i;
    return i;
}

// AGG's subtraction of the covers of two spans' common pixels (sbool_subtract_spans_aa), pixel
// for pixel the same cells: a pixel keeps c1 (255 - c2) / 256, full where both are full, and
// none at 0, so those under a full c2 keep none and are passed over at once.
struct SubtractSpansPassingFull {
    void operator()(const GprScanlineAA::const_iterator& span1,
                    const GprScanlineAA::const_iterator& span2, int x, unsigned len,
                    GprScanlineAA& sl) const {
        constexpr unsigned kFull = 255;
        auto cell = [&](int at, unsigned c1, unsigned c2) {
            const unsigned cover = c1 * (kFull - c2);
            if (cover)
                sl.add_cell(at, cover == kFull * kFull ? kFull : cover >> 8);
        };
        if (span2->len < 0) {
            const unsigned c2 = *span2->covers;
            if (span1->len < 0) {
                const unsigned cover = unsigned(*span1->covers) * (kFull - c2);
                if (cover)
                    sl.add_span(x, len, cover == kFull * kFull ? kFull : cover >> 8);
                return;
            }
            if (c2 == kFull)
                return;
            const uint8_t* covers1 = span1->covers + (span1->x < x ? x - span1->x : 0);
            for (unsigned i = 0; i < len; ++i)
                cell(x + int(i), covers1[i], c2);
            return;
        }
        const uint8_t* covers2 = span2->covers + (span2->x < x ? x - span2->x : 0);
        const bool solid1 = span1->len < 0;
        const uint8_t* covers1 =
            solid1 ? span1->covers : span1->covers + (span1->x < x ? x - span1->x : 0);
        for (unsigned i = 0; i < len;) {
            if (covers2[i] == kFull) {
                i = NotFullFrom(covers2, i, len);
                continue;
            }
            cell(x + int(i), solid1 ? covers1[0] : covers1[i], covers2[i]);
            ++i;
        }
    }
};

} // namespace

void GprScanlineAA::SetSubtractPassingFullCovers(bool on) {
    gSubtractPassingFullCovers = on;
}

GprScanlineAA::GprScanlineAA()
    : mLastX(kNoLastX), mY(0), mCovers(nullptr), mCoverSize(0), mNextCover(nullptr),
      mSpans(nullptr), mSpanSize(0), mCurrentSpan(nullptr), mCapacity(0),
      mArraysPooled(gArraysPooled) {}

void GprScanlineAA::DeleteGrownArrays() noexcept {
    if (mCovers && mCovers != mFirstCovers)
        DeleteArray(mCovers, mCoverSize);
    if (mSpans && mSpans != mFirstSpans)
        DeleteArray(mSpans, size_t(mSpanSize) * sizeof(Span));
}

void GprScanlineAA::SetArraysPooled(bool pooled) {
    gArraysPooled = pooled;
}

// A region keeps a line per row, and most of its rows outgrow the first arrays once: from the
// pool, whose blocks of a size freed are handed out again, that costs a few instructions rather
// than a trip to the heap.
void* GprScanlineAA::NewArray(size_t bytes) const {
    if (mArraysPooled)
        return GPoolNew(bytes);
    return new uint8_t[bytes];
}

void GprScanlineAA::DeleteArray(void* array, size_t bytes) const {
    if (mArraysPooled)
        GPoolDelete(array, bytes);
    else
        delete[] static_cast<uint8_t*>(array);
}

void GprScanlineAA::Reset(int32_t minX, int32_t maxX) {
    int64_t wanted = int64_t(maxX) - int64_t(minX) + 3;
    if (wanted < 2)
        wanted = 2;
    // A row wider than the 32-bit coordinates allow cannot come from a band.
    if (wanted > int64_t(0x7FFFFFFF))
        throw GMemoryException();
    mCapacity = std::max(mCapacity, uint32_t(wanted));
    if (!mSpans) {
        mCovers = mFirstCovers;
        mCoverSize = std::min(mCapacity, kFirstCovers);
        mSpans = mFirstSpans;
        mSpanSize = std::min(mCapacity, kFirstSpans);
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

void GprScanlineAA::MakeRoom(uint32_t spans, uint32_t covers) {
    // `spans` more spans and `covers` more bytes must fit the capacity of the last reset.
    if (!mSpans)
        throw GException(GException::kGeneral);
    const uint32_t spansUsed = uint32_t(mCurrentSpan - mSpans) + 1;
    const uint32_t coversUsed = uint32_t(mNextCover - mCovers);
    if ((spans > 0 && spansUsed + spans > mCapacity) || uint64_t(coversUsed) + covers > mCapacity)
        throw GException(GException::kGeneral);
    // Doubled, or to what the append needs, within the capacity.
    auto grown = [&](uint32_t size, uint64_t needed) {
        return uint32_t(
            std::min<uint64_t>(mCapacity, std::max<uint64_t>(needed, 2 * uint64_t(size))));
    };
    if (spansUsed + spans > mSpanSize) {
        const uint32_t size = grown(mSpanSize, uint64_t(spansUsed) + spans);
        auto* array = static_cast<Span*>(NewArray(size_t(size) * sizeof(Span)));
        std::memcpy(array, mSpans, size_t(spansUsed) * sizeof(Span));
        mCurrentSpan = array + (mCurrentSpan - mSpans);
        if (mSpans != mFirstSpans)
            DeleteArray(mSpans, size_t(mSpanSize) * sizeof(Span));
        mSpans = array;
        mSpanSize = size;
    }
    if (uint64_t(coversUsed) + covers > mCoverSize) {
        const uint32_t size = grown(mCoverSize, uint64_t(coversUsed) + covers);
        auto* array = static_cast<uint8_t*>(NewArray(size));
        std::memcpy(array, mCovers, coversUsed);
        // The spans point into the covers: they move with them.
        for (Span* span = mSpans + 1; span <= mCurrentSpan; ++span)
            span->covers = array + (span->covers - mCovers);
        mNextCover = array + coversUsed;
        if (mCovers != mFirstCovers)
            DeleteArray(mCovers, mCoverSize);
        mCovers = array;
        mCoverSize = size;
    }
}

void GprScanlineAA::AddPixel(int32_t x, int32_t coverage) {
    AppendPixel(x, coverage);
}

int32_t GprScanlineAA::AddSpan(int32_t x, int32_t len, int32_t coverage) {
    return AppendSpan(x, len, coverage);
}

void GprScanlineAA::AddCovers(int32_t x, int32_t len, const uint8_t* covers) {
    if (len <= 0)
        return;
    if (x == mLastX + 1 && mCurrentSpan->len > 0) {
        CheckCoverRoom(uint32_t(len));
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
    if (gSubtractPassingFullCovers) {
        agg::sbool_unite_scanlines(AAOperand(a), AAOperand(b), *this,
                                   agg::sbool_add_span_aa<GprScanlineAA, GprScanlineAA>(),
                                   agg::sbool_add_span_empty<GprScanlineAA, GprScanlineAA>(),
                                   SubtractSpansPassingFull());
        return;
    }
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

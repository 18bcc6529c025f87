#pragma once

#include "graphics/render/GprScanline.h"

#include <cstdint>

// The packed anti-aliased row. A span with len > 0 has len pixels with a coverage byte each
// (covers[0..len-1]); len < 0 is a solid span of -len pixels sharing covers[0]. Element 0 of
// the span array is a sentinel of len 0, never reported. The capacity only grows: a reset for a
// range of n pixels allows n + 3 entries in each array. The arrays themselves start small and
// grow within the capacity as spans and covers are appended: most rows hold a few spans however
// wide their range, and rows made by the thousand (a band's fine rows) then need no block of
// their own rather than one of 16 bytes per pixel.
//
// It also offers the members the AGG sweep and scanline boolean algorithms call (reset_spans,
// add_cell, add_cells, add_span, finalize, num_spans, begin, y), so they work on it directly.
class GprScanlineAA final : public GprScanline {
public:
    using cover_type = uint8_t;
    using coord_type = int32_t;
    struct Span {
        int32_t x;
        int32_t len;
        cover_type* covers;
    };
    using const_iterator = const Span*;

    GprScanlineAA();
    // Most lines never outgrow their first arrays: they go without a call.
    ~GprScanlineAA() override {
        if ((mCovers && mCovers != mFirstCovers) || (mSpans && mSpans != mFirstSpans))
            DeleteGrownArrays();
    }

    void SetY(int32_t y) override { mY = y; }
    void Reset(int32_t minX, int32_t maxX) override;
    int32_t AddSpan(int32_t x, int32_t len, int32_t coverage) override;
    void AddPixel(int32_t x, int32_t coverage) override;
    int32_t SpanCount() const override { return int32_t(mCurrentSpan - mSpans); }
    int32_t GetY() const override { return mY; }
    int32_t MinX() const override;
    int32_t MaxX() const override;
    void Assign(const GprScanline& other) override;
    void Intersect(const GprScanline& a, const GprScanline& b) override;
    void Subtract(const GprScanline& a, const GprScanline& b) override;
    void Unite(const GprScanline& a, const GprScanline& b) override;

    // Appends a run of individual coverages, merging with an adjacent span of individual
    // coverages.
    void AddCovers(int32_t x, int32_t len, const uint8_t* covers);

    // The real spans, first to last.
    // A line that never held a span has no array yet.
    const Span* FirstSpan() const { return mSpans == nullptr ? nullptr : mSpans + 1; }
    // The entries each array may grow to, for tests of the growth rule.
    uint32_t SpanCapacity() const { return mCapacity; }
    uint32_t CoverCapacity() const { return mCapacity; }
    // Entries the arrays hold now, for tests of their growth.
    uint32_t AllocatedSpans() const { return mSpanSize; }
    uint32_t AllocatedCovers() const { return mCoverSize; }
    // Entries each array starts with, held in the row itself.
    static constexpr uint32_t kFirstSpans = 8;
    static constexpr uint32_t kFirstCovers = 32;
    // Whether lines made from now on take the arrays they grow to from the small-block pool
    // (the default), which serves the lines themselves, or from the heap (the way before). A
    // line keeps the source it was made with.
    static void SetArraysPooled(bool pooled);
    // Whether Subtract passes over the pixels where the second line's covers are full, which
    // keep nothing, sixteen at a time (the default), or weighs them one by one, as a reference
    // for tests; the lines are the same.
    static void SetSubtractPassingFullCovers(bool on);

    // AGG's scanline interface.
    void reset_spans();
    void add_cell(int x, unsigned cover) { AppendPixel(x, int32_t(cover)); }
    void add_cells(int x, unsigned len, const cover_type* covers) {
        AddCovers(x, int32_t(len), covers);
    }
    void add_span(int x, unsigned len, unsigned cover) {
        AppendSpan(x, int32_t(len), int32_t(cover));
    }
    void finalize(int y) { mY = y; }
    unsigned num_spans() const { return unsigned(SpanCount()); }
    const_iterator begin() const { return FirstSpan(); }
    int y() const { return mY; }

private:
    // AddPixel and AddSpan, inline where the sweep calls them cell by cell.
    void AppendPixel(int32_t x, int32_t coverage) {
        if (x == mLastX + 1 && mCurrentSpan->len > 0) {
            CheckCoverRoom(1);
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
    int32_t AppendSpan(int32_t x, int32_t len, int32_t coverage) {
        if (len <= 0)
            return mLastX;
        if (x == mLastX + 1 && mCurrentSpan->len < 0 &&
            uint8_t(coverage) == *mCurrentSpan->covers) {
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
    // Room for one more span and `covers` more bytes: the arrays grow within the capacity;
    // beyond it (a row not reset for its range) the append throws.
    void CheckRoom(uint32_t covers) {
        if (mSpans && uint32_t(mCurrentSpan - mSpans) + 1 < mSpanSize &&
            uint32_t(mNextCover - mCovers) + covers <= mCoverSize)
            return;
        MakeRoom(1, covers);
    }
    // Room for `covers` more bytes in the current span.
    void CheckCoverRoom(uint32_t covers) {
        if (uint32_t(mNextCover - mCovers) + covers > mCoverSize)
            MakeRoom(0, covers);
    }
    void MakeRoom(uint32_t spans, uint32_t covers);
    void* NewArray(size_t bytes) const;
    void DeleteArray(void* array, size_t bytes) const;
    // Kept out of line, so that the destructor stays small enough to be inlined into the deleting
    // one.
    [[gnu::noinline]] void DeleteGrownArrays() noexcept;

    int32_t mLastX;
    int32_t mY;
    uint8_t* mCovers;
    uint32_t mCoverSize;
    uint8_t* mNextCover;
    Span* mSpans;
    uint32_t mSpanSize;
    Span* mCurrentSpan;
    uint32_t mCapacity;
    bool mArraysPooled;
    // The first arrays: a row of a few spans needs no block of its own.
    Span mFirstSpans[kFirstSpans];
    uint8_t mFirstCovers[kFirstCovers];
};

#pragma once

#include "graphics/render/GprScanline.h"

#include <cstdint>

// The binary row: spans {x, len} of fully covered pixels; coverage arguments are ignored. Spans
// are kept in blocks of 16, which stay allocated across resets; the table of blocks grows 16
// entries at a time.
//
// It also offers the members the AGG sweep and scanline boolean algorithms call.
class GprScanlineBin final : public GprScanline {
public:
    using cover_type = uint8_t;
    using coord_type = int32_t;
    struct Span {
        int32_t x;
        int32_t len;
    };
    static constexpr int32_t kBlockSpans = 16;

    // Walks the spans across the blocks.
    class const_iterator {
    public:
        const_iterator() : mLine(nullptr), mIndex(0) {}
        const_iterator(const GprScanlineBin* line, int32_t index) : mLine(line), mIndex(index) {}
        const Span* operator->() const { return &mLine->GetSpan(mIndex); }
        const Span& operator*() const { return mLine->GetSpan(mIndex); }
        const_iterator& operator++() {
            ++mIndex;
            return *this;
        }

    private:
        const GprScanlineBin* mLine;
        int32_t mIndex;
    };

    GprScanlineBin();
    ~GprScanlineBin() override;

    void SetY(int32_t y) override { mY = y; }
    void Reset(int32_t minX, int32_t maxX) override;
    int32_t AddSpan(int32_t x, int32_t len, int32_t coverage) override;
    void AddPixel(int32_t x, int32_t coverage) override;
    int32_t SpanCount() const override { return mCount; }
    int32_t GetY() const override { return mY; }
    int32_t MinX() const override;
    int32_t MaxX() const override;
    void Assign(const GprScanline& other) override;
    void Intersect(const GprScanline& a, const GprScanline& b) override;
    void Subtract(const GprScanline& a, const GprScanline& b) override;
    void Unite(const GprScanline& a, const GprScanline& b) override;

    const Span& GetSpan(int32_t index) const {
        return mBlocks[index / kBlockSpans][index % kBlockSpans];
    }
    // Blocks allocated so far (they survive resets), for tests.
    int32_t BlockCount() const { return mBlockCount; }

    // AGG's scanline interface.
    void reset_spans();
    void add_cell(int x, unsigned) { AddPixel(x, 0); }
    void add_span(int x, unsigned len, unsigned) { AddSpan(x, int32_t(len), 0); }
    void finalize(int y) { mY = y; }
    unsigned num_spans() const { return unsigned(mCount); }
    const_iterator begin() const { return const_iterator(this, 0); }
    int y() const { return mY; }

private:
    Span& AppendSpan();

    int32_t mLastX;
    int32_t mY;
    Span** mBlocks;
    int32_t mBlockCount;
    int32_t mBlockTableSize;
    int32_t mCount;
};

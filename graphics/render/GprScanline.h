#pragma once

#include "core/memory/GAllocator.h"
#include "core/memory/GNonCopyable.h"

#include <cstdint>

// One pixel row of a coverage: runs of consecutive pixels (spans) with their coverage bytes
// (0..255, 255 fully covered). Two flavours exist, anti-aliased (GprScanlineAA) and binary
// (GprScanlineBin); the operations that take other rows take rows of the object's own flavour.
// Pixel coordinates are signed 32-bit, so rows may be wider than 32767 pixels.
class GprScanline : public GNonCopyable, public GFastAllocatable {
public:
    // The last x after a reset: no pixel counts as adjacent to it.
    static constexpr int32_t kNoLastX = 0x7FFFFFF0;

    virtual ~GprScanline();
    virtual void SetY(int32_t y) = 0;
    // Empties the row for pixels minX..maxX (both inclusive).
    virtual void Reset(int32_t minX, int32_t maxX) = 0;
    // Appends a run of len pixels sharing one coverage; answers the run's last x.
    virtual int32_t AddSpan(int32_t x, int32_t len, int32_t coverage) = 0;
    virtual void AddPixel(int32_t x, int32_t coverage) = 0;
    virtual int32_t SpanCount() const = 0;
    virtual int32_t GetY() const = 0;
    // The first span's x and the last span's last x: meaningful only when the row has a span.
    virtual int32_t MinX() const = 0;
    virtual int32_t MaxX() const = 0;
    // Appends the spans of another row (neither resets nor copies y).
    virtual void Assign(const GprScanline& other) = 0;
    // This row := a AND b, a minus b, a OR b. The row must have been reset for a range covering
    // both operands; its y is kept.
    virtual void Intersect(const GprScanline& a, const GprScanline& b) = 0;
    virtual void Subtract(const GprScanline& a, const GprScanline& b) = 0;
    virtual void Unite(const GprScanline& a, const GprScanline& b) = 0;

protected:
    GprScanline() = default;
};

#pragma once

#include "graphics/raster/RessSpan.h"

#include <cstdint>
#include <vector>

namespace GraphicsTools {

namespace Private {
class RessImpl;
}

// The owning handle of a pixel region, an exact set of integer device pixels. Null is the empty
// region. Copies share the region through its non-atomic count; set operations never change
// their operands.
class Ress {
public:
    Ress();
    // Takes over the reference that impl already carries.
    explicit Ress(Private::RessImpl* impl);
    Ress(const Ress& other);
    Ress(Ress&& other) noexcept;
    Ress& operator=(const Ress& other);
    Ress& operator=(Ress&& other) noexcept;
    ~Ress();

    bool IsNull() const { return mImpl == nullptr; }
    Private::RessImpl* Get() const { return mImpl; }
    // Hands the reference to the caller and leaves this handle null.
    Private::RessImpl* Release();

    // The bounding box, half-open; all zero for the empty region.
    int32_t X0() const;
    int32_t Y0() const;
    int32_t X1() const;
    int32_t Y1() const;

    // Changes the region in place: only for a region the caller holds alone.
    void Translate(int32_t dx, int32_t dy);
    void CloseCracks();

    bool Equals(const Ress& other) const;
    int32_t Complexity() const;
    void AppendRowSpans(int32_t y, std::vector<RessSpan>& runs) const;
    bool Contains(int32_t x, int32_t y) const;
    // In 64 bits: a page at high resolution holds more than 2^31 pixels.
    int64_t Area() const;
    bool Intersects(const Ress& other) const;
    Ress Intersect(const Ress& other) const;
    Ress Unite(const Ress& other) const;
    // This region minus other; dropLeadingRows leaves out the rows above other's top whenever
    // the two share a pixel.
    Ress Subtract(const Ress& other, bool dropLeadingRows = false) const;
    Ress Xor(const Ress& other) const;

private:
    Private::RessImpl* mImpl;
};

// A rectangle region from x0, y0, x1, y1 (half-open), not checked for emptiness.
Ress MakeRectRegion(int32_t x0, int32_t y0, int32_t x1, int32_t y1);

} // namespace GraphicsTools

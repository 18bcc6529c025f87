// Builds two small pixel regions from rectangles, runs every set operation on them and checks
// each result pixel by pixel against the same operation on bitmaps, with its band invariants:
// no crash, no wrong pixel.
#include "RasterFuzzSupport.h"

#include "graphics/raster/Ress.h"

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

// One byte reader feeds both regions in turn, and each rectangle is applied to a region and to a
// plain bitmap, so the bitmap holds the expected answer. Each operation's result then goes through
// the same comparison with the matching bit operation on the two bitmaps.
constexpr int32_t kGrid = 24;
using Bitmap = std::bitset<kGrid * kGrid>;

class RegionBytes {
public:
    RegionBytes(const uint8_t* data, size_t size) : mData(data), mSize(size), mOffset(0) {}
    // Past the end this yields 0, so short input still builds: with no bytes left the rectangle
    // count is 0 and the region stays empty.
    uint8_t Byte() { return mOffset < mSize ? mData[mOffset++] : 0; }
    bool AtEnd() const { return mOffset >= mSize; }

private:
    const uint8_t* mData;
    size_t mSize;
    size_t mOffset;
};

void BuildRegion(RegionBytes& in, GraphicsTools::Ress& region, Bitmap& bits) {
    const int32_t count = in.Byte() % 9;
    for (int32_t i = 0; i < count; ++i) {
        // Edges run from 0 to 24, the upper one exclusive, so a rectangle can reach the grid's
        // border. Bytes 30 and 4 give 5 and 4, swapped to 4 and 5: one column.
        int32_t x0 = in.Byte() % (kGrid + 1), x1 = in.Byte() % (kGrid + 1);
        int32_t y0 = in.Byte() % (kGrid + 1), y1 = in.Byte() % (kGrid + 1);
        if (x0 > x1)
            std::swap(x0, x1);
        if (y0 > y1)
            std::swap(y0, y1);
        // An empty rectangle is skipped before its operation byte is read, so the next rectangle
        // starts at that byte.
        if (x0 == x1 || y0 == y1)
            continue;
        const bool subtract = (in.Byte() & 3) == 0;
        const GraphicsTools::Ress rect = GraphicsTools::MakeRectRegion(x0, y0, x1, y1);
        region = subtract ? region.Subtract(rect) : region.Unite(rect);
        for (int32_t y = y0; y < y1; ++y) {
            for (int32_t x = x0; x < x1; ++x)
                bits[size_t(y * kGrid + x)] = !subtract;
        }
    }
}

void RequireSamePixels(const GraphicsTools::Ress& region, const Bitmap& bits) {
    rasterfuzz::RequireWellFormed(region);
    int64_t count = 0;
    // The scan goes one pixel beyond the grid on each side, where nothing may be contained; the
    // area check catches strays farther out.
    for (int32_t y = -1; y <= kGrid; ++y) {
        for (int32_t x = -1; x <= kGrid; ++x) {
            const bool inside =
                x >= 0 && y >= 0 && x < kGrid && y < kGrid && bits[size_t(y * kGrid + x)];
            rasterfuzz::Require(region.Contains(x, y) == inside);
            count += inside;
        }
    }
    rasterfuzz::Require(region.Area() == count);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 1024)
        return 0;
    RegionBytes in(data, size);
    GraphicsTools::Ress a, b;
    Bitmap bitsA, bitsB;
    BuildRegion(in, a, bitsA);
    BuildRegion(in, b, bitsB);
    RequireSamePixels(a, bitsA);
    RequireSamePixels(b, bitsB);
    RequireSamePixels(a.Intersect(b), bitsA & bitsB);
    RequireSamePixels(a.Unite(b), bitsA | bitsB);
    RequireSamePixels(a.Subtract(b), bitsA & ~bitsB);
    RequireSamePixels(a.Xor(b), bitsA ^ bitsB);
    rasterfuzz::Require(a.Intersects(b) == (bitsA & bitsB).any());
    // Without the rows above b's top when the two share a pixel.
    Bitmap dropped = bitsA & ~bitsB;
    // With b's top at 5 and a shared pixel, rows 0 to 4 of the expected result are cleared.
    if ((bitsA & bitsB).any()) {
        for (int32_t y = 0; y < b.Y0() && y < kGrid; ++y) {
            for (int32_t x = 0; x < kGrid; ++x)
                dropped[size_t(y * kGrid + x)] = false;
        }
    }
    RequireSamePixels(a.Subtract(b, true), dropped);
    // Closing cracks only ever adds pixels within a row's extent.
    GraphicsTools::Ress closed = a.Unite(b);
    // Closing changes the region in place, so it runs only when no other holder shares the data.
    if (closed.Get() && closed.Get()->References() == 1) {
        closed.CloseCracks();
        rasterfuzz::RequireWellFormed(closed);
        rasterfuzz::Require(closed.Area() >= int64_t((bitsA | bitsB).count()));
    }
    return 0;
}

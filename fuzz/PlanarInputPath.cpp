// Drives contour-engine calls decoded from bytes (NaN, infinities, huge values, repeats and long
// runs) into a planar-map input path. Every filed chain must hold 2 to 8192 points strictly
// increasing in (y, x) within the clamped range, and every contour's chains must form a ring.
#include "graphics/planarmap/GMInputChainData.h"
#include "graphics/planarmap/GMInputPath.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

struct Reader {
    const uint8_t* data;
    size_t size;
    size_t at = 0;
    bool More() const { return at < size; }
    // Copies the bytes because they may not be aligned for T. When fewer remain than T needs, the
    // rest is used up and zero returned, so the driving loop is sure to end.
    template <class T>
    T Take() {
        T value{};
        if (size - at >= sizeof(T)) {
            std::memcpy(&value, data + at, sizeof(T));
            at += sizeof(T);
        } else {
            at = size;
        }
        return value;
    }
};

double SpecialDouble(uint8_t code) {
    switch (code % 6) {
    case 0:
        return std::numeric_limits<double>::quiet_NaN();
    case 1:
        return std::numeric_limits<double>::infinity();
    case 2:
        return -std::numeric_limits<double>::infinity();
    case 3:
        return 1e300;
    case 4:
        return -2.5;
    default:
        return 536870910.5;
    }
}

void Check(bool ok) {
    if (!ok)
        std::abort();
}

// A strict order: equal points come before each other in neither direction, so a repeated point
// inside a chain fails the check.
bool Before(const ADT::TIntPoint& a, const ADT::TIntPoint& b) {
    return a.y < b.y || (a.y == b.y && a.x < b.x);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Reader in{data, size};
    GeoMapper::Input::TChainData store;
    GeoMapper::Input::TPath path(&store);
    // The position used by the staircase and the repeats only; the other operations leave it
    // alone, apart from the shift of x after each one.
    int32_t x = 0, y = 0;
    while (in.More()) {
        uint8_t op = in.Take<uint8_t>();
        switch (op % 8) {
        case 0:
            path.MoveTo(ADT::TIntPoint{in.Take<int32_t>(), in.Take<int32_t>()});
            break;
        case 1:
            path.LineTo(ADT::TIntPoint{in.Take<int32_t>(), in.Take<int32_t>()});
            break;
        case 2:
            path.LineTo(in.Take<double>(), in.Take<double>());
            break;
        case 3:
            path.LineTo(SpecialDouble(in.Take<uint8_t>()), SpecialDouble(in.Take<uint8_t>()));
            break;
        case 4:
            // Bit 3 is free because the operation uses the low three bits: 0x1C is operation 4
            // with the flag set, and then moves x by 1.
            path.SetSegmentTag(in.Take<int8_t>(), (op & 8) != 0);
            break;
        case 5: {
            // A long staircase: runs beyond the builder's capacity.
            uint16_t n = in.Take<uint16_t>() % 6000;
            // y grows with every line, so the zigzag in x never breaks the (y, x) order. One run
            // has at most 5999 lines, but y carries over, and two runs in a row can pass the 8192
            // points a chain may hold.
            for (uint16_t i = 0; i < n; ++i)
                path.LineTo(ADT::TIntPoint{x + (i & 1), ++y});
            break;
        }
        case 6:
            path.LineTo(ADT::TIntPoint{x, y});
            break; // repeats
        default:
            path.MoveTo(static_cast<double>(in.Take<float>()), in.Take<double>());
            break;
        }
        x += op >> 4;
    }
    // Ends the last contour before the store is read, since the ring check expects every chain to
    // be linked.
    path.Finish();

    constexpr int32_t limit = 536870910;
    int32_t seen = 0;
    for (const GeoMapper::Input::TChain* c = store.LastChain(); c; c = c->PrevInStore, ++seen) {
        Check(c->Count >= 2 && c->Count <= 8192);
        for (int i = 0; i < c->Count; ++i) {
            const ADT::TIntPoint& p = c->Points[i];
            Check(p.x >= -limit && p.x <= limit && p.y >= -limit && p.y <= limit);
            if (i > 0)
                Check(Before(c->Points[i - 1], p));
        }
        // Every contour closes into a ring within the number of chains filed.
        const GeoMapper::Input::TChain* at = c;
        int32_t steps = 0;
        do {
            Check(at->NextInContour && at->NextInContour->PrevInContour == at);
            at = at->NextInContour;
            // Links can agree pairwise and still never lead back to c; the step limit turns that
            // endless walk into a failure.
            Check(++steps <= store.ChainCount());
        } while (at != c);
    }
    // The list through PrevInStore must reach as many chains as the store counts, which is none
    // when nothing was filed.
    Check(seen == store.ChainCount());
    return 0;
}

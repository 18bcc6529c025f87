// Segment buffers with random graphics states into the facade's set operations, outlines,
// strokes, offsets and painted bounds. Layout: a flag byte (bit 0 normalise, bit 1 stroked,
// bits 2-3 fill mode), the cap, the join and the dash count (up to 4) as bytes; then 14
// little-endian doubles: line width, miter limit, offset distance, dash phase, four dash
// lengths and the matrix; the rest is split into two packed segment buffers. Widths, dashes and
// matrices may be anything, singular, NaN or infinite: nothing may crash or hang.
#include "core/containers/GTable.h"
#include "core/geometry/GMatrix.h"
#include "core/geometry/GOPathSegments.h"
#include "graphics/geometry/facade/GpgCompound.h"
#include "graphics/geometry/facade/GpgGeometryLimitException.h"
#include "graphics/geometry/facade/GpgPathSupportImp.h"
#include "model/elements/GOGraphicsState.h"
#include "model/elements/GOPath.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace {

constexpr size_t kGeometryOperationsHeader = 4 + 14 * sizeof(double);

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool started = GpgPathSupportInitialize();
    if (!started)
        std::abort();
    if (size < kGeometryOperationsHeader || size > 4096)
        return 0;
    const uint8_t flags = data[0], cap = data[1], join = data[2], dashCount = data[3] % 5;
    double v[14];
    std::memcpy(v, data + 4, sizeof v);
    data += kGeometryOperationsHeader;
    size -= kGeometryOperationsHeader;

    GOGraphicsState state;
    state.SetFillMode((flags >> 2) & 3);
    state.SetStroked((flags & 2) != 0);
    state.SetLineWidth(v[0]);
    state.SetMiterLimit(v[1]);
    state.SetLineCap(cap % 4);
    state.SetLineJoin(join % 4);
    GTable<double> dashes;
    for (int32_t i = 0; i < dashCount; ++i)
        dashes.Append(v[4 + i]);
    state.SetDashPattern(dashes, v[3]);
    state.SetMatrix(GMatrix(v[8], v[9], v[10], v[11], v[12], v[13]));

    const size_t half = size / 2;
    GOPathSegments first, second;
    first.Assign(data, static_cast<int32_t>(half));
    second.Assign(data + half, static_cast<int32_t>(size - half));

    GAutoPtr<GpgCompound> a = GpgCompound::CreateFromSegments(first, state);
    GAutoPtr<GpgCompound> b = GpgCompound::CreateFromSegments(second, state);
    GOPath path(state, first, GMatrix());
    // Strokes and offsets beyond the engine's coordinates are refused with the geometry's limit
    // exception, other outlines of too many pieces with a length error; anything else escaping
    // is a fault.
    for (int32_t step = 0; step < 6; ++step) {
        try {
            switch (step) {
            case 0:
                GpgCompound::Unite(*a, *b);
                break;
            case 1:
                a->Outline();
                break;
            case 2:
                a->StrokeOutline((flags & 1) != 0);
                break;
            case 3:
                a->Offset(v[2], join % 4, v[1]);
                break;
            case 4:
                // Whatever the compound, even one that is no clear ring at all.
                a->OffsetClearRing(v[2], join % 4, v[1]);
                break;
            default:
                GOPathSupport::Installed()->GetPathBBox(path);
            }
        } catch (const GpgGeometryLimitException&) {
        } catch (const std::length_error&) {
        }
    }
    return 0;
}

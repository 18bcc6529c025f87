// A path, a matrix, a line style and dashes from bytes, through fill and stroke coverage and
// the set operations and sampling of coverage sets: every set keeps its rows in increasing y
// with ordered spans inside its bounds, and the coverage of a band stays on the band; failures
// are the rasteriser's own exceptions. No crash, no hang.
#include "core/containers/GTable.h"
#include "core/geometry/GMatrix.h"
#include "core/geometry/GOPathSegments.h"
#include "core/streams/GException.h"
#include "graphics/render/GprPathCoverage.h"
#include "graphics/render/GprScanline.h"
#include "graphics/render/GprScanlineAA.h"
#include "graphics/render/GprScanlineBin.h"
#include "graphics/render/GprScanlineBuilders.h"
#include "graphics/render/GprScanlines.h"
#include "graphics/render/GprVertexStorage.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

class CoverageBytes {
public:
    CoverageBytes(const uint8_t* data, size_t size) : mData(data), mSize(size), mOffset(0) {}
    uint8_t Byte() { return mOffset < mSize ? mData[mOffset++] : 0; }
    bool AtEnd() const { return mOffset >= mSize; }
    // Small whole numbers, fractions near the grid, or any double (NaN and infinities too).
    double Number() {
        const uint8_t kind = Byte();
        if (kind < 128)
            return (int32_t(kind) - 64) * 2.0;
        if (kind < 224)
            return (int32_t(kind) - 176) / 4.0 + Byte() / 256.0;
        uint64_t bits = 0;
        for (int i = 0; i < 8; ++i)
            bits = (bits << 8) | Byte();
        double v;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }

private:
    const uint8_t* mData;
    size_t mSize;
    size_t mOffset;
};

void Require(bool condition) {
    if (!condition)
        std::abort();
}

// Rows in increasing y, spans ascending, apart and inside the bounds.
void RequireOrdered(const GprScanlines& set) {
    const GRectBase<int32_t>& b = set.GetBounds();
    for (int32_t i = 0; i < set.GetRowCount(); ++i) {
        const GprScanlineRow& row = set.GetRow(i);
        Require(row.line != nullptr);
        if (i > 0)
            Require(row.y > set.GetRow(i - 1).y);
        int64_t lastEnd = INT64_MIN;
        if (const auto* aa = dynamic_cast<const GprScanlineAA*>(row.line)) {
            Require(set.IsAntiAliased());
            const GprScanlineAA::Span* span = aa->FirstSpan();
            for (int32_t s = 0; s < aa->SpanCount(); ++s, ++span) {
                const int64_t n = span->len < 0 ? -int64_t(span->len) : int64_t(span->len);
                Require(n > 0 && span->x >= lastEnd);
                Require(span->x >= b.mX0 && span->x + n <= b.mX1);
                Require(row.y >= b.mY0 && row.y < b.mY1);
                lastEnd = span->x + n;
            }
        } else {
            const auto* bin = dynamic_cast<const GprScanlineBin*>(row.line);
            Require(bin != nullptr && !set.IsAntiAliased());
            for (int32_t s = 0; s < bin->SpanCount(); ++s) {
                const GprScanlineBin::Span& span = bin->GetSpan(s);
                Require(span.len > 0 && span.x >= lastEnd);
                Require(span.x >= b.mX0 && span.x + int64_t(span.len) <= b.mX1);
                Require(row.y >= b.mY0 && row.y < b.mY1);
                lastEnd = span.x + int64_t(span.len);
            }
        }
    }
}

// The coverage of a band lies on it (the outline's extent may reach one pixel past its end).
void RequireOnBand(const GprScanlines& set, const GRectBase<int32_t>& band) {
    RequireOrdered(set);
    if (set.GetRowCount() == 0)
        return;
    const GRectBase<int32_t>& b = set.GetBounds();
    if (b.mX0 == 0 && b.mY0 == 0 && b.mX1 == 0 && b.mY1 == 0)
        return;
    Require(b.mX0 >= band.mX0 && b.mY0 >= band.mY0);
    Require(b.mX1 <= band.mX1 + 1 && b.mY1 <= band.mY1 + 1);
}

GOPathSegments ReadPath(CoverageBytes& in) {
    GOPathSegments path;
    for (int32_t count = 0; count < 48 && !in.AtEnd(); ++count) {
        const uint8_t op = in.Byte() % 8;
        switch (op) {
        case 0: {
            const double x = in.Number();
            path.MoveTo(GPointBase<double>(x, in.Number()));
            break;
        }
        case 1:
        case 7: {
            double v[4];
            for (double& value : v)
                value = in.Number();
            if (op == 1)
                path.CurveToY(GPointBase<double>(v[0], v[1]), GPointBase<double>(v[2], v[3]));
            else
                path.CurveToV(GPointBase<double>(v[0], v[1]), GPointBase<double>(v[2], v[3]));
            break;
        }
        case 2: {
            const double x = in.Number();
            const double y = in.Number();
            const double w = in.Number();
            path.AddRect(GPointBase<double>(x, y), GPointBase<double>(w, in.Number()));
            break;
        }
        case 3:
        case 4: {
            const double x = in.Number();
            path.LineTo(GPointBase<double>(x, in.Number()));
            break;
        }
        case 5: {
            double v[6];
            for (double& value : v)
                value = in.Number();
            path.CurveTo(GPointBase<double>(v[0], v[1]), GPointBase<double>(v[2], v[3]),
                         GPointBase<double>(v[4], v[5]));
            break;
        }
        default:
            path.ClosePath();
            break;
        }
    }
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 4096)
        return 0;
    CoverageBytes in(data, size);
    const uint8_t flags = in.Byte();
    const bool antiAliased = (flags & 1) != 0;
    const bool mapInStorage = (flags & 2) != 0;
    const bool roundCapFlag = (flags & 4) != 0;
    const int32_t factor = 1 + (flags >> 3) % 4;
    const int32_t x0 = int32_t(in.Byte()) - 64;
    const int32_t y0 = int32_t(in.Byte()) - 64;
    const GRectBase<int32_t> band(x0, y0, x0 + 1 + in.Byte() % 96, y0 + 1 + in.Byte() % 96);
    double m[6];
    for (double& value : m)
        value = in.Number();
    const GMatrix matrix(m[0], m[1], m[2], m[3], m[4], m[5]);
    GprLineStyle style;
    style.width = in.Number();
    style.cap = int32_t(in.Byte() % 4);
    style.join = int32_t(in.Byte() % 4);
    style.miterLimit = in.Number();
    GTable<double> dashes;
    const int32_t dashCount = in.Byte() % 9;
    for (int32_t i = 0; i < dashCount; ++i)
        dashes.Append(in.Number());
    style.dashes = &dashes;
    style.dashPhase = in.Number();
    const GOPathSegments path = ReadPath(in);

    try {
        GprVertexStorage storage;
        GprPathToVertices(path, mapInStorage ? &matrix : nullptr, storage, roundCapFlag);
        const GMatrix identity;
        const GMatrix& device = mapInStorage ? identity : matrix;

        GprScanlines fill(antiAliased);
        GprFillCoverage(storage, device, flags & 0x80 ? kGprEvenOdd : kGprNonZero, band, fill);
        RequireOnBand(fill, band);
        GprScanlines stroke(antiAliased);
        GprStrokeCoverage(storage, device, style, band, stroke);
        RequireOnBand(stroke, band);
        GprScanlines rect(antiAliased);
        GprTransformedRectToScanlines(GRectBase<double>(m[4], m[5], m[0], m[3]), matrix, band,
                                      rect);
        RequireOnBand(rect, band);

        GTable<double> normalised;
        double phase = 0;
        GprNormalizeDash(dashes, style.dashPhase, style.cap, normalised, phase);
        Require(normalised.GetCount() ==
                dashes.GetCount() + dashes.GetCount() % 2 * dashes.GetCount());

        GprScanlines out(antiAliased);
        GprScanlines::Intersect(fill, stroke, out);
        RequireOnBand(out, band);
        GprScanlines::Unite(fill, rect, out);
        RequireOnBand(out, band);
        GprScanlines::Subtract(out, stroke, out);
        RequireOnBand(out, band);
        GprScanlines::Unite(stroke, out, out);
        RequireOnBand(out, band);
        GprScanlines fine(antiAliased);
        GprScanlines::Upsample(out, factor, 0, -1, fine);
        RequireOrdered(fine);
        fine.Downsample(factor);
        RequireOrdered(fine);
    } catch (const GException&) {
        // Too complex, or out of memory: handled failures of the rasteriser.
    }
    return 0;
}

// Random fixed-point lines (extreme coordinates, horizontal and zero-length ones included) into
// the edge tables and through the three span generators and the dropout pass: the regions keep
// their band invariants, the tables are freed, no crash and no hang; the stroke pieces' sweep
// gives the touched sweep's regions.
#include "RasterFuzzSupport.h"

#include "graphics/raster/DropoutRecorder.h"
#include "graphics/raster/FixedLine.h"
#include "graphics/raster/RasPath.h"
#include "graphics/raster/RessImpl_MRess.h"
#include "graphics/raster/ScanConverter.h"
#include "graphics/raster/ScanEdgeTable.h"
#include "graphics/raster/SpanGenerators.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

class EdgeBytes {
public:
    EdgeBytes(const uint8_t* data, size_t size) : mData(data), mSize(size), mOffset(0) {}
    uint8_t Byte() { return mOffset < mSize ? mData[mOffset++] : 0; }
    int32_t Int32() {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v = (v << 8) | Byte();
        int32_t s;
        std::memcpy(&s, &v, sizeof s);
        return s;
    }
    bool AtEnd() const { return mOffset >= mSize; }

private:
    const uint8_t* mData;
    size_t mSize;
    size_t mOffset;
};

// x anywhere in 32 bits or near the grid; y within 256 pixels, so that the sweeps stay short.
int32_t EdgeX(EdgeBytes& in, uint8_t mode) {
    if (mode & 1)
        return in.Int32();
    return int32_t(in.Byte()) * 512 - 32768 + in.Byte();
}

int32_t EdgeY(EdgeBytes& in) {
    return (in.Int32() % (1 << 20));
}

// The stroke pieces' sweep of the same lines gives the touched sweep's region exactly.
void RequireSameAsPiecesSweep(const std::vector<GraphicsTools::Private::FixedLine>& lines,
                              const GraphicsTools::Ress& touched, bool evenOdd) {
    GraphicsTools::Private::ScanEdgeTable table;
    table.SetBand(-300, 300);
    rasterfuzz::Require(table.Prepare(-256, 256));
    for (const auto& l : lines)
        rasterfuzz::Require(GraphicsTools::Private::AddCoverageEdge(table, l) == 1);
    GraphicsTools::ScanConverter pieces;
    GraphicsTools::Private::ConvertTouchedPieces(table, pieces, evenOdd);
    const GraphicsTools::Ress& got = pieces.Result();
    rasterfuzz::Require(got.IsNull() == touched.IsNull());
    if (touched.IsNull())
        return;
    const auto* a = dynamic_cast<const GraphicsTools::Private::RessImpl_MRess*>(touched.Get());
    const auto* b = dynamic_cast<const GraphicsTools::Private::RessImpl_MRess*>(got.Get());
    rasterfuzz::Require(a != nullptr && b != nullptr);
    rasterfuzz::Require(a->Bands() == b->Bands() && a->Spans() == b->Spans());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 4096)
        return 0;
    EdgeBytes in(data, size);
    const uint8_t mode = in.Byte();
    std::vector<GraphicsTools::Private::FixedLine> lines;
    while (!in.AtEnd() && lines.size() < 200) {
        const uint8_t kind = in.Byte();
        GraphicsTools::Private::FixedLine l{EdgeX(in, kind), EdgeY(in), EdgeX(in, kind >> 1), 0};
        if (kind & 4)
            l.y1 = l.y0; // horizontal
        else if (kind & 8)
            l = {l.x0, l.y0, l.x0, l.y0}; // zero length
        else
            l.y1 = EdgeY(in);
        if (kind & 16)
            l.y0 &= ~4095; // on a row boundary
        lines.push_back(l);
    }
    GraphicsTools::ScanConverter& converter = GraphicsTools::ScanConverter::Instance();
    const double top = -256, bottom = 256;
    for (int generator = 0; generator < 4; ++generator) {
        GraphicsTools::Private::ScanEdgeTable table;
        table.SetBand(-300, 300);
        rasterfuzz::Require(table.Prepare(top, bottom));
        GraphicsTools::Private::DropoutRecorder recorder(int64_t(top) * 4096);
        for (const auto& l : lines) {
            int stored = 1;
            if (generator == 0)
                stored = GraphicsTools::Private::AddCentreEdge(table, l);
            else if (generator == 1)
                stored = GraphicsTools::Private::AddCentreEdgeRecorded(table, recorder, l);
            else
                stored = GraphicsTools::Private::AddCoverageEdge(table, l);
            rasterfuzz::Require(stored == 1);
        }
        if (generator == 0)
            GraphicsTools::Private::ConvertCentres(table, converter);
        else if (generator == 1)
            GraphicsTools::Private::ConvertCentresMinWidth(table, converter);
        else
            GraphicsTools::Private::ConvertTouched(table, converter, generator == 3);
        rasterfuzz::Require(table.BucketCount() == 0 && table.EdgeCount() == 0);
        rasterfuzz::RequireWellFormed(converter.Result());
        if (generator >= 2)
            RequireSameAsPiecesSweep(lines, converter.Result(), generator == 3);
        // The dropout pass looks at every line for every column a line crosses: it is given the
        // narrow inputs its callers give it (shapes a few hundred pixels across).
        bool narrow = true;
        for (const auto& l : recorder.Lines()) {
            narrow = narrow && l.x0 > -512 * 4096 && l.x0 < 512 * 4096 && l.x1 > -512 * 4096 &&
                     l.x1 < 512 * 4096;
        }
        if (generator == 1 && !converter.Result().IsNull() && narrow) {
            GraphicsTools::Private::DropoutPass(converter, recorder.Lines(),
                                                recorder.Orientation());
            rasterfuzz::RequireWellFormed(converter.Result());
        }
        converter.Result() = GraphicsTools::Ress();
    }
    // Full 32-bit lines through the clipped adder of a raster path, in a band of 64 rows.
    GraphicsTools::Private::ScanEdgeTable table;
    const int32_t first = int32_t(mode % 64) - 32;
    table.SetBand(first, first + 64);
    rasterfuzz::Require(table.Prepare(first, first + 64));
    GraphicsTools::Private::RasPath path(table, converter);
    EdgeBytes again(data, size);
    again.Byte();
    path.MoveTo(again.Int32() / 4096.0, again.Int32() / 4096.0);
    while (!again.AtEnd()) {
        const uint8_t op = again.Byte();
        const double x = again.Int32() / 4096.0, y = again.Int32() / 4096.0;
        if (op % 8 == 0)
            path.MoveTo(x, y);
        else if (op % 8 == 1)
            path.ClosePath();
        else
            path.LineTo(x, y);
    }
    path.FinishPath();
    rasterfuzz::Require(path.Status() == 0);
    rasterfuzz::RequireWellFormed(path.Region());
    rasterfuzz::Require(path.Region().IsNull() ||
                        (path.Region().Y0() >= first && path.Region().Y1() <= first + 64));
    return 0;
}

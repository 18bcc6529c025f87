// Edit sequences decoded from bytes on a small grid graph: edge removal, splitting, bridges,
// hanging edges and re-fills. After every edit the graph's links, cells, ring orientations and
// hole ownership must hold and its region count must match Euler's formula.
#include "tests/graphics/planarmap/GMGraphTestSupport.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

struct TByteSource {
    const uint8_t* Data;
    size_t Size;
    size_t At = 0;
    bool More() const { return At < Size; }
    uint32_t Take() {
        uint32_t v = 0;
        for (int i = 0; i < 2; ++i)
            v = (v << 8) | (At < Size ? Data[At++] : 0);
        return v;
    }
};

void Check(bool ok) {
    if (!ok)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace GeoMapperTest;
    if (size < 2)
        return 0;
    TByteSource source{data, size};
    TGraphBuilder builder;
    builder.BuildGrid(2 + int(source.Take() % 4));
    for (TCell* r : builder.Graph.Regions)
        if (r != builder.Graph.Outer)
            r->Fill = FakeFill(1 + int(source.Take() % 3));
    Check(CheckGraph(builder.Graph).empty());
    for (int step = 0; step < 256 && source.More(); ++step) {
        std::string what = ApplyEdit(builder, [&](uint32_t) { return source.Take(); });
        if (what.empty())
            continue;
        Check(CheckGraph(builder.Graph).empty());
        Check(int64_t(builder.Graph.Regions.size()) == EulerRegions(builder.Graph));
    }
    return 0;
}

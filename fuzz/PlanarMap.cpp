// Random integer contours (duplicates, overlaps, shared vertices, the extreme coordinates, fans of
// segments through one point) under every fill rule, opaque or transparent, through a whole map
// computation. The exact arrangement, cut at its narrow places, must stay plane; the result must
// have grid vertices only, no two segments meeting between vertices, consistent rings tiling the
// frame, and, without small-region removal, the plain fill at every sample point at least 2 units
// away from the input outlines.
#include "graphics/planarmap/GMElementAttribute.h"
#include "graphics/planarmap/GMFill.h"
#include "graphics/planarmap/GMGraph.h"
#include "graphics/planarmap/GMInputObjects.h"
#include "graphics/planarmap/GMInputPath.h"
#include "graphics/planarmap/GMMap.h"
#include "tests/graphics/planarmap/GMGraphTestSupport.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

using namespace GeoMapper;

namespace {

// Bounds one run: the checker compares every pair of result segments.
constexpr size_t kMaxSegments = 160;

struct Reader {
    const uint8_t* data;
    size_t size;
    size_t at = 0;
    uint8_t Byte() { return at < size ? data[at++] : 0; }
};

void Check(bool ok) {
    if (!ok)
        std::abort();
}

struct TExactCheck : TMapInspector {
    void Inspect(const TInspectionView* view) override {
        Check(GeoMapperTest::CheckExactArrangement(*view->Graph).empty());
    }
};

int32_t Coordinate(Reader& r) {
    const uint8_t b = r.Byte();
    if (b == 0xFF)
        return 536870910;
    if (b == 0xFE)
        return -536870910;
    return int32_t(b % 33) - 16;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const int32_t kRules[] = {10, 11, 12, 13, 100, 101, 102, 103};
    Reader r{data, size};
    Input::TStack stack;
    std::vector<std::unique_ptr<TSimpleElementAttribute>> attributes;
    std::vector<const Input::TObject*> elements;
    std::vector<GeoMapperTest::TShape> shapes;
    size_t segments = 0;

    const uint8_t head = r.Byte();
    const int count = 1 + head % 4;
    for (int i = 0; i < count && r.at < r.size && segments < kMaxSegments; ++i) {
        const uint8_t flags = r.Byte();
        GeoMapperTest::TShape shape;
        shape.Rule = kRules[(flags >> 1) % 8];
        shape.Opaque = (flags & 1) != 0;
        if (flags & 0x10) {
            // A fan of thin triangles around one point: many segments through it.
            const ADT::TIntPoint centre{Coordinate(r), Coordinate(r)};
            const int blades = 1 + r.Byte() % 24;
            for (int b = 0; b < blades && segments < kMaxSegments; ++b) {
                const ADT::TIntPoint tip{Coordinate(r), Coordinate(r)};
                shape.Contours.push_back(
                    {centre, tip, {tip.x + (b % 2 ? 1 : -1), tip.y + (b % 3 ? 1 : 0)}});
                segments += 3;
            }
        } else {
            const int contours = 1 + r.Byte() % 3;
            for (int c = 0; c < contours && segments < kMaxSegments; ++c) {
                GeoMapperTest::TContour pts(2 + r.Byte() % 8);
                for (ADT::TIntPoint& p : pts) {
                    // Repeat an earlier point now and then: shared and duplicate vertices.
                    const uint8_t pick = r.Byte();
                    if (pick < 32 && &p != &pts[0])
                        p = (&p)[-1];
                    else if (pick < 64 && !shapes.empty() && !shapes[0].Contours.empty())
                        p = shapes[0].Contours[0][pick % shapes[0].Contours[0].size()];
                    else
                        p = {Coordinate(r), Coordinate(r)};
                }
                segments += pts.size();
                shape.Contours.push_back(std::move(pts));
            }
        }
        if (shape.Contours.empty())
            break;
        Input::TPath* path = stack.NewPath();
        path->FillRule = shape.Rule;
        for (const GeoMapperTest::TContour& c : shape.Contours) {
            path->MoveTo(c[0]);
            for (size_t k = 1; k < c.size(); ++k)
                path->LineTo(c[k]);
        }
        attributes.push_back(std::make_unique<TSimpleElementAttribute>(shape.Opaque));
        elements.push_back(stack.RootGroup()->AddElement(path, attributes.back().get()));
        shapes.push_back(std::move(shape));
    }

    TMapOptions options;
    options.Mode = (head >> 2) & 1;
    static const double kDistances[] = {0, 1, 3};
    options.Distance = kDistances[(head >> 3) % 3];
    TMap map;
    TExactCheck inspector;
    ComputeMap(map, stack, &options, &inspector);
    Check(map.Graph != nullptr);
    Check(GeoMapperTest::CheckGridArrangement(*map.Graph).empty());
    const std::vector<TGraphCell*> ordered = OrderedRegions(map);
    Check(ordered.size() == map.Graph->Regions.size() && ordered.front() == map.Graph->Outer);

    // Removal of small regions gives them a neighbour's fill: the plain fills no longer hold.
    for (int i = 0; i < 12 && r.at < r.size && options.Distance == 0; ++i) {
        const GeoMapperTest::TVertex q{int32_t(r.Byte() % 41) - 20, int32_t(r.Byte() % 41) - 20};
        if (!GeoMapperTest::FarFromShapes(shapes, q, 2))
            continue;
        const TGraphCell* region = GeoMapperTest::RegionHolding(*map.Graph, q);
        Check(region != nullptr);
        std::vector<size_t> visible;
        if (region->Fill)
            for (const TFill::TElement* e : region->Fill->Elements)
                visible.push_back(size_t(std::find(elements.begin(), elements.end(), e->Object) -
                                         elements.begin()));
        Check(visible == GeoMapperTest::VisibleShapes(shapes, q));
    }
    ReleaseMap(map);
    return 0;
}

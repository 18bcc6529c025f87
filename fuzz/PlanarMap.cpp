// Random integer contours (duplicates, overlaps, shared vertices, the extreme coordinates, fans of
// segments through one point) under every fill rule, opaque or transparent, through a whole map
// computation. The exact arrangement, cut at its narrow places, must stay plane; the result must
// have grid vertices only, no two segments meeting between vertices, consistent rings tiling the
// frame, and, without small-region removal, the plain fill at every sample point at least 2 units
// away from the input outlines.
#include "fuzz/PlanarFuzzInput.h"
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
using namespace PlanarFuzz;

namespace {

// Bounds one run: the checker compares every pair of result segments.
constexpr size_t kMaxSegments = 160;

struct TExactCheck : TMapInspector {
    void Inspect(const TInspectionView* view) override {
        Check(GeoMapperTest::CheckExactArrangement(*view->Graph).empty());
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TReader r{data, size};
    TScene scene;
    std::vector<const Input::TObject*> elements;
    std::vector<GeoMapperTest::TShape> shapes;
    size_t segments = 0;

    const uint8_t head = r.Byte();
    const int count = 1 + head % 4;
    for (int i = 0; i < count && !r.AtEnd() && segments < kMaxSegments; ++i) {
        const uint8_t flags = r.Byte();
        GeoMapperTest::TShape shape;
        shape.Rule = FillRule(flags >> 1);
        shape.Opaque = (flags & 1) != 0;
        if (flags & 0x10) {
            // A fan of thin triangles around one point: many segments through it.
            const ADT::TIntPoint centre = Point(r);
            const int blades = 1 + r.Byte() % 24;
            for (int b = 0; b < blades && segments < kMaxSegments; ++b) {
                const ADT::TIntPoint tip = Point(r);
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
                        p = Point(r);
                }
                segments += pts.size();
                shape.Contours.push_back(std::move(pts));
            }
        }
        if (shape.Contours.empty())
            break;
        Input::TPath* path = scene.Stack.NewPath();
        FeedPath(path, shape.Rule, shape.Contours);
        elements.push_back(scene.AddElement(path, shape.Opaque));
        shapes.push_back(std::move(shape));
    }

    const TMapOptions options = MapOptions(head);
    TMap map;
    TExactCheck inspector;
    ComputeMap(map, scene.Stack, &options, &inspector);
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

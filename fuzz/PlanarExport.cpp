// Random integer contours with segment tags through a whole map computation, then the export of
// its boundary chains to the base intersection engine and the output of every edge chain with
// and without values. The base engine keeps every exported end at its own end segment with
// partial value 0; each chain is written as one well-formed contour whose points do not depend on
// whether values are asked for, and a ring ends where it began.
#include "fuzz/PlanarFuzzInput.h"
#include "graphics/geometry/ADTContourEngine.h"
#include "graphics/planarmap/GMEdge.h"
#include "graphics/planarmap/GMEdgeChain.h"
#include "graphics/planarmap/GMElementAttribute.h"
#include "graphics/planarmap/GMGraph.h"
#include "graphics/planarmap/GMInputObjects.h"
#include "graphics/planarmap/GMInputPath.h"
#include "graphics/planarmap/GMIntersectionEngine.h"
#include "graphics/planarmap/GMMap.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

using namespace GeoMapper;
using namespace PlanarFuzz;

namespace {

// Checks the call protocol of one chain and keeps its points.
class TChainChecker : public ADT::TIntPointVectorContourEngine {
public:
    using ADT::TIntPointVectorContourEngine::LineTo;
    using ADT::TIntPointVectorContourEngine::MoveTo;
    using ADT::TIntPointVectorContourEngine::SetTangent;

    std::vector<ADT::TIntPoint> Points;
    bool Flag = false;
    bool FlagSet = false;
    bool Ended = false;
    bool Closed = false;
    size_t Tags = 0;
    bool TagPending = false;

    void SetContourFlag(bool flag) override {
        Check(!FlagSet && Points.empty());
        Flag = flag;
        FlagSet = true;
    }
    void EndContour() override { Finish(false); }
    void CloseContour() override { Finish(true); }
    void SetSegmentTag(int32_t, bool) override {
        Check(!TagPending && !Points.empty());
        TagPending = true;
        ++Tags;
    }
    void MoveTo(const ADT::TIntPoint& p) override {
        Check(FlagSet && Points.empty());
        Points.push_back(p);
    }
    void LineTo(const ADT::TIntPoint& p) override {
        Check(!Points.empty() && !Ended);
        Points.push_back(p);
        TagPending = false;
    }
    void SetTangent(const ADT::TIntPoint&) override { std::abort(); }

private:
    void Finish(bool closed) {
        Check(!Ended && !TagPending && Points.size() >= 2);
        Ended = true;
        Closed = closed;
    }
};

bool SamePoint(const ADT::TIntPoint& a, const ADT::TIntPoint& b) {
    return a.x == b.x && a.y == b.y;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TReader r{data, size};
    TScene scene;
    const uint8_t head = r.Byte();
    const int count = 1 + head % 4;
    for (int i = 0; i < count && !r.AtEnd(); ++i) {
        const uint8_t flags = r.Byte();
        Input::TPath* path = scene.Stack.NewPath();
        path->FillRule = FillRule(flags >> 1);
        const int contours = 1 + r.Byte() % 2;
        for (int c = 0; c < contours; ++c) {
            const TContour pts = ReadContour(r, 6);
            path->MoveTo(pts[0]);
            for (size_t k = 0; k < pts.size(); ++k) {
                // Tag byte: 0 leaves the side untagged; otherwise the value, its top bit the flag.
                const uint8_t tag = r.Byte();
                if (tag != 0)
                    path->SetSegmentTag(int32_t(tag & 0x7F) + 1, (tag & 0x80) != 0);
                path->LineTo(pts[(k + 1) % pts.size()]);
            }
        }
        scene.AddElement(path, (flags & 1) != 0);
    }
    const TMapOptions options = MapOptions(head);
    TMap map;
    ComputeMap(map, scene.Stack, &options);
    if (!map.Graph)
        return 0;

    // Chains are written before the export too: the marks it leaves change only the values.
    for (int pass = 0; pass < 2; ++pass) {
        for (TEdge* e = map.Graph->Edges->FirstEdge; e; e = e->NextInList) {
            TGraphEdgeChain chain = TGraphEdgeChain::Find(e);
            if (chain.IsEmpty())
                continue;
            TChainChecker plain, valued, backward;
            chain.Emit(plain, true, true, true, false);
            chain.Emit(valued, true, true, true, true);
            chain.Emit(backward, false, true, true, true);
            for (const TChainChecker* c : {&plain, &valued, &backward}) {
                Check(c->Ended && c->Closed == (chain.Closed != 0) && c->Flag == !c->Closed);
                Check(c->Points.size() == plain.Points.size());
                if (c->Closed)
                    Check(SamePoint(c->Points.front(), c->Points.back()));
            }
            Check(plain.Tags == 0 && valued.Tags + 1 == valued.Points.size());
            for (size_t k = 0; k < plain.Points.size(); ++k) {
                Check(SamePoint(plain.Points[k], valued.Points[k]));
                Check(SamePoint(plain.Points[k], backward.Points[plain.Points.size() - 1 - k]));
            }
        }
        if (pass == 1)
            break;
        TIntersectionEngine engine(0, 0);
        map.ExportChains(engine);
        for (TEdge* e = map.Graph->Edges->FirstEdge; e; e = e->NextInList) {
            const int16_t s = e->StartValueIndex;
            const int16_t t = e->EndValueIndex;
            if (s == TEdge::kNoEndValue && t == TEdge::kNoStartValue)
                continue; // absorbed into a link
            const int32_t first = e->FirstIndex();
            const int32_t last = e->LastIndex() - 1;
            // A one-segment edge answered at both ends keeps the later answer only.
            const bool oneSegment = first == last;
            Check(s == TEdge::kNoStartValue || s == first ||
                  (oneSegment && s == TEdge::kNoEndValue));
            Check(t == TEdge::kNoEndValue || t == last ||
                  (oneSegment && t == TEdge::kNoStartValue));
            Check(e->StartValue == 0 && e->EndValue == 0);
        }
    }
    ReleaseMap(map);
    return 0;
}

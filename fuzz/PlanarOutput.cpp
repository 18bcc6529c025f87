// Random integer contours with segment tags, under every fill rule, opaque or transparent, through
// the whole map computation, the envelope output of the covered regions and the chain export. Every
// contour written must be closed (a move, tagged lines, a close, the last line back at the move),
// and the envelopes must enclose exactly the area of the regions they select.
#include "fuzz/PlanarFuzzInput.h"
#include "graphics/geometry/ADTContourEngine.h"
#include "graphics/planarmap/GMBoundaryOutput.h"
#include "graphics/planarmap/GMEdge.h"
#include "graphics/planarmap/GMElementAttribute.h"
#include "graphics/planarmap/GMGraph.h"
#include "graphics/planarmap/GMInputObjects.h"
#include "graphics/planarmap/GMInputPath.h"
#include "graphics/planarmap/GMIntersectionEngine.h"
#include "graphics/planarmap/GMMap.h"
#include "graphics/planarmap/GMRegionReading.h"
#include "graphics/planarmap/GMRegionSelector.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

using namespace GeoMapper;
using namespace PlanarFuzz;

namespace {

// Checks the call grammar as it comes: per contour a move, then tag and line pairs, then a close.
class TCheckingEngine : public ADT::TIntPointVectorContourEngine {
public:
    using ADT::TIntPointVectorContourEngine::LineTo;
    using ADT::TIntPointVectorContourEngine::MoveTo;

    explicit TCheckingEngine(bool withValues, bool cellOutput = false)
        : WithValues_(withValues), CellOutput_(cellOutput) {}

    // Cell boundaries announce a closed contour before their move; envelopes do not.
    void SetContourFlag(bool flag) override { Check(CellOutput_ && !Open_ && !flag); }
    void EndContour() override { std::abort(); }
    void CloseContour() override {
        Check(Open_ && !TagPending_ && Lines_ >= 3);
        Check(Last_.x == Start_.x && Last_.y == Start_.y);
        TwiceArea += Area_;
        Open_ = false;
        ++Contours;
    }
    void SetSegmentTag(int32_t, bool) override {
        Check(Open_ && WithValues_ && !TagPending_);
        TagPending_ = true;
    }
    void MoveTo(const ADT::TIntPoint& p) override {
        Check(!Open_);
        Open_ = true;
        Start_ = Last_ = p;
        Lines_ = 0;
        Area_ = 0;
    }
    void LineTo(const ADT::TIntPoint& p) override {
        Check(Open_ && TagPending_ == WithValues_);
        TagPending_ = false;
        Area_ += __int128(Last_.x) * p.y - __int128(p.x) * Last_.y;
        Last_ = p;
        ++Lines_;
    }
    void Finish() const { Check(!Open_); }

    __int128 TwiceArea = 0;
    int64_t Contours = 0;

private:
    bool WithValues_;
    bool CellOutput_;
    bool Open_ = false;
    bool TagPending_ = false;
    int64_t Lines_ = 0;
    __int128 Area_ = 0;
    ADT::TIntPoint Start_, Last_;
};

__int128 TwiceRingArea(const TGraphCell* cell, size_t bound) {
    __int128 a = 0;
    TBoundaryPointWalker walker(cell, true, true);
    TPointRef p;
    bool first = true;
    TGridPoint last{0, 0};
    size_t steps = 0;
    while (walker.Next(p)) {
        Check(++steps < bound);
        const TGridPoint g = GridOf(p);
        if (!first)
            a += __int128(last.x) * g.y - __int128(g.x) * last.y;
        first = false;
        last = g;
    }
    return a;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TReader r{data, size};
    TScene scene;
    const uint8_t head = r.Byte();
    const int count = 1 + head % 5;
    for (int i = 0; i < count && !r.AtEnd(); ++i) {
        const uint8_t flags = r.Byte();
        Input::TPath* path = scene.Stack.NewPath();
        path->FillRule = FillRule(flags >> 1);
        const int contours = 1 + r.Byte() % 3;
        for (int c = 0; c < contours; ++c) {
            // The count byte, the start, then per side a tag byte before the next point.
            const int points = 2 + r.Byte() % 7;
            const ADT::TIntPoint first = Point(r, 20);
            path->MoveTo(first);
            for (int k = 1; k <= points; ++k) {
                const uint8_t tag = r.Byte();
                if (tag & 1)
                    path->SetSegmentTag(int32_t(tag >> 2) - 8, (tag & 2) != 0);
                path->LineTo(k == points ? first : Point(r, 20));
            }
        }
        scene.AddElement(path, (flags & 1) != 0);
    }
    TMap map;
    ComputeMap(map, scene.Stack, nullptr);
    Check(map.Graph != nullptr);
    const TGraph& graph = *map.Graph;

    size_t bound = 16;
    for (TEdge* e = graph.Edges->FirstEdge; e; e = e->NextInList)
        bound += 2 + size_t(e->LastIndex() - e->FirstIndex());

    TNonEmptyFillSelector selector;
    const TSelectionView view{&map, &selector};
    __int128 selected = 0;
    for (const TGraphCell* region : graph.Regions) {
        TGraphCell* const slot = const_cast<TGraphCell*>(region);
        if (region->IsOuter() || FillSize(&slot) == 0)
            continue;
        selected += TwiceRingArea(region, bound);
        for (const TGraphCell* h = region->FirstHole; h; h = h->NextHole)
            selected += TwiceRingArea(h, bound);
    }
    for (bool withValues : {false, true}) {
        TCheckingEngine engine(withValues);
        OutputEnvelopes(view, engine, withValues);
        engine.Finish();
        // With the outside selected the envelopes bound the unselected part instead.
        if (!IsOutsideSelected(view))
            Check(engine.TwiceArea == selected);
    }
    // Each region's own contours are closed too, and the outer region writes only its holes.
    TCheckingEngine cells(true, true);
    for (TGraphCell* region : graph.Regions) {
        TGraphCell* const slot = region;
        OutputRegionContours(&slot, cells);
    }
    cells.Finish();
    // The regions tile what the outer region's holes enclose: with the holes counted negative,
    // all contours together enclose nothing.
    Check(cells.TwiceArea == 0);
    // The chain export with the base engine keeps every chain as it is: it only marks the
    // chains' end values, so the envelopes keep their closed shapes and their area.
    TIntersectionEngine keep(0, 0);
    map.ExportChains(keep);
    TCheckingEngine after(true);
    OutputEnvelopes(view, after, true);
    after.Finish();
    if (!IsOutsideSelected(view))
        Check(after.TwiceArea == selected);
    ReleaseMap(map);
    return 0;
}

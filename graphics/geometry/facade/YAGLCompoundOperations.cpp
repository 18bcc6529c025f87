#include "graphics/geometry/facade/YAGLCompoundOperations.h"

#include "core/geometry/GMatrix.h"
#include "graphics/geometry/ADTDoublePointMeasureEngine.h"
#include "graphics/geometry/OffsetEngine.h"
#include "graphics/geometry/OffsetSimpleStroke.h"
#include "graphics/geometry/YAGLCompoundEngine.h"
#include "graphics/geometry/YAGLSubpathOperations.h"
#include "graphics/geometry/facade/CurveApproxCurveStore.h"
#include "graphics/geometry/facade/CurveApproxInputEngine.h"
#include "graphics/geometry/facade/CurveApproxIntersectionEngine.h"
#include "graphics/geometry/facade/CurveApproxOutputEngine.h"
#include "graphics/planarmap/GMBoundaryOutput.h"
#include "graphics/planarmap/GMBoundaryWalk.h"
#include "graphics/planarmap/GMElementAttribute.h"
#include "graphics/planarmap/GMInputObjects.h"
#include "graphics/planarmap/GMInputPath.h"
#include "graphics/planarmap/GMInputPathBuilder.h"
#include "graphics/planarmap/GMMap.h"
#include "graphics/planarmap/GMMapOptions.h"
#include "graphics/planarmap/GMRegionReading.h"
#include "graphics/planarmap/GMRegionSelector.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <queue>
#include <stdexcept>
#include <vector>

namespace YAGL {

namespace {

using CurveApprox::TCurveStore;

// One run over the overlap map: the store, the input stack with its paths and input engines,
// and the computed map, all released together on every way out.
class OperationMap {
public:
    explicit OperationMap(std::shared_ptr<TCurveStore> store) : Store(std::move(store)) {}
    ~OperationMap() { GeoMapper::ReleaseMap(Map); }
    OperationMap(const OperationMap&) = delete;
    OperationMap& operator=(const OperationMap&) = delete;

    // A new path with an input engine on it (clipped when a rectangle is given).
    CurveApprox::TInputEngine& NewInput(const CurveApprox::TClipRectangle* clip = nullptr) {
        Path = Stack.NewPath();
        Inputs.emplace_back(new CurveApprox::TInputEngine(*Path, Store, clip));
        return *Inputs.back();
    }
    // The compound fed into a new path through its input engine (and through a measuring engine
    // in front of it when bounds are asked for: false there when nothing was measured); the path
    // gets the compound's fill code and is finished.
    GeoMapper::Input::TPath* AddCompound(const Compound& compound,
                                         const CurveApprox::TClipRectangle* clip = nullptr,
                                         ADT::TDoubleBox* bounds = nullptr,
                                         bool* measured = nullptr) {
        CurveApprox::TInputEngine& input = NewInput(clip);
        GeoMapper::Input::TPath* path = Path;
        if (bounds && measured) {
            ADT::TDoublePointMeasureEngine front(&input);
            Feed(compound, front, true, GMatrix());
            *measured = front.GetBounds(bounds);
        } else {
            Feed(compound, input, true, GMatrix());
        }
        path->FillRule = compound.fillRule == Compound::kEvenOdd ? 10 : 11;
        path->Finish();
        return path;
    }
    // Computes the map with snapping on (when the store tags) and resolves its vertices.
    void Compute() {
        GeoMapper::TMapOptions options;
        if (Store->Tagging()) {
            options.Mode = 1;
            options.Distance = Store->Tolerance() + 1;
        }
        GeoMapper::ComputeMap(Map, Stack, &options);
        CurveApprox::TIntersectionEngine intersections(Store);
        Map.ExportChains(intersections);
    }
    // The regions in a stable order, the outer one included.
    std::vector<GeoMapper::TGraphCell*> Regions() const {
        return Map.Graph ? GeoMapper::OrderedRegions(Map) : std::vector<GeoMapper::TGraphCell*>();
    }
    void EmitRegion(GeoMapper::TGraphCell* region, CompoundEngine& target) {
        CurveApprox::TOutputEngine output(target, Store);
        GeoMapper::TGraphCell* const slot = region;
        GeoMapper::OutputRegionContours(&slot, output);
    }
    void EmitSelection(ADT::TContourEngine& target) {
        if (!Map.Graph)
            return;
        CurveApprox::TOutputEngine output(target, Store);
        GeoMapper::TNonEmptyFillSelector selector;
        GeoMapper::OutputEnvelopes(GeoMapper::TSelectionView{&Map, &selector}, output, true);
    }

    std::shared_ptr<TCurveStore> Store;
    GeoMapper::Input::TStack Stack;
    GeoMapper::TMap Map;
    GeoMapper::Input::TPath* Path = nullptr;
    std::vector<std::unique_ptr<CurveApprox::TInputEngine>> Inputs;
};

// A stroke outline cleaned through the map is refused beyond this many pieces: a dash pattern
// far finer than its path is long would keep the map busy without end.
constexpr int64_t kMaxCleanedStrokePieces = int64_t(1) << 15;

// Passes everything on and counts the pieces, refusing with a length error past the bound.
class StrokePieceCounter : public ADT::TDoublePointMeasureEngine {
public:
    using ADT::TDoublePointMeasureEngine::CurveTo;
    using ADT::TDoublePointMeasureEngine::LineTo;
    explicit StrokePieceCounter(ADT::TVectorContourEngine* target)
        : ADT::TDoublePointMeasureEngine(target) {}
    void LineTo(const ADT::TDoublePoint& point) override {
        Count();
        ADT::TDoublePointMeasureEngine::LineTo(point);
    }
    void CurveTo(const ADT::TDoublePoint& c1, const ADT::TDoublePoint& c2,
                 const ADT::TDoublePoint& end) override {
        Count();
        ADT::TDoublePointMeasureEngine::CurveTo(c1, c2, end);
    }

private:
    void Count() {
        if (++Pieces_ > kMaxCleanedStrokePieces)
            throw std::length_error("a stroke outline has too many pieces to clean up");
    }
    int64_t Pieces_ = 0;
};

// A stroke of at least this many points is counted before it goes to the map: the offset
// engine draws some pieces for every segment, so such a stroke may well pass the bound.
constexpr size_t kCountFirstPoints = size_t(1) << 12;

// The curve store of the operations' map (scale 1, tolerance 2); tagging off for a store that only
// gives the grid points the map's input would make.
std::shared_ptr<TCurveStore> NewOperationStore(bool tagging = true) {
    return std::make_shared<TCurveStore>(1, 2, false, tagging);
}

int32_t OperationVisibleCount(GeoMapper::TGraphCell* region) {
    GeoMapper::TGraphCell* const slot = region;
    return GeoMapper::FillSize(&slot);
}

const GeoMapper::TElementAttribute* OperationTopAttribute(GeoMapper::TGraphCell* region) {
    GeoMapper::TGraphCell* const slot = region;
    GeoMapper::TFillIterator it(&slot, true);
    return it.NextAttribute();
}

CompoundPtr OperationEmptyCompound(int32_t fillRule = Compound::kEvenOdd) {
    auto compound = std::make_shared<Compound>();
    compound->fillRule = fillRule;
    return compound;
}

// The offset engine's join for a join code of the operations.
int32_t OperationJoin(int32_t join) {
    switch (join) {
    case 1:
        return 2;
    case 2:
        return 1;
    case 3:
        return 3;
    default:
        return 0;
    }
}

// How far apart the parts of an outline must keep for the map to take it as it is: some snapping
// distances of the operations' map (tolerance 2 on a grid of one unit).
constexpr double kDirectOutlineClearance = 8 * (2 + 1);
// Off: an intersection goes through the map also where two operands lie apart (the general path
// the shortcut is checked against).
bool sApartIntersectionShortcut = true;

// The box of a compound's points, control points included, which holds every curve; false for a
// compound without points or with a coordinate the feed would clamp or take as 0.
bool OperandBox(const Compound& compound, ADT::TDoubleBox& box) {
    bool measured = false;
    for (const SubpathPtr& subpath : compound.subpaths) {
        if (!subpath)
            continue;
        for (const Point& p : subpath->points) {
            if (!(std::fabs(p.x) <= kFeedLimit && std::fabs(p.y) <= kFeedLimit))
                return false;
            if (!measured) {
                box = ADT::TDoubleBox{p.x, p.x, p.y, p.y};
                measured = true;
                continue;
            }
            box.XMin = std::min(box.XMin, p.x);
            box.XMax = std::max(box.XMax, p.x);
            box.YMin = std::min(box.YMin, p.y);
            box.YMax = std::max(box.YMax, p.y);
        }
    }
    return measured;
}

// Whether two of the operands lie so far apart that the map gives their intersection no region:
// the greatest left side and the least right side of their boxes (or the same along y) keep the
// clearance within which the map's snapping could join parts. The two boxes giving them are
// then two operands that far apart, as a box's own sides do not cross.
bool OperandsApart(const CompoundList& compounds) {
    if (compounds.size() < 2)
        return false;
    double left = -HUGE_VAL, right = HUGE_VAL, bottom = -HUGE_VAL, top = HUGE_VAL;
    for (const CompoundPtr& operand : compounds) {
        ADT::TDoubleBox box;
        if (!operand || !OperandBox(*operand, box))
            return false;
        left = std::max(left, box.XMin);
        right = std::min(right, box.XMax);
        bottom = std::max(bottom, box.YMin);
        top = std::min(top, box.YMax);
    }
    return left - right >= kDirectOutlineClearance || bottom - top >= kDirectOutlineClearance;
}

} // namespace

void SetApartIntersectionShortcut(bool on) {
    sApartIntersectionShortcut = on;
}

CompoundPtr NormalizeCompound(const CompoundPtr& compound) {
    if (!compound)
        return OperationEmptyCompound();
    OperationMap run(NewOperationStore());
    GeoMapper::TNumericalAttribute attribute;
    run.Stack.RootGroup()->AddElement(run.AddCompound(*compound), &attribute);
    run.Compute();
    CompoundEngine engine;
    run.EmitSelection(engine);
    return engine.TakeCompound();
}

CompoundPtr CombineCompounds(const CompoundList& compounds) {
    CompoundAccumulator accumulator;
    for (const CompoundPtr& operand : compounds) {
        if (!operand)
            continue;
        const CompoundPtr part =
            operand->fillRule == Compound::kEvenOdd ? operand : NormalizeCompound(operand);
        for (const SubpathPtr& subpath : part->subpaths)
            accumulator.AddSubpath(subpath);
    }
    accumulator.SetFillRule(Compound::kEvenOdd);
    return accumulator.TakeCompound();
}

CompoundPtr SubtractCompounds(const CompoundPtr& minuend, const CompoundList& subtrahends) {
    if (subtrahends.empty())
        return minuend;
    if (!minuend)
        return OperationEmptyCompound();
    OperationMap run(NewOperationStore());
    GeoMapper::TOpaqueElementAttribute kept, removed;
    ADT::TDoubleBox box;
    bool clipped = false;
    run.Stack.RootGroup()->AddElement(run.AddCompound(*minuend, nullptr, &box, &clipped), &kept);
    // Nothing of a subtrahend beyond the minuend's control polygon can matter.
    CurveApprox::TClipRectangle clip;
    if (clipped)
        clip = CurveApprox::TClipRectangle{box.XMin, box.XMax, box.YMin, box.YMax};
    for (const CompoundPtr& subtrahend : subtrahends)
        if (subtrahend)
            run.Stack.RootGroup()->AddElement(
                run.AddCompound(*subtrahend, clipped ? &clip : nullptr), &removed);
    run.Compute();
    CompoundEngine engine;
    for (GeoMapper::TGraphCell* region : run.Regions())
        if (OperationVisibleCount(region) == 1 && OperationTopAttribute(region) == &kept)
            run.EmitRegion(region, engine);
    return engine.TakeCompound();
}

CompoundPtr SubtractCompounds(const CompoundList& compounds, bool lastIsMinuend) {
    if (compounds.empty())
        return OperationEmptyCompound();
    if (lastIsMinuend)
        return SubtractCompounds(compounds.back(),
                                 CompoundList(compounds.begin(), compounds.end() - 1));
    return SubtractCompounds(compounds.front(),
                             CompoundList(compounds.begin() + 1, compounds.end()));
}

CompoundPtr IntersectCompounds(const CompoundList& compounds) {
    if (compounds.empty())
        return nullptr;
    // Operands apart (glyphs side by side, say) share no region: no sweep is needed to tell.
    if (sApartIntersectionShortcut && OperandsApart(compounds))
        return OperationEmptyCompound();
    OperationMap run(NewOperationStore());
    GeoMapper::TOpaqueElementAttribute attribute;
    GeoMapper::Input::TElement* element = nullptr;
    for (const CompoundPtr& operand : compounds) {
        const CompoundPtr c = operand ? operand : OperationEmptyCompound();
        GeoMapper::Input::TPath* path = run.AddCompound(*c);
        if (!element)
            element = run.Stack.RootGroup()->AddElement(path, &attribute);
        else
            element->AddHardMask(path);
    }
    run.Compute();
    CompoundEngine engine;
    for (GeoMapper::TGraphCell* region : run.Regions())
        if (OperationVisibleCount(region) == 1)
            run.EmitRegion(region, engine);
    return engine.TakeCompound();
}

CompoundPtr UniteCompounds(const CompoundList& compounds) {
    if (compounds.empty())
        return OperationEmptyCompound();
    if (compounds.size() == 1)
        return compounds.front() ? compounds.front() : OperationEmptyCompound();
    OperationMap run(NewOperationStore());
    GeoMapper::TOpaqueElementAttribute attribute;
    for (const CompoundPtr& operand : compounds)
        if (operand)
            run.Stack.RootGroup()->AddElement(run.AddCompound(*operand), &attribute);
    run.Compute();
    CompoundEngine engine;
    for (GeoMapper::TGraphCell* region : run.Regions())
        if (OperationVisibleCount(region) == 1)
            run.EmitRegion(region, engine);
    return engine.TakeCompound();
}

CompoundList SplitIntoRegions(const CompoundList& compounds) {
    CompoundList result;
    if (compounds.empty())
        return result;
    OperationMap run(NewOperationStore());
    std::vector<std::unique_ptr<GeoMapper::TNumericalAttribute>> attributes;
    for (const CompoundPtr& operand : compounds) {
        attributes.emplace_back(new GeoMapper::TNumericalAttribute());
        attributes.back()->Opaque = 0;
        const CompoundPtr c = operand ? operand : OperationEmptyCompound();
        run.Stack.RootGroup()->AddElement(run.AddCompound(*c), attributes.back().get());
    }
    run.Compute();
    CompoundEngine engine;
    for (GeoMapper::TGraphCell* region : run.Regions()) {
        if (OperationVisibleCount(region) < 1)
            continue;
        run.EmitRegion(region, engine);
        result.push_back(engine.TakeCompound());
    }
    return result;
}

namespace {

// The offset engine as the offsets of boundary contours take it.
void SetBoundaryOffset(Offset::TEngine& offset, double m, int32_t join, double miterLimit) {
    offset.AllowCurves(1);
    offset.SetTolerance(2);
    offset.SetDistance(m);
    offset.SetSides(3);
    offset.SetLoopCleanup(1);
    offset.SetCap(0);
    offset.SetJoin(OperationJoin(join), miterLimit);
}

// The offset outline of one boundary contour through an overlap map of its own: draw puts the
// outline into the map's input; an outer contour of a filled region keeps its outside (fill
// code 13), a hole its inside (103).
template <typename DrawOutline>
CompoundPtr MapBoundaryOutline(DrawOutline&& draw, bool isOuter,
                               GeoMapper::TElementAttribute& attribute) {
    OperationMap pass(NewOperationStore());
    CurveApprox::TInputEngine& input = pass.NewInput();
    GeoMapper::Input::TPath* path = pass.Path;
    draw(input);
    path->FillRule = isOuter ? 13 : 103;
    path->Finish();
    pass.Stack.RootGroup()->AddElement(path, &attribute);
    pass.Compute();
    CompoundEngine engine;
    pass.EmitSelection(engine);
    return engine.TakeCompound();
}

// The offset of one boundary contour by m through an overlap map of its own: feed draws the
// contour into the offset engine.
template <typename FeedContour>
CompoundPtr OffsetBoundaryContour(FeedContour&& feed, bool isOuter, double m, int32_t join,
                                  double miterLimit, GeoMapper::TElementAttribute& attribute) {
    return MapBoundaryOutline(
        [&](ADT::TContourEngine& input) {
            Offset::TEngine offset(input, true);
            SetBoundaryOffset(offset, m, join, miterLimit);
            feed(offset);
        },
        isOuter, attribute);
}

// The offset engine's outline of one closed contour: its start and the pieces after it (a line
// keeps its end in C1 and C2 too), lines to where it already is passed over. Anything else (an
// open contour, a second one, a curve that goes nowhere) is refused. Every call the map's input
// engine heeds is kept, so that a refused outline is drawn into the map as the offset engine drew
// it, without running the engine again.
class BoundaryOutline : public ADT::TDoubleContourEngine {
public:
    using ADT::TDoubleContourEngine::CurveTo;
    using ADT::TDoubleContourEngine::LineTo;
    using ADT::TDoubleContourEngine::MoveTo;

    struct Piece {
        Point C1, C2, End;
        bool Curve;
    };

    void SetContourFlag(bool flag) override {
        ADT::TDoubleContourEngine::SetContourFlag(flag);
        Calls_.push_back(Call{flag ? Call::kFlagOn : Call::kFlagOff, {}, {}, {}});
    }
    void MoveTo(double x, double y) override {
        Calls_.push_back(Call{Call::kMove, {x, y}, {}, {}});
        if (Contours_++ > 0)
            Refused_ = true;
        Start_ = Current_ = Point{x, y};
        Open_ = true;
    }
    void LineTo(double x, double y) override {
        Calls_.push_back(Call{Call::kLine, {x, y}, {}, {}});
        const Point p{x, y};
        if (!Open_) {
            Refused_ = true;
        } else if (!Same(p, Current_)) {
            Pieces.push_back(Piece{p, p, p, false});
            Current_ = p;
        }
    }
    void CurveTo(double c1x, double c1y, double c2x, double c2y, double x, double y) override {
        const Point c1{c1x, c1y}, c2{c2x, c2y}, p{x, y};
        Calls_.push_back(Call{Call::kCurve, c1, c2, p});
        if (!Open_ || (Same(c1, Current_) && Same(c2, Current_) && Same(p, Current_))) {
            Refused_ = true;
            return;
        }
        Pieces.push_back(Piece{c1, c2, p, true});
        Current_ = p;
    }
    void EndContour() override {
        Calls_.push_back(Call{Call::kEnd, {}, {}, {}});
        Refused_ = true;
        Open_ = false;
    }
    void CloseContour() override {
        Calls_.push_back(Call{Call::kClose, {}, {}, {}});
        if (!Open_) {
            Refused_ = true;
            return;
        }
        // The input engine closes with a line back to the start.
        if (!Same(Current_, Start_))
            Pieces.push_back(Piece{Start_, Start_, Start_, false});
        Open_ = false;
        Closed_ = true;
    }

    // Whether one closed contour was drawn.
    bool Taken() const { return !Refused_ && Closed_ && !Pieces.empty(); }
    const Point& Start() const { return Start_; }
    // Every kept call again, in order.
    void Replay(ADT::TContourEngine& to) const {
        for (const Call& c : Calls_) {
            switch (c.Kind) {
            case Call::kFlagOn:
            case Call::kFlagOff:
                to.SetContourFlag(c.Kind == Call::kFlagOn);
                break;
            case Call::kMove:
                to.MoveTo(ADT::TDoublePoint{c.A.x, c.A.y});
                break;
            case Call::kLine:
                to.LineTo(ADT::TDoublePoint{c.A.x, c.A.y});
                break;
            case Call::kCurve:
                to.CurveTo(ADT::TDoublePoint{c.A.x, c.A.y}, ADT::TDoublePoint{c.B.x, c.B.y},
                           ADT::TDoublePoint{c.C.x, c.C.y});
                break;
            case Call::kEnd:
                to.EndContour();
                break;
            case Call::kClose:
                to.CloseContour();
                break;
            }
        }
    }

    std::vector<Piece> Pieces;

private:
    struct Call {
        enum TKind { kFlagOn, kFlagOff, kMove, kLine, kCurve, kEnd, kClose } Kind;
        Point A, B, C;
    };

    static bool Same(const Point& a, const Point& b) { return a.x == b.x && a.y == b.y; }

    std::vector<Call> Calls_;

    Point Start_, Current_;
    int32_t Contours_ = 0;
    bool Open_ = false;
    bool Closed_ = false;
    bool Refused_ = false;
};

// Records the grid points the map's input makes of an outline's pieces.
class GridPoints : public ADT::TIntPointVectorContourEngine {
public:
    using ADT::TIntPointVectorContourEngine::LineTo;
    using ADT::TIntPointVectorContourEngine::MoveTo;

    void MoveTo(const ADT::TIntPoint& point) override { Points.push_back(point); }
    void LineTo(const ADT::TIntPoint& point) override { Points.push_back(point); }

    std::vector<ADT::TIntPoint> Points;
};

// The most control points an outline may have to be written directly: the convexity and clearance
// test compares every point with every edge, so a larger outline goes through the map, whose cost
// grows as n log n.
constexpr size_t kMaxDirectOutlinePoints = 1024;

// Whether a cubic from start bends at either end on a radius below the clearance (or has an arm
// of no length there, whose bend its control points do not show): its control polygon may keep
// clear while the curve turns at a tip narrower than the map's snapping, which the map's
// flattening then rewrites.
bool BendsTighterThanTheClearance(const Point& start, const BoundaryOutline::Piece& piece) {
    // The radius of curvature at an end is 1.5 |a|^3 / |a x b|, a the arm at that end and b the
    // middle leg of the control polygon.
    const double bx = piece.C2.x - piece.C1.x;
    const double by = piece.C2.y - piece.C1.y;
    for (const auto& arm : {Point{piece.C1.x - start.x, piece.C1.y - start.y},
                            Point{piece.End.x - piece.C2.x, piece.End.y - piece.C2.y}}) {
        const double length = std::hypot(arm.x, arm.y);
        const double cross = std::fabs(arm.x * by - arm.y * bx);
        if (!(length > 0) || !(1.5 * length * length * length >= kDirectOutlineClearance * cross))
            return true;
    }
    return false;
}

// Whether a taken outline's control polygon lies within the feed's range, is convex and keeps
// clear of the map's snapping, no curve of it bending tighter than the clearance: the map then
// hands the outline back as it is. counterClockwise tells its turn (y up).
bool ClearControlPolygon(const BoundaryOutline& outline, bool& counterClockwise) {
    if (!outline.Taken())
        return false;
    const std::vector<BoundaryOutline::Piece>& pieces = outline.Pieces;
    std::vector<Point> polygon{outline.Start()};
    const auto add = [&polygon](const Point& p) {
        if (!(p.x == polygon.back().x && p.y == polygon.back().y))
            polygon.push_back(p);
    };
    for (size_t k = 0; k < pieces.size(); ++k) {
        const BoundaryOutline::Piece& piece = pieces[k];
        for (const Point* p : {&piece.C1, &piece.C2, &piece.End})
            if (!(std::fabs(p->x) <= kFeedLimit && std::fabs(p->y) <= kFeedLimit))
                return false;
        if (piece.Curve) {
            if (BendsTighterThanTheClearance(k == 0 ? outline.Start() : pieces[k - 1].End, piece))
                return false;
            add(piece.C1);
            add(piece.C2);
        }
        add(piece.End);
    }
    while (polygon.size() > 1 && polygon.back().x == polygon.front().x &&
           polygon.back().y == polygon.front().y)
        polygon.pop_back();
    if (polygon.size() > kMaxDirectOutlinePoints ||
        !Offset::ConvexAndClear(polygon, kDirectOutlineClearance))
        return false;
    double area = 0;
    for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++)
        area += (polygon[j].x - polygon[i].x) * (polygon[j].y + polygon[i].y);
    counterClockwise = area > 0;
    return true;
}

// The offset of one boundary contour (as OffsetBoundaryContour makes it) without the overlap map,
// when the offset engine's outline of it is one convex contour of lines and cubics whose control
// polygon keeps clear of the map's snapping: the map would give back that outline itself, with
// the region it keeps on its left, from the end of the piece it walks first, as
// OffsetBoundaryContour returns it. An empty pointer for any other outline.
CompoundPtr DirectBoundaryContour(const BoundaryOutline& outline, bool isOuter) {
    bool counterClockwise = false;
    if (!ClearControlPolygon(outline, counterClockwise))
        return nullptr;
    // The map keeps what lies beyond a filled region's outer contour (fill code 13) and inside a
    // hole's (103): the engine turns the offset of the one clockwise and the other
    // counter-clockwise; turned the other way, the map keeps all or nothing.
    if (counterClockwise == isOuter)
        return nullptr;
    const std::vector<BoundaryOutline::Piece>& pieces = outline.Pieces;
    const size_t n = pieces.size();
    const auto startOf = [&](size_t k) -> const Point& {
        return k == 0 ? outline.Start() : pieces[k - 1].End;
    };
    // The map walks the outline against the engine's turn, with the region it keeps on its left,
    // from the lowest grid point its input makes of the outline (the least y, then x; of equal
    // points the first, the start before every piece's, the last point of all left out, as it
    // is the start again); the output engine writes the contour from the end of the first piece
    // walked round to it. The store's grid is of scale 1, not flipped: a piece's grid points lie
    // within its control points' box but for rounding, so a piece whose box lies above a point
    // found cannot hold the lowest one and is not flattened.
    GridPoints grid;
    CurveApprox::TInputEngine input(grid, NewOperationStore(false));
    // Piece k's grid points after grid.Points[0], its start.
    const auto flatten = [&](size_t k) {
        grid.Points.clear();
        input.MoveTo(startOf(k));
        if (pieces[k].Curve)
            input.CurveTo(pieces[k].C1, pieces[k].C2, pieces[k].End);
        else
            input.LineTo(pieces[k].End);
    };
    // Below the least y of the piece's control points (a line keeps its end in C1 and C2) by
    // more than the half unit of rounding and the drift of the flattening's forward differences,
    // far less than a millionth of the coordinates.
    const auto lowBound = [&](size_t k) {
        const BoundaryOutline::Piece& piece = pieces[k];
        double low = startOf(k).y, reach = 0;
        for (const Point* q : {&startOf(k), &piece.C1, &piece.C2, &piece.End}) {
            low = std::min(low, q->y);
            reach = std::max({reach, std::fabs(q->x), std::fabs(q->y)});
        }
        return low - (2 + 1e-6 * reach);
    };
    // Every piece's end is one of the points (the last one the start again).
    const ADT::TIntPoint start = input.GridPoint(outline.Start());
    double threshold = start.y;
    for (const BoundaryOutline::Piece& piece : pieces)
        threshold = std::min(threshold, double(input.GridPoint(piece.End).y));
    ADT::TIntPoint lowest = start;
    // The piece whose grid edge ends at the lowest point (the closing line for the start).
    size_t first = n - 1;
    for (size_t k = 0; k < n; ++k) {
        if (lowBound(k) > threshold)
            continue;
        flatten(k);
        const size_t end = grid.Points.size() - (k + 1 == n ? 1 : 0);
        for (size_t j = 1; j < end; ++j) {
            const ADT::TIntPoint& p = grid.Points[j];
            if (p.y < lowest.y || (p.y == lowest.y && p.x < lowest.x)) {
                lowest = p;
                first = k;
            }
        }
    }
    CompoundEngine engine;
    engine.MoveTo(startOf(first).x, startOf(first).y);
    for (size_t i = 1; i <= n; ++i) {
        const size_t k = (first + n - i) % n;
        const BoundaryOutline::Piece& piece = pieces[k];
        const Point& end = startOf(k);
        if (piece.Curve)
            engine.CurveTo(piece.C2, piece.C1, end);
        else
            engine.LineTo(end);
    }
    engine.CloseContour();
    return engine.TakeCompound();
}

// OffsetBoundaryContour, written directly where DirectBoundaryContour takes the offset engine's
// outline (direct tells), the outline drawn into the map as the engine drew it otherwise.
template <typename FeedContour>
CompoundPtr OffsetContourOnce(FeedContour& feed, bool isOuter, double m, int32_t join,
                              double miterLimit, GeoMapper::TElementAttribute& attribute,
                              bool& direct) {
    BoundaryOutline outline;
    {
        Offset::TEngine offset(outline, true);
        SetBoundaryOffset(offset, m, join, miterLimit);
        feed(offset);
    }
    CompoundPtr result = DirectBoundaryContour(outline, isOuter);
    direct = result != nullptr;
    if (!direct)
        result = MapBoundaryOutline(
            [&outline](ADT::TContourEngine& input) { outline.Replay(input); }, isOuter, attribute);
    return result;
}

// The corners of a compound of one straight-edged subpath without repeated points (the closing
// point dropped), when every coordinate is a number the feed keeps as it is; empty otherwise.
std::vector<Point> SingleStraightRing(const Compound& compound) {
    std::vector<Point> ring;
    if (compound.subpaths.size() != 1 || !compound.subpaths.front())
        return ring;
    const Subpath& subpath = *compound.subpaths.front();
    if (!subpath.curveRuns.empty())
        return ring;
    for (const Point& p : subpath.points) {
        if (!(std::fabs(p.x) <= kFeedLimit && std::fabs(p.y) <= kFeedLimit))
            return std::vector<Point>();
        if (ring.empty() || ring.back().x != p.x || ring.back().y != p.y)
            ring.push_back(p);
    }
    while (ring.size() > 1 && ring.back().x == ring.front().x && ring.back().y == ring.front().y)
        ring.pop_back();
    if (ring.size() < 3)
        ring.clear();
    return ring;
}

} // namespace

CompoundPtr WriteBoundaryOutline(const CompoundPtr& outline, bool isOuter, bool direct) {
    if (!outline || outline->subpaths.empty() || !outline->subpaths.front() ||
        outline->subpaths.front()->points.empty())
        return nullptr;
    const Subpath& subpath = *outline->subpaths.front();
    BoundaryOutline drawn;
    drawn.SetContourFlag(false);
    drawn.MoveTo(subpath.points[0].x, subpath.points[0].y);
    for (SegmentIterator it = SegmentIterator::Begin(subpath); it != SegmentIterator::End(subpath);
         ++it) {
        if (it.Index() == 0)
            continue;
        const SubpathSegment segment = it.Segment();
        if (it.IsCurve())
            drawn.CurveTo(segment.c1.x, segment.c1.y, segment.c2.x, segment.c2.y, segment.p1.x,
                          segment.p1.y);
        else
            drawn.LineTo(segment.p1.x, segment.p1.y);
    }
    drawn.CloseContour();
    if (direct)
        if (CompoundPtr written = DirectBoundaryContour(drawn, isOuter))
            return written;
    GeoMapper::TOpaqueElementAttribute attribute;
    return MapBoundaryOutline([&drawn](ADT::TContourEngine& input) { drawn.Replay(input); },
                              isOuter, attribute);
}

namespace {

// Off: every offset normalises its compound through the map, also a compound of rings the map
// would hand back as they are (the general path the rings read directly are checked against).
bool sDirectNormalisation = true;

// One closed subpath of a compound, as the map's input takes it, when its control polygon is
// convex and keeps clear of the map's snapping (ClearControlPolygon): the map hands such a ring
// back as it is, one contour of its own pieces.
struct ClearRing {
    BoundaryOutline Outline;
    // Counter-clockwise (y up).
    bool Turn = false;
    // The least and greatest y of the grid points the map's input makes of it.
    int32_t GridY0 = 0, GridY1 = 0;
    // Where the grid point of greatest y (then x) lies: inside piece TopPiece, or at its end.
    size_t TopPiece = 0;
    bool TopAtEnd = true;

    const Point& StartOf(size_t k) const {
        return k == 0 ? Outline.Start() : Outline.Pieces[k - 1].End;
    }
};

bool TakeClearRing(const Subpath& subpath, ClearRing& ring) {
    BoundaryOutline& outline = ring.Outline;
    Feed(subpath, outline, true, GMatrix());
    if (!ClearControlPolygon(outline, ring.Turn))
        return false;
    const std::vector<BoundaryOutline::Piece>& pieces = outline.Pieces;
    const size_t n = pieces.size();
    // The grid points of every piece as the map's input makes them, each piece from its start
    // (the start being the last piece's end, the last piece's last point left out).
    GridPoints grid;
    CurveApprox::TInputEngine input(grid, NewOperationStore(false));
    ADT::TIntPoint top = input.GridPoint(outline.Start());
    ring.GridY0 = ring.GridY1 = top.y;
    ring.TopPiece = n - 1;
    ring.TopAtEnd = true;
    for (size_t k = 0; k < n; ++k) {
        grid.Points.clear();
        input.MoveTo(ring.StartOf(k));
        if (pieces[k].Curve)
            input.CurveTo(pieces[k].C1, pieces[k].C2, pieces[k].End);
        else
            input.LineTo(pieces[k].End);
        const size_t end = grid.Points.size() - (k + 1 == n ? 1 : 0);
        for (size_t j = 1; j < end; ++j) {
            const ADT::TIntPoint& p = grid.Points[j];
            ring.GridY0 = std::min(ring.GridY0, p.y);
            ring.GridY1 = std::max(ring.GridY1, p.y);
            if (p.y > top.y || (p.y == top.y && p.x > top.x)) {
                top = p;
                ring.TopPiece = k;
                ring.TopAtEnd = j + 1 == grid.Points.size();
            }
        }
    }
    return true;
}

// Whether every control point of the inner ring lies inside the outer ring's polygon of piece
// ends by the clearance: the outer ring's curves bulge outward from that polygon (the control
// polygon is convex), the inner ring keeps within its control points, so the two keep apart.
bool RingInside(const ClearRing& inner, const ClearRing& outer) {
    std::vector<Point> ends;
    for (const BoundaryOutline::Piece& piece : outer.Outline.Pieces)
        ends.push_back(piece.End);
    if (ends.size() < 3)
        return false;
    const double turn = outer.Turn ? 1 : -1;
    for (size_t i = 0, j = ends.size() - 1; i < ends.size(); j = i++) {
        const Point& a = ends[j];
        const Point& b = ends[i];
        const double length = std::hypot(b.x - a.x, b.y - a.y);
        if (!(length > 0))
            return false;
        const auto clear = [&](const Point& p) {
            const double cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
            return turn * cross >= kDirectOutlineClearance * length;
        };
        if (!clear(inner.Outline.Start()))
            return false;
        for (const BoundaryOutline::Piece& piece : inner.Outline.Pieces)
            if (!clear(piece.C1) || !clear(piece.C2) || !clear(piece.End))
                return false;
    }
    return true;
}

// Draws the ring into the offset engine as the map's boundary walk writes it with its region on
// the left (the ring's inside for an outer contour): the walk starts at the grid point of
// greatest y (then x), and the output engine writes the contour from the end of the first piece
// walked round to it.
void FeedClearRing(const ClearRing& ring, bool isOuter, ADT::TContourEngine& offset) {
    const std::vector<BoundaryOutline::Piece>& pieces = ring.Outline.Pieces;
    const size_t n = pieces.size();
    const size_t k = ring.TopPiece;
    offset.SetContourFlag(false);
    if (ring.Turn == isOuter) {
        const size_t first = ring.TopAtEnd ? (k + 1) % n : k;
        const Point& start = pieces[first].End;
        offset.MoveTo(start.x, start.y);
        for (size_t i = 1; i <= n; ++i) {
            const BoundaryOutline::Piece& piece = pieces[(first + i) % n];
            if (piece.Curve)
                offset.CurveTo(piece.C1, piece.C2, piece.End);
            else
                offset.LineTo(piece.End);
        }
    } else {
        const Point& start = ring.StartOf(k);
        offset.MoveTo(start.x, start.y);
        for (size_t i = 1; i <= n; ++i) {
            const size_t j = (k + n - i) % n;
            const BoundaryOutline::Piece& piece = pieces[j];
            if (piece.Curve)
                offset.CurveTo(piece.C2, piece.C1, ring.StartOf(j));
            else
                offset.LineTo(ring.StartOf(j));
        }
    }
    offset.CloseContour();
}

// One contour of a region of the normalising run: whether it is the region's outer contour, and
// what draws it into the offset engine.
struct RegionContour {
    bool IsOuter;
    std::function<void(ADT::TContourEngine&)> Feed;
};

// A compound the normalising map would hand back as it is: one clear ring, or two, one inside
// the other, whose space between is filled and the inner one's inside not (even-odd, or nonzero
// with the rings turning opposite ways). Outer ring first.
bool TakeClearRings(const Compound& compound, std::vector<ClearRing>& rings) {
    std::vector<const Subpath*> subpaths;
    for (const SubpathPtr& subpath : compound.subpaths)
        if (subpath)
            subpaths.push_back(subpath.get());
    if (subpaths.empty() || subpaths.size() > 2)
        return false;
    rings = std::vector<ClearRing>(subpaths.size());
    for (size_t i = 0; i < subpaths.size(); ++i)
        if (!TakeClearRing(*subpaths[i], rings[i]))
            return false;
    if (rings.size() == 1)
        return true;
    if (compound.fillRule != Compound::kEvenOdd && rings[0].Turn == rings[1].Turn)
        return false;
    if (RingInside(rings[1], rings[0]))
        return true;
    if (!RingInside(rings[0], rings[1]))
        return false;
    std::swap(rings[0], rings[1]);
    return true;
}

} // namespace

CompoundPtr OffsetCompound(const CompoundPtr& compound, double distance, int32_t join,
                           double miterLimit, bool direct, int32_t* directContours) {
    if (directContours)
        *directContours = 0;
    if (!compound || !std::isfinite(distance) || !std::isfinite(miterLimit))
        return OperationEmptyCompound();
    const double m = std::fabs(distance);
    if (m > kFeedLimit)
        throw std::length_error("an offset beyond the coordinate range cannot be made");
    GeoMapper::TOpaqueElementAttribute attribute;
    CompoundAccumulator accumulator;
    // The offset of one region the normalising run selects, outer contour first: an outer
    // region's contours are its holes. A region less tall than twice the distance vanishes.
    const auto offsetRegion = [&](bool outer, double height,
                                  const std::vector<RegionContour>& contours) {
        if (!outer && m > height / 2)
            return;
        CompoundPtr shape;
        CompoundList holes;
        for (const RegionContour& contour : contours) {
            bool written = false;
            CompoundPtr result = direct ? OffsetContourOnce(contour.Feed, contour.IsOuter, m, join,
                                                            miterLimit, attribute, written)
                                        : OffsetBoundaryContour(contour.Feed, contour.IsOuter, m,
                                                                join, miterLimit, attribute);
            if (written && directContours)
                ++*directContours;
            if (contour.IsOuter) {
                shape = result;
                if (shape->subpaths.empty())
                    return;
            } else {
                holes.push_back(result);
            }
        }
        CompoundPtr combined;
        if (outer)
            combined = UniteCompounds(holes);
        else if (shape && !shape->subpaths.empty())
            combined = SubtractCompounds(shape, holes);
        if (combined)
            for (const SubpathPtr& subpath : combined->subpaths)
                accumulator.AddSubpath(subpath);
    };
    std::vector<ClearRing> rings;
    if (direct && sDirectNormalisation && TakeClearRings(*compound, rings)) {
        // The map's regions: the outer one, with the outer ring as its hole, first; the filled
        // one between the rings; and the inner ring's inside. Growing offsets the unfilled ones,
        // shrinking the filled one.
        const auto contour = [](const ClearRing& ring, bool isOuter) {
            return RegionContour{isOuter, [&ring, isOuter](ADT::TContourEngine& offset) {
                                     FeedClearRing(ring, isOuter, offset);
                                 }};
        };
        const auto height = [](const ClearRing& ring) {
            return double(ring.GridY1) - double(ring.GridY0);
        };
        if (distance >= 0) {
            offsetRegion(true, 0, {contour(rings[0], false)});
            if (rings.size() == 2)
                offsetRegion(false, height(rings[1]), {contour(rings[1], true)});
        } else {
            std::vector<RegionContour> contours{contour(rings[0], true)};
            if (rings.size() == 2)
                contours.push_back(contour(rings[1], false));
            offsetRegion(false, height(rings[0]), contours);
        }
        accumulator.SetFillRule(Compound::kEvenOdd);
        return accumulator.TakeCompound();
    }
    OperationMap first(NewOperationStore());
    first.Stack.RootGroup()->AddElement(first.AddCompound(*compound), &attribute);
    first.Compute();
    GeoMapper::TNonEmptyFillSelector filled;
    for (GeoMapper::TGraphCell* region : first.Regions()) {
        GeoMapper::TGraphCell* const slot = region;
        if (filled.Select(&slot) == (distance >= 0))
            continue;
        const bool outer = GeoMapper::IsOuterRegion(&slot);
        double height = 0;
        if (!outer) {
            ADT::TIntBoxBounds box;
            GeoMapper::RegionBox(&slot, box);
            height = double(box.y1) - double(box.y0);
        }
        std::vector<RegionContour> contours;
        GeoMapper::TContourIterator iterator(&slot);
        GeoMapper::TContourRef contour;
        while (iterator.Next(contour))
            contours.push_back(RegionContour{
                GeoMapper::IsOuterContour(contour), [&first, contour](ADT::TContourEngine& offset) {
                    CurveApprox::TOutputEngine output(offset, first.Store);
                    GeoMapper::OutputCellBoundary(contour.Cell, output);
                }});
        offsetRegion(outer, height, contours);
    }
    accumulator.SetFillRule(Compound::kEvenOdd);
    return accumulator.TakeCompound();
}

void SetDirectNormalisation(bool on) {
    sDirectNormalisation = on;
}

namespace {

// OffsetClearRing, and whether it went without any map run.
CompoundPtr OperationOffsetClearRing(const CompoundPtr& compound, double distance, int32_t join,
                                     double miterLimit, bool& direct) {
    direct = false;
    if (!compound || !std::isfinite(distance) || !std::isfinite(miterLimit))
        return OperationEmptyCompound();
    const std::vector<Point> ring = SingleStraightRing(*compound);
    if (ring.empty())
        return OffsetCompound(compound, distance, join, miterLimit);
    const double m = std::fabs(distance);
    if (m > kFeedLimit)
        throw std::length_error("an offset beyond the coordinate range cannot be made");
    // The normalising map would hand back the ring itself: its inside as the one filled region,
    // bounded by the ring, and the outer region around it, with the ring as its hole. Growing
    // offsets the hole, shrinking the filled region's outer contour; the map walks each with
    // its own region on the left.
    double area = 0;
    for (size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++)
        area += (ring[j].x - ring[i].x) * (ring[j].y + ring[i].y);
    const bool isOuter = distance < 0;
    const bool forward = (area > 0) == isOuter;
    CompoundAccumulator accumulator;
    if (isOuter) {
        int32_t y0 = ADT::RoundToInt32(ring.front().y), y1 = y0;
        for (const Point& p : ring) {
            y0 = std::min(y0, ADT::RoundToInt32(p.y));
            y1 = std::max(y1, ADT::RoundToInt32(p.y));
        }
        if (m > (double(y1) - double(y0)) / 2) {
            accumulator.SetFillRule(Compound::kEvenOdd);
            return accumulator.TakeCompound();
        }
    }
    const auto feed = [&](ADT::TContourEngine& offset) {
        // The walk of the map's boundary starts with the piece from the top corner (the
        // greatest grid y, then x) and, as the output engine writes a closed contour, the
        // contour is drawn from that piece's end round to it.
        const size_t n = ring.size();
        auto at = [&](size_t k) -> const Point& { return ring[forward ? k : n - 1 - k]; };
        size_t top = 0;
        for (size_t k = 1; k < n; ++k) {
            const int32_t y = ADT::RoundToInt32(at(k).y), x = ADT::RoundToInt32(at(k).x);
            const int32_t ty = ADT::RoundToInt32(at(top).y);
            if (y > ty || (y == ty && x > ADT::RoundToInt32(at(top).x)))
                top = k;
        }
        const Point& start = at((top + 1) % n);
        offset.SetContourFlag(false);
        offset.MoveTo(start.x, start.y);
        for (size_t k = 2; k <= n + 1; ++k) {
            const Point& p = at((top + k) % n);
            offset.LineTo(ADT::TDoublePoint{p.x, p.y});
        }
        offset.CloseContour();
    };
    GeoMapper::TOpaqueElementAttribute attribute;
    const CompoundPtr result =
        OffsetContourOnce(feed, isOuter, m, join, miterLimit, attribute, direct);
    for (const SubpathPtr& subpath : result->subpaths)
        accumulator.AddSubpath(subpath);
    accumulator.SetFillRule(Compound::kEvenOdd);
    return accumulator.TakeCompound();
}

} // namespace

CompoundPtr OffsetClearRing(const CompoundPtr& compound, double distance, int32_t join,
                            double miterLimit) {
    bool direct = false;
    return OperationOffsetClearRing(compound, distance, join, miterLimit, direct);
}

bool IsDirectOffset(const CompoundPtr& compound, double distance, int32_t join, double miterLimit) {
    bool direct = false;
    OperationOffsetClearRing(compound, distance, join, miterLimit, direct);
    return direct;
}

namespace {

// How a stroke was outlined.
enum class StrokeRoute { kMap, kStraight, kConvex, kSeparate };

// How far apart the outlines of two subpaths are kept by the stroke outlines that leave out the
// map (tolerance C, scale s of the stroke's frame): some snapping distances of the map's grid
// and the offset engine's own tolerance.
double StrokeClearance(double C, double s) {
    return 8 * (C / 2 + 1) * (C / 4) + 4 * C * s;
}

// The box of the pieces of one subpath's outline (the control points of cubics included), and
// their box in a frame turned to the unit direction (c, s), the pieces passed on to a counter; a
// piece not finite leaves the boxes unusable.
class StrokeSubpathBox : public ADT::TDoublePointContourEngine {
public:
    using ADT::TDoublePointContourEngine::CurveTo;
    using ADT::TDoublePointContourEngine::LineTo;
    using ADT::TDoublePointContourEngine::MoveTo;
    StrokeSubpathBox(StrokePieceCounter& counter, double c, double s)
        : ADT::TDoublePointContourEngine(1.0), Counter_(counter), C_(c), S_(s) {}

    void SetContourFlag(bool flag) override {
        ContourFlag_ = flag;
        Counter_.SetContourFlag(flag);
    }
    void EndContour() override { Counter_.EndContour(); }
    void CloseContour() override { Counter_.CloseContour(); }
    void MoveTo(const ADT::TDoublePoint& point) override {
        Include(point);
        Counter_.MoveTo(point);
    }
    void LineTo(const ADT::TDoublePoint& point) override {
        Include(point);
        Counter_.LineTo(point);
    }
    void CurveTo(const ADT::TDoublePoint& c1, const ADT::TDoublePoint& c2,
                 const ADT::TDoublePoint& end) override {
        Include(c1);
        Include(c2);
        Include(end);
        Counter_.CurveTo(c1, c2, end);
    }

    bool Empty() const { return !Measured_; }
    bool Finite() const { return Finite_; }
    double X0 = HUGE_VAL, X1 = -HUGE_VAL, Y0 = HUGE_VAL, Y1 = -HUGE_VAL;
    double U0 = HUGE_VAL, U1 = -HUGE_VAL, V0 = HUGE_VAL, V1 = -HUGE_VAL;

private:
    void Include(const ADT::TDoublePoint& p) {
        Measured_ = true;
        Finite_ = Finite_ && std::isfinite(p.x) && std::isfinite(p.y);
        X0 = std::min(X0, p.x);
        X1 = std::max(X1, p.x);
        Y0 = std::min(Y0, p.y);
        Y1 = std::max(Y1, p.y);
        const double u = C_ * p.x + S_ * p.y, v = C_ * p.y - S_ * p.x;
        U0 = std::min(U0, u);
        U1 = std::max(U1, u);
        V0 = std::min(V0, v);
        V1 = std::max(V1, v);
    }

    StrokePieceCounter& Counter_;
    double C_, S_;
    bool Measured_ = false;
    bool Finite_ = true;
};

struct StrokeBox {
    double X0, X1, Y0, Y1;
};

// Whether every two boxes are at least the clearance apart along x or along y. A sweep along x:
// the boxes still within the clearance of the sweep line along x must be apart along y from one
// another, so their y ranges, kept in order, are checked against a new box only next to where
// it falls.
bool StrokeBoxesApart(std::vector<StrokeBox>& boxes, double clearance) {
    std::sort(boxes.begin(), boxes.end(),
              [](const StrokeBox& a, const StrokeBox& b) { return a.X0 < b.X0; });
    const auto apartInY = [clearance](const StrokeBox& a, const StrokeBox& b) {
        return a.Y0 - b.Y1 >= clearance || b.Y0 - a.Y1 >= clearance;
    };
    // The boxes near the sweep line by their lower y, and by their right side to leave it.
    std::multimap<double, size_t> active;
    using Leaving = std::pair<double, size_t>;
    std::priority_queue<Leaving, std::vector<Leaving>, std::greater<Leaving>> leaving;
    for (size_t i = 0; i < boxes.size(); ++i) {
        const StrokeBox& box = boxes[i];
        while (!leaving.empty() && box.X0 - leaving.top().first >= clearance) {
            const size_t gone = leaving.top().second;
            leaving.pop();
            for (auto it = active.find(boxes[gone].Y0); it != active.end(); ++it)
                if (it->second == gone) {
                    active.erase(it);
                    break;
                }
        }
        // The active ranges are apart, so at most the two before the first range starting the
        // clearance above this box and that one itself can come near it.
        auto it = active.lower_bound(box.Y1 + clearance);
        for (int32_t k = 0; k < 2 && it != active.begin(); ++k)
            --it;
        for (int32_t k = 0; k < 3 && it != active.end(); ++k, ++it)
            if (!apartInY(box, boxes[it->second]))
                return false;
        active.emplace(box.Y0, i);
        leaving.emplace(box.X1, i);
    }
    return true;
}

// Whether an undashed stroke of several subpaths draws one of them only, the others being lone
// moves (which draw nothing), and that one is no stroke for the direct outlines: its outline
// taken apart is then the map's outline of that subpath, which is the map's outline of the whole
// stroke, so the subpaths' outlines need not be measured for the separate route.
bool DrawnByTheMapAlone(const Compound& compound, const StrokeParameters& p, const GMatrix& stroke,
                        double clearance) {
    if (!p.dashes.empty())
        return false;
    const Subpath* drawn = nullptr;
    for (const SubpathPtr& subpath : compound.subpaths) {
        if (!subpath || (subpath->closed == Subpath::kOpen && subpath->points.size() < 2))
            continue;
        if (drawn)
            return false;
        drawn = subpath.get();
    }
    if (!drawn)
        return false;
    // The direct outlines' own test, as a stroke of that subpath alone takes it.
    const bool polygonal = (p.join == 1 || p.join == 2) && (p.cap == 1 || p.cap == 2);
    Offset::TSimpleStroke simple(clearance);
    Feed(*drawn, simple.Input(), false, stroke);
    return !((simple.Straight() && (polygonal || simple.SingleSegment())) || simple.ClosedCurve());
}

CompoundPtr OperationStroke(const CompoundPtr& compound, const StrokeParameters& p,
                            const GMatrix& matrix, GMatrix& residual, StrokeRoute& route) {
    residual = GMatrix();
    route = StrokeRoute::kMap;
    const double C = p.tolerance;
    if (!compound || !std::isfinite(p.width) || !std::isfinite(p.miterLimit) || !std::isfinite(C) ||
        !std::isfinite(p.dashPhase) || !(C > 0) || p.width <= C / 2)
        return OperationEmptyCompound(Compound::kNonZero);
    for (double dash : p.dashes)
        if (!std::isfinite(dash))
            return OperationEmptyCompound(Compound::kNonZero);
    const double a = matrix.mA, b = matrix.mB, c = matrix.mC, d = matrix.mD;
    const double e = matrix.mE, f = matrix.mF;
    const double s1 = std::hypot(a, b);
    const double s2 = s1 == 0 ? 1 : std::fabs(a * d - c * b) / s1;
    const double s = std::max(s1, s2);
    if (!std::isfinite(s) || !(s > 0))
        return OperationEmptyCompound(Compound::kNonZero);
    const double na = a / s, nb = b / s, nc = c / s, nd = d / s;
    const double det = na * nd - nc * nb;
    if (!std::isfinite(det) || det == 0)
        return OperationEmptyCompound(Compound::kNonZero);
    const GMatrix stroke(s, 0, 0, s, (nd * e - nc * f) / det, (na * f - nb * e) / det);
    // Sizes that overflow in the stroke's frame stroke nothing, as a width that is no number.
    const auto finiteInFrame = [s](double v) { return std::isfinite(v * s); };
    bool finite = finiteInFrame(p.width * 0.5) && finiteInFrame(p.tolerance) &&
                  finiteInFrame(p.dashPhase) && std::isfinite(stroke.mE) &&
                  std::isfinite(stroke.mF);
    for (double dash : p.dashes)
        finite = finite && finiteInFrame(dash);
    if (!finite)
        return OperationEmptyCompound(Compound::kNonZero);
    if (p.width * 0.5 * s > kFeedLimit)
        throw std::length_error("a stroke wider than the coordinate range cannot be outlined");

    const auto drawOf = [&](const Compound& what, ADT::TVectorContourEngine& target,
                            double tolerance, int32_t cleanup) {
        Offset::TEngine offset(target, true);
        offset.AllowCurves(1);
        offset.SetDistance(p.width * 0.5 * s);
        offset.SetLoopCleanup(cleanup);
        offset.SetCap(p.cap == 1 || p.cap == 2 ? p.cap : 0);
        offset.SetJoin(OperationJoin(p.join), p.miterLimit);
        if (!p.dashes.empty()) {
            std::vector<double> scaled;
            for (double dash : p.dashes)
                scaled.push_back(dash * s);
            offset.SetDashArray(scaled);
            offset.SetDashPhase(p.dashPhase * s);
        }
        offset.SetTolerance(tolerance * s);
        offset.SetDashTolerance(C * s);
        Feed(what, offset, false, stroke);
    };
    const auto draw = [&](ADT::TVectorContourEngine& target, double tolerance, int32_t cleanup) {
        drawOf(*compound, target, tolerance, cleanup);
    };

    CompoundEngine engine;
    if (p.cleanup > 1 && p.direct && p.dashes.empty()) {
        // Few straight pieces whose outline cannot overlap itself: the offset engine's outline
        // is the map's answer, when it keeps clear by some snapping distances of the map of
        // every near miss. Round caps and joins take part on a single segment only, whose
        // outline is convex; curves on a closed subpath whose outline is a convex ring.
        const bool polygonal = (p.join == 1 || p.join == 2) && (p.cap == 1 || p.cap == 2);
        Offset::TSimpleStroke simple(StrokeClearance(C, s));
        Feed(*compound, simple.Input(), false, stroke);
        if ((simple.Straight() && (polygonal || simple.SingleSegment())) || simple.ClosedCurve()) {
            draw(simple.Offsets(), C / 2, 1);
            if (simple.Outline(engine)) {
                engine.SetFillRule(Compound::kNonZero);
                residual = GMatrix(na, nb, nc, nd, 0, 0);
                route = simple.Curved() ? StrokeRoute::kConvex : StrokeRoute::kStraight;
                return engine.TakeCompound();
            }
        }
    }
    // Whether every piece of the outline was counted already.
    bool allCounted = false;
    if (p.cleanup > 1 && p.direct && compound->subpaths.size() > 1 &&
        !DrawnByTheMapAlone(*compound, p, stroke, StrokeClearance(C, s))) {
        // Subpaths whose outlines keep the clearance apart, and inside the map's grid by as
        // much, do not meet in the map: the union of their outlines is those outlines, each
        // taken the way a stroke of that subpath alone goes. Measuring counts the pieces as the
        // map's input would.
        const double clearance = StrokeClearance(C, s);
        const double reach =
            double(GeoMapper::Input::TPathBuilder::kLimit) * (C / 4) - 2 * clearance;
        // A second frame along the first subpath's first piece: the boxes of a hatch of slanted
        // parallel lines, which overlap along x and y, keep apart there. Outlines apart along
        // either frame are at least the clearance apart.
        double ux = 1, uy = 0;
        for (const SubpathPtr& subpath : compound->subpaths) {
            if (!subpath || subpath->points.size() < 2)
                continue;
            const double dx = subpath->points[1].x - subpath->points[0].x;
            const double dy = subpath->points[1].y - subpath->points[0].y;
            const double length = std::hypot(dx, dy);
            // Below the least normal double the quotients lose their length (a direction of
            // subnormal steps would stretch the frame): the plain frame then.
            if (std::isfinite(length) && length >= std::numeric_limits<double>::min() && dx != 0 &&
                dy != 0) {
                ux = dx / length;
                uy = dy / length;
            }
            break;
        }
        StrokePieceCounter counter(nullptr);
        std::vector<StrokeBox> boxes, turned;
        std::vector<CompoundPtr> singles;
        bool apart = true;
        for (const SubpathPtr& subpath : compound->subpaths) {
            if (!subpath)
                continue;
            auto single = std::make_shared<Compound>();
            single->subpaths.push_back(subpath);
            single->fillRule = compound->fillRule;
            StrokeSubpathBox box(counter, ux, uy);
            drawOf(*single, box, C / 2, 1);
            if (box.Empty())
                continue;
            if (!box.Finite() || !(std::max(std::fabs(box.X0), std::fabs(box.X1)) < reach) ||
                !(std::max(std::fabs(box.Y0), std::fabs(box.Y1)) < reach)) {
                apart = false;
                break;
            }
            boxes.push_back({box.X0, box.X1, box.Y0, box.Y1});
            turned.push_back({box.U0, box.U1, box.V0, box.V1});
            singles.push_back(std::move(single));
        }
        allCounted = apart;
        if (apart && (StrokeBoxesApart(boxes, clearance) ||
                      (uy != 0 && StrokeBoxesApart(turned, clearance)))) {
            CompoundAccumulator accumulator;
            for (const CompoundPtr& single : singles) {
                GMatrix own;
                StrokeRoute taken = StrokeRoute::kMap;
                const CompoundPtr part = OperationStroke(single, p, matrix, own, taken);
                for (const SubpathPtr& contour : part->subpaths)
                    accumulator.AddSubpath(contour);
            }
            accumulator.SetFillRule(Compound::kNonZero);
            residual = GMatrix(na, nb, nc, nd, 0, 0);
            route = StrokeRoute::kSeparate;
            return accumulator.TakeCompound();
        }
    }
    if (p.cleanup > 1) {
        // A long stroke is drawn once into a bare counter first: past the bound it is refused
        // there, with the same error as the map's input would refuse it, without first
        // feeding the map every piece up to the bound.
        size_t points = 0;
        for (const SubpathPtr& subpath : compound->subpaths)
            points += subpath ? subpath->points.size() : 0;
        if (points >= kCountFirstPoints && !allCounted) {
            StrokePieceCounter bare(nullptr);
            draw(bare, C / 2, 1);
        }
        OperationMap run(std::make_shared<TCurveStore>(4 / C, C / 2, false, true));
        CurveApprox::TInputEngine& input = run.NewInput();
        GeoMapper::Input::TPath* path = run.Path;
        StrokePieceCounter counted(&input);
        draw(counted, C / 2, 1);
        GeoMapper::TOpaqueElementAttribute attribute;
        path->FillRule = 11;
        path->Finish();
        run.Stack.RootGroup()->AddElement(path, &attribute);
        run.Compute();
        run.EmitSelection(engine);
    } else {
        draw(engine, C, p.cleanup == 1 ? 1 : 0);
    }
    engine.SetFillRule(Compound::kNonZero);
    residual = GMatrix(na, nb, nc, nd, 0, 0);
    return engine.TakeCompound();
}

} // namespace

CompoundPtr StrokeCompound(const CompoundPtr& compound, const StrokeParameters& p,
                           const GMatrix& matrix, GMatrix& residual) {
    StrokeRoute route = StrokeRoute::kMap;
    return OperationStroke(compound, p, matrix, residual, route);
}

bool IsDirectStroke(const CompoundPtr& compound, const StrokeParameters& p, const GMatrix& matrix) {
    GMatrix residual;
    StrokeRoute route = StrokeRoute::kMap;
    OperationStroke(compound, p, matrix, residual, route);
    return route == StrokeRoute::kStraight;
}

bool IsConvexStroke(const CompoundPtr& compound, const StrokeParameters& p, const GMatrix& matrix) {
    GMatrix residual;
    StrokeRoute route = StrokeRoute::kMap;
    OperationStroke(compound, p, matrix, residual, route);
    return route == StrokeRoute::kConvex;
}

bool IsSeparateStroke(const CompoundPtr& compound, const StrokeParameters& p,
                      const GMatrix& matrix) {
    GMatrix residual;
    StrokeRoute route = StrokeRoute::kMap;
    OperationStroke(compound, p, matrix, residual, route);
    return route == StrokeRoute::kSeparate;
}

} // namespace YAGL

/*
 * Pairs an immutable compound (coordinates in thousandths of a user unit) with a graphics state
 * and runs the facade's geometry operations on the pair. Path data comes in through one shared
 * buffer converter and leaves as a path, as segment buffers or through a visitor. The boolean
 * operations gather the operands' compound pointers, call the engine and wrap the result with a
 * copy of one operand's state. Methods that alter geometry replace the pointer, so objects sharing
 * a compound don't affect each other. The matrix normally stays in the state; code that moves it
 * into the coordinates must adjust the state in the same step.
 */
#include "graphics/geometry/facade/GpgCompound.h"

#include "core/containers/GTable.h"
#include "core/geometry/GComparisonTolerance.h"
#include "core/geometry/GOPathSegments.h"
#include "graphics/geometry/YAGLCompoundEngine.h"
#include "graphics/geometry/YAGLSubpathOperations.h"
#include "graphics/geometry/facade/CurveApproxCurveStore.h"
#include "graphics/geometry/facade/CurveApproxInputEngine.h"
#include "graphics/geometry/facade/CurveApproxIntersectionEngine.h"
#include "graphics/geometry/facade/CurveApproxOutputEngine.h"
#include "graphics/geometry/facade/GpgGeometryLimitException.h"
#include "graphics/geometry/facade/GpgPathConversion.h"
#include "graphics/geometry/facade/YAGLCompoundOperations.h"
#include "graphics/planarmap/GMBoundaryOutput.h"
#include "graphics/planarmap/GMBoundaryWalk.h"
#include "graphics/planarmap/GMElementAttribute.h"
#include "graphics/planarmap/GMInputObjects.h"
#include "graphics/planarmap/GMInputPath.h"
#include "graphics/planarmap/GMMap.h"
#include "graphics/planarmap/GMMapOptions.h"
#include "graphics/planarmap/GMRegionSelector.h"
#include "model/content/GOLineState.h"
#include "model/elements/GOGraphicsState.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOSubPath.h"
#include "model/resources/GOPathBase.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

// Compound units per user unit: a user length of 1.5 is 1500 here. Line widths and dash lengths in
// the state stay in user units and are multiplied by this only on the way to the stroke engine.
constexpr double kGpgCompoundUnits = 1000.0;

// The matrix acting on compound coordinates: the translation in thousandths.
GMatrix GpgCompoundUnitMatrix(const GMatrix& m) {
    // The linear part needs no factor because input and output are both in thousandths; only the
    // translation is an absolute length. A shift of 2 user units becomes 2000.
    return GMatrix(m.mA, m.mB, m.mC, m.mD, m.mE * kGpgCompoundUnits, m.mF * kGpgCompoundUnits);
}

// The compounds of a list's operands, in order.
YAGL::CompoundList GpgCompoundsOf(const GTable<GpgCompound*>& list) {
    YAGL::CompoundList compounds;
    // Null entries are dropped, so the result can be shorter than the list and its indexes need
    // not match.
    for (int32_t i = 0; i < list.GetCount(); ++i)
        if (list[i])
            compounds.push_back(list[i]->GetCompound());
    return compounds;
}

// A result with a copy of the operand's state.
GAutoPtr<GpgCompound> GpgWrapResult(const YAGL::CompoundPtr& compound, const GpgCompound& stateOf) {
    // The operand's state is copied, matrix included, so the compound passed in must be in the
    // same frame as stateOf's own coordinates.
    GOGraphicsState state;
    stateOf.GetGraphicsState(state);
    return GAutoPtr<GpgCompound>(new GpgCompound(compound, state));
}

// Requires a list whose first element exists and is not null. GpgCompoundsOf skips nulls, but this
// dereferences element 0 directly.
const GpgCompound& GpgFirstOf(const GTable<GpgCompound*>& list) {
    return *list[0];
}

// PDF line caps and joins as the compound operations number them.
int32_t GpgLineCode(int32_t pdfCode) {
    // The PDF codes are 0 for butt cap or miter join, 1 for round, and 2 for projecting cap or
    // bevel join. One table serves both caps and joins, and an unknown code is treated as 0.
    switch (pdfCode) {
    case 0:
        return 2;
    case 1:
        return 0;
    case 2:
        return 1;
    default:
        return 2;
    }
}

// The larger of the two scales of the matrix's linear part.
double GpgMatrixScale(const GMatrix& m) {
    // s1 is the length of the first row and s2 is the determinant over s1, the second row's extent
    // perpendicular to the first. For (2, 0, 0, 3) that gives 2 and 6 / 2 = 3, so the result is 3.
    // When s1 is nearly zero the division is avoided by using the second row's length.
    const double s1 = std::sqrt(m.mA * m.mA + m.mB * m.mB);
    const double s2 = GComparisonTolerance::IsNearlyEqual(s1, 0.0)
                          ? std::sqrt(m.mC * m.mC + m.mD * m.mD)
                          : std::fabs(m.mA * m.mD - m.mB * m.mC) / s1;
    return s2 > s1 ? s2 : s1;
}

// A dash of at least `least`: the gap after it gives up what the dash gains.
void GpgRaiseDash(std::vector<double>& dashes, size_t i, double least) {
    // Needs an entry at i + 1. With least 10, a pair 4, 20 becomes 10, 14 and keeps its total of
    // 24; a pair 4, 3 becomes 10, 0, since a gap can't go negative, and the pattern gets longer.
    if (dashes[i] >= least)
        return;
    const double rest = dashes[i] + dashes[i + 1] - least;
    dashes[i] = least;
    dashes[i + 1] = rest > 0 ? rest : 0;
}

bool GpgIsNearlyIdentity(const GMatrix& m) {
    return m.IsNearlyEqual(GMatrix());
}

// The union of the subpaths' boxes, in compound units.
YAGL::SubpathBounds GpgCompoundBox(const YAGL::Compound& compound) {
    YAGL::SubpathBounds box;
    for (const YAGL::SubpathPtr& subpath : compound.subpaths) {
        if (!subpath)
            continue;
        const YAGL::SubpathBounds& b = subpath->bounds;
        // While nothing has been collected the next box is taken whole, so the default coordinates
        // of an empty box never widen the union. If no subpath has a box, the result stays empty.
        if (box.empty) {
            box = b;
            continue;
        }
        if (b.empty)
            continue;
        // Moving the left edge must widen the box by the same amount to hold the right edge in
        // place: x 10, width 5 joined with b.x 4 gives x 4, width 11, still ending at 15. The
        // right edge is tested afterwards because that test uses the updated x. The vertical pair
        // works the same way.
        if (b.x < box.x) {
            box.width += box.x - b.x;
            box.x = b.x;
        }
        if (box.width < b.x + b.width - box.x)
            box.width = b.x + b.width - box.x;
        if (b.y < box.y) {
            box.height += box.y - b.y;
            box.y = b.y;
        }
        if (box.height < b.y + b.height - box.y)
            box.height = b.y + b.height - box.y;
    }
    return box;
}

// Common path of the four CreateFrom functions, which differ only in how bufferAt finds the i-th
// buffer. bufferAt may return null; null buffers, zero-length ones and those that convert to no
// subpath are left out, so subpath indexes may not match the source's.
template <typename Source>
GAutoPtr<GpgCompound> GpgCreateFromBuffers(int32_t count, const Source& bufferAt,
                                           const GOGraphicsState& state) {
    YAGL::CompoundAccumulator accumulator;
    for (int32_t i = 0; i < count; ++i) {
        const GOPathSegments* segments = bufferAt(i);
        if (!segments || segments->Length() == 0)
            continue;
        if (YAGL::SubpathPtr subpath = ConvertSegmentsToSubpath(*segments))
            accumulator.AddSubpath(subpath);
    }
    // The fill rule is read from the state once, here. A later SetGraphicsState with another fill
    // mode doesn't change the rule stored in the compound.
    const bool nonZero = state.GetLineState()->GetFillMode() == GOLineState::kNonZero;
    accumulator.SetFillRule(nonZero ? YAGL::Compound::kNonZero : YAGL::Compound::kEvenOdd);
    return GAutoPtr<GpgCompound>(new GpgCompound(accumulator.TakeCompound(), state));
}

} // namespace

// A null pointer is replaced by an empty compound so that the other methods can dereference
// mCompound without checking.
GpgCompound::GpgCompound(YAGL::CompoundPtr compound, const GOGraphicsState& state)
    : mCompound(compound ? std::move(compound) : std::make_shared<const YAGL::Compound>()),
      mState(std::make_unique<GOGraphicsState>(state)) {}

GpgCompound::GpgCompound(const GpgCompound& other)
    : mCompound(other.mCompound), mState(std::make_unique<GOGraphicsState>(*other.mState)) {}

// Defined here, where GOGraphicsState is a complete type; the header only forward-declares it, and
// the unique_ptr member could not destroy it there.
GpgCompound::~GpgCompound() = default;

GAutoPtr<GpgCompound> GpgCompound::CreateFromSubPaths(const GTable<GOSubPath*>& subPaths,
                                                      const GOGraphicsState& state) {
    return GpgCreateFromBuffers(
        subPaths.GetCount(),
        [&subPaths](int32_t i) -> const GOPathSegments* {
            const GOSubPath* subPath = subPaths[i];
            return subPath ? &subPath->GetSegments() : nullptr;
        },
        state);
}

GAutoPtr<GpgCompound> GpgCompound::CreateFromSegmentTable(const GTable<GOPathSegments>& table,
                                                          const GOGraphicsState& state) {
    return GpgCreateFromBuffers(
        table.GetCount(), [&table](int32_t i) { return &table[i]; }, state);
}

GAutoPtr<GpgCompound> GpgCompound::CreateFromPathGeometry(const GOPathBase& geometry,
                                                          const GOGraphicsState& state) {
    return GpgCreateFromBuffers(
        geometry.GetSubPathCount(),
        [&geometry](int32_t i) -> const GOPathSegments* {
            const GOSubPath* subPath = geometry.GetSubPath(i);
            return subPath ? &subPath->GetSegments() : nullptr;
        },
        state);
}

GAutoPtr<GpgCompound> GpgCompound::CreateFromSegments(const GOPathSegments& segments,
                                                      const GOGraphicsState& state) {
    return GpgCreateFromBuffers(
        1, [&segments](int32_t) { return &segments; }, state);
}

void GpgCompound::GetGraphicsState(GOGraphicsState& state) const {
    state.Assign(*mState);
}

void GpgCompound::SetGraphicsState(const GOGraphicsState& state) {
    mState->Assign(state);
}

GMatrix GpgCompound::GetMatrix() const {
    return mState->GetMatrix();
}

int32_t GpgCompound::GetSubpathCount() const {
    return static_cast<int32_t>(mCompound->subpaths.size());
}

bool GpgCompound::IsEmpty() const {
    return mCompound->subpaths.empty();
}

GRectBase<double> GpgCompound::GetBounds() const {
    // The box is brought to user units before the matrix is applied, because the state's matrix
    // works on user units. A box from 2000 to 5000 under a shift of 10 gives 12 to 15.
    const YAGL::SubpathBounds box = GpgCompoundBox(*mCompound);
    GRectBase<double> rect(box.x / kGpgCompoundUnits, box.y / kGpgCompoundUnits,
                           (box.x + box.width) / kGpgCompoundUnits,
                           (box.y + box.height) / kGpgCompoundUnits);
    rect.Transform(mState->GetMatrix());
    return rect;
}

void GpgCompound::ApplyMatrix() {
    const GMatrix matrix = mState->GetMatrix();
    if (GpgIsNearlyIdentity(matrix))
        return;
    // The coordinates take the matrix and the state must then drop it, or the geometry would be
    // mapped twice. Line width and dashes are left as they are here; NormalizeScale is the method
    // that rescales them.
    mCompound = TransformCompound(mCompound, GpgCompoundUnitMatrix(matrix));
    mState->SetMatrix(GMatrix());
}

void GpgCompound::NormalizeScale() {
    const GMatrix m = mState->GetMatrix();
    const double s = GpgMatrixScale(m);
    const YAGL::SubpathBounds box = GpgCompoundBox(*mCompound);
    // The shift, in user units, that brings the lower left corner of the box to the origin.
    const double ox = -box.x / kGpgCompoundUnits;
    const double oy = -box.y / kGpgCompoundUnits;
    // All three conditions must hold to leave the object alone. If only one fails, the scale and
    // the shift are both applied.
    if (s >= 0.1 && s <= 10.0 && std::fabs(ox) <= 10000.0 && std::fabs(oy) <= 10000.0)
        return;
    // A user point p becomes s * (p + o), and the state's new matrix first undoes this and then
    // applies m. With scale 20 and a left edge at 3, the edge moves to 20 * (3 - 3) = 0, and the
    // matrix ends with scale 1 and translation 60, where the edge was painted before.
    const GMatrix normal(s, 0.0, 0.0, s, s * ox, s * oy);
    mCompound = TransformCompound(mCompound, GpgCompoundUnitMatrix(normal));
    // A scale this close to zero has no usable inverse, so the identity stands in for it.
    GMatrix state = s < 1e-30 ? GMatrix() : GMatrix(1.0 / s, 0.0, 0.0, 1.0 / s, -ox, -oy);
    state.Concat(m);
    mState->SetMatrix(state);
    // Width, dash lengths and phase are user lengths, so they grow with the coordinates. A width
    // of 2 under scale 20 becomes 40 under scale 1, which paints the same 40.
    mState->SetLineWidth(mState->GetLineWidth() * s);
    GTable<double> dashes(mState->GetDashArray());
    for (int32_t i = 0; i < dashes.GetCount(); ++i)
        dashes[i] *= s;
    mState->SetDashPattern(dashes, mState->GetDashPhase() * s);
}

void GpgCompound::WriteToPath(GOPath& path) const {
    // The points are written without the matrix, which the path receives separately; applying it
    // here as well would map them twice.
    WriteSubpathsToPathGeometry(*mCompound, path);
    path.SetMatrix(mState->GetMatrix());
}

void GpgCompound::WriteToSegments(GTable<GOPathSegments>& table) const {
    WriteSubpathsToSegmentTable(*mCompound, table);
    // Segment buffers carry no matrix of their own, so unlike in WriteToPath the points themselves
    // are mapped.
    const GMatrix matrix = mState->GetMatrix();
    for (int32_t i = 0; i < table.GetCount(); ++i)
        table[i].Transform(matrix);
}

void GpgCompound::Accept(Visitor& visitor) const {
    const GMatrix matrix = mState->GetMatrix();
    // The mapped compound is local to the walk; neither the object's compound nor its matrix
    // changes.
    const YAGL::CompoundPtr walked =
        GpgIsNearlyIdentity(matrix) ? mCompound
                                    : TransformCompound(mCompound, GpgCompoundUnitMatrix(matrix));
    const double k = kGpgCompoundUnits;
    visitor.BeginCompound();
    for (const YAGL::SubpathPtr& subpath : walked->subpaths) {
        // The start point is read with front(), which needs at least one point.
        if (!subpath || subpath->points.empty())
            continue;
        visitor.BeginSubpath();
        const YAGL::Point& start = subpath->points.front();
        visitor.MoveTo(start.x / k, start.y / k);
        for (YAGL::SegmentIterator it(*subpath); !it.AtEnd(); ++it) {
            // The closing line is left to ClosePath below; sending it too would draw that edge
            // twice.
            if (it.IsClosingLine())
                continue;
            const YAGL::SubpathSegment s = it.Segment();
            // The short curve forms are chosen by exact equality of coordinates. A curve whose two
            // control points both coincide with their end points goes out as CurveToV, because
            // that test comes first.
            if (!it.IsCurve())
                visitor.LineTo(s.p1.x / k, s.p1.y / k);
            else if (s.c1.x == s.p0.x && s.c1.y == s.p0.y)
                visitor.CurveToV(s.c2.x / k, s.c2.y / k, s.p1.x / k, s.p1.y / k);
            else if (s.c2.x == s.p1.x && s.c2.y == s.p1.y)
                visitor.CurveToY(s.c1.x / k, s.c1.y / k, s.p1.x / k, s.p1.y / k);
            else
                visitor.CurveTo(s.c1.x / k, s.c1.y / k, s.c2.x / k, s.c2.y / k, s.p1.x / k,
                                s.p1.y / k);
        }
        if (subpath->closed != YAGL::Subpath::kOpen)
            visitor.ClosePath();
        visitor.EndSubpath();
    }
    visitor.EndCompound();
}

YAGL::CompoundPtr TransformCompound(const YAGL::CompoundPtr& compound, const GMatrix& matrix) {
    if (!compound)
        return nullptr;
    // The caller may get its own pointer back, which is fine to share because compounds are const.
    if (YAGL::IsIdentityWithinUlps(matrix))
        return compound;
    YAGL::CompoundAccumulator accumulator;
    for (const YAGL::SubpathPtr& subpath : compound->subpaths)
        if (subpath)
            accumulator.AddSubpath(YAGL::TransformSubpath(subpath, matrix));
    // The accumulator starts without the source's fill rule, so it has to be carried over or the
    // mapped compound could fill differently.
    accumulator.SetFillRule(compound->fillRule);
    return accumulator.TakeCompound();
}

GAutoPtr<GpgCompound> GpgCompound::Unite(const GTable<GpgCompound*>& list) {
    return GpgWrapResult(YAGL::UniteCompounds(GpgCompoundsOf(list)), GpgFirstOf(list));
}

GAutoPtr<GpgCompound> GpgCompound::Unite(const GpgCompound& a, const GpgCompound& b) {
    return GpgWrapResult(YAGL::UniteCompounds({a.GetCompound(), b.GetCompound()}), a);
}

GAutoPtr<GpgCompound> GpgCompound::Intersect(const GTable<GpgCompound*>& list) {
    return GpgWrapResult(YAGL::IntersectCompounds(GpgCompoundsOf(list)), GpgFirstOf(list));
}

GAutoPtr<GpgCompound> GpgCompound::Intersect(const GpgCompound& a, const GpgCompound& b) {
    return GpgWrapResult(YAGL::IntersectCompounds({a.GetCompound(), b.GetCompound()}), a);
}

GAutoPtr<GpgCompound> GpgCompound::Exclude(const GTable<GpgCompound*>& list) {
    return GpgWrapResult(YAGL::NormalizeCompound(YAGL::CombineCompounds(GpgCompoundsOf(list))),
                         GpgFirstOf(list));
}

GAutoPtr<GpgCompound> GpgCompound::MinusFront(const GTable<GpgCompound*>& list) {
    return GpgWrapResult(YAGL::SubtractCompounds(GpgCompoundsOf(list), false), GpgFirstOf(list));
}

// The flag is the only difference from MinusFront. For a list A, B, C the result is C less A and
// B, yet painted with A's state.
GAutoPtr<GpgCompound> GpgCompound::MinusBack(const GTable<GpgCompound*>& list) {
    return GpgWrapResult(YAGL::SubtractCompounds(GpgCompoundsOf(list), true), GpgFirstOf(list));
}

void GpgCompound::Divide(const GTable<GpgCompound*>& list, GTable<GpgCompound*>& out) {
    // Emptying out comes before the operands are read, so out must not own any element of list.
    // The new compounds belong to the table's owner once released into it.
    out.DeleteAll();
    for (const YAGL::CompoundPtr& region : YAGL::SplitIntoRegions(GpgCompoundsOf(list)))
        out.Append(GpgWrapResult(region, GpgFirstOf(list)).Release());
}

void GpgCompound::Divide(const GpgCompound& compound, GTable<GpgCompound*>& out) {
    out.DeleteAll();
    for (const YAGL::CompoundPtr& region : YAGL::SplitIntoRegions({compound.GetCompound()}))
        out.Append(GpgWrapResult(region, compound).Release());
}

GAutoPtr<GpgCompound> GpgCompound::Simplify(const GpgCompound& compound) {
    GpgCompound copy(compound);
    copy.NormalizeScale();
    // The state comes from the copy, not from the argument, because NormalizeScale has changed the
    // matrix, width and dashes to suit the new coordinates.
    return GpgWrapResult(YAGL::NormalizeCompound(copy.GetCompound()), copy);
}

void GpgCompound::SimplifyEach(const GTable<GpgCompound*>& list, GTable<GpgCompound*>& out) {
    out.DeleteAll();
    // Results gather in a separate table of raw pointers, which the handler must delete if a later
    // element throws. In that case out stays empty, its former elements having been deleted
    // already. Null inputs are skipped, so positions in out can differ from those in list.
    GTable<GpgCompound*> made;
    try {
        for (int32_t i = 0; i < list.GetCount(); ++i)
            if (list[i])
                made.Append(Simplify(*list[i]).Release());
    } catch (...) {
        made.DeleteAll();
        throw;
    }
    for (int32_t i = 0; i < made.GetCount(); ++i)
        out.Append(made[i]);
}

// Runs the geometry through two planar maps. The first turns the input path into boundary
// contours, which become the input path of the second, and the second map's boundary goes to the
// compound engine. Each pass has its own curve store, shared by its input, intersection and output
// engines. The matrix is not applied, so the result keeps this object's state and frame.
GAutoPtr<GpgCompound> GpgCompound::Outline() const {
    using CurveApprox::TCurveStore;
    // Both passes flatten: untagged stores give straight edges only.
    auto first = std::make_shared<TCurveStore>(1, 2, false, false);
    auto second = std::make_shared<TCurveStore>(1, 2, false, false);
    GeoMapper::TOpaqueElementAttribute attribute;
    GeoMapper::Input::TStack firstStack, secondStack;
    GeoMapper::TMap firstMap, secondMap;
    // Releases both maps on every way out, exceptions included. It is declared after the stacks,
    // stores and maps, so it is destroyed first and ReleaseMap runs while they still exist.
    struct Release {
        GeoMapper::TMap& a;
        GeoMapper::TMap& b;
        ~Release() {
            GeoMapper::ReleaseMap(b);
            GeoMapper::ReleaseMap(a);
        }
    } release{firstMap, secondMap};

    GeoMapper::Input::TPath* path = firstStack.NewPath();
    // The rule follows the state's current fill mode, not the fillRule kept in the compound.
    path->FillRule = mState->GetLineState()->GetFillMode() == 2 ? 11 : 10;
    firstStack.RootGroup()->AddElement(path, &attribute);
    {
        // The inner scope ends the input engine before Finish is called on the path it was writing
        // to.
        CurveApprox::TInputEngine input(*path, first);
        YAGL::Feed(*mCompound, input, false, GMatrix());
    }
    path->Finish();
    // Only the first map is computed with snapping options; the second gets a null pointer.
    GeoMapper::TMapOptions snapping;
    snapping.Mode = 1;
    snapping.Distance = 3;
    GeoMapper::ComputeMap(firstMap, firstStack, &snapping);
    {
        // The chains have to be exported after the map is computed and before the output engine
        // below uses the same store.
        CurveApprox::TIntersectionEngine intersections(first);
        firstMap.ExportChains(intersections);
    }

    GeoMapper::TNonEmptyFillSelector selector;
    GeoMapper::Input::TPath* boundary = secondStack.NewPath();
    secondStack.RootGroup()->AddElement(boundary, &attribute);
    bool outsideFilled = false;
    // Without a graph there is no boundary to pass on; the second path is still finished and
    // mapped, with outsideFilled left false.
    if (firstMap.Graph) {
        CurveApprox::TInputEngine input(*boundary, second);
        CurveApprox::TOutputEngine output(input, first);
        GeoMapper::OutputEnvelopes(GeoMapper::TSelectionView{&firstMap, &selector}, output, true);
        const std::vector<GeoMapper::TGraphCell*> regions = GeoMapper::OrderedRegions(firstMap);
        if (!regions.empty()) {
            // The first ordered region is taken as the one outside the contours. Whether the
            // selector picks it decides the fill rule of the second path, so this must be known
            // before the second map is computed.
            GeoMapper::TGraphCell* const outer = regions.front();
            outsideFilled = selector.Select(&outer);
        }
    }
    boundary->Finish();
    boundary->FillRule = outsideFilled ? 102 : 12;
    GeoMapper::ComputeMap(secondMap, secondStack, nullptr);
    {
        CurveApprox::TIntersectionEngine intersections(second);
        secondMap.ExportChains(intersections);
    }
    YAGL::CompoundEngine engine;
    if (secondMap.Graph) {
        CurveApprox::TOutputEngine output(engine, second);
        GeoMapper::OutputEnvelopes(GeoMapper::TSelectionView{&secondMap, &selector}, output, true);
    }
    return GpgWrapResult(engine.TakeCompound(), *this);
}

void GpgCompound::SanitizeDashPattern(std::vector<double>& dashes, double& phase, double& width) {
    // Dashes must sit at even indexes and gaps at odd ones, so an odd pattern a, b, c is repeated
    // as a, b, c, a, b, c. The copy is needed because a vector can't insert a range of its own
    // elements.
    if (dashes.size() % 2 == 1) {
        const std::vector<double> once = dashes;
        dashes.insert(dashes.end(), once.begin(), once.end());
    }
    while (dashes.size() >= 2 && dashes[dashes.size() - 1] == 0 && dashes[dashes.size() - 2] == 0)
        dashes.resize(dashes.size() - 2);
    // Raising dashes takes length from the gaps and can make them too short, so it comes before
    // the merging: 4, 12 becomes 10, 6, and the gap of 6 then makes the pattern solid.
    for (size_t i = 0; i + 1 < dashes.size(); i += 2)
        GpgRaiseDash(dashes, i, 10);
    // Each round removes one dash and gap pair or leaves the loop, so it ends. A gap that is not a
    // number fails the comparison with 10 and is passed over.
    for (;;) {
        size_t gap = 1;
        while (gap < dashes.size() && !(dashes[gap] < 10))
            gap += 2;
        if (gap >= dashes.size())
            break;
        if (dashes.size() <= 2) {
            dashes.clear();
            break;
        }
        // The short gap and its dash join the next dash: 50, 5, 30, 20 becomes 85, 20. When the
        // gap is the last entry, the next dash is the first one: 50, 20, 30, 5 also becomes 85,
        // 20, but the pattern now starts 35 earlier, so the phase grows by 35.
        const double w = dashes[gap - 1] + dashes[gap];
        const bool last = gap + 1 == dashes.size();
        dashes[last ? 0 : gap + 1] += w;
        dashes.erase(dashes.begin() + std::ptrdiff_t(gap - 1),
                     dashes.begin() + std::ptrdiff_t(gap + 1));
        if (last)
            phase += w;
    }
    // With the constant as first argument, a width that is not a number also comes out as 0.01, so
    // callers must test for that beforehand.
    width = std::max(0.01, width);
    bool thinDash = false;
    for (size_t i = 0; i < dashes.size(); i += 2)
        thinDash = thinDash || dashes[i] < 100;
    // 100 compound units equal 0.1 user units, so the shortest dash is then as long as the line is
    // wide. Dashes 50, 200 at width 0.05 become 100, 150 at width 0.1.
    if (thinDash && width < 0.1) {
        for (size_t i = 0; i + 1 < dashes.size(); i += 2)
            GpgRaiseDash(dashes, i, 100);
        width = 0.1;
    }
}

GAutoPtr<GpgCompound> GpgCompound::StrokeOutline(bool normalize) const {
    GpgCompound copy(*this);
    if (normalize)
        copy.NormalizeScale();
    // Read after the optional normalisation, since that changes the matrix along with the width
    // and dashes used below.
    const GMatrix m = copy.mState->GetMatrix();
    const double s = GpgMatrixScale(m);
    GOGraphicsState state;
    copy.GetGraphicsState(state);
    YAGL::StrokeParameters p;
    p.cap = GpgLineCode(state.GetLineCap());
    p.join = GpgLineCode(state.GetLineJoin());
    p.miterLimit = state.GetMiterLimit();
    // A thousandth of a target unit, divided by the scale to get user units and then converted to
    // compound units. At scale 2 this is 0.5.
    p.tolerance = 0.001 / s * kGpgCompoundUnits;
    p.cleanup = normalize ? 2 : 0;
    const GTable<double>& dashes = state.GetDashArray();
    for (int32_t i = 0; i < dashes.GetCount(); ++i)
        p.dashes.push_back(dashes[i] * kGpgCompoundUnits);
    p.dashPhase = state.GetDashPhase() * kGpgCompoundUnits;
    double width = state.GetLineWidth();
    // A width that is no number at all strokes nothing rather than the thinnest line.
    const bool finite = std::isfinite(width);
    // The dashes and phase are already in compound units here while the width is still in user
    // units, as the function expects; the width is converted only afterwards.
    SanitizeDashPattern(p.dashes, p.dashPhase, width);
    p.width = finite ? width * kGpgCompoundUnits : std::nan("");
    GMatrix residual;
    YAGL::CompoundPtr outline;
    try {
        // The engine receives the linear part alone and hands back in residual the matrix still to
        // be applied to the outline, which the return statement does.
        outline = YAGL::StrokeCompound(copy.GetCompound(), p, GMatrix(m.mA, m.mB, m.mC, m.mD, 0, 0),
                                       residual);
    } catch (const std::length_error&) {
        throw GpgGeometryLimitException();
    }
    // The linear part is now in the coordinates, so keeping it in the state would apply it twice.
    // Only the translation, in user units, remains.
    state.SetMatrix(GMatrix(1, 0, 0, 1, m.mE, m.mF));
    return GAutoPtr<GpgCompound>(new GpgCompound(TransformCompound(outline, residual), state));
}

GAutoPtr<GpgCompound> GpgCompound::Offset(double distance, int32_t join, double miterLimit) const {
    YAGL::CompoundPtr offset;
    try {
        // The distance goes from user to compound units, 0.5 becoming 500, and the join from its
        // PDF code to the engine's.
        offset = YAGL::OffsetCompound(mCompound, distance * kGpgCompoundUnits, GpgLineCode(join),
                                      miterLimit);
    } catch (const std::length_error&) {
        throw GpgGeometryLimitException();
    }
    return GpgWrapResult(offset, *this);
}

GAutoPtr<GpgCompound> GpgCompound::OffsetClearRing(double distance, int32_t join,
                                                   double miterLimit) const {
    YAGL::CompoundPtr offset;
    try {
        // Nothing here verifies that the compound is such a ring; the caller must guarantee it and
        // use Offset otherwise.
        offset = YAGL::OffsetClearRing(mCompound, distance * kGpgCompoundUnits, GpgLineCode(join),
                                       miterLimit);
    } catch (const std::length_error&) {
        throw GpgGeometryLimitException();
    }
    return GpgWrapResult(offset, *this);
}

// This definition is not inline, so code that throws or destroys the exception has to link with
// this file.
GpgGeometryLimitException::~GpgGeometryLimitException() = default;

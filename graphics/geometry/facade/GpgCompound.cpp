#include "graphics/geometry/facade/GpgCompound.h"

#include "core/containers/GTable.h"
#include "core/geometry/GComparisonTolerance.h"
#include "core/geometry/GOPathSegments.h"
#include "graphics/geometry/YAGLSubpathOperations.h"
#include "graphics/geometry/facade/GpgPathConversion.h"
#include "model/GOGraphicsState.h"
#include "model/GOPath.h"
#include "model/GOSubPath.h"
#include "model/content/GOLineState.h"
#include "model/resources/GOPathBase.h"

#include <cmath>

namespace {

constexpr double kGpgCompoundUnits = 1000.0;

// The matrix acting on compound coordinates: the translation in thousandths.
GMatrix GpgCompoundUnitMatrix(const GMatrix& m) {
    return GMatrix(m.mA, m.mB, m.mC, m.mD, m.mE * kGpgCompoundUnits, m.mF * kGpgCompoundUnits);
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
        if (box.empty) {
            box = b;
            continue;
        }
        if (b.empty)
            continue;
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
    const bool nonZero = state.GetLineState()->GetFillMode() == GOLineState::kNonZero;
    accumulator.SetFillRule(nonZero ? YAGL::Compound::kNonZero : YAGL::Compound::kEvenOdd);
    return GAutoPtr<GpgCompound>(new GpgCompound(accumulator.TakeCompound(), state));
}

} // namespace

GpgCompound::GpgCompound(YAGL::CompoundPtr compound, const GOGraphicsState& state)
    : mCompound(compound ? std::move(compound) : std::make_shared<const YAGL::Compound>()),
      mState(std::make_unique<GOGraphicsState>(state)) {}

GpgCompound::GpgCompound(const GpgCompound& other)
    : mCompound(other.mCompound), mState(std::make_unique<GOGraphicsState>(*other.mState)) {}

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
    mCompound = TransformCompound(mCompound, GpgCompoundUnitMatrix(matrix));
    mState->SetMatrix(GMatrix());
}

void GpgCompound::NormalizeScale() {
    const GMatrix m = mState->GetMatrix();
    const double s1 = std::sqrt(m.mA * m.mA + m.mB * m.mB);
    const double s2 = GComparisonTolerance::IsNearlyEqual(s1, 0.0)
                          ? std::sqrt(m.mC * m.mC + m.mD * m.mD)
                          : std::fabs(m.mA * m.mD - m.mB * m.mC) / s1;
    const double s = s2 > s1 ? s2 : s1;
    const YAGL::SubpathBounds box = GpgCompoundBox(*mCompound);
    const double ox = -box.x / kGpgCompoundUnits;
    const double oy = -box.y / kGpgCompoundUnits;
    if (s >= 0.1 && s <= 10.0 && std::fabs(ox) <= 10000.0 && std::fabs(oy) <= 10000.0)
        return;
    const GMatrix normal(s, 0.0, 0.0, s, s * ox, s * oy);
    mCompound = TransformCompound(mCompound, GpgCompoundUnitMatrix(normal));
    GMatrix state = s < 1e-30 ? GMatrix() : GMatrix(1.0 / s, 0.0, 0.0, 1.0 / s, -ox, -oy);
    state.Concat(m);
    mState->SetMatrix(state);
    mState->SetLineWidth(mState->GetLineWidth() * s);
    GTable<double> dashes(mState->GetDashArray());
    for (int32_t i = 0; i < dashes.GetCount(); ++i)
        dashes[i] *= s;
    mState->SetDashPattern(dashes, mState->GetDashPhase() * s);
}

void GpgCompound::WriteToPath(GOPath& path) const {
    WriteSubpathsToPathGeometry(*mCompound, path);
    path.SetMatrix(mState->GetMatrix());
}

void GpgCompound::WriteToSegments(GTable<GOPathSegments>& table) const {
    WriteSubpathsToSegmentTable(*mCompound, table);
    const GMatrix matrix = mState->GetMatrix();
    for (int32_t i = 0; i < table.GetCount(); ++i)
        table[i].Transform(matrix);
}

void GpgCompound::Accept(Visitor& visitor) const {
    const GMatrix matrix = mState->GetMatrix();
    const YAGL::CompoundPtr walked =
        GpgIsNearlyIdentity(matrix) ? mCompound
                                    : TransformCompound(mCompound, GpgCompoundUnitMatrix(matrix));
    const double k = kGpgCompoundUnits;
    visitor.BeginCompound();
    for (const YAGL::SubpathPtr& subpath : walked->subpaths) {
        if (!subpath || subpath->points.empty())
            continue;
        visitor.BeginSubpath();
        const YAGL::Point& start = subpath->points.front();
        visitor.MoveTo(start.x / k, start.y / k);
        for (YAGL::SegmentIterator it(*subpath); !it.AtEnd(); ++it) {
            if (it.IsClosingLine())
                continue;
            const YAGL::SubpathSegment s = it.Segment();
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
    if (YAGL::IsIdentityWithinUlps(matrix))
        return compound;
    YAGL::CompoundAccumulator accumulator;
    for (const YAGL::SubpathPtr& subpath : compound->subpaths)
        if (subpath)
            accumulator.AddSubpath(YAGL::TransformSubpath(subpath, matrix));
    accumulator.SetFillRule(compound->fillRule);
    return accumulator.TakeCompound();
}

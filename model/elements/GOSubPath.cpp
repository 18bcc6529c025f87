/*
 * Keeps a sub-path's segments and a lazily computed box, and answers geometric questions partly by
 * building a temporary path. Edits change the segments first and then go through Edited, which
 * drops the cached boxes here and in the owner before reporting the change. Boxes of stroked
 * sub-paths and exact hit tests use a one-sub-path copy painted under the owner's state, so that
 * line width and fill rule count. Marked content is redirected to the element that carries the
 * owner, when there is one.
 */
#include "model/elements/GOSubPath.h"

#include "core/geometry/GMatrix.h"
#include "core/geometry/GQuad.h"
#include "core/streams/GException.h"
#include "core/streams/GExceptionHandler.h"
#include "model/GOContextStack.h"
#include "model/GOException.h"
#include "model/GOObjectKindSet.h"
#include "model/GOVisitor.h"
#include "model/content/GOPathSupport.h"
#include "model/content/GOSubPathEditable.h"
#include "model/elements/GOClipPath.h"
#include "model/elements/GOGraphicsState.h"
#include "model/elements/GOPath.h"
#include "model/resources/GOPathBase.h"

namespace {

// The painted box of a stroked sub-path needs the path support installed.
constexpr int32_t kSubPathNotEditable = 1121015;
constexpr int32_t kPathKind = 21;
constexpr int32_t kClipPathKind = 22;
constexpr double kHairline = 0.001;

// Row-vector convention: with mA 2, mD 3, mE 10, mF 20 and the rest 0, the point (1, 1) becomes
// (12, 23).
GPointBase<double> MapSubPathPoint(const GMatrix& m, double x, double y) {
    return GPointBase<double>(m.mA * x + m.mC * y + m.mE, m.mB * x + m.mD * y + m.mF);
}

bool OwnerIs(const GOPathBase* owner, int32_t kind) {
    return owner != nullptr && owner->GetKindSet().Intersects(GOObjectKindSet(kind));
}

} // namespace

// The owner and the box are left at their defaults, so a copy computes its own box and its edits
// reach no path until it is placed in one.
GOSubPath::GOSubPath(const GOSubPath& other) : GOContentObject(other), mSegments(other.mSegments) {}

GOSubPath::GOSubPath(const GOSubPath& other, GOCloneStrategy& strategy)
    : GOContentObject(other, strategy), mSegments(other.mSegments) {}

GOSubPath::~GOSubPath() = default;

const GOObjectKindSet& GOSubPath::GetKindSet() const {
    static const GOObjectKindSet kinds = GOContentObject::GetKindSet() | GOObjectKindSet(kKind);
    return kinds;
}

std::unique_ptr<GOObject> GOSubPath::Clone(GOCloneStrategy& strategy) const {
    return std::make_unique<GOSubPath>(*this, strategy);
}

void GOSubPath::Process(GOVisitor& visitor) {
    try {
        visitor.VisitSubPath(this);
    } catch (const GException&) {
        visitor.GetExceptionHandler().HandleException();
    }
}

void GOSubPath::NotifyChanged() {
    if (mOwnerPath != nullptr)
        mOwnerPath->Changed();
}

// Both boxes are cleared before the notice goes out, so whoever reacts by asking for a box gets
// one computed from the new segments. The owner's box has to go too, because it covers this
// sub-path.
void GOSubPath::Edited() {
    ClearBBox();
    if (mOwnerPath != nullptr)
        mOwnerPath->ClearBBox();
    NotifyChanged();
}

int32_t GOSubPath::CountSegments() const {
    return mSegments.CountSegments();
}

// The path that paints this sub-path alone under its owner's state: for a clip path a hairline,
// filled by the clip's rule when fill is set; for a path its own state, or a hairline when the
// path paints nothing.
static std::unique_ptr<GOPath> TemporarySubPathPath(const GOSubPath& subPath, bool fill) {
    const GOGraphicsState* defaults = GOGraphicsState::Default();
    // The default state may be null, in which case a freshly constructed one stands in.
    GOGraphicsState state = defaults != nullptr ? *defaults : GOGraphicsState();
    GOPathBase* owner = subPath.GetOwnerPath();
    const GOContentObject* element = owner != nullptr ? owner->GetOwnerElement() : nullptr;
    // The owner is only the geometry part. Its kind says which cast to try on the element that
    // carries it, and both results stay null for a sub-path without an owner.
    const auto* clip =
        OwnerIs(owner, kClipPathKind) ? dynamic_cast<const GOClipPath*>(element) : nullptr;
    const auto* painted =
        OwnerIs(owner, kPathKind) ? dynamic_cast<const GOPath*>(element) : nullptr;
    if (clip != nullptr) {
        clip->FillGraphicsState(state);
        state.SetLineWidth(kHairline);
        state.SetFillMode(fill ? GOPath::FillModeOfRule(owner->GetFillRule())
                               : GOLineState::kNotFilled);
        // Must follow SetFillMode, as it reads the result: a filled clip gets no stroke, and an
        // unfilled one is stroked so that its outline can be hit.
        state.SetStroked(!state.IsFilled());
    } else if (painted != nullptr) {
        painted->FillGraphicsState(state);
        // Without the clip, the answer depends on the sub-path's own shape and not on what is
        // visible of it.
        state.SetClipState(nullptr);
        // A path that paints nothing would never be hit, so its outline is given a hairline to
        // test against.
        if (!state.GetLineState()->IsStroked() && !state.IsFilled()) {
            state.SetLineWidth(kHairline);
            state.SetStroked(true);
        }
    }
    auto path = std::make_unique<GOPath>(state, GOPathSegments(), GMatrix());
    // A copy goes in, because adding a sub-path sets its owner and this one must keep the path it
    // belongs to.
    path->AddSubPath(new GOSubPath(subPath));
    return path;
}

void GOSubPath::GetBBox(GRectBase<double>& box, int32_t space) {
    // An all-zero box means not computed yet. The cached value also depends on the owner's matrix
    // and stroke, so it holds only until ClearBBox is called after a change to either.
    if (mBBox.mX0 == 0 && mBBox.mY0 == 0 && mBBox.mX1 == 0 && mBBox.mY1 == 0) {
        const GOContentObject* element =
            mOwnerPath != nullptr ? mOwnerPath->GetOwnerElement() : nullptr;
        const auto* path =
            OwnerIs(mOwnerPath, kPathKind) ? dynamic_cast<const GOPath*>(element) : nullptr;
        if (path != nullptr && path->IsStroked()) {
            GOPathSupport* support = GOPathSupport::Installed();
            // Only stroked paths need the support; the other branch works from the segments alone.
            if (support == nullptr)
                throw GOSimpleException(kSubPathNotEditable);
            const std::unique_ptr<GOPath> painted = TemporarySubPathPath(*this, true);
            mBBox = support->GetPathBBox(*painted);
        } else {
            const GMatrix matrix = mOwnerPath != nullptr ? mOwnerPath->GetMatrix() : GMatrix();
            mBBox.Unite(GOPathSegments::GetBounds(mSegments, matrix));
        }
    }
    // The cache stays in the unmapped space and only the caller's copy is transformed, so a
    // different context stack at the next call does no harm.
    box = mBBox;
    if (space == 1)
        box.Transform(GOContextStack::TopContentMatrix());
    else if (space == 2)
        box.Transform(GOContextStack::TopPageMatrix());
}

// With a rectangle from 0 to 10 both ways, a box from 2 to 5 hits at once and one from 12 to 15
// misses at once. A box from 5 to 15 overlaps and goes on to the exact test, as does one that
// merely touches at 10.
bool GOSubPath::HitTest(const GRectBase<double>& rect, int32_t space, bool fill) {
    GRectBase<double> box;
    GetBBox(box, space);
    if (box.mX0 >= rect.mX0 && box.mX1 <= rect.mX1 && box.mY0 >= rect.mY0 && box.mY1 <= rect.mY1)
        return true;
    if (box.mX0 > rect.mX1 || rect.mX0 > box.mX1 || box.mY0 > rect.mY1 || rect.mY0 > box.mY1)
        return false;
    // Stays the identity for any space but 1 and 2, so the rectangle is then used as given.
    GMatrix back;
    if (space == 1)
        back = GOContextStack::TopContentMatrix();
    else if (space == 2)
        back = GOContextStack::TopPageMatrix();
    back.Invert();
    // All four corners are mapped, since a rotation or skew turns the rectangle into a general
    // quadrilateral that two corners could not describe.
    const GQuad quad(
        MapSubPathPoint(back, rect.mX0, rect.mY0), MapSubPathPoint(back, rect.mX1, rect.mY0),
        MapSubPathPoint(back, rect.mX1, rect.mY1), MapSubPathPoint(back, rect.mX0, rect.mY1));
    return IntersectsQuad(quad, fill);
}

// The fill flag matters for a clip's sub-path only; under a path, the path's own fill and stroke
// decide.
bool GOSubPath::IntersectsQuad(const GQuad& quad, bool fill) {
    const std::unique_ptr<GOPath> painted = TemporarySubPathPath(*this, fill);
    return painted->IntersectsQuad(quad);
}

// Tests without fill, so a clip's sub-path is hit on its outline and not in its interior.
bool GOSubPath::IntersectsQuad(const GQuad& quad) {
    return IntersectsQuad(quad, false);
}

void GOSubPath::CurveTo(const GPointBase<double>& c1, const GPointBase<double>& c2,
                        const GPointBase<double>& end) {
    mSegments.CurveTo(c1, c2, end);
    Edited();
}

void GOSubPath::CurveToV(const GPointBase<double>& c2, const GPointBase<double>& end) {
    mSegments.CurveToV(c2, end);
    Edited();
}

void GOSubPath::CurveToY(const GPointBase<double>& c1, const GPointBase<double>& end) {
    mSegments.CurveToY(c1, end);
    Edited();
}

void GOSubPath::LineTo(const GPointBase<double>& point) {
    mSegments.LineTo(point);
    Edited();
}

void GOSubPath::SetMoveTo(const GPointBase<double>& point) {
    mSegments.SetMoveTo(point);
    Edited();
}

void GOSubPath::SetRect(const GRectBase<double>& rect) {
    mSegments.SetRect(rect);
    Edited();
}

void GOSubPath::SetRect(const GPointBase<double>& corner, const GPointBase<double>& size) {
    mSegments.SetRect(corner, size);
    Edited();
}

void GOSubPath::GetFirstPoint(GPointBase<double>& point) const {
    mSegments.GetFirstPoint(point);
}

bool GOSubPath::GetLastPoint(GPointBase<double>& point) const {
    return mSegments.GetCurrentPoint(point);
}

void GOSubPath::ClosePath() {
    mSegments.ClosePath();
    Edited();
}

bool GOSubPath::IsClosed() const {
    return mSegments.IsClosed();
}

void GOSubPath::Open() {
    mSegments.RemoveClosing();
    Edited();
}

// The nodes are turned round in an editable built on this sub-path. Its segments are then taken
// over, and Edited comes last so that no box of the old segments remains.
void GOSubPath::Reverse() {
    GOSubPathEditable editable(*this);
    editable.Reverse();
    mSegments = editable.GetSegments();
    Edited();
}

void GOSubPath::Simplify() {
    GOSubPathEditable editable(*this);
    editable.Update();
    mSegments = editable.GetSegments();
    Edited();
}

const GOPathSegments& GOSubPath::GetSegments() const {
    return mSegments;
}

// Changes the stored coordinates themselves and leaves the owner's matrix alone, so GetBBox still
// applies that matrix on top. Returns this sub-path to allow chaining.
GOSubPath* GOSubPath::Transform(const GMatrix& matrix) {
    mSegments.Transform(matrix);
    Edited();
    return this;
}

// Null in two cases, no owner or an owner that no element carries; the marked-content methods then
// fall back to this object's own data.
GOContentObject* GOSubPath::OwnerCarrier() const {
    return mOwnerPath != nullptr ? mOwnerPath->GetOwnerElement() : nullptr;
}

const GOMarkedContentLevels& GOSubPath::GetMarkedContent() const {
    if (const GOContentObject* carrier = OwnerCarrier())
        return carrier->GetMarkedContent();
    return GOContentObject::GetMarkedContent();
}

// With a carrier, the change applies to the whole element and so to its other sub-paths as well.
void GOSubPath::ModifyMarkedContent(const GOMarkedContentLevels& levels) {
    if (GOContentObject* carrier = OwnerCarrier())
        carrier->ModifyMarkedContent(levels);
    else
        GOContentObject::ModifyMarkedContent(levels);
}

GSharedObject<GOMarkedContentState> GOSubPath::GetMarkedContentState() const {
    if (const GOContentObject* carrier = OwnerCarrier())
        return carrier->GetMarkedContentState();
    return GOContentObject::GetMarkedContentState();
}

void GOSubPath::SetMarkedContentState(const GSharedObject<GOMarkedContentState>& state) {
    if (GOContentObject* carrier = OwnerCarrier())
        carrier->SetMarkedContentState(state);
    else
        GOContentObject::SetMarkedContentState(state);
}

/*
 * Keeps a path as a clip, together with a counted matrix part and a fill rule, and answers hit
 * tests by building a temporary path element from them. Graphics states feed the matrix and rule
 * in and receive them back, so the matrix part may have several holders at once. Changes to the
 * matrix drop the cached boxes and then tell the owner. A visit runs inside a pushed object
 * context that is popped again before control leaves.
 */
#include "model/elements/GOClipPath.h"

#include "core/streams/GException.h"
#include "core/streams/GExceptionHandler.h"
#include "model/GOContextStack.h"
#include "model/GOObjectKindSet.h"
#include "model/GOProcessingStrategy.h"
#include "model/GOVisitor.h"
#include "model/elements/GOGraphicsState.h"
#include "model/elements/GOPath.h"

namespace {

constexpr int32_t kClipPathObjectMode = 1;
constexpr int32_t kClipSubPathKind = 17;

// Shares the default state's part where there is one and otherwise makes a fresh one. The result
// is never null, which GetMatrix and SetMatrix rely on, as they use the part without a check.
GSharedObject<GOMatrixState> DefaultClipMatrixPart() {
    if (const GOGraphicsState* state = GOGraphicsState::Default())
        if (state->GetMatrixState() != nullptr)
            return GSharedObject<GOMatrixState>(state->GetMatrixState());
    return GSharedObject<GOMatrixState>(new GOMatrixState);
}

} // namespace

GOClipPath::GOClipPath() : mMatrix(DefaultClipMatrixPart()) {}

GOClipPath::GOClipPath(const GOPathBase& path)
    : GOPathBase(path), mMatrix(DefaultClipMatrixPart()) {
    // A path that no element carries has no marked content or compatibility level to hand over, so
    // the clip keeps its own defaults.
    if (const GOContentObject* carrier = path.GetOwnerElement()) {
        SetMarkedContentState(carrier->GetMarkedContentState());
        SetCompatibilityLevel(carrier->GetCompatibilityLevel());
    }
}

GOClipPath::GOClipPath(const GOPathSegments& segments)
    : GOPathBase(segments, GMatrix()), mMatrix(DefaultClipMatrixPart()) {}

GOClipPath::GOClipPath(const GOClipPath& other, GOCloneStrategy& strategy)
    : GOClippingObject(other, strategy), GOPathBase(other, strategy), mMatrix(other.mMatrix),
      mFillRule(other.mFillRule) {}

GOClipPath::~GOClipPath() {
    mMatrix = nullptr;
}

const GOObjectKindSet& GOClipPath::GetKindSet() const {
    static const GOObjectKindSet kinds =
        GOClippingObject::GetKindSet() | GOPathBase::GetKindSet() | GOObjectKindSet(kKind);
    return kinds;
}

std::unique_ptr<GOObject> GOClipPath::Clone(GOCloneStrategy& strategy) const {
    return std::make_unique<GOClipPath>(*this, strategy);
}

void GOClipPath::Process(GOVisitor& visitor) {
    const GOContextStack::Token token = GOContextStack::PushObject(this, kClipPathObjectMode);
    try {
        if (visitor.GetProcessingStrategy().WantsKinds(GOObjectKindSet(kClipSubPathKind)))
            ProcessSubPaths(visitor);
    } catch (...) {
        // A failure among the sub-paths does not go to the visitor's handler: the context is
        // popped, the exception passes on and VisitClipPath is not called.
        GOContextStack::Pop(token);
        throw;
    }
    try {
        visitor.VisitClipPath(this);
    } catch (const GException&) {
        // A handler that passes the failure on must still find the context as it was.
        try {
            visitor.GetExceptionHandler().HandleException();
        } catch (...) {
            GOContextStack::Pop(token);
            throw;
        }
    }
    try {
        GOContextStack::Pop(token);
    } catch (const GException&) {
        visitor.GetExceptionHandler().HandleException();
    }
}

void GOClipPath::SetOwnerContent(GOContent* content) {
    if (content == GetOwnerContent())
        return;
    // Both bases are told, since the clip is a content object itself and also holds sub-paths that
    // need the same owner.
    GOClippingObject::SetOwnerContent(content);
    GOPathBase::SetOwnerContent(content);
}

bool GOClipPath::Contains(const GOClippingObject* clip) const {
    return clip == nullptr || clip == this;
}

bool GOClipPath::IntersectsQuad(const GQuad& quad, bool fill) {
    const GOGraphicsState* defaults = GOGraphicsState::Default();
    // The probe settings go into a local state object, which starts from the defaults when they
    // exist. FillGraphicsState must come before the stroke and fill settings below, because it
    // writes the fill mode that the no-fill case then replaces.
    GOGraphicsState state = defaults != nullptr ? *defaults : GOGraphicsState();
    FillGraphicsState(state);
    state.SetLineWidth(1.0);
    state.SetStroked(true);
    if (!fill)
        state.SetFillMode(GOLineState::kNotFilled);
    GOPath probe(*this, state);
    return probe.IntersectsQuad(quad);
}

bool GOClipPath::MeetsPolygon(const GQuad& quad) {
    const GOGraphicsState* defaults = GOGraphicsState::Default();
    GOGraphicsState state = defaults != nullptr ? *defaults : GOGraphicsState();
    FillGraphicsState(state);
    // With the stroke off, rule 0 would leave the probe with nothing to hit, so it is tested as
    // rule 1. Rules 1 and 2 keep the mode that FillGraphicsState wrote.
    if (mFillRule == 0)
        state.SetFillMode(GOPath::FillModeOfRule(1));
    state.SetStroked(false);
    GOPath probe(*this, state);
    return probe.IntersectsQuad(quad);
}

bool GOClipPath::HasClips() const {
    return true;
}

bool GOClipPath::ContainsText() const {
    return false;
}

void GOClipPath::GetBBox(GRectBase<double>& box, int32_t space) {
    GOPathBase::GetBBox(box, space);
}

GMatrix GOClipPath::GetMatrix() const {
    return mMatrix->GetMatrix();
}

bool GOClipPath::IsSelected() const {
    return GOSelectable::IsSelected();
}

void GOClipPath::Changed() {
    NotifyChanged();
}

int32_t GOClipPath::GetFillRule() const {
    return mFillRule;
}

void GOClipPath::SetFillRule(int32_t rule) {
    mFillRule = rule;
    NotifyChanged();
}

int32_t GOClipPath::SetFromGraphicsState(const GOGraphicsState& state) {
    // A state without a matrix part leaves the current one in place, so the clip does not end up
    // without a matrix.
    if (state.GetMatrixState() != nullptr)
        mMatrix = state.GetMatrixState();
    ClearBBoxes();
    NotifyChanged();
    const GOLineState* line = state.GetLineState();
    const int32_t rule = line != nullptr ? GOPath::RuleOfFillMode(line->GetFillMode()) : 0;
    // A fill mode that maps to a negative rule counts as no rule: -1 becomes 0, while 2 stays 2. A
    // state without a line part gives 0 too.
    mFillRule = rule < 0 ? 0 : rule;
    return mFillRule;
}

void GOClipPath::FillGraphicsState(GOGraphicsState& state) const {
    state.SetMatrixState(mMatrix.Get());
    state.SetFillMode(GOPath::FillModeOfRule(mFillRule));
}

void GOClipPath::SetMatrix(const GMatrix& matrix) {
    // Other holders must not see the change. With a count of 2 this clip moves to a new part and
    // the other holder keeps the old matrix; with a count of 1 the part is overwritten in place.
    if (mMatrix->GetRefCount() > 1)
        mMatrix = new GOMatrixState(matrix);
    else
        mMatrix->SetMatrix(matrix);
    ClearBBoxes();
    NotifyChanged();
}

void GOClipPath::SetMatrixState(GOMatrixState* part) {
    if (part == nullptr)
        return;
    // From here on the part is shared with whoever passed it, so a later SetMatrix replaces it
    // instead of writing into it while that holder remains.
    mMatrix = part;
    ClearBBoxes();
    NotifyChanged();
}

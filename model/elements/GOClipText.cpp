/*
 * Keeps a shown text as a clip by joining the clipping interface to the text base's glyph tests,
 * under a matrix part of its own. Graphics states supply the text and matrix parts and get them
 * back with the text clip flag set. The cached outline depends on the matrix, so the matrix
 * setters clear it before they tell the owner. Hit tests try the bounding box first and go to the
 * glyphs only when the box leaves the answer open.
 */
#include "model/elements/GOClipText.h"

#include "core/geometry/GQuad.h"
#include "core/streams/GException.h"
#include "core/streams/GExceptionHandler.h"
#include "model/GOContextStack.h"
#include "model/GOObjectKindSet.h"
#include "model/GOProcessingStrategy.h"
#include "model/GOVisitor.h"
#include "model/elements/GOElement.h"
#include "model/elements/GOFontResource.h"
#include "model/elements/GOGraphicsState.h"

#include <initializer_list>

namespace {

constexpr int32_t kClipTextObjectMode = 1;

// The part is never null, whether shared with the default state or new. GetMatrix and SetMatrix
// use it without a check.
GSharedObject<GOMatrixState> ClipTextDefaultMatrixPart() {
    if (const GOGraphicsState* state = GOGraphicsState::Default())
        if (state->GetMatrixState() != nullptr)
            return GSharedObject<GOMatrixState>(state->GetMatrixState());
    return GSharedObject<GOMatrixState>(new GOMatrixState);
}

// The font-resource kinds and the Type 3 glyph content: a strategy that wants none of them is
// not offered the font.
const GOObjectKindSet& ClipTextFontKinds() {
    // The set is built once, on the first call, and later visits reuse it.
    static const GOObjectKindSet kinds = [] {
        GOObjectKindSet set;
        for (const int32_t kind : {8, 34, 35, 36, 37, 38, 39, 40})
            set |= GOObjectKindSet(kind);
        return set;
    }();
    return kinds;
}

// The comparison is exact, without tolerance: even a tiny difference in one of the six numbers
// makes the constructor drop the copied outline.
bool ClipTextSameMatrix(const GMatrix& a, const GMatrix& b) {
    return a.mA == b.mA && a.mB == b.mB && a.mC == b.mC && a.mD == b.mD && a.mE == b.mE &&
           a.mF == b.mF;
}

} // namespace

GOClipText::GOClipText() : mMatrix(ClipTextDefaultMatrixPart()) {}

GOClipText::GOClipText(const GOTextBase& text)
    : GOTextBase(text), mMatrix(ClipTextDefaultMatrixPart()) {
    // The outline the text cached lies in the text's space; under another matrix it would give
    // a box that the glyph test contradicts.
    if (!ClipTextSameMatrix(text.GetMatrix(), GetMatrix()))
        ClearOutline();
    // Asking the carrier changes nothing in it; the text base only offers the question on a
    // writable object.
    if (const GOContentObject* carrier = const_cast<GOTextBase&>(text).GetContentObject()) {
        SetMarkedContentState(carrier->GetMarkedContentState());
        SetCompatibilityLevel(carrier->GetCompatibilityLevel());
    }
}

// The clone holds the same matrix part as its source, so the count is at least 2 and the first
// SetMatrix on either of them gives that one a new part.
GOClipText::GOClipText(const GOClipText& other, GOCloneStrategy& strategy)
    : GOClippingObject(other, strategy), GOTextBase(other, strategy), mMatrix(other.mMatrix) {}

GOClipText::~GOClipText() {
    mMatrix = nullptr;
}

const GOObjectKindSet& GOClipText::GetKindSet() const {
    static const GOObjectKindSet kinds =
        GOClippingObject::GetKindSet() | GOTextBase::GetKindSet() | GOObjectKindSet(kKind);
    return kinds;
}

std::unique_ptr<GOObject> GOClipText::Clone(GOCloneStrategy& strategy) const {
    return std::make_unique<GOClipText>(*this, strategy);
}

void GOClipText::Process(GOVisitor& visitor) {
    const GOContextStack::Token token = GOContextStack::PushObject(this, kClipTextObjectMode);
    try {
        if (visitor.GetProcessingStrategy().WantsKinds(ClipTextFontKinds()))
            ProcessFont(visitor);
    } catch (...) {
        // A failure while the font is processed skips VisitClipText and bypasses the visitor's
        // handler; the context is popped first, so the caller finds the stack as it was before the
        // push.
        GOContextStack::Pop(token);
        throw;
    }
    try {
        visitor.VisitClipText(this);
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

bool GOClipText::Contains(const GOClippingObject* clip) const {
    return clip == nullptr || clip == this;
}

bool GOClipText::IntersectsQuad(const GQuad& quad, bool fill) {
    return GOTextBase::IntersectsQuad(quad, fill);
}

// The base version calls the two-argument test with fill false, which is virtual and so lands in
// the override above and its glyph test.
bool GOClipText::IntersectsQuad(const GQuad& quad) {
    return GOClippingObject::IntersectsQuad(quad);
}

bool GOClipText::MeetsPolygon(const GQuad& quad) {
    return IntersectsQuad(quad, true);
}

bool GOClipText::HasClips() const {
    return true;
}

bool GOClipText::ContainsText() const {
    return true;
}

void GOClipText::GetBBox(GRectBase<double>& box, int32_t space) {
    GOTextBase::GetBoundingRect(box, space);
}

bool GOClipText::HitTest(const GRectBase<double>& rect, int32_t mode) {
    GRectBase<double> box;
    GetBoundingRect(box, mode);
    GQuad quad;
    // The answer has three outcomes. A positive match is a hit and 0 is a miss, both settled by
    // the boxes alone; a negative one, such as -1, leaves it to the glyphs, tested without fill
    // against the quad filled in by this call.
    const int32_t match = GOElement::MatchHitBox(box, rect, mode, quad);
    return match < 0 ? IntersectsQuad(quad) : match > 0;
}

void GOClipText::SetFromGraphicsState(const GOGraphicsState& state) {
    // A state without a matrix part changes only the text part, and the clip keeps its present
    // matrix.
    if (state.GetMatrixState() != nullptr)
        mMatrix = state.GetMatrixState();
    NotifyChanged();
    GOTextBase::SetFromGraphicsState(state);
    NotifyChanged();
}

void GOClipText::FillGraphicsState(GOGraphicsState& state) const {
    GOTextBase::FillGraphicsState(state);
    // Set after the text base has written its share, so the state ends up with this clip's matrix
    // part, now shared between the two.
    state.SetMatrixState(mMatrix.Get());
    state.SetTextClip(true);
}

GMatrix GOClipText::GetMatrix() const {
    return mMatrix->GetMatrix();
}

void GOClipText::SetMatrix(const GMatrix& matrix) {
    // A part with other holders is left to them: at a count of 3 the clip takes a new part and the
    // other two keep the old matrix. Only a sole holder writes in place.
    if (mMatrix->GetRefCount() > 1)
        mMatrix = new GOMatrixState(matrix);
    else
        mMatrix->SetMatrix(matrix);
    ClearOutline();
    NotifyChanged();
}

void GOClipText::SetMatrixState(GOMatrixState* part) {
    // Storing null would make the next GetMatrix fail, so the call is ignored and neither the
    // outline nor the owner is touched.
    if (part == nullptr)
        return;
    mMatrix = part;
    // The cached outline lies in the clip's space, which the new matrix moves.
    ClearOutline();
    NotifyChanged();
}

bool GOClipText::IsSelected() const {
    return GOSelectable::IsSelected();
}

void GOClipText::Changed() {
    NotifyChanged();
}

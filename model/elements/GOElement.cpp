/*
 * Gives page elements their matrix, transparency and clip as reference-counted states that many
 * elements may share. Setters announce the change and first replace a state that others hold too,
 * so an edit stays with this element; getters read the shared state directly. Matrix and
 * transparency are never null once an element is constructed, which the getters rely on without
 * testing, while a null clip means unclipped. The owner content set on an element is handed on to
 * its clip. Clip and soft mask are also offered to a visitor's strategy, which may replace the
 * clip.
 */
#include "model/elements/GOElement.h"

#include "core/geometry/GQuad.h"
#include "core/streams/GException.h"
#include "core/streams/GExceptionHandler.h"
#include "model/GOCloneStrategyShallow.h"
#include "model/GOContextStack.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/GOProcessingStrategy.h"
#include "model/GOTransparencyGroup.h"
#include "model/GOVisitor.h"
#include "model/content/GOClippingGroup.h"
#include "model/elements/GOForm.h"
#include "model/elements/GOFormContent.h"
#include "model/elements/GOGraphicsState.h"
#include "model/elements/GOPageContent.h"
#include "model/resources/GOColorSpaceResource.h"

namespace {

constexpr int32_t kTextClippingGroupKind = 49;
constexpr int32_t kGOElementSoftMaskContentKind = 10;

// A text clipping group may be a group by class as well, but it does not count as plain, so
// AddClip wraps it instead of adding members to it.
bool IsPlainGroup(GOClippingObject* clip) {
    const GOObjectKindSet& kinds = clip->GetKindSet();
    return dynamic_cast<GOClippingGroup*>(clip) != nullptr &&
           kinds.Intersects(GOObjectKindSet(GOClippingGroup::kKind)) &&
           !kinds.Intersects(GOObjectKindSet(kTextClippingGroupKind));
}

// Points are row vectors: mE and mF are the translation, added after the linear part.
GPointBase<double> Map(const GMatrix& m, double x, double y) {
    return GPointBase<double>(m.mA * x + m.mC * y + m.mE, m.mB * x + m.mD * y + m.mF);
}

// The innermost transparency group around the content: a form element that is a group, else
// the page. Forms that are no group are passed through to the content that paints them. Null
// when the walk ends elsewhere (a content of another kind, or one without its owner).
GOTransparencyGroup* EnclosingGroupOfContent(GOContent* content) {
    while (content != nullptr) {
        if (auto* formContent = dynamic_cast<GOFormContent*>(content)) {
            GOForm* form = formContent->GetForm();
            if (form == nullptr)
                return nullptr;
            auto* group = dynamic_cast<GOTransparencyGroup*>(form);
            if (group != nullptr && group->IsTransparencyGroup())
                return group;
            // A form that is no group does not end the search; it goes on in the content that
            // paints the form.
            content = form->GetOwnerContent();
        } else if (dynamic_cast<GOPageContent*>(content) != nullptr) {
            return dynamic_cast<GOPage*>(content->GetContainer());
        } else {
            return nullptr;
        }
    }
    return nullptr;
}

// An ICCBased stroke space is blended in the group's space when that is another one (or none).
bool IsStrokeBlendedInOtherSpace(const GOElement& element,
                                 const GOColorSpaceResource* strokeSpace) {
    // Other spaces never ask for a separate stroke here, so the walk to the enclosing group is
    // made for ICCBased strokes only.
    if (strokeSpace == nullptr || strokeSpace->GetType() != GOColorSpaceResource::kICCBased)
        return false;
    GOTransparencyGroup* group = EnclosingGroupOfContent(element.GetOwnerContent());
    if (group == nullptr)
        return false;
    const GOColorSpaceResource* groupSpace = group->GetGroupColorSpace();
    // A group without a colour space counts as different, so the stroke is treated as blended
    // elsewhere.
    return groupSpace == nullptr || !strokeSpace->IsEquivalent(*groupSpace);
}

} // namespace

// Decides in steps whether fill and stroke can be painted in one go. A fully opaque stroke with
// normal blending, no soft mask and no overprint never needs separating. Stroke alpha 0.5 without
// overprint does. With overprint on for both, equal alphas of 0.5 and a DeviceCMYK stroke, it does
// not.
bool GOElement::NeedsSeparateStroke(const GOElement& element,
                                    const GOColorSpaceResource* strokeSpace) {
    const GOTransparencyState& state = *element.GetTransparencyState();
    const GBuffer blendMode = state.GetBlendMode();
    const bool normalBlending =
        blendMode == GBuffer("Normal") || blendMode == GBuffer("Compatible");
    if (state.GetStrokeAlpha() == 1.0 && normalBlending && state.GetSoftMask() == nullptr &&
        !state.GetStrokeOverprint())
        return false;
    if (!state.GetStrokeOverprint())
        return true;
    // Past this test both overprint flags are on, so only alpha and the blending space can still
    // tell stroke and fill apart.
    if (state.GetFillOverprint() != state.GetStrokeOverprint())
        return true;
    return state.GetStrokeAlpha() != state.GetFillAlpha() ||
           IsStrokeBlendedInOtherSpace(element, strokeSpace);
}

// Shares the states of the default graphics state instead of copying them; the first setter makes
// its own copy. A default clip is not taken over. Fresh states fill in whatever is missing, so
// that neither pointer stays null.
GOElement::GOElement() {
    if (const GOGraphicsState* state = GOGraphicsState::Default()) {
        mMatrix = state->GetMatrixState();
        mTransparency = state->GetTransparencyState();
    }
    if (mMatrix.IsNull())
        mMatrix = new GOMatrixState;
    if (mTransparency.IsNull())
        mTransparency = new GOTransparencyState;
}

// Takes the clip too, but does not set its owner content, as the element has none yet;
// SetOwnerContent does that later.
GOElement::GOElement(const GOGraphicsState& state)
    : mMatrix(state.GetMatrixState()), mTransparency(state.GetTransparencyState()),
      mClip(state.GetClipState()) {
    if (mMatrix.IsNull())
        mMatrix = new GOMatrixState;
    if (mTransparency.IsNull())
        mTransparency = new GOTransparencyState;
}

// The matrix state is simply shared, since SetMatrix replaces a shared one. Transparency and clip
// go through the strategy, which decides how what they refer to is copied.
GOElement::GOElement(const GOElement& other, GOCloneStrategy& strategy)
    : GOContentObject(other, strategy), mMatrix(other.mMatrix) {
    mTransparency = GOTransparencyState::Copy(*other.mTransparency, strategy);
    if (!other.mClip.IsNull())
        mClip = strategy.CloneClipState(other.mClip.Get());
}

GOElement::~GOElement() {
    mClip = nullptr;
    mTransparency = nullptr;
    mMatrix = nullptr;
}

const GOObjectKindSet& GOElement::GetKindSet() const {
    static const GOObjectKindSet kinds = GOContentObject::GetKindSet() | GOObjectKindSet(kKind);
    return kinds;
}

// The clip has to follow the element to its new content. The early return spares the clip a second
// call when nothing changes.
void GOElement::SetOwnerContent(GOContent* content) {
    if (content == GetOwnerContent())
        return;
    GOContentObject::SetOwnerContent(content);
    if (!mClip.IsNull())
        mClip->SetOwnerContent(content);
}

// The box settles the clear cases; only a partial overlap needs the exact shape test in
// IntersectsQuad.
bool GOElement::HitTest(const GRectBase<double>& rect, int32_t space) {
    GRectBase<double> box;
    GetBBox(box, space);
    GQuad quad;
    const int32_t match = MatchHitBox(box, rect, space, quad);
    return match < 0 ? IntersectsQuad(quad) : match > 0;
}

// Returns 1 when the box lies inside the rectangle, 0 when they are apart and -1 when they overlap
// in part; quad is filled only for -1. A box from 0 to 10 on both axes against a rectangle from 5
// to 20 gives -1. Touching edges count as overlap.
int32_t GOElement::MatchHitBox(const GRectBase<double>& box, const GRectBase<double>& rect,
                               int32_t space, GQuad& quad) {
    if (box.mX0 >= rect.mX0 && box.mX1 <= rect.mX1 && box.mY0 >= rect.mY0 && box.mY1 <= rect.mY1)
        return 1;
    // Three of the tests are negated so that a coordinate that is not a number fails them and
    // yields 0, just as the last one does.
    if (!(box.mX0 <= rect.mX1) || !(rect.mX0 <= box.mX1) || !(box.mY0 <= rect.mY1) ||
        !(box.mY1 >= rect.mY0))
        return 0;
    // The rectangle is taken back through the inverse of the current content or page matrix, so
    // the shape can be tested in its own coordinates. It becomes a quad because rotation or skew
    // can leave its sides off the axes.
    GMatrix back;
    if (space == 1)
        back = GOContextStack::TopContentMatrix();
    else if (space == 2)
        back = GOContextStack::TopPageMatrix();
    back.Invert();
    quad = GQuad(Map(back, rect.mX0, rect.mY0), Map(back, rect.mX1, rect.mY0),
                 Map(back, rect.mX1, rect.mY1), Map(back, rect.mX0, rect.mY1));
    return -1;
}

GOClippingObject* GOElement::GetClipState() const {
    return mClip.Get();
}

// Setting the same clip again does nothing, not even a change notice. The clip is stored before
// its owner is set, so the element already holds it during that call.
void GOElement::SetClipState(GOClippingObject* clip) {
    if (clip == mClip.Get())
        return;
    mClip = clip;
    if (clip != nullptr)
        clip->SetOwnerContent(GetOwnerContent());
    NotifyChanged();
}

void GOElement::AddClip(GOClippingObject* clip) {
    if (clip == nullptr)
        return;
    if (mClip.IsNull()) {
        mClip = clip;
        clip->SetOwnerContent(GetOwnerContent());
        NotifyChanged();
        return;
    }
    // A single clip, or a group of another sort, becomes the first member of a new plain group, so
    // that it goes on clipping beside the one being added.
    if (!IsPlainGroup(mClip.Get())) {
        GSharedObject<GOClippingGroup> group(new GOClippingGroup);
        group->SetOwnerContent(GetOwnerContent());
        group->AddMember(mClip.Get(), true);
        mClip = group.Get();
    }
    // Other elements may hold the same group, and adding to it would clip them too, so a shared
    // one is copied first. A group made just above is normally held by this element alone, as its
    // local holder is gone by now.
    if (mClip->GetRefCount() > 1) {
        GSharedObject<GOClippingObject> copy(mClip->MakeUnique());
        copy->SetOwnerContent(GetOwnerContent());
        mClip = copy;
    }
    // The cast depends on the steps above: the clip is a plain group by now, found as such or
    // newly wrapped.
    static_cast<GOClippingGroup*>(mClip.Get())->AddMember(clip, true);
    NotifyChanged();
}

// Matches by identity, not by equal shape: either the whole clip is the one given and the element
// becomes unclipped, or a group is asked to drop it as a member.
bool GOElement::RemoveClip(const GOClippingObject* clip) {
    bool removed = false;
    if (!mClip.IsNull()) {
        if (mClip.Get() == clip) {
            mClip = nullptr;
            removed = true;
        } else if (auto* group = dynamic_cast<GOClippingGroup*>(mClip.Get());
                   group != nullptr &&
                   mClip->GetKindSet().Intersects(GOObjectKindSet(GOClippingGroup::kKind))) {
            removed = group->RemoveMember(clip);
        }
    }
    NotifyChanged();
    return removed;
}

// The way to the transparency state for every setter here. The reference is meant for immediate
// use: once the state is shared again, writing through a kept reference would change other
// elements as well.
GOTransparencyState& GOElement::WritableTransparency() {
    NotifyChanged();
    MakeTransparencyUnique();
    return *mTransparency;
}

// A count of 1 means that only this element holds the state, and it is changed in place. From 2
// upwards a copy takes its place here and the other holders keep the old one.
void GOElement::MakeTransparencyUnique() {
    if (mTransparency.IsNull() || mTransparency->GetRefCount() < 2)
        return;
    GOCloneStrategyShallow strategy;
    GSharedObject<GOTransparencyState> copy = GOTransparencyState::Copy(*mTransparency, strategy);
    mTransparency = copy;
}

void GOElement::SetStrokeOverprint(bool on) {
    WritableTransparency().SetStrokeOverprint(on);
}

void GOElement::SetFillOverprint(bool on) {
    WritableTransparency().SetFillOverprint(on);
}

// The state keeps a number, the element offers a switch: true is stored as 1, and reading back
// treats any value but 0 as on.
void GOElement::SetOverprintMode(bool on) {
    WritableTransparency().SetOverprintMode(on ? 1 : 0);
}

void GOElement::SetRenderingIntent(const GBuffer& name) {
    WritableTransparency().SetRenderingIntent(name);
}

// Getters read the state without making it unique, so that mere reading does not break up sharing.
bool GOElement::GetStrokeOverprint() const {
    return mTransparency->GetStrokeOverprint();
}

bool GOElement::GetFillOverprint() const {
    return mTransparency->GetFillOverprint();
}

bool GOElement::GetOverprintMode() const {
    return mTransparency->GetOverprintMode() != 0;
}

GBuffer GOElement::GetRenderingIntent() const {
    return mTransparency->GetRenderingIntent();
}

// A shared state is replaced outright instead of being copied first, because the new matrix
// overwrites the old one anyway.
void GOElement::SetMatrix(const GMatrix& matrix) {
    if (mMatrix->GetRefCount() > 1)
        mMatrix = new GOMatrixState(matrix);
    else
        mMatrix->SetMatrix(matrix);
    NotifyChanged();
}

GMatrix GOElement::GetMatrix() const {
    return mMatrix->GetMatrix();
}

void GOElement::SetAlphaIsShape(bool shape) {
    WritableTransparency().SetAlphaIsShape(shape);
}

void GOElement::SetFillAlpha(double alpha) {
    WritableTransparency().SetFillAlpha(alpha);
}

void GOElement::SetStrokeAlpha(double alpha) {
    WritableTransparency().SetStrokeAlpha(alpha);
}

void GOElement::SetBlendMode(const GBuffer& name) {
    WritableTransparency().SetBlendMode(name);
}

void GOElement::SetBlendModes(const GTable<GBuffer>& names) {
    WritableTransparency().SetBlendModes(names);
}

bool GOElement::GetAlphaIsShape() const {
    return mTransparency->GetAlphaIsShape();
}

double GOElement::GetFillAlpha() const {
    return mTransparency->GetFillAlpha();
}

double GOElement::GetStrokeAlpha() const {
    return mTransparency->GetStrokeAlpha();
}

GBuffer GOElement::GetBlendMode() const {
    return mTransparency->GetBlendMode();
}

GOSoftMaskDict* GOElement::GetSoftMask() const {
    return mTransparency->GetSoftMask();
}

// The element's current matrix is recorded along with the mask. SetMatrix does not touch that
// record, so an element moved later needs SetSoftMaskMatrix if its mask is to move too.
void GOElement::SetSoftMask(GOSoftMaskDict* mask) {
    const GMatrix matrix = GetMatrix();
    WritableTransparency().SetSoftMask(mask, matrix);
}

GMatrix GOElement::GetSoftMaskMatrix() const {
    return mTransparency->GetSoftMaskMatrix();
}

void GOElement::SetSoftMaskMatrix(const GMatrix& matrix) {
    WritableTransparency().SetSoftMaskMatrix(matrix);
}

// A missing matrix or transparency state leaves the present one, which keeps both pointers
// non-null; a missing clip, by contrast, removes the element's clip. States are taken by
// reference, so the next setter splits them off.
void GOElement::SetFromGraphicsState(const GOGraphicsState& state) {
    NotifyChanged();
    if (state.GetMatrixState() != nullptr)
        mMatrix = state.GetMatrixState();
    NotifyChanged();
    if (state.GetTransparencyState() != nullptr)
        mTransparency = state.GetTransparencyState();
    SetClipState(state.GetClipState());
    NotifyChanged();
}

// Hands out the state objects themselves, not copies; a null clip is passed on as well, so no clip
// from before is left in the state.
void GOElement::FillGraphicsState(GOGraphicsState& state) const {
    state.SetMatrixState(mMatrix.Get());
    state.SetTransparencyState(mTransparency.Get());
    state.SetClipState(mClip.Get());
}

void GOElement::ProcessClipState(GOVisitor& visitor) {
    if (mClip.IsNull())
        return;
    try {
        // The strategy's answer becomes the clip: the same object changes nothing, another one
        // replaces it and null removes it. A GException goes to the visitor's handler, with the
        // clip left as it was if the strategy threw.
        SetClipState(visitor.GetProcessingStrategy().FirstVisitOfClipState(mClip.Get(), visitor));
    } catch (const GException&) {
        visitor.GetExceptionHandler().HandleException();
    }
}

void GOElement::ProcessSoftMask(GOVisitor& visitor) {
    try {
        GOProcessingStrategy& strategy = visitor.GetProcessingStrategy();
        GOSoftMaskDict* mask = GetSoftMask();
        // The strategy is asked about the kind first, so that nothing is pushed for visitors
        // without interest in soft mask content.
        if (mask == nullptr || !strategy.WantsKinds(GOObjectKindSet(kGOElementSoftMaskContentKind)))
            return;
        const GOContextStack::Token token =
            GOContextStack::PushObject(this, GOContextStack::kSoftMaskOwnerMode);
        // The guard takes the element off the context stack on every way out. If MarkVisited
        // throws, the pop happens before the handler below runs, which thus sees the stack as it
        // was before the push.
        struct Pop {
            GOContextStack::Token mToken;
            ~Pop() { GOContextStack::Pop(mToken); }
        } pop{token};
        strategy.MarkVisited(mask, visitor);
    } catch (const GException&) {
        visitor.GetExceptionHandler().HandleException();
    }
}

// This and the following setters for printing parameters go through the writable state too, so
// each call notifies and may copy, even when the value stays the same.
void GOElement::SetBlackGeneration(GOFunction* function) {
    WritableTransparency().SetBlackGeneration(function);
}

void GOElement::SetUndercolorRemoval(GOFunction* function) {
    WritableTransparency().SetUndercolorRemoval(function);
}

void GOElement::SetTransferFunction(GOFunction* function) {
    WritableTransparency().SetTransferFunction(function);
}

void GOElement::SetTransferFunctions(const GTable<GSharedObject<GOFunction>>& functions) {
    WritableTransparency().SetTransferFunctions(functions);
}

void GOElement::SetHalftone(const GAObject& object) {
    WritableTransparency().SetHalftoneObject(object);
}

void GOElement::SetHalftone(const GOHalftone* halftone) {
    WritableTransparency().SetHalftone(halftone);
}

// The parameters are unsigned 16-bit numbers, so a negative phase wraps on the way in: -1 arrives
// as 65535.
void GOElement::SetHalftonePhase(uint16_t x, uint16_t y) {
    WritableTransparency().SetHalftonePhase(x, y);
}

void GOElement::SetHalftoneOrigin(double x, double y) {
    WritableTransparency().SetHalftoneOrigin(x, y);
}

void GOElement::RemoveHalftoneOrigin() {
    WritableTransparency().ResetHalftoneOrigin();
}

void GOElement::SetBlackPointCompensation(int32_t value) {
    WritableTransparency().SetBlackPointCompensation(value);
}

void GOElement::RemoveBlackPointCompensation() {
    WritableTransparency().ResetBlackPointCompensation();
}

// No range is checked here; the value reaches the state as given.
void GOElement::SetSmoothness(double smoothness) {
    WritableTransparency().SetSmoothness(smoothness);
}

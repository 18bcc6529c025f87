/*
 * Holds the transparency, overprint, halftone and related device settings of a graphics state, and
 * copies them under a clone strategy. Blend modes and intents are kept as indices into two name
 * tables shared by all states, so copying a state copies numbers and reading turns them back into
 * names. The halftone origin passes through the matrix of the content being walked, so setting and
 * reading it depend on the context stack at that moment. Several settings are stored in a
 * different form from the one callers see, so they should go through the setters.
 */
#include "model/resources/GOTransparencyState.h"

#include "model/GOCloneStrategy.h"
#include "model/GOContextStack.h"
#include "model/GOObjectFactory.h"
#include "model/content/GOHalftone.h"
#include "model/elements/GOGraphicsState.h"
#include "model/resources/GOFunction.h"
#include "model/resources/GOSoftMaskDict.h"

#include <cmath>

namespace {

// A function-local static is built on first use, so a state created during static initialisation
// still finds its table.
GTable<GBuffer>& BlendModeNames() {
    static GTable<GBuffer> names;
    return names;
}

GTable<GBuffer>& IntentNames() {
    static GTable<GBuffer> names;
    return names;
}

// The name's index, appending it when it is new.
int32_t IndexOf(GTable<GBuffer>& table, const GBuffer& name) {
    for (int32_t i = 0; i < table.GetCount(); ++i) {
        if (table[i] == name)
            return i;
    }
    table.Append(name);
    return table.GetCount() - 1;
}

// An index outside the table reads as an empty name; this is how the intent -1 of a new state
// becomes "none".
GBuffer NameAt(const GTable<GBuffer>& table, int32_t index) {
    if (index < 0 || index >= table.GetCount())
        return GBuffer();
    return table[index];
}

// The innermost content-to-page matrix, or its inverse; the identity when it is singular.
GMatrix ContentToPage(bool inverse) {
    GMatrix m = GOContextStack::TopPageMatrix();
    // The determinant is tested for both directions, so setting and reading fall back to the
    // identity together and an origin still reads back unchanged.
    if (std::fabs(m.mA * m.mD - m.mB * m.mC) < 1e-30)
        return GMatrix();
    if (inverse)
        m.Invert();
    return m;
}

GOFunction* CloneFunction(GOFunction* function, GOCloneStrategy& strategy) {
    return function != nullptr ? function->Clone(strategy) : nullptr;
}

} // namespace

GOTransparencyState::GOTransparencyState()
    : mFlags(0), mIntent(-1), mFillAlpha(1.0), mStrokeAlpha(1.0), mSmoothness(-1.0),
      mAlphaIsShape(false), mTextKnockout(true), mHalftonePhaseX(0), mHalftonePhaseY(0),
      mHalftoneOriginX(0), mHalftoneOriginY(0), mHalftoneOriginNotSet(1),
      mBlackPoint(kBlackPointNotSet) {
    mBlendModes.Append(IndexOf(BlendModeNames(), GBuffer("Normal")));
}

// The copy starts with a reference count of its own. The soft mask is first shared by the
// initialiser and replaced by a clone only under a PDF-object strategy, whereas the functions
// start empty and always go through the strategy.
GOTransparencyState::GOTransparencyState(const GOTransparencyState& source,
                                         GOCloneStrategy& strategy)
    : GRefCount(), mFlags(source.mFlags), mIntent(source.mIntent), mBlendModes(source.mBlendModes),
      mFillAlpha(source.mFillAlpha), mStrokeAlpha(source.mStrokeAlpha),
      mSmoothness(source.mSmoothness), mAlphaIsShape(source.mAlphaIsShape),
      mTextKnockout(source.mTextKnockout), mSoftMask(source.mSoftMask), mHalftone(source.mHalftone),
      mHalftonePhaseX(source.mHalftonePhaseX), mHalftonePhaseY(source.mHalftonePhaseY),
      mHalftoneOriginX(source.mHalftoneOriginX), mHalftoneOriginY(source.mHalftoneOriginY),
      mHalftoneOriginNotSet(source.mHalftoneOriginNotSet), mBlackPoint(source.mBlackPoint) {
    // The matrix is solely owned by its state, so it is duplicated; changing it in the copy leaves
    // the source alone.
    if (source.mSoftMaskMatrix)
        mSoftMaskMatrix = std::make_unique<GMatrix>(*source.mSoftMaskMatrix);
    // Copies of PDF objects take a soft mask of their own over the copied dictionary.
    if (strategy.GetLowLevelStrategy() != nullptr && !source.mSoftMask.IsNull())
        mSoftMask = source.mSoftMask->Clone(strategy);
    mBlackGeneration = CloneFunction(source.mBlackGeneration.Get(), strategy);
    mUndercolorRemoval = CloneFunction(source.mUndercolorRemoval.Get(), strategy);
    for (int32_t i = 0; i < kTransferSlots; ++i)
        mTransfer[i] = CloneFunction(source.mTransfer[i].Get(), strategy);
    if (strategy.GetLowLevelStrategy() != nullptr && !mHalftone.IsNull())
        mHalftone.Clone(*strategy.GetLowLevelStrategy(), strategy.GetTargetDoc());
}

GOTransparencyState::~GOTransparencyState() = default;

GSharedObject<GOTransparencyState> GOTransparencyState::Copy(const GOTransparencyState& state,
                                                             GOCloneStrategy& strategy) {
    return GSharedObject<GOTransparencyState>(new GOTransparencyState(state, strategy));
}

void GOTransparencyState::SetStrokeOverprint(bool on) {
    // The bit operations are done in int, hence the casts back. Clearing this bit in flags 0x03
    // leaves 0x02, so the other flags survive.
    mFlags = on ? uint8_t(mFlags | kStrokeOverprint) : uint8_t(mFlags & ~kStrokeOverprint);
}

void GOTransparencyState::SetFillOverprint(bool on) {
    mFlags = on ? uint8_t(mFlags | kFillOverprint) : uint8_t(mFlags & ~kFillOverprint);
}

void GOTransparencyState::SetOverprintMode(int32_t mode) {
    mFlags = mode != 0 ? uint8_t(mFlags | kOverprintMode) : uint8_t(mFlags & ~kOverprintMode);
}

GBuffer GOTransparencyState::GetRenderingIntent() const {
    return NameAt(IntentNames(), mIntent);
}

// Even an empty name gets a slot, so the slot is then no longer -1 although the name reads back
// empty.
void GOTransparencyState::SetRenderingIntent(const GBuffer& name) {
    mIntent = IndexOf(IntentNames(), name);
}

// Gives only the first of the stored modes; GetBlendModes gives the whole list.
GBuffer GOTransparencyState::GetBlendMode() const {
    return mBlendModes.GetCount() > 0 ? NameAt(BlendModeNames(), mBlendModes[0]) : GBuffer();
}

void GOTransparencyState::GetBlendModes(GTable<GBuffer>& names) const {
    names.RemoveAll();
    for (int32_t i = 0; i < mBlendModes.GetCount(); ++i)
        names.Append(NameAt(BlendModeNames(), mBlendModes[i]));
}

void GOTransparencyState::SetBlendMode(const GBuffer& name) {
    mBlendModes.RemoveAll();
    mBlendModes.Append(IndexOf(BlendModeNames(), name));
}

void GOTransparencyState::SetBlendModes(const GTable<GBuffer>& names) {
    // Storing "Normal" here keeps the list from becoming empty, so GetBlendMode still has a first
    // entry.
    if (names.GetCount() == 0) {
        SetBlendMode(GBuffer("Normal"));
        return;
    }
    mBlendModes.RemoveAll();
    for (int32_t i = 0; i < names.GetCount(); ++i)
        mBlendModes.Append(IndexOf(BlendModeNames(), names[i]));
}

// Mask and matrix change together, so a dropped mask leaves no stale matrix behind.
void GOTransparencyState::SetSoftMask(GOSoftMaskDict* mask, const GMatrix& matrix) {
    mSoftMask = mask;
    if (mask != nullptr)
        mSoftMaskMatrix = std::make_unique<GMatrix>(matrix);
    else
        mSoftMaskMatrix.reset();
}

void GOTransparencyState::SetSoftMask(GOSoftMaskDict* mask, const GOGraphicsState& state) {
    SetSoftMask(mask, state.GetMatrix());
    if (mask != nullptr)
        mask->SetGraphicsState(state);
}

void GOTransparencyState::SetSoftMaskMatrix(const GMatrix& matrix) {
    if (mSoftMaskMatrix)
        *mSoftMaskMatrix = matrix;
}

GMatrix GOTransparencyState::GetSoftMaskMatrix() const {
    return mSoftMaskMatrix ? *mSoftMaskMatrix : GMatrix();
}

void GOTransparencyState::SetBlackGeneration(GOFunction* function) {
    mBlackGeneration = function;
}

void GOTransparencyState::SetUndercolorRemoval(GOFunction* function) {
    mUndercolorRemoval = function;
}

// Clearing the other slots matters: a leftover function there would make GetTransferFunctions
// report four entries instead of one.
void GOTransparencyState::SetTransferFunction(GOFunction* function) {
    mTransfer[0] = function;
    for (int32_t i = 1; i < kTransferSlots; ++i)
        mTransfer[i] = nullptr;
}

void GOTransparencyState::SetTransferFunctions(const GTable<GSharedObject<GOFunction>>& functions) {
    switch (functions.GetCount()) {
    case 0:
        SetTransferFunction(nullptr);
        break;
    case 1:
        SetTransferFunction(functions[0].Get());
        break;
    // With four entries null ones are stored as well, so each function keeps its slot. Two or
    // three entries leave the previous functions in place.
    case kTransferSlots:
        for (int32_t i = 0; i < kTransferSlots; ++i)
            mTransfer[i] = functions[i];
        break;
    default:
        break;
    }
}

void GOTransparencyState::GetTransferFunctions(GTable<GSharedObject<GOFunction>>& functions) const {
    functions.RemoveAll();
    // If only slot 2 is set, all four entries are returned, three of them null, so that positions
    // still tell the slots apart and SetTransferFunctions can restore them.
    const bool others = !mTransfer[1].IsNull() || !mTransfer[2].IsNull() || !mTransfer[3].IsNull();
    if (mTransfer[0].IsNull() && !others)
        return;
    functions.Append(mTransfer[0]);
    if (others) {
        for (int32_t i = 1; i < kTransferSlots; ++i)
            functions.Append(mTransfer[i]);
    }
}

void GOTransparencyState::SetHalftoneObject(const GAObject& object) {
    if (object.GetType() == GAObjectImp::kName)
        mHalftone = GAObject();
    else
        mHalftone = object;
}

void GOTransparencyState::SetHalftone(const GOHalftone* halftone) {
    mHalftone = halftone != nullptr ? halftone->GetPDFObject() : GAObject();
}

GOHalftone* GOTransparencyState::GetHalftone() const {
    // Other types, including the null object stored for a name, return before the factory is
    // asked.
    const int32_t type = mHalftone.GetType();
    if (type != GAObjectImp::kDict && type != GAObjectImp::kStream)
        return nullptr;
    GOObjectFactory* factory = GOObjectFactory::Instance();
    return factory != nullptr ? factory->GetHalftone(mHalftone) : nullptr;
}

// With a matrix scaling by 2 and moving by 10 and 20, the point 5 5 is stored as 20 30. Reading
// under the same matrix gives 5 5 again; under another matrix the same page point comes back with
// other coordinates.
void GOTransparencyState::SetHalftoneOrigin(double x, double y) {
    const GMatrix m = ContentToPage(false);
    mHalftoneOriginX = m.mA * x + m.mC * y + m.mE;
    mHalftoneOriginY = m.mB * x + m.mD * y + m.mF;
    mHalftoneOriginNotSet = 0;
}

void GOTransparencyState::GetHalftoneOrigin(double& x, double& y) const {
    const GMatrix m = ContentToPage(true);
    x = m.mA * mHalftoneOriginX + m.mC * mHalftoneOriginY + m.mE;
    y = m.mB * mHalftoneOriginX + m.mD * mHalftoneOriginY + m.mF;
}

// The zeros alone do not mean "not set": under a matrix that moves by 10 and 20 they would read
// back as -10 -20. Callers need IsHalftoneOriginSet to tell.
void GOTransparencyState::ResetHalftoneOrigin() {
    mHalftoneOriginX = 0;
    mHalftoneOriginY = 0;
    mHalftoneOriginNotSet = 1;
}

// The stored codes differ from the callers' values: off 0 becomes 1, default 1 becomes 3 and on 2
// becomes 0. Stored 2 is left for "not set", so a caller's value must not be written to the field
// directly.
void GOTransparencyState::SetBlackPointCompensation(int32_t value) {
    switch (value) {
    case kBlackPointOff:
        mBlackPoint = 1;
        break;
    case kBlackPointDefault:
        mBlackPoint = 3;
        break;
    case kBlackPointOn:
        mBlackPoint = 0;
        break;
    default:
        break;
    }
}

int32_t GOTransparencyState::GetBlackPointCompensation() const {
    switch (mBlackPoint) {
    case 0:
        return kBlackPointOn;
    case 1:
        return kBlackPointOff;
    // Covers both stored 3 and the unset 2. Passing the answer back to the setter would therefore
    // turn an unset state into one explicitly set to default; IsBlackPointCompensationSet tells
    // them apart.
    default:
        return kBlackPointDefault;
    }
}

// Counts the distinct names met by all states in the process, not the modes of one state.
int32_t GOTransparencyState::GetBlendModeNameCount() {
    return BlendModeNames().GetCount();
}

int32_t GOTransparencyState::GetIntentNameCount() {
    return IntentNames().GetCount();
}

/*
 * Keeps a graphics state as a bundle of reference-counted parts that are shared on copy and split
 * on the first write. A setter calls the Make...Unique method of its part and then writes through
 * the handle, so the states still sharing the old part keep their values. New states start from
 * the parts of the default state, which has to be created before they can share it. CopyParameters
 * moves selected parameters to another state through those same setters, and the UsedParts
 * functions give masks in the same bits for each kind of painted object.
 */
#include "model/elements/GOGraphicsState.h"

#include "model/GOCloneStrategyShallow.h"
#include "model/GOObjectKindSet.h"
#include "model/content/GOClippingGroup.h"
#include "model/content/GOGraphicsStateParameters.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOTextClippingGroup.h"
#include "model/resources/GOFunction.h"
#include "model/resources/GOSoftMaskDict.h"

namespace {

// Owned here: set by CreateDefault, deleted by ReleaseDefault, null before and after.
GOGraphicsState* gDefault = nullptr;

// The kind text clipping groups carry besides that of clipping groups.
constexpr int32_t kGOGraphicsStateTextClippingGroupKind = 49;

// Replaces a shared part with a shallow clone. After B is copied from A, both see a count of 2;
// the first one to write clones, and the other then finds a count of 1 and writes in place. A null
// part stays null, so the setters that write through the handle need a part to be there.
template <class Part>
void MakeUnique(GSharedObject<Part>& part) {
    if (part.IsNull() || part->GetRefCount() < 2)
        return;
    GOCloneStrategyShallow strategy;
    // The clone is held by a handle of its own before the old part is let go.
    GSharedObject<Part> copy = part->Clone(strategy);
    part = copy;
}

} // namespace

GOGraphicsState::GOGraphicsState() : mTextClip(false) {
    // Setters on the new state split these parts from the default before writing, so the default
    // keeps its values. The clip stays null on both paths.
    if (gDefault != nullptr) {
        mColor = gDefault->mColor;
        mText = gDefault->mText;
        mLine = gDefault->mLine;
        mTransparency = gDefault->mTransparency;
        mMatrix = gDefault->mMatrix;
        return;
    }
    mColor = new GOColorState;
    mText = new GOTextState;
    mLine = new GOLineState;
    mTransparency = new GOTransparencyState;
    mMatrix = new GOMatrixState;
}

GOGraphicsState::GOGraphicsState(const GOGraphicsState& other)
    : mClip(other.mClip), mColor(other.mColor), mText(other.mText), mLine(other.mLine),
      mTransparency(other.mTransparency), mMatrix(other.mMatrix), mTextClip(other.mTextClip) {}

GOGraphicsState::~GOGraphicsState() = default;

GOGraphicsState& GOGraphicsState::Assign(const GOGraphicsState& other) {
    // Each handle takes the new reference before it lets the old one go.
    mClip = other.mClip;
    mColor = other.mColor;
    mText = other.mText;
    mLine = other.mLine;
    mTransparency = other.mTransparency;
    mMatrix = other.mMatrix;
    mTextClip = other.mTextClip;
    return *this;
}

GOGraphicsState GOGraphicsState::Clone(GOCloneStrategy& strategy) const {
    // Starts with everything shared, so what is not replaced below stays shared: the line and
    // matrix parts. That is enough for them, as a later setter on either state splits them first.
    GOGraphicsState copy(*this);
    if (!mColor.IsNull())
        copy.mColor = mColor->Clone(strategy);
    if (!mText.IsNull())
        copy.mText = mText->Clone(strategy);
    if (!mTransparency.IsNull())
        copy.mTransparency = GOTransparencyState::Copy(*mTransparency, strategy);
    if (!mClip.IsNull())
        copy.mClip = strategy.CloneClipState(mClip.Get());
    return copy;
}

void GOGraphicsState::CreateDefault() {
    if (gDefault != nullptr)
        return;
    // The constructor runs while gDefault is still null and so makes fresh parts; the pointer is
    // set only afterwards.
    gDefault = new GOGraphicsState;
}

GOGraphicsState* GOGraphicsState::Default() {
    return gDefault;
}

void GOGraphicsState::ReleaseDefault() {
    GOGraphicsState* state = gDefault;
    // Cleared before the delete, so a state built from here on makes its own parts instead of
    // reaching into the one being destroyed. States that still share the default's parts keep them
    // alive by their references. A second call deletes null, which does nothing.
    gDefault = nullptr;
    delete state;
}

void GOGraphicsState::MakeColorUnique() {
    MakeUnique(mColor);
}

void GOGraphicsState::MakeTextUnique() {
    MakeUnique(mText);
}

// Written out because the line part's Clone takes no strategy, which the template would pass.
void GOGraphicsState::MakeLineUnique() {
    if (mLine.IsNull() || mLine->GetRefCount() < 2)
        return;
    GSharedObject<GOLineState> copy = mLine->Clone();
    mLine = copy;
}

// Written out because this part is copied by the static Copy and not by a Clone member.
void GOGraphicsState::MakeTransparencyUnique() {
    if (mTransparency.IsNull() || mTransparency->GetRefCount() < 2)
        return;
    GOCloneStrategyShallow strategy;
    GSharedObject<GOTransparencyState> copy = GOTransparencyState::Copy(*mTransparency, strategy);
    mTransparency = copy;
}

// With plain clips A, B and C, the first call stores A itself, the second wraps A in a new group
// and adds B, and the third adds C to that same group. If the state was copied before C came, the
// group has two holders and is copied first, so the other state still clips by A and B only.
void GOGraphicsState::AddClip(GOClippingObject* clip) {
    if (mClip.IsNull()) {
        mClip = clip;
        return;
    }
    auto* group = dynamic_cast<GOClippingGroup*>(mClip.Get());
    // Only a plain group may take further members. A text clipping group is also a GOClippingGroup
    // by type, so both the cast and its extra kind rule it out, and it is wrapped whole like a
    // single clip.
    const bool plainGroup =
        group != nullptr &&
        mClip->GetKindSet().Intersects(GOObjectKindSet(GOClippingGroup::kKind)) &&
        dynamic_cast<GOTextClippingGroup*>(group) == nullptr &&
        !mClip->GetKindSet().Intersects(GOObjectKindSet(kGOGraphicsStateTextClippingGroupKind));
    if (!plainGroup) {
        GSharedObject<GOClippingGroup> wrapper(new GOClippingGroup);
        wrapper->SetOwnerContent(mClip->GetOwnerContent());
        // The old clip has to join the wrapper before mClip is overwritten, since mClip may hold
        // its last reference.
        wrapper->AddMember(mClip.Get(), true);
        mClip = wrapper.Get();
        group = wrapper.Get();
    }
    // A wrapper made just above has mClip as its only holder by now, so this copies only a group
    // that was already there and is shared.
    if (group->GetRefCount() > 1) {
        GSharedObject<GOClippingObject> copy(group->MakeUnique());
        // The owner is read from the old group while mClip still holds it; the handle moves to the
        // copy after that.
        copy->SetOwnerContent(group->GetOwnerContent());
        mClip = copy;
        group = static_cast<GOClippingGroup*>(copy.Get());
    }
    group->AddMember(clip, true);
}

void GOGraphicsState::SetStrokeColor(const GOColorSpec& color) {
    MakeColorUnique();
    // The handle is read after MakeColorUnique, which may have put a new part in it. A pointer
    // taken earlier from GetColorState can therefore still lead to the old, shared part.
    mColor->SetStrokeColor(color);
}

void GOGraphicsState::SetFillColor(const GOColorSpec& color) {
    MakeColorUnique();
    mColor->SetFillColor(color);
}

void GOGraphicsState::SetStrokeColorSpace(GOColorSpaceResource* space) {
    MakeColorUnique();
    mColor->SetStrokeColorSpace(space);
}

void GOGraphicsState::SetFillColorSpace(GOColorSpaceResource* space) {
    MakeColorUnique();
    mColor->SetFillColorSpace(space);
}

void GOGraphicsState::SetStrokeColorValue(const GOColorValue& value) {
    MakeColorUnique();
    mColor->SetStrokeColorValue(value);
}

void GOGraphicsState::SetFillColorValue(const GOColorValue& value) {
    MakeColorUnique();
    mColor->SetFillColorValue(value);
}

// Defines a setter that forwards to the part's setter of the same name: Leading gives SetLeading,
// which calls mText->SetLeading. Setters whose names differ between state and part, such as
// SetTextFont, are written by hand.
#define QZV_TEXT_SETTER(Name, Type)                                                                \
    void GOGraphicsState::Set##Name(Type value) {                                                  \
        MakeTextUnique();                                                                          \
        mText->Set##Name(value);                                                                   \
    }
QZV_TEXT_SETTER(CharSpacing, double)
QZV_TEXT_SETTER(WordSpacing, double)
QZV_TEXT_SETTER(HorizontalScaling, double)
QZV_TEXT_SETTER(Leading, double)
QZV_TEXT_SETTER(FontSize, double)
QZV_TEXT_SETTER(TextRise, double)
#undef QZV_TEXT_SETTER

void GOGraphicsState::SetTextFont(GOFontResource* font) {
    MakeTextUnique();
    mText->SetFont(font);
}

#define QZV_LINE_SETTER(Name, Type)                                                                \
    void GOGraphicsState::Set##Name(Type value) {                                                  \
        MakeLineUnique();                                                                          \
        mLine->Set##Name(value);                                                                   \
    }
QZV_LINE_SETTER(LineWidth, double)
QZV_LINE_SETTER(LineCap, int32_t)
QZV_LINE_SETTER(LineJoin, int32_t)
QZV_LINE_SETTER(MiterLimit, double)
QZV_LINE_SETTER(Flatness, double)
QZV_LINE_SETTER(StrokeAdjustment, int32_t)
QZV_LINE_SETTER(FillMode, int32_t)
QZV_LINE_SETTER(Stroked, bool)
#undef QZV_LINE_SETTER

const GTable<double>& GOGraphicsState::GetDashArray() const {
    // Static because the method returns a reference, which must outlive the call; the part gives
    // null for a solid line.
    static const GTable<double> kNoDashes;
    const GTable<double>* dashes = mLine->GetDashArray();
    return dashes != nullptr ? *dashes : kNoDashes;
}

void GOGraphicsState::SetDashPattern(const GTable<double>& dashes, double phase) {
    MakeLineUnique();
    mLine->SetDashPattern(dashes, phase);
}

// The flags for filling and stroking text live in the line part, so that is the part to split
// here, not the text part.
void GOGraphicsState::SetTextStroke(bool stroked) {
    MakeLineUnique();
    mLine->SetTextStroked(stroked);
}

void GOGraphicsState::SetTextFill(int32_t mode) {
    MakeLineUnique();
    mLine->SetTextFilled(mode);
}

int32_t GOGraphicsState::GetTextRenderMode() const {
    const bool filled = mLine->IsTextFilled();
    const bool stroked = mLine->IsTextStroked();
    // Filled and stroked gives 2, neither gives 3, and the clip adds 4: text that is filled,
    // stroked and clipped reads as 6, and text that only clips as 7.
    int32_t mode = filled ? (stroked ? 2 : 0) : (stroked ? 1 : 3);
    if (mTextClip)
        mode += 4;
    return mode;
}

void GOGraphicsState::SetTextRenderMode(int32_t mode) {
    MakeLineUnique();
    // Mode 6 has base 2, so fill and stroke go on and the clip is set below; mode 3 turns all
    // three off. A mode outside the range, such as 9, keeps the fill and stroke flags but still
    // sets the clip.
    if (mode >= 0 && mode <= 7) {
        const int32_t base = mode % 4;
        mLine->SetTextFilled(base == 0 || base == 2 ? 1 : 0);
        mLine->SetTextStroked(base == 1 || base == 2);
    }
    mTextClip = mode >= 4;
}

#define QZV_TRANSPARENCY_SETTER(Name, Type)                                                        \
    void GOGraphicsState::Set##Name(Type value) {                                                  \
        MakeTransparencyUnique();                                                                  \
        mTransparency->Set##Name(value);                                                           \
    }
// The type is a single macro argument, so one with a comma between its template arguments would
// need an alias.
QZV_TRANSPARENCY_SETTER(StrokeOverprint, bool)
QZV_TRANSPARENCY_SETTER(FillOverprint, bool)
QZV_TRANSPARENCY_SETTER(OverprintMode, int32_t)
QZV_TRANSPARENCY_SETTER(FillAlpha, double)
QZV_TRANSPARENCY_SETTER(StrokeAlpha, double)
QZV_TRANSPARENCY_SETTER(Smoothness, double)
QZV_TRANSPARENCY_SETTER(AlphaIsShape, bool)
QZV_TRANSPARENCY_SETTER(TextKnockout, bool)
QZV_TRANSPARENCY_SETTER(RenderingIntent, const GBuffer&)
QZV_TRANSPARENCY_SETTER(BlendModes, const GTable<GBuffer>&)
QZV_TRANSPARENCY_SETTER(BlendMode, const GBuffer&)
QZV_TRANSPARENCY_SETTER(BlackGeneration, GOFunction*)
QZV_TRANSPARENCY_SETTER(UndercolorRemoval, GOFunction*)
QZV_TRANSPARENCY_SETTER(TransferFunction, GOFunction*)
QZV_TRANSPARENCY_SETTER(TransferFunctions, const GTable<GSharedObject<GOFunction>>&)
QZV_TRANSPARENCY_SETTER(BlackPointCompensation, int32_t)
#undef QZV_TRANSPARENCY_SETTER

void GOGraphicsState::SetSoftMask(GOSoftMaskDict* mask) {
    MakeTransparencyUnique();
    // The whole state goes along because the matrix to keep with the mask is the state's current
    // one.
    mTransparency->SetSoftMask(mask, *this);
}

// For a mask whose matrix is already known, as in CopyParameters: the target's current matrix may
// differ from the one in force when the source's mask was set.
void GOGraphicsState::SetSoftMaskWithMatrix(GOSoftMaskDict* mask, const GMatrix& matrix) {
    MakeTransparencyUnique();
    mTransparency->SetSoftMask(mask, matrix);
}

// The result belongs to the mask or to the default state, not to the caller. It is null when there
// is neither a mask nor a default.
const GOGraphicsState* GOGraphicsState::GetSoftMaskState() const {
    if (const GOSoftMaskDict* mask = GetSoftMask())
        return &mask->GetGraphicsStateRef();
    return gDefault;
}

void GOGraphicsState::SetHalftone(const GAObject& object) {
    MakeTransparencyUnique();
    mTransparency->SetHalftoneObject(object);
}

void GOGraphicsState::SetHalftonePhase(uint16_t x, uint16_t y) {
    MakeTransparencyUnique();
    mTransparency->SetHalftonePhase(x, y);
}

void GOGraphicsState::SetHalftoneOrigin(double x, double y) {
    MakeTransparencyUnique();
    mTransparency->SetHalftoneOrigin(x, y);
}

// Unset is a state of its own, distinct from an origin at 0, 0.
void GOGraphicsState::ClearHalftoneOrigin() {
    MakeTransparencyUnique();
    mTransparency->ResetHalftoneOrigin();
}

// A shared part is not cloned, as its only value would be overwritten at once. Unlike the other
// setters, this one also copes with a null part.
void GOGraphicsState::SetMatrix(const GMatrix& matrix) {
    if (mMatrix.IsNull() || mMatrix->GetRefCount() > 1)
        mMatrix = new GOMatrixState(matrix);
    else
        mMatrix->SetMatrix(matrix);
}

namespace {

using StateBits = GOGraphicsStateParameters;

} // namespace

// Parameters without a branch here, such as line width, dashes, character spacing, rendering
// intent, clip and matrix, are never copied, whatever the mask holds.
void GOGraphicsState::CopyParameters(uint32_t mask, GOGraphicsState& target) const {
    if ((mask & StateBits::FillColorSpace) != 0)
        target.SetFillColorSpace(GetFillColor().GetColorSpace());
    if ((mask & StateBits::FillColor) != 0) {
        // A source colour without a value leaves the target with a bare space. That space is the
        // target's own, which is the source's only if the FillColorSpace bit was set too, hence
        // the order of the two steps.
        if (const GOColorValue* value = GetFillColor().GetValue())
            target.SetFillColorValue(*value);
        else
            target.SetFillColor(GOColorSpec(target.GetFillColor().GetColorSpace()));
    }
    if ((mask & StateBits::StrokeColorSpace) != 0)
        target.SetStrokeColorSpace(GetStrokeColor().GetColorSpace());
    if ((mask & StateBits::StrokeColor) != 0) {
        // Same rule as for the fill colour: without a value, the target falls back to the space it
        // has by now.
        if (const GOColorValue* value = GetStrokeColor().GetValue())
            target.SetStrokeColorValue(*value);
        else
            target.SetStrokeColor(GOColorSpec(target.GetStrokeColor().GetColorSpace()));
    }
    if ((mask & StateBits::Font) != 0)
        target.SetTextFont(GetTextFont());
    if ((mask & StateBits::FontSize) != 0)
        target.SetFontSize(GetFontSize());
    if ((mask & StateBits::TextKnockout) != 0)
        target.SetTextKnockout(GetTextKnockout());
    if ((mask & StateBits::StrokeAdjustment) != 0)
        target.SetStrokeAdjustment(GetStrokeAdjustment());
    if ((mask & StateBits::BlendMode) != 0) {
        GTable<GBuffer> names;
        GetBlendModes(names);
        target.SetBlendModes(names);
    }
    if ((mask & StateBits::SoftMask) != 0)
        target.SetSoftMaskWithMatrix(GetSoftMask(), GetSoftMaskMatrix());
    if ((mask & StateBits::FillAlpha) != 0)
        target.SetFillAlpha(GetFillAlpha());
    if ((mask & StateBits::StrokeAlpha) != 0)
        target.SetStrokeAlpha(GetStrokeAlpha());
    if ((mask & StateBits::AlphaIsShape) != 0)
        target.SetAlphaIsShape(GetAlphaIsShape());
    if ((mask & StateBits::BlackPointCompensation) != 0) {
        // A state that sets none passes that on, rather than the value it reads as.
        if (mTransparency->IsBlackPointCompensationSet()) {
            target.SetBlackPointCompensation(GetBlackPointCompensation());
        } else {
            // This writes to the part directly and not through a setter, so it has to split the
            // part itself.
            target.MakeTransparencyUnique();
            target.mTransparency->ResetBlackPointCompensation();
        }
    }
    if ((mask & StateBits::FillOverprint) != 0)
        target.SetFillOverprint(GetFillOverprint());
    if ((mask & StateBits::StrokeOverprint) != 0)
        target.SetStrokeOverprint(GetStrokeOverprint());
    if ((mask & StateBits::OverprintMode) != 0)
        target.SetOverprintMode(GetOverprintMode());
    if ((mask & StateBits::BlackGeneration) != 0)
        target.SetBlackGeneration(GetBlackGeneration());
    if ((mask & StateBits::UndercolorRemoval) != 0)
        target.SetUndercolorRemoval(GetUndercolorRemoval());
    if ((mask & StateBits::Transfer) != 0) {
        // The table's handles hold references to the functions while the target takes them over.
        GTable<GSharedObject<GOFunction>> functions;
        GetTransferFunctions(functions);
        target.SetTransferFunctions(functions);
    }
    if ((mask & StateBits::Halftone) != 0)
        target.SetHalftone(mTransparency->GetHalftoneObject());
    if ((mask & StateBits::HalftonePhase) != 0) {
        uint16_t x = 0;
        uint16_t y = 0;
        GetHalftonePhase(x, y);
        target.SetHalftonePhase(x, y);
    }
    if ((mask & StateBits::HalftoneOrigin) != 0) {
        // Copying x and y alone would turn an unset origin into one set to some point.
        if (IsHalftoneOriginUnset()) {
            target.ClearHalftoneOrigin();
        } else {
            double x = 0;
            double y = 0;
            GetHalftoneOrigin(x, y);
            target.SetHalftoneOrigin(x, y);
        }
    }
    if ((mask & StateBits::Smoothness) != 0)
        target.SetSmoothness(GetSmoothness());
}

namespace {

// What every painted object depends on: blend modes, soft mask, alpha is shape, black-point
// compensation, overprint mode and the device parameters.
constexpr uint32_t kPaintedParts = 0xFF3300;

} // namespace

// The result is a mask in the bits CopyParameters reads. Filled and stroked together give 0x4403 |
// 0x888C | 0xFF3300 = 0xFFFF8F; a path that is neither depends on nothing.
uint32_t GOGraphicsState::UsedPartsOfPath(bool filled, bool stroked) {
    uint32_t parts = 0;
    if (filled)
        parts |= 0x4403;
    if (stroked)
        parts |= 0x888C;
    if (filled || stroked)
        parts |= kPaintedParts;
    return parts;
}

uint32_t GOGraphicsState::UsedPartsOfText(bool filled, bool stroked) {
    // Font and size count even for text that is neither filled nor stroked.
    uint32_t parts = StateBits::Font | StateBits::FontSize;
    if (filled)
        parts |= 0x4433;
    if (stroked)
        parts |= 0x888C;
    if (filled || stroked)
        parts |= kPaintedParts | StateBits::TextKnockout;
    return parts;
}

uint32_t GOGraphicsState::UsedPartsOfImage(bool stencilMask, bool masked) {
    // A masked image drops the single bit 0x200. A stencil mask without a mask of its own gives
    // 0x7E7700 | 0x810003 = 0xFF7703, the value used for inline stencil masks below, so the two
    // must change together.
    uint32_t parts = masked ? 0x7E7500 : 0x7E7700;
    if (stencilMask)
        parts |= 0x810003;
    return parts;
}

uint32_t GOGraphicsState::UsedPartsOfInlineImage(bool stencilMask) {
    return stencilMask ? 0xFF7703 : 0x7E7700;
}

uint32_t GOGraphicsState::UsedPartsOfShading() {
    return 0xFE7700;
}

uint32_t GOGraphicsState::UsedPartsOfForm(bool transparencyGroup) {
    // A form that is no transparency group adds no dependency of its own.
    return transparencyGroup ? 0x63700 : 0;
}

/*
 * Joins the glyph side of a text, from the text base, with the element side and the paint parts,
 * so that the three act as one page element. State coming in is handed to each part and state
 * going out is collected from them in the same way. Processing offers the resources the strategy
 * wants and then visits the text itself. Setters that alter how glyphs are drawn drop the cached
 * outline before they report the change.
 */
#include "model/elements/GOText.h"

#include "core/geometry/GQuad.h"
#include "core/streams/GException.h"
#include "core/streams/GExceptionHandler.h"
#include "core/text/GShortString.h"
#include "core/text/GString.h"
#include "model/GOContextStack.h"
#include "model/GOObjectKindSet.h"
#include "model/GOProcessingStrategy.h"
#include "model/GOVisitor.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOFontResource.h"
#include "model/elements/GOGraphicsState.h"
#include "model/elements/GOTextState.h"
#include "model/resources/GOColorSpaceResource.h"

#include <initializer_list>

namespace {

GOObjectKindSet TextKindsOf(std::initializer_list<int32_t> kinds) {
    GOObjectKindSet set;
    for (const int32_t kind : kinds)
        set |= GOObjectKindSet(kind);
    return set;
}

const GOObjectKindSet& TextFontKinds() {
    static const GOObjectKindSet kinds = TextKindsOf({8, 34, 35, 36, 37, 38, 39, 40});
    return kinds;
}

// Null for a state without a text state, so the constructor can pass the result on unchecked.
GOFontResource* TextFontOfState(const GOGraphicsState& state) {
    return state.GetTextState() != nullptr ? state.GetTextState()->GetFont() : nullptr;
}

} // namespace

GOText::GOText() {
    TakeDefaultParts();
}

GOText::GOText(const GShortString& codes, GOFontResource* font) : GOTextBase(codes, font) {
    TakeDefaultParts();
}

GOText::GOText(const GString& text, GOFontResource* font) : GOTextBase(text, font) {
    TakeDefaultParts();
}

GOText::GOText(const GString& text, const GOGraphicsState& state)
    : GOElement(state), GOTextBase(text, TextFontOfState(state)) {
    // The base's version is named explicitly because this class's own would set the element part a
    // second time and send a change notice during construction.
    GOTextBase::SetFromGraphicsState(state);
    TakeStateParts(state);
}

// The glyphs and text settings come from the source while the painting comes from the state.
// Marked content and compatibility level belong to the element carrying the source, and are left
// at their defaults when there is none.
GOText::GOText(const GOTextBase& source, const GOGraphicsState& state)
    : GOElement(state), GOTextBase(source) {
    TakeStateParts(state);
    if (const GOContentObject* carrier = const_cast<GOTextBase&>(source).GetContentObject()) {
        SetMarkedContentState(carrier->GetMarkedContentState());
        SetCompatibilityLevel(carrier->GetCompatibilityLevel());
    }
}

GOText::GOText(const GOText& other, GOCloneStrategy& strategy)
    : GOElement(other, strategy), GOTextBase(other, strategy), GOPaintParts(other, strategy),
      mTextObjectNumber(other.mTextObjectNumber) {}

const GOObjectKindSet& GOText::GetKindSet() const {
    static const GOObjectKindSet kinds =
        GOElement::GetKindSet() | GOTextBase::GetKindSet() | GOObjectKindSet(kKind);
    return kinds;
}

std::unique_ptr<GOObject> GOText::Clone(GOCloneStrategy& strategy) const {
    return std::make_unique<GOText>(*this, strategy);
}

void GOText::Process(GOVisitor& visitor) {
    GOProcessingStrategy& strategy = visitor.GetProcessingStrategy();
    // The flags start false and are set one by one, so if a strategy call throws, those already
    // determined still count and the rest of the stages are skipped. The soft mask and the visit
    // to the text happen either way.
    bool wantsClips = false;
    bool wantsColors = false;
    bool wantsFonts = false;
    try {
        const GOObjectKindSet& wanted = strategy.GetKindMask();
        wantsClips = wanted.Intersects(ClipKinds());
        wantsColors = wanted.Intersects(ColorKinds());
        wantsFonts = strategy.WantsKinds(TextFontKinds());
    } catch (const GException&) {
        visitor.GetExceptionHandler().HandleException();
    }
    if (wantsClips)
        ProcessClipState(visitor);
    ProcessSoftMask(visitor);
    if (wantsColors)
        ProcessColorSpaces(visitor);
    if (wantsFonts)
        ProcessFont(visitor);
    // The text comes last, after its clips, mask, colour spaces and font have been offered.
    try {
        visitor.VisitText(this);
    } catch (const GException&) {
        visitor.GetExceptionHandler().HandleException();
    }
}

void GOText::ProcessColorSpaces(GOVisitor& visitor) {
    // Passing the two flags ties the offered spaces to the painting this text does.
    OfferColorSpaces(visitor, IsTextFilled(), IsTextStroked());
}

void GOText::GetBoundingRect(GRectBase<double>& rect, int32_t mode) {
    GetBBox(rect, mode);
}

// The stroke straddles the outline, so half the line width is added on each side: with a width of
// 2, a box from 10 to 20 becomes 9 to 21. This happens before the mapping to another space, so
// that the widening is scaled along with the glyphs.
void GOText::GetBBox(GRectBase<double>& box, int32_t space) {
    GOTextBase::GetBoundingRect(box, 0);
    if (IsTextStroked()) {
        const double half = GetScaledLineWidth() / 2;
        box.mX0 -= half;
        box.mY0 -= half;
        box.mX1 += half;
        box.mY1 += half;
    }
    if (space == 1)
        box.Transform(GOContextStack::TopContentMatrix());
    else if (space == 2)
        box.Transform(GOContextStack::TopPageMatrix());
}

bool GOText::IntersectsQuad(const GQuad& quad) {
    GOGraphicsState state;
    FillGraphicsState(state);
    // The text's own stroke and fill flags replace whatever the collected state says. Text filling
    // is on or off here, so a filled text uses the nonzero rule.
    state.SetStroked(IsTextStroked());
    state.SetFillMode(IsTextFilled() ? GOLineState::kNonZero : GOLineState::kNotFilled);
    return GlyphsTouchQuad(quad, state);
}

bool GOText::IntersectsQuad(const GQuad& quad, bool fill) {
    return GOTextBase::IntersectsQuad(quad, fill);
}

void GOText::SetMatrix(const GMatrix& matrix) {
    // The cached outline was built under the old matrix and would be stale.
    ClearOutline();
    GOElement::SetMatrix(matrix);
}

GMatrix GOText::GetMatrix() const {
    return GOElement::GetMatrix();
}

// Each part takes its share of the state before the single notice at the end, so a listener does
// not see a half-updated text.
void GOText::SetFromGraphicsState(const GOGraphicsState& state) {
    GOTextBase::SetFromGraphicsState(state);
    GOElement::SetFromGraphicsState(state);
    TakeStateLinePart(state);
    TakeStateColorPart(state);
    NotifyChanged();
}

void GOText::FillGraphicsState(GOGraphicsState& state) const {
    GOTextBase::FillGraphicsState(state);
    GOElement::FillGraphicsState(state);
    FillStateParts(state);
    // The state handed out describes painting only, so text clipping is switched off whatever the
    // parts put in.
    state.SetTextClip(false);
}

bool GOText::IsSelected() const {
    return GOSelectable::IsSelected();
}

void GOText::Changed() {
    NotifyChanged();
}

void GOText::SetScaledLineWidth(double width) {
    SetWidthSeenThroughMatrix(width);
}

double GOText::GetScaledLineWidth() const {
    return GetWidthSeenThroughMatrix();
}

void GOText::SetDashPattern(const GTable<double>& dashes, double phase) {
    SetDashParts(dashes, phase);
}

void GOText::SetTextKnockout(uint8_t knockout) {
    // The transparency state may be shared with other objects, so it is made unique before the
    // write, and fetched only afterwards to reach the new one.
    MakeTransparencyUnique();
    GetTransparencyState()->SetTextKnockout(knockout != 0);
    NotifyChanged();
}

uint8_t GOText::GetTextKnockout() const {
    return GetTransparencyState()->GetTextKnockout() ? 1 : 0;
}

bool GOText::IsTextStroked() const {
    return GetLinePart()->IsTextStroked();
}

bool GOText::IsTextFilled() const {
    return GetLinePart()->IsTextFilled();
}

int32_t GOText::GetTextFillMode() const {
    return IsTextFilled() ? 1 : 0;
}

void GOText::SetTextStroke(bool stroke) {
    WritableLinePart().SetTextStroked(stroke);
    ClearOutline();
    NotifyChanged();
}

// The mode is passed on as given, but GetTextFillMode reports only 1 or 0.
void GOText::SetTextFill(int32_t mode) {
    WritableLinePart().SetTextFilled(mode);
    ClearOutline();
    NotifyChanged();
}

// Drops the outline without a notice; reporting is left to PaintPartsChanged.
void GOText::StrokeShapeChanged() {
    ClearOutline();
}

void GOText::PaintPartsChanged() {
    NotifyChanged();
}

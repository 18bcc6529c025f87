/*
 * Holds the line and colour parts that painted elements share, and writes to them by copy on
 * write. A setter fetches a writable part, changes it, then calls the element's hooks:
 * StrokeShapeChanged where the stroke's shape is affected, and PaintPartsChanged last. The getters
 * dereference the parts without a test, so an element has to take its parts with TakeDefaultParts
 * or TakeStateParts, or be made by the cloning constructor, before it is used. OfferColorSpaces
 * goes through the same setters to install a replaced colour space.
 */
#include "model/elements/GOPaintParts.h"

#include "model/GOCloneStrategyShallow.h"
#include "model/GOObjectKindSet.h"
#include "model/GOProcessingStrategy.h"
#include "model/GOVisitor.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOGraphicsState.h"
#include "model/elements/GOVisualLineScale.h"

#include "model/resources/GOColorSpaceResource.h"

#include <cmath>
#include <initializer_list>

namespace {

GOObjectKindSet PaintKindsOf(std::initializer_list<int32_t> kinds) {
    GOObjectKindSet set;
    for (const int32_t kind : kinds)
        set |= GOObjectKindSet(kind);
    return set;
}

} // namespace

const GOObjectKindSet& GOPaintParts::ClipKinds() {
    static const GOObjectKindSet kinds = PaintKindsOf({22, 26, 47, 48, 49});
    return kinds;
}

const GOObjectKindSet& GOPaintParts::ColorKinds() {
    static const GOObjectKindSet kinds = PaintKindsOf(
        {9, 32, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 71, 72, 73, 74});
    return kinds;
}

// The source must already have its colour part, as Clone is called on it directly. The line part
// is shared until a setter on one of the two elements finds the count above 1 and gives that
// element its own.
GOPaintParts::GOPaintParts(const GOPaintParts& other, GOCloneStrategy& strategy)
    : mLinePart(other.mLinePart), mColorPart(other.mColorPart->Clone(strategy)) {}

GOPaintParts::~GOPaintParts() {
    mColorPart = nullptr;
    mLinePart = nullptr;
}

// The two tests after TakeStateParts matter when there is no default state; either way both parts
// are non-null on return, as the getters need.
void GOPaintParts::TakeDefaultParts() {
    if (const GOGraphicsState* state = GOGraphicsState::Default())
        TakeStateParts(*state);
    if (mLinePart.IsNull())
        mLinePart = new GOLineState;
    if (mColorPart.IsNull())
        mColorPart = new GOColorState;
}

// Replaces both parts even where the state has none, so nothing of the earlier parts remains.
// TakeStateLinePart and TakeStateColorPart differ: they keep the current part in that case.
void GOPaintParts::TakeStateParts(const GOGraphicsState& state) {
    mLinePart = state.GetLineState();
    mColorPart = state.GetColorState();
    if (mLinePart.IsNull())
        mLinePart = new GOLineState;
    if (mColorPart.IsNull())
        mColorPart = new GOColorState;
}

void GOPaintParts::TakeStateLinePart(const GOGraphicsState& state) {
    if (state.GetLineState() != nullptr)
        mLinePart = state.GetLineState();
}

void GOPaintParts::TakeStateColorPart(const GOGraphicsState& state) {
    if (state.GetColorState() != nullptr)
        mColorPart = state.GetColorState();
}

void GOPaintParts::FillStateParts(GOGraphicsState& state) const {
    state.SetLineState(mLinePart.Get());
    state.SetColorState(mColorPart.Get());
}

void GOPaintParts::SetStrokeColor(const GOColorSpec& color) {
    WritableColorPart().SetStrokeColor(color);
    PaintPartsChanged();
}

void GOPaintParts::SetStrokeColorSpace(GOColorSpaceResource* space) {
    WritableColorPart().SetStrokeColorSpace(space);
    PaintPartsChanged();
}

void GOPaintParts::SetStrokeColorValue(std::unique_ptr<GOColorValue> value) {
    // Tested before WritableColorPart, so a null value neither splits off a shared part nor
    // notifies the content.
    if (value == nullptr)
        return;
    WritableColorPart().SetStrokeColorValue(*value);
    PaintPartsChanged();
}

void GOPaintParts::SetFillColor(const GOColorSpec& color) {
    WritableColorPart().SetFillColor(color);
    PaintPartsChanged();
}

void GOPaintParts::TakeStrokeColor(GOColorSpaceResource* space,
                                   std::unique_ptr<GOColorValue> value) {
    WritableColorPart().TakeStrokeColor(space, std::move(value));
    PaintPartsChanged();
}

void GOPaintParts::TakeFillColor(GOColorSpaceResource* space, std::unique_ptr<GOColorValue> value) {
    WritableColorPart().TakeFillColor(space, std::move(value));
    PaintPartsChanged();
}

void GOPaintParts::SetStrokeDeviceComponents(GOColorSpaceResource* space, const double* components,
                                             int32_t count) {
    // A count such as 2 returns here, before the components are read or a shared part is cloned.
    if (count != 1 && count != 3 && count != 4)
        return;
    WritableColorPart().SetStrokeDeviceComponents(space, components, count);
    PaintPartsChanged();
}

void GOPaintParts::SetFillDeviceComponents(GOColorSpaceResource* space, const double* components,
                                           int32_t count) {
    if (count != 1 && count != 3 && count != 4)
        return;
    WritableColorPart().SetFillDeviceComponents(space, components, count);
    PaintPartsChanged();
}

void GOPaintParts::SetFillColorSpace(GOColorSpaceResource* space) {
    WritableColorPart().SetFillColorSpace(space);
    PaintPartsChanged();
}

void GOPaintParts::SetFillColorValue(std::unique_ptr<GOColorValue> value) {
    if (value == nullptr)
        return;
    WritableColorPart().SetFillColorValue(*value);
    PaintPartsChanged();
}

void GOPaintParts::SetLineWidth(double width) {
    WritableLinePart().SetLineWidth(width);
    // The cached shape goes before the content is told, so whatever the notification sets off
    // cannot pick up a box made for the old width.
    StrokeShapeChanged();
    PaintPartsChanged();
}

// Divides by the scale that GetWidthSeenThroughMatrix multiplies by: with scale 2, a width of 3 is
// stored as 1.5 and read back as 1.5 * 2 = 3.
void GOPaintParts::SetWidthSeenThroughMatrix(double width) {
    const double scale = VisualLineScale(GetMatrix());
    const double lineWidth = width / scale;
    // The quotient is computed first and used only if it passes. A scale of 0 gives an infinity or
    // NaN, and a tiny scale can overflow a large width, which the finite test catches.
    if (scale == 0 || !std::isfinite(lineWidth))
        return;
    SetLineWidth(lineWidth);
}

void GOPaintParts::SetLineCap(int32_t cap) {
    WritableLinePart().SetLineCap(cap);
    StrokeShapeChanged();
    PaintPartsChanged();
}

void GOPaintParts::SetLineJoin(int32_t join) {
    WritableLinePart().SetLineJoin(join);
    StrokeShapeChanged();
    PaintPartsChanged();
}

// Calls no StrokeShapeChanged, so an element whose boxes depend on the dashes has to drop them
// before calling this, because the content is notified here.
void GOPaintParts::SetDashParts(const GTable<double>& dashes, double phase) {
    WritableLinePart().SetDashPattern(dashes, phase);
    PaintPartsChanged();
}

void GOPaintParts::SetMiterLimit(double limit) {
    WritableLinePart().SetMiterLimit(limit);
    StrokeShapeChanged();
    PaintPartsChanged();
}

void GOPaintParts::SetFlatness(double flatness) {
    WritableLinePart().SetFlatness(flatness);
    PaintPartsChanged();
}

void GOPaintParts::SetStrokeAdjustment(int32_t adjustment) {
    WritableLinePart().SetStrokeAdjustment(adjustment);
    PaintPartsChanged();
}

const GOColorSpec& GOPaintParts::GetStrokeColor() const {
    return mColorPart->GetStrokeColor();
}

const GOColorSpec& GOPaintParts::GetFillColor() const {
    return mColorPart->GetFillColor();
}

double GOPaintParts::GetLineWidth() const {
    return mLinePart->GetLineWidth();
}

double GOPaintParts::GetWidthSeenThroughMatrix() const {
    return GetLineWidth() * VisualLineScale(GetMatrix());
}

int32_t GOPaintParts::GetLineCap() const {
    return mLinePart->GetLineCap();
}

int32_t GOPaintParts::GetLineJoin() const {
    return mLinePart->GetLineJoin();
}

const GTable<double>& GOPaintParts::GetDashArray() const {
    // Static, so the reference handed out for a null dash array outlives the call.
    static const GTable<double> solid;
    const GTable<double>* dashes = mLinePart->GetDashArray();
    return dashes != nullptr ? *dashes : solid;
}

double GOPaintParts::GetDashPhase() const {
    return mLinePart->GetDashPhase();
}

double GOPaintParts::GetMiterLimit() const {
    return mLinePart->GetMiterLimit();
}

double GOPaintParts::GetFlatness() const {
    return mLinePart->GetFlatness();
}

int32_t GOPaintParts::GetStrokeAdjustment() const {
    return mLinePart->GetStrokeAdjustment();
}

void GOPaintParts::OfferColorSpaces(GOVisitor& visitor, bool filled, bool stroked) {
    GOProcessingStrategy& strategy = visitor.GetProcessingStrategy();
    // The space offered stays alive while a replacement takes its place in the colour part.
    const auto offer = [&](GOColorSpaceResource* offered, bool fill) {
        const GSharedObject<GOColorSpaceResource> space(offered);
        // Ends the offer for a colour without a space, or when the strategy does not report a
        // first visit.
        if (space.IsNull() || !strategy.FirstVisitOfResource(space.Get(), visitor))
            return;
        const GSharedObject<GOResource> replacement = strategy.ReplaceResource(space.Get());
        // Comes before the tests below, so the strategy is told of the outcome even when the
        // element is not selected or the replacement is null.
        strategy.TranslateObject(space.Get(), replacement.Get(), false);
        if (!IsSelected())
            return;
        auto* replacementSpace = dynamic_cast<GOColorSpaceResource*>(replacement.Get());
        // Null covers both no replacement and a resource that is not a colour space; the element
        // then keeps its space.
        if (replacementSpace == nullptr)
            return;
        // The colour keeps its value where the replacement takes it (a device space replaced by
        // an ICC space of its components, and back); otherwise it starts at the space's default.
        GOColorSpec adopted(fill ? GetFillColor() : GetStrokeColor());
        // Tried on a copy of the colour, so the part, which other elements may share, is untouched
        // until a setter below splits it off. A value still present afterwards means that it fits
        // the new space.
        adopted.SetColorSpace(replacementSpace);
        if (adopted.GetValue() != nullptr) {
            if (fill)
                SetFillColor(adopted);
            else
                SetStrokeColor(adopted);
        } else if (fill) {
            SetFillColorSpace(replacementSpace);
        } else {
            SetStrokeColorSpace(replacementSpace);
        }
        // Reached only once a replacement is installed. It does not end this method: the stroke
        // offer below is still considered after a fill replacement.
        strategy.Stop();
    };
    if (filled && strategy.GetOfferFillColorSpaces())
        offer(GetFillColor().GetColorSpace(), true);
    // The stroke colour is read only now, after the fill offer, since installing a fill space may
    // have put a new colour part in place of the old one.
    if (stroked && strategy.GetOfferStrokeColorSpaces())
        offer(GetStrokeColor().GetColorSpace(), false);
}

// A count above 1 means that another holder would see the write. If two paths share a part,
// SetLineWidth on the first clones it and the second keeps its width; further setters on the first
// then write in place while nobody else takes a reference. Use the returned reference at once, as
// a later call may replace the part.
GOLineState& GOPaintParts::WritableLinePart() {
    if (mLinePart->GetRefCount() > 1)
        mLinePart = mLinePart->Clone();
    return *mLinePart;
}

GOColorState& GOPaintParts::WritableColorPart() {
    if (mColorPart->GetRefCount() > 1) {
        // The colour part's Clone takes a strategy, unlike the line part's; this one lives just
        // for the copy.
        GOCloneStrategyShallow strategy;
        mColorPart = mColorPart->Clone(strategy);
    }
    return *mColorPart;
}

/*
 * Joins an element, a set of sub-paths and the shared paint parts into one painted path. Process
 * walks the clip state, soft mask, colour spaces and sub-paths as the strategy's kind mask asks,
 * and calls VisitPath last. Changes to paint or matrix drop the cached boxes where the outline may
 * differ, and paint changes also notify the owning content. The setters inherited from
 * GOPaintParts reach both actions through StrokeShapeChanged and PaintPartsChanged.
 */
#include "model/elements/GOPath.h"

#include "core/geometry/GQuad.h"
#include "core/streams/GException.h"
#include "core/streams/GExceptionHandler.h"
#include "model/GOException.h"
#include "model/GOObjectKindSet.h"
#include "model/GOProcessingStrategy.h"
#include "model/GOVisitor.h"
#include "model/content/GOPathOperations.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOGraphicsState.h"
#include "model/elements/GOSubPath.h"
#include "model/resources/GOColorSpaceResource.h"

namespace {

constexpr int32_t kPathSubPathKind = 17;

// The exact test of a painted path (flatness 1).
bool PaintedPathTouchesQuad(const GQuad& quad, const GOPath& path) {
    return PathTouchesQuad(quad, path, 1.0);
}

} // namespace

GOPath::GOPath() {
    // The paint parts start out null, and the getters need them set.
    TakeDefaultParts();
}

GOPath::GOPath(const GOGraphicsState& state, const GOPathSegments& segments, const GMatrix& matrix)
    : GOElement(state), GOPathBase(segments, matrix) {
    TakeStateParts(state);
}

GOPath::GOPath(const GOPathBase& source, const GOGraphicsState& state)
    : GOElement(state), GOPathBase(source) {
    TakeStateParts(state);
    // A source may have no element that carries it; the path then keeps what GOElement took from
    // the state.
    if (const GOContentObject* carrier = source.GetOwnerElement()) {
        SetMarkedContentState(carrier->GetMarkedContentState());
        SetCompatibilityLevel(carrier->GetCompatibilityLevel());
    }
}

GOPath::GOPath(const GOPath& other, GOCloneStrategy& strategy)
    : GOElement(other, strategy), GOPathBase(other, strategy), GOPaintParts(other, strategy) {}

const GOObjectKindSet& GOPath::GetKindSet() const {
    static const GOObjectKindSet kinds =
        GOElement::GetKindSet() | GOPathBase::GetKindSet() | GOObjectKindSet(kKind);
    return kinds;
}

std::unique_ptr<GOObject> GOPath::Clone(GOCloneStrategy& strategy) const {
    return std::make_unique<GOPath>(*this, strategy);
}

void GOPath::Process(GOVisitor& visitor) {
    GOProcessingStrategy& strategy = visitor.GetProcessingStrategy();
    bool wantsClips = false;
    bool wantsColors = false;
    try {
        // If reading the mask fails and the handler returns, both flags stay false: the clip and
        // colour walks are skipped and the rest goes on.
        const GOObjectKindSet& wanted = strategy.GetKindMask();
        wantsClips = wanted.Intersects(ClipKinds());
        wantsColors = wanted.Intersects(ColorKinds());
    } catch (const GException&) {
        visitor.GetExceptionHandler().HandleException();
    }
    if (wantsClips)
        ProcessClipState(visitor);
    ProcessSoftMask(visitor);
    // Done before VisitPath, so the visitor sees a colour space that was replaced on the way.
    if (wantsColors)
        ProcessColorResources(visitor);
    if (strategy.GetKindMask().Intersects(GOObjectKindSet(kPathSubPathKind)))
        ProcessSubPaths(visitor);
    try {
        visitor.VisitPath(this);
    } catch (const GException&) {
        visitor.GetExceptionHandler().HandleException();
    }
}

void GOPath::SetOwnerContent(GOContent* content) {
    if (content == GetOwnerContent())
        return;
    GOElement::SetOwnerContent(content);
    GOPathBase::SetOwnerContent(content);
}

void GOPath::GetBBox(GRectBase<double>& box, int32_t space) {
    GOPathBase::GetBBox(box, space);
}

bool GOPath::IntersectsQuad(const GQuad& quad) {
    if (IsStroked() || IsFilled())
        return PaintedPathTouchesQuad(quad, *this);
    // A path that paints nothing is found by its outline: a copy stroked 1 unit wide is tested,
    // so that a read-only test neither unshares the line part nor marks the content changed.
    GOGraphicsState state;
    // Has to come before the two setters below, as it puts the path's own line part into the state
    // and would undo the width and the stroke flag.
    FillGraphicsState(state);
    state.SetLineWidth(1.0);
    state.SetStroked(true);
    // Made from the sub-paths and the changed state, so it counts as stroked although this path
    // does not.
    const GOPath probe(*this, state);
    return PaintedPathTouchesQuad(quad, probe);
}

void GOPath::SetMatrix(const GMatrix& matrix) {
    ClearBBoxes();
    GOElement::SetMatrix(matrix);
}

GMatrix GOPath::GetMatrix() const {
    return GOElement::GetMatrix();
}

void GOPath::SetFromGraphicsState(const GOGraphicsState& state) {
    GOElement::SetFromGraphicsState(state);
    TakeStateLinePart(state);
    // Cleared after the line part is taken, as the boxes follow the stroke, and before the
    // notification, which waits until both parts are in place.
    ClearBBoxes();
    TakeStateColorPart(state);
    NotifyChanged();
}

void GOPath::FillGraphicsState(GOGraphicsState& state) const {
    GOElement::FillGraphicsState(state);
    FillStateParts(state);
}

bool GOPath::IsSelected() const {
    return GOSelectable::IsSelected();
}

void GOPath::Changed() {
    NotifyChanged();
}

int32_t GOPath::GetFillRule() const {
    return RuleOfFillMode(GetLinePart()->GetFillMode());
}

void GOPath::ProcessColorResources(GOVisitor& visitor) {
    OfferColorSpaces(visitor, IsFilled(), IsStroked());
}

bool GOPath::IsStroked() const {
    return GetLinePart()->IsStroked();
}

bool GOPath::IsFilled() const {
    return GetLinePart()->IsFilled();
}

void GOPath::SetPaintStroke(bool stroke) {
    WritableLinePart().SetStroked(stroke);
    // Whether the path is stroked affects its painted extent, so the boxes are dropped as for a
    // change of width.
    ClearBBoxes();
    NotifyChanged();
}

void GOPath::SetPaintFill(int32_t fillRule) {
    const int32_t mode = FillModeOfRule(fillRule);
    // An unknown rule such as 5 gives -1 and skips the write, so a shared line part stays shared;
    // the boxes are still dropped and the content is still told.
    if (mode >= 0)
        WritableLinePart().SetFillMode(mode);
    ClearBBoxes();
    NotifyChanged();
}

void GOPath::SetTransformedLineWidth(double width) {
    SetWidthSeenThroughMatrix(width);
}

double GOPath::GetTransformedLineWidth() const {
    return GetWidthSeenThroughMatrix();
}

void GOPath::SetDash(const GTable<double>& dashes, double phase) {
    // Ahead of SetDashParts because that call notifies the content, which must not find boxes of
    // the old dashes.
    ClearBBoxes();
    SetDashParts(dashes, phase);
}

// Inverse of RuleOfFillMode for the three known rules: SetPaintFill(2) stores kEvenOdd, and
// GetFillRule turns that back into 2. Keep the two switches in step.
int32_t GOPath::FillModeOfRule(int32_t rule) {
    // The line part codes the rules the other way round from the painting operators' order.
    switch (rule) {
    case 0:
        return GOLineState::kNotFilled;
    case 1:
        return GOLineState::kNonZero;
    case 2:
        return GOLineState::kEvenOdd;
    default:
        return -1;
    }
}

int32_t GOPath::RuleOfFillMode(int32_t mode) {
    switch (mode) {
    case GOLineState::kNotFilled:
        return 0;
    case GOLineState::kNonZero:
        return 1;
    case GOLineState::kEvenOdd:
        return 2;
    default:
        return -1;
    }
}

// Called by the setters for width, cap, join and miter limit, before PaintPartsChanged.
void GOPath::StrokeShapeChanged() {
    ClearBBoxes();
}

void GOPath::PaintPartsChanged() {
    NotifyChanged();
}

/*
 * Walks page content and hands the colours, or bare colour spaces, it finds to a borrowed report.
 * Element visits test nesting depth, annotation context and selection, then pass their colours to
 * GatherColor, which resolves Indexed and some pattern colours by recursion before adding them.
 * Entering a page, form, tiling cell or Type 3 font raises a shared depth counter and leaving
 * lowers it, so these calls must come in pairs.
 */
#include "visitors/services/GOVGatherColorInfo.h"

#include "model/GOContextStack.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/GOTransparencyGroup.h"
#include "model/elements/GOAnnotLine.h"
#include "model/elements/GOAnnotSquareCircle.h"
#include "model/elements/GOAnnotation.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOForm.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOShading.h"
#include "model/elements/GOText.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOImage.h"
#include "model/resources/GOInlineImage.h"
#include "visitors/services/GOColorInfoReport.h"

#include <memory>

GOVGatherColorInfo::GOVGatherColorInfo(GOColorInfoReport* report, bool allLevels,
                                       bool includeGroupSpaces, bool includeAnnotations,
                                       bool ignoreSelection)
    : mReport(report), mAllLevels(allLevels), mDepth(0), mIncludeGroupSpaces(includeGroupSpaces),
      mIncludeAnnotations(includeAnnotations), mIgnoreSelection(ignoreSelection) {
    // Every content kind and annotations, in one call.
    mStrategy.AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents) |
                       GOObjectKindSet(GOAnnotation::kAnnotationKind));
    SetID(kVisitorID);
}

// The visitor base gives the copy a handler of its own; the strategy copy has visited nothing.
GOVGatherColorInfo::GOVGatherColorInfo(const GOVGatherColorInfo& other)
    : GOVisitorBase(other), mReport(other.mReport), mStrategy(other.mStrategy),
      mAllLevels(other.mAllLevels), mDepth(other.mDepth),
      mIncludeGroupSpaces(other.mIncludeGroupSpaces),
      mIncludeAnnotations(other.mIncludeAnnotations), mIgnoreSelection(other.mIgnoreSelection) {}

GOVGatherColorInfo::~GOVGatherColorInfo() = default;

GOVisitorBase* GOVGatherColorInfo::Clone() const {
    return new GOVGatherColorInfo(*this);
}

int32_t GOVGatherColorInfo::OperandCount() const {
    return mIgnoreSelection ? 0 : 1;
}

bool GOVGatherColorInfo::Validate(GString&) const {
    return true;
}

int32_t GOVGatherColorInfo::ModificationFlags() const {
    return 0;
}

int32_t GOVGatherColorInfo::GetKind() const {
    return kInform;
}

int32_t GOVGatherColorInfo::GetCategory() const {
    return 0;
}

bool GOVGatherColorInfo::ModifiesDocument() const {
    return false;
}

void GOVGatherColorInfo::WriteSettings(const GOTaggedRecord&) const {}

bool GOVGatherColorInfo::ReadSettings(const GOTaggedRecord&) {
    return true;
}

// ---- Gathering

void GOVGatherColorInfo::GatherColor(const GOColorSpec& color) {
    GatherColorAtDepth(color, 0);
}

void GOVGatherColorInfo::GatherColorAtDepth(const GOColorSpec& color, int32_t steps) {
    GOColorSpaceResource* space = color.GetColorSpace();
    // Without a report the walk still runs and keeps its depth, but gathers nothing.
    if (space == nullptr || mReport == nullptr)
        return;
    switch (space->GetType()) {
    case GOColorSpaceResource::kIndexed:
    case GOColorSpaceResource::kShadingPattern:
    case GOColorSpaceResource::kUncoloredTilingPattern: {
        // The count starts at 0, so steps 0 to 15 may each resolve once more; a colour still in
        // such a space at step 16 is dropped.
        if (steps >= kMaxResolveDepth)
            return;
        // The alternate may itself need resolving, hence the recursion: an Indexed colour whose
        // alternate has a plain space is added at step 1. A null alternate drops the colour.
        const std::unique_ptr<GOColorSpec> alternate = color.ToAlternateSpace();
        if (alternate)
            GatherColorAtDepth(*alternate, steps + 1);
        return;
    }
    case GOColorSpaceResource::kTilingPattern:
        return;
    default:
        mReport->AddColor(color);
        return;
    }
}

bool GOVGatherColorInfo::PassesWalkGate(const GOObject& object) const {
    // A page raises the depth from 0 to 1, so its direct contents pass; a form on it raises the
    // depth to 2, and the form's contents are refused.
    if (!mAllLevels && mDepth > 1)
        return false;
    // A current annotation on the context stack means the object belongs to an annotation's
    // appearance.
    if (!mIncludeAnnotations && GOContextStack::TopAnnotation() != nullptr)
        return false;
    return mIgnoreSelection || object.IsSelected();
}

void GOVGatherColorInfo::GatherGroupSpace(GOTransparencyGroup& group, const GOObject& owner,
                                          int32_t depth) {
    // The depth passed in is the one before the container raised it: 0 for a page, 1 for a form
    // placed on it, 2 for a form inside that form, which is refused.
    if (!mIncludeGroupSpaces || (!mAllLevels && depth > 1))
        return;
    if (!mIgnoreSelection && !owner.IsSelected())
        return;
    if (!group.IsTransparencyGroup())
        return;
    // A group may have no colour space of its own; then there is nothing to gather.
    GOColorSpaceResource* space = group.GetGroupColorSpace();
    if (space != nullptr)
        GatherColor(GOColorSpec(space));
}

void GOVGatherColorInfo::RaiseDepth() {
    // No method changes mAllLevels after construction, so a raise and its matching lower always
    // take the same branch and the counter returns to its earlier value.
    if (!mAllLevels)
        ++mDepth;
}

void GOVGatherColorInfo::LowerDepth() {
    if (!mAllLevels)
        --mDepth;
}

// ---- Elements

void GOVGatherColorInfo::VisitShading(GOShading* shading) {
    if (!PassesWalkGate(*shading))
        return;
    GOColorSpaceResource* space = shading->GetColorSpace();
    if (space != nullptr)
        GatherColor(GOColorSpec(space));
}

void GOVGatherColorInfo::VisitInlineImage(GOInlineImage* inlineImage) {
    if (!PassesWalkGate(*inlineImage))
        return;
    // A stencil mask carries no colour samples and paints with the current colour, so that colour
    // is gathered and the colour space is never asked for.
    if (inlineImage->IsImageMask()) {
        GatherColor(inlineImage->GetStencilColor());
        return;
    }
    GOColorSpaceResource* space = inlineImage->GetColorSpace();
    if (space != nullptr)
        GatherColor(GOColorSpec(space));
}

void GOVGatherColorInfo::VisitImage(GOImage* image) {
    if (!PassesWalkGate(*image))
        return;
    // Same order as for inline images: the mask test has to precede the colour space lookup.
    if (image->IsImageMask()) {
        GatherColor(image->GetStencilColor());
        return;
    }
    GOColorSpaceResource* space = image->GetColorSpace();
    if (space != nullptr)
        GatherColor(GOColorSpec(space));
}

void GOVGatherColorInfo::VisitText(GOText* text) {
    if (!PassesWalkGate(*text))
        return;
    // Filling and stroking are independent, so text that does both adds two colours and text that
    // does neither adds none.
    if (text->IsTextFilled())
        GatherColor(text->GetFillColor());
    if (text->IsTextStroked())
        GatherColor(text->GetStrokeColor());
}

void GOVGatherColorInfo::VisitPath(GOPath* path) {
    if (!PassesWalkGate(*path))
        return;
    // A path that is neither filled nor stroked, such as one used only for clipping, contributes
    // nothing.
    if (path->IsFilled())
        GatherColor(path->GetFillColor());
    if (path->IsStroked())
        GatherColor(path->GetStrokeColor());
}

// The colour of /C when it is an array; Line, Square and Circle annotations add the interior
// colour of /IC.
void GOVGatherColorInfo::VisitAnnotation(GOAnnotation* annotation) {
    // The common gate is not used here: the nesting depth plays no part, and the annotation option
    // is tested directly instead of through the context stack.
    if (!mIncludeAnnotations || (!mIgnoreSelection && !annotation->IsSelected()))
        return;
    GOColorSpec color;
    if (annotation->GetColor(color))
        GatherColor(color);
    GOColorSpec interior;
    // Each subtype has its own accessor for the interior colour, so the casts pick the type; other
    // annotations contribute their /C colour only.
    if (const auto* line = dynamic_cast<const GOAnnotLine*>(annotation)) {
        if (line->GetInteriorColor(interior))
            GatherColor(interior);
    } else if (const auto* shape = dynamic_cast<const GOAnnotSquareCircle*>(annotation)) {
        if (shape->GetInteriorColor(interior))
            GatherColor(interior);
    }
}

// ---- Nesting

// The depth moves before anything is gathered, so that a failure on the way cannot leave it
// out of step with the leave that follows; the group is gathered at the depth it is met.
void GOVGatherColorInfo::VisitPage(GOPage* page) {
    const int32_t depth = mDepth;
    RaiseDepth();
    GatherGroupSpace(*page, *page, depth);
}

void GOVGatherColorInfo::EnterForm(GOForm* form) {
    const int32_t depth = mDepth;
    RaiseDepth();
    // Returning is allowed only after the raise, because LeaveForm lowers the depth whether or not
    // the group was gathered.
    if (!mIncludeAnnotations && GOContextStack::TopAnnotation() != nullptr)
        return;
    GatherGroupSpace(*form, *form, depth);
}

void GOVGatherColorInfo::EnterTilingPatternContent(GOTilingPatternContent*) {
    // With allLevels off, a pattern cell used from a page is walked at depth 2, so its contents
    // are left out.
    RaiseDepth();
}

void GOVGatherColorInfo::EnterType3FontResource(GOType3FontResource*) {
    // Glyph contents count as one level deeper than the text that uses the font.
    RaiseDepth();
}

void GOVGatherColorInfo::LeaveTilingPatternContent(GOTilingPatternContent*) {
    LowerDepth();
}

void GOVGatherColorInfo::LeaveType3FontResource(GOType3FontResource*) {
    LowerDepth();
}

void GOVGatherColorInfo::LeavePage(GOPage*) {
    // Brings the depth back to where it stood before the page, so the next page's contents again
    // sit at depth 1.
    LowerDepth();
}

void GOVGatherColorInfo::LeaveForm(GOForm*) {
    LowerDepth();
}

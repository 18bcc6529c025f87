/*
 * Walks over the colours of a content and swaps their spaces for those the subclass wants
 * replaced. Each visit passes the space it finds to ReplacementOf, which asks the subclass to
 * register a replacement and then has the strategy deliver the space to use. A null result means
 * the element is left alone; otherwise the visit writes the new space back, for colours through a
 * copy made by InSpace. The same space can come up many times in one run, so RegisterReplacement
 * has to give a useful answer on repeats too.
 */
#include "model/resources/GOColorSpaceReplacingVisitor.h"

#include "model/GOTransparencyGroup.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOColorValue.h"
#include "model/elements/GOForm.h"
#include "model/elements/GOGraphicsState.h"
#include "model/elements/GOImageInterface.h"
#include "model/elements/GOPageContent.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOShading.h"
#include "model/elements/GOText.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOInlineImage.h"
#include "model/resources/GOResource.h"
#include "model/resources/GOSpecialColorSpace.h"

#include <memory>

GOColorSpaceReplacingVisitor::~GOColorSpaceReplacingVisitor() = default;

GOColorSpaceResource* GOColorSpaceReplacingVisitor::UnderlyingSpace(GOColorSpaceResource* space) {
    if (space == nullptr)
        return nullptr;
    const int32_t type = space->GetType();
    // These two keep the space they fall back on as an alternate, which is asked for separately: a
    // Separation over DeviceCMYK gives DeviceCMYK here.
    if (type == GOColorSpaceResource::kSeparation || type == GOColorSpaceResource::kDeviceN) {
        auto* special = dynamic_cast<GOSpecialColorSpace*>(space);
        // The alternate stays alive through the special space, which keeps it.
        return special ? special->GetAlternateSpace().Get() : nullptr;
    }
    GOColorSpaceResource* base = space->GetBaseSpace();
    // A space that is its own base counts as having none, so a caller walking down the chain comes
    // to an end.
    return base == space ? nullptr : base;
}

GSharedObject<GOColorSpaceResource>
GOColorSpaceReplacingVisitor::ReplacementOf(GOColorSpaceResource* space) {
    // Registration has to come before the strategy is asked, since it is what tells the strategy
    // about the replacement.
    if (space == nullptr || !RegisterReplacement(space))
        return GSharedObject<GOColorSpaceResource>();
    const GSharedObject<GOResource> replacement = mStrategy.ReplaceResource(space);
    // If the strategy's result is not a colour space, the cast gives null and the callers treat
    // the space as staying. The returned reference keeps the new space alive until the caller has
    // set it.
    return GSharedObject<GOColorSpaceResource>(
        dynamic_cast<GOColorSpaceResource*>(replacement.Get()));
}

void GOColorSpaceReplacingVisitor::ReplaceStencilColor(GOImageInterface& image) {
    const GOColorSpec& old = image.GetStencilColor();
    const GSharedObject<GOColorSpaceResource> replacement = ReplacementOf(old.GetColorSpace());
    if (replacement.IsNull())
        return;
    // InSpace finishes its copy before the setter runs, so nothing is read from the old colour
    // once the image starts changing.
    image.SetStencilColor(InSpace(old, replacement.Get()));
}

void GOColorSpaceReplacingVisitor::VisitShading(GOShading* shading) {
    const GSharedObject<GOColorSpaceResource> replacement = ReplacementOf(shading->GetColorSpace());
    if (!replacement.IsNull())
        shading->SetColorSpace(replacement.Get());
}

void GOColorSpaceReplacingVisitor::VisitInlineImage(GOInlineImage* inlineImage) {
    // A stencil mask has no colour space of its own; it is painted in the current fill colour, so
    // that colour is what has to move.
    if (inlineImage->IsImageMask()) {
        ReplaceStencilColor(*inlineImage);
        return;
    }
    const GSharedObject<GOColorSpaceResource> replacement =
        ReplacementOf(inlineImage->GetColorSpace());
    if (!replacement.IsNull())
        inlineImage->SetColorSpace(replacement.Get());
}

GOColorSpec GOColorSpaceReplacingVisitor::InSpace(const GOColorSpec& color,
                                                  GOColorSpaceResource* space) {
    GOColorSpec moved(color);
    moved.SetColorSpace(space);
    return moved;
}

void GOColorSpaceReplacingVisitor::VisitText(GOText* text) {
    const GSharedObject<GOColorSpaceResource> fill =
        ReplacementOf(text->GetFillColor().GetColorSpace());
    if (!fill.IsNull())
        text->SetFillColor(InSpace(text->GetFillColor(), fill.Get()));
    // Fill and stroke are decided apart, so one may change while the other stays. When both use
    // the same space, the subclass is asked about it twice.
    const GSharedObject<GOColorSpaceResource> stroke =
        ReplacementOf(text->GetStrokeColor().GetColorSpace());
    if (!stroke.IsNull())
        text->SetStrokeColor(InSpace(text->GetStrokeColor(), stroke.Get()));
}

void GOColorSpaceReplacingVisitor::VisitPath(GOPath* path) {
    const GSharedObject<GOColorSpaceResource> fill =
        ReplacementOf(path->GetFillColor().GetColorSpace());
    if (!fill.IsNull())
        path->SetFillColor(InSpace(path->GetFillColor(), fill.Get()));
    const GSharedObject<GOColorSpaceResource> stroke =
        ReplacementOf(path->GetStrokeColor().GetColorSpace());
    if (!stroke.IsNull())
        path->SetStrokeColor(InSpace(path->GetStrokeColor(), stroke.Get()));
}

void GOColorSpaceReplacingVisitor::EnterPageContent(GOPageContent* pageContent) {
    GOContainer* container = pageContent->GetContainer();
    // A container that is no transparency group gives null here, which ReplaceGroupColorSpace
    // ignores.
    ReplaceGroupColorSpace(dynamic_cast<GOTransparencyGroup*>(container));
}

void GOColorSpaceReplacingVisitor::EnterForm(GOForm* form) {
    ReplaceGroupColorSpace(dynamic_cast<GOTransparencyGroup*>(form));
    // The colours the form takes over where it is painted belong to the painting content: they
    // follow its spaces, as the content's own elements do.
    GOGraphicsState state(*GOGraphicsState::Default());
    // The form writes its values over the defaults, giving a complete state. That matters because
    // the whole state, not just the two colours, is handed back at the end.
    form->FillGraphicsState(state);
    const GSharedObject<GOColorSpaceResource> fill =
        ReplacementOf(state.GetFillColor().GetColorSpace());
    const GSharedObject<GOColorSpaceResource> stroke =
        ReplacementOf(state.GetStrokeColor().GetColorSpace());
    // With nothing to replace, the form is not written to at all.
    if (fill.IsNull() && stroke.IsNull())
        return;
    if (!fill.IsNull())
        state.SetFillColor(InSpace(state.GetFillColor(), fill.Get()));
    if (!stroke.IsNull())
        state.SetStrokeColor(InSpace(state.GetStrokeColor(), stroke.Get()));
    form->SetFromGraphicsState(state);
}

void GOColorSpaceReplacingVisitor::ReplaceGroupColorSpace(GOTransparencyGroup* group) {
    // The cast made by the callers proves only the class; whether the object really acts as a
    // transparency group has to be asked as well.
    if (group == nullptr || !group->IsTransparencyGroup())
        return;
    const GSharedObject<GOColorSpaceResource> replacement =
        ReplacementOf(group->GetGroupColorSpace());
    if (!replacement.IsNull())
        group->SetGroupColorSpace(replacement.Get());
}

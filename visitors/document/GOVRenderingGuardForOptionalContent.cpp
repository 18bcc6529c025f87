/*
 * Brackets a page rendering with a temporary selection of the visible optional content. Begin and
 * End must be paired, because End removes whatever entry is on top of the stack.
 */
#include "visitors/document/GOVRenderingGuardForOptionalContent.h"

#include "core/localization/GProgressSection.h"
#include "model/GOPage.h"
#include "visitors/document/GOVSelectOptionalContent.h"
#include "visitors/framework/GOVSelectOperator.h"

GOVRenderingGuardForOptionalContent::GOVRenderingGuardForOptionalContent(GOPage* page,
                                                                         int32_t withinSelection)
    : mPage(page), mWithinSelection(withinSelection) {}

GOVRenderingGuardForOptionalContent::~GOVRenderingGuardForOptionalContent() = default;

void GOVRenderingGuardForOptionalContent::Begin() {
    const GProgressSection section(0);
    if (!mPage.Get())
        return;
    // The copy is consumed by the AND below, so both modes leave exactly one extra entry: S
    // becomes S V without the flag, and S (S and V) with it.
    if (mWithinSelection) {
        GOVSelectOperator duplicate(GOVSelectOperator::kDuplicateTop);
        mPage->Process(duplicate);
    }
    GOVSelectOptionalContent visible(GOVSelectOptionalContent::kDefaultVisible);
    // The layer states come from the document and must be ready before the page's objects are
    // tested against them.
    visible.PrepareStates(mPage->GetDocument());
    mPage->Process(visible);
    if (mWithinSelection) {
        GOVSelectOperator conjunction(GOVSelectOperator::kAnd);
        mPage->Process(conjunction);
    }
}

void GOVRenderingGuardForOptionalContent::End() {
    const GProgressSection section(0);
    if (!mPage.Get())
        return;
    GOVSelectOperator removeTop(GOVSelectOperator::kRemoveTop);
    mPage->Process(removeTop);
}

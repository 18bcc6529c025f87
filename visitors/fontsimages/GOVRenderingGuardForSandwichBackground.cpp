/*
 * Brackets drawing with selection changes on the page: Begin builds the selection and End takes
 * the top one off again, so the two calls have to be paired. Without a page both do nothing.
 */
#include "visitors/fontsimages/GOVRenderingGuardForSandwichBackground.h"

#include "model/GOPage.h"
#include "visitors/fontsimages/GOVSelectFontEmbedded.h"
#include "visitors/framework/GOVSelectOperator.h"

GOVRenderingGuardForSandwichBackground::GOVRenderingGuardForSandwichBackground(GOPage* page)
    : mPage(page) {}

GOVRenderingGuardForSandwichBackground::~GOVRenderingGuardForSandwichBackground() = default;

void GOVRenderingGuardForSandwichBackground::Begin() {
    if (mPage.IsNull())
        return;
    GOVSelectFontEmbedded unembedded(false);
    mPage->Process(unembedded);
    // The negation works on the selection just made, so it has to run second.
    GOVSelectOperator negation(GOVSelectOperator::kNot);
    mPage->Process(negation);
}

void GOVRenderingGuardForSandwichBackground::End() {
    if (mPage.IsNull())
        return;
    GOVSelectOperator removeTop(GOVSelectOperator::kRemoveTop);
    mPage->Process(removeTop);
}

/*
 * Narrows a page to what a bleed rendering may draw by joining two selections, default visibility
 * and the bleed select, into one entry per object.
 */
#include "visitors/bleed/GOVCheckBleedRenderingGuard.h"

#include "core/localization/GProgressSection.h"
#include "model/GOPage.h"
#include "visitors/framework/GOVSelectOperator.h"

GOVCheckBleedRenderingGuard::GOVCheckBleedRenderingGuard(GOPage* page, int32_t mode,
                                                         const GOVBleedObjectSet& excluded)
    : GOVRenderingGuardForOptionalContent(page, 0), mGuardedPage(page), mMode(mode),
      mExcluded(excluded) {}

GOVCheckBleedRenderingGuard::~GOVCheckBleedRenderingGuard() = default;

void GOVCheckBleedRenderingGuard::Begin() {
    // Without a page the base class is not begun either.
    if (mGuardedPage == nullptr)
        return;
    // Visible by default: one new entry on every object.
    GOVRenderingGuardForOptionalContent::Begin();
    const GProgressSection section(0);
    GOVCheckBleedRenderGuardSelect select(uint8_t(mMode), &mExcluded);
    mGuardedPage->Process(select);
    // The And merges the select's entry with the visibility entry, leaving the single one that End
    // takes off.
    GOVSelectOperator conjunction(GOVSelectOperator::kAnd);
    mGuardedPage->Process(conjunction);
}

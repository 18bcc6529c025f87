/*
 * Collects the elements of a page whose clip leaves a usable region, as candidates for widening
 * that clip. The page drives the visitor, both visit methods filter and then hand over to Examine,
 * and Examine appends a record to the caller's list. The records point to elements they do not
 * own, so they must not be used after the page has dropped those elements.
 */
#include "visitors/bleed/FindClipPathsToExtendVisitor.h"

#include "graphics/geometry/facade/GpgCompound.h"
#include "model/GOContextStack.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/elements/GOElement.h"
#include "model/elements/GOPath.h"
#include "visitors/bleed/FindPathsToExtendVisitor.h"

namespace findclippathstoextend {

const int32_t kPageContentKind = 6;

} // namespace findclippathstoextend

FindClipPathsToExtendVisitor::FindClipPathsToExtendVisitor(std::vector<ClipToExtend>* out,
                                                           const GOVBleedObjectSet* excluded)
    : mOut(out), mExcluded(excluded) {
    mStrategy.AddKinds(GOObjectKindSet(findclippathstoextend::kPageContentKind));
}

FindClipPathsToExtendVisitor::~FindClipPathsToExtendVisitor() = default;

void FindClipPathsToExtendVisitor::VisitElement(GOElement* element) {
    if (element && element->GetSoftMask() == nullptr)
        Examine(*element);
}

void FindClipPathsToExtendVisitor::VisitPath(GOPath* path) {
    // The exclusion set holds untyped addresses, hence the cast before the lookup.
    if (path == nullptr || (mExcluded && mExcluded->count(static_cast<const void*>(path))))
        return;
    if ((path->IsFilled() || path->IsStroked()) && path->GetSoftMask() == nullptr)
        Examine(*path);
}

void FindClipPathsToExtendVisitor::Examine(GOElement& element) {
    GOClippingObject* clip = element.GetClipState();
    if (clip == nullptr || mOut == nullptr)
        return;
    auto found = mRegions.find(clip);
    // A null region is stored as well, so a clip without a usable region is not worked out again
    // for the next element.
    if (found == mRegions.end())
        found = mRegions.emplace(clip, ClipRegionInDisplay(clip, GOContextStack::TopPageMatrix()))
                    .first;
    if (!found->second || found->second->IsEmpty())
        return;
    ClipToExtend record;
    record.element = &element;
    record.clip = GSharedObject<GOClippingObject>(clip);
    record.matrix = GOContextStack::TopPageMatrix();
    // Elements under the same clip share one compound, so a change made to it through one record
    // shows in the others.
    record.region = found->second;
    mOut->push_back(record);
}

void FindClipPathsToExtend(GOPage* page, std::vector<ClipToExtend>& out,
                           const GOVBleedObjectSet& excluded) {
    out.clear();
    if (page == nullptr)
        return;
    FindClipPathsToExtendVisitor finder(&out, &excluded);
    page->Process(finder);
}

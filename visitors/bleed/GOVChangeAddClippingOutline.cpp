/*
 * Keeps a stack of clips, one for each page, form and form content being walked, all holding the
 * same outline in the coordinates of their level. Entering a level pushes, leaving it pops, and an
 * element visited in between is clipped with the top entry. A cache from former clip to new clip
 * lasts for one page. The walk has to begin with VisitPage, which resets both the stack and the
 * cache.
 */
#include "visitors/bleed/GOVChangeAddClippingOutline.h"

#include "core/geometry/GMatrix.h"
#include "model/GOContextStack.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOClipPath.h"
#include "model/elements/GOClippingObject.h"
#include "model/elements/GOElement.h"

namespace changeaddclippingoutline {

const int32_t kPageContentKind = 6;
const int32_t kFormContentKind = 7;
const int32_t kGlyphContentKind = 8;
const int32_t kTilingContentKind = 9;
const int32_t kSoftMaskContentKind = 10;
// Nonzero winding, written as "W".
const int32_t kNonZeroRule = 1;

} // namespace changeaddclippingoutline

GOVChangeAddClippingOutline::GOVChangeAddClippingOutline(const GOPathSegments& outline)
    : mOutline(outline), mClipCache(5) {
    using namespace changeaddclippingoutline;
    mStrategy.AddKinds(GOObjectKindSet(kPageContentKind) | GOObjectKindSet(kFormContentKind));
    mStrategy.RemoveKinds(GOObjectKindSet(kGlyphContentKind) | GOObjectKindSet(kTilingContentKind) |
                          GOObjectKindSet(kSoftMaskContentKind));
}

GOVChangeAddClippingOutline::~GOVChangeAddClippingOutline() {
    mClipCache.clear();
    while (!mClipStack.empty())
        mClipStack.pop_back();
}

// The outline goes backwards through the matrix: where toDisplay doubles lengths, the outline
// point (100, 50) becomes (50, 25), which the doubling brings back to (100, 50) on display. A copy
// is mapped, so mOutline stays in display space for the next level.
void GOVChangeAddClippingOutline::PushClip(const GMatrix& toDisplay) {
    GMatrix inverse;
    toDisplay.Inverted(inverse);
    GOPathSegments mapped = mOutline;
    mapped.Transform(inverse);
    GSharedObject<GOClipPath> clip(new GOClipPath(mapped));
    clip->SetFillRule(changeaddclippingoutline::kNonZeroRule);
    mClipStack.push_back(clip);
}

void GOVChangeAddClippingOutline::PopClip() {
    if (!mClipStack.empty())
        mClipStack.pop_back();
}

void GOVChangeAddClippingOutline::VisitPage(GOPage*) {
    mClipCache.clear();
    mClipStack.clear();
    // Page space to display space.
    PushClip(GOContextStack::TopBaseMatrix());
}

void GOVChangeAddClippingOutline::EnterFormContent(GOFormContent*) {
    PushClip(GOContextStack::TopPageMatrix());
}

void GOVChangeAddClippingOutline::EnterForm(GOForm*) {
    PushClip(GOContextStack::TopPageMatrix());
}

void GOVChangeAddClippingOutline::LeaveFormContent(GOFormContent*) {
    PopClip();
}

void GOVChangeAddClippingOutline::LeaveForm(GOForm*) {
    PopClip();
}

void GOVChangeAddClippingOutline::LeavePage(GOPage*) {
    PopClip();
    mClipCache.clear();
}

void GOVChangeAddClippingOutline::VisitElement(GOElement* element) {
    if (element == nullptr || !element->IsSelected() || mClipStack.empty())
        return;
    GOClipPath* top = mClipStack.back().Get();
    GOClippingObject* former = element->GetClipState();
    if (former == nullptr) {
        element->SetClipState(top);
        return;
    }
    const auto cached = mClipCache.find(former);
    // The clip built for the first element with this former clip is reused, without a second
    // AddClip.
    if (cached != mClipCache.end()) {
        element->SetClipState(cached->second.second.Get());
        return;
    }
    // Taken before AddClip, since the element's own hold on the former clip may end there while
    // the cache still needs its address as a key.
    const GSharedObject<GOClippingObject> keep(former);
    element->AddClip(top);
    mClipCache.emplace(
        former, std::make_pair(keep, GSharedObject<GOClippingObject>(element->GetClipState())));
}

/*
 * Gathers two results while elements are reported one by one: the union of their boxes and the
 * content object that was current when the first of them arrived. InformElement does the gathering
 * and the getters in the class hand the results out, so they are complete only after the walk. An
 * all-zero rectangle stands for "nothing yet" throughout.
 */
#include "visitors/marks/GOVGetBackgroundInfo.h"

#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/content/GOContent.h"
#include "model/elements/GOElement.h"

#include <algorithm>

namespace {
namespace getbackgroundinfo {

// The element's box as the walk's content matrix maps it: the page's user space.
const int32_t kContentSpace = 1;

bool IsAllZero(const GRectBase<double>& box) {
    return box.mX0 == 0 && box.mY0 == 0 && box.mX1 == 0 && box.mY1 == 0;
}

} // namespace getbackgroundinfo
} // namespace

GOVGetBackgroundInfo::GOVGetBackgroundInfo(GOPage* page) : mPage(page), mUnion(0, 0, 0, 0) {
    GetDefaultStrategy().AddKinds(GOObjectKindSet(GOObjectKindSet::kAllKinds));
}

// Only the page is carried over; mFirst falls back to its null initialiser, so a clone gathers
// from scratch.
GOVGetBackgroundInfo::GOVGetBackgroundInfo(const GOVGetBackgroundInfo& other)
    : GOVDefaultInform(other), mPage(other.mPage), mUnion(0, 0, 0, 0) {}

GOVGetBackgroundInfo::~GOVGetBackgroundInfo() = default;

GOVisitorBase* GOVGetBackgroundInfo::Clone() const {
    return new GOVGetBackgroundInfo(*this);
}

int32_t GOVGetBackgroundInfo::GetVersion() const {
    return 1;
}

void GOVGetBackgroundInfo::WriteSettings(const GOTaggedRecord&) const {}

bool GOVGetBackgroundInfo::ReadSettings(const GOTaggedRecord&) {
    return true;
}

void GOVGetBackgroundInfo::InformElement(GOElement* element) {
    if (element == nullptr)
        return;
    GRectBase<double> box(0, 0, 0, 0);
    element->GetBBox(box, getbackgroundinfo::kContentSpace);
    if (!getbackgroundinfo::IsAllZero(box)) {
        // The first real box replaces the empty union; merging it with zeros would stretch the
        // result to the origin. Later boxes widen it: 10,10,50,50 joined with 40,0,90,30 gives
        // 10,0,90,50.
        if (getbackgroundinfo::IsAllZero(mUnion)) {
            mUnion = box;
        } else {
            mUnion.mX0 = std::min(mUnion.mX0, box.mX0);
            mUnion.mY0 = std::min(mUnion.mY0, box.mY0);
            mUnion.mX1 = std::max(mUnion.mX1, box.mX1);
            mUnion.mY1 = std::max(mUnion.mY1, box.mY1);
        }
    }
    // Outside the box test, so an element with an all-zero box can still set this. Once set it is
    // kept, which makes it the first.
    if (mFirst == nullptr && mPage != nullptr)
        if (GOContent* content = mPage->GetContent())
            mFirst = content->GetCurrent();
}

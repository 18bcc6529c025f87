/*
 * Keeps the usage masks and default colour spaces that holders of content share. Masks are
 * computed on demand: a container walks the forms its content paints, brings those marked invalid
 * up to date first, and joins their masks without the bits each form blocks. A container's own
 * mask is supplied from outside and passes through unchanged.
 */
#include "model/elements/GOContainer.h"

#include "model/GOCloneStrategy.h"
#include "model/GOException.h"
#include "model/GOObjectKindSet.h"
#include "model/content/GOContent.h"
#include "model/content/GOContentObject.h"
#include "model/resources/GOColorSpaceResource.h"

namespace {

constexpr int32_t kFormKind = 28;
constexpr int32_t kCouldNotGenerateContent = 1121015;

GOColorSpaceResource* CloneSpace(GOCloneStrategy& strategy, GOColorSpaceResource* space) {
    // A colour space's copy is a colour space of the same class.
    return static_cast<GOColorSpaceResource*>(strategy.CloneResource(space));
}

} // namespace

GOContainer::GOContainer()
    : mBlockedMask(0), mOwnUsageMask(0), mNestedUsageMask(0), mSecondNestedMask(0xFFFFFFFFu),
      mMasksValid(true) {}

GOContainer::GOContainer(const GOContainer& other, GOCloneStrategy& strategy)
    : mBlockedMask(other.mBlockedMask), mOwnUsageMask(other.mOwnUsageMask),
      mNestedUsageMask(other.mNestedUsageMask), mSecondNestedMask(other.mSecondNestedMask),
      mDefaultCMYK(CloneSpace(strategy, other.mDefaultCMYK.Get())),
      mDefaultGray(CloneSpace(strategy, other.mDefaultGray.Get())),
      mDefaultRGB(CloneSpace(strategy, other.mDefaultRGB.Get())), mMasksValid(other.mMasksValid) {}

GOContainer::~GOContainer() {
    mDefaultRGB = nullptr;
    mDefaultGray = nullptr;
    mDefaultCMYK = nullptr;
}

void GOContainer::SetUsageMasks(uint32_t own, uint32_t nested, uint32_t secondNested) {
    mOwnUsageMask = own;
    mNestedUsageMask = nested;
    mSecondNestedMask = secondNested;
    mMasksValid = true;
}

const GOObjectKindSet& GOContainer::GetKindSet() const {
    static const GOObjectKindSet kKinds(kKind);
    return kKinds;
}

void GOContainer::UpdateUsageMasks() {
    UpdateUsageMasks(0);
}

// The valid flag is set only at the very end, so a form that paints itself is still invalid when
// met again, and only the depth limit stops it. The container first asked is depth 0; depth 101
// throws and leaves the masks on that path as they were.
void GOContainer::UpdateUsageMasks(int32_t depth) {
    // A form whose content paints the form again would otherwise recurse until the stack ends.
    if (depth > kMaxFormNesting)
        throw GOSimpleException(kCouldNotGenerateContent);
    static const GOObjectKindSet kForm(kFormKind);
    uint32_t nested = 0;
    uint32_t second = 0;
    if (GOContent* content = GetContent()) {
        for (int32_t i = 0; i < content->GetCount(); ++i) {
            GOContentObject* child = content->GetAt(i);
            // The kind test sorts out ordinary children before the dearer dynamic_cast.
            if (!child->GetKindSet().Intersects(kForm))
                continue;
            auto* form = dynamic_cast<GOContainer*>(child);
            if (!form)
                continue;
            if (!form->mMasksValid)
                form->UpdateUsageMasks(depth + 1);
            // A form using bits 0011 with 0001 blocked passes on 0010.
            const uint32_t passed = ~form->mBlockedMask;
            nested |= (form->mOwnUsageMask | form->mNestedUsageMask) & passed;
            second |= form->mSecondNestedMask & passed;
        }
    }
    // Content without forms ends with both nested masks 0, unlike a new container, whose second
    // one has all bits set.
    SetUsageMasks(mOwnUsageMask, nested, second);
}

/*
 * Ties a content object to the content that holds it: the owner is a plain pointer that
 * SetOwnerContent sets or clears, and change notices go through it. Each constructor starts
 * without an owner, so a copy reports no change until it is given one.
 */
#include "model/content/GOContentObject.h"

#include "model/GOObjectKindSet.h"
#include "model/content/GOContent.h"

GOContentObject::GOContentObject() : mOwner(nullptr) {}

GOContentObject::GOContentObject(const GOContentObject& other)
    : GOObject(other), GOMarkable(other), mOwner(nullptr) {}

GOContentObject::GOContentObject(const GOContentObject& other, GOCloneStrategy& strategy)
    : GOObject(other), GOMarkable(other, strategy), mOwner(nullptr) {}

GOContentObject::~GOContentObject() = default;

const GOObjectKindSet& GOContentObject::GetKindSet() const {
    // Built on the first call and shared by all objects.
    static const GOObjectKindSet kinds = GOObjectKindSet(1) | GOObjectKindSet(12);
    return kinds;
}

void GOContentObject::SetOwnerContent(GOContent* content) {
    mOwner = content;
}

GOContent* GOContentObject::GetOwnerContent() const {
    return mOwner;
}

void GOContentObject::NotifyChanged() {
    if (mOwner)
        mOwner->SetChanged();
}

GOContent* GOContentObject::GetOwner() const {
    return mOwner;
}

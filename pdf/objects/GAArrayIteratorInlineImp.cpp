#include "pdf/objects/GAArrayIteratorInlineImp.h"

#include "pdf/objects/GAArrayInlineImp.h"
#include "pdf/objects/GAObject.h"

GAArrayIteratorInlineImp::GAArrayIteratorInlineImp(GAArrayInlineImp* array, bool reverse)
    : mArray(array), mIterator(array->GetElements(), reverse) {}

GAArrayIteratorInlineImp::~GAArrayIteratorInlineImp() = default;

bool GAArrayIteratorInlineImp::Next(GAObject& element) {
    if (mIterator.IsDetached() || !mIterator.Next())
        return false;
    element = GAObject::Attach(mArray->GetElements()[mIterator.GetIndex()]);
    return true;
}

int32_t GAArrayIteratorInlineImp::GetIndex() {
    // The table knows whether the element of the last step was removed; the object now beside
    // the gap may be the same one, stored twice.
    if (!mIterator.IsOnElement())
        return -1;
    const int32_t index = mIterator.GetIndex();
    return index >= 0 && index < mArray->GetElements().GetCount() ? index : -1;
}

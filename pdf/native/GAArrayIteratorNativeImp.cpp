#include "pdf/native/GAArrayIteratorNativeImp.h"

#include "pdf/native/GAArrayNativeImp.h"
#include "pdf/objects/GAObject.h"

GAArrayIteratorNativeImp::GAArrayIteratorNativeImp(GAArrayNativeImp* array, bool reverse)
    : mHold(GAObject::Attach(array)), mArray(array), mIterator(array->GetElements(), reverse) {}

GAArrayIteratorNativeImp::~GAArrayIteratorNativeImp() = default;

bool GAArrayIteratorNativeImp::Next(GAObject& element) {
    if (mIterator.IsDetached() || !mIterator.Next())
        return false;
    // A walk marks the array changed when it finds a reference to nothing, unlike Get.
    element = mArray->Resolve(mIterator.GetIndex(), true);
    return true;
}

int32_t GAArrayIteratorNativeImp::GetIndex() {
    // The table knows whether the element of the last step was removed; the object now beside
    // the gap may be the same one (every null is the shared null object).
    if (!mIterator.IsOnElement())
        return -1;
    const int32_t index = mIterator.GetIndex();
    return index >= 0 && index < mArray->GetCount() ? index : -1;
}

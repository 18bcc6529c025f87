#include "pdf/native/GAArrayIteratorNativeImp.h"

#include "pdf/native/GAArrayNativeImp.h"
#include "pdf/objects/GAObject.h"

GAArrayIteratorNativeImp::GAArrayIteratorNativeImp(GAArrayNativeImp* array, bool reverse)
    : mHold(GAObject::Attach(array)), mArray(array), mIterator(array->GetElements(), reverse),
      mCurrent(nullptr) {}

GAArrayIteratorNativeImp::~GAArrayIteratorNativeImp() = default;

bool GAArrayIteratorNativeImp::Next(GAObject& element) {
    mCurrent = nullptr;
    if (mIterator.IsDetached() || !mIterator.Next())
        return false;
    const int32_t index = mIterator.GetIndex();
    // A walk marks the array changed when it finds a reference to nothing, unlike Get.
    element = mArray->Resolve(index, true);
    mCurrent = mArray->GetStored(index);
    return true;
}

int32_t GAArrayIteratorNativeImp::GetIndex() {
    if (!mCurrent || mIterator.IsDetached())
        return -1;
    const int32_t index = mIterator.GetIndex();
    // After a removal the iteration is parked beside the gap, on another element.
    if (index < 0 || index >= mArray->GetCount() || mArray->GetStored(index) != mCurrent)
        return -1;
    return index;
}

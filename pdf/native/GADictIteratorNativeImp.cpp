/*
 * NextKey, NextValue and Next all move the same position through the dictionary's used slots, so
 * NextKey followed by NextValue reads the key of one entry and the value of the next.
 */
#include "pdf/native/GADictIteratorNativeImp.h"

#include "pdf/native/GADictNativeImp.h"
#include "pdf/objects/GAObject.h"

GADictIteratorNativeImp::GADictIteratorNativeImp(GADictNativeImp* dict) : mDict(dict), mSlot(-1) {
    mDict->AddRef();
    mDict->BeginIteration();
}

GADictIteratorNativeImp::~GADictIteratorNativeImp() {
    mDict->EndIteration();
    mDict->Release();
}

bool GADictIteratorNativeImp::Step() {
    if (mSlot == -2)
        return false;
    mSlot = mDict->NextSlot(mSlot + 1);
    if (mSlot < 0) {
        // NextSlot's -1 is also the start value: kept, the next call would search from slot 0 and
        // begin the walk again.
        mSlot = -2;
        return false;
    }
    return true;
}

bool GADictIteratorNativeImp::NextKey(GName& key) {
    if (!Step())
        return false;
    key = mDict->KeyAtSlot(mSlot);
    return true;
}

bool GADictIteratorNativeImp::NextValue(GAObject& value) {
    if (!Step())
        return false;
    value = mDict->ResolveSlot(mSlot);
    return true;
}

bool GADictIteratorNativeImp::Next(GName& key, GAObject& value) {
    if (!Step())
        return false;
    key = mDict->KeyAtSlot(mSlot);
    value = mDict->ResolveSlot(mSlot);
    return true;
}

/*
 * Holds a set of keys and values in memory and, once read or written, also as a PDF dictionary.
 * SetValue updates both, and the key list when one was made, so that ToDict can hand back the
 * dictionary without rebuilding it.
 */
#include "report/values/GrRecordConstants.h"

#include "pdf/objects/GADeepCloneStrategy.h"
#include "pdf/objects/GADictIterator.h"
#include "pdf/objects/GADoc.h"
#include "report/values/GrValueReader.h"

GrRecordConstants::GrRecordConstants() : mValues(5) {}

GrRecordConstants::GrRecordConstants(const GAObject& stored) : mValues(5), mStoredDict(stored) {
    // One read budget spans all entries of the dictionary instead of starting afresh for each.
    const GrValueReadScope budget;
    GName key;
    GAObject entry;
    GADictIterator it(mStoredDict);
    while (it.Next(key, entry))
        mValues.Set(key, ReadValue(entry));
}

GrRecordConstants::~GrRecordConstants() = default;

GADict GrRecordConstants::ToDict(const GADoc& target) {
    if (mStoredDict.IsValid()) {
        if (mStoredDict.GetDoc() != target) {
            GAObject clone = mStoredDict;
            GADeepCloneStrategy strategy;
            clone.Clone(strategy, target);
            // From here on SetValue writes into the copy in the target, no longer into the source
            // dictionary.
            mStoredDict = GADict(clone);
        }
        return mStoredDict;
    }
    const GADict dict(target, 0);
    for (int32_t i = mValues.Next(0); i >= 0; i = mValues.Next(i + 1))
        dict.Put(mValues.KeyAt(i), mValues.ValueAt(i)->Write(target));
    // Set only when all values are written, so a Write that throws leaves no half-filled stored
    // dictionary behind.
    mStoredDict = dict;
    return mStoredDict;
}

void GrRecordConstants::SetValue(const GName& key, GrValue* value) {
    const GrValueRef held(value);
    if (mStoredDict.IsValid())
        mStoredDict.Put(key, value->Write(mStoredDict.GetDoc()));
    // A key list handed out earlier stays complete.
    if (mKeys && !mValues.Find(key))
        mKeys->Append(key);
    // Must follow the key test above, which would otherwise find the new key and leave it out of
    // the list.
    mValues.Set(key, held);
}

GrValue* GrRecordConstants::GetValue(const GName& key) const {
    const GrValueRef* value = mValues.Find(key);
    return value ? value->Get() : nullptr;
}

const GTable<GName>& GrRecordConstants::GetKeys() const {
    if (!mKeys) {
        mKeys = std::make_unique<GTable<GName>>();
        for (int32_t i = mValues.Next(0); i >= 0; i = mValues.Next(i + 1))
            mKeys->Append(mValues.KeyAt(i));
    }
    return *mKeys;
}

bool GrRecordConstants::Equals(const GrRecordConstants& other) const {
    if (other.mValues.Count() != mValues.Count())
        return false;
    // With equal counts and unique keys, looking up the other side's keys is enough; no second
    // pass is needed.
    for (int32_t i = other.mValues.Next(0); i >= 0; i = other.mValues.Next(i + 1)) {
        const GrValueRef* mine = mValues.Find(other.mValues.KeyAt(i));
        if (!mine || !(*mine)->Equals(*other.mValues.ValueAt(i)))
            return false;
    }
    return true;
}

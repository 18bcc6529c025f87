#include "visitors/document/GAVStreamFilterEntries.h"

#include "core/containers/GTable.h"
#include "core/text/GName.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GACloneKeepStrategy.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADictIterator.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GAObjectImp.h"

namespace {

const GName& FilterEntryKey() {
    static const GName key("Filter");
    return key;
}

const GName& DecodeParmsEntryKey() {
    static const GName key("DecodeParms");
    return key;
}

// An object that may go into the new entries: a direct object keeps its own parent, so the
// new entries take a copy of it; an indirect one is referred to.
GAObject FilterEntryValueFor(const GADoc& doc, const GAObject& value) {
    if (value.IsNull() || !value.IsDirect())
        return value;
    if (value.GetType() == GAObjectImp::kName)
        return GAName(doc, GAName(value).GetValue(), GAObjectImp::kCreateDirect);
    if (value.GetType() != GAObjectImp::kDict)
        return GAObject();
    return GAVStreamFilterEntries::ShallowCopy(GADict(value));
}

} // namespace

GAVStreamFilterEntries::GAVStreamFilterEntries() = default;

GADict GAVStreamFilterEntries::ShallowCopy(const GADict& source) {
    const GADoc doc = source.GetDoc();
    const GADict copy(doc, GAObjectImp::kCreateDirect);
    GTable<GName> keys;
    GTable<GAObject> values;
    {
        GADictIterator entries(source);
        GName key;
        GAObject value;
        while (entries.Next(key, value)) {
            keys.Append(key);
            values.Append(value);
        }
    }
    // A clone copies its root whatever the strategy says: only direct values go through it.
    GACloneKeepStrategy keepIndirect;
    for (int32_t i = 0; i < keys.GetCount(); ++i) {
        const GAObject& value = values[i];
        copy.Put(keys[i],
                 value.IsDirect() && !value.IsNull() ? value->Clone(keepIndirect, doc) : value);
    }
    return copy;
}

GAVStreamFilterEntries::~GAVStreamFilterEntries() = default;

bool GAVStreamFilterEntries::Read(const GADict& dict, int32_t count) {
    Clear();
    const GAObject filter = dict.Get(FilterEntryKey());
    const GAObject parms = dict.Get(DecodeParmsEntryKey());
    if (filter.GetType() == GAObjectImp::kName) {
        mNames.Append(filter);
        mParms.Append(parms.GetType() == GAObjectImp::kArray
                          ? (GAArray(parms).GetCount() > 0 ? GAArray(parms).Get(0) : GAObject())
                          : parms);
    } else if (filter.GetType() == GAObjectImp::kArray) {
        const GAArray names(filter);
        const bool parmsArray = parms.GetType() == GAObjectImp::kArray;
        for (int32_t i = 0; i < names.GetCount(); ++i) {
            const GAObject name = names.Get(i);
            if (name.GetType() != GAObjectImp::kName)
                return false;
            mNames.Append(name);
            GAObject own;
            if (parmsArray && i < GAArray(parms).GetCount())
                own = GAArray(parms).Get(i);
            mParms.Append(own);
        }
    } else if (!filter.IsNull()) {
        return false;
    }
    for (int32_t i = 0; i < mParms.GetCount(); ++i)
        if (mParms[i].GetType() != GAObjectImp::kDict)
            mParms[i] = GAObject();
    return mNames.GetCount() == count;
}

void GAVStreamFilterEntries::Clear() {
    mNames.RemoveAll();
    mParms.RemoveAll();
}

void GAVStreamFilterEntries::Append(const GAObject& name, const GAObject& parms) {
    mNames.Append(name);
    mParms.Append(parms);
}

void GAVStreamFilterEntries::Prepend(const GAObject& name, const GAObject& parms) {
    mNames.InsertAt(0, name);
    mParms.InsertAt(0, parms);
}

void GAVStreamFilterEntries::Write(const GADict& dict) const {
    const int32_t count = mNames.GetCount();
    bool anyParms = false;
    for (int32_t i = 0; i < count; ++i)
        anyParms = anyParms || !mParms[i].IsNull();
    if (count == 0) {
        dict.Remove(FilterEntryKey());
        dict.Remove(DecodeParmsEntryKey());
        return;
    }
    const GADoc doc = dict.GetDoc();
    if (count == 1) {
        dict.Put(FilterEntryKey(), FilterEntryValueFor(doc, mNames[0]));
        if (anyParms)
            dict.Put(DecodeParmsEntryKey(), FilterEntryValueFor(doc, mParms[0]));
        else
            dict.Remove(DecodeParmsEntryKey());
        return;
    }
    const GAArray names(doc, GAObjectImp::kCreateDirect);
    for (int32_t i = 0; i < count; ++i)
        names.Append(FilterEntryValueFor(doc, mNames[i]));
    dict.Put(FilterEntryKey(), names);
    if (!anyParms) {
        dict.Remove(DecodeParmsEntryKey());
        return;
    }
    const GAArray parms(doc, GAObjectImp::kCreateDirect);
    for (int32_t i = 0; i < count; ++i)
        parms.Append(FilterEntryValueFor(doc, mParms[i]));
    dict.Put(DecodeParmsEntryKey(), parms);
}

#include "report/values/GrGroupRange.h"

#include "core/text/GName.h"
#include "core/text/GString.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAName.h"
#include "report/values/GrValueReader.h"
#include "report/values/GrValueToTextVisitor.h"

namespace {

const GName kGrGroupRangeType("Type");
const GName kLowestValue("LowestValue");
const GName kHighestValue("HighestValue");

GrValueRef GrGroupRangeReadEntry(const GADict& dict, const GName& key) {
    const GAObject value = dict.Get(key);
    return value.IsNull() ? GrValueRef() : ReadValue(value);
}

} // namespace

GrGroupRange::~GrGroupRange() = default;

GrValueGroupPtr GrGroupRange::CreateEmpty() const {
    return GrValueGroupPtr(new GrGroupRange());
}

GrValueGroupPtr GrGroupRange::Clone() const {
    GrGroupRange* copy = new GrGroupRange();
    copy->mLowest = mLowest;
    copy->mHighest = mHighest;
    return GrValueGroupPtr(copy);
}

void GrGroupRange::Add(GrValue* value, int32_t pageIndex) {
    if (value == nullptr || AddTable(value, pageIndex))
        return;
    if (mLowest.IsNull()) {
        mLowest = value;
        return;
    }
    if (!mLowest->Less(*value)) {
        if (mHighest.IsNull())
            mHighest = mLowest;
        mLowest = value;
        return;
    }
    if (!mHighest.IsNull() && !mHighest->Less(*value))
        return;
    mHighest = value;
}

void GrGroupRange::GetText(GString& out) const {
    out.Clear();
    if (!mLowest.IsNull())
        ValueToText(*mLowest, out, -1);
    if (mHighest.IsNull())
        return;
    if (!mLowest.IsNull() && mLowest->Equals(*mHighest))
        return;
    GString highest;
    ValueToText(*mHighest, highest, -1);
    out += GString("...");
    out += highest;
}

void GrGroupRange::Read(const GAObject& stored) {
    const GADict dict(stored);
    mLowest = GrGroupRangeReadEntry(dict, kLowestValue);
    mHighest = GrGroupRangeReadEntry(dict, kHighestValue);
}

GAObject GrGroupRange::Write(const GADoc& doc) const {
    const GADict dict(doc, GAObjectImp::kCreateDirect);
    dict.Put(kGrGroupRangeType, GAName(doc, GroupTypeName(kRange), GAObjectImp::kCreateDirect));
    if (!mLowest.IsNull())
        dict.Put(kLowestValue, mLowest->Write(doc));
    if (!mHighest.IsNull())
        dict.Put(kHighestValue, mHighest->Write(doc));
    return dict;
}

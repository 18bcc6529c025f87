#include "report/values/GrGroupAll.h"

#include "core/text/GName.h"
#include "core/text/GString.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAName.h"
#include "report/values/GrValueReader.h"
#include "report/values/GrValueToTextVisitor.h"

#include <algorithm>
#include <vector>

namespace {

const GName kGrGroupAllType("Type");
const GName kAllValues("AllValues");

} // namespace

GrGroupAll::~GrGroupAll() = default;

GrValueGroupPtr GrGroupAll::CreateEmpty() const {
    return GrValueGroupPtr(new GrGroupAll());
}

GrValueGroupPtr GrGroupAll::Clone() const {
    GrGroupAll* copy = new GrGroupAll();
    for (int32_t i = 0; i < mValues.GetCount(); ++i)
        copy->mValues.Append(mValues[i]);
    return GrValueGroupPtr(copy);
}

void GrGroupAll::Add(GrValue* value, int32_t pageIndex) {
    if (value == nullptr || AddTable(value, pageIndex))
        return;
    for (int32_t i = mValues.GetCount() - 1; i >= 0; --i) {
        if (mValues[i]->Equals(*value))
            return;
    }
    mValues.Append(GrValueRef(value));
}

void GrGroupAll::GetText(GString& out) const {
    if (mValues.GetCount() == 0) {
        out = GString("<MISSING VALUE!!>");
        return;
    }
    std::vector<const GrValue*> sorted;
    for (int32_t i = 0; i < mValues.GetCount(); ++i)
        sorted.push_back(mValues[i].Get());
    // Values of different kinds order by kind, so the order is strict even in a mixed table.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const GrValue* a, const GrValue* b) { return a->Less(*b); });
    out.Clear();
    ValueToText(*sorted[0], out, -1);
    for (size_t i = 1; i < sorted.size(); ++i) {
        GString text;
        ValueToText(*sorted[i], text, -1);
        if (text.IsEmpty())
            continue;
        out += GString(", ");
        out += text;
    }
}

void GrGroupAll::Read(const GAObject& stored) {
    const GAArray values = GADict(stored).GetArray(kAllValues);
    const int32_t count = values.GetCount();
    for (int32_t i = 0; i < count; ++i)
        mValues.Append(ReadValue(values.Get(i)));
}

GAObject GrGroupAll::Write(const GADoc& doc) const {
    const GADict dict(doc, GAObjectImp::kCreateDirect);
    dict.Put(kGrGroupAllType, GAName(doc, GroupTypeName(kAll), GAObjectImp::kCreateDirect));
    const GAArray values(doc, GAObjectImp::kCreateDirect);
    for (int32_t i = 0; i < mValues.GetCount(); ++i)
        values.Append(mValues[i]->Write(doc));
    dict.Put(kAllValues, values);
    return dict;
}

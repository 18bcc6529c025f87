#include "report/values/GrGroupOne.h"

#include "core/text/GName.h"
#include "core/text/GString.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAName.h"
#include "report/values/GrValueReader.h"
#include "report/values/GrValueToTextVisitor.h"

namespace {

const GName kGrGroupOneType("Type");
const GName kValue("Value");

} // namespace

GrGroupOne::~GrGroupOne() = default;

GrValueGroupPtr GrGroupOne::CreateEmpty() const {
    return GrValueGroupPtr(new GrGroupOne());
}

GrValueGroupPtr GrGroupOne::Clone() const {
    GrGroupOne* copy = new GrGroupOne();
    copy->mValue = mValue;
    return GrValueGroupPtr(copy);
}

bool GrGroupOne::Accepts(const GrValue& value) const {
    return mValue.IsNull() || mValue->Equals(value);
}

void GrGroupOne::Add(GrValue* value, int32_t) {
    mValue = value;
}

void GrGroupOne::GetText(GString& out) const {
    if (mValue.IsNull()) {
        out = GString("<MISSING VALUE!!>");
        return;
    }
    out.Clear();
    ValueToText(*mValue, out, -1);
}

void GrGroupOne::Read(const GAObject& stored) {
    const GAObject value = GADict(stored).Get(kValue);
    mValue = value.IsNull() ? GrValueRef() : ReadValue(value);
}

GAObject GrGroupOne::Write(const GADoc& doc) const {
    const GADict dict(doc, GAObjectImp::kCreateDirect);
    dict.Put(kGrGroupOneType, GAName(doc, GroupTypeName(kOne), GAObjectImp::kCreateDirect));
    if (!mValue.IsNull())
        dict.Put(kValue, mValue->Write(doc));
    return dict;
}

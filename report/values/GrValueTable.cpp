#include "report/values/GrValueTable.h"

#include "core/text/GName.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAName.h"
#include "report/values/GrValueReader.h"
#include "report/values/GrValueTypeNames.h"
#include "report/values/GrValueVisitor.h"

namespace {

const GName kGrValueTableType("Type");
const GName kValues("Values");

} // namespace

GrValueTable::~GrValueTable() = default;

void GrValueTable::Read(const GAObject& stored) {
    const GAArray values = GADict(stored).GetArray(kValues);
    const int32_t count = values.GetCount();
    for (int32_t i = 0; i < count; ++i)
        mElements.Append(ReadValue(values.Get(i)));
}

GAObject GrValueTable::Write(const GADoc& target) const {
    const GADict dict(target, 0);
    dict.Put(kGrValueTableType, GAName(target, ValueTypeName(kTable), 0));
    const GAArray values(target, 0);
    for (int32_t i = 0; i < mElements.GetCount(); ++i)
        values.Append(mElements[i]->Write(target));
    dict.Put(kValues, values);
    return dict;
}

uint32_t GrValueTable::Hash() const {
    uint32_t hash = 0;
    for (int32_t i = 0; i < mElements.GetCount(); ++i)
        hash ^= mElements[i]->Hash();
    return hash;
}

template <typename Compare>
bool GrValueTable::CompareElements(const GrValue& other, Compare compare) const {
    if (other.GetType() != kTable)
        return false;
    const GrValueTable& table = static_cast<const GrValueTable&>(other);
    if (table.mElements.GetCount() != mElements.GetCount())
        return false;
    for (int32_t i = 0; i < mElements.GetCount(); ++i) {
        if (!compare(*mElements[i], *table.mElements[i]))
            return false;
    }
    return true;
}

bool GrValueTable::Equals(const GrValue& other) const {
    return CompareElements(other, [](const GrValue& a, const GrValue& b) { return a.Equals(b); });
}

bool GrValueTable::IsEquivalent(const GrValue& other) const {
    return CompareElements(other,
                           [](const GrValue& a, const GrValue& b) { return a.IsEquivalent(b); });
}

bool GrValueTable::Less(const GrValue& other) const {
    return other.GetType() != kTable && KindLess(other);
}

void GrValueTable::Accept(GrValueVisitor& visitor) const {
    visitor.EnterTable(*this);
    for (int32_t i = 0; i < mElements.GetCount(); ++i)
        mElements[i]->Accept(visitor);
    visitor.LeaveTable(*this);
}

void GrValueTable::KeepCopyIn(const GADoc& target, GACloneStrategy& strategy) {
    for (int32_t i = 0; i < mElements.GetCount(); ++i)
        if (!mElements[i].IsNull())
            mElements[i]->KeepCopyIn(target, strategy);
}

void GrValueTable::Append(GrValue* value) {
    mElements.Append(GrValueRef(value));
}

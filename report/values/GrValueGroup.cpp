/*
 * Maps between grouping codes, their stored names and the classes behind them. A stored dictionary
 * goes from its "Type" name to a code, from the code to a new object, and that object then reads
 * its own content. Anything that fails on the way ends as an empty grouping, so callers of the
 * reader and the factory always receive an object, which they own.
 */
#include "report/values/GrValueGroup.h"

#include "core/text/GName.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GAObject.h"
#include "report/values/GrGroupAll.h"
#include "report/values/GrGroupEmpty.h"
#include "report/values/GrGroupInstances.h"
#include "report/values/GrGroupOne.h"
#include "report/values/GrGroupRange.h"
#include "report/values/GrValue.h"
#include "report/values/GrValueTable.h"

namespace {

// Indexed by type code, so the order must follow the enum: index 3 is "GroupOne" for kOne.
const char* const kGrValueGroupTypeNames[GrValueGroup::kTypeCount] = {
    "GroupEmpty", "GroupAll", "GroupInstances", "GroupOne", "GroupRange"};

} // namespace

GrValueGroup::~GrValueGroup() = default;

// Each element goes through the virtual Add, so the concrete grouping decides what to keep. An
// empty table adds nothing but still returns true; false means that the value was null or no table
// and has not been added.
bool GrValueGroup::AddTable(GrValue* value, int32_t pageIndex) {
    if (value == nullptr || value->GetType() != GrValue::kTable)
        return false;
    const GrValueTable& table = static_cast<const GrValueTable&>(*value);
    for (int32_t i = 0; i < table.GetCount(); ++i)
        Add(table.GetAt(i), pageIndex);
    return true;
}

// Code 0 is the answer for "GroupEmpty" as well as for an unknown name, so the result alone does
// not show whether the name was known.
int32_t GroupTypeFromName(const GBuffer& name) {
    for (int32_t code = 0; code < GrValueGroup::kTypeCount; ++code) {
        if (name == GBuffer(kGrValueGroupTypeNames[code]))
            return code;
    }
    return 0;
}

GBuffer GroupTypeName(int32_t code) {
    if (code < 0 || code >= GrValueGroup::kTypeCount)
        return GBuffer();
    return GBuffer(kGrValueGroupTypeNames[code]);
}

GrValueGroupPtr CreateValueGroup(int32_t code) {
    switch (code) {
    case GrValueGroup::kAll:
        return GrValueGroupPtr(new GrGroupAll());
    case GrValueGroup::kInstances:
        return GrValueGroupPtr(new GrGroupInstances());
    case GrValueGroup::kOne:
        return GrValueGroupPtr(new GrGroupOne());
    case GrValueGroup::kRange:
        return GrValueGroupPtr(new GrGroupRange());
    default:
        return GrValueGroupPtr(new GrGroupEmpty());
    }
}

GrValueGroupPtr ReadValueGroup(const GAObject& stored) {
    if (stored.GetType() == GAObjectImp::kDict) {
        const GAObject type = GADict(stored).Get(GName("Type"));
        if (type.GetType() == GAObjectImp::kName) {
            const int32_t code = GroupTypeFromName(GAName(type).GetValue());
            // Code 0 is excluded, so "GroupEmpty" and unknown names drop to the last return and
            // get an empty grouping on which Read is not called.
            if (code >= GrValueGroup::kAll && code <= GrValueGroup::kRange) {
                GrValueGroupPtr group = CreateValueGroup(code);
                group->Read(stored);
                return group;
            }
        }
    }
    return GrValueGroupPtr(new GrGroupEmpty());
}

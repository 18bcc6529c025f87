/*
 * Translates a comparison operator between its numeric code and the name it is stored under.
 * Reading searches the name table and keeps the matching code, or code 0 together with the raw
 * name; writing goes back through the same table and falls back on the kept name. Codes start at 1
 * and the table at 0, so each access shifts by one.
 */
#include "report/values/GrValueComparator.h"

#include "core/localization/GStringTable.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAName.h"
#include "report/values/GrValueTypeNames.h"
#include "report/values/GrValueVisitor.h"

namespace {

const GName kGrValueComparatorType("Type");
const GName kComparatorKey("Comparator");

constexpr int32_t kOperatorCount = 10;
// Entry i names code i + 1: "=" at index 2 is code 3. The order must match the enum in the header,
// since the position is the only link between a name and its code.
const char* const kOperatorNames[kOperatorCount] = {
    "<", "<=", "=", "!=", ">=", ">", "!<", "!>", "almost equal", "almost equal or equal to"};

// The report text of code n is this id plus n; the codes past ">" have none in the table.
constexpr int32_t kTextIdBase = 5201059;

} // namespace

GrValueComparator::~GrValueComparator() = default;

const GBuffer& GrValueComparator::OperatorName(int32_t code) {
    static const GBuffer empty;
    // Built on the first call and then shared, so the references handed out do not depend on a
    // comparator object.
    static const GBuffer* const names = [] {
        static GBuffer table[kOperatorCount];
        for (int32_t i = 0; i < kOperatorCount; ++i)
            table[i].AssignLiteral(kOperatorNames[i]);
        return table;
    }();
    return code >= 1 && code <= kOperatorCount ? names[code - 1] : empty;
}

void GrValueComparator::Read(const GAObject& stored) {
    const GBuffer name = GADict(stored).GetName(kComparatorKey).GetValue();
    // Both fields are reset first, so an object that is read again keeps no name from its earlier
    // reading.
    mCode = kUnknown;
    mUnknownName = GBuffer();
    for (int32_t code = 1; code <= kOperatorCount; ++code) {
        if (OperatorName(code) == name) {
            mCode = code;
            return;
        }
    }
    mUnknownName = name;
}

GAObject GrValueComparator::Write(const GADoc& target) const {
    const GADict dict(target, 0);
    dict.Put(kGrValueComparatorType, GAName(target, ValueTypeName(kComparator), 0));
    const GBuffer& name = OperatorName(mCode);
    dict.Put(kComparatorKey, GAName(target, name.IsEmpty() ? mUnknownName : name, 0));
    return dict;
}

bool GrValueComparator::Equals(const GrValue& other) const {
    // Only the codes count; the kept name takes no part, in line with Hash.
    return other.GetType() == kComparator &&
           static_cast<const GrValueComparator&>(other).mCode == mCode;
}

bool GrValueComparator::Less(const GrValue& other) const {
    return other.GetType() != kComparator && KindLess(other);
}

void GrValueComparator::Accept(GrValueVisitor& visitor) const {
    visitor.VisitComparator(*this);
}

GString GrValueComparator::GetText() const {
    GString text;
    // Code 1 looks up 5201060 and code 10 looks up 5201069; code 0 returns the empty text without
    // a lookup.
    if (mCode >= 1 && mCode <= kOperatorCount)
        LookupLocalizedString(kTextIdBase + mCode, text);
    return text;
}

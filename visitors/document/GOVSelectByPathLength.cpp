/*
 * Counts the segments of a path, clip path or sub-path and selects it when the count passes a
 * configurable comparison. One switch decides which level is tested: with it on only SelectSubPath
 * can answer true, with it off only SelectPath and SelectClipPath, so a path and its own parts are
 * not both selected. The settings are kept in members and mirrored as named settings and tagged
 * record entries.
 */
#include "visitors/document/GOVSelectByPathLength.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GComparator.h"
#include "core/text/GString.h"
#include "model/elements/GOClipPath.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOSubPath.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <string>

namespace selectbypathlength {

const int32_t kName = 475880;
const int32_t kDescription = 475881;
// Base number for the operator texts: the operator's own value is added to it, so the texts must
// stay in the order of the operator values.
const int32_t kOperatorTexts = 439999;
const uint32_t kFlags = 0x4000;

const GBuffer kSubPathsKey("SelectSubPaths");
const GBuffer kOperatorKey("CompareOperator");
const GBuffer kValueKey("CompareValue");

GSharedObject<GValueImp> LongValue(int32_t value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(value));
}

GSharedObject<GValueImp> BoolValue(bool value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<bool>(value));
}

} // namespace selectbypathlength

GOVSelectByPathLength::GOVSelectByPathLength(int32_t compareOperator, int32_t compareValue)
    : mSelectSubPaths(false), mCompareOperator(compareOperator), mCompareValue(compareValue) {
    SetID(kVisitorID);
    PublishDefaults();
    SetFlags(selectbypathlength::kFlags);
}

GOVSelectByPathLength::GOVSelectByPathLength(const GOVSelectByPathLength& other) = default;

GOVSelectByPathLength::~GOVSelectByPathLength() = default;

GOVisitorBase* GOVSelectByPathLength::Clone() const {
    return new GOVSelectByPathLength(*this);
}

int32_t GOVSelectByPathLength::GetVersion() const {
    return 1;
}

void GOVSelectByPathLength::GetName(GString& out) const {
    LookupLocalizedString(selectbypathlength::kName, out);
}

void GOVSelectByPathLength::GetDescription(GString& out) const {
    LookupLocalizedString(selectbypathlength::kDescription, out);
    GString comparison;
    LookupLocalizedString(selectbypathlength::kOperatorTexts + mCompareOperator, comparison);
    // The comparison text goes in first and the number second, so the localised description has to
    // expect them in that order.
    out.ReplaceArgs(comparison, GString(std::to_string(mCompareValue).c_str()));
}

void GOVSelectByPathLength::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteBool(kSelectSubPathsTag, mSelectSubPaths);
    record.WriteLong(kCompareOperatorTag, mCompareOperator);
    record.WriteLong(kCompareValueTag, mCompareValue);
}

bool GOVSelectByPathLength::ReadSettings(const GOTaggedRecord& record) {
    record.ReadBool(kSelectSubPathsTag, mSelectSubPaths);
    record.ReadLong(kCompareOperatorTag, mCompareOperator);
    record.ReadLong(kCompareValueTag, mCompareValue);
    // Without this the named settings would still hold the old values, and LoadSettings would
    // bring them back.
    PublishValues();
    return true;
}

void GOVSelectByPathLength::PublishDefaults() {
    DeclareSetting(selectbypathlength::kSubPathsKey,
                   selectbypathlength::BoolValue(mSelectSubPaths));
    DeclareSetting(selectbypathlength::kOperatorKey,
                   selectbypathlength::LongValue(mCompareOperator));
    DeclareSetting(selectbypathlength::kValueKey, selectbypathlength::LongValue(mCompareValue));
}

void GOVSelectByPathLength::PublishValues() {
    SetSetting(selectbypathlength::kSubPathsKey, selectbypathlength::BoolValue(mSelectSubPaths));
    SetSetting(selectbypathlength::kOperatorKey, selectbypathlength::LongValue(mCompareOperator));
    SetSetting(selectbypathlength::kValueKey, selectbypathlength::LongValue(mCompareValue));
}

void GOVSelectByPathLength::LoadSettings() {
    // A setting that does not hold a bool leaves the member as it was; the compare value below is
    // treated alike, but the operator is not.
    if (const bool* subPaths = GetValueAs<bool>(GetSetting(selectbypathlength::kSubPathsKey).Get()))
        mSelectSubPaths = *subPaths;
    // An operator of another type is 0, which never compares true.
    const int32_t* comparison =
        GetValueAs<int32_t>(GetSetting(selectbypathlength::kOperatorKey).Get());
    mCompareOperator = comparison ? *comparison : 0;
    if (const int32_t* value = GetValueAs<int32_t>(GetSetting(selectbypathlength::kValueKey).Get()))
        mCompareValue = *value;
}

// Both numbers turn into double, which holds every 32-bit integer exactly, so the conversion loses
// nothing. With greater-than and 10000, a count of 10000 fails and 10001 passes.
bool GOVSelectByPathLength::Compare(int32_t nodes) const {
    return GComparator<double>(mCompareOperator).Compare(nodes, mCompareValue);
}

// With a limit of more than 10000, a path counted at 12000 in three sub-paths of 4000 has none of
// them selected here, though SelectPath would take it with the switch off.
bool GOVSelectByPathLength::SelectSubPath(GOSubPath* subPath) {
    return mSelectSubPaths && Compare(subPath->CountSegments());
}

bool GOVSelectByPathLength::SelectPath(GOPath* path) {
    return !mSelectSubPaths && Compare(path->CountSegments());
}

bool GOVSelectByPathLength::SelectClipPath(GOClipPath* clipPath) {
    return !mSelectSubPaths && Compare(clipPath->CountSegments());
}

void CreateSelectByPathLength(GOVisitorRegistration&) {
    Register(new GOVSelectByPathLength(GComparatorBase::kGreaterThan, 10000));
}

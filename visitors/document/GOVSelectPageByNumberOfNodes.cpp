/*
 * Adds up the nodes of the sub-paths met on a page and compares the total with a reference value
 * when the page is left. The total starts again on entering a page, so the walk has to go through
 * enter, content and leave in that order. It is kept in 64 bits and cut down to 32 only for the
 * comparison. The comparison itself is copied between members and named settings by the publish
 * and load methods.
 */
#include "visitors/document/GOVSelectPageByNumberOfNodes.h"

#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GComparator.h"
#include "core/text/GString.h"
#include "model/GOPage.h"
#include "model/elements/GOSubPath.h"
#include "visitors/document/GOVSelectObjIfPageSel.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <limits>
#include <string>

namespace selectpagebynumberofnodes {

const int32_t kName = 474660;
const int32_t kDescription = 474661;
const int32_t kOperatorTexts = 439999;
const uint32_t kFlags = 0x1F000;
const int32_t kSubID = 2;
const int32_t kDefaultOperator = GComparatorBase::kGreaterThan;
const int32_t kDefaultValue = 10000;

const GBuffer kOperatorKey("CompareOperator");
const GBuffer kValueKey("CompareValue");

GSharedObject<GValueImp> LongValue(int32_t value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(value));
}

} // namespace selectpagebynumberofnodes

namespace spbnn = selectpagebynumberofnodes;

GOVSelectPageByNumberOfNodes::GOVSelectPageByNumberOfNodes(int32_t compareOperator,
                                                           int32_t compareValue)
    : mCompareOperator(compareOperator), mCompareValue(compareValue), mTotal(0) {
    SetID(kVisitorID);
    SetFlags(spbnn::kFlags);
    SetSubID(spbnn::kSubID);
    PublishDefaults();
}

GOVSelectPageByNumberOfNodes::GOVSelectPageByNumberOfNodes(
    const GOVSelectPageByNumberOfNodes& other) = default;

GOVSelectPageByNumberOfNodes::~GOVSelectPageByNumberOfNodes() = default;

// The complement of nodes is the largest total that can still take them, so the test finds a wrap
// before adding. For nodes = 1 the limit is 2^64 - 2: that total becomes 2^64 - 1, while 2^64 - 1
// itself stays where it is.
uint64_t GOVSelectPageByNumberOfNodes::AddNodes(uint64_t total, uint64_t nodes) {
    return total > ~nodes ? std::numeric_limits<uint64_t>::max() : total + nodes;
}

// The cut comes before the cast, so a large total cannot turn negative: 3000000000 becomes
// 2147483647. It follows that no total compares as greater than a reference of 2147483647.
int32_t GOVSelectPageByNumberOfNodes::ComparedTotal(uint64_t total) {
    const uint64_t largest = uint64_t(std::numeric_limits<int32_t>::max());
    return int32_t(total > largest ? largest : total);
}

GOVisitorBase* GOVSelectPageByNumberOfNodes::Clone() const {
    return new GOVSelectPageByNumberOfNodes(*this);
}

int32_t GOVSelectPageByNumberOfNodes::GetVersion() const {
    return 1;
}

void GOVSelectPageByNumberOfNodes::GetName(GString& out) const {
    LookupLocalizedString(spbnn::kName, out);
}

void GOVSelectPageByNumberOfNodes::GetDescription(GString& out) const {
    LookupLocalizedString(spbnn::kDescription, out);
    GString comparison;
    LookupLocalizedString(spbnn::kOperatorTexts + mCompareOperator, comparison);
    out.ReplaceArgs(comparison, GString(std::to_string(mCompareValue).c_str()));
}

void GOVSelectPageByNumberOfNodes::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kCompareOperatorTag, mCompareOperator);
    record.WriteLong(kCompareValueTag, mCompareValue);
}

bool GOVSelectPageByNumberOfNodes::ReadSettings(const GOTaggedRecord& record) {
    record.ReadLong(kCompareOperatorTag, mCompareOperator);
    record.ReadLong(kCompareValueTag, mCompareValue);
    PublishValues();
    return true;
}

void GOVSelectPageByNumberOfNodes::PublishDefaults() {
    // The operator is stored as a plain int32_t, the type LoadSettings asks for; changing one side
    // means changing the other.
    DeclareSetting(spbnn::kOperatorKey, spbnn::LongValue(mCompareOperator));
    DeclareSetting(spbnn::kValueKey, spbnn::LongValue(mCompareValue));
}

void GOVSelectPageByNumberOfNodes::PublishValues() {
    SetSetting(spbnn::kOperatorKey, spbnn::LongValue(mCompareOperator));
    SetSetting(spbnn::kValueKey, spbnn::LongValue(mCompareValue));
}

void GOVSelectPageByNumberOfNodes::LoadSettings() {
    const int32_t* comparison = GetValueAs<int32_t>(GetSetting(spbnn::kOperatorKey).Get());
    // The two settings fall back differently: a missing operator becomes 0, while a missing value
    // leaves the member as it was.
    mCompareOperator = comparison ? *comparison : 0;
    if (const int32_t* value = GetValueAs<int32_t>(GetSetting(spbnn::kValueKey).Get()))
        mCompareValue = *value;
}

// The joining operator has to be last, after the two selections whose results it combines.
void GOVSelectPageByNumberOfNodes::ExpandInto(GTable<GOVisitorBase*>& runList) const {
    runList.Append(Clone());
    GOVSelectObjIfPageSel().ExpandInto(runList);
    runList.Append(new GOVSelectOperator(GOVSelectOperator::kOr));
}

bool GOVSelectPageByNumberOfNodes::SelectPage(GOPage*) {
    mTotal = 0;
    return false;
}

bool GOVSelectPageByNumberOfNodes::SelectSubPath(GOSubPath* subPath) {
    const int32_t nodes = subPath->CountSegments();
    // A negative count cast to uint64_t would be huge, -1 becoming 2^64 - 1, and would push the
    // total to its limit at once; zero adds nothing.
    if (nodes > 0)
        mTotal = AddNodes(mTotal, uint64_t(nodes));
    return false;
}

bool GOVSelectPageByNumberOfNodes::SelectOnLeavePage(GOPage*) {
    // A page holding one rectangle of 4 nodes and one open triangle of 3 reaches 7, which fails
    // the default of more than 10000.
    return GComparator<double>(mCompareOperator).Compare(ComparedTotal(mTotal), mCompareValue);
}

void CreateSelectPageByNumberOfNodes(GOVisitorRegistration&) {
    Register(new GOVSelectPageByNumberOfNodes(spbnn::kDefaultOperator, spbnn::kDefaultValue));
}

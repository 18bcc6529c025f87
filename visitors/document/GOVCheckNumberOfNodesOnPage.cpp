#include "visitors/document/GOVCheckNumberOfNodesOnPage.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GComparatorBase.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "report/values/GrValueComparator.h"
#include "report/values/GrValueNumber.h"
#include "visitors/document/GOVSelectPageByNumberOfNodes.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <string>

namespace checknumberofnodesonpage {

const int32_t kName = 474662;
const int32_t kDescription = 474663;
const int32_t kRecordMessage = 4311460;
const int32_t kOperatorTexts = 439999;
const uint32_t kFlags = 0x1F000;
const int32_t kClippingObjectKind = 47;
const int32_t kDefaultOperator = GComparatorBase::kLessThan;
const int32_t kDefaultValue = 10000;

const GBuffer kOperatorKey("CompareOperator");
const GBuffer kValueKey("CompareValue");

GSharedObject<GValueImp> LongValue(int32_t value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(value));
}

} // namespace checknumberofnodesonpage

namespace cnnop = checknumberofnodesonpage;

GOVCheckNumberOfNodesOnPage::GOVCheckNumberOfNodesOnPage(int32_t compareOperator,
                                                         int32_t compareValue)
    : mCompareOperator(compareOperator), mCompareValue(compareValue) {
    SetID(kVisitorID);
    SetFlags(cnnop::kFlags);
    SetSubID(0);
    GetDefaultStrategy().AddKinds(GOObjectKindSet(GOObjectKindSet::kPageAndFormContents) |
                                  GOObjectKindSet(cnnop::kClippingObjectKind));
    BuildCandidate();
    PublishDefaults();
}

GOVCheckNumberOfNodesOnPage::GOVCheckNumberOfNodesOnPage(const GOVCheckNumberOfNodesOnPage& other) =
    default;

GOVCheckNumberOfNodesOnPage::~GOVCheckNumberOfNodesOnPage() = default;

void GOVCheckNumberOfNodesOnPage::BuildCandidate() {
    SetSelectVisitor(
        new GOVSelectPageByNumberOfNodes(NegateComparisonType(mCompareOperator), mCompareValue));
}

GOVisitorBase* GOVCheckNumberOfNodesOnPage::Clone() const {
    return new GOVCheckNumberOfNodesOnPage(*this);
}

int32_t GOVCheckNumberOfNodesOnPage::GetVersion() const {
    return 1;
}

void GOVCheckNumberOfNodesOnPage::GetName(GString& out) const {
    LookupLocalizedString(cnnop::kName, out);
}

void GOVCheckNumberOfNodesOnPage::GetDescription(GString& out) const {
    LookupLocalizedString(cnnop::kDescription, out);
    GString comparison;
    LookupLocalizedString(cnnop::kOperatorTexts + mCompareOperator, comparison);
    out.ReplaceArgs(comparison, GString(std::to_string(mCompareValue).c_str()));
}

void GOVCheckNumberOfNodesOnPage::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kCompareOperatorTag, mCompareOperator);
    record.WriteLong(kCompareValueTag, mCompareValue);
}

bool GOVCheckNumberOfNodesOnPage::ReadSettings(const GOTaggedRecord& record) {
    record.ReadLong(kCompareOperatorTag, mCompareOperator);
    record.ReadLong(kCompareValueTag, mCompareValue);
    BuildCandidate();
    PublishValues();
    return true;
}

void GOVCheckNumberOfNodesOnPage::PublishDefaults() {
    DeclareSetting(cnnop::kOperatorKey, cnnop::LongValue(mCompareOperator));
    DeclareSetting(cnnop::kValueKey, cnnop::LongValue(mCompareValue));
}

void GOVCheckNumberOfNodesOnPage::PublishValues() {
    SetSetting(cnnop::kOperatorKey, cnnop::LongValue(mCompareOperator));
    SetSetting(cnnop::kValueKey, cnnop::LongValue(mCompareValue));
}

void GOVCheckNumberOfNodesOnPage::LoadSettings() {
    const int32_t* comparison = GetValueAs<int32_t>(GetSetting(cnnop::kOperatorKey).Get());
    mCompareOperator = comparison ? *comparison : 0;
    if (const int32_t* value = GetValueAs<int32_t>(GetSetting(cnnop::kValueKey).Get()))
        mCompareValue = *value;
    BuildCandidate();
}

void GOVCheckNumberOfNodesOnPage::ConfigurationCreated() {
    SetMessage(cnnop::kRecordMessage);
    if (!HasRecordConfiguration())
        return;
    GrRecordConfiguration* configuration = GetRecordConfiguration();
    SetRecordConstant(configuration, GName("CompareOperator"),
                      new GrValueComparator(NegateComparisonType(mCompareOperator)));
    SetRecordConstant(configuration, GName("CompareValue"), new GrValueNumber(mCompareValue));
}

void GOVCheckNumberOfNodesOnPage::CheckPage(GOPage*) {
    AddOwnInstance();
}

void CreateCheckNumberOfNodesOnPage(GOVisitorRegistration&) {
    Register(new GOVCheckNumberOfNodesOnPage(cnnop::kDefaultOperator, cnnop::kDefaultValue));
}

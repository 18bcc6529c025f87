/*
 * Reports pages whose number of paths or images breaks a configured comparison. One class serves
 * both counts: mVariant decides the visitor ID, the texts and what is counted. The operator and
 * value state the rule a page has to meet, and BuildCandidate hands the page selection the negated
 * operator, so the pages that reach CheckPage are those that fail it. The constructor,
 * ReadSettings and LoadSettings each rebuild the selection from the values they set.
 */
#include "visitors/output/GOVCheckNumberOfElementsOnPage.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GComparatorBase.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrValueComparator.h"
#include "report/values/GrValueNumber.h"
#include "visitors/document/GOVSelectPageByNumberOfElements.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <string>

namespace checknumberofelementsonpage {

const int32_t kPathsName = 473632;
const int32_t kPathsDescription = 473633;
const int32_t kImagesName = 473636;
const int32_t kImagesDescription = 473637;
const int32_t kPathsRecordMessage = 4310740;
const int32_t kImagesRecordMessage = 4310741;
// The operator code is added to this base, so the order of the texts has to follow the codes: code
// 1 gives message 440000.
const int32_t kOperatorTexts = 439999;
const uint32_t kFlags = 0x1F000;
const int32_t kClippingObjectKind = 47;
const int32_t kDefaultOperator = GComparatorBase::kLessThan;
const int32_t kDefaultValue = 1;

const GBuffer kOperatorKey("CompareOperator");
const GBuffer kValueKey("CompareValue");

// Wraps the code as the enum type, not as int32_t, because LoadSettings asks GetValueAs for
// GComparatorBase::Operator.
GSharedObject<GValueImp> OperatorValue(int32_t code) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<GComparatorBase::Operator>(
        static_cast<GComparatorBase::Operator>(code)));
}

GSharedObject<GValueImp> LongValue(int32_t value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(value));
}

} // namespace checknumberofelementsonpage

namespace cneop = checknumberofelementsonpage;

GOVCheckNumberOfElementsOnPage::GOVCheckNumberOfElementsOnPage(int32_t variant,
                                                               int32_t compareOperator,
                                                               int32_t compareValue)
    : mVariant(variant), mCompareOperator(compareOperator), mCompareValue(compareValue) {
    // A variant other than kImages is treated as paths, here and wherever the variant is tested
    // later, so ID, texts and selection agree.
    SetID(variant == kImages ? kImagesVisitorID : kPathsVisitorID);
    SetFlags(cneop::kFlags);
    SetSubID(0);
    GetDefaultStrategy().AddKinds(GOObjectKindSet(GOObjectKindSet::kPageAndFormContents) |
                                  GOObjectKindSet(cneop::kClippingObjectKind));
    BuildCandidate();
    PublishDefaults();
}

GOVCheckNumberOfElementsOnPage::GOVCheckNumberOfElementsOnPage(
    const GOVCheckNumberOfElementsOnPage& other) = default;

GOVCheckNumberOfElementsOnPage::~GOVCheckNumberOfElementsOnPage() = default;

// Replaces the select visitor with one for the current values, so it has to run after any change
// to them. For the rule "less than 1" the negated comparison is "at least 1": a page with no paths
// is passed over, and a page with one path is selected.
void GOVCheckNumberOfElementsOnPage::BuildCandidate() {
    SetSelectVisitor(new GOVSelectPageByNumberOfElements(mVariant == kImages ? kImages : kPaths,
                                                         NegateComparisonType(mCompareOperator),
                                                         mCompareValue));
}

GOVisitorBase* GOVCheckNumberOfElementsOnPage::Clone() const {
    return new GOVCheckNumberOfElementsOnPage(*this);
}

int32_t GOVCheckNumberOfElementsOnPage::GetVersion() const {
    return 1;
}

void GOVCheckNumberOfElementsOnPage::GetName(GString& out) const {
    LookupLocalizedString(mVariant == kImages ? cneop::kImagesName : cneop::kPathsName, out);
}

void GOVCheckNumberOfElementsOnPage::GetDescription(GString& out) const {
    LookupLocalizedString(
        mVariant == kImages ? cneop::kImagesDescription : cneop::kPathsDescription, out);
    GString comparison;
    // The description states the rule itself, so it uses the operator as configured, not the
    // negated one. The comparison text is the first argument and the value the second.
    LookupLocalizedString(cneop::kOperatorTexts + mCompareOperator, comparison);
    out.ReplaceArgs(comparison, GString(std::to_string(mCompareValue).c_str()));
}

void GOVCheckNumberOfElementsOnPage::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kCompareOperatorTag, mCompareOperator);
    record.WriteLong(kCompareValueTag, mCompareValue);
}

bool GOVCheckNumberOfElementsOnPage::ReadSettings(const GOTaggedRecord& record) {
    // A missing tag reads as 1.
    int32_t comparison = 1;
    int32_t value = 1;
    // Both members are assigned whether or not the tag is found, so nothing the check held before
    // survives a read.
    mCompareOperator = record.ReadLong(kCompareOperatorTag, comparison) ? comparison : 1;
    mCompareValue = record.ReadLong(kCompareValueTag, value) ? value : 1;
    // Follows both reads, so that the selection gets the new operator together with the new value.
    BuildCandidate();
    PublishValues();
    return true;
}

void GOVCheckNumberOfElementsOnPage::PublishDefaults() {
    DeclareSetting(cneop::kOperatorKey, cneop::OperatorValue(mCompareOperator));
    DeclareSetting(cneop::kValueKey, cneop::LongValue(mCompareValue));
}

// Mirrors the members into the settings declared by PublishDefaults, under the same keys and with
// the same wrapped types.
void GOVCheckNumberOfElementsOnPage::PublishValues() {
    SetSetting(cneop::kOperatorKey, cneop::OperatorValue(mCompareOperator));
    SetSetting(cneop::kValueKey, cneop::LongValue(mCompareValue));
}

void GOVCheckNumberOfElementsOnPage::LoadSettings() {
    if (const GComparatorBase::Operator* comparison =
            GetValueAs<GComparatorBase::Operator>(GetSetting(cneop::kOperatorKey).Get()))
        mCompareOperator = *comparison;
    if (const int32_t* value = GetValueAs<int32_t>(GetSetting(cneop::kValueKey).Get()))
        mCompareValue = *value;
    // Runs even if neither setting gave a value; the selection is then rebuilt from the unchanged
    // members.
    BuildCandidate();
}

void GOVCheckNumberOfElementsOnPage::ConfigurationCreated() {
    SetMessage(mVariant == kImages ? cneop::kImagesRecordMessage : cneop::kPathsRecordMessage);
    if (!HasRecordConfiguration())
        return;
    GrRecordConfiguration* configuration = GetRecordConfiguration();
    // The message describes the finding, not the rule, so it quotes the negated operator. With the
    // rule "less than 1", the record speaks of "at least 1", which is what the selected page
    // shows.
    SetRecordConstant(configuration, GName("CompareOperator"),
                      new GrValueComparator(NegateComparisonType(mCompareOperator)));
    SetRecordConstant(configuration, GName("CompareValue"), new GrValueNumber(mCompareValue));
}

// Does no counting, since a page only gets here after the selection has found that it breaks the
// rule.
void GOVCheckNumberOfElementsOnPage::CheckPage(GOPage*) {
    AddOwnInstance();
}

// Registers one prototype for each count, both with the rule "less than 1". Unless configured
// otherwise, a single path is enough for the first to report a page, and a single image for the
// second.
void CreateCheckNumberOfElementsOnPage(GOVisitorRegistration&) {
    Register(new GOVCheckNumberOfElementsOnPage(GOVCheckNumberOfElementsOnPage::kPaths,
                                                cneop::kDefaultOperator, cneop::kDefaultValue));
    Register(new GOVCheckNumberOfElementsOnPage(GOVCheckNumberOfElementsOnPage::kImages,
                                                cneop::kDefaultOperator, cneop::kDefaultValue));
}

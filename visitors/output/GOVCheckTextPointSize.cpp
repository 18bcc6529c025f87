/*
 * Keeps a size limit in four members and converts between three views of them: keyed settings, a
 * tagged record, and the id plus select visitor derived from them. The constructors, LoadSettings
 * and ReadSettings all bring flavor and compare operator into line first and then run
 * InstallSelectVisitor, since the derived id and select go stale when the members change.
 * ConfigurationCreated prepares the message and constants of the report. CheckTextBase then
 * measures a text it is given and records it, without testing the limit again.
 */
#include "visitors/output/GOVCheckTextPointSize.h"

#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GComparatorBase.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOContextStack.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOTextBase.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GRDBCustomMessage.h"
#include "report/values/GrRecordContext.h"
#include "report/values/GrValueComparator.h"
#include "report/values/GrValueNumber.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVComparator.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/output/GOVSelectTextPointSize.h"

#include <cmath>

namespace checktextpointsize {

const int32_t kGOVCheckTextPointSizeNameMessage = 410530;
const int32_t kGOVCheckTextPointSizeDescriptionMessage = 410531;
const int32_t kFreeDescriptionMessage = 410532;
const int32_t kMinimumText = 472110;
const int32_t kMaximumText = 472111;
const int32_t kSizeMessage = 4301081;
const int32_t kSeparationsMessage = 4301082;
const uint32_t kGOVCheckTextPointSizeWorkflowFlags = 0x4000;
const int32_t kGOVCheckTextPointSizeClippingObjectKind = 47;
const int32_t kDecimals = 2;

// The GBuffer keys name settings, the GName keys name constants and values of the report. The
// plate count therefore has two names, one for each side.
const GBuffer kPointSizeKey("PointSize");
const GBuffer kFlavorKey("CheckFlavor");
const GBuffer kPlatesKey("NumOfPlates");
const GBuffer kCompareOperatorKey("CompareOperator");
const GName kActualKey("ActualPointSize");
const GName kReferenceKey("ReferencePointSize");
const GName kPlatesReportKey("ReferenceNumberOfPlates");
const GName kComparatorKey("Comparator");

GSharedObject<GValueImp> LongValue(int32_t value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(value));
}

GSharedObject<GValueImp> DoubleValue(double value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<double>(value));
}

// Does not return kMinimumSeparations: that flavor shares its operator with kMinimum and cannot be
// told from the operator alone.
int32_t FlavorOfOperator(int32_t compareOperator) {
    if (compareOperator == GComparatorBase::kLessThanOrEqual)
        return GOVCheckTextPointSize::kMaximum;
    if (compareOperator == GComparatorBase::kGreaterThanOrEqual)
        return GOVCheckTextPointSize::kMinimum;
    return GOVCheckTextPointSize::kFree;
}

} // namespace checktextpointsize

// A maximum gets the operator "less than or equal"; the other flavors get "greater than or equal".
// The members must be complete before the body runs, because it builds the select and the settings
// from them.
GOVCheckTextPointSize::GOVCheckTextPointSize(double size, int32_t flavor, int32_t plates)
    : mPointSize(size), mFlavor(flavor), mPlates(plates),
      mCompareOperator(flavor == kMaximum ? GComparatorBase::kLessThanOrEqual
                                          : GComparatorBase::kGreaterThanOrEqual) {
    AddKindsAndPublish();
}

// This form has no plate count, so mPlates is set to -1.
GOVCheckTextPointSize::GOVCheckTextPointSize(double size, int32_t compareOperator)
    : mPointSize(size), mFlavor(checktextpointsize::FlavorOfOperator(compareOperator)), mPlates(-1),
      mCompareOperator(compareOperator) {
    AddKindsAndPublish();
}

// Shared by the two public constructors. The clipping kind is added to kAllContents so that both
// are visited. PublishDefaults is virtual, but during construction the call resolves to this
// class's version.
void GOVCheckTextPointSize::AddKindsAndPublish() {
    GetDefaultStrategy().AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents) |
                                  GOObjectKindSet(checktextpointsize::kGOVCheckTextPointSizeClippingObjectKind));
    InstallSelectVisitor();
    PublishDefaults();
    SetFlags(checktextpointsize::kGOVCheckTextPointSizeWorkflowFlags);
    SetSubID(0);
}

GOVCheckTextPointSize::~GOVCheckTextPointSize() = default;

// The implicit copy constructor copies the four members and leaves the rest to the base class;
// AddKindsAndPublish does not run again for a clone.
GOVisitorBase* GOVCheckTextPointSize::Clone() const {
    return new GOVCheckTextPointSize(*this);
}

// This is the highest version WriteSettings stores; records of the bounded flavors are tagged 1.
int32_t GOVCheckTextPointSize::GetVersion() const {
    return 2;
}

void GOVCheckTextPointSize::GetName(GString& out) const {
    LookupLocalizedString(checktextpointsize::kGOVCheckTextPointSizeNameMessage, out);
}

void GOVCheckTextPointSize::GetDescription(GString& out) const {
    using namespace checktextpointsize;
    // The free flavor describes the relation a text must satisfy, so it passes mCompareOperator
    // itself and not the negated one that the select uses.
    if (mFlavor == kFree) {
        LookupLocalizedString(kFreeDescriptionMessage, out);
        GOVSelectTextPointSize::FillComparison(out, mCompareOperator, mPointSize);
        return;
    }
    LookupLocalizedString(kGOVCheckTextPointSizeDescriptionMessage, out);
    // The bound's word is looked up separately and put into the sentence as its argument. Both
    // minimum flavors share one word; an unlisted flavor would leave the argument empty.
    GString bound;
    if (mFlavor == kMinimum || mFlavor == kMinimumSeparations)
        LookupLocalizedString(kMinimumText, bound);
    else if (mFlavor == kMaximum)
        LookupLocalizedString(kMaximumText, bound);
    out.ReplaceArgs(bound);
}

// Value types must match those in PublishValues and LoadSettings: a double for the size and
// int32_t for the other three, because GetValueAs asks for exactly these types.
void GOVCheckTextPointSize::PublishDefaults() {
    using namespace checktextpointsize;
    DeclareSetting(kPointSizeKey, DoubleValue(mPointSize));
    DeclareSetting(kFlavorKey, LongValue(mFlavor));
    DeclareSetting(kPlatesKey, LongValue(mPlates));
    DeclareSetting(kCompareOperatorKey, LongValue(mCompareOperator));
}

void GOVCheckTextPointSize::PublishValues() {
    using namespace checktextpointsize;
    SetSetting(kPointSizeKey, DoubleValue(mPointSize));
    SetSetting(kFlavorKey, LongValue(mFlavor));
    SetSetting(kPlatesKey, LongValue(mPlates));
    SetSetting(kCompareOperatorKey, LongValue(mCompareOperator));
}

// Size, flavor and plates keep their present value when the setting yields none, while an operator
// without a value counts as 0.
void GOVCheckTextPointSize::LoadSettings() {
    using namespace checktextpointsize;
    if (const double* size = GetValueAs<double>(GetSetting(kPointSizeKey).Get()))
        mPointSize = *size;
    if (const int32_t* flavor = GetValueAs<int32_t>(GetSetting(kFlavorKey).Get()))
        mFlavor = *flavor;
    const int32_t* compare = GetValueAs<int32_t>(GetSetting(kCompareOperatorKey).Get());
    const int32_t compareOperator = compare ? *compare : 0;
    if (const int32_t* plates = GetValueAs<int32_t>(GetSetting(kPlatesKey).Get()))
        mPlates = *plates;
    // A changed operator overrides the flavor setting just read. For example, a check with
    // kMinimum whose operator becomes kLessThanOrEqual turns into kMaximum, and the corrected
    // flavor is written back so that the settings agree with the members.
    if (compareOperator != mCompareOperator) {
        TakeOperator(compareOperator);
        SetSetting(kFlavorKey, LongValue(mFlavor));
    }
    // TakeOperator cannot produce this flavor, so it gets here only if the operator setting
    // equalled the member. The operator is then pinned to the minimum relation and published
    // again.
    if (mFlavor == kMinimumSeparations) {
        mCompareOperator = GComparatorBase::kGreaterThanOrEqual;
        SetSetting(kCompareOperatorKey, LongValue(mCompareOperator));
    }
    InstallSelectVisitor();
}

// The id is not changed here; it follows when the caller runs InstallSelectVisitor.
void GOVCheckTextPointSize::TakeOperator(int32_t compareOperator) {
    mCompareOperator = compareOperator;
    mFlavor = checktextpointsize::FlavorOfOperator(compareOperator);
}

void GOVCheckTextPointSize::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteDouble(kPointSizeTag, mPointSize);
    record.WriteLong(kFlavorTag, mFlavor);
    record.WriteLong(kPlatesTag, mPlates);
    // The operator is stored for the free flavor alone, since the others imply it. The version
    // table tells the reader which layout it has: 2 with the operator, 1 without.
    if (mFlavor == kFree)
        record.WriteLong(kCompareOperatorTag, mCompareOperator);
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{mFlavor == kFree ? 2 : 1});
}

bool GOVCheckTextPointSize::ReadSettings(const GOTaggedRecord& record) {
    const int32_t version = ReadVersions(record);
    record.ReadDouble(kPointSizeTag, mPointSize);
    record.ReadLong(kFlavorTag, mFlavor);
    record.ReadLong(kPlatesTag, mPlates);
    // A version 1 record has no operator tag, so the operator is derived from the flavor below.
    // That derivation also overrides whatever was read for a bounded flavor.
    if (version > 1)
        record.ReadLong(kCompareOperatorTag, mCompareOperator);
    if (mFlavor == kMinimum || mFlavor == kMinimumSeparations)
        mCompareOperator = GComparatorBase::kGreaterThanOrEqual;
    else if (mFlavor == kMaximum)
        mCompareOperator = GComparatorBase::kLessThanOrEqual;
    // Must follow the corrections above, because the select is built from the final size, flavor
    // and operator.
    InstallSelectVisitor();
    PublishValues();
    return true;
}

// Gives the relation that finds offenders. A minimum of 5.0 selects sizes below 5.0 and a maximum
// of 20.0 sizes above it, so a size equal to the limit passes in both cases.
int32_t GOVCheckTextPointSize::SelectOperator() const {
    switch (mFlavor) {
    case kMinimum:
    case kMinimumSeparations:
        return GComparatorBase::kLessThan;
    case kMaximum:
        return GComparatorBase::kGreaterThan;
    default:
        return NegateComparisonType(mCompareOperator);
    }
}

// A maximum of 20.0, for instance, gets id 1122 and a select for sizes greater than 20.0. Later
// changes to the members need another call to reach the select.
void GOVCheckTextPointSize::InstallSelectVisitor() {
    switch (mFlavor) {
    case kMinimum:
        SetID(kMinimumID);
        break;
    case kMaximum:
        SetID(kMaximumID);
        break;
    case kMinimumSeparations:
        SetID(kSeparationsID);
        break;
    default:
        SetID(kFreeID);
        break;
    }
    auto* select = new GOVSelectTextPointSize(mPointSize, SelectOperator());
    SetSelectVisitor(select);
}

void GOVCheckTextPointSize::ConfigurationCreated() {
    using namespace checktextpointsize;
    SetMessage(mFlavor == kMinimumSeparations ? kSeparationsMessage : kSizeMessage);
    GrRecordConfiguration* configuration = GetRecordConfiguration();
    if (!configuration)
        return;
    if (mFlavor == kMinimumSeparations)
        SetReportConstant(configuration, kPlatesReportKey, new GrValueNumber(mPlates));
    // The report shows the relation that was violated, so a minimum appears as "less than" the
    // reference size.
    SetReportConstant(configuration, kComparatorKey, new GrValueComparator(SelectOperator()));
    SetReportConstant(configuration, kReferenceKey, new GrValueNumber(mPointSize));
}

void GOVCheckTextPointSize::SetReportConstant(GrRecordConfiguration* configuration,
                                              const GName& key, GrValue* value) {
    // The reference is taken before the raw pointer is handed on, which keeps the value alive for
    // its possible second use below.
    const GrValueRef held(value);
    SetRecordConstant(configuration, key, value);
    // While messages are collected the record constant has reached the table already.
    if (HasCustomMessages() && !IsCollectingAll() && configuration->GetContext())
        GetCustomMessages()->SetConstant(*configuration->GetContext(), key, held);
}

void GOVCheckTextPointSize::CheckTextBase(GOTextBase* text) {
    using namespace checktextpointsize;
    // The scaled font size can be negative, so its magnitude is used: -12 enters the scaling as
    // 12. ScaleFromContentSpace changes the variable in place, and rounding comes last so that it
    // applies to the final size.
    double size = std::fabs(text->GetScaledFontSize());
    GOContextStack::ScaleFromContentSpace(size);
    size = GOVComparator::RoundValue(GOVComparator::kTextSizeUnit, size, GOVComparator::kRound,
                                     kDecimals);
    GrRecordConfiguration* configuration = GetRecordConfiguration();
    if (!configuration || !IsRecordEnabled(configuration))
        return;
    // The instance is recorded even if the key for the actual size is disabled; only the value is
    // optional.
    AddInstance(configuration);
    if (IsKeyEnabled(configuration, kActualKey))
        AddValue(configuration, kActualKey, GrValueRef(new GrValueNumber(size)));
}

void CreateCheckTextPointSize(GOVisitorRegistration&) {
    Register(new GOVCheckTextPointSize(5.0, GOVCheckTextPointSize::kMinimum, 4));
    Register(new GOVCheckTextPointSize(20.0, GOVCheckTextPointSize::kMaximum, 4));
    Register(new GOVCheckTextPointSize(70.0, GOVCheckTextPointSize::kMinimumSeparations, 4));
    // The second argument is an operator here, not a flavor. kEqual is neither bound, so
    // FlavorOfOperator returns kFree.
    Register(new GOVCheckTextPointSize(5.0, GComparatorBase::kEqual));
}

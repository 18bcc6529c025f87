#include "visitors/document/GOVCheckNumPages.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GComparator.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "report/values/GrValueComparator.h"
#include "report/values/GrValueNumber.h"
#include "report/values/GrValueStringID.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {

const int32_t kGOVCheckNumPagesNameMessage = 410485;
const int32_t kGOVCheckNumPagesVersion = 2;
const int32_t kFlags = 4;
const int32_t kTagNumber = 1;
const int32_t kTagRequirement = 2;

const int32_t kParityMessage = 4309435;
const int32_t kMultipleMessage = 4301023;
const int32_t kComparisonMessage = 4301186;
const int32_t kIsText = 4309430;
const int32_t kOddText = 4309432;
const int32_t kEvenText = 4309433;
const int32_t kNotMultipleText = 4309434;

// Kind sets: the document, page contents and soft-mask contents.
const int32_t kGOVCheckNumPagesDocumentKind = 2;
const int32_t kPageContentKind = 6;
const int32_t kSoftMaskContentKind = 10;

const GBuffer kNumberKey("NumOfPages");
const GBuffer kRequirementKey("CompareOperator");

GSharedObject<GValueImp> LongValue(int32_t value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(value));
}

} // namespace

GOVCheckNumPages::GOVCheckNumPages(int32_t requirement, int32_t number)
    : mNumber(number), mRequirement(requirement), mDocument(nullptr) {
    GetDefaultStrategy().RemoveKinds(GOObjectKindSet(kPageContentKind) |
                                     GOObjectKindSet(kSoftMaskContentKind));
    GetDefaultStrategy().AddKinds(GOObjectKindSet(kGOVCheckNumPagesDocumentKind));
    SetID(kVisitorID);
    PublishDefaults();
    SetFlags(kFlags);
}

GOVCheckNumPages::GOVCheckNumPages(const GOVCheckNumPages& other) = default;

GOVCheckNumPages::~GOVCheckNumPages() = default;

GOVisitorBase* GOVCheckNumPages::Clone() const {
    return new GOVCheckNumPages(*this);
}

int32_t GOVCheckNumPages::GetVersion() const {
    return kGOVCheckNumPagesVersion;
}

void GOVCheckNumPages::GetName(GString& out) const {
    LookupLocalizedString(kGOVCheckNumPagesNameMessage, out);
}

void GOVCheckNumPages::PrepareRun() {
    GOVDefaultCheck::PrepareRun();
    mDocument = nullptr;
}

void GOVCheckNumPages::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kTagNumber, mNumber);
    record.WriteLong(kTagRequirement, mRequirement);
}

bool GOVCheckNumPages::ReadSettings(const GOTaggedRecord& record) {
    const int32_t version = ReadVersions(record);
    if (version == 1 || version == 2) {
        record.ReadLong(kTagNumber, mNumber);
        record.ReadLong(kTagRequirement, mRequirement);
    }
    PublishValues();
    return true;
}

void GOVCheckNumPages::PublishDefaults() {
    DeclareSetting(kNumberKey, LongValue(mNumber));
    DeclareSetting(kRequirementKey, LongValue(mRequirement));
}

void GOVCheckNumPages::PublishValues() {
    SetSetting(kNumberKey, LongValue(mNumber));
    SetSetting(kRequirementKey, LongValue(mRequirement));
}

void GOVCheckNumPages::LoadSettings() {
    if (const int32_t* number = GetValueAs<int32_t>(GetSetting(kNumberKey).Get()))
        mNumber = *number;
    if (const int32_t* requirement = GetValueAs<int32_t>(GetSetting(kRequirementKey).Get()))
        mRequirement = *requirement;
}

void GOVCheckNumPages::CheckDocument(GODocument* document) {
    mDocument = document;
}

bool GOVCheckNumPages::IsMet(int32_t requirement, int32_t number, int32_t pageCount) {
    // In 64 bits: the smallest count over -1 does not fit 32.
    const int64_t count = pageCount;
    switch (requirement) {
    case kOdd:
        return count % 2 != 0;
    case kEven:
        return count % 2 == 0;
    case kMultipleOf:
        return number == 0 || count % number == 0;
    default:
        if (requirement < GComparatorBase::kLessThan || requirement > GComparatorBase::kGreaterThan)
            return true;
        return GComparator<double>(requirement).Compare(pageCount, number);
    }
}

void GOVCheckNumPages::EndOfDocument(GODocument*) {
    if (!mDocument)
        return;
    int32_t pageCount = -1;
    try {
        pageCount = mDocument->GetPageCount();
        // The page tree gave no count: the document is not judged.
        if (pageCount < 0)
            throw GSimpleException(GException::kGeneral);
    } catch (const GException&) {
        GetExceptionHandler().HandleException();
        return;
    }
    if (IsMet(mRequirement, mNumber, pageCount))
        return;
    GrRecordConfiguration* configuration = GetRecordConfiguration();
    if (!HasRecordConfiguration() || !IsRecordEnabled(configuration))
        return;
    AddInstance(configuration);
    static const GName kPagesKey("NumberOfProcessedPages");
    if (IsKeyEnabled(configuration, kPagesKey))
        AddValue(configuration, kPagesKey, GrValueRef(new GrValueNumber(pageCount)));
}

void GOVCheckNumPages::ConfigurationCreated() {
    GrRecordConfiguration* configuration = GetRecordConfiguration();
    switch (mRequirement) {
    case kOdd:
    case kEven:
        SetMessage(kParityMessage);
        SetRecordConstant(configuration, GName("IsOrIsNot"), new GrValueStringID(kIsText));
        SetRecordConstant(configuration, GName("OddOrEven"),
                          new GrValueStringID(mRequirement == kOdd ? kEvenText : kOddText));
        break;
    case kMultipleOf:
        SetMessage(kMultipleMessage);
        SetRecordConstant(configuration, GName("Comparator"),
                          new GrValueStringID(kNotMultipleText));
        break;
    default:
        SetMessage(kComparisonMessage);
        SetRecordConstant(configuration, GName("Comparator"),
                          new GrValueComparator(NegateComparisonType(mRequirement)));
        break;
    }
    SetRecordConstant(configuration, GName("ReferenceNumberOfPages"), new GrValueNumber(mNumber));
}

void CreateCheckNumPages(GOVisitorRegistration&) {
    Register(new GOVCheckNumPages(1, 1));
}

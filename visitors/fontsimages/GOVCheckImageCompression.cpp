/*
 * Reports inline images and image XObjects that an attached select visitor has picked by filter
 * type and compression ratio. Internally the check keeps a ratio and a comparison, while its
 * settings hold a percentage and the negated comparison, so PublishDefaults, PublishValues and
 * LoadSettings convert between the two forms. The select is built from the members, which is why
 * they must be up to date whenever AttachSelect is called.
 */
#include "visitors/fontsimages/GOVCheckImageCompression.h"

#include "core/containers/GTable.h"
#include "core/geometry/GComparisonTolerance.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GComparatorBase.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "visitors/fontsimages/GOVImageFilterCodes.h"
#include "visitors/fontsimages/GOVSelectImageCompression.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace checkimagecompression {

const uint32_t kCheckImageCompressionFlags = 0x1F000;
const int32_t kCheckImageCompressionName = 405250;
const int32_t kCheckImageCompressionMessage = 4312120;
// The highest filter type code: WriteSettings and ReadSettings use it as the upper limit of the
// valid range.
const int32_t kJPXCode = 8;
const GBuffer kFilterTypeKey("FilterType");
const GBuffer kCompareOperatorKey("CompareOperator");
const GBuffer kCompressionValueKey("CompressionValue");

GSharedObject<GValueImp> CompressionLongValue(int32_t value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(value));
}

// Wrapped as GComparatorBase::Operator and not as a plain integer, because LoadSettings asks for
// exactly that type.
GSharedObject<GValueImp> CompressionOperatorValue(int32_t code) {
    return GSharedObject<GValueImp>(
        new GConcreteValueImp<GComparatorBase::Operator>(GComparatorBase::Operator(code)));
}

GSharedObject<GValueImp> CompressionDoubleValue(double value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<double>(value));
}

} // namespace checkimagecompression
} // namespace

GOVCheckImageCompression::GOVCheckImageCompression(int32_t filterType, int32_t comparison,
                                                   double referenceRatio)
    : mFilterType(filterType), mComparison(comparison), mReferenceRatio(referenceRatio) {
    using namespace checkimagecompression;
    SetID(kVisitorID);
    // The select takes the negated comparison, while mComparison keeps the one that is reported.
    AttachSelect(NegateComparisonType(comparison));
    GetDefaultStrategy().AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents));
    PublishDefaults();
    SetFlags(kCheckImageCompressionFlags);
    SetSubID(0);
}

GOVCheckImageCompression::GOVCheckImageCompression(const GOVCheckImageCompression& other) =
    default;

GOVCheckImageCompression::~GOVCheckImageCompression() = default;

GOVisitorBase* GOVCheckImageCompression::Clone() const {
    return new GOVCheckImageCompression(*this);
}

int32_t GOVCheckImageCompression::GetVersion() const {
    return 2;
}

void GOVCheckImageCompression::GetName(GString& out) const {
    LookupLocalizedString(checkimagecompression::kCheckImageCompressionName, out);
}

void GOVCheckImageCompression::GetDescription(GString& out) const {
    GetName(out);
}

// A ratio of 4 gives 25 percent and a ratio of 1 gives 100. The tolerance test keeps a ratio at or
// near 0 out of the division.
double GOVCheckImageCompression::PercentOfRatio(double ratio) {
    return GComparisonTolerance::IsNearlyEqual(ratio, 0.0) ? 1000.0 : 100.0 / ratio;
}

// Filter type and ratio come from the members, so callers set those first. Only the comparison is
// a parameter, since the select needs it negated.
void GOVCheckImageCompression::AttachSelect(int32_t comparison) {
    SetSelectVisitor(new GOVSelectImageCompression(mFilterType, comparison, mReferenceRatio));
}

void GOVCheckImageCompression::WriteSettings(const GOTaggedRecord& record) const {
    // Every filter type except code 8 is written with an explicit version 1, although GetVersion
    // returns 2.
    if (mFilterType != checkimagecompression::kJPXCode)
        record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{1});
    // The record stores a mask bit, not the code. The range test keeps codes outside 0 to 8 away
    // from MaskBitOfCode; they are written as 0, which ReadSettings turns into code 0.
    const int32_t bit = mFilterType >= 0 && mFilterType <= checkimagecompression::kJPXCode
                            ? GOVImageFilterCodes::MaskBitOfCode(mFilterType)
                            : 0;
    record.WriteLong(kFilterTag, bit);
    record.WriteLong(kComparisonTag, mComparison);
    record.WriteDouble(kRatioTag, mReferenceRatio);
    // Derived from the ratio in the line before; ReadSettings takes the ratio and does not read
    // this tag.
    record.WriteDouble(kPercentTag, PercentOfRatio(mReferenceRatio));
}

bool GOVCheckImageCompression::ReadSettings(const GOTaggedRecord& record) {
    int32_t bit = 0;
    record.ReadLong(kFilterTag, bit);
    const int32_t code = GOVImageFilterCodes::CodeOfMaskBit(bit);
    // Bit 1 (ASCIIHex) and anything else that is no bit of codes 1-8 read as 0.
    mFilterType = code >= 1 && code <= checkimagecompression::kJPXCode ? code : 0;
    mReferenceRatio = 0.0;
    record.ReadDouble(kRatioTag, mReferenceRatio);
    int32_t comparison = 0;
    record.ReadLong(kComparisonTag, comparison);
    // Only codes 1 to 6 are taken as comparisons. With another value, such as 0 or 7, the select
    // is removed and mComparison keeps its earlier value.
    if (comparison >= 1 && comparison <= 6) {
        mComparison = comparison;
        // Runs after the filter type and the ratio have been read, because the new select is built
        // from both.
        AttachSelect(NegateComparisonType(comparison));
    } else {
        SetSelectVisitor(nullptr);
    }
    PublishValues();
    return true;
}

void GOVCheckImageCompression::PublishDefaults() {
    using namespace checkimagecompression;
    DeclareSetting(kFilterTypeKey, CompressionLongValue(mFilterType));
    DeclareSetting(kCompareOperatorKey, CompressionOperatorValue(NegateComparisonType(mComparison)));
    DeclareSetting(kCompressionValueKey, CompressionDoubleValue(PercentOfRatio(mReferenceRatio)));
}

void GOVCheckImageCompression::PublishValues() {
    using namespace checkimagecompression;
    SetSetting(kFilterTypeKey, CompressionLongValue(mFilterType));
    SetSetting(kCompareOperatorKey, CompressionOperatorValue(NegateComparisonType(mComparison)));
    SetSetting(kCompressionValueKey, CompressionDoubleValue(PercentOfRatio(mReferenceRatio)));
}

void GOVCheckImageCompression::LoadSettings() {
    using namespace checkimagecompression;
    if (const int32_t* type = GetValueAs<int32_t>(GetSetting(kFilterTypeKey).Get()))
        mFilterType = *type;
    int32_t loaded = mComparison;
    if (const auto* op =
            GetValueAs<GComparatorBase::Operator>(GetSetting(kCompareOperatorKey).Get()))
        loaded = int32_t(*op);
    // The inverse of PercentOfRatio: 25 percent becomes a ratio of 4. A percentage at or near 0
    // becomes a ratio of 1000, which avoids the division.
    if (const double* percent = GetValueAs<double>(GetSetting(kCompressionValueKey).Get()))
        mReferenceRatio =
            GComparisonTolerance::IsNearlyEqual(*percent, 0.0) ? 1000.0 : 100.0 / *percent;
    // The setting already holds the operator in the form the select takes, so it is passed on as
    // it is and negated only for mComparison. The type and the ratio have to be loaded by now.
    AttachSelect(loaded);
    mComparison = NegateComparisonType(loaded);
}

void GOVCheckImageCompression::CheckInlineImage(GOInlineImage*) {
    AddOwnInstance();
}

// No test is needed here or in CheckInlineImage, as the select has already compared type and
// ratio.
void GOVCheckImageCompression::CheckImage(GOImage*) {
    AddOwnInstance();
}

void GOVCheckImageCompression::ConfigurationCreated() {
    using namespace checkimagecompression;
    SetMessage(kCheckImageCompressionMessage);
    // The reference appears as a percentage, so it goes with mComparison and not with the negated
    // operator given to the select.
    LogNumberConstant(GName("ReferenceCompression"), PercentOfRatio(mReferenceRatio));
    LogComparatorConstant(GName("Comparator"), mComparison);
}

void CreateCheckImageCompression(GOVisitorRegistration&) {
    // The ratio of 1.0 is published as 100 percent, and comparison 5 in its negated form.
    Register(new GOVCheckImageCompression(3, 5, 1.0));
}

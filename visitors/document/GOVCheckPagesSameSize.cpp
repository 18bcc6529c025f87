/*
 * Measures one box of each page and compares it with the size of the first page measured.
 * CheckPage does this page by page, so the result depends on which page comes first and on one
 * instance seeing the whole run, because the reference size lives in its members. The box choice
 * has three forms: the member, the "BoxType" setting and the tagged record. PublishValues and
 * LoadSettings move it between member and setting, ReadSettings and WriteSettings between record
 * and member.
 */
#include "visitors/document/GOVCheckPagesSameSize.h"

#include "core/geometry/GComparisonTolerance.h"
#include "core/geometry/GPositionSupport.h"
#include "core/localization/GStringTable.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/GOPageBoxTypeValue.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVComparator.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <cstdint>

namespace {

const int32_t kGOVCheckPagesSameSizeNameMessage = 400180;
const int32_t kGOVCheckPagesSameSizeRecordMessage = 4311000;
// "Media box" is this plus 1.
const int32_t kGOVCheckPagesSameSizeBoxNameBase = 4309550;
const uint32_t kGOVCheckPagesSameSizeFlags = 0x20;
// With a reference of 595 by 842, a page of 595.5 by 842 passes and one of 597 by 842 is reported.
const double kSizeTolerance = 1.0;
// Page, page contents and soft-mask contents.
const int32_t kGOVCheckPagesSameSizePageKind = 3;
const int32_t kGOVCheckPagesSameSizePageContentKind = 6;
const int32_t kGOVCheckPagesSameSizeSoftMaskContentKind = 10;

const GBuffer kBoxTypeKey("BoxType");

// Differences of sizes: under a coordinates rounding rule when one is in force, else under the
// process-wide tolerance, which the check sets to a point for the comparison. Made once.
const GOVComparator& SameSizeComparator() {
    static const GOVComparator comparator(GComparatorBase::kNotEqual,
                                          GOVComparator::kCoordinatesUnit, 2, 0);
    return comparator;
}

// Puts the process-wide tolerance and its mode back however the comparison ends.
class SameSizeToleranceScope {
public:
    // The old values are saved in the initializer list, before the body overwrites them.
    explicit SameSizeToleranceScope(double tolerance)
        : mTolerance(GComparisonTolerance::GetTolerance()),
          mRelative(GComparisonTolerance::GetRelative()) {
        GComparisonTolerance::SetTolerance(tolerance);
        GComparisonTolerance::SetRelative(false);
    }
    // If the one-point tolerance stayed in force, CheckPage's test for an empty reference would
    // use it from the next page on.
    ~SameSizeToleranceScope() {
        GComparisonTolerance::SetTolerance(mTolerance);
        GComparisonTolerance::SetRelative(mRelative);
    }
    // A copy would write the saved values back a second time, over whatever had been set in
    // between.
    SameSizeToleranceScope(const SameSizeToleranceScope&) = delete;
    SameSizeToleranceScope& operator=(const SameSizeToleranceScope&) = delete;

private:
    double mTolerance;
    bool mRelative;
};

// LoadSettings asks for a value of type GOPage::PageBoxType, so the number is wrapped as that type
// and not as a plain int32_t.
GSharedObject<GValueImp> BoxTypeValue(int32_t boxType) {
    return GSharedObject<GValueImp>(
        new GConcreteValueImp<GOPage::PageBoxType>(static_cast<GOPage::PageBoxType>(boxType)));
}

// The message id of a text numbered from base by a stored value; false when a hostile value
// would take it out of the id range, and the text is then left out.
bool SameSizeTextOf(int32_t base, int32_t offset, int32_t& out) {
    // Added in 64 bits because an int32_t sum could overflow. 4309550 + 1 gives 4309551 and is
    // accepted; 4309550 + 2147483647 gives 2151793197, above INT32_MAX, and is refused with out
    // left untouched.
    const int64_t id = int64_t(base) + int64_t(offset);
    if (id < 0 || id > INT32_MAX)
        return false;
    out = int32_t(id);
    return true;
}

} // namespace

GOVCheckPagesSameSize::GOVCheckPagesSameSize(int32_t boxType)
    : mBoxType(boxType), mReferenceWidth(0), mReferenceHeight(0) {
    // The box is read from the page itself, so the content kinds leave the strategy and the page
    // kind joins it.
    GetDefaultStrategy().RemoveKinds(GOObjectKindSet(kGOVCheckPagesSameSizePageContentKind) |
                                     GOObjectKindSet(kGOVCheckPagesSameSizeSoftMaskContentKind));
    GetDefaultStrategy().AddKinds(GOObjectKindSet(kGOVCheckPagesSameSizePageKind));
    SetID(kVisitorID);
    // Runs after the initializer list, so the declared default is the box type given to the
    // constructor.
    PublishDefaults();
    SetFlags(kGOVCheckPagesSameSizeFlags);
}

GOVCheckPagesSameSize::GOVCheckPagesSameSize(const GOVCheckPagesSameSize& other)
    : GOVDefaultCheck(other), mBoxType(other.mBoxType), mReferenceWidth(0), mReferenceHeight(0) {}

GOVCheckPagesSameSize::~GOVCheckPagesSameSize() = default;

GOVisitorBase* GOVCheckPagesSameSize::Clone() const {
    return new GOVCheckPagesSameSize(*this);
}

void GOVCheckPagesSameSize::GetName(GString& out) const {
    LookupLocalizedString(kGOVCheckPagesSameSizeNameMessage, out);
}

void GOVCheckPagesSameSize::GetDescription(GString& out) const {
    LookupLocalizedString(kGOVCheckPagesSameSizeNameMessage, out);
}

void GOVCheckPagesSameSize::PublishDefaults() {
    DeclareSetting(kBoxTypeKey, BoxTypeValue(mBoxType));
}

void GOVCheckPagesSameSize::PublishValues() {
    SetSetting(kBoxTypeKey, BoxTypeValue(mBoxType));
}

void GOVCheckPagesSameSize::LoadSettings() {
    // The pointer is null when the setting holds no page box type; the member then keeps its
    // value.
    if (const GOPage::PageBoxType* boxType =
            GetValueAs<GOPage::PageBoxType>(GetSetting(kBoxTypeKey).Get()))
        mBoxType = *boxType;
}

void GOVCheckPagesSameSize::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kBoxTypeTag, mBoxType);
}

bool GOVCheckPagesSameSize::ReadSettings(const GOTaggedRecord& record) {
    record.ReadLong(kBoxTypeTag, mBoxType);
    // Brings the setting in line with the member; otherwise a later LoadSettings would put the
    // former box back.
    PublishValues();
    return true;
}

void GOVCheckPagesSameSize::ConfigurationCreated() {
    SetMessage(kGOVCheckPagesSameSizeRecordMessage);
    int32_t boxText = 0;
    if (SameSizeTextOf(kGOVCheckPagesSameSizeBoxNameBase, mBoxType, boxText))
        LogStringIDInRecord(GetRecordConfiguration(), GName("BoxType"), boxText);
}

void GOVCheckPagesSameSize::CheckPage(GOPage* page) {
    GRectBase<double> box;
    try {
        // Turning each box the same way lets a landscape page of 842 by 595 match a portrait one
        // of 595 by 842.
        box = ToPortrait(page->GetBox(mBoxType, true, GOPage::kPageMatrixSpace));
    } catch (const GException&) {
        // A page whose box can't be had goes to the handler and is left before the reference is
        // touched, so it is neither reported nor taken as the first page.
        GetExceptionHandler().HandleException();
        return;
    }
    const double width = box.Width();
    const double height = box.Height();
    // Zero in both members means no reference yet. The page that sets it is not compared with
    // itself. A box of 0 by 0 leaves the members reading as unset, so the next page takes its
    // place.
    if (GComparisonTolerance::IsNearlyEqual(mReferenceWidth, 0) &&
        GComparisonTolerance::IsNearlyEqual(mReferenceHeight, 0)) {
        mReferenceWidth = width;
        mReferenceHeight = height;
        return;
    }
    bool differs = false;
    {
        // The inner braces end this scope before AddOwnInstance, so reporting runs with the former
        // tolerance back in force.
        const SameSizeToleranceScope scope(kSizeTolerance);
        const GOVComparator& comparator = SameSizeComparator();
        differs = comparator.Compare(width, mReferenceWidth) ||
                  comparator.Compare(height, mReferenceHeight);
    }
    if (differs)
        AddOwnInstance();
}

void CreateCheckPagesSameSize(GOVisitorRegistration&) {
    Register(new GOVCheckPagesSameSize(GOPage::kMediaBox));
}

/*
 * Measures one page box and selects the page when the box meets the configured size or rectangle.
 * Each constructor fixes the mode through mCheckSize, and the values then move between members,
 * published settings and versioned records. SelectPage must run before SelectObject for a page,
 * because it stores the result that SelectObject returns for the objects. Comparison types are
 * turned into comparator codes for the size mode, while the rectangle mode compares edges
 * directly. The invert flag is applied last in both modes.
 */
#include "visitors/document/GOVSelectByPageBox.h"

#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GComparatorBase.h"
#include "core/text/GString.h"
#include "core/text/GToleranceComparator.h"
#include "model/GOPage.h"
#include "model/GOPageBoxTypeValue.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <cmath>

namespace {

const int32_t kGOVSelectByPageBoxNameMessage = 494087;
const int32_t kGOVSelectByPageBoxVersion = 4;
const uint32_t kGOVSelectByPageBoxFlags = 0x20;

// PublishDefaults, PublishValues and LoadSettings share these keys, so a value added to one of
// them needs its line in the other two. The invert flag has no key: it is set by the constructors,
// by copying and by ReadSettings.
const GBuffer kGOVSelectByPageBoxPageBoxTypeKey("PageBoxType");
const GBuffer kGOVSelectByPageBoxRectTopKey("PageBoxRectTop");
const GBuffer kGOVSelectByPageBoxRectBottomKey("PageBoxRectBottom");
const GBuffer kGOVSelectByPageBoxRectLeftKey("PageBoxRectLeft");
const GBuffer kGOVSelectByPageBoxRectRightKey("PageBoxRectRight");
const GBuffer kGOVSelectByPageBoxSizeWidthKey("PageBoxSizeWidth");
const GBuffer kGOVSelectByPageBoxSizeHeightKey("PageBoxSizeHeight");
const GBuffer kGOVSelectByPageBoxCheckSizeKey("CheckSize");
const GBuffer kGOVSelectByPageBoxPrecisionKey("Precision");
const GBuffer kGOVSelectByPageBoxSelectTypeWidthKey("SelectTypeWidth");
const GBuffer kGOVSelectByPageBoxSelectTypeHeightKey("SelectTypeHeight");
const GBuffer kCombineWithOrKey("CombineWithOr");
const GBuffer kGOVSelectByPageBoxIgnoreOrientationKey("IgnorePageOrientation");

GSharedObject<GValueImp> PageBoxLongValue(int32_t value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(value));
}

GSharedObject<GValueImp> PageBoxDoubleValue(double value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<double>(value));
}

GSharedObject<GValueImp> PageBoxBoolValue(bool value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<bool>(value));
}

// Wraps the box type under its enum type and not as int32_t, because LoadSettings asks for
// GOPage::PageBoxType and would not find a plain integer.
GSharedObject<GValueImp> PageBoxTypeValue(int32_t boxType) {
    return GSharedObject<GValueImp>(
        new GConcreteValueImp<GOPage::PageBoxType>(static_cast<GOPage::PageBoxType>(boxType)));
}

// A double of the key, or 0 when the setting holds another type.
double PageBoxDoubleOrZero(const GSharedObject<GValueImp>& value) {
    const double* number = GetValueAs<double>(value.Get());
    return number ? *number : 0;
}

} // namespace

GOVSelectByPageBox::GOVSelectByPageBox(int32_t widthType, int32_t heightType, int32_t boxType,
                                       double width, double height, double precision, bool invert,
                                       bool ignoreOrientation)
    : mBoxType(boxType), mWidth(width), mHeight(height), mCheckSize(true), mPrecision(precision),
      mWidthType(widthType), mHeightType(heightType), mInvert(invert), mCombineWithOr(false),
      mIgnoreOrientation(ignoreOrientation), mLastResult(false) {
    SetID(kVisitorID);
    // The settings start from the member values, so this call must stay after the initializer list
    // has filled them.
    PublishDefaults();
    SetFlags(kGOVSelectByPageBoxFlags);
}

// The one comparison type goes into both type members. Orientation is not consulted in this mode,
// but its true value still counts in StoredVersion, which gives 4 here while "CombineWithOr" is
// off.
GOVSelectByPageBox::GOVSelectByPageBox(int32_t comparisonType, int32_t boxType,
                                       const GRectBase<double>& rect, double precision, bool invert)
    : mBoxType(boxType), mRect(rect), mWidth(0), mHeight(0), mCheckSize(false),
      mPrecision(precision), mWidthType(comparisonType), mHeightType(comparisonType),
      mInvert(invert), mCombineWithOr(false), mIgnoreOrientation(true), mLastResult(false) {
    SetID(kVisitorID);
    PublishDefaults();
    SetFlags(kGOVSelectByPageBoxFlags);
}

GOVSelectByPageBox::GOVSelectByPageBox(const GOVSelectByPageBox& other) = default;

GOVSelectByPageBox::~GOVSelectByPageBox() = default;

int32_t GOVSelectByPageBox::OperatorOfType(int32_t comparisonType) {
    switch (comparisonType) {
    case 0:
        return GComparatorBase::kNotEqual;
    case 2:
        return GComparatorBase::kLessThan;
    case 3:
        return GComparatorBase::kLessThanOrEqual;
    case 4:
        return GComparatorBase::kGreaterThan;
    case 5:
        return GComparatorBase::kGreaterThanOrEqual;
    // Type 1 arrives here together with unknown values, so a type of 9 from a record compares as
    // equal and does not fail.
    default:
        return GComparatorBase::kEqual;
    }
}

bool GOVSelectByPageBox::ComparesAsTyped(int32_t comparisonType, double measured, double required,
                                         double precision) {
    // The measured value is the left operand: type 2 asks whether measured is less than required,
    // not the reverse.
    return GToleranceComparator(OperatorOfType(comparisonType), precision)
        .Compare(measured, required);
}

GRectBase<double> GOVSelectByPageBox::MeasuredBox(const GOPage& page, int32_t boxType) {
    return page.GetBox(boxType, true, GOPage::kPageMatrixSpace);
}

GOVisitorBase* GOVSelectByPageBox::Clone() const {
    return new GOVSelectByPageBox(*this);
}

int32_t GOVSelectByPageBox::GetVersion() const {
    return kGOVSelectByPageBoxVersion;
}

void GOVSelectByPageBox::GetName(GString& out) const {
    LookupLocalizedString(kGOVSelectByPageBoxNameMessage, out);
}

void GOVSelectByPageBox::GetDescription(GString& out) const {
    GetName(out);
}

int32_t GOVSelectByPageBox::StoredVersion() const {
    // Version 1 can hold only one shared comparison type with invert on, as ReadSettings fills in
    // exactly those values for it. Types 1 and 1 with invert give 1; types 1 and 3, or invert off,
    // give 2.
    if (!mCombineWithOr && !mIgnoreOrientation)
        return mWidthType == mHeightType && mInvert ? 1 : 2;
    // Reached when at least one of the two flags is on: both give 3, just one gives 4.
    return mCombineWithOr && mIgnoreOrientation ? 3 : 4;
}

void GOVSelectByPageBox::WriteSettings(const GOTaggedRecord& record) const {
    // All tags are written whatever the version is. The version tells ReadSettings which of them
    // to use, so it must agree with the defaults set there.
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{StoredVersion()});
    record.WriteLong(kBoxTypeTag, mBoxType);
    record.WriteRect(kRectTag, mRect);
    record.WriteDoublePair(kSizeTag, mWidth, mHeight);
    record.WriteBool(kCheckSizeTag, mCheckSize);
    record.WriteDouble(kPrecisionTag, mPrecision);
    record.WriteLong(kWidthTypeTag, mWidthType);
    record.WriteLong(kHeightTypeTag, mHeightType);
    record.WriteBool(kInvertTag, mInvert);
    record.WriteBool(kCombineWithOrTag, mCombineWithOr);
    record.WriteBool(kIgnoreOrientationTag, mIgnoreOrientation);
}

bool GOVSelectByPageBox::ReadSettings(const GOTaggedRecord& record) {
    const int32_t version = ReadVersions(record);
    // With a version below 1 no member changes, and the present values are simply published again.
    if (version >= 1) {
        record.ReadLong(kBoxTypeTag, mBoxType);
        record.ReadRect(kRectTag, mRect);
        record.ReadDoublePair(kSizeTag, mWidth, mHeight);
        record.ReadBool(kCheckSizeTag, mCheckSize);
        record.ReadDouble(kPrecisionTag, mPrecision);
        record.ReadLong(kWidthTypeTag, mWidthType);
        // The first records knew one comparison for both and always selected the failures.
        mHeightType = mWidthType;
        mInvert = true;
        // Records of versions 1 and 2 do not have these two flags read, so they are reset here;
        // otherwise values from the constructor would survive the read.
        mIgnoreOrientation = false;
        mCombineWithOr = false;
        if (version >= 2) {
            record.ReadLong(kHeightTypeTag, mHeightType);
            record.ReadBool(kInvertTag, mInvert);
        }
        if (version >= 3) {
            record.ReadBool(kCombineWithOrTag, mCombineWithOr);
            // The tag may be absent from a record of version 3 or later; orientation then stays
            // significant, as set above.
            if (record.Has(kIgnoreOrientationTag))
                record.ReadBool(kIgnoreOrientationTag, mIgnoreOrientation);
        }
    }
    // Brings the settings in line with the members, so that a later LoadSettings does not put the
    // old values back.
    PublishValues();
    return true;
}

void GOVSelectByPageBox::PublishDefaults() {
    DeclareSetting(kGOVSelectByPageBoxPageBoxTypeKey, PageBoxTypeValue(mBoxType));
    // The rectangle's Y axis runs upwards: mY1 is the top edge and mY0 the bottom. PublishValues
    // and LoadSettings use the same mapping.
    DeclareSetting(kGOVSelectByPageBoxRectTopKey, PageBoxDoubleValue(mRect.mY1));
    DeclareSetting(kGOVSelectByPageBoxRectBottomKey, PageBoxDoubleValue(mRect.mY0));
    DeclareSetting(kGOVSelectByPageBoxRectLeftKey, PageBoxDoubleValue(mRect.mX0));
    DeclareSetting(kGOVSelectByPageBoxRectRightKey, PageBoxDoubleValue(mRect.mX1));
    DeclareSetting(kGOVSelectByPageBoxSizeWidthKey, PageBoxDoubleValue(mWidth));
    DeclareSetting(kGOVSelectByPageBoxSizeHeightKey, PageBoxDoubleValue(mHeight));
    DeclareSetting(kGOVSelectByPageBoxCheckSizeKey, PageBoxBoolValue(mCheckSize));
    DeclareSetting(kGOVSelectByPageBoxPrecisionKey, PageBoxDoubleValue(mPrecision));
    DeclareSetting(kGOVSelectByPageBoxSelectTypeWidthKey, PageBoxLongValue(mWidthType));
    DeclareSetting(kGOVSelectByPageBoxSelectTypeHeightKey, PageBoxLongValue(mHeightType));
    DeclareSetting(kCombineWithOrKey, PageBoxBoolValue(mCombineWithOr));
    DeclareSetting(kGOVSelectByPageBoxIgnoreOrientationKey, PageBoxBoolValue(mIgnoreOrientation));
}

void GOVSelectByPageBox::PublishValues() {
    SetSetting(kGOVSelectByPageBoxPageBoxTypeKey, PageBoxTypeValue(mBoxType));
    SetSetting(kGOVSelectByPageBoxRectTopKey, PageBoxDoubleValue(mRect.mY1));
    SetSetting(kGOVSelectByPageBoxRectBottomKey, PageBoxDoubleValue(mRect.mY0));
    SetSetting(kGOVSelectByPageBoxRectLeftKey, PageBoxDoubleValue(mRect.mX0));
    SetSetting(kGOVSelectByPageBoxRectRightKey, PageBoxDoubleValue(mRect.mX1));
    SetSetting(kGOVSelectByPageBoxSizeWidthKey, PageBoxDoubleValue(mWidth));
    SetSetting(kGOVSelectByPageBoxSizeHeightKey, PageBoxDoubleValue(mHeight));
    SetSetting(kGOVSelectByPageBoxCheckSizeKey, PageBoxBoolValue(mCheckSize));
    SetSetting(kGOVSelectByPageBoxPrecisionKey, PageBoxDoubleValue(mPrecision));
    SetSetting(kGOVSelectByPageBoxSelectTypeWidthKey, PageBoxLongValue(mWidthType));
    SetSetting(kGOVSelectByPageBoxSelectTypeHeightKey, PageBoxLongValue(mHeightType));
    SetSetting(kCombineWithOrKey, PageBoxBoolValue(mCombineWithOr));
    SetSetting(kGOVSelectByPageBoxIgnoreOrientationKey, PageBoxBoolValue(mIgnoreOrientation));
}

// Copies the settings back to the members, with two fallbacks for a value of another type. Box
// type, check size, precision and the two flags keep their old value, while the rectangle, the
// size and the comparison types become 0.
void GOVSelectByPageBox::LoadSettings() {
    if (const GOPage::PageBoxType* boxType =
            GetValueAs<GOPage::PageBoxType>(GetSetting(kGOVSelectByPageBoxPageBoxTypeKey).Get()))
        mBoxType = *boxType;
    mRect.mY1 = PageBoxDoubleOrZero(GetSetting(kGOVSelectByPageBoxRectTopKey));
    mRect.mY0 = PageBoxDoubleOrZero(GetSetting(kGOVSelectByPageBoxRectBottomKey));
    mRect.mX0 = PageBoxDoubleOrZero(GetSetting(kGOVSelectByPageBoxRectLeftKey));
    mRect.mX1 = PageBoxDoubleOrZero(GetSetting(kGOVSelectByPageBoxRectRightKey));
    mWidth = PageBoxDoubleOrZero(GetSetting(kGOVSelectByPageBoxSizeWidthKey));
    mHeight = PageBoxDoubleOrZero(GetSetting(kGOVSelectByPageBoxSizeHeightKey));
    if (const bool* checkSize = GetValueAs<bool>(GetSetting(kGOVSelectByPageBoxCheckSizeKey).Get()))
        mCheckSize = *checkSize;
    if (const double* precision = GetValueAs<double>(GetSetting(kGOVSelectByPageBoxPrecisionKey).Get()))
        mPrecision = *precision;
    const int32_t* widthType = GetValueAs<int32_t>(GetSetting(kGOVSelectByPageBoxSelectTypeWidthKey).Get());
    // The fallback 0 is a real comparison type, not equal, and differs from the fallback of
    // OperatorOfType, which is equal.
    mWidthType = widthType ? *widthType : 0;
    const int32_t* heightType = GetValueAs<int32_t>(GetSetting(kGOVSelectByPageBoxSelectTypeHeightKey).Get());
    mHeightType = heightType ? *heightType : 0;
    if (const bool* combine = GetValueAs<bool>(GetSetting(kCombineWithOrKey).Get()))
        mCombineWithOr = *combine;
    if (const bool* ignore = GetValueAs<bool>(GetSetting(kGOVSelectByPageBoxIgnoreOrientationKey).Get()))
        mIgnoreOrientation = *ignore;
}

// Tests each side with its own comparison type under the shared tolerance. SelectPage may call it
// a second time with the sides swapped.
bool GOVSelectByPageBox::MeetsSize(double width, double height) const {
    const bool widthPasses = ComparesAsTyped(mWidthType, width, mWidth, mPrecision);
    const bool heightPasses = ComparesAsTyped(mHeightType, height, mHeight, mPrecision);
    return mCombineWithOr ? widthPasses || heightPasses : widthPasses && heightPasses;
}

bool GOVSelectByPageBox::SelectPage(GOPage* page) {
    // Cleared first, so that a page whose box cannot be measured does not leave the previous
    // page's result for its objects.
    mLastResult = false;
    GRectBase<double> box;
    try {
        box = MeasuredBox(*page, mBoxType);
    } catch (const GException&) {
        // The exception is passed to the handler and ends here. The page stays unselected even
        // with invert on, since the inversion below is not reached.
        GetExceptionHandler().HandleException();
        return false;
    }
    bool passes = false;
    if (mCheckSize) {
        const double width = box.Width();
        const double height = box.Height();
        passes = MeetsSize(width, height);
        // Tries the other orientation only after the first has failed. For a required 842 by 595
        // with type 1 and tolerance 5, a box of 595 by 842 fails as measured and passes when
        // swapped.
        if (!passes && mIgnoreOrientation)
            passes = MeetsSize(height, width);
    } else {
        // All four edges must lie within the tolerance, the limit included. With a required 0, 0,
        // 100, 100 and tolerance 5, a top edge of 105 still matches and 106 does not.
        passes = std::fabs(box.mX0 - mRect.mX0) <= mPrecision &&
                 std::fabs(box.mY0 - mRect.mY0) <= mPrecision &&
                 std::fabs(box.mX1 - mRect.mX1) <= mPrecision &&
                 std::fabs(box.mY1 - mRect.mY1) <= mPrecision;
        // In this mode only type 0 has an effect, and only through the width type; every other
        // type means equal. The whole match is negated, so one edge out of tolerance is enough to
        // pass.
        if (mWidthType == 0)
            passes = !passes;
    }
    // Comes after the mode's own result, orientation retry included. In rectangle mode, type 0
    // together with invert cancels out and selects matching boxes again.
    if (mInvert)
        passes = !passes;
    mLastResult = passes;
    return passes;
}

bool GOVSelectByPageBox::SelectObject(GOObject*) {
    // The object itself is not looked at. Before the first SelectPage call a newly constructed
    // visitor returns false.
    return mLastResult;
}

void CreateSelectByPageBox(GOVisitorRegistration&) {
    // The first two zeros are comparison types, so the prototype asks for a width and a height
    // that both differ from 0.
    Register(new GOVSelectByPageBox(0, 0, GOPage::kTrimBox, 0, 0, 5, false, false));
}

/*
 * Checks whether the chosen page box splits into whole columns across and whole rows down, and
 * selects the page when a checked side does not. SelectPage measures the box, runs BreaksSide for
 * each side that is switched on and keeps the answer. SelectObject repeats that answer, so a page
 * has to be visited before its objects. The settings live in members, travel through tagged
 * records, and are mirrored as named settings that PublishValues fills and LoadSettings reads
 * back.
 */
#include "visitors/document/GOVSelectByPageFormat.h"

#include "core/geometry/GRectBase.h"
#include "core/text/GBuffer.h"
#include "core/text/GComparatorBase.h"
#include "model/GOPage.h"
#include "visitors/document/GOVPageBoxSelectValues.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <cmath>

namespace {

const int32_t kGOVSelectByPageFormatVersion = 1;
const uint32_t kGOVSelectByPageFormatFlags = 0xC01FFE0;
const double kGOVSelectByPageFormatTolerance = 0.25;

const GBuffer kGOVSelectByPageFormatColumnWidthKey("ColumnWidth");
const GBuffer kGOVSelectByPageFormatColumnSpacingKey("ColumnSpacing");
const GBuffer kGOVSelectByPageFormatRowHeightKey("RowHeight");
const GBuffer kGOVSelectByPageFormatRowSpacingKey("RowSpacing");
const GBuffer kGOVSelectByPageFormatCheckHeightKey("CheckHeight");
const GBuffer kGOVSelectByPageFormatCheckWidthKey("CheckWidth");
const GBuffer kGOVSelectByPageFormatPageBoxKey("PageBox");

} // namespace

GOVSelectByPageFormat::GOVSelectByPageFormat(double columnWidth, double columnSpacing,
                                             double rowHeight, double rowSpacing, bool checkWidth,
                                             bool checkHeight, int32_t pageBox)
    : mColumnWidth(columnWidth), mColumnSpacing(columnSpacing), mRowHeight(rowHeight),
      mRowSpacing(rowSpacing), mCheckHeight(checkHeight), mCheckWidth(checkWidth),
      mPageBox(pageBox), mLess(GComparatorBase::kLessThan, GOVComparator::kCoordinatesUnit,
                               GOVComparator::kTolerance, kGOVSelectByPageFormatTolerance),
      mGreater(GComparatorBase::kGreaterThan, GOVComparator::kCoordinatesUnit,
               GOVComparator::kTolerance, kGOVSelectByPageFormatTolerance),
      mLastResult(false) {
    SetID(kVisitorID);
    // Comes after the initialiser list because it declares the settings from the members' current
    // values.
    PublishDefaults();
    SetFlags(kGOVSelectByPageFormatFlags);
}

GOVSelectByPageFormat::GOVSelectByPageFormat(const GOVSelectByPageFormat& other) = default;

GOVSelectByPageFormat::~GOVSelectByPageFormat() = default;

GOVisitorBase* GOVSelectByPageFormat::Clone() const {
    return new GOVSelectByPageFormat(*this);
}

int32_t GOVSelectByPageFormat::GetVersion() const {
    return kGOVSelectByPageFormatVersion;
}

void GOVSelectByPageFormat::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteDouble(kColumnWidthTag, mColumnWidth);
    record.WriteDouble(kColumnSpacingTag, mColumnSpacing);
    record.WriteDouble(kRowHeightTag, mRowHeight);
    record.WriteDouble(kRowSpacingTag, mRowSpacing);
    record.WriteBool(kCheckHeightTag, mCheckHeight);
    record.WriteBool(kCheckWidthTag, mCheckWidth);
    record.WriteLong(kPageBoxTag, mPageBox);
}

bool GOVSelectByPageFormat::ReadSettings(const GOTaggedRecord& record) {
    record.ReadDouble(kColumnWidthTag, mColumnWidth);
    record.ReadDouble(kColumnSpacingTag, mColumnSpacing);
    record.ReadDouble(kRowHeightTag, mRowHeight);
    record.ReadDouble(kRowSpacingTag, mRowSpacing);
    record.ReadBool(kCheckHeightTag, mCheckHeight);
    record.ReadBool(kCheckWidthTag, mCheckWidth);
    record.ReadLong(kPageBoxTag, mPageBox);
    // Brings the named settings in line with the members just read; otherwise a later LoadSettings
    // would put the old values back.
    PublishValues();
    return true;
}

void GOVSelectByPageFormat::PublishDefaults() {
    DeclareSetting(kGOVSelectByPageFormatColumnWidthKey, pageboxselect::DoubleValue(mColumnWidth));
    DeclareSetting(kGOVSelectByPageFormatColumnSpacingKey,
                   pageboxselect::DoubleValue(mColumnSpacing));
    DeclareSetting(kGOVSelectByPageFormatRowHeightKey, pageboxselect::DoubleValue(mRowHeight));
    DeclareSetting(kGOVSelectByPageFormatRowSpacingKey, pageboxselect::DoubleValue(mRowSpacing));
    DeclareSetting(kGOVSelectByPageFormatCheckHeightKey, pageboxselect::BoolValue(mCheckHeight));
    DeclareSetting(kGOVSelectByPageFormatCheckWidthKey, pageboxselect::BoolValue(mCheckWidth));
    DeclareSetting(kGOVSelectByPageFormatPageBoxKey, pageboxselect::BoxTypeValue(mPageBox));
}

void GOVSelectByPageFormat::PublishValues() {
    SetSetting(kGOVSelectByPageFormatColumnWidthKey, pageboxselect::DoubleValue(mColumnWidth));
    SetSetting(kGOVSelectByPageFormatColumnSpacingKey, pageboxselect::DoubleValue(mColumnSpacing));
    SetSetting(kGOVSelectByPageFormatRowHeightKey, pageboxselect::DoubleValue(mRowHeight));
    SetSetting(kGOVSelectByPageFormatRowSpacingKey, pageboxselect::DoubleValue(mRowSpacing));
    SetSetting(kGOVSelectByPageFormatCheckHeightKey, pageboxselect::BoolValue(mCheckHeight));
    SetSetting(kGOVSelectByPageFormatCheckWidthKey, pageboxselect::BoolValue(mCheckWidth));
    SetSetting(kGOVSelectByPageFormatPageBoxKey, pageboxselect::BoxTypeValue(mPageBox));
}

void GOVSelectByPageFormat::LoadSettings() {
    pageboxselect::LoadDouble(*this, kGOVSelectByPageFormatColumnWidthKey, mColumnWidth);
    pageboxselect::LoadDouble(*this, kGOVSelectByPageFormatColumnSpacingKey, mColumnSpacing);
    pageboxselect::LoadDouble(*this, kGOVSelectByPageFormatRowHeightKey, mRowHeight);
    pageboxselect::LoadDouble(*this, kGOVSelectByPageFormatRowSpacingKey, mRowSpacing);
    pageboxselect::LoadBool(*this, kGOVSelectByPageFormatCheckHeightKey, mCheckHeight);
    pageboxselect::LoadBool(*this, kGOVSelectByPageFormatCheckWidthKey, mCheckWidth);
    pageboxselect::LoadBoxType(*this, kGOVSelectByPageFormatPageBoxKey, mPageBox);
}

// Takes one unit off the extent and measures the rest in periods of one unit plus one gap, since n
// units have only n - 1 gaps between them. With unit 100 and spacing 10, an extent of 320 leaves
// 220, which is two periods of 110 and fits; 300 leaves 200, a remainder of 90, and breaks the
// rule.
bool GOVSelectByPageFormat::BreaksSide(double extent, double unit, double spacing) const {
    // Written as negated tests so that NaN is turned away too. The accepted ranges keep the period
    // above zero for fmod; sizes outside them select nothing.
    if (!(unit > 0) || !(spacing >= 0))
        return false;
    const double d = extent - unit;
    const double period = unit + spacing;
    if (mLess.Compare(d, 0))
        return true;
    // A single unit within the tolerance fits. Stopping here also keeps a slightly negative
    // difference away from fmod, whose result takes the sign of its first operand.
    if (!mGreater.Compare(d, 0))
        return false;
    // An infinite extent leaves no number here, and both comparisons fail.
    const double r = std::fmod(d, period);
    // Both ends count as a fit, because an extent just short of a whole number of periods leaves a
    // remainder near the period, not near zero: 319.9 in the example above gives 109.9 of 110,
    // which is within 0.25.
    return mGreater.Compare(r, 0) && mLess.Compare(r, period);
}

bool GOVSelectByPageFormat::SelectPage(GOPage* page) {
    // Cleared first so that objects do not get the previous page's answer if measuring the box
    // throws.
    mLastResult = false;
    const GRectBase<double> box = page->GetBox(mPageBox, true, GOPage::kPageMatrixSpace);
    double width = 0;
    double height = 0;
    pageboxselect::BoxExtent(box.mX0, box.mY0, box.mX1, box.mY1, width, height);
    mLastResult = (mCheckWidth && BreaksSide(width, mColumnWidth, mColumnSpacing)) ||
                  (mCheckHeight && BreaksSide(height, mRowHeight, mRowSpacing));
    return mLastResult;
}

bool GOVSelectByPageFormat::SelectObject(GOObject*) {
    return mLastResult;
}

void CreateSelectByPageFormat(GOVisitorRegistration&) {
    Register(new GOVSelectByPageFormat(1, 0, 1, 0, true, true, GOPage::kMediaBox));
}

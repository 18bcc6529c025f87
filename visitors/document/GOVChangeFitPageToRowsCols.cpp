/*
 * Resizes a page so that its chosen box holds a whole number of columns, rows or both, then scales
 * the contents to match. ChangePage measures the box in units scaled by the user unit, and Fit
 * works out the new length for each direction. The difference is applied to the page boxes that
 * are present, and a second visitor then transforms the contents. The order matters: the old media
 * box is read before the boxes change, and the transformation runs after them. The remaining
 * methods move the seven parameters between members, named settings and the tagged record.
 */
#include "visitors/document/GOVChangeFitPageToRowsCols.h"

#include "core/geometry/GRectBase.h"
#include "core/localization/GProgressSection.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/GOPageBoxTypeValue.h"
#include "visitors/document/GOVPageBoxSelectValues.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <cmath>
#include <memory>

namespace changefitpagetorowscols {

const int32_t kName = 405388;
const int32_t kMessage = 4308468;
const int32_t kBoxNameBase = 4308604;
const uint32_t kFlags = 0x4000;
const int32_t kPageKind = 3;
const int32_t kPageContentKind = 6;
const int32_t kSoftMaskContentKind = 10;
// The page-transformation fix that scales the contents into a frame (operation 8).
const int32_t kScaleToFitID = 2017;
const int32_t kCentre = 0;

const GBuffer kFitToColumnsKey("FitToColumns");
const GBuffer kFitToRowsKey("FitToRows");
const GBuffer kColumnWidthKey("ColumnWidth");
const GBuffer kColumnSpacingKey("ColumnSpacing");
const GBuffer kRowHeightKey("RowHeight");
const GBuffer kRowSpacingKey("RowSpacing");
const GBuffer kPageBoxTypeKey("PageBoxType");

// ChangePage walks this list and skips the boxes that the page does not hold itself.
const int32_t kBoxOrder[] = {GOPage::kMediaBox, GOPage::kCropBox, GOPage::kTrimBox, GOPage::kArtBox,
                             GOPage::kBleedBox};

// The stored type follows the static type of the argument, so callers cast where the receiving
// setting needs a particular type.
template <class T>
GSharedObject<GValueImp> Value(T value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<T>(value));
}

} // namespace changefitpagetorowscols

namespace cfprc = changefitpagetorowscols;

// Both comparators share one tolerance, so Fit treats lengths that differ by less than it as
// equal. They have to be set up alike, or a length could count as smaller and greater at once.
GOVChangeFitPageToRowsCols::GOVChangeFitPageToRowsCols(bool fitToColumns, bool fitToRows,
                                                       double columnWidth, double columnSpacing,
                                                       double rowHeight, double rowSpacing,
                                                       int32_t pageBoxType)
    : mFitToColumns(fitToColumns), mFitToRows(fitToRows), mColumnWidth(columnWidth),
      mColumnSpacing(columnSpacing), mRowHeight(rowHeight), mRowSpacing(rowSpacing),
      mPageBoxType(pageBoxType), mLess(GComparatorBase::kLessThan, GOVComparator::kCoordinatesUnit,
                                       GOVComparator::kTolerance, kTolerance),
      mGreater(GComparatorBase::kGreaterThan, GOVComparator::kCoordinatesUnit,
               GOVComparator::kTolerance, kTolerance) {
    mStrategy.RemoveKinds(GOObjectKindSet(cfprc::kPageContentKind) |
                          GOObjectKindSet(cfprc::kSoftMaskContentKind));
    mStrategy.AddKinds(GOObjectKindSet(cfprc::kPageKind));
    SetID(kVisitorID);
    SetFlags(cfprc::kFlags);
    PublishDefaults();
}

GOVChangeFitPageToRowsCols::GOVChangeFitPageToRowsCols(const GOVChangeFitPageToRowsCols& other) =
    default;

GOVChangeFitPageToRowsCols::~GOVChangeFitPageToRowsCols() = default;

GOVisitorBase* GOVChangeFitPageToRowsCols::Clone() const {
    return new GOVChangeFitPageToRowsCols(*this);
}

void GOVChangeFitPageToRowsCols::GetName(GString& out) const {
    LookupLocalizedString(cfprc::kName, out);
}

void GOVChangeFitPageToRowsCols::GetDescription(GString& out) const {
    GetName(out);
}

void GOVChangeFitPageToRowsCols::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteBool(kFitToColumnsTag, mFitToColumns);
    record.WriteBool(kFitToRowsTag, mFitToRows);
    record.WriteDouble(kColumnWidthTag, mColumnWidth);
    record.WriteDouble(kColumnSpacingTag, mColumnSpacing);
    record.WriteDouble(kRowHeightTag, mRowHeight);
    record.WriteDouble(kRowSpacingTag, mRowSpacing);
    // Written for readers that want it; never read back.
    record.WriteDouble(kToleranceTag, kTolerance);
    record.WriteLong(kPageBoxTypeTag, mPageBoxType);
}

// The members are overwritten first and published afterwards, so that a later LoadSettings finds
// the values just read and not the older ones.
bool GOVChangeFitPageToRowsCols::ReadSettings(const GOTaggedRecord& record) {
    record.ReadBool(kFitToColumnsTag, mFitToColumns);
    record.ReadBool(kFitToRowsTag, mFitToRows);
    record.ReadDouble(kColumnWidthTag, mColumnWidth);
    record.ReadDouble(kColumnSpacingTag, mColumnSpacing);
    record.ReadDouble(kRowHeightTag, mRowHeight);
    record.ReadDouble(kRowSpacingTag, mRowSpacing);
    record.ReadLong(kPageBoxTypeTag, mPageBoxType);
    PublishValues();
    return true;
}

void GOVChangeFitPageToRowsCols::PublishDefaults() {
    using pageboxselect::LongValue;
    using pageboxselect::DoubleValue;
    using pageboxselect::BoolValue;
    DeclareSetting(cfprc::kFitToColumnsKey, BoolValue(mFitToColumns));
    DeclareSetting(cfprc::kFitToRowsKey, BoolValue(mFitToRows));
    DeclareSetting(cfprc::kColumnWidthKey, DoubleValue(mColumnWidth));
    DeclareSetting(cfprc::kColumnSpacingKey, DoubleValue(mColumnSpacing));
    DeclareSetting(cfprc::kRowHeightKey, DoubleValue(mRowHeight));
    DeclareSetting(cfprc::kRowSpacingKey, DoubleValue(mRowSpacing));
    DeclareSetting(cfprc::kPageBoxTypeKey, LongValue(mPageBoxType));
}

void GOVChangeFitPageToRowsCols::PublishValues() {
    using pageboxselect::LongValue;
    using pageboxselect::DoubleValue;
    using pageboxselect::BoolValue;
    SetSetting(cfprc::kFitToColumnsKey, BoolValue(mFitToColumns));
    SetSetting(cfprc::kFitToRowsKey, BoolValue(mFitToRows));
    SetSetting(cfprc::kColumnWidthKey, DoubleValue(mColumnWidth));
    SetSetting(cfprc::kColumnSpacingKey, DoubleValue(mColumnSpacing));
    SetSetting(cfprc::kRowHeightKey, DoubleValue(mRowHeight));
    SetSetting(cfprc::kRowSpacingKey, DoubleValue(mRowSpacing));
    SetSetting(cfprc::kPageBoxTypeKey, LongValue(mPageBoxType));
}

void GOVChangeFitPageToRowsCols::LoadSettings() {
    using pageboxselect::LoadDouble;
    using pageboxselect::LoadBool;
    using pageboxselect::LoadLongOrZero;
    LoadBool(*this, cfprc::kFitToColumnsKey, mFitToColumns);
    LoadBool(*this, cfprc::kFitToRowsKey, mFitToRows);
    LoadDouble(*this, cfprc::kColumnWidthKey, mColumnWidth);
    LoadDouble(*this, cfprc::kColumnSpacingKey, mColumnSpacing);
    LoadDouble(*this, cfprc::kRowHeightKey, mRowHeight);
    LoadDouble(*this, cfprc::kRowSpacingKey, mRowSpacing);
    LoadLongOrZero(*this, cfprc::kPageBoxTypeKey, mPageBoxType);
}

void GOVChangeFitPageToRowsCols::ConfigurationCreated() {
    SetMessage(cfprc::kMessage);
    GrRecordConfiguration* own = GetRecordConfiguration();
    LogBool(GName("FitToColumns"), mFitToColumns);
    LogBool(GName("FitToRows"), mFitToRows);
    LogNumberWithUnit(own, GName("ColumnWidth"), mColumnWidth);
    LogNumberWithUnit(own, GName("ColumnSpacing"), mColumnSpacing);
    LogNumberWithUnit(own, GName("RowHeight"), mRowHeight);
    LogNumberWithUnit(own, GName("RowSpacing"), mRowSpacing);
    // Added in 64 bits because the box type comes from settings and a large one would overflow
    // int32_t. The range test then makes the narrowing below exact; box type 0 gives text 4308604.
    const int64_t box = int64_t(cfprc::kBoxNameBase) + mPageBoxType;
    if (box >= 0 && box <= INT32_MAX)
        LogStringIDInRecord(own, GName("PageBoxType"), int32_t(box));
}

// Finds the length for a whole number of cells with gaps between them, and returns false when the
// length already fits. A length below one cell grows to the cell, a longer one shrinks to the last
// full cell. With cell 100 and gap 10, a length of 80 becomes 100. A length of 250 has excess 150,
// period 110 and rest 40, so it becomes 100 + 1 * 110 = 210. The caller must pass a positive cell
// and a gap of at least 0, which keeps the period above zero.
bool GOVChangeFitPageToRowsCols::Fit(double length, double cell, double gap, double& fitted) const {
    const double excess = length - cell;
    if (mLess.Compare(excess, 0)) {
        fitted = cell;
        return true;
    }
    // Neither smaller nor greater within the tolerance means exactly one cell, which needs no
    // change.
    if (!mGreater.Compare(excess, 0))
        return false;
    const double period = cell + gap;
    const double rest = std::fmod(excess, period);
    // The rest can land just above 0 or just below the period through rounding. Both cases count
    // as a whole number of cells; without the second test, a length a hair short of three cells
    // would be cut to two.
    if (!(mGreater.Compare(rest, 0) && mLess.Compare(rest, period)))
        return false;
    fitted = cell + std::floor(excess / period) * period;
    return true;
}

int32_t GOVChangeFitPageToRowsCols::ChangePage(GOPage* page) {
    if (page == nullptr)
        return 0;
    // Taken before the boxes are altered, since the transformation needs the old media box as its
    // reference.
    const GRectBase<double> reference = page->GetBox(GOPage::kMediaBox, true, 0);
    const GRectBase<double> box = page->GetBox(mPageBoxType, true, 0);
    const double unit = page->GetUserUnit();
    // The unit is a divisor further down, so zero, negative, infinite and NaN values end the work
    // here.
    if (!(unit > 0) || !std::isfinite(unit))
        return 0;
    // Rotations of 90 and 270 leave 90 and count as turned, while 0 and 180 leave 0. The absolute
    // value makes -90 behave like 90, and the small margin absorbs rounding.
    const bool turned = std::fmod(std::fabs(double(page->GetRotate())), 180.0) > 0.01;
    // The page-space x extent goes with the columns, unless the page is shown turned.
    const bool fitX = turned ? mFitToRows : mFitToColumns;
    // On a turned page the whole set of values swaps, not just the flags. With column width 200
    // and row height 50, a page rotated by 90 is fitted to 50 along x and 200 along y.
    const bool fitY = turned ? mFitToColumns : mFitToRows;
    const double cellX = turned ? mRowHeight : mColumnWidth;
    const double gapX = turned ? mRowSpacing : mColumnSpacing;
    const double cellY = turned ? mColumnWidth : mRowHeight;
    const double gapY = turned ? mColumnSpacing : mRowSpacing;
    double width = 0, height = 0;
    pageboxselect::BoxExtent(box.mX0, box.mY0, box.mX1, box.mY1, width, height);
    width *= unit;
    height *= unit;
    // Starting from the present size makes the difference 0 in a direction that is switched off or
    // already fits.
    double newWidth = width, newHeight = height;
    // The tests before the call keep Fit's precondition, so a zero or negative cell, or a negative
    // gap, leaves this direction alone.
    const bool changedX = fitX && cellX > 0 && gapX >= 0 && Fit(width, cellX, gapX, newWidth);
    const bool changedY = fitY && cellY > 0 && gapY >= 0 && Fit(height, cellY, gapY, newHeight);
    if (!changedX && !changedY)
        return 0;
    // Back to page coordinates. With a unit of 2 and a box 125 wide, the width is 250; fitted to
    // 210, it gives dx = -20.
    const double dx = (newWidth - width) / unit;
    const double dy = (newHeight - height) / unit;
    for (int32_t type : cfprc::kBoxOrder) {
        if (!page->HasRawBox(type))
            continue;
        GRectBase<double> stored = page->GetRawBox(type);
        // Only the upper edges move, so the lower left corner of the box stays in place. The limit
        // stops a small box from turning inside out: edges 10 and 100 with dx = -95 give 10 and
        // not 5.
        stored.mX1 = std::fmax(stored.mX0, stored.mX1 + dx);
        stored.mY1 = std::fmax(stored.mY0, stored.mY1 + dy);
        page->SetBox(type, stored, false);
    }
    // The contents scaled into the new media box.
    const std::unique_ptr<GOVisitorBase> transform(CreateVisitor(cfprc::kScaleToFitID));
    if (transform) {
        transform->SetSetting(GBuffer("ReferenceRect"), cfprc::Value(reference));
        transform->SetSetting(GBuffer("ReferenceCorner"), cfprc::Value(cfprc::kCentre));
        transform->SetSetting(GBuffer("PageBoxType"),
                              cfprc::Value(GOPage::PageBoxType(GOPage::kMediaBox)));
        transform->SetSetting(GBuffer("UsePageRotation"), cfprc::Value(false));
        // Settings reach the visitor's members only through this call, so it has to come after the
        // last SetSetting and before Process.
        transform->LoadSettings();
        GProgressSection section(0.0);
        page->Process(*transform);
    }
    // Reached once for the page, even when both directions changed.
    AddOwnInstance();
    return 3;
}

void CreateChangeFitPageToRowsCols(GOVisitorRegistration&) {
    // With both directions off, the prototype leaves pages alone until its settings are filled in.
    Register(new GOVChangeFitPageToRowsCols(false, false, 0, 0, 0, 0, GOPage::kMediaBox));
}

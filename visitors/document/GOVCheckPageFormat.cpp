/*
 * Flags pages by way of an attached select. The check holds the sizes of a grid, two direction
 * flags and a page box, builds a GOVSelectByPageFormat from them, and adds one instance for each
 * page it is then handed. The members are the common source for the select, the stored record and
 * the published settings. ReadSettings fills the members first, then rebuilds the select and
 * publishes the values; LoadSettings moves values only from the settings into the members.
 * ConfigurationCreated turns the members into the message and the logged values.
 */
#include "visitors/document/GOVCheckPageFormat.h"

#include "core/localization/GStringTable.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "visitors/document/GOVPageBoxSelectValues.h"
#include "visitors/document/GOVSelectByPageFormat.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace checkpageformat {

const int32_t kPageFormatName = 492220;
const int32_t kPageFormatMessage = 4311001;
const int32_t kPageFormatColumnsOrRowsText = 4309578;
const int32_t kPageFormatColumnsText = 4309579;
const int32_t kPageFormatRowsText = 4309580;
// ConfigurationCreated adds the page box number to this base to get the text ID of the box's name,
// so those texts must stay consecutive and in the order of the box numbers.
const int32_t kPageFormatBoxNameBase = 4308604;
const uint32_t kPageFormatFlags = 0x20;
const int32_t kPageFormatPageKind = 3;
const int32_t kPageFormatPageContentKind = 6;
const int32_t kPageFormatSoftMaskContentKind = 10;

// These keys are shared by PublishDefaults, PublishValues and LoadSettings, which must agree on
// both key and value type for a setting to survive the round trip.
const GBuffer kPageFormatColumnWidthKey("ColumnWidth");
const GBuffer kPageFormatColumnSpacingKey("ColumnSpacing");
const GBuffer kPageFormatRowHeightKey("RowHeight");
const GBuffer kPageFormatRowSpacingKey("RowSpacing");
const GBuffer kPageFormatCheckHeightKey("CheckHeight");
const GBuffer kPageFormatCheckWidthKey("CheckWidth");
const GBuffer kPageFormatPageBoxKey("PageBox");

} // namespace checkpageformat

GOVCheckPageFormat::GOVCheckPageFormat(double columnWidth, double columnSpacing, double rowHeight,
                                       double rowSpacing, bool checkWidth, bool checkHeight,
                                       int32_t pageBox)
    : mColumnWidth(columnWidth), mColumnSpacing(columnSpacing), mRowHeight(rowHeight),
      mRowSpacing(rowSpacing), mCheckWidth(checkWidth), mCheckHeight(checkHeight),
      mPageBox(pageBox) {
    // The check works on whole pages, so the two content kinds leave the strategy and the page
    // kind goes in.
    GetDefaultStrategy().RemoveKinds(
        GOObjectKindSet(checkpageformat::kPageFormatPageContentKind) |
        GOObjectKindSet(checkpageformat::kPageFormatSoftMaskContentKind));
    GetDefaultStrategy().AddKinds(GOObjectKindSet(checkpageformat::kPageFormatPageKind));
    SetID(kVisitorID);
    SetFlags(checkpageformat::kPageFormatFlags);
    AttachSelect();
    // Called from a constructor, this virtual method runs in this class's own version, and the
    // arguments passed in become the declared defaults.
    PublishDefaults();
}

GOVCheckPageFormat::GOVCheckPageFormat(const GOVCheckPageFormat& other) = default;

GOVCheckPageFormat::~GOVCheckPageFormat() = default;

// Builds the select from the members as they stand at the call, so it must run after they are set.
// The width flag goes before the height flag; both are bool, so swapping them would compile and
// exchange the column and row checks.
void GOVCheckPageFormat::AttachSelect() {
    SetSelectVisitor(new GOVSelectByPageFormat(mColumnWidth, mColumnSpacing, mRowHeight,
                                               mRowSpacing, mCheckWidth, mCheckHeight, mPageBox));
}

GOVisitorBase* GOVCheckPageFormat::Clone() const {
    return new GOVCheckPageFormat(*this);
}

void GOVCheckPageFormat::GetName(GString& out) const {
    LookupLocalizedString(checkpageformat::kPageFormatName, out);
}

void GOVCheckPageFormat::GetDescription(GString& out) const {
    GetName(out);
}

// The height flag is written before the width flag, the reverse of the constructor's order.
// ReadSettings pairs values by tag, so a tag must keep its meaning and type there and here.
void GOVCheckPageFormat::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteDouble(kColumnWidthTag, mColumnWidth);
    record.WriteDouble(kColumnSpacingTag, mColumnSpacing);
    record.WriteDouble(kRowHeightTag, mRowHeight);
    record.WriteDouble(kRowSpacingTag, mRowSpacing);
    record.WriteBool(kCheckHeightTag, mCheckHeight);
    record.WriteBool(kCheckWidthTag, mCheckWidth);
    record.WriteLong(kPageBoxTag, mPageBox);
}

bool GOVCheckPageFormat::ReadSettings(const GOTaggedRecord& record) {
    record.ReadDouble(kColumnWidthTag, mColumnWidth);
    record.ReadDouble(kColumnSpacingTag, mColumnSpacing);
    record.ReadDouble(kRowHeightTag, mRowHeight);
    record.ReadDouble(kRowSpacingTag, mRowSpacing);
    record.ReadBool(kCheckHeightTag, mCheckHeight);
    record.ReadBool(kCheckWidthTag, mCheckWidth);
    record.ReadLong(kPageBoxTag, mPageBox);
    // Must follow the reads above: built earlier, the select would still hold the previous grid.
    AttachSelect();
    // Brings the settings level with the record, so that a later LoadSettings does not put older
    // values back into the members.
    PublishValues();
    return true;
}

void GOVCheckPageFormat::PublishDefaults() {
    using pageboxselect::BoolValue;
    using pageboxselect::BoxTypeValue;
    using pageboxselect::DoubleValue;
    DeclareSetting(checkpageformat::kPageFormatColumnWidthKey, DoubleValue(mColumnWidth));
    DeclareSetting(checkpageformat::kPageFormatColumnSpacingKey, DoubleValue(mColumnSpacing));
    DeclareSetting(checkpageformat::kPageFormatRowHeightKey, DoubleValue(mRowHeight));
    DeclareSetting(checkpageformat::kPageFormatRowSpacingKey, DoubleValue(mRowSpacing));
    DeclareSetting(checkpageformat::kPageFormatCheckHeightKey, BoolValue(mCheckHeight));
    DeclareSetting(checkpageformat::kPageFormatCheckWidthKey, BoolValue(mCheckWidth));
    DeclareSetting(checkpageformat::kPageFormatPageBoxKey, BoxTypeValue(mPageBox));
}

void GOVCheckPageFormat::PublishValues() {
    using pageboxselect::BoolValue;
    using pageboxselect::BoxTypeValue;
    using pageboxselect::DoubleValue;
    // Uses the keys and conversions of PublishDefaults but sets the values instead of declaring
    // them; the constructor has already made the declarations.
    SetSetting(checkpageformat::kPageFormatColumnWidthKey, DoubleValue(mColumnWidth));
    SetSetting(checkpageformat::kPageFormatColumnSpacingKey, DoubleValue(mColumnSpacing));
    SetSetting(checkpageformat::kPageFormatRowHeightKey, DoubleValue(mRowHeight));
    SetSetting(checkpageformat::kPageFormatRowSpacingKey, DoubleValue(mRowSpacing));
    SetSetting(checkpageformat::kPageFormatCheckHeightKey, BoolValue(mCheckHeight));
    SetSetting(checkpageformat::kPageFormatCheckWidthKey, BoolValue(mCheckWidth));
    SetSetting(checkpageformat::kPageFormatPageBoxKey, BoxTypeValue(mPageBox));
}

void GOVCheckPageFormat::LoadSettings() {
    pageboxselect::LoadDouble(*this, checkpageformat::kPageFormatColumnWidthKey, mColumnWidth);
    pageboxselect::LoadDouble(*this, checkpageformat::kPageFormatColumnSpacingKey, mColumnSpacing);
    pageboxselect::LoadDouble(*this, checkpageformat::kPageFormatRowHeightKey, mRowHeight);
    pageboxselect::LoadDouble(*this, checkpageformat::kPageFormatRowSpacingKey, mRowSpacing);
    pageboxselect::LoadBool(*this, checkpageformat::kPageFormatCheckHeightKey, mCheckHeight);
    pageboxselect::LoadBool(*this, checkpageformat::kPageFormatCheckWidthKey, mCheckWidth);
    pageboxselect::LoadBoxType(*this, checkpageformat::kPageFormatPageBoxKey, mPageBox);
}

void GOVCheckPageFormat::ConfigurationCreated() {
    SetMessage(checkpageformat::kPageFormatMessage);
    GrRecordConfiguration* own = GetRecordConfiguration();
    LogNumberWithUnit(own, GName("ColumnWidth"), mColumnWidth);
    LogNumberWithUnit(own, GName("ColumnSpacing"), mColumnSpacing);
    LogNumberWithUnit(own, GName("RowHeight"), mRowHeight);
    LogNumberWithUnit(own, GName("RowSpacing"), mRowSpacing);
    // Added in 64 bits because the box number may come from a record and is not range-checked
    // here. Box number 2 gives 4308606; INT32_MAX would give 2151792251, which does not fit an
    // int32_t, so the test below leaves the box name out.
    const int64_t box = int64_t(checkpageformat::kPageFormatBoxNameBase) + mPageBox;
    if (box >= 0 && box <= INT32_MAX)
        LogStringIDInRecord(own, GName("TypeOfBox"), int32_t(box));
    // One direction is named only when exactly one flag is set. Width alone gives 4309579 and
    // height alone 4309580; both flags, or neither, give the joint text 4309578.
    const int32_t text = mCheckWidth && !mCheckHeight ? checkpageformat::kPageFormatColumnsText
                         : mCheckHeight && !mCheckWidth
                             ? checkpageformat::kPageFormatRowsText
                             : checkpageformat::kPageFormatColumnsOrRowsText;
    LogOwnStringIDNoInstance(GName("ColumnsOrRows"), text);
}

// Measures nothing itself: the select has made the choice, so a page that arrives here is a
// finding.
void GOVCheckPageFormat::CheckPage(GOPage* page) {
    if (page != nullptr)
        AddOwnInstance();
}

void CreateCheckPageFormat(GOVisitorRegistration&) {
    Register(new GOVCheckPageFormat(1, 0, 1, 0, true, true, GOPage::kMediaBox));
}

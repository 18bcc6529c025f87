/*
 * Implements three profile items that check page dimensions: one compares a page box with a fixed
 * width and height, the other two test whether its height or width fits a grid of cells and
 * spacings. Values live in keyed settings, and the setting tables near the top drive the defaults
 * and the reading and writing of records. CreateCheckVisitors and CreateFixVisitors read those
 * settings and append visitors to the caller's list. The items interact in one place: a grid item
 * adds no fix when the profile's first page-size item has its own fix on. ImportLegacy fills an
 * item from the old numbered settings.
 */
#include "profiles/items/GpetPageSizeItems.h"

#include "core/geometry/GRectBase.h"
#include "core/text/GString.h"

#include "profiles/GmProfile.h"
#include "profiles/items/GOVisitorList.h"
#include "profiles/items/GpetItemMessages.h"
#include "profiles/items/GpetItemSummary.h"
#include "profiles/items/GpetItemVisitors.h"
#include "profiles/items/GpetProfileItemManager.h"
#include "profiles/items/GpetSettingTable.h"
#include "profiles/items/GpetSettingValues.h"
#include "profiles/items/GpetValueMessages.h"
#include "visitors/document/GOVChangeFitPageToRowsCols.h"
#include "visitors/document/GOVChangePageBox.h"
#include "visitors/document/GOVCheckPageBox.h"
#include "visitors/document/GOVCheckPageFormat.h"
#include "visitors/document/GOVSelectByPageBox.h"
#include "visitors/framework/GOTaggedRecord.h"
#include <algorithm>
#include <cmath>

namespace {

enum : int32_t {
    kTextPageSize = 200611,
    kGpetPageSizeItemsTextBy = 200633,
    kTextPrecision = 200742,
    kTextPoints = 200744,
    kTextSetPageSize = 200669,
    kTextMoveContent = 200660,
    kGpetPageSizeItemsTextAnchorPoint = 200733,
    kTextShrinkToFit = 200734,
};

// The category PageSizeFixes searches for page-size items.
constexpr int32_t kGpetPageSizeItemsPageCategory = 102;
// The precision the records of version 1 imply.
constexpr double kDefaultPrecision = 5.0;
// The fix never sizes pages coarser than this.
constexpr double kGpetPageSizeItemsFixPrecision = 0.25;

using Size = GpetPageSize;

// In the order of the records, which keep the precision and the orientation last.
const GpetSettingSpec kGpetPageSizeItemsSizeSettings[] = {
    {Size::kWidthKey, GpetSettingSpec::kDouble, 0}, {Size::kHeightKey, GpetSettingSpec::kDouble, 0},
    {Size::kFixKey, GpetSettingSpec::kBool, 0},     {Size::kAnchorKey, GpetSettingSpec::kLong, 0},
    {Size::kContentKey, GpetSettingSpec::kLong, 1},
};

// The same five settings as the table above, with the fix switch first. The tables must list the
// same keys: a setting added only to the other one would be written to records but not read back.
const GpetSettingSpec kSizeReadOrder[] = {
    {Size::kFixKey, GpetSettingSpec::kBool, 0},      {Size::kWidthKey, GpetSettingSpec::kDouble, 0},
    {Size::kHeightKey, GpetSettingSpec::kDouble, 0}, {Size::kAnchorKey, GpetSettingSpec::kLong, 0},
    {Size::kContentKey, GpetSettingSpec::kLong, 1},
};

// Kept apart from the size table because only records of version 2 and up carry it. The default
// equals the value version 1 implies, so an untouched item can use the oldest form.
const GpetSettingSpec kPrecisionSetting[] = {
    {Size::kPrecisionKey, GpetSettingSpec::kDouble, kDefaultPrecision},
};
// Written only to version 3 records. The default 1 means ignored, which is also what versions 1
// and 2 imply.
const GpetSettingSpec kOrientationSetting[] = {
    {Size::kIgnoreOrientationKey, GpetSettingSpec::kBool, 1},
};

using Rows = GpetPageSizeFitToRows;
using Columns = GpetPageSizeFitToColumns;

// The grid base class keeps a reference to its key table, not a copy, so these tables need static
// storage. The last three numbers are the message IDs for the heading, the cell text and the fix
// text, in the member order of Keys.
const GpetPageSizeFitToGrid::Keys kRowKeys = {
    Rows::kHeightKey, Rows::kSpacingKey, Rows::kExpandedKey, Rows::kFixKey, 200739, 200740, 200741};
const GpetPageSizeFitToGrid::Keys kColumnKeys = {Columns::kWidthKey,
                                                 Columns::kSpacingKey,
                                                 Columns::kExpandedKey,
                                                 Columns::kFixKey,
                                                 200735,
                                                 200736,
                                                 200738};

// The settings of a grid item in the order of its records.
struct GridSettings {
    // Sized for exactly the four entries SettingsOf fills in; a further grid setting needs a
    // larger array here.
    GpetSettingSpec mSpecs[4];
};

// Builds the table on demand because rows and columns use different keys for the same four
// settings. Defaults, writing and reading all go through it, which keeps them in step. The
// expanded flag takes part only in those three; the check, the fix and the summary do not read it.
GridSettings SettingsOf(const GpetPageSizeFitToGrid::Keys& keys) {
    return {{{keys.mCellKey, GpetSettingSpec::kDouble, 0},
             {keys.mSpacingKey, GpetSettingSpec::kDouble, 0},
             {keys.mExpandedKey, GpetSettingSpec::kBool, 1},
             {keys.mFixKey, GpetSettingSpec::kBool, 0}}};
}

// Whether the first page-size item of the profile has its fix on: that fix then sizes the page.
bool PageSizeFixes(const GmProfile& profile) {
    // Only the front item counts: if the first page-size item has its fix off and a second has it
    // on, the result is false and the grid fixes go ahead. The empty test must come before
    // front().
    GpetItemList items;
    ReadItemsOfType(items, kGpetPageSizeItemsPageCategory, GpetPageSize::kTypeID, profile);
    return !items.empty() && ReadBoolSetting(*items.front(), GpetPageSize::kFixKey);
}

} // namespace

// Page size.

GpetPageSize::GpetPageSize() : GpetProfileItem(kTypeID, 204637, 203702, true, true) {}

// Orientation is tested first because version 3 is the only one that can say it matters, whatever
// the precision. With orientation ignored, precision 5.0 gives 1 and precision 0.5 gives 2; with
// orientation respected, even precision 5.0 gives 3. The comparison is exact, so 5.0001 needs
// version 2.
int32_t GpetPageSize::GetStoredVersion() const {
    if (!ReadBoolSetting(*this, kIgnoreOrientationKey))
        return 3;
    return ReadDoubleSetting(*this, kPrecisionKey) == kDefaultPrecision ? 1 : 2;
}

// The size of the box the general item names, within the precision.
void GpetPageSize::CreateCheckVisitors(const GmProfile& profile, GOVisitorList& out) const {
    // The rectangle starts at the origin and only carries the width and height.
    const GRectBase<double> size(0, 0, ReadDoubleSetting(*this, kWidthKey),
                                 ReadDoubleSetting(*this, kHeightKey));
    // The check uses the precision as set, while the fix narrows it to at most 0.25, so the two
    // can judge the same page differently.
    AddCheckVisitor(new GOVCheckPageBox(GeneralItemPageBox(profile), size, true,
                                            ReadDoubleSetting(*this, kPrecisionKey),
                                            ReadBoolSetting(*this, kIgnoreOrientationKey)),
                        out);
}

// The pages whose box is not of the size, in either orientation when that is ignored, get a
// box of the size.
void GpetPageSize::CreateFixVisitors(const GmProfile& profile, bool report,
                                     GOVisitorList& out) const {
    // Without the fix switch nothing is added, not even the selection.
    if (!ReadBoolSetting(*this, kFixKey))
        return;
    const int32_t box = GeneralItemPageBox(profile);
    const double width = ReadDoubleSetting(*this, kWidthKey);
    const double height = ReadDoubleSetting(*this, kHeightKey);
    const bool ignoreOrientation = ReadBoolSetting(*this, kIgnoreOrientationKey);
    double precision = ReadDoubleSetting(*this, kPrecisionKey);
    // A looser setting is tightened and a finer one is kept: 5.0 becomes 0.25, while 0.1 stays
    // 0.1. With 5.0, a page 2 units too wide is within the check's tolerance but outside the
    // fix's. A NaN precision is passed on unchanged.
    if (!std::isnan(precision))
        precision = std::min(precision, kGpetPageSizeItemsFixPrecision);
    // The selection and the change below get the same box, size, narrowed precision and
    // orientation flag. Change them together, or the pages picked will no longer be the pages the
    // change is meant for.
    auto* select =
        new GOVSelectByPageBox(0, 0, box, width, height, precision, false, ignoreOrientation);
    select->SetCombineWithOr(true);
    // The selection has to enter the list before the change visitor that relies on it.
    out.Add(select);
    // The content choice and the anchor are folded into one transform code here; the change
    // visitor does not see the two settings themselves.
    const int32_t transform = PageSizeFixTransform(ReadLongSetting(*this, kContentKey),
                                                   ReadLongSetting(*this, kAnchorKey));
    AddFixVisitor(new GOVChangePageBox(box, GRectBase<double>(0, 0, width, height), transform,
                                       false, precision, false, false, false, ignoreOrientation),
                  report, out);
}

// The three tables together cover all seven settings. The result has a size of 0 by 0, the fix
// off, anchor 0, content 1, precision 5.0 and orientation ignored, which GetStoredVersion rates as
// version 1.
void GpetPageSize::SetDefaults() {
    SetDefaultSettings(*this, kGpetPageSizeItemsSizeSettings);
    SetDefaultSettings(*this, kPrecisionSetting);
    SetDefaultSettings(*this, kOrientationSetting);
}

// Compares only what the check depends on. Two items that differ just in the fix switch, anchor or
// content choice count as equivalent. The other item is read with this class's keys, so the answer
// is meaningful only for another page-size item.
bool GpetPageSize::IsEquivalentTo(const GpetProfileItem& other, const GmProfile&,
                                  const GmProfile&) const {
    for (int32_t key : {kWidthKey, kHeightKey, kPrecisionKey}) {
        // Exact comparison, with no tolerance. Written as a negated equality, so a NaN on either
        // side makes the items different.
        if (!(ReadDoubleSetting(*this, key) == ReadDoubleSetting(other, key)))
            return false;
    }
    return ReadBoolSetting(*this, kIgnoreOrientationKey) ==
           ReadBoolSetting(other, kIgnoreOrientationKey);
}

void GpetPageSize::WriteSettings(const GOTaggedRecord& record) const {
    // Worked out from the current values, not taken from GetVersion, which is 3 throughout. An
    // item that needs nothing newer therefore still produces a version 1 record.
    const int32_t version = GetStoredVersion();
    WriteTableSettings(*this, record, kGpetPageSizeItemsSizeSettings);
    record.WriteLong(GOTaggedRecord::kTagVersions, version);
    // Each version adds to the one before: 2 appends the precision, 3 appends the precision and
    // the orientation. ReadSettings relies on the same thresholds.
    if (version >= 2)
        WriteTableSettings(*this, record, kPrecisionSetting);
    if (version >= 3)
        WriteTableSettings(*this, record, kOrientationSetting);
}

// The reverse of WriteSettings. Values an older record leaves out are set explicitly, so the item
// does not keep whatever it held before the read. A version 1 record ends as precision 5.0 with
// orientation ignored, and writing it again gives version 1.
void GpetPageSize::ReadSettings(const GOTaggedRecord& record) {
    ReadTableSettings(*this, record, kSizeReadOrder);
    const int32_t version = ReadVersion(record);
    // A version 3 record holds both extra values, so it must return before the implied ones below
    // overwrite them.
    if (version >= 3) {
        ReadTableSettings(*this, record, kOrientationSetting);
        ReadTableSettings(*this, record, kPrecisionSetting);
        return;
    }
    SetSetting(kIgnoreOrientationKey, MakeSettingValue<bool>(true));
    if (version >= 2)
        ReadTableSettings(*this, record, kPrecisionSetting);
    else
        SetSetting(kPrecisionKey, MakeSettingValue<double>(kDefaultPrecision));
}

// Builds the summary from localized pieces, whose order in the lists is the order of the phrase:
// the check part always, the fix part only when the fix is on.
void GpetPageSize::AppendSummary(GpetItemSummary& summary) const {
    GpetMessageList& check = summary.mCheckPieces;
    const double width = ReadDoubleSetting(*this, kWidthKey);
    const double height = ReadDoubleSetting(*this, kHeightKey);
    check.Add(GLocalizedMessage(kTextPageSize));
    check.Add(NumberMessage(width));
    check.Add(GLocalizedMessage(kGpetPageSizeItemsTextBy));
    check.Add(NumberMessage(height));
    check.Add(GLocalizedMessage(kTextPrecision));
    check.Add(NumberMessage(ReadDoubleSetting(*this, kPrecisionKey)));
    check.Add(GLocalizedMessage(kTextPoints));
    if (ReadBoolSetting(*this, kIgnoreOrientationKey))
        check.Add(GLocalizedMessage(kTextPoints));
    if (!ReadBoolSetting(*this, kFixKey))
        return;
    GpetMessageList& fix = summary.mFixPieces;
    // Width and height are positional arguments of the message, so width has to be added first.
    GLocalizedMessage size(kTextSetPageSize);
    size.AddNumberArgument(width);
    size.AddNumberArgument(height);
    size.AddArgument(GString());
    fix.Add(size);
    fix.Add(GLocalizedMessage(kTextMoveContent));
    // Content 0 makes the anchor irrelevant, so the summary ends without the anchor pieces.
    if (ReadLongSetting(*this, kContentKey) == 0) {
        fix.Add(GLocalizedMessage(kTextShrinkToFit));
        return;
    }
    fix.Add(GLocalizedMessage(kGpetPageSizeItemsTextAnchorPoint));
    fix.Add(PageSizeFixMethodMessage(ReadLongSetting(*this, kAnchorKey)));
}

// Grid items.

GpetPageSizeFitToGrid::GpetPageSizeFitToGrid(int32_t typeID, int32_t nameID, int32_t descriptionID,
                                             const Keys& keys)
    : GpetProfileItem(typeID, nameID, descriptionID, true, true), mKeys(keys) {}

// The rows item measures the height, the columns item the width, of the general item's box.
void GpetPageSizeFitToGrid::CreateCheckVisitors(const GmProfile& profile,
                                                GOVisitorList& out) const {
    // One class serves both directions, and the item's type ID tells them apart.
    const bool rows = GetID() == GpetPageSizeFitToRows::kTypeID;
    const double cell = ReadDoubleSetting(*this, mKeys.mCellKey);
    const double spacing = ReadDoubleSetting(*this, mKeys.mSpacingKey);
    const int32_t box = GeneralItemPageBox(profile);
    // The first pair of numbers is for columns, the second for rows. The unused pair is 0 and its
    // flag false: a rows item with cell 12 and spacing 2 passes 0, 0, 12, 2 with flags false,
    // true.
    AddCheckVisitor(rows ? new GOVCheckPageFormat(0, 0, cell, spacing, false, true, box)
                         : new GOVCheckPageFormat(cell, spacing, 0, 0, true, false, box),
                    out);
}

// The page-size fix, where the profile's first page-size item has it on, sizes the pages.
void GpetPageSizeFitToGrid::CreateFixVisitors(const GmProfile& profile, bool report,
                                              GOVisitorList& out) const {
    // The page-size item wins so that two fixes do not set the size of the same pages.
    if (PageSizeFixes(profile) || !ReadBoolSetting(*this, mKeys.mFixKey))
        return;
    const bool rows = GetID() == GpetPageSizeFitToRows::kTypeID;
    const double cell = ReadDoubleSetting(*this, mKeys.mCellKey);
    const double spacing = ReadDoubleSetting(*this, mKeys.mSpacingKey);
    const int32_t box = GeneralItemPageBox(profile);
    // This visitor takes the two direction flags before the numbers, whereas the check visitor
    // takes them after. The column pair still precedes the row pair.
    AddFixVisitor(rows ? new GOVChangeFitPageToRowsCols(false, true, 0, 0, cell, spacing, box)
                       : new GOVChangeFitPageToRowsCols(true, false, cell, spacing, 0, 0, box),
                  report, out);
}

void GpetPageSizeFitToGrid::SetDefaults() {
    const GridSettings settings = SettingsOf(mKeys);
    SetDefaultSettings(*this, settings.mSpecs);
}

// Only cell size and spacing decide, compared exactly; the expanded flag and the fix switch may
// differ. The other item is read with this direction's keys, so it should be of the same type.
bool GpetPageSizeFitToGrid::IsEquivalentTo(const GpetProfileItem& other, const GmProfile&,
                                           const GmProfile&) const {
    return ReadDoubleSetting(*this, mKeys.mCellKey) == ReadDoubleSetting(other, mKeys.mCellKey) &&
           ReadDoubleSetting(*this, mKeys.mSpacingKey) ==
               ReadDoubleSetting(other, mKeys.mSpacingKey);
}

void GpetPageSizeFitToGrid::WriteSettings(const GOTaggedRecord& record) const {
    const GridSettings settings = SettingsOf(mKeys);
    WriteTableSettings(*this, record, settings.mSpecs);
}

void GpetPageSizeFitToGrid::ReadSettings(const GOTaggedRecord& record) {
    const GridSettings settings = SettingsOf(mKeys);
    ReadTableSettings(*this, record, settings.mSpecs);
}

// The heading, cell text and fix text come from the key table, while message 200737 introduces the
// spacing in both directions. The fix piece appears when this item's switch is on, even if a
// page-size item's fix would take its place in CreateFixVisitors.
void GpetPageSizeFitToGrid::AppendSummary(GpetItemSummary& summary) const {
    GpetMessageList& check = summary.mCheckPieces;
    check.Add(GLocalizedMessage(mKeys.mHeadingID));
    check.Add(GLocalizedMessage(mKeys.mCellTextID));
    check.Add(NumberMessage(ReadDoubleSetting(*this, mKeys.mCellKey)));
    check.Add(GLocalizedMessage(200737));
    check.Add(NumberMessage(ReadDoubleSetting(*this, mKeys.mSpacingKey)));
    if (ReadBoolSetting(*this, mKeys.mFixKey))
        summary.mFixPieces.Add(GLocalizedMessage(mKeys.mFixTextID));
}

GpetPageSizeFitToRows::GpetPageSizeFitToRows()
    : GpetPageSizeFitToGrid(kTypeID, 204645, 203704, kRowKeys) {}

GpetPageSizeFitToColumns::GpetPageSizeFitToColumns()
    : GpetPageSizeFitToGrid(kTypeID, 204646, 203703, kColumnKeys) {}

// Returns 1 when the legacy profile holds the check and 0 otherwise. In the second case the item's
// settings are left untouched.
int32_t GpetPageSize::ImportLegacy(GmProfile& legacy) {
    // The precision and orientation switches have no legacy form and keep their values.
    static const GpetLegacySetting sizes[] = {
        {kWidthKey, GpetSettingSpec::kDouble, 7004},
        {kHeightKey, GpetSettingSpec::kDouble, 7005},
    };
    static const GpetLegacySetting fix[] = {{kFixKey, GpetSettingSpec::kBool, 7309}};
    const bool present = IsLegacyCheckPresent(legacy, 1004, 7003);
    if (present) {
        SetSetting(kSeverityKey,
                   MakeSettingValue<int32_t>(ImportLegacySeverity(legacy, 7003, true)));
        ImportLegacySettings(*this, legacy, sizes, 2);
        // Anchor and content get their defaults first because the placement below changes at most
        // one of them.
        SetSetting(kAnchorKey, MakeSettingValue<int32_t>(0));
        SetSetting(kContentKey, MakeSettingValue<int32_t>(1));
        // The legacy placement: an anchor 0 to 4, or 5 for leaving the content where it is.
        GString text;
        const int32_t placement = legacy.GetSettingString(text, 7310).ToInt();
        // Placement 3 gives anchor 3 with content 1, and 5 gives anchor 0 with content 0. A number
        // outside 0 to 5, such as 9, leaves anchor 0 and content 1.
        if (placement >= 0 && placement <= 4)
            SetSetting(kAnchorKey, MakeSettingValue<int32_t>(placement));
        else if (placement == 5)
            SetSetting(kContentKey, MakeSettingValue<int32_t>(0));
        ImportLegacySettings(*this, legacy, fix, 1);
    }
    // Runs even when the check is absent, so stray values go too. The list names every legacy
    // setting this method reads, and must come after the import has read them.
    for (const int32_t key : {7003, 7004, 7005, 7309, 7310})
        legacy.RemoveSetting(key);
    return present ? 1 : 0;
}

// The legacy numbers pair up with the settings in the table. The expanded flag has no entry, so no
// legacy value is named for it.
int32_t GpetPageSizeFitToRows::ImportLegacy(GmProfile& legacy) {
    static const GpetLegacySetting settings[] = {
        {kHeightKey, GpetSettingSpec::kDouble, 7010},
        {kSpacingKey, GpetSettingSpec::kDouble, 7011},
        {kFixKey, GpetSettingSpec::kBool, 7312},
    };
    static const int32_t removed[] = {7009};
    return ImportTableLegacy(*this, legacy, 1004, 7009, settings, removed);
}

// Same scheme as the rows import, with the column keys and their own legacy numbers.
int32_t GpetPageSizeFitToColumns::ImportLegacy(GmProfile& legacy) {
    static const GpetLegacySetting settings[] = {
        {kWidthKey, GpetSettingSpec::kDouble, 7007},
        {kSpacingKey, GpetSettingSpec::kDouble, 7008},
        {kFixKey, GpetSettingSpec::kBool, 7311},
    };
    static const int32_t removed[] = {7006};
    return ImportTableLegacy(*this, legacy, 1004, 7006, settings, removed);
}

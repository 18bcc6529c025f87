/*
 * Builds the profile editor's line-art items for flatness, invisible line art and node count, and
 * turns their settings into visitors. An item's settings go through a table that supplies
 * defaults, writing and reading alike, or through the single-fix base class. When a profile is
 * run, the create methods append selects first and then the check or change that works on them, so
 * the order of the list matters. Covers and IsEquivalentTo compare two items of the same kind, and
 * ImportLegacy moves the old profile keys into an item.
 */
#include "profiles/items/GpetLineArtItems.h"

#include "model/GOObjectKindSet.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOSubPath.h"
#include "profiles/GmProfile.h"
#include "profiles/items/GOVisitorList.h"
#include "profiles/items/GpetItemSummary.h"
#include "profiles/items/GpetItemVisitors.h"
#include "profiles/items/GpetSettingTable.h"
#include "profiles/items/GpetSettingValues.h"
#include "profiles/items/GpetValueMessages.h"
#include "visitors/library/GOVSelectType.h"
#include "visitors/output/GOVChangeFlatness.h"
#include "visitors/output/GOVCheckFlatness.h"
#include "visitors/output/GOVCheckInvisible.h"
#include "visitors/output/GOVCheckPathLength.h"
#include "visitors/output/GOVRemoveInvisible.h"
#include "visitors/output/GOVSelectFlatness.h"

namespace {

enum : int32_t {
    kTextFlatness = 202570,
    kTextGreaterThan = 202571,
    kTextLessThan = 202572,
    kTextSetFlatness = 202558,
    kGpetLineArtItemsTextInvisible = 202527,
    kGpetLineArtItemsTextRemoveInvisible = 202562,
    kTextNodes = 202520,
    kTextNodesUnit = 202522,
};

// SetDefaults, WriteSettings and ReadSettings all walk this table, so a new row takes part in all
// three at once. The last column is the default: a fresh item has direction 0, value 0 and its fix
// off.
const GpetSettingSpec kFlatnessSettings[] = {
    {GpetLineArtFlatness::kDirectionKey, GpetSettingSpec::kLong, 0},
    {GpetLineArtFlatness::kValueKey, GpetSettingSpec::kDouble, 0},
    {GpetLineArtFlatness::kFixKey, GpetSettingSpec::kBool, 0},
};

// The comparison of the flatness visitors: below the value for a direction other than 0, else
// above it.
int32_t GpetLineArtItemsFlatnessOperator(const GpetProfileItem& item) {
    return ReadLongSetting(item, GpetLineArtFlatness::kDirectionKey) != 0
               ? GOVSelectFlatness::kLess
               : GOVSelectFlatness::kMore;
}

// Paths and their subpaths.
GOVSelectType* GpetLineArtItemsSelectPaths() {
    // Makes a new visitor at each call, because the check list and the fix list need one of their
    // own. The caller has to put it into a list.
    return new GOVSelectType(GOObjectKindSet(GOPath::kKind) | GOObjectKindSet(GOSubPath::kKind));
}

// A fresh item starts at 1000 nodes.
const GpetSettingSpec kNodesSettings[] = {
    {GpetLineArtNodes::kCountKey, GpetSettingSpec::kLong, 1000},
};

} // namespace

// Flatness.

GpetLineArtFlatness::GpetLineArtFlatness()
    : GpetProfileItem(kTypeID, 204741, 203683, true, false) {}

// The select and the check get the same value and operator, so they agree on which paths are out
// of range. With direction 0 and value 2.0 both work with kMore and 2.0; with direction 1 both
// work with kLess.
void GpetLineArtFlatness::CreateCheckVisitors(const GmProfile&, GOVisitorList& out) const {
    const double value = ReadDoubleSetting(*this, kValueKey);
    const int32_t op = GpetLineArtItemsFlatnessOperator(*this);
    out.Add(new GOVSelectFlatness(value, op));
    AddCheckVisitor(new GOVCheckFlatness(value, op), out);
}

// With the fix off nothing is appended, not even the select. Otherwise the value serves twice, as
// the limit that finds the paths and as the flatness they receive: with direction 0 and value 2.0,
// a path at 5.0 is selected and set to 2.0.
void GpetLineArtFlatness::CreateFixVisitors(const GmProfile&, bool report,
                                            GOVisitorList& out) const {
    if (!ReadBoolSetting(*this, kFixKey))
        return;
    const double value = ReadDoubleSetting(*this, kValueKey);
    out.Add(new GOVSelectFlatness(value, GpetLineArtItemsFlatnessOperator(*this)));
    GpetProfileItem::AddFixVisitor(new GOVChangeFlatness(value), report, out);
}

void GpetLineArtFlatness::SetDefaults() {
    SetDefaultSettings(*this, kFlatnessSettings);
}

// An item covers another when it reports all that the other does and more. Above 10 covers above
// 20, and below 20 covers below 10. Items of opposite directions never cover each other, and equal
// values give false both ways, since that case belongs to IsEquivalentTo.
bool GpetLineArtFlatness::Covers(const GpetProfileItem& other, const GmProfile&,
                                 const GmProfile&) const {
    const int32_t direction = ReadLongSetting(*this, kDirectionKey);
    if (direction != ReadLongSetting(other, kDirectionKey))
        return false;
    const double own = ReadDoubleSetting(*this, kValueKey);
    const double theirs = ReadDoubleSetting(other, kValueKey);
    return direction == 0 ? own < theirs : own > theirs;
}

// The fix switch is left out, so an item that only checks equals one that also fixes. The values
// are compared exactly, without a tolerance.
bool GpetLineArtFlatness::IsEquivalentTo(const GpetProfileItem& other, const GmProfile&,
                                         const GmProfile&) const {
    return ReadLongSetting(*this, kDirectionKey) == ReadLongSetting(other, kDirectionKey) &&
           ReadDoubleSetting(*this, kValueKey) == ReadDoubleSetting(other, kValueKey);
}

void GpetLineArtFlatness::WriteSettings(const GOTaggedRecord& record) const {
    WriteTableSettings(*this, record, kFlatnessSettings);
}

void GpetLineArtFlatness::ReadSettings(const GOTaggedRecord& record) {
    ReadTableSettings(*this, record, kFlatnessSettings);
}

// The pieces are added in reading order: the property, the comparison, the value. The same value
// message becomes the argument of the fix text, which appears only while the fix is on.
void GpetLineArtFlatness::AppendSummary(GpetItemSummary& summary) const {
    const GLocalizedMessage value = FixedPointMessage(ReadDoubleSetting(*this, kValueKey));
    summary.mCheckPieces.Add(GLocalizedMessage(kTextFlatness));
    summary.mCheckPieces.Add(GLocalizedMessage(
        ReadLongSetting(*this, kDirectionKey) != 0 ? kTextLessThan : kTextGreaterThan));
    summary.mCheckPieces.Add(value);
    if (ReadBoolSetting(*this, kFixKey)) {
        GLocalizedMessage fix(kTextSetFlatness);
        fix.AddMessageArgument(value);
        summary.mFixPieces.Add(fix);
    }
}

// Invisible line art.

GpetLineArtInvisible::GpetLineArtInvisible()
    : GpetSingleFixItem(kTypeID, 204707, 203685, kFixKey, kGpetLineArtItemsTextInvisible,
                        kGpetLineArtItemsTextRemoveInvisible) {}

void GpetLineArtInvisible::CreateCheckVisitors(const GmProfile&, GOVisitorList& out) const {
    out.Add(GpetLineArtItemsSelectPaths());
    AddCheckVisitor(new GOVCheckInvisible, out);
}

// Uses the same path and subpath selection as the check, so the removal is aimed at the kinds of
// object that the check looks at.
void GpetLineArtInvisible::CreateFixVisitors(const GmProfile&, bool report,
                                             GOVisitorList& out) const {
    if (!ReadBoolSetting(*this, kFixKey))
        return;
    out.Add(GpetLineArtItemsSelectPaths());
    GpetProfileItem::AddFixVisitor(new GOVRemoveInvisible, report, out);
}

// Nodes.

GpetLineArtNodes::GpetLineArtNodes() : GpetProfileItem(kTypeID, 204708, 203682, false, true) {}

// Unlike the other two items, this one puts no select before its check. It has no fix visitors of
// its own either.
void GpetLineArtNodes::CreateCheckVisitors(const GmProfile&, GOVisitorList& out) const {
    AddCheckVisitor(new GOVCheckPathLength(ReadLongSetting(*this, kCountKey)), out);
}

void GpetLineArtNodes::SetDefaults() {
    SetDefaultSettings(*this, kNodesSettings);
}

// The lower count is the stricter one: a limit of 500 reports the paths that a limit of 1000
// reports and more. Equal counts do not cover each other.
bool GpetLineArtNodes::Covers(const GpetProfileItem& other, const GmProfile&,
                              const GmProfile&) const {
    return ReadLongSetting(*this, kCountKey) < ReadLongSetting(other, kCountKey);
}

bool GpetLineArtNodes::IsEquivalentTo(const GpetProfileItem& other, const GmProfile&,
                                      const GmProfile&) const {
    return ReadLongSetting(*this, kCountKey) == ReadLongSetting(other, kCountKey);
}

void GpetLineArtNodes::WriteSettings(const GOTaggedRecord& record) const {
    WriteTableSettings(*this, record, kNodesSettings);
}

void GpetLineArtNodes::ReadSettings(const GOTaggedRecord& record) {
    ReadTableSettings(*this, record, kNodesSettings);
}

void GpetLineArtNodes::AppendSummary(GpetItemSummary& summary) const {
    summary.mCheckPieces.Add(GLocalizedMessage(kTextNodes));
    summary.mCheckPieces.Add(LongTextMessage(ReadLongSetting(*this, kCountKey)));
    summary.mCheckPieces.Add(GLocalizedMessage(kTextNodesUnit));
}

// Takes one old check per call and returns 2 for it, or 0 when neither is left to import. The
// legacy numbers are keys of the old profile and separate from the item's own: 23007 is the first
// old check there, but kFixKey here.
int32_t GpetLineArtFlatness::ImportLegacy(GmProfile& legacy) {
    static const GpetLegacySetting tooHigh[] = {
        {kValueKey, GpetSettingSpec::kDouble, 23008},
        {kFixKey, GpetSettingSpec::kBool, 23202},
    };
    static const GpetLegacySetting tooLow[] = {
        {kValueKey, GpetSettingSpec::kDouble, 23010},
        {kFixKey, GpetSettingSpec::kBool, 23203},
    };
    // The order of the rows is part of the logic, because the index of the imported row becomes
    // the direction. The last number of a row has to match the length of its settings table.
    static const GpetLegacyInstance instances[] = {{23007, tooHigh, 2}, {23009, tooLow, 2}};
    const int32_t imported = ImportFirstLegacyInstance(*this, legacy, 1020, instances, 2);
    if (imported >= 0) {
        // Index 0, the too-high check, gives direction 0 and so reports above the value; index 1,
        // the too-low check, gives direction 1 and reports below it.
        SetSetting(kDirectionKey, MakeSettingValue<int32_t>(imported));
        return 2;
    }
    // Nothing was imported, so the old keys of both checks are taken out of the legacy profile
    // together.
    for (const int32_t key : {23007, 23008, 23202, 23009, 23010, 23203})
        legacy.RemoveSetting(key);
    return 0;
}

// There is a single old check here, so the table helper does the whole import. The removed list
// names the fix key as well as the key of the check itself.
int32_t GpetLineArtInvisible::ImportLegacy(GmProfile& legacy) {
    static const GpetLegacySetting settings[] = {{kFixKey, GpetSettingSpec::kBool, 23204}};
    static const int32_t removed[] = {23011, 23204};
    return ImportTableLegacy(*this, legacy, 1020, 23011, settings, removed);
}

// The old count sits under 23006 and is stored as kCountKey; 23005 is the key of the old check.
int32_t GpetLineArtNodes::ImportLegacy(GmProfile& legacy) {
    static const GpetLegacySetting settings[] = {{kCountKey, GpetSettingSpec::kLong, 23006}};
    static const int32_t removed[] = {23005, 23006};
    return ImportTableLegacy(*this, legacy, 1020, 23005, settings, removed);
}

/*
 * Turns the stored settings of two spot-colour items into visitor lists. A selection goes in first
 * and the check or fix that works on it follows, so the order of the Add calls matters. Checks,
 * fixes and summaries read the same keys through the typed readers, while one table per item
 * drives defaults, reading and writing, so a row added there takes part in all three. Comparisons
 * between items look at what is checked and leave the fix switch out.
 */
#include "profiles/items/GpetSpotColorItems.h"

#include "core/text/GString.h"
#include "profiles/GmProfile.h"
#include "profiles/items/GOVisitorList.h"
#include "profiles/items/GpetColorItemVisitors.h"
#include "profiles/items/GpetItemMessages.h"
#include "profiles/items/GpetItemSummary.h"
#include "profiles/items/GpetProfileCompatibility.h"
#include "profiles/items/GpetSettingTable.h"
#include "profiles/items/GpetSettingValues.h"
#include "visitors/colour/GOColorRemapRule.h"
#include "visitors/colour/GOVChangeRemapSpot.h"
#include "visitors/colour/GOVCheckColorType.h"
#include "visitors/colour/GOVCheckSpotByName.h"
#include "visitors/document/GOVSelectInRegion.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/library/GOCustomiseRDBMessagesTool.h"

namespace {

enum : int32_t {
    kTextSpotUsed = 201510,
    kGpetSpotColorItemsTextRestrict = 201511,
    kGpetSpotColorItemsTextConvertToCMYK = 201570,
    kTextAllUsed = 201520,
    kTextConvertToGray = 201571,
};

// Each row gives key, type and default. A fresh item has its option group expanded and the
// restriction and fix off; box choice 2, trim, has no effect on the selection until the
// restriction is switched on.
const GpetSettingSpec kSpotSettings[] = {
    {GpetColorSpotColor::kExpandedKey, GpetSettingSpec::kBool, 1},
    {GpetColorSpotColor::kRestrictKey, GpetSettingSpec::kBool, 0},
    {GpetColorSpotColor::kBoxKey, GpetSettingSpec::kLong, 2},
    {GpetColorSpotColor::kFixKey, GpetSettingSpec::kBool, 0},
};

// There is no restrict switch in this table: the box always applies, so the default choice 2,
// trim, is in force from the start.
const GpetSettingSpec kAllSettings[] = {
    {GpetColorSpotColorAll::kBoxKey, GpetSettingSpec::kLong, 2},
    {GpetColorSpotColorAll::kFixKey, GpetSettingSpec::kBool, 0},
};

// Objects painted with a spot colour; process colorants of DeviceN spaces do not count.
constexpr int32_t kSpotElements = 2;
constexpr int32_t kSpotColorType = 12;
// "Spot color %[]SpotColorName% is used for an element within the media box", then the crop,
// trim, bleed and art boxes, by page-box choice.
constexpr int32_t kAllWithinMediaBox = 4309740;
// The spot colour "All" becomes gray: K 1 %.
constexpr double kAllGrayBlack = 1;

// The code starts at 1, so a defined value reaches the message even if the conversion writes
// nothing for a choice.
GLocalizedMessage GpetSpotColorItemsBoxMessage(int32_t choice) {
    int32_t code = 1;
    ItemComparatorToCode(choice, code);
    return PageBoxTypeMessage(code);
}

// The objects inside the box of the choice or overlapping it; annotations and clipping paths
// do not take part.
GOVisitorBase* MakeBoxRegionSelect(int32_t choice) {
    // The same conversion as for the box message, so the region tested and the box named in the
    // summary come from one mapping.
    int32_t code = 1;
    ItemComparatorToCode(choice, code);
    return new GOVSelectInRegion(code, true, true, false, false);
}

// The five texts have consecutive ids in the order of the choices: trim, 2, gives 4309740 + 2 =
// 4309742. A choice outside 0 to 4, such as 7, takes the media box text, so the sum cannot run
// past the block.
int32_t AllWithinBoxMessage(int32_t choice) {
    return choice >= 0 && choice <= 4 ? kAllWithinMediaBox + choice : kAllWithinMediaBox;
}

// Built on the first call and shared by the check and the fix; the reference stays valid because
// the static lives until the program ends.
const GString& AllColorantName() {
    static const GString name("All");
    return name;
}

} // namespace

// Spot color.

GpetColorSpotColor::GpetColorSpotColor() : GpetProfileItem(kTypeID, 204657, 203760, true, true) {}

// Adds exactly one selection whichever branch runs, so the check and the fix can append their own
// visitor without asking whether the item is restricted.
void GpetColorSpotColor::AddSelection(GOVisitorList& out) const {
    if (ReadBoolSetting(*this, kRestrictKey))
        out.Add(MakeBoxRegionSelect(ReadLongSetting(*this, kBoxKey)));
    else
        out.Add(new GOVSelectOperator(GOVSelectOperator::kSelectAll));
}

void GpetColorSpotColor::CreateCheckVisitors(const GmProfile&, GOVisitorList& out) const {
    AddSelection(out);
    AddCheckVisitor(new GOVCheckColorType(kSpotElements, kSpotColorType, true, true), out);
}

// Spot colours to CMYK; the colorants "None" and "All" and the process names stay as they are.
void GpetColorSpotColor::CreateFixVisitors(const GmProfile&, bool report,
                                           GOVisitorList& out) const {
    // Tested before the selection is added, so a switched-off fix leaves no selection behind in
    // the list.
    if (!ReadBoolSetting(*this, kFixKey))
        return;
    AddSelection(out);
    GpetColorRemapRules rules;
    GOColorRemapRule& rule = AppendColorSpaceRule(
        rules, kGpetRemapSpot, GOColorRemapRule::kTargetConvert, kGpetRemapDeviceCMYK);
    // The exclusions are set through the reference to the appended rule, before the visitor is
    // built from the rules.
    rule.SetIncludeSeparationNone(false);
    rule.SetIncludeSeparationAll(false);
    rule.SetIncludeProcessSeparations(false);
    AddDirectColorRemapVisitor(rules, out, report);
}

void GpetColorSpotColor::SetDefaults() {
    SetDefaultSettings(*this, kSpotSettings);
}

// True in one direction only: an unrestricted item covers a restricted one, whatever its box. Two
// restricted items do not cover each other, even with media against trim, because the boxes are
// not compared here.
bool GpetColorSpotColor::Covers(const GpetProfileItem& other, const GmProfile&,
                                const GmProfile&) const {
    return ReadBoolSetting(other, kRestrictKey) && !ReadBoolSetting(*this, kRestrictKey);
}

bool GpetColorSpotColor::IsEquivalentTo(const GpetProfileItem& other, const GmProfile&,
                                        const GmProfile&) const {
    return ReadBoolSetting(*this, kRestrictKey) == ReadBoolSetting(other, kRestrictKey) &&
           ReadLongSetting(*this, kBoxKey) == ReadLongSetting(other, kBoxKey);
}

void GpetColorSpotColor::WriteSettings(const GOTaggedRecord& record) const {
    WriteTableSettings(*this, record, kSpotSettings);
}

void GpetColorSpotColor::ReadSettings(const GOTaggedRecord& record) {
    ReadTableSettings(*this, record, kSpotSettings);
}

void GpetColorSpotColor::AppendSummary(GpetItemSummary& summary) const {
    summary.mCheckPieces.Add(GLocalizedMessage(kTextSpotUsed));
    // The box is named only while it limits the check.
    if (ReadBoolSetting(*this, kRestrictKey)) {
        summary.mCheckPieces.Add(GLocalizedMessage(kGpetSpotColorItemsTextRestrict));
        summary.mCheckPieces.Add(GpetSpotColorItemsBoxMessage(ReadLongSetting(*this, kBoxKey)));
    }
    if (ReadBoolSetting(*this, kFixKey))
        summary.mFixPieces.Add(GLocalizedMessage(kGpetSpotColorItemsTextConvertToCMYK));
}

// Spot color "All".

GpetColorSpotColorAll::GpetColorSpotColorAll()
    : GpetProfileItem(kTypeID, 204658, 203761, true, true) {}

// Always within the box: the findings name it.
void GpetColorSpotColorAll::CreateCheckVisitors(const GmProfile&, GOVisitorList& out) const {
    // Read once, so the region selected and the text that names the box cannot disagree.
    const int32_t choice = ReadLongSetting(*this, kBoxKey);
    out.Add(MakeBoxRegionSelect(choice));
    auto* check = new GOVCheckSpotByName(AllColorantName(), 1, false);
    // This check enters the list by a plain Add, so the item's severity and sign-off permission
    // are fetched and set on it here.
    int32_t level = 0;
    bool signOff = false;
    GetLogSeverity(level, signOff);
    check->SetSeverity(level);
    check->SetAllowSignOff(signOff);
    {
        // The block ends the tool's life before the check is handed to the list, and Apply comes
        // after the texts are chosen.
        GOCustomiseRDBMessagesTool messages(*check);
        messages.SetAllTexts(AllWithinBoxMessage(choice));
        messages.Apply();
    }
    out.Add(check);
}

void GpetColorSpotColorAll::CreateFixVisitors(const GmProfile&, bool report,
                                              GOVisitorList& out) const {
    if (!ReadBoolSetting(*this, kFixKey))
        return;
    // The same box as in the check, so both start from the same region.
    out.Add(MakeBoxRegionSelect(ReadLongSetting(*this, kBoxKey)));
    AddFixVisitor(new GOVChangeRemapSpot(AllColorantName(), GOVChangeRemapSpot::kToGray, 0, 0, 0,
                                         kAllGrayBlack, GString(), false),
                  report, out);
}

void GpetColorSpotColorAll::SetDefaults() {
    SetDefaultSettings(*this, kAllSettings);
}

// The box is the one setting that changes what is checked, so it alone decides; two items that
// differ only in the fix switch are equivalent.
bool GpetColorSpotColorAll::IsEquivalentTo(const GpetProfileItem& other, const GmProfile&,
                                           const GmProfile&) const {
    return ReadLongSetting(*this, kBoxKey) == ReadLongSetting(other, kBoxKey);
}

void GpetColorSpotColorAll::WriteSettings(const GOTaggedRecord& record) const {
    WriteTableSettings(*this, record, kAllSettings);
}

void GpetColorSpotColorAll::ReadSettings(const GOTaggedRecord& record) {
    ReadTableSettings(*this, record, kAllSettings);
}

void GpetColorSpotColorAll::AppendSummary(GpetItemSummary& summary) const {
    summary.mCheckPieces.Add(GLocalizedMessage(kTextAllUsed));
    summary.mCheckPieces.Add(GpetSpotColorItemsBoxMessage(ReadLongSetting(*this, kBoxKey)));
    if (ReadBoolSetting(*this, kFixKey))
        summary.mFixPieces.Add(GLocalizedMessage(kTextConvertToGray));
}

int32_t GpetColorSpotColor::ImportLegacy(GmProfile& legacy) {
    // Pairs current keys with legacy ones, so the box choice comes from 12002, for example. The
    // expanded switch has no row.
    static const GpetLegacySetting settings[] = {
        {kRestrictKey, GpetSettingSpec::kBool, 12001},
        {kBoxKey, GpetSettingSpec::kLong, 12002},
        {kFixKey, GpetSettingSpec::kBool, 12200},
    };
    static const int32_t removed[] = {12000, 12001, 12002, 12200};
    return ImportTableLegacy(*this, legacy, 1009, 12000, settings, removed);
}

int32_t GpetColorSpotColorAll::ImportLegacy(GmProfile& legacy) {
    // Only the box and the fix have rows, as this item has no restriction to import.
    static const GpetLegacySetting settings[] = {
        {kBoxKey, GpetSettingSpec::kLong, 12004},
        {kFixKey, GpetSettingSpec::kBool, 12201},
    };
    static const int32_t removed[] = {12003, 12004, 12201};
    return ImportTableLegacy(*this, legacy, 1009, 12003, settings, removed);
}

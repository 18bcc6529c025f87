/*
 * Turns the settings of the trapping items into checks for trapnet annotations, the document's
 * trapped flag and pre-separated pages, and into a change that writes the trapped flag. Checks get
 * their severity and sign-off from the item through one helper, while the change takes the report
 * argument instead. The trapped-flag item is driven by small parallel arrays: one index picks the
 * switch, the flag value and the summary text, so their orders must agree. Legacy import reads the
 * old settings first and removes them afterwards.
 */
#include "profiles/items/GpetTrappingItems.h"

#include "profiles/GmProfile.h"
#include "profiles/items/GOVisitorList.h"
#include "profiles/items/GpetItemSummary.h"
#include "profiles/items/GpetOutputIntent.h"
#include "profiles/items/GpetPDFVersionItems.h"
#include "profiles/items/GpetSettingTable.h"
#include "profiles/items/GpetSettingValues.h"
#include "visitors/conformance/GOVCheckSeparatedPage.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/output/GOVChangeTrappedFlag.h"
#include "visitors/output/GOVCheckPDFXTrapnet.h"
#include "visitors/output/GOVCheckTrappedFlag.h"
#include "visitors/output/GOVSelectByTrappedFlag.h"

#include <iterator>

namespace {

const GpetSettingSpec kTrapnetSettings[] = {
    {GpetPDFTrapnetAnnotation::kVersionKey, GpetSettingSpec::kLong, 0},
};

// Holds the same keys and values as kTrappedRecord with the last two entries swapped, so a new
// setting has to go into both. By default nothing is reported and the fix is off, with its value
// at 1, which stands for False.
const GpetSettingSpec kTrappedDefaults[] = {
    {GpetTrapnetAnnotation::kReportUnknownKey, GpetSettingSpec::kBool, 0},
    {GpetTrapnetAnnotation::kReportFalseKey, GpetSettingSpec::kBool, 0},
    {GpetTrapnetAnnotation::kReportTrueKey, GpetSettingSpec::kBool, 0},
    {GpetTrapnetAnnotation::kFixValueKey, GpetSettingSpec::kLong, 1},
    {GpetTrapnetAnnotation::kFixKey, GpetSettingSpec::kBool, 0},
};

// Used for both writing and reading, which keeps the two in the same order.
const GpetSettingSpec kTrappedRecord[] = {
    {GpetTrapnetAnnotation::kReportUnknownKey, GpetSettingSpec::kBool, 0},
    {GpetTrapnetAnnotation::kReportFalseKey, GpetSettingSpec::kBool, 0},
    {GpetTrapnetAnnotation::kReportTrueKey, GpetSettingSpec::kBool, 0},
    {GpetTrapnetAnnotation::kFixKey, GpetSettingSpec::kBool, 0},
    {GpetTrapnetAnnotation::kFixValueKey, GpetSettingSpec::kLong, 1},
};

// Index i here belongs to index i of kTrappingItemsReportedFlags and of reportTexts in
// AppendSummary. Reordering one alone would report a different flag than the switch names.
const int32_t kReportKeys[] = {GpetTrapnetAnnotation::kReportUnknownKey,
                               GpetTrapnetAnnotation::kReportFalseKey,
                               GpetTrapnetAnnotation::kReportTrueKey};

// The trapped-flag values of the visitors: 1 Unknown, 2 True, 3 False. The first three are those
// the report switches name, in their order; the fix values 0, 1 and 2 write Unknown, False, True.
const int32_t kTrappingItemsReportedFlags[] = {1, 3, 2};
// Indexed by the value of kFixValueKey, not by a report switch, even though the numbers match the
// array above. Fix value 1 gives 3, False.
const int32_t kTrappingItemsWrittenFlags[] = {1, 3, 2};
// The visitors read the trapped flag from the document as a whole.
constexpr int32_t kTrappingItemsReadFrom = 0;

enum : int32_t {
    kTextTrapnet = 202819,
    kTextTrapnetRules = 202820,
    kTextTrapped = 200256,
    kTextReportUnknown = 200257,
    kTextReportFalse = 200258,
    kTextReportTrue = 200259,
    kTextSetTrapped = 200286,
    kTextToUnknown = 200287,
    kTextToFalse = 200288,
    kTextToTrue = 200289,
    kTextPreSeparated = 202821,
};

// Appends the check with the item's log severity and sign-off.
void TrappingItemsAddCheck(const GpetProfileItem& item, GOVisitorBase* check, GOVisitorList& out) {
    // Starting values that hold if GetLogSeverity leaves them alone: logging off and no sign-off.
    int32_t level = GpetProfileItem::kLogOff;
    bool signOff = false;
    item.GetLogSeverity(level, signOff);
    check->SetSeverity(level);
    check->SetAllowSignOff(signOff);
    out.Add(check);
}

} // namespace

// Trapnet annotations against a PDF/X version.

GpetPDFTrapnetAnnotation::GpetPDFTrapnetAnnotation()
    : GpetProfileItem(kTypeID, 204617, 203884, false, true) {}

// The setting holds an index into the list of versions, not a version, so it is converted before
// the check gets it.
void GpetPDFTrapnetAnnotation::CreateCheckVisitors(const GmProfile&, GOVisitorList& out) const {
    TrappingItemsAddCheck(*this,
                          new GOVCheckPDFXTrapnet(GpetPDFVersionKey::PDFXVersionFromIndex(
                              ReadLongSetting(*this, kVersionKey))),
                          out);
}

void GpetPDFTrapnetAnnotation::SetDefaults() {
    SetDefaultSettings(*this, kTrapnetSettings);
}

// Compares the version index alone; a difference in severity doesn't make two items unequal.
bool GpetPDFTrapnetAnnotation::IsEquivalentTo(const GpetProfileItem& other, const GmProfile&,
                                              const GmProfile&) const {
    return ReadLongSetting(*this, kVersionKey) == ReadLongSetting(other, kVersionKey);
}

void GpetPDFTrapnetAnnotation::WriteSettings(const GOTaggedRecord& record) const {
    WriteTableSettings(*this, record, kTrapnetSettings);
    const int32_t choice = ReadLongSetting(*this, kVersionKey);
    // A value derived from the choice and written in addition to the table: 6 and 7 give 2, any
    // other choice, such as 5, gives 1. ReadSettings takes only the table, so the choice itself is
    // what gets restored. If the version list is renumbered, this test has to follow.
    record.WriteLong(GOTaggedRecord::kTagVersions, choice == 6 || choice == 7 ? 2 : 1);
}

void GpetPDFTrapnetAnnotation::ReadSettings(const GOTaggedRecord& record) {
    ReadTableSettings(*this, record, kTrapnetSettings);
}

// The version name stands between the two fixed texts, so the order of the pieces matters for the
// sentence they form.
void GpetPDFTrapnetAnnotation::AppendSummary(GpetItemSummary& summary) const {
    summary.mCheckPieces.Add(GLocalizedMessage(kTextTrapnet));
    summary.mCheckPieces.Add(
        GLocalizedMessage(GpetOutputIntent::VersionTextID(ReadLongSetting(*this, kVersionKey))));
    summary.mCheckPieces.Add(GLocalizedMessage(kTextTrapnetRules));
}

// Trapped flag.

GpetTrapnetAnnotation::GpetTrapnetAnnotation()
    : GpetProfileItem(kTypeID, 204600, 203418, true, true) {}

// Each report switch that is on adds a check of its own, so one item can yield up to three. They
// are collected in a scratch list and the output receives clones; with all switches off it stays
// untouched.
void GpetTrapnetAnnotation::CreateCheckVisitors(const GmProfile&, GOVisitorList& out) const {
    GOVisitorList scratch(true);
    for (int32_t i = 0; i < 3; ++i) {
        if (ReadBoolSetting(*this, kReportKeys[i]))
            TrappingItemsAddCheck(
                *this,
                new GOVCheckTrappedFlag(kTrappingItemsReportedFlags[i], kTrappingItemsReadFrom),
                scratch);
    }
    if (scratch.GetCount() > 0)
        out.AddClones(scratch);
}

// Selects the documents whose flag is one of those reported, then writes the new value. With
// Unknown and True reported and fix value 1, the list is: select 1, select 2, or, change to 3.
void GpetTrapnetAnnotation::CreateFixVisitors(const GmProfile&, bool report,
                                              GOVisitorList& out) const {
    if (!ReadBoolSetting(*this, kFixKey))
        return;
    // An unknown fix value writes nothing, and then nothing is selected either.
    const int32_t value = ReadLongSetting(*this, kFixValueKey);
    // Also protects the index into kTrappingItemsWrittenFlags below.
    if (value < 0 || value > 2)
        return;
    GOVisitorList fix(true);
    for (int32_t i = 0; i < 3; ++i) {
        if (!ReadBoolSetting(*this, kReportKeys[i]))
            continue;
        // Must be read before the select is added. The first select has nothing to merge with, and
        // each later one needs its own kOr: three switches give select, select, or, select, or.
        const bool follows = fix.GetCount() > 0;
        fix.Add(new GOVSelectByTrappedFlag(kTrappingItemsReportedFlags[i], kTrappingItemsReadFrom));
        if (follows)
            fix.Add(new GOVSelectOperator(GOVSelectOperator::kOr));
    }
    // Without a report switch the change writes on the selection that comes before it.
    auto* change = new GOVChangeTrappedFlag(false, kTrappingItemsWrittenFlags[value]);
    change->SetSeverityFlags(report);
    // Goes in last, because it acts on the selection that the selects before it have built.
    fix.Add(change);
    out.AddClones(fix);
}

void GpetTrapnetAnnotation::SetDefaults() {
    SetDefaultSettings(*this, kTrappedDefaults);
}

// True when each flag the other item reports is reported here too. An item for Unknown and False
// covers one for False alone, but not the reverse; an item without report switches is covered by
// any other. The fix settings play no part.
bool GpetTrapnetAnnotation::Covers(const GpetProfileItem& other, const GmProfile&,
                                   const GmProfile&) const {
    for (int32_t key : kReportKeys) {
        if (ReadBoolSetting(other, key) && !ReadBoolSetting(*this, key))
            return false;
    }
    return true;
}

// Same as covering in both directions. Two items that report the same flags count as equivalent
// even if their fixes write different values.
bool GpetTrapnetAnnotation::IsEquivalentTo(const GpetProfileItem& other, const GmProfile&,
                                           const GmProfile&) const {
    for (int32_t key : kReportKeys) {
        if (ReadBoolSetting(other, key) != ReadBoolSetting(*this, key))
            return false;
    }
    return true;
}

void GpetTrapnetAnnotation::WriteSettings(const GOTaggedRecord& record) const {
    WriteTableSettings(*this, record, kTrappedRecord);
}

void GpetTrapnetAnnotation::ReadSettings(const GOTaggedRecord& record) {
    ReadTableSettings(*this, record, kTrappedRecord);
}

void GpetTrapnetAnnotation::AppendSummary(GpetItemSummary& summary) const {
    summary.mCheckPieces.Add(GLocalizedMessage(kTextTrapped));
    const int32_t reportTexts[] = {kTextReportUnknown, kTextReportFalse, kTextReportTrue};
    for (int32_t i = 0; i < 3; ++i) {
        if (ReadBoolSetting(*this, kReportKeys[i]))
            summary.mCheckPieces.Add(GLocalizedMessage(reportTexts[i]));
    }
    if (!ReadBoolSetting(*this, kFixKey))
        return;
    summary.mFixPieces.Add(GLocalizedMessage(kTextSetTrapped));
    const int32_t value = ReadLongSetting(*this, kFixValueKey);
    // Follows the order of kTrappingItemsWrittenFlags, so the summary names the value that the fix
    // writes. For a value outside 0 to 2, the range test below leaves the name out, just as
    // CreateFixVisitors then adds no change.
    const int32_t valueTexts[] = {kTextToUnknown, kTextToFalse, kTextToTrue};
    if (value >= 0 && value <= 2)
        summary.mFixPieces.Add(GLocalizedMessage(valueTexts[value]));
}

// Pre-separated pages.

GpetPDFPreSeperatedPages::GpetPDFPreSeperatedPages()
    : GpetSeverityOnlyItem(kTypeID, 204622, 203886, kTextPreSeparated) {}

void GpetPDFPreSeperatedPages::CreateCheckVisitors(const GmProfile&, GOVisitorList& out) const {
    TrappingItemsAddCheck(*this, new GOVCheckSeparatedPage(), out);
}

// Legacy 39001 supplies the version index, and 31002 is the check itself, which is also the one
// listed for removal.
int32_t GpetPDFTrapnetAnnotation::ImportLegacy(GmProfile& legacy) {
    static const GpetLegacySetting settings[] = {{kVersionKey, GpetSettingSpec::kLong, 39001}};
    static const int32_t removed[] = {31002};
    return ImportTableLegacy(*this, legacy, 1028, 31002, settings, removed);
}

// Done by hand instead of through ImportTableLegacy, as one of the legacy settings read here has
// to remain in the profile.
int32_t GpetTrapnetAnnotation::ImportLegacy(GmProfile& legacy) {
    static const GpetLegacySetting settings[] = {
        {kReportUnknownKey, GpetSettingSpec::kBool, 3015},
        {kReportFalseKey, GpetSettingSpec::kBool, 3016},
        {kReportTrueKey, GpetSettingSpec::kBool, 3017},
        {kFixKey, GpetSettingSpec::kBool, 3203},
        {kFixValueKey, GpetSettingSpec::kLong, 3204},
    };
    // Has to be determined before the loop at the end, which removes 3014 and with it the check
    // asked about here.
    const bool present = IsLegacyCheckPresent(legacy, 1000, 3014);
    if (present) {
        // Severity and settings are taken over only when the legacy check is present; otherwise
        // the item keeps what it has. Both steps must come before the removal, since they read the
        // settings that it deletes.
        SetSetting(kSeverityKey,
                   MakeSettingValue<int32_t>(ImportLegacySeverity(legacy, 3014, true)));
        ImportLegacySettings(*this, legacy, settings, std::size(settings));
    }
    // Legacy 3016 is read but stays, as the family switch does.
    for (const int32_t key : {3014, 3015, 3017, 3203, 3204})
        legacy.RemoveSetting(key);
    // Counts the item as imported only if the check was there. The removal above runs in either
    // case, so leftover settings of an absent check go too, without changing the result.
    return present ? 1 : 0;
}

// Both tables are empty, because this item has no settings of its own to carry over and names no
// legacy settings for removal.
int32_t GpetPDFPreSeperatedPages::ImportLegacy(GmProfile& legacy) {
    return ImportTableLegacy(*this, legacy, {1028, 31013, nullptr, 0, nullptr, 0});
}

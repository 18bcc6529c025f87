/*
 * Builds the visitors of three items about spot colour names and alternate spaces. The suffix item
 * keeps the pane's choice in its settings, comparison, summary and record, and translates it to
 * the visitors' code only when a visitor is made, so the two numberings must not be mixed. The
 * other two items leave storage and summary to their base classes and add visitors and the legacy
 * import.
 */
#include "profiles/items/GpetSpotColorNameItems.h"

#include "profiles/items/GOVisitorList.h"
#include "profiles/items/GpetItemMessages.h"
#include "profiles/items/GpetItemSummary.h"
#include "profiles/items/GpetSettingTable.h"
#include "profiles/items/GpetSettingValues.h"
#include "visitors/colour/GOVChangeConvertAltToCMYK.h"
#include "visitors/colour/GOVChangeSpotSuffix.h"
#include "visitors/colour/GOVCheckSpotSuffix.h"
#include "visitors/conformance/GOVCheckSpotAmbiguity.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/output/GOVCheckSpotAltSpace.h"

namespace {

enum : int32_t {
    kTextSuffix = 201591,
    kTextDoesNotEndOn = 201592,
    kTextReplaceSuffix = 201575,
    kTextAnySuffix = 201585,
};

using Suffix = GpetSpotColorBadSuffix;

// A fresh item requires suffix choice 0, with the fix off and the section expanded.
const GpetSettingSpec kSuffixSettings[] = {
    {Suffix::kExpandedKey, GpetSettingSpec::kBool, 1},
    {Suffix::kSuffixKey, GpetSettingSpec::kLong, 0},
    {Suffix::kFixKey, GpetSettingSpec::kBool, 0},
};

// The suffixes the first record version did not know.
bool IsLaterSuffix(int32_t choice) {
    // Tests the pane's choice, not the visitors' code: choice 9 counts as later although its code
    // is 8.
    return choice >= 9 && choice <= 13;
}

// The suffix visitors' code for any suffix of their table.
constexpr int32_t kAnySuffixCode = 13;

} // namespace

// The choices list the suffixes as the pane offers them, "any" among them; the visitors' table
// has "any" last.
int32_t GpetSpotColorBadSuffix::SuffixCode(int32_t choice, bool fix) {
    // Both ends are caught before the shift below, so a stored 20 gives 0 for the check and 13 for
    // the fix, not 19.
    if (choice < 0 || choice > 13)
        return fix ? kAnySuffixCode : 0;
    if (choice == kAnySuffix)
        return kAnySuffixCode;
    // Taking "any" out of the middle closes the gap it leaves: 7 stays 7, 9 becomes 8 and 13
    // becomes 12, which keeps code 13 free for "any".
    return choice > kAnySuffix ? choice - 1 : choice;
}

GpetSpotColorBadSuffix::GpetSpotColorBadSuffix()
    : GpetProfileItem(kTypeID, 204659, 203762, true, true) {}

void GpetSpotColorBadSuffix::CreateCheckVisitors(const GmProfile&, GOVisitorList& out) const {
    AddCheckVisitor(new GOVCheckSpotSuffix(SuffixCode(ReadLongSetting(*this, kSuffixKey), false)),
                    out);
}

void GpetSpotColorBadSuffix::CreateFixVisitors(const GmProfile&, bool report,
                                               GOVisitorList& out) const {
    // For choices 0 to 13 the fix gets the same code as the check; the flag matters only outside
    // that range.
    if (ReadBoolSetting(*this, kFixKey))
        AddFixVisitor(new GOVChangeSpotSuffix(SuffixCode(ReadLongSetting(*this, kSuffixKey), true)),
                      report, out);
}

void GpetSpotColorBadSuffix::SetDefaults() {
    SetDefaultSettings(*this, kSuffixSettings);
}

bool GpetSpotColorBadSuffix::IsEquivalentTo(const GpetProfileItem& other, const GmProfile&,
                                            const GmProfile&) const {
    return ReadLongSetting(*this, kSuffixKey) == ReadLongSetting(other, kSuffixKey);
}

void GpetSpotColorBadSuffix::WriteSettings(const GOTaggedRecord& record) const {
    WriteTableSettings(*this, record, kSuffixSettings);
    // The version follows the choice, not GetVersion: choices 3 and 8 write 1, choice 9 writes 2.
    // A record marked 1 therefore holds none of the later suffixes.
    record.WriteLong(GOTaggedRecord::kTagVersions,
                     IsLaterSuffix(ReadLongSetting(*this, kSuffixKey)) ? 2 : 1);
}

void GpetSpotColorBadSuffix::ReadSettings(const GOTaggedRecord& record) {
    // No branch on the version is needed here, since the writer stores the same table of keys
    // under both.
    ReadTableSettings(*this, record, kSuffixSettings);
}

void GpetSpotColorBadSuffix::AppendSummary(GpetItemSummary& summary) const {
    const int32_t choice = ReadLongSetting(*this, kSuffixKey);
    summary.mCheckPieces.Add(GLocalizedMessage(kTextSuffix));
    summary.mCheckPieces.Add(GLocalizedMessage(kTextDoesNotEndOn));
    summary.mCheckPieces.Add(SpotColorSuffixMessage(choice));
    if (!ReadBoolSetting(*this, kFixKey))
        return;
    GLocalizedMessage fix(kTextReplaceSuffix);
    // The fix text has its own wording for choice 8, while the check piece above uses the suffix
    // message for every choice.
    fix.AddMessageArgument(choice == kAnySuffix ? GLocalizedMessage(kTextAnySuffix)
                                                : SpotColorSuffixMessage(choice));
    summary.mFixPieces.Add(fix);
}

GpetSpotColorAmbiguous::GpetSpotColorAmbiguous()
    : GpetSeverityOnlyItem(kTypeID, 204660, 203764, 201513) {}

void GpetSpotColorAmbiguous::CreateCheckVisitors(const GmProfile&, GOVisitorList& out) const {
    // Identical alternate values and names, suffixes counted, case ignored, no DeviceN.
    AddCheckVisitor(GOVCheckSpotAmbiguity::MakeGeneral(false), out);
}

// The base stores the fix switch under the key given here and uses the last two ids as the check
// text and the fix text.
GpetSpotColorAlternate::GpetSpotColorAlternate()
    : GpetSingleFixItem(kTypeID, 204661, 203765, kFixKey, 201527, 201590) {}

void GpetSpotColorAlternate::CreateCheckVisitors(const GmProfile&, GOVisitorList& out) const {
    AddCheckVisitor(new GOVCheckSpotAltSpace, out);
}

// Gray alternates stay.
void GpetSpotColorAlternate::CreateFixVisitors(const GmProfile&, bool report,
                                               GOVisitorList& out) const {
    // Replaces the base's fix slot, which would throw with the switch on.
    if (ReadBoolSetting(*this, kFixKey))
        AddFixVisitor(new GOVChangeConvertAltToCMYK(true), report, out);
}

int32_t GpetSpotColorBadSuffix::ImportLegacy(GmProfile& legacy) {
    // The suffix choice is taken as it is; the expanded switch has no legacy form.
    static const GpetLegacySetting settings[] = {
        {kSuffixKey, GpetSettingSpec::kLong, 40100},
        {kFixKey, GpetSettingSpec::kBool, 12202},
    };
    static const int32_t removed[] = {12005};
    return ImportTableLegacy(*this, legacy, 1009, 12005, settings, removed);
}

int32_t GpetSpotColorAmbiguous::ImportLegacy(GmProfile& legacy) {
    // With no settings of its own to map, the item passes both tables as null with a count of 0.
    return ImportTableLegacy(*this, legacy, {1009, 12016, nullptr, 0, nullptr, 0});
}

int32_t GpetSpotColorAlternate::ImportLegacy(GmProfile& legacy) {
    // One row is enough, as the fix switch is the only setting the base class stores.
    static const GpetLegacySetting settings[] = {{kFixKey, GpetSettingSpec::kBool, 12203}};
    static const int32_t removed[] = {12017};
    return ImportTableLegacy(*this, legacy, 1009, 12017, settings, removed);
}

/*
 * Turns two stored settings, a fix switch and a method, into a scaling-factor check, an optional
 * fix visitor and the summary text for both. SetDefaults, ReadSettings and ImportLegacy fill those
 * settings; CreateFixVisitors, AppendSummary and WriteSettings read them back. The check depends
 * on neither setting, so it is created even with the fix off.
 */
#include "profiles/items/GpetScaledPage.h"

#include "profiles/items/GpetItemSummary.h"
#include "profiles/items/GpetItemVisitors.h"
#include "profiles/items/GpetSettingTable.h"
#include "profiles/items/GpetSettingValues.h"
#include "visitors/conformance/GOVCheckScalingFactor.h"
#include "visitors/output/GOVRemoveScalingFactor.h"

namespace {

enum : int32_t {
    kGpetScaledPageTextScaled = 204222,
    kTextApply = 204223,
    kGpetScaledPageTextRemove = 204224,
    kTextScalingFactor = 204225,
};

// One table serves defaults, writing and reading, so a setting added here takes part in all three;
// ImportLegacy keeps its own list and needs its own entry.
const GpetSettingSpec kGpetScaledPageSettings[] = {
    {GpetScaledPage::kFixKey, GpetSettingSpec::kBool, 0},
    {GpetScaledPage::kMethodKey, GpetSettingSpec::kLong, 0},
};

} // namespace

GpetScaledPage::GpetScaledPage() : GpetProfileItem(kTypeID, 204610, 203950, true, true) {}

// Any page scaling factor is reported.
void GpetScaledPage::CreateCheckVisitors(const GmProfile&, GOVisitorList& out) const {
    AddCheckVisitor(new GOVCheckScalingFactor, out);
}

// Method 0 applies the factor to the page, any other removes it.
void GpetScaledPage::CreateFixVisitors(const GmProfile&, bool report, GOVisitorList& out) const {
    if (ReadBoolSetting(*this, kFixKey))
        AddFixVisitor(new GOVRemoveScalingFactor(ReadLongSetting(*this, kMethodKey) == 0), report,
                      out);
}

void GpetScaledPage::SetDefaults() {
    SetDefaultSettings(*this, kGpetScaledPageSettings);
}

void GpetScaledPage::WriteSettings(const GOTaggedRecord& record) const {
    WriteTableSettings(*this, record, kGpetScaledPageSettings);
}

void GpetScaledPage::ReadSettings(const GOTaggedRecord& record) {
    ReadTableSettings(*this, record, kGpetScaledPageSettings);
}

// The order of the pieces matters: the verb chosen by the method comes first, then the object they
// share. With the fix off, the check piece stands alone.
void GpetScaledPage::AppendSummary(GpetItemSummary& summary) const {
    summary.mCheckPieces.Add(GLocalizedMessage(kGpetScaledPageTextScaled));
    if (!ReadBoolSetting(*this, kFixKey))
        return;
    const int32_t method = ReadLongSetting(*this, kMethodKey);
    if (method == 0)
        summary.mFixPieces.Add(GLocalizedMessage(kTextApply));
    else if (method == 1)
        summary.mFixPieces.Add(GLocalizedMessage(kGpetScaledPageTextRemove));
    summary.mFixPieces.Add(GLocalizedMessage(kTextScalingFactor));
}

int32_t GpetScaledPage::ImportLegacy(GmProfile& legacy) {
    static const GpetLegacySetting settings[] = {
        {kFixKey, GpetSettingSpec::kBool, 34201},
        {kMethodKey, GpetSettingSpec::kLong, 34202},
    };
    // The overload takes the array by reference and deduces its length, which cannot be 0, so the
    // check key 34003 is listed here again.
    static const int32_t removed[] = {34003};
    return ImportTableLegacy(*this, legacy, 1033, 34003, settings, removed);
}

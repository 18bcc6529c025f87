#include "profiles/items/GpetTrappingItems.h"

#include "profiles/items/GpetItemSummary.h"
#include "profiles/items/GpetOutputIntent.h"
#include "profiles/items/GpetSettingTable.h"
#include "profiles/items/GpetSettingValues.h"
#include "visitors/framework/GOTaggedRecord.h"

namespace {

const GpetSettingSpec kTrapnetSettings[] = {
    {GpetPDFTrapnetAnnotation::kVersionKey, GpetSettingSpec::kLong, 0},
};

const GpetSettingSpec kTrappedDefaults[] = {
    {GpetTrapnetAnnotation::kReportUnknownKey, GpetSettingSpec::kBool, 0},
    {GpetTrapnetAnnotation::kReportFalseKey, GpetSettingSpec::kBool, 0},
    {GpetTrapnetAnnotation::kReportTrueKey, GpetSettingSpec::kBool, 0},
    {GpetTrapnetAnnotation::kFixValueKey, GpetSettingSpec::kLong, 1},
    {GpetTrapnetAnnotation::kFixKey, GpetSettingSpec::kBool, 0},
};

const GpetSettingSpec kTrappedRecord[] = {
    {GpetTrapnetAnnotation::kReportUnknownKey, GpetSettingSpec::kBool, 0},
    {GpetTrapnetAnnotation::kReportFalseKey, GpetSettingSpec::kBool, 0},
    {GpetTrapnetAnnotation::kReportTrueKey, GpetSettingSpec::kBool, 0},
    {GpetTrapnetAnnotation::kFixKey, GpetSettingSpec::kBool, 0},
    {GpetTrapnetAnnotation::kFixValueKey, GpetSettingSpec::kLong, 1},
};

const int32_t kReportKeys[] = {GpetTrapnetAnnotation::kReportUnknownKey,
                               GpetTrapnetAnnotation::kReportFalseKey,
                               GpetTrapnetAnnotation::kReportTrueKey};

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

} // namespace

// Trapnet annotations against a PDF/X version.

GpetPDFTrapnetAnnotation::GpetPDFTrapnetAnnotation()
    : GpetProfileItem(kTypeID, 204617, 203884, false, true) {}

void GpetPDFTrapnetAnnotation::CreateCheckVisitors(const GmProfile&, GOVisitorList&) const {
    ThrowVisitorsNotAvailable();
}

void GpetPDFTrapnetAnnotation::SetDefaults() {
    SetDefaultSettings(*this, kTrapnetSettings);
}

bool GpetPDFTrapnetAnnotation::IsEquivalentTo(const GpetProfileItem& other, const GmProfile&,
                                              const GmProfile&) const {
    return ReadLongSetting(*this, kVersionKey) == ReadLongSetting(other, kVersionKey);
}

void GpetPDFTrapnetAnnotation::WriteSettings(const GOTaggedRecord& record) const {
    WriteTableSettings(*this, record, kTrapnetSettings);
    const int32_t choice = ReadLongSetting(*this, kVersionKey);
    record.WriteLong(GOTaggedRecord::kTagVersions, choice == 6 || choice == 7 ? 2 : 1);
}

void GpetPDFTrapnetAnnotation::ReadSettings(const GOTaggedRecord& record) {
    ReadTableSettings(*this, record, kTrapnetSettings);
}

void GpetPDFTrapnetAnnotation::AppendSummary(GpetItemSummary& summary) const {
    summary.mCheckPieces.Add(GLocalizedMessage(kTextTrapnet));
    summary.mCheckPieces.Add(
        GLocalizedMessage(GpetOutputIntent::VersionTextID(ReadLongSetting(*this, kVersionKey))));
    summary.mCheckPieces.Add(GLocalizedMessage(kTextTrapnetRules));
}

// Trapped flag.

GpetTrapnetAnnotation::GpetTrapnetAnnotation()
    : GpetProfileItem(kTypeID, 204600, 203418, true, true) {}

void GpetTrapnetAnnotation::CreateCheckVisitors(const GmProfile&, GOVisitorList&) const {
    ThrowVisitorsNotAvailable();
}

void GpetTrapnetAnnotation::CreateFixVisitors(const GmProfile&, bool, GOVisitorList&) const {
    const int32_t value = ReadLongSetting(*this, kFixValueKey);
    if (ReadBoolSetting(*this, kFixKey) && value >= 0 && value <= 2)
        ThrowVisitorsNotAvailable();
}

void GpetTrapnetAnnotation::SetDefaults() {
    SetDefaultSettings(*this, kTrappedDefaults);
}

bool GpetTrapnetAnnotation::Covers(const GpetProfileItem& other, const GmProfile&,
                                   const GmProfile&) const {
    for (int32_t key : kReportKeys) {
        if (ReadBoolSetting(other, key) && !ReadBoolSetting(*this, key))
            return false;
    }
    return true;
}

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
    const int32_t valueTexts[] = {kTextToUnknown, kTextToFalse, kTextToTrue};
    if (value >= 0 && value <= 2)
        summary.mFixPieces.Add(GLocalizedMessage(valueTexts[value]));
}

// Pre-separated pages.

GpetPDFPreSeperatedPages::GpetPDFPreSeperatedPages()
    : GpetSeverityOnlyItem(kTypeID, 204622, 203886, kTextPreSeparated) {}

void GpetPDFPreSeperatedPages::CreateCheckVisitors(const GmProfile&, GOVisitorList&) const {
    ThrowVisitorsNotAvailable();
}

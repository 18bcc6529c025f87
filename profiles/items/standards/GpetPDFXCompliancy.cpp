#include "profiles/items/standards/GpetPDFXCompliancy.h"

#include "profiles/items/GpetSettingTable.h"
#include "profiles/items/GpetSettingValues.h"
#include "profiles/items/standards/GpetStandardsSummary.h"
#include "visitors/framework/GOTaggedRecord.h"

namespace {

const GpetSettingSpec kGpetPDFXCompliancySettings[] = {
    {GpetPDFXCompliancy::kVersionKey, GpetSettingSpec::kLong, 0},
    {GpetPDFXCompliancy::kFixKey, GpetSettingSpec::kBool, 0},
};

// The fixes a new item asks for; its version's candidates decide which it gets.
const int32_t kGpetPDFXCompliancyDefaultFixes[] = {0, 1, 4, 7, 8, 11, 10, 6, 5, 3, 12, 13, 2};

enum : int32_t {
    kGpetPDFXCompliancyTextCompliancy = 204251,
    kGpetPDFXCompliancyTextFixes = 204292,
    kGpetPDFXCompliancyTextConvertTo = 204257,
    kTextUnknownVersion = 200299,
};

} // namespace

GpetPDFXCompliancy::GpetPDFXCompliancy()
    : GpetPDFStandardsProblemItem(kTypeID, 204611, 203975, GpetProfileItemManager::kStandardPDFX,
                                  true, true) {}

int32_t GpetPDFXCompliancy::VersionTextID(int32_t code) {
    switch (code) {
    case 0:
        return 204252;
    case 1:
        return 204253;
    case 2:
        return 204254;
    case 3:
        return 204255;
    case 4:
        return 204289;
    case 5:
        return 204290;
    case 8:
        return 204304;
    case 9:
        return 204305;
    default:
        return kTextUnknownVersion;
    }
}

void GpetPDFXCompliancy::CreateCheckVisitors(const GmProfile&, GOVisitorList&) const {
    ThrowVisitorsNotAvailable();
}

void GpetPDFXCompliancy::CreateFixVisitors(const GmProfile&, bool, GOVisitorList&) const {
    if (ReadBoolSetting(*this, kFixKey))
        ThrowVisitorsNotAvailable();
}

void GpetPDFXCompliancy::CreateSecondaryFixVisitors(const GmProfile&, bool, GOVisitorList&) const {
    if (ReadBoolSetting(*this, kFixKey))
        ThrowVisitorsNotAvailable();
}

void GpetPDFXCompliancy::CreateSecondaryCheckVisitors(const GmProfile&, GOVisitorList&) const {
    if (ReadBoolSetting(*this, kFixKey))
        ThrowVisitorsNotAvailable();
}

void GpetPDFXCompliancy::SetDefaults() {
    SetDefaultSettings(*this, kGpetPDFXCompliancySettings);
    AddDefaultFixes();
}

bool GpetPDFXCompliancy::IsEquivalentTo(const GpetProfileItem& other, const GmProfile&,
                                        const GmProfile&) const {
    return ReadLongSetting(*this, kVersionKey) == ReadLongSetting(other, kVersionKey);
}

void GpetPDFXCompliancy::WriteSettings(const GOTaggedRecord& record) const {
    WriteTableSettings(*this, record, kGpetPDFXCompliancySettings);
    const int32_t code = ReadLongSetting(*this, kVersionKey);
    record.WriteLong(GOTaggedRecord::kTagVersions, code == 8 || code == 9 ? 2 : 1);
}

void GpetPDFXCompliancy::ReadSettings(const GOTaggedRecord& record) {
    ReadTableSettings(*this, record, kGpetPDFXCompliancySettings);
}

void GpetPDFXCompliancy::AppendSummary(GpetItemSummary& summary) const {
    const int32_t version = VersionTextID(ReadLongSetting(*this, kVersionKey));
    summary.mCheckPieces.Add(GLocalizedMessage(kGpetPDFXCompliancyTextCompliancy));
    summary.mCheckPieces.Add(GLocalizedMessage(version));
    if (!ReadBoolSetting(*this, kFixKey))
        return;
    summary.mFixPieces.Add(GLocalizedMessage(kGpetPDFXCompliancyTextFixes));
    GLocalizedMessage convert(kGpetPDFXCompliancyTextConvertTo);
    convert.AddMessageIdArgument(version);
    summary.mFixPieces.Add(convert);
    AppendFixSummaries(*this, summary);
}

int32_t GpetPDFXCompliancy::GetStandardVersion() const {
    return ReadLongSetting(*this, kVersionKey);
}

void GpetPDFXCompliancy::AddDefaultFixes() {
    for (int32_t kind : kGpetPDFXCompliancyDefaultFixes)
        AddFix(kind);
}

int32_t GpetPDFXCompliancy::ImportLegacySettings(GmProfile& legacy) {
    static const GpetLegacySetting settings[] = {
        {kFixKey, GpetSettingSpec::kBool, 37200},
        {kVersionKey, GpetSettingSpec::kLong, 39000},
    };
    static const int32_t removed[] = {37000, 37200, 39000};
    return ImportTableLegacy(*this, legacy, 1028, 37000, settings, removed);
}

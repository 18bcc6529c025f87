#include "profiles/items/standards/GpetPDFACompliancy.h"

#include "profiles/items/GpetSettingTable.h"
#include "profiles/items/GpetSettingValues.h"
#include "profiles/items/standards/GpetStandardsSummary.h"

namespace {

const GpetSettingSpec kGpetPDFACompliancySettings[] = {
    {GpetPDFACompliancy::kStandardKey, GpetSettingSpec::kLong, 1},
    {GpetPDFACompliancy::kFixKey, GpetSettingSpec::kBool, 0},
};

const int32_t kDefaultFixes[] = {0, 1, 6, 5, 14};

enum : int32_t {
    kTextCompliancy = 205100,
    kGpetPDFACompliancyTextFixes = 205171,
    kTextConvertTo = 205150,
    kTextFirstLevel = 205110,
    kTextUnknownLevel = 200299,
};

} // namespace

GpetPDFACompliancy::GpetPDFACompliancy()
    : GpetPDFStandardsProblemItem(kTypeID, 204612, 203985, GpetProfileItemManager::kStandardPDFA,
                                  true, true) {}

int32_t GpetPDFACompliancy::LevelTextID(int32_t code) {
    return code >= 0 && code <= 4 ? kTextFirstLevel + code : kTextUnknownLevel;
}

void GpetPDFACompliancy::CreateCheckVisitors(const GmProfile&, GOVisitorList&) const {
    ThrowVisitorsNotAvailable();
}

void GpetPDFACompliancy::CreateFixVisitors(const GmProfile&, bool, GOVisitorList&) const {
    if (ReadBoolSetting(*this, kFixKey))
        ThrowVisitorsNotAvailable();
}

void GpetPDFACompliancy::CreateSecondaryFixVisitors(const GmProfile&, bool, GOVisitorList&) const {
    if (ReadBoolSetting(*this, kFixKey))
        ThrowVisitorsNotAvailable();
}

void GpetPDFACompliancy::CreateSecondaryCheckVisitors(const GmProfile&, GOVisitorList&) const {
    if (ReadBoolSetting(*this, kFixKey))
        ThrowVisitorsNotAvailable();
}

void GpetPDFACompliancy::SetDefaults() {
    SetDefaultSettings(*this, kGpetPDFACompliancySettings);
    AddDefaultFixes();
}

bool GpetPDFACompliancy::IsEquivalentTo(const GpetProfileItem& other, const GmProfile&,
                                        const GmProfile&) const {
    return ReadLongSetting(*this, kStandardKey) == ReadLongSetting(other, kStandardKey);
}

void GpetPDFACompliancy::WriteSettings(const GOTaggedRecord& record) const {
    WriteTableSettings(*this, record, kGpetPDFACompliancySettings);
}

void GpetPDFACompliancy::ReadSettings(const GOTaggedRecord& record) {
    ReadTableSettings(*this, record, kGpetPDFACompliancySettings);
}

void GpetPDFACompliancy::AppendSummary(GpetItemSummary& summary) const {
    const int32_t level = LevelTextID(ReadLongSetting(*this, kStandardKey));
    summary.mCheckPieces.Add(GLocalizedMessage(kTextCompliancy));
    summary.mCheckPieces.Add(GLocalizedMessage(level));
    if (!ReadBoolSetting(*this, kFixKey))
        return;
    summary.mFixPieces.Add(GLocalizedMessage(kGpetPDFACompliancyTextFixes));
    GLocalizedMessage convert(kTextConvertTo);
    convert.AddMessageIdArgument(level);
    summary.mFixPieces.Add(convert);
    AppendFixSummaries(*this, summary);
}

int32_t GpetPDFACompliancy::GetStandardVersion() const {
    return ReadLongSetting(*this, kStandardKey);
}

void GpetPDFACompliancy::AddDefaultFixes() {
    for (int32_t kind : kDefaultFixes)
        AddFix(kind);
}

int32_t GpetPDFACompliancy::ImportLegacySettings(GmProfile& legacy) {
    static const GpetLegacySetting settings[] = {
        {kFixKey, GpetSettingSpec::kBool, 40203},
        {kStandardKey, GpetSettingSpec::kLong, 40202},
    };
    static const int32_t removed[] = {40200, 40203, 40202};
    return ImportTableLegacy(*this, legacy, 1035, 40200, settings, removed);
}

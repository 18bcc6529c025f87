#include "profiles/items/standards/GpetPDF20FeaturesUsed.h"

#include "profiles/items/GpetSettingTable.h"
#include "profiles/items/GpetSettingValues.h"
#include "profiles/items/standards/GpetStandardsSummary.h"

namespace {

const GpetSettingSpec kGpetPDF20FeaturesUsedSettings[] = {
    {GpetPDF20FeaturesUsed::kFixKey, GpetSettingSpec::kBool, 0},
};

constexpr int32_t kVersionFix = 16;

enum : int32_t {
    kTextFeatures = 205200,
    kTextFixes = 205171,
};

} // namespace

GpetPDF20FeaturesUsed::GpetPDF20FeaturesUsed()
    : GpetPDFStandardsProblemItem(kTypeID, 204752, 203990, GpetProfileItemManager::kStandardPDF20,
                                  true, true) {}

void GpetPDF20FeaturesUsed::CreateCheckVisitors(const GmProfile&, GOVisitorList&) const {
    ThrowVisitorsNotAvailable();
}

void GpetPDF20FeaturesUsed::CreateFixVisitors(const GmProfile&, bool, GOVisitorList&) const {
    if (ReadBoolSetting(*this, kFixKey))
        ThrowVisitorsNotAvailable();
}

void GpetPDF20FeaturesUsed::SetDefaults() {
    SetDefaultSettings(*this, kGpetPDF20FeaturesUsedSettings);
    AddDefaultFixes();
}

void GpetPDF20FeaturesUsed::WriteSettings(const GOTaggedRecord& record) const {
    WriteTableSettings(*this, record, kGpetPDF20FeaturesUsedSettings);
}

void GpetPDF20FeaturesUsed::ReadSettings(const GOTaggedRecord& record) {
    ReadTableSettings(*this, record, kGpetPDF20FeaturesUsedSettings);
}

void GpetPDF20FeaturesUsed::AppendSummary(GpetItemSummary& summary) const {
    summary.mCheckPieces.Add(GLocalizedMessage(kTextFeatures));
    if (!ReadBoolSetting(*this, kFixKey))
        return;
    summary.mFixPieces.Add(GLocalizedMessage(kTextFixes));
    AppendFixSummaries(*this, summary);
}

void GpetPDF20FeaturesUsed::AddDefaultFixes() {
    AddFix(kVersionFix);
}

int32_t GpetPDF20FeaturesUsed::ImportLegacySettings(GmProfile&) {
    return 0;
}

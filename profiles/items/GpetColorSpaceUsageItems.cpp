#include "profiles/items/GpetColorSpaceUsageItems.h"

#include "profiles/GmProfile.h"
#include "profiles/items/GpetItemSummary.h"
#include "profiles/items/GpetSettingTable.h"
#include "profiles/items/GpetSettingValues.h"

namespace {

const GpetSettingSpec kRGBSettings[] = {
    {GpetColorRGB::kExpandedKey, GpetSettingSpec::kBool, 1},
    {GpetColorRGB::kICCBasedKey, GpetSettingSpec::kBool, 0},
    {GpetColorRGB::kFixKey, GpetSettingSpec::kBool, 0},
};

enum : int32_t {
    kTextRGBUsed = 201471,
    kTextICCBasedRGBUsed = 11022025,
    kGpetColorSpaceUsageItemsTextConvertToCMYK = 201440,
};

} // namespace

GpetColorNChannel::GpetColorNChannel()
    : GpetSingleFixItem(kTypeID, 204662, 203903, kFixKey, 204101, 204102) {}

void GpetColorNChannel::CreateCheckVisitors(const GmProfile&, GOVisitorList&) const {
    ThrowVisitorsNotAvailable();
}

GpetColorNonCalibratedColorUsed::GpetColorNonCalibratedColorUsed()
    : GpetSingleFixItem(kTypeID, 204668, 203561, kFixKey, 201311, 201331) {}

void GpetColorNonCalibratedColorUsed::CreateCheckVisitors(const GmProfile&, GOVisitorList&) const {
    ThrowVisitorsNotAvailable();
}

GpetColorNonGrayOrRGBUsed::GpetColorNonGrayOrRGBUsed()
    : GpetSingleFixItem(kTypeID, 204669, 203560, kFixKey, 201310, 201330) {}

void GpetColorNonGrayOrRGBUsed::CreateCheckVisitors(const GmProfile&, GOVisitorList&) const {
    ThrowVisitorsNotAvailable();
}

GpetColorPatternShading::GpetColorPatternShading()
    : GpetSeverityOnlyItem(kTypeID, 204663, 203575, 201420) {}

void GpetColorPatternShading::CreateCheckVisitors(const GmProfile&, GOVisitorList&) const {
    ThrowVisitorsNotAvailable();
}

GpetColorRGB::GpetColorRGB() : GpetProfileItem(kTypeID, 204650, 203570, true, true) {}

int32_t GpetColorRGB::GetClassFlag() const {
    return ReadBoolSetting(*this, kICCBasedKey) ? -1 : 0;
}

void GpetColorRGB::CreateCheckVisitors(const GmProfile&, GOVisitorList&) const {
    ThrowVisitorsNotAvailable();
}

void GpetColorRGB::CreateFixVisitors(const GmProfile&, bool, GOVisitorList&) const {
    if (ReadBoolSetting(*this, kFixKey))
        ThrowVisitorsNotAvailable();
}

void GpetColorRGB::SetDefaults() {
    SetDefaultSettings(*this, kRGBSettings);
}

bool GpetColorRGB::Covers(const GpetProfileItem&, const GmProfile&, const GmProfile&) const {
    return false;
}

bool GpetColorRGB::IsEquivalentTo(const GpetProfileItem& other, const GmProfile&,
                                  const GmProfile&) const {
    return ReadBoolSetting(*this, kICCBasedKey) == ReadBoolSetting(other, kICCBasedKey);
}

void GpetColorRGB::WriteSettings(const GOTaggedRecord& record) const {
    WriteTableSettings(*this, record, kRGBSettings);
}

void GpetColorRGB::ReadSettings(const GOTaggedRecord& record) {
    ReadTableSettings(*this, record, kRGBSettings);
}

void GpetColorRGB::AppendSummary(GpetItemSummary& summary) const {
    summary.mCheckPieces.Add(GLocalizedMessage(kTextRGBUsed));
    if (ReadBoolSetting(*this, kICCBasedKey))
        summary.mCheckPieces.Add(GLocalizedMessage(kTextICCBasedRGBUsed));
    if (ReadBoolSetting(*this, kFixKey))
        summary.mFixPieces.Add(GLocalizedMessage(kGpetColorSpaceUsageItemsTextConvertToCMYK));
}

int32_t GpetColorNChannel::ImportLegacy(GmProfile& legacy) {
    static const GpetLegacySetting settings[] = {
        {kFixKey, GpetSettingSpec::kBool, 34200},
    };
    static const int32_t removed[] = {34002, 34200};
    return ImportTableLegacy(*this, legacy, 1032, 34002, settings, removed);
}

int32_t GpetColorNonCalibratedColorUsed::ImportLegacy(GmProfile& legacy) {
    static const GpetLegacySetting settings[] = {
        {kFixKey, GpetSettingSpec::kBool, 10201},
    };
    static const int32_t removed[] = {10001, 10201};
    return ImportTableLegacy(*this, legacy, 1007, 10001, settings, removed);
}

int32_t GpetColorNonGrayOrRGBUsed::ImportLegacy(GmProfile& legacy) {
    static const GpetLegacySetting settings[] = {
        {kFixKey, GpetSettingSpec::kBool, 10200},
    };
    static const int32_t removed[] = {10000, 10200};
    return ImportTableLegacy(*this, legacy, 1007, 10000, settings, removed);
}

int32_t GpetColorPatternShading::ImportLegacy(GmProfile& legacy) {
    return ImportTableLegacy(*this, legacy, {1008, 11008, nullptr, 0, nullptr, 0});
}

int32_t GpetColorRGB::ImportLegacy(GmProfile& legacy) {
    static const GpetLegacySetting settings[] = {
        {kFixKey, GpetSettingSpec::kBool, 11200},
        {kICCBasedKey, GpetSettingSpec::kBool, 40103},
    };
    static const int32_t removed[] = {11000, 11200, 40103};
    return ImportTableLegacy(*this, legacy, 1008, 11000, settings, removed);
}

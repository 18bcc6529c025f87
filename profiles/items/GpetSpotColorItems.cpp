#include "profiles/items/GpetSpotColorItems.h"

#include "profiles/GmProfile.h"
#include "profiles/items/GpetItemMessages.h"
#include "profiles/items/GpetItemSummary.h"
#include "profiles/items/GpetProfileCompatibility.h"
#include "profiles/items/GpetSettingTable.h"
#include "profiles/items/GpetSettingValues.h"

namespace {

enum : int32_t {
    kTextSpotUsed = 201510,
    kGpetSpotColorItemsTextRestrict = 201511,
    kGpetSpotColorItemsTextConvertToCMYK = 201570,
    kTextAllUsed = 201520,
    kTextConvertToGray = 201571,
};

const GpetSettingSpec kSpotSettings[] = {
    {GpetColorSpotColor::kExpandedKey, GpetSettingSpec::kBool, 1},
    {GpetColorSpotColor::kRestrictKey, GpetSettingSpec::kBool, 0},
    {GpetColorSpotColor::kBoxKey, GpetSettingSpec::kLong, 2},
    {GpetColorSpotColor::kFixKey, GpetSettingSpec::kBool, 0},
};

const GpetSettingSpec kAllSettings[] = {
    {GpetColorSpotColorAll::kBoxKey, GpetSettingSpec::kLong, 2},
    {GpetColorSpotColorAll::kFixKey, GpetSettingSpec::kBool, 0},
};

GLocalizedMessage GpetSpotColorItemsBoxMessage(int32_t choice) {
    int32_t code = 1;
    ItemComparatorToCode(choice, code);
    return PageBoxTypeMessage(code);
}

} // namespace

// Spot color.

GpetColorSpotColor::GpetColorSpotColor() : GpetProfileItem(kTypeID, 204657, 203760, true, true) {}

void GpetColorSpotColor::CreateCheckVisitors(const GmProfile&, GOVisitorList&) const {
    ThrowVisitorsNotAvailable();
}

void GpetColorSpotColor::CreateFixVisitors(const GmProfile&, bool, GOVisitorList&) const {
    if (ReadBoolSetting(*this, kFixKey))
        ThrowVisitorsNotAvailable();
}

void GpetColorSpotColor::SetDefaults() {
    SetDefaultSettings(*this, kSpotSettings);
}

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

void GpetColorSpotColorAll::CreateCheckVisitors(const GmProfile&, GOVisitorList&) const {
    ThrowVisitorsNotAvailable();
}

void GpetColorSpotColorAll::CreateFixVisitors(const GmProfile&, bool, GOVisitorList&) const {
    if (ReadBoolSetting(*this, kFixKey))
        ThrowVisitorsNotAvailable();
}

void GpetColorSpotColorAll::SetDefaults() {
    SetDefaultSettings(*this, kAllSettings);
}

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
    static const GpetLegacySetting settings[] = {
        {kRestrictKey, GpetSettingSpec::kBool, 12001},
        {kBoxKey, GpetSettingSpec::kLong, 12002},
        {kFixKey, GpetSettingSpec::kBool, 12200},
    };
    static const int32_t removed[] = {12000, 12001, 12002, 12200};
    return ImportTableLegacy(*this, legacy, 1009, 12000, settings, removed);
}

int32_t GpetColorSpotColorAll::ImportLegacy(GmProfile& legacy) {
    static const GpetLegacySetting settings[] = {
        {kBoxKey, GpetSettingSpec::kLong, 12004},
        {kFixKey, GpetSettingSpec::kBool, 12201},
    };
    static const int32_t removed[] = {12003, 12004, 12201};
    return ImportTableLegacy(*this, legacy, 1009, 12003, settings, removed);
}

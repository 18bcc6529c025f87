#include "profiles/items/GpetImagePropertyItems.h"

#include "profiles/GmProfile.h"
#include "profiles/items/GpetItemSummary.h"
#include "profiles/items/GpetSettingTable.h"
#include "profiles/items/GpetSettingValues.h"
#include "visitors/framework/GOTaggedRecord.h"

namespace {

enum : int32_t {
    kTextIncompatibleWith = 202311,
    kTextHasAlternates = 202018,
    kTextPrintingDefault = 202021,
    kTextRemoveAlternates = 202048,
};

const GpetSettingSpec kIncompatibleSettings[] = {
    {GpetImagesIncompatibleOPI::kVersionKey, GpetSettingSpec::kLong, 0},
};

const GpetSettingSpec kAlternateSettings[] = {
    {GpetImagesAlternateImages::kPrintingDefaultOnlyKey, GpetSettingSpec::kBool, 0},
    {GpetImagesAlternateImages::kFixKey, GpetSettingSpec::kBool, 0},
    {GpetImagesAlternateImages::kKeepKey, GpetSettingSpec::kLong, 0},
};

// The piece of the choice, or the empty message for a choice the table does not name.
template <size_t N>
GLocalizedMessage ChoiceMessage(const int32_t (&ids)[N], int32_t choice) {
    if (choice < 0 || choice >= int32_t(N))
        return GLocalizedMessage();
    return GLocalizedMessage(ids[choice]);
}

} // namespace

// Properties with a fixed check.

void GpetImagePropertyItem::CreateCheckVisitors(const GmProfile&, GOVisitorList&) const {
    ThrowVisitorsNotAvailable();
}

GpetImages16BitsPerChannel::GpetImages16BitsPerChannel()
    : GpetImagePropertyItem(kTypeID, 204722, 203595, 202020) {}

GpetImagesFlipped::GpetImagesFlipped() : GpetImagePropertyItem(kTypeID, 204725, 203612, 202121) {}

GpetImagesOPIMissing::GpetImagesOPIMissing()
    : GpetImagePropertyItem(kTypeID, 204724, 203657, 202314) {}

// OPI.

GpetImagesOPI::GpetImagesOPI()
    : GpetSingleFixItem(kTypeID, 204714, 203655, kFixKey, 202310, 202330) {}

void GpetImagesOPI::CreateCheckVisitors(const GmProfile&, GOVisitorList&) const {
    ThrowVisitorsNotAvailable();
}

// Incompatible OPI.

GpetImagesIncompatibleOPI::GpetImagesIncompatibleOPI()
    : GpetProfileItem(kTypeID, 204726, 203656, false, true) {}

void GpetImagesIncompatibleOPI::CreateCheckVisitors(const GmProfile&, GOVisitorList&) const {
    ThrowVisitorsNotAvailable();
}

void GpetImagesIncompatibleOPI::SetDefaults() {
    SetDefaultSettings(*this, kIncompatibleSettings);
}

bool GpetImagesIncompatibleOPI::Covers(const GpetProfileItem& other, const GmProfile&,
                                       const GmProfile&) const {
    return ReadLongSetting(other, kVersionKey) == kBothVersions &&
           ReadLongSetting(*this, kVersionKey) != kBothVersions;
}

bool GpetImagesIncompatibleOPI::IsEquivalentTo(const GpetProfileItem& other, const GmProfile&,
                                               const GmProfile&) const {
    return ReadLongSetting(*this, kVersionKey) == ReadLongSetting(other, kVersionKey);
}

void GpetImagesIncompatibleOPI::WriteSettings(const GOTaggedRecord& record) const {
    WriteTableSettings(*this, record, kIncompatibleSettings);
}

void GpetImagesIncompatibleOPI::ReadSettings(const GOTaggedRecord& record) {
    ReadTableSettings(*this, record, kIncompatibleSettings);
}

void GpetImagesIncompatibleOPI::AppendSummary(GpetItemSummary& summary) const {
    static constexpr int32_t kVersionTexts[] = {202340, 202341, 202342};
    summary.mCheckPieces.Add(GLocalizedMessage(kTextIncompatibleWith));
    summary.mCheckPieces.Add(ChoiceMessage(kVersionTexts, ReadLongSetting(*this, kVersionKey)));
}

// Alternate images.

GpetImagesAlternateImages::GpetImagesAlternateImages()
    : GpetProfileItem(kTypeID, 204717, 203594, true, true) {}

void GpetImagesAlternateImages::CreateCheckVisitors(const GmProfile&, GOVisitorList&) const {
    ThrowVisitorsNotAvailable();
}

void GpetImagesAlternateImages::CreateFixVisitors(const GmProfile&, bool, GOVisitorList&) const {
    if (ReadBoolSetting(*this, kFixKey))
        ThrowVisitorsNotAvailable();
}

void GpetImagesAlternateImages::SetDefaults() {
    SetDefaultSettings(*this, kAlternateSettings);
}

bool GpetImagesAlternateImages::Covers(const GpetProfileItem&, const GmProfile&,
                                       const GmProfile&) const {
    // Limited to images whose alternates include the default for printing, this item reports
    // only a part of what it reports without the limit: it is never the stricter one.
    return false;
}

bool GpetImagesAlternateImages::IsEquivalentTo(const GpetProfileItem& other, const GmProfile&,
                                               const GmProfile&) const {
    return ReadBoolSetting(*this, kPrintingDefaultOnlyKey) ==
           ReadBoolSetting(other, kPrintingDefaultOnlyKey);
}

void GpetImagesAlternateImages::WriteSettings(const GOTaggedRecord& record) const {
    WriteTableSettings(*this, record, kAlternateSettings);
}

void GpetImagesAlternateImages::ReadSettings(const GOTaggedRecord& record) {
    ReadTableSettings(*this, record, kAlternateSettings);
}

void GpetImagesAlternateImages::AppendSummary(GpetItemSummary& summary) const {
    static constexpr int32_t kKeepTexts[] = {202049, 202050, 202051};
    summary.mCheckPieces.Add(GLocalizedMessage(kTextHasAlternates));
    if (ReadBoolSetting(*this, kPrintingDefaultOnlyKey))
        summary.mCheckPieces.Add(GLocalizedMessage(kTextPrintingDefault));
    if (!ReadBoolSetting(*this, kFixKey))
        return;
    summary.mFixPieces.Add(GLocalizedMessage(kTextRemoveAlternates));
    summary.mFixPieces.Add(ChoiceMessage(kKeepTexts, ReadLongSetting(*this, kKeepKey)));
}

int32_t GpetImages16BitsPerChannel::ImportLegacy(GmProfile& legacy) {
    return ImportTableLegacy(*this, legacy, {1022, 33000, nullptr, 0, nullptr, 0});
}

int32_t GpetImagesFlipped::ImportLegacy(GmProfile& legacy) {
    return ImportTableLegacy(*this, legacy, {1021, 24004, nullptr, 0, nullptr, 0});
}

int32_t GpetImagesOPI::ImportLegacy(GmProfile& legacy) {
    static const GpetLegacySetting settings[] = {
        {kFixKey, GpetSettingSpec::kBool, 27200},
    };
    static const int32_t removed[] = {27000, 27200};
    return ImportTableLegacy(*this, legacy, 1024, 27000, settings, removed);
}

int32_t GpetImagesIncompatibleOPI::ImportLegacy(GmProfile& legacy) {
    // The version the document's OPI must match is the setting beside the check (0 OPI 1.3,
    // 1 OPI 2.0, 2 both), as the legacy comparison and conversion read it.
    static const GpetLegacySetting settings[] = {{kVersionKey, GpetSettingSpec::kLong, 27002}};
    static const int32_t removed[] = {27001};
    return ImportTableLegacy(*this, legacy, 1024, 27001, settings, removed);
}

int32_t GpetImagesOPIMissing::ImportLegacy(GmProfile& legacy) {
    return ImportTableLegacy(*this, legacy, {1024, 27003, nullptr, 0, nullptr, 0});
}

int32_t GpetImagesAlternateImages::ImportLegacy(GmProfile& legacy) {
    static const GpetLegacySetting settings[] = {
        {kPrintingDefaultOnlyKey, GpetSettingSpec::kBool, 31016},
        {kFixKey, GpetSettingSpec::kBool, 25206},
        {kKeepKey, GpetSettingSpec::kLong, 25207},
    };
    static const int32_t removed[] = {25008, 31016, 25206, 25207};
    return ImportTableLegacy(*this, legacy, 1022, 25008, settings, removed);
}

#include "profiles/items/GpetDocumentStateItems.h"

#include "profiles/items/GpetItemMessages.h"
#include "profiles/items/GpetItemSummary.h"
#include "profiles/items/GpetSettingTable.h"
#include "profiles/items/GpetSettingValues.h"
#include "visitors/framework/GOTaggedRecord.h"

namespace {

enum : int32_t {
    kTextNotOptimal = 200245,
    kTextIgnoreUncompressed = 200293,
    kTextUseZIP = 200280,
};

const GpetSettingSpec kOptimalSettings[] = {
    {GpetCompressionOptimal::kIgnoreUncompressedKey, GpetSettingSpec::kBool, 0},
    {GpetCompressionOptimal::kFixKey, GpetSettingSpec::kBool, 0},
};

} // namespace

// Compressed objects.

GpetCompressedObjects::GpetCompressedObjects()
    : GpetSingleFixItem(kTypeID, 204609, 203900, kFixKey, 203310, 203311) {}

void GpetCompressedObjects::CreateCheckVisitors(const GmProfile&, GOVisitorList&) const {
    ThrowVisitorsNotAvailable();
}

// Compression not optimal.

GpetCompressionOptimal::GpetCompressionOptimal()
    : GpetProfileItem(kTypeID, 204601, 203411, true, true) {}

void GpetCompressionOptimal::CreateCheckVisitors(const GmProfile&, GOVisitorList&) const {
    ThrowVisitorsNotAvailable();
}

void GpetCompressionOptimal::CreateFixVisitors(const GmProfile&, bool, GOVisitorList&) const {
    if (ReadBoolSetting(*this, kFixKey))
        ThrowVisitorsNotAvailable();
}

void GpetCompressionOptimal::SetDefaults() {
    SetDefaultSettings(*this, kOptimalSettings);
}

bool GpetCompressionOptimal::Covers(const GpetProfileItem& other, const GmProfile&,
                                    const GmProfile&) const {
    return !ReadBoolSetting(other, kIgnoreUncompressedKey) &&
           ReadBoolSetting(*this, kIgnoreUncompressedKey);
}

bool GpetCompressionOptimal::IsEquivalentTo(const GpetProfileItem& other, const GmProfile&,
                                            const GmProfile&) const {
    return ReadBoolSetting(*this, kIgnoreUncompressedKey) ==
           ReadBoolSetting(other, kIgnoreUncompressedKey);
}

void GpetCompressionOptimal::WriteSettings(const GOTaggedRecord& record) const {
    WriteTableSettings(*this, record, kOptimalSettings);
}

void GpetCompressionOptimal::ReadSettings(const GOTaggedRecord& record) {
    ReadTableSettings(*this, record, kOptimalSettings);
}

void GpetCompressionOptimal::AppendSummary(GpetItemSummary& summary) const {
    summary.mCheckPieces.Add(GLocalizedMessage(kTextNotOptimal));
    if (ReadBoolSetting(*this, kIgnoreUncompressedKey))
        summary.mCheckPieces.Add(GLocalizedMessage(kTextIgnoreUncompressed));
    if (ReadBoolSetting(*this, kFixKey))
        summary.mFixPieces.Add(GLocalizedMessage(kTextUseZIP));
}

// The security items.

GpetSecurityPermissionItem::GpetSecurityPermissionItem(int32_t typeID, int32_t nameID,
                                                       int32_t descriptionID, int32_t modeKey,
                                                       int32_t checkTextID)
    : GpetProfileItem(typeID, nameID, descriptionID, false, true), mModeKey(modeKey),
      mCheckTextID(checkTextID) {}

void GpetSecurityPermissionItem::CreateCheckVisitors(const GmProfile&, GOVisitorList&) const {
    ThrowVisitorsNotAvailable();
}

void GpetSecurityPermissionItem::SetDefaults() {
    SetSetting(mModeKey, MakeSettingValue<int32_t>(0));
}

bool GpetSecurityPermissionItem::IsEquivalentTo(const GpetProfileItem& other, const GmProfile&,
                                                const GmProfile&) const {
    return ReadLongSetting(*this, mModeKey) == ReadLongSetting(other, mModeKey);
}

void GpetSecurityPermissionItem::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(mModeKey, ReadLongSetting(*this, mModeKey));
}

void GpetSecurityPermissionItem::ReadSettings(const GOTaggedRecord& record) {
    const GpetSettingSpec settings[] = {{mModeKey, GpetSettingSpec::kLong, 0}};
    ReadTableSettings(*this, record, settings);
}

void GpetSecurityPermissionItem::AppendSummary(GpetItemSummary& summary) const {
    AppendSecurityMessages(mCheckTextID, ReadLongSetting(*this, mModeKey), summary);
}

GpetContentAccessibility::GpetContentAccessibility()
    : GpetSecurityPermissionItem(kTypeID, 204624, 203471, kModeKey, 200445) {}

GpetCopyExtractContent::GpetCopyExtractContent()
    : GpetSecurityPermissionItem(kTypeID, 204625, 203468, kModeKey, 200430) {}

// Damaged.

GpetDamaged::GpetDamaged() : GpetSeverityOnlyItem(kTypeID, 204606, 203415, 200251) {}

void GpetDamaged::CreateCheckVisitors(const GmProfile&, GOVisitorList&) const {
    ThrowVisitorsNotAvailable();
}

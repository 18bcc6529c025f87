#include "profiles/items/GpetColorICCTaggingItems.h"

#include "profiles/GmProfile.h"
#include "profiles/items/GmProfileComparison.h"
#include "profiles/items/GpetColorManagement.h"
#include "profiles/items/GpetItemMessages.h"
#include "profiles/items/GpetItemSummary.h"
#include "profiles/items/GpetProfileItemManager.h"
#include "profiles/items/GpetSettingTable.h"
#include "profiles/items/GpetSettingValues.h"
#include "visitors/framework/GOTaggedRecord.h"

namespace {

constexpr int32_t kTextRemoveProfile = 201732;
constexpr int32_t kTextAnyProfile = 201711;
constexpr int32_t kTextTargetProfile = 201712;

// The colour-management switches of the two roles.
constexpr int32_t kOtherObjectsManagedKey = 9298;
constexpr int32_t kGpetColorICCTaggingItemsImagesManagedKey = 9398;

} // namespace

GpetColorICCTaggedText::GpetColorICCTaggedText()
    : GpetSingleFixItem(kTypeID, 204747, 203802, kFixKey, 201716, kTextRemoveProfile) {}

void GpetColorICCTaggedText::CreateCheckVisitors(const GmProfile&, GOVisitorList&) const {
    ThrowVisitorsNotAvailable();
}

GpetColorICCTaggedImage::GpetColorICCTaggedImage()
    : GpetSingleFixItem(kTypeID, 204749, 203803, kFixKey, 201717, kTextRemoveProfile) {}

void GpetColorICCTaggedImage::CreateCheckVisitors(const GmProfile&, GOVisitorList&) const {
    ThrowVisitorsNotAvailable();
}

GpetColorICCWrongProfileItem::GpetColorICCWrongProfileItem(int32_t typeID, int32_t nameID,
                                                           int32_t descriptionID, bool images,
                                                           int32_t requiredKey, int32_t fixKey,
                                                           int32_t checkTextID, int32_t fixTextID)
    : GpetProfileItem(typeID, nameID, descriptionID, true, true), mImages(images),
      mRequiredKey(requiredKey), mFixKey(fixKey), mCheckTextID(checkTextID), mFixTextID(fixTextID) {
}

void GpetColorICCWrongProfileItem::CreateCheckVisitors(const GmProfile&, GOVisitorList&) const {
    ThrowVisitorsNotAvailable();
}

void GpetColorICCWrongProfileItem::CreateFixVisitors(const GmProfile& profile, bool,
                                                     GOVisitorList&) const {
    if (!ReadBoolSetting(*this, mFixKey))
        return;
    GpetItemList managers;
    ReadItemsOfType(managers, GpetColorManagement::kCategory, GpetColorManagement::kTypeID,
                    profile);
    if (managers.size() != 1)
        return;
    const int32_t managedKey = ResolveColorManagementSettingID(
        profile, mImages ? kGpetColorICCTaggingItemsImagesManagedKey : kOtherObjectsManagedKey);
    if (ReadBoolSetting(*managers.front(), managedKey))
        ThrowVisitorsNotAvailable();
}

void GpetColorICCWrongProfileItem::SetDefaults() {
    const GpetSettingSpec settings[] = {
        {mRequiredKey, GpetSettingSpec::kLong, 0},
        {mFixKey, GpetSettingSpec::kBool, 0},
    };
    SetDefaultSettings(*this, settings);
}

bool GpetColorICCWrongProfileItem::IsEquivalentTo(const GpetProfileItem& other,
                                                  const GmProfile& ownProfile,
                                                  const GmProfile& otherProfile) const {
    const int32_t own = ReadLongSetting(*this, mRequiredKey);
    if (own != ReadLongSetting(other, mRequiredKey))
        return false;
    if (own == 0)
        return true;
    if (own == 1)
        return ColorManagementProfilesEqual(mImages, ownProfile, otherProfile);
    return false;
}

bool GpetColorICCWrongProfileItem::Covers(const GpetProfileItem& other, const GmProfile&,
                                          const GmProfile&) const {
    return ReadLongSetting(other, mRequiredKey) == 0 && ReadLongSetting(*this, mRequiredKey) == 1;
}

void GpetColorICCWrongProfileItem::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(mRequiredKey, ReadLongSetting(*this, mRequiredKey));
    record.WriteBool(mFixKey, ReadBoolSetting(*this, mFixKey));
}

void GpetColorICCWrongProfileItem::ReadSettings(const GOTaggedRecord& record) {
    const GpetSettingSpec settings[] = {
        {mRequiredKey, GpetSettingSpec::kLong, 0},
        {mFixKey, GpetSettingSpec::kBool, 0},
    };
    ReadTableSettings(*this, record, settings);
}

void GpetColorICCWrongProfileItem::AppendSummary(GpetItemSummary& summary) const {
    summary.mCheckPieces.Add(GLocalizedMessage(mCheckTextID));
    const int32_t required = ReadLongSetting(*this, mRequiredKey);
    if (required == 0)
        summary.mCheckPieces.Add(GLocalizedMessage(kTextAnyProfile));
    else if (required == 1)
        summary.mCheckPieces.Add(GLocalizedMessage(kTextTargetProfile));
    else
        summary.mCheckPieces.Add(GLocalizedMessage());
    if (ReadBoolSetting(*this, mFixKey))
        summary.mFixPieces.Add(GLocalizedMessage(mFixTextID));
}

GpetColorICCXText::GpetColorICCXText()
    : GpetColorICCWrongProfileItem(kTypeID, 204670, 203800, false, kRequiredTaggingKey, kFixKey,
                                   201710, 201730) {}

GpetColorICCXImage::GpetColorICCXImage()
    : GpetColorICCWrongProfileItem(kTypeID, 204671, 203801, true, kRequiredTaggingKey, kFixKey,
                                   201713, 201731) {}

int32_t GpetColorICCTaggedText::ImportLegacy(GmProfile& legacy) {
    static const GpetLegacySetting settings[] = {
        {kFixKey, GpetSettingSpec::kBool, 13202},
    };
    static const int32_t removed[] = {13004, 13202};
    return ImportTableLegacy(*this, legacy, 1010, 13004, settings, removed);
}

int32_t GpetColorICCTaggedImage::ImportLegacy(GmProfile& legacy) {
    static const GpetLegacySetting settings[] = {
        {kFixKey, GpetSettingSpec::kBool, 13203},
    };
    static const int32_t removed[] = {13005, 13203};
    return ImportTableLegacy(*this, legacy, 1010, 13005, settings, removed);
}

int32_t GpetColorICCXText::ImportLegacy(GmProfile& legacy) {
    static const GpetLegacySetting settings[] = {
        {kRequiredTaggingKey, GpetSettingSpec::kLong, 13001},
        {kFixKey, GpetSettingSpec::kBool, 13200},
    };
    static const int32_t removed[] = {13000, 13001, 13200};
    return ImportTableLegacy(*this, legacy, 1010, 13000, settings, removed);
}

int32_t GpetColorICCXImage::ImportLegacy(GmProfile& legacy) {
    static const GpetLegacySetting settings[] = {
        {kRequiredTaggingKey, GpetSettingSpec::kLong, 13003},
        {kFixKey, GpetSettingSpec::kBool, 13201},
    };
    static const int32_t removed[] = {13002, 13003, 13201};
    return ImportTableLegacy(*this, legacy, 1010, 13002, settings, removed);
}

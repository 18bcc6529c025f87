#include "profiles/items/GpetRenderingIntentItems.h"

#include "profiles/items/GpetItemMessages.h"
#include "profiles/items/GpetItemSummary.h"
#include "profiles/items/GpetProfileItemManager.h"
#include "profiles/items/GpetSettingTable.h"
#include "profiles/items/GpetSettingValues.h"

namespace {

constexpr int32_t kRenderingCategory = 104;

// The settings of a wrong-intent item in the order of its records, from its first key.
struct IntentSettings {
    GpetSettingSpec mSpecs[4];
};

IntentSettings SettingsFrom(int32_t first) {
    return {{{first, GpetSettingSpec::kLong, 0},
             {first + 1, GpetSettingSpec::kLong, 0},
             {first + 2, GpetSettingSpec::kBool, 0},
             {first + 3, GpetSettingSpec::kLong, 0}}};
}

// Whether the profile's first rendering-intent item removes every intent.
bool IntentsRemoved(const GmProfile& profile) {
    GpetItemList items;
    ReadItemsOfType(items, kRenderingCategory, GpetRenderingIntent::kTypeID, profile);
    return !items.empty() && ReadBoolSetting(*items.front(), GpetRenderingIntent::kFixKey);
}

} // namespace

GpetRenderingIntent::GpetRenderingIntent()
    : GpetSingleFixItem(kTypeID, 204689, 203786, kFixKey, 201624, 201664) {}

void GpetRenderingIntent::CreateCheckVisitors(const GmProfile&, GOVisitorList&) const {
    ThrowVisitorsNotAvailable();
}

// Wrong intent.

GpetRenderingWrongIntent::GpetRenderingWrongIntent(int32_t typeID, int32_t nameID,
                                                   int32_t descriptionID, int32_t firstKey,
                                                   int32_t headingID)
    : GpetProfileItem(typeID, nameID, descriptionID, true, true), mFirstKey(firstKey),
      mHeadingID(headingID) {}

void GpetRenderingWrongIntent::CreateCheckVisitors(const GmProfile&, GOVisitorList&) const {
    ThrowVisitorsNotAvailable();
}

void GpetRenderingWrongIntent::CreateFixVisitors(const GmProfile& profile, bool,
                                                 GOVisitorList&) const {
    if (IntentsRemoved(profile) || !ReadBoolSetting(*this, mFirstKey + 2))
        return;
    ThrowVisitorsNotAvailable();
}

void GpetRenderingWrongIntent::SetDefaults() {
    SetDefaultSettings(*this, SettingsFrom(mFirstKey).mSpecs);
}

bool GpetRenderingWrongIntent::Covers(const GpetProfileItem& other, const GmProfile&,
                                      const GmProfile&) const {
    return ReadLongSetting(other, mFirstKey) == 0 && ReadLongSetting(*this, mFirstKey) != 0 &&
           ReadLongSetting(*this, mFirstKey + 1) != ReadLongSetting(other, mFirstKey + 1);
}

bool GpetRenderingWrongIntent::IsEquivalentTo(const GpetProfileItem& other, const GmProfile&,
                                              const GmProfile&) const {
    return ReadLongSetting(*this, mFirstKey) == ReadLongSetting(other, mFirstKey) &&
           ReadLongSetting(*this, mFirstKey + 1) == ReadLongSetting(other, mFirstKey + 1);
}

void GpetRenderingWrongIntent::WriteSettings(const GOTaggedRecord& record) const {
    WriteTableSettings(*this, record, SettingsFrom(mFirstKey).mSpecs);
}

void GpetRenderingWrongIntent::ReadSettings(const GOTaggedRecord& record) {
    ReadTableSettings(*this, record, SettingsFrom(mFirstKey).mSpecs);
}

void GpetRenderingWrongIntent::AppendSummary(GpetItemSummary& summary) const {
    AppendRenderingIntentMessages(
        mHeadingID, ReadLongSetting(*this, mFirstKey), ReadLongSetting(*this, mFirstKey + 1),
        ReadBoolSetting(*this, mFirstKey + 2), ReadLongSetting(*this, mFirstKey + 3), summary);
}

GpetRenderingWrongIntentText::GpetRenderingWrongIntentText()
    : GpetRenderingWrongIntent(kTypeID, 204680, 203784, kRequirementKey, 201618) {}

GpetRenderingWrongIntentImages::GpetRenderingWrongIntentImages()
    : GpetRenderingWrongIntent(kTypeID, 204681, 203785, kRequirementKey, 201622) {}

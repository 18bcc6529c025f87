#include "profiles/items/GpetTransparencyItems.h"

#include "profiles/items/GpetItemSummary.h"
#include "profiles/items/GpetProfileItemManager.h"
#include "profiles/items/GpetSettingTable.h"
#include "profiles/items/GpetSettingValues.h"

namespace {

enum : int32_t {
    kTextRemoveTransparency = 201931,
    kTextBlending = 201915,
    kTextSetBlending = 201937,
};

constexpr int32_t kTransparencyCategory = 105;

// Whether the profile's first transparency item removes all transparency.
bool TransparencyRemoved(const GmProfile& profile) {
    GpetItemList items;
    ReadItemsOfType(items, kTransparencyCategory, GpetTransparency::kTypeID, profile);
    return !items.empty() && ReadBoolSetting(*items.front(), GpetTransparency::kFixKey);
}

struct TwoSwitches {
    GpetSettingSpec mSpecs[2];
};

TwoSwitches SwitchesOf(int32_t first, int32_t second) {
    return {{{first, GpetSettingSpec::kBool, 0}, {second, GpetSettingSpec::kBool, 0}}};
}

const GpetSettingSpec kBlendingSettings[] = {
    {GpetTransparencyBlendingCS::kFixKey, GpetSettingSpec::kBool, 0},
    {GpetTransparencyBlendingCS::kSpaceKey, GpetSettingSpec::kLong, 0},
};

} // namespace

GpetTransparency::GpetTransparency()
    : GpetSingleFixItem(kTypeID, 204706, 203830, kFixKey, 201910, kTextRemoveTransparency) {}

void GpetTransparency::CreateCheckVisitors(const GmProfile&, GOVisitorList&) const {
    ThrowVisitorsNotAvailable();
}

// Two fixes.

GpetTransparencyTwoFixes::GpetTransparencyTwoFixes(int32_t typeID, int32_t nameID,
                                                   int32_t descriptionID, int32_t removeKey,
                                                   int32_t overprintKey, int32_t checkTextID,
                                                   int32_t overprintTextID)
    : GpetProfileItem(typeID, nameID, descriptionID, true, true), mRemoveKey(removeKey),
      mOverprintKey(overprintKey), mCheckTextID(checkTextID), mOverprintTextID(overprintTextID) {}

void GpetTransparencyTwoFixes::CreateCheckVisitors(const GmProfile&, GOVisitorList&) const {
    ThrowVisitorsNotAvailable();
}

void GpetTransparencyTwoFixes::CreateFixVisitors(const GmProfile& profile, bool,
                                                 GOVisitorList&) const {
    if (TransparencyRemoved(profile))
        return;
    if (ReadBoolSetting(*this, mRemoveKey) || ReadBoolSetting(*this, mOverprintKey))
        ThrowVisitorsNotAvailable();
}

void GpetTransparencyTwoFixes::SetDefaults() {
    SetDefaultSettings(*this, SwitchesOf(mRemoveKey, mOverprintKey).mSpecs);
}

void GpetTransparencyTwoFixes::WriteSettings(const GOTaggedRecord& record) const {
    WriteTableSettings(*this, record, SwitchesOf(mRemoveKey, mOverprintKey).mSpecs);
}

void GpetTransparencyTwoFixes::ReadSettings(const GOTaggedRecord& record) {
    ReadTableSettings(*this, record, SwitchesOf(mRemoveKey, mOverprintKey).mSpecs);
}

void GpetTransparencyTwoFixes::AppendSummary(GpetItemSummary& summary) const {
    summary.mCheckPieces.Add(GLocalizedMessage(mCheckTextID));
    if (ReadBoolSetting(*this, mRemoveKey))
        summary.mFixPieces.Add(GLocalizedMessage(kTextRemoveTransparency));
    if (ReadBoolSetting(*this, mOverprintKey))
        summary.mFixPieces.Add(GLocalizedMessage(mOverprintTextID));
}

GpetTransparencyWithSpotColor::GpetTransparencyWithSpotColor()
    : GpetTransparencyTwoFixes(kTypeID, 204678, 203831, kRemoveKey, kOverprintKey, 201911, 201960) {
}

GpetTransparencyWithOverprint::GpetTransparencyWithOverprint()
    : GpetTransparencyTwoFixes(kTypeID, 204679, 203832, kRemoveKey, kOverprintKey, 201914, 201936) {
}

// Blending colour space.

GpetTransparencyBlendingCS::GpetTransparencyBlendingCS()
    : GpetProfileItem(kTypeID, 204688, 203833, true, true) {}

void GpetTransparencyBlendingCS::CreateCheckVisitors(const GmProfile&, GOVisitorList&) const {
    ThrowVisitorsNotAvailable();
}

void GpetTransparencyBlendingCS::CreateFixVisitors(const GmProfile& profile, bool,
                                                   GOVisitorList&) const {
    if (TransparencyRemoved(profile) || !ReadBoolSetting(*this, kFixKey))
        return;
    ThrowVisitorsNotAvailable();
}

void GpetTransparencyBlendingCS::SetDefaults() {
    SetDefaultSettings(*this, kBlendingSettings);
}

void GpetTransparencyBlendingCS::WriteSettings(const GOTaggedRecord& record) const {
    WriteTableSettings(*this, record, kBlendingSettings);
}

void GpetTransparencyBlendingCS::ReadSettings(const GOTaggedRecord& record) {
    ReadTableSettings(*this, record, kBlendingSettings);
}

void GpetTransparencyBlendingCS::AppendSummary(GpetItemSummary& summary) const {
    static const int32_t kSpaces[] = {201938, 201939, 201940};
    summary.mCheckPieces.Add(GLocalizedMessage(kTextBlending));
    if (!ReadBoolSetting(*this, kFixKey))
        return;
    summary.mFixPieces.Add(GLocalizedMessage(kTextSetBlending));
    const int32_t space = ReadLongSetting(*this, kSpaceKey);
    if (space >= 0 && space < 3)
        summary.mFixPieces.Add(GLocalizedMessage(kSpaces[space]));
}

int32_t GpetTransparency::ImportLegacy(GmProfile& legacy) {
    static const GpetLegacySetting settings[] = {{kFixKey, GpetSettingSpec::kBool, 17200}};
    static const int32_t removed[] = {17000};
    return ImportTableLegacy(*this, legacy, 1014, 17000, settings, removed);
}

int32_t GpetTransparencyWithSpotColor::ImportLegacy(GmProfile& legacy) {
    static const GpetLegacySetting settings[] = {
        {kRemoveKey, GpetSettingSpec::kBool, 17201},
        {kOverprintKey, GpetSettingSpec::kBool, 17202},
    };
    static const int32_t removed[] = {17001};
    return ImportTableLegacy(*this, legacy, 1014, 17001, settings, removed);
}

int32_t GpetTransparencyWithOverprint::ImportLegacy(GmProfile& legacy) {
    static const GpetLegacySetting settings[] = {
        {kRemoveKey, GpetSettingSpec::kBool, 17203},
        {kOverprintKey, GpetSettingSpec::kBool, 17204},
    };
    static const int32_t removed[] = {17002};
    return ImportTableLegacy(*this, legacy, 1014, 17002, settings, removed);
}

int32_t GpetTransparencyBlendingCS::ImportLegacy(GmProfile& legacy) {
    static const GpetLegacySetting settings[] = {
        {kFixKey, GpetSettingSpec::kBool, 17205},
        {kSpaceKey, GpetSettingSpec::kLong, 17206},
    };
    static const int32_t removed[] = {17003};
    return ImportTableLegacy(*this, legacy, 1014, 17003, settings, removed);
}

/*
 * Carries one bool, addressed by the key a derived class passes in, through defaulting, record
 * access, the summary and the fix slot. Because that key is a member, the one-row setting tables
 * are built on each call and cannot be static.
 */
#include "profiles/items/GpetSingleFixItem.h"

#include "profiles/items/GpetItemSummary.h"
#include "profiles/items/GpetSettingTable.h"
#include "profiles/items/GpetSettingValues.h"
#include "visitors/framework/GOTaggedRecord.h"

GpetSingleFixItem::GpetSingleFixItem(int32_t typeID, int32_t nameID, int32_t descriptionID,
                                     int32_t fixKey, int32_t checkTextID, int32_t fixTextID)
    : GpetProfileItem(typeID, nameID, descriptionID, true, true), mFixKey(fixKey),
      mCheckTextID(checkTextID), mFixTextID(fixTextID) {}

// A derived class that can repair has to override this; with the switch off the base adds nothing
// and returns.
void GpetSingleFixItem::CreateFixVisitors(const GmProfile&, bool, GOVisitorList&) const {
    if (ReadBoolSetting(*this, mFixKey))
        ThrowVisitorsNotAvailable();
}

void GpetSingleFixItem::SetDefaults() {
    const GpetSettingSpec settings[] = {{mFixKey, GpetSettingSpec::kBool, 0}};
    SetDefaultSettings(*this, settings);
}

void GpetSingleFixItem::WriteSettings(const GOTaggedRecord& record) const {
    // Goes through the typed read, so a missing switch is written as false.
    record.WriteBool(mFixKey, ReadBoolSetting(*this, mFixKey));
}

void GpetSingleFixItem::ReadSettings(const GOTaggedRecord& record) {
    const GpetSettingSpec settings[] = {{mFixKey, GpetSettingSpec::kBool, 0}};
    ReadTableSettings(*this, record, settings);
}

void GpetSingleFixItem::AppendSummary(GpetItemSummary& summary) const {
    summary.mCheckPieces.Add(GLocalizedMessage(mCheckTextID));
    if (ReadBoolSetting(*this, mFixKey))
        summary.mFixPieces.Add(GLocalizedMessage(mFixTextID));
}

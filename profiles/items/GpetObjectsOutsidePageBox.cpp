#include "profiles/items/GpetObjectsOutsidePageBox.h"

#include "profiles/items/GpetItemMessages.h"
#include "profiles/items/GpetItemSummary.h"
#include "profiles/items/GpetProfileCompatibility.h"
#include "profiles/items/GpetSettingTable.h"
#include "profiles/items/GpetSettingValues.h"

namespace {

using GpetObjectsOutsidePageBoxItem = GpetObjectsOutsidePageBox;

const GpetSettingSpec kGpetObjectsOutsidePageBoxSettings[] = {
    {GpetObjectsOutsidePageBoxItem::kBoxKey, GpetSettingSpec::kLong, 0},
    {GpetObjectsOutsidePageBoxItem::kFixKey, GpetSettingSpec::kBool, 0},
};

// Records keep the fix switch first.
const GpetSettingSpec kReadOrder[] = {
    {GpetObjectsOutsidePageBoxItem::kFixKey, GpetSettingSpec::kBool, 0},
    {GpetObjectsOutsidePageBoxItem::kBoxKey, GpetSettingSpec::kLong, 0},
};

} // namespace

GpetObjectsOutsidePageBox::GpetObjectsOutsidePageBox()
    : GpetProfileItem(kTypeID, 204642, 203482, true, true) {}

void GpetObjectsOutsidePageBox::CreateCheckVisitors(const GmProfile&, GOVisitorList&) const {
    ThrowVisitorsNotAvailable();
}

void GpetObjectsOutsidePageBox::CreateFixVisitors(const GmProfile&, bool, GOVisitorList&) const {
    if (ReadBoolSetting(*this, kFixKey))
        ThrowVisitorsNotAvailable();
}

void GpetObjectsOutsidePageBox::SetDefaults() {
    SetDefaultSettings(*this, kGpetObjectsOutsidePageBoxSettings);
}

bool GpetObjectsOutsidePageBox::IsEquivalentTo(const GpetProfileItem& other, const GmProfile&,
                                               const GmProfile&) const {
    return ReadLongSetting(*this, kBoxKey) == ReadLongSetting(other, kBoxKey);
}

void GpetObjectsOutsidePageBox::WriteSettings(const GOTaggedRecord& record) const {
    WriteTableSettings(*this, record, kGpetObjectsOutsidePageBoxSettings);
}

void GpetObjectsOutsidePageBox::ReadSettings(const GOTaggedRecord& record) {
    ReadTableSettings(*this, record, kReadOrder);
}

void GpetObjectsOutsidePageBox::AppendSummary(GpetItemSummary& summary) const {
    int32_t code = 1;
    ItemComparatorToCode(ReadLongSetting(*this, kBoxKey), code);
    summary.mCheckPieces.Add(GLocalizedMessage(200578));
    summary.mCheckPieces.Add(PageBoxTypeMessage(code));
    if (ReadBoolSetting(*this, kFixKey))
        summary.mFixPieces.Add(GLocalizedMessage(200579));
}

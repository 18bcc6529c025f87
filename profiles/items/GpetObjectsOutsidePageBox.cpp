/*
 * Finds page objects lying wholly outside a chosen page box and, with the fix on, removes them.
 * The stored box choice goes through one helper to a box code, which both the check visitor and
 * the fix's selection receive, so the two agree on the box. Defaults, records and legacy import
 * work through tables of settings rather than key by key.
 */
#include "profiles/items/GpetObjectsOutsidePageBox.h"

#include "profiles/items/GOVisitorList.h"
#include "profiles/items/GpetItemMessages.h"
#include "profiles/items/GpetItemSummary.h"
#include "profiles/items/GpetItemVisitors.h"
#include "profiles/items/GpetProfileCompatibility.h"
#include "profiles/items/GpetSettingTable.h"
#include "profiles/items/GpetSettingValues.h"
#include "visitors/document/GOVCheckObjectOutsideBox.h"
#include "visitors/document/GOVSelectInRegion.h"
#include "visitors/library/GOVDefaultRemove.h"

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

// The box the choice names; the media box for a choice outside the five boxes.
int32_t GpetObjectsOutsidePageBoxCode(const GpetProfileItem& item) {
    // The 1 is the media box and stands when the conversion leaves the code alone, which is why
    // its result is not looked at.
    int32_t code = 1;
    ItemComparatorToCode(ReadLongSetting(item, GpetObjectsOutsidePageBoxItem::kBoxKey), code);
    return code;
}

} // namespace

GpetObjectsOutsidePageBox::GpetObjectsOutsidePageBox()
    : GpetProfileItem(kTypeID, 204642, 203482, true, true) {}

void GpetObjectsOutsidePageBox::CreateCheckVisitors(const GmProfile&, GOVisitorList& out) const {
    AddCheckVisitor(new GOVCheckObjectOutsideBox(GpetObjectsOutsidePageBoxCode(*this)),
                        out);
}

// The fix selects the objects outside the box as the check finds them and removes them.
void GpetObjectsOutsidePageBox::CreateFixVisitors(const GmProfile&, bool report,
                                                  GOVisitorList& out) const {
    if (!ReadBoolSetting(*this, kFixKey))
        return;
    // The selection must be in the list before the removal, which works on the objects selected so
    // far.
    out.Add(new GOVSelectInRegion(GpetObjectsOutsidePageBoxCode(*this)));
    GpetProfileItem::AddFixVisitor(new GOVDefaultRemove, report, out);
}

void GpetObjectsOutsidePageBox::SetDefaults() {
    SetDefaultSettings(*this, kGpetObjectsOutsidePageBoxSettings);
}

// The box alone decides: two items that differ only in the fix switch are equivalent, since they
// report the same objects.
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
    // Starts from the same fallback as the visitors, so the text names the box that is tested,
    // even for a choice out of range.
    int32_t code = 1;
    ItemComparatorToCode(ReadLongSetting(*this, kBoxKey), code);
    summary.mCheckPieces.Add(GLocalizedMessage(200578));
    summary.mCheckPieces.Add(PageBoxTypeMessage(code));
    if (ReadBoolSetting(*this, kFixKey))
        summary.mFixPieces.Add(GLocalizedMessage(200579));
}

int32_t GpetObjectsOutsidePageBox::ImportLegacy(GmProfile& legacy) {
    // 8010 carries the box choice and 8205 the fix switch; 8009 is the legacy check itself and is
    // listed apart for removal.
    static const GpetLegacySetting settings[] = {
        {kBoxKey, GpetSettingSpec::kLong, 8010},
        {kFixKey, GpetSettingSpec::kBool, 8205},
    };
    static const int32_t removed[] = {8009};
    return ImportTableLegacy(*this, legacy, 1005, 8009, settings, removed);
}

#include "profiles/items/GpetItemVisitors.h"

#include "profiles/items/GOVisitorList.h"
#include "profiles/items/GpetGeneral.h"
#include "profiles/items/GpetProfileCompatibility.h"
#include "profiles/items/GpetProfileItem.h"
#include "profiles/items/GpetProfileItemManager.h"
#include "profiles/items/GpetSettingValues.h"
#include "visitors/framework/GOVisitorBase.h"

void AddItemCheckVisitor(const GpetProfileItem& item, GOVisitorBase* check, GOVisitorList& out) {
    int32_t level = GpetProfileItem::kLogOff;
    bool signOff = false;
    item.GetLogSeverity(level, signOff);
    check->SetSeverity(level);
    check->SetAllowSignOff(signOff);
    out.Add(check);
}

void AddItemFixVisitor(GOVisitorBase* fix, bool report, GOVisitorList& out) {
    fix->SetSeverityFlags(report);
    out.Add(fix);
}

int32_t GeneralItemPageBox(const GmProfile& profile) {
    int32_t code = 1;
    GpetItemList general;
    ReadItemsOfType(general, GpetProfileItemManager::kGeneralCategory,
                    GpetProfileItemManager::kGeneralType, profile);
    if (general.size() == 1)
        ItemComparatorToCode(ReadLongSetting(*general.front(), GpetGeneral::kPageBoxKey), code);
    return code;
}

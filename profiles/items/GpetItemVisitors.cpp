/*
 * Works out two numeric codes for page geometry: the box named by the general item and the
 * transform of a page-size fix.
 */
#include "profiles/items/GpetItemVisitors.h"

#include "profiles/items/GOVisitorList.h"
#include "profiles/items/GpetGeneral.h"
#include "profiles/items/GpetProfileCompatibility.h"
#include "profiles/items/GpetProfileItem.h"
#include "profiles/items/GpetProfileItemManager.h"
#include "profiles/items/GpetSettingValues.h"
#include "visitors/framework/GOVisitorBase.h"

int32_t GeneralItemPageBox(const GmProfile& profile) {
    // The result of the conversion is not tested; a choice outside the five boxes leaves this
    // starting value, the media box.
    int32_t code = 1;
    GpetItemList general;
    ReadItemsOfType(general, GpetProfileItemManager::kGeneralCategory,
                    GpetProfileItemManager::kGeneralType, profile);
    if (general.size() == 1)
        ItemComparatorToCode(ReadLongSetting(*general.front(), GpetGeneral::kPageBoxKey), code);
    return code;
}

int32_t PageSizeFixTransform(int32_t content, int32_t anchor) {
    // Content is tested first, so content 0 with anchor 3 gives 6, while content 1 with anchor 3
    // gives 3.
    if (content == 0)
        return 6;
    static const int32_t kCodes[] = {4, 5, 2, 3, 1};
    return anchor >= 0 && anchor < 5 ? kCodes[anchor] : 0;
}

#include "profiles/items/GpetLineArtWhiteKnockout.h"

#include "profiles/items/GpetProfileItemManager.h"
#include "profiles/items/GpetSettingValues.h"

GpetLineArtWhiteKnockout::GpetLineArtWhiteKnockout()
    : GpetSingleFixItem(kTypeID, 204750, 203686, kFixKey, 202575, 202576) {}

void GpetLineArtWhiteKnockout::CreateCheckVisitors(const GmProfile& profile, GOVisitorList&) const {
    if (ReadBoolSetting(*this, kFixKey) && ProfileAllowsFixes(*this, profile))
        return;
    ThrowVisitorsNotAvailable();
}

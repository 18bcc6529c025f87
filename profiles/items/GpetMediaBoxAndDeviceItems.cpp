#include "profiles/items/GpetMediaBoxAndDeviceItems.h"

#include "profiles/items/GOVisitorList.h"
#include "visitors/output/GOVCheckDocNeedsPostScript3.h"

GpetPositionMediaBox::GpetPositionMediaBox()
    : GpetSingleFixItem(kTypeID, 204639, 0, kFixKey, 203082, 203083) {}

void GpetPositionMediaBox::CreateCheckVisitors(const GmProfile&, GOVisitorList&) const {
    ThrowVisitorsNotAvailable();
}

GpetPSDeviceNeeds::GpetPSDeviceNeeds() : GpetSeverityOnlyItem(kTypeID, 204613, 203427, 200260) {}

void GpetPSDeviceNeeds::CreateCheckVisitors(const GmProfile&, GOVisitorList& out) const {
    int32_t level = kLogOff;
    bool signOff = false;
    GetLogSeverity(level, signOff);
    auto* check = new GOVCheckDocNeedsPostScript3();
    check->SetSeverity(level);
    check->SetAllowSignOff(signOff);
    out.Add(check);
}

#include "profiles/items/GpetMediaBoxAndDeviceItems.h"

GpetPositionMediaBox::GpetPositionMediaBox()
    : GpetSingleFixItem(kTypeID, 204639, 0, kFixKey, 203082, 203083) {}

void GpetPositionMediaBox::CreateCheckVisitors(const GmProfile&, GOVisitorList&) const {
    ThrowVisitorsNotAvailable();
}

GpetPSDeviceNeeds::GpetPSDeviceNeeds() : GpetSeverityOnlyItem(kTypeID, 204613, 203427, 200260) {}

void GpetPSDeviceNeeds::CreateCheckVisitors(const GmProfile&, GOVisitorList&) const {
    ThrowVisitorsNotAvailable();
}

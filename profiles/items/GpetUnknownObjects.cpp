#include "profiles/items/GpetUnknownObjects.h"

GpetUnknownObjects::GpetUnknownObjects() : GpetSeverityOnlyItem(kTypeID, 204615, 203887, 202850) {}

void GpetUnknownObjects::CreateCheckVisitors(const GmProfile&, GOVisitorList&) const {
    ThrowVisitorsNotAvailable();
}

/*
 * Turns the unknown-objects item into one check visitor that carries the severity and sign-off
 * choice kept by the base class. The legacy import hands over a single pair of numbers, as there
 * are no settings to convert.
 */
#include "profiles/items/GpetUnknownObjects.h"

#include "profiles/items/GOVisitorList.h"
#include "profiles/items/GpetSettingTable.h"
#include "visitors/conformance/GOVCheckUnknown.h"

GpetUnknownObjects::GpetUnknownObjects() : GpetSeverityOnlyItem(kTypeID, 204615, 203887, 202850) {}

void GpetUnknownObjects::CreateCheckVisitors(const GmProfile&, GOVisitorList& out) const {
    int32_t level = kLogOff;
    bool signOff = false;
    GetLogSeverity(level, signOff);
    auto* check = new GOVCheckUnknown();
    check->SetSeverity(level);
    check->SetAllowSignOff(signOff);
    out.Add(check);
}

int32_t GpetUnknownObjects::ImportLegacy(GmProfile& legacy) {
    return ImportTableLegacy(*this, legacy, {1028, 31014, nullptr, 0, nullptr, 0});
}

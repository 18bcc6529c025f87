/*
 * Builds the visitors for two profile items: one reports media boxes away from the origin and can
 * move them there, the other reports documents that need PostScript LanguageLevel 3. Both create a
 * fresh visitor on each call and hand it to the visitor list, and both can be filled from a legacy
 * profile. Only the media box item has a fix.
 */
#include "profiles/items/GpetMediaBoxAndDeviceItems.h"

#include "profiles/items/GOVisitorList.h"
#include "profiles/items/GpetSettingTable.h"
#include "profiles/items/GpetSettingValues.h"
#include "visitors/output/GOVChangeMoveBoxToOrigin.h"
#include "visitors/output/GOVCheckDocNeedsPostScript3.h"
#include "visitors/output/GOVCheckMediaBoxOrigin.h"

GpetPositionMediaBox::GpetPositionMediaBox()
    : GpetSingleFixItem(kTypeID, 204639, 0, kFixKey, 203082, 203083) {}

void GpetPositionMediaBox::CreateCheckVisitors(const GmProfile&, GOVisitorList& out) const {
    AddCheckVisitor(new GOVCheckMediaBoxOrigin, out);
}

void GpetPositionMediaBox::CreateFixVisitors(const GmProfile&, bool report,
                                             GOVisitorList& out) const {
    // With the switch off the list is left untouched.
    if (ReadBoolSetting(*this, kFixKey))
        AddFixVisitor(new GOVChangeMoveBoxToOrigin, report, out);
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

int32_t GpetPositionMediaBox::ImportLegacy(GmProfile& legacy) {
    static const GpetLegacySetting settings[] = {{kFixKey, GpetSettingSpec::kBool, 38052}};
    static const int32_t removed[] = {38050};
    return ImportTableLegacy(*this, legacy, 1003, 38050, settings, removed);
}

int32_t GpetPSDeviceNeeds::ImportLegacy(GmProfile& legacy) {
    // The item has no settings of its own to carry over, so both tables are null with a length of
    // 0.
    return ImportTableLegacy(*this, legacy, {1000, 3018, nullptr, 0, nullptr, 0});
}

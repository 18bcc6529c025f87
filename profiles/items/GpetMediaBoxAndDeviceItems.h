#pragma once

#include "profiles/items/GpetSeverityOnlyItem.h"
#include "profiles/items/GpetSingleFixItem.h"

#include <cstdint>

// "Position media box" (type 35): pages whose media box does not start at the origin; the fix
// moves it there. The item has no description.
class GpetPositionMediaBox : public GpetSingleFixItem {
public:
    static constexpr int32_t kTypeID = 35;
    enum : int32_t { kFixKey = 6071 };

    GpetPositionMediaBox();

    int32_t GetClassCode() const override { return 0; }
    void CreateCheckVisitors(const GmProfile& profile, GOVisitorList& out) const override;
    void CreateFixVisitors(const GmProfile& profile, bool report,
                           GOVisitorList& out) const override;
    int32_t ImportLegacy(GmProfile& legacy) override;
};

// "PostScript device needs" (type 17): documents that need PostScript LanguageLevel 3.
class GpetPSDeviceNeeds : public GpetSeverityOnlyItem {
public:
    static constexpr int32_t kTypeID = 17;

    GpetPSDeviceNeeds();

    int32_t GetClassCode() const override { return 0; }
    void CreateCheckVisitors(const GmProfile& profile, GOVisitorList& out) const override;
    int32_t ImportLegacy(GmProfile& legacy) override;
};

#pragma once

#include "profiles/items/GpetSeverityOnlyItem.h"

#include <cstdint>

// "Unknown objects": objects of the document model of no known kind. No settings of its own.
class GpetUnknownObjects : public GpetSeverityOnlyItem {
public:
    static constexpr int32_t kTypeID = 5;

    GpetUnknownObjects();

    int32_t GetClassCode() const override { return 0; }
    int32_t GetClassFlag() const override { return -1; }
    void CreateCheckVisitors(const GmProfile& profile, GOVisitorList& out) const override;
    int32_t ImportLegacy(GmProfile& legacy) override;
};

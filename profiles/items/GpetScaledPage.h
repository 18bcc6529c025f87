#pragma once

#include "profiles/items/GpetProfileItem.h"

#include <cstdint>

// "Page is scaled": pages with a page scaling factor, with a fix that applies the factor to the
// page (method 0) or only removes it (any other method).
class GpetScaledPage : public GpetProfileItem {
public:
    static constexpr int32_t kTypeID = 41;
    enum : int32_t { kFixKey = 6033, kMethodKey = 6034 };

    GpetScaledPage();

    int32_t GetClassCode() const override { return 0; }
    int32_t GetClassFlag() const override { return 0; }
    void CreateCheckVisitors(const GmProfile& profile, GOVisitorList& out) const override;
    void CreateFixVisitors(const GmProfile& profile, bool report,
                           GOVisitorList& out) const override;
    void SetDefaults() override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    void ReadSettings(const GOTaggedRecord& record) override;
    int32_t ImportLegacy(GmProfile& legacy) override;
    void AppendSummary(GpetItemSummary& summary) const override;
};

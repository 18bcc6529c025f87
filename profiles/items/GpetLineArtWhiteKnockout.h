#pragma once

#include "profiles/items/GpetSingleFixItem.h"

#include <cstdint>

// "White line art": white paths set to overprint, with a fix that makes them knock out. While the
// fix is on and the profile allows fixes, the fix takes care of these paths and nothing is
// checked.
class GpetLineArtWhiteKnockout : public GpetSingleFixItem {
public:
    static constexpr int32_t kTypeID = 142;
    enum : int32_t { kFixKey = 23010 };

    GpetLineArtWhiteKnockout();

    int32_t GetClassCode() const override { return 0; }
    int32_t GetClassFlag() const override { return 0; }
    void CreateCheckVisitors(const GmProfile& profile, GOVisitorList& out) const override;
};
